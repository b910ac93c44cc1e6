/*
 * Checks that ZuTextFileWriter::write stores text as UTF-8 with bare line feeds and fully replaces
 * an existing longer file without leaving other files in the folder. It also checks that write
 * returns false, with a reason when asked, for a missing folder or an empty path.
 */
#include <QFile>
#include <QTemporaryDir>

#include "app/ZuTextFileWriter.h"
#include "tests/support/ZuTestMain.h"

class TestTextFileWriter : public QObject
{
    Q_OBJECT
private slots:
    void writesUtf8WithLineFeeds();
    void replacesAnOlderLongerFile();
    void unwritableFolderKeepsNothing();
};

namespace {

QByteArray contents(const QString &p_path)
{
    QFile file(p_path);
    // The marker instead of an empty array makes an unreadable file fail the comparison visibly
    // rather than look like empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

void TestTextFileWriter::writesUtf8WithLineFeeds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QVERIFY(ZuTextFileWriter::write(path, QString::fromUtf8("Grüße \"x\"\nzwei\n")));
    // No byte order mark, no carriage returns.
    QCOMPARE(contents(path), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                        "e \"x\"\nzwei\n"));
}

void TestTextFileWriter::replacesAnOlderLongerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QVERIFY(ZuTextFileWriter::write(path, QString(1000, QLatin1Char('x'))));
    QVERIFY(ZuTextFileWriter::write(path, QStringLiteral("short\n")));
    QCOMPARE(contents(path), QByteArray("short\n"));
    // Only the target remains, so replacing leaves no temporary or earlier copy beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

void TestTextFileWriter::unwritableFolderKeepsNothing()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!ZuTextFileWriter::write(dir.filePath("missing/a.txt"), QStringLiteral("x"), &error));
    QVERIFY2(!error.isEmpty(), "a failed write names its reason");
    QVERIFY(!ZuTextFileWriter::write(QString(), QStringLiteral("x")));
    // Neither failed write leaves a file at the target path.
    QVERIFY(!QFile::exists(dir.filePath("missing/a.txt")));
}

KELVARO_TEST_MAIN(TestTextFileWriter)
#include "tst_textfilewriter.moc"
