// The names a conversion run makes and the files it keeps from being written over.

#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFOutputNames.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

class TestFFOutputNames : public QObject
{
    Q_OBJECT
private slots:
    void unfinishedName_data();
    void unfinishedName();
};

void TestFFOutputNames::unfinishedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("unfinished");
    QTest::newRow("first") << "Song.mp3" << 1 << 255 << "Song.unfinished.mp3";
    QTest::newRow("later tries") << "Song.mp3" << 3 << 255 << "Song.unfinished-3.mp3";
    QTest::newRow("last dot") << "a.b.flac" << 1 << 255 << "a.b.unfinished.flac";
    QTest::newRow("no extension") << "Merged" << 1 << 255 << "Merged.unfinished";
    QTest::newRow("leading dot only") << ".ogg" << 1 << 255 << ".ogg.unfinished";
    // Too long a name would fail on every file system: the base name gives way.
    QTest::newRow("shortened") << QString(250, 'x') + ".mp3" << 1 << 255
                               << QString(240, 'x') + ".unfinished.mp3";
    // Shortened by whole characters: "é" takes two bytes.
    QTest::newRow("shortened, multi-byte")
        << QString(20, QChar(0xe9)) + ".mp3" << 1 << 31 << QString(8, QChar(0xe9)) + ".unfinished.mp3";
}

void TestFFOutputNames::unfinishedName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(int, limit);
    QTEST(ZuFFOutputNames::unfinishedName(name, number, limit), "unfinished");
}

KELVARO_TEST_MAIN(TestFFOutputNames)
#include "tst_ffoutputnames.moc"
