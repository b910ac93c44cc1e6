/*
 * Data-driven Qt Test of ZuFilePathHelper::splitPath, which splits a path into folder, base name
 * and suffix and reports success. Each row gives a path and the three parts it should produce.
 */
#include "app/ZuFilePathHelper.h"
#include "tests/support/ZuTestMain.h"

class TestFilePathHelper : public QObject
{
    Q_OBJECT
private slots:
    void splitPath_data();
    void splitPath();
};

void TestFilePathHelper::splitPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    // Only the last dot starts the suffix, so clip.final keeps its inner dot.
    QTest::newRow("last dot wins") << "/media/clip.final.mp4"
                                   << "/media"
                                   << "clip.final"
                                   << "mp4";
    // A leading dot is treated like any other dot: the name is empty and the text after it becomes
    // the suffix.
    QTest::newRow("hidden file") << "dir/.hidden"
                                 << "dir"
                                 << ""
                                 << "hidden";
    QTest::newRow("dot in folder only") << "a.b/c"
                                        << "a.b"
                                        << "c"
                                        << "";
    // A trailing slash gives the folder without the slash, plus an empty name and suffix.
    QTest::newRow("trailing separator") << "/music/"
                                        << "/music"
                                        << ""
                                        << "";
    QTest::newRow("name only") << "song.flac"
                               << ""
                               << "song"
                               << "flac";
    // A file in the root gives an empty folder, not "/".
    QTest::newRow("root file") << "/x.wav"
                               << ""
                               << "x"
                               << "wav";
    QTest::newRow("app data folder") << "/home/u/.local/share/kelvaro"
                                     << "/home/u/.local/share"
                                     << "kelvaro"
                                     << "";
    // A backslash is an ordinary character of a Linux file name.
    QTest::newRow("backslash kept") << "/music/a\\b.mp3"
                                    << "/music"
                                    << "a\\b"
                                    << "mp3";
    // With no forward slash nothing is split, so everything before the last dot is the base name.
    QTest::newRow("backslash only") << "C:\\media\\clip.mp4"
                                    << ""
                                    << "C:\\media\\clip"
                                    << "mp4";
    QTest::newRow("non-ASCII") << "/m\u00fcsik/\u65e5\u672c.ogg"
                               << "/m\u00fcsik"
                               << "\u65e5\u672c"
                               << "ogg";
}

void TestFilePathHelper::splitPath()
{
    QFETCH(QString, path);
    // The outputs start as "stale", so each row checks that splitPath overwrites every part, empty
    // ones included.
    QString folder = "stale";
    QString baseName = "stale";
    QString suffix = "stale";
    // splitPath returns true for every row, the empty path included.
    QVERIFY(ZuFilePathHelper::splitPath(path, folder, baseName, suffix));
    QTEST(folder, "folder");
    QTEST(baseName, "baseName");
    QTEST(suffix, "suffix");
}

KELVARO_TEST_MAIN(TestFilePathHelper)
#include "tst_filepathhelper.moc"
