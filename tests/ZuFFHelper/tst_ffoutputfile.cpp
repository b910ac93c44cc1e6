// The file a task writes: made beside its final name, put in place only when finished.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFOutputFile.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

class TestFFOutputFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unfinishedFileIsNewAndBesideTheFinalName();
    void finishPutsTheFileInPlace_data();
    void finishPutsTheFileInPlace();
    void discardRemovesOnlyTheUnfinishedFile();
    void removeFinishedKeepsAFileThatReplacedIt();
    void folderGoneMeanwhile();

private:
    QString path(const QString &p_name) const { return m_dir->filePath(p_name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFFOutputFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFFOutputFile::unfinishedFileIsNewAndBesideTheFinalName()
{
    // Names that are taken, by a file or a dangling link, are passed over and kept.
    ZuTestFiles::write(path("Song.unfinished.mp3"), "someone else's");
    QVERIFY(QFile::link(path("nowhere"), path("Song.unfinished-2.mp3")));
    ZuFFOutputFile output(path("Song.mp3"), false);
    QString error;
    QVERIFY2(output.create(error), qPrintable(error));
    QCOMPARE(output.unfinishedPath(), path("Song.unfinished-3.mp3"));
    QCOMPARE(QFileInfo(output.unfinishedPath()).size(), 0);
    QVERIFY(output.isIntact());
    QCOMPARE(ZuTestFiles::contentOf(path("Song.unfinished.mp3")), QByteArray("someone else's"));
    QVERIFY(QFileInfo(path("Song.unfinished-2.mp3")).isSymLink());
    QVERIFY2(!QFile::exists(path("Song.mp3")), "nothing appears under the final name");
}

void TestFFOutputFile::finishPutsTheFileInPlace_data()
{
    QTest::addColumn<QString>("before"); // what is at the final path: "", "file", "link"
    QTest::addColumn<bool>("mayReplace");
    QTest::addColumn<bool>("finished");
    QTest::newRow("nothing there") << "" << false << true;
    QTest::newRow("a file there") << "file" << false << false;
    QTest::newRow("a file there, agreed") << "file" << true << true;
    // A link is replaced, never written through: the file it leads to stays.
    QTest::newRow("a link there, agreed") << "link" << true << true;
    QTest::newRow("a link there") << "link" << false << false;
}

void TestFFOutputFile::finishPutsTheFileInPlace()
{
    QFETCH(QString, before);
    QFETCH(bool, mayReplace);
    QFETCH(bool, finished);
    const QByteArray earlier = "the earlier file";
    QVERIFY(QDir().mkpath(path("elsewhere")));
    const QString target = path("elsewhere/target.mp3");
    ZuTestFiles::write(target, earlier);
    if (before == "file") {
        ZuTestFiles::write(path("a.mp3"), earlier);
    } else if (before == "link") {
        QVERIFY(QFile::link(target, path("a.mp3")));
    }
    ZuFFOutputFile output(path("a.mp3"), mayReplace);
    QString error;
    QVERIFY(output.create(error));
    ZuTestFiles::write(output.unfinishedPath(), "converted");

    QCOMPARE(output.finish(error), finished);
    QCOMPARE(ZuTestFiles::contentOf(target), earlier);
    if (finished) {
        QCOMPARE(ZuTestFiles::contentOf(path("a.mp3")), QByteArray("converted"));
        QVERIFY(!QFileInfo(path("a.mp3")).isSymLink());
        QVERIFY(!QFile::exists(output.unfinishedPath()));
        QVERIFY2(!output.discard(), "a finished file is no longer unfinished");
        QVERIFY(QFile::exists(path("a.mp3")));
    } else {
        QVERIFY2(error.contains("File exists"), qPrintable(error));
        QCOMPARE(QFileInfo(path("a.mp3")).isSymLink(), before == "link");
        QCOMPARE(ZuTestFiles::contentOf(path("a.mp3")), earlier);
        QVERIFY2(output.discard(), "the unfinished file held what was written");
        QVERIFY(!QFile::exists(output.unfinishedPath()));
    }
}

void TestFFOutputFile::discardRemovesOnlyTheUnfinishedFile()
{
    ZuFFOutputFile output(path("a.mp3"), true);
    QString error;
    QVERIFY(output.create(error));
    QVERIFY2(!output.discard(), "an empty file was never written");
    QVERIFY(!QFile::exists(output.unfinishedPath()));

    // Another file under that name meanwhile is not ours.
    ZuTestFiles::write(path("another"), "another file");
    QVERIFY(QFile::rename(path("another"), output.unfinishedPath()));
    QVERIFY(!output.discard());
    QCOMPARE(ZuTestFiles::contentOf(output.unfinishedPath()), QByteArray("another file"));
}

void TestFFOutputFile::removeFinishedKeepsAFileThatReplacedIt()
{
    ZuFFOutputFile output(path("a.mp3"), false);
    QString error;
    QVERIFY(output.create(error));
    ZuTestFiles::write(path("new"), "a new file");
    QVERIFY(output.finish(error));
    QVERIFY(QFile::remove(path("a.mp3")));
    QVERIFY(QFile::rename(path("new"), path("a.mp3")));
    QVERIFY(!output.removeFinished());
    QCOMPARE(ZuTestFiles::contentOf(path("a.mp3")), QByteArray("a new file"));

    ZuFFOutputFile second(path("b.mp3"), false);
    QVERIFY(second.create(error));
    QVERIFY(second.finish(error));
    QVERIFY(second.removeFinished());
    QVERIFY(!QFile::exists(path("b.mp3")));
}

void TestFFOutputFile::folderGoneMeanwhile()
{
    QVERIFY(QDir().mkpath(path("out")));
    ZuFFOutputFile output(path("out/a.mp3"), false);
    QString error;
    QVERIFY(output.create(error));
    QVERIFY(QDir(path("out")).removeRecursively());
    QVERIFY(!output.isIntact());
    QVERIFY(!output.finish(error));
    QVERIFY2(error.contains("No such file"), qPrintable(error));

    ZuFFOutputFile missing(path("gone/a.mp3"), false);
    QVERIFY(!missing.create(error));
    QVERIFY2(error.startsWith(path("gone/a.unfinished.mp3")) && error.contains("No such file"),
             qPrintable(error));
}

KELVARO_TEST_MAIN(TestFFOutputFile)
#include "tst_ffoutputfile.moc"
