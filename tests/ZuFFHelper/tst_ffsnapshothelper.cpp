/*
 * Checks the ffmpeg-based snapshot helper against a short generated test video. Its static helpers
 * for file names and command lines are checked from data tables. Its asynchronous grabs are
 * checked by recording each sSnapshotTaken report in a ZuGrabResult and waiting for the report
 * count to reach the expected value. initTestCase makes the video and a snapshot folder once,
 * inside one QTemporaryDir, and points the application's settings at that folder. init empties the
 * folder before every test, so each test can compare the exact list of files left behind.
 */
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFProcess.h"
#include "ZuFFHelper/ZuFFSnapshotHelper.h"
#include "app/ZuAppSettings.h"
#include "tests/ZuFFHelper/ZuGrabResult.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using ZuFFHelper::ZuFFSnapshotHelper;

namespace {

// Milliseconds that each QTRY wait allows one ffmpeg run to deliver its report.
constexpr int kLongWait = 60000;

using Result = ZuGrabResult;

// The grabber is the connection's context object, so the connection ends when the grabber is
// deleted; p_result is captured by reference and must outlive every report that can still arrive.
void record(ZuFFSnapshotHelper &p_grabber, Result &p_result)
{
    QObject::connect(&p_grabber, &ZuFFSnapshotHelper::sSnapshotTaken, &p_grabber,
                     [&p_result](bool p_success, QImage *p_image, void *p_userData) {
                         p_result.take(p_success, p_image, p_userData);
                     });
}

// Only file names, sorted by name, so a comparison with an expected list does not depend on the
// order the directory gives.
QStringList filesIn(const QString &p_folder)
{
    return QDir(p_folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestFFSnapshotHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void snapshotNames_data();
    void snapshotNames();
    void commandLines_data();
    void commandLines();
    void temporaryGrabInsideTheFile();
    void grabsIntoTheSnapshotFolderKeepTheirFiles();
    void percentSignInTheNameIsNoPattern();
    void failuresReturnTheCallersPointer_data();
    void failuresReturnTheCallersPointer();
    void refusedRequestsAnswerAtOnce();
    void finishedSnapshotStaysWhenTheGrabberGoes_data();
    void finishedSnapshotStaysWhenTheGrabberGoes();
    void receiverDeletesTheGrabber_data();
    void receiverDeletesTheGrabber();

private:
    // Holds the video and the snapshot folder; everything in it is removed when the test object
    // ends.
    QTemporaryDir m_dir;
    // A name with inner dots, so the grabs check that only the last extension is dropped from the
    // snapshot name.
    QString m_video;
    QString m_snapshots;
};

// startUp must succeed first, because it creates the settings object that receives the snapshot
// folder below.
void TestFFSnapshotHelper::initTestCase()
{
    auto *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    m_video = m_dir.filePath("take.2.final.mkv");
    // A 2 s, 320x240, 25 fps mpeg4 clip from ffmpeg's lavfi test source; later grabs pick times
    // inside it (0.5 s, 1 s, 1.5 s) and past it (10 s, 1 h).
    QVERIFY(ZuTestMedia::generate(
        m_video, {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-c:v", "mpeg4"}));
    m_snapshots = m_dir.filePath("snapshots");
    QVERIFY(QDir().mkpath(m_snapshots));
    app->settings()->setSnapshotFolder(m_snapshots);
}

void TestFFSnapshotHelper::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

// Runs before each test and each data row; it removes only files, so the folder itself stays for
// the settings.
void TestFFSnapshotHelper::init()
{
    for (const QString &name : filesIn(m_snapshots)) {
        QFile::remove(QDir(m_snapshots).filePath(name));
    }
}

void TestFFSnapshotHelper::snapshotNames_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    // Times are in microseconds: 65250000 µs is 65.250 s, which is 0 h 1 min 5 s 250 ms, written
    // as "_00_01_05__250". Attempt 1 adds nothing and attempt n adds "(n)". Format 0 gives jpg, 1
    // gives png, 2 gives bmp.
    QTest::newRow("first try") << "C:/media/song.mp3" << qint64(65250000) << 1 << 1
                               << "song_00_01_05__250.png";
    QTest::newRow("second try") << "C:/media/song.mp3" << qint64(65250000) << 2 << 1
                                << "song_00_01_05__250(2).png";
    QTest::newRow("last try") << "/m/song.mp3" << qint64(0) << 1000 << 2 << "song_00_00_00__000(1000).bmp";
    QTest::newRow("inner dots stay") << "/m/take.2.final.mp4" << qint64(10000000) << 1 << 0
                                     << "take.2.final_00_00_10__000.jpg";
    // A location without an extension keeps its whole base name; 1000 µs is 1 ms, written as
    // "__001"; format 7 is outside the known ones and falls back to jpg.
    QTest::newRow("unknown format is jpeg") << "/m/a" << qint64(1000) << 1 << 7 << "a_00_00_00__001.jpg";
}

void TestFFSnapshotHelper::snapshotNames()
{
    QFETCH(QString, location);
    QFETCH(qint64, time);
    QFETCH(int, attempt);
    QFETCH(int, format);
    QFETCH(QString, name);
    QCOMPARE(ZuFFSnapshotHelper::snapshotFileName(location, time, attempt,
                                                  ZuFFSnapshotHelper::imageExtension(format)),
             name);
}

void TestFFSnapshotHelper::commandLines_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    // The same time as above, 65250000 µs, becomes the -ss value "00:01:05.250". Only when both
    // sizes are positive is a scale filter added. -frames:v 1 with -update 1 writes one picture
    // under the exact name given.
    QTest::newRow("scaled")
        << 100 << 80
        << "ffmpeg -accurate_seek -ss 00:01:05.250 -i \"/m/a b.mp4\" -vf scale=100:80 -frames:v 1 -update 1 "
           "\"/s/a.png\"";
    // A width of 0, like a height of -1 in the next row, leaves out the scale filter, so the frame
    // keeps the video's own size.
    QTest::newRow("width 0 keeps the size")
        << 0 << 80
        << "ffmpeg -accurate_seek -ss 00:01:05.250 -i \"/m/a b.mp4\" -frames:v 1 -update 1 \"/s/a.png\"";
    QTest::newRow("height -1 keeps the size")
        << 100 << -1
        << "ffmpeg -accurate_seek -ss 00:01:05.250 -i \"/m/a b.mp4\" -frames:v 1 -update 1 \"/s/a.png\"";
}

void TestFFSnapshotHelper::commandLines()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    const auto line = ZuFFSnapshotHelper::commandLine("/m/a b.mp4", 65250000, width, height, "/s/a.png");
    // text() quotes the path that contains a space, while arguments() keeps it as a single
    // unquoted element, as the next check shows.
    QCOMPARE(line.text(), text);
    QCOMPARE(line.arguments().mid(0, 5),
             (QStringList{"-accurate_seek", "-ss", "00:01:05.250", "-i", "/m/a b.mp4"}));
}

void TestFFSnapshotHelper::temporaryGrabInsideTheFile()
{
    ZuFFSnapshotHelper grabber;
    Result result;
    record(grabber, result);
    int clip = 0;
    // 1500000 µs is 1.5 s, inside the clip. true asks for a temporary grab; format 0 is jpg, and
    // &clip is the caller's pointer, which must come back unchanged.
    grabber.takeSnapshot(true, m_video, 1500000, 100, 80, 0, &clip);
    // Still busy right after the call, so the grab runs on ffmpeg asynchronously and the report
    // comes later through the event loop.
    QVERIFY(grabber.isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
    QVERIFY(result.success);
    QCOMPARE(result.size, QSize(100, 80));
    QCOMPARE(result.userData, static_cast<void *>(&clip));
    QVERIFY(!grabber.isBusy());
    // The temporary jpg is written in the app data folder; after the report it must be gone, and
    // the snapshot folder must stay empty as well.
    const QStringList left = filesIn(ZuApplication::instance()->appDataPath()).filter(".jpg");
    QCOMPARE(left, QStringList());
    QCOMPARE(filesIn(m_snapshots), QStringList());
}

void TestFFSnapshotHelper::grabsIntoTheSnapshotFolderKeepTheirFiles()
{
    ZuFFSnapshotHelper grabber;
    Result result;
    record(grabber, result);
    for (int round = 1; round <= 2; ++round) {
        // The same time and format on both rounds; width and height 0 keep the video's 320x240.
        grabber.takeSnapshot(false, m_video, 1000000, 0, 0, 1, nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(result.count, round, kLongWait);
        QVERIFY(result.success);
        QCOMPARE(result.size, QSize(320, 240));
    }
    // The second grab gets "(2)" instead of overwriting the first. "(2).png" sorts first because
    // '(' comes before '.'.
    QCOMPARE(filesIn(m_snapshots),
             (QStringList{"take.2.final_00_00_01__000(2).png", "take.2.final_00_00_01__000.png"}));
    // QImageReader detects the format from the content, so this checks the bytes that were written
    // and not only the extension.
    QCOMPARE(QImageReader(QDir(m_snapshots).filePath("take.2.final_00_00_01__000.png")).format(),
             QByteArray("png"));

    // Format 7 is unknown and falls back to jpeg; 500000 µs becomes "__500" in the name.
    grabber.takeSnapshot(false, m_video, 500000, 0, 0, 7, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 3, kLongWait);
    QVERIFY(result.success);
    QCOMPARE(QImageReader(QDir(m_snapshots).filePath("take.2.final_00_00_00__500.jpg")).format(),
             QByteArray("jpeg"));
}

void TestFFSnapshotHelper::percentSignInTheNameIsNoPattern()
{
    // ffmpeg's picture writer would read "%d" in the output name as a frame number and
    // leave "1001one_..." behind instead of the named picture.
    const QString media = m_dir.filePath("100%done.mkv");
    // Reuses the copy if it already exists in the shared temporary folder.
    QVERIFY(QFile::exists(media) || QFile::copy(m_video, media));
    ZuFFSnapshotHelper grabber;
    Result result;
    record(grabber, result);
    grabber.takeSnapshot(false, media, 1000000, 0, 0, 1, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
    QVERIFY(result.success);
    // The '%' stays in the snapshot name as written.
    QCOMPARE(filesIn(m_snapshots), QStringList{"100%done_00_00_01__000.png"});
}

void TestFFSnapshotHelper::failuresReturnTheCallersPointer_data()
{
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("missingProgram");
    // 10000000 µs is 10 s, past the end of the 2 s clip, so ffmpeg runs but produces no frame.
    QTest::newRow("past the end, temporary") << true << qint64(10000000) << false;
    QTest::newRow("past the end, snapshot folder") << false << qint64(10000000) << false;
    QTest::newRow("ffmpeg missing") << false << qint64(0) << true;
}

void TestFFSnapshotHelper::failuresReturnTheCallersPointer()
{
    QFETCH(bool, temporary);
    QFETCH(qint64, time);
    QFETCH(bool, missingProgram);
    if (missingProgram) {
        // Points the helper's ffmpeg override at a path inside the temporary folder that is never
        // created, so the program cannot be started.
        qputenv("KELVARO_FFMPEG", QFile::encodeName(m_dir.filePath("none/ffmpeg")));
    }
    ZuFFSnapshotHelper grabber;
    Result result;
    record(grabber, result);
    int clip = 0;
    grabber.takeSnapshot(temporary, m_video, time, 100, 80, 1, &clip);
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
    // Unset once the report is in, so later tests find ffmpeg again.
    qunsetenv("KELVARO_FFMPEG");
    QVERIFY(!result.success);
    // An invalid size means the report carried no image.
    QVERIFY(!result.size.isValid());
    QCOMPARE(result.userData, static_cast<void *>(&clip));
    QVERIFY(!grabber.isBusy());
    QCOMPARE(filesIn(m_snapshots), QStringList());
    // A failed grab leaves no partial picture in either folder.
    QCOMPARE(filesIn(ZuApplication::instance()->appDataPath()).filter(".png"), QStringList());
}

void TestFFSnapshotHelper::refusedRequestsAnswerAtOnce()
{
    ZuFFSnapshotHelper grabber;
    Result result;
    record(grabber, result);
    int clip = 0;
    // A negative time is refused inside takeSnapshot itself: the report comes before the call
    // returns, with no QTRY wait, and it carries nullptr instead of the caller's pointer.
    grabber.takeSnapshot(true, m_video, -1, 100, 80, 0, &clip);
    QCOMPARE(result.count, 1);
    QCOMPARE(result.userData, nullptr);
    // An empty location is refused in the same synchronous way.
    grabber.takeSnapshot(true, QString(), 0, 100, 80, 0, &clip);
    QCOMPARE(result.count, 2);

    // Without a snapshot folder the picture would land in the file system's root.
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setSnapshotFolder(QString());
    // Format 1 grab into the folder while the folder setting is empty; it is refused at once, and
    // the setting is restored before any check.
    grabber.takeSnapshot(false, m_video, 0, 0, 0, 1, &clip);
    settings->setSnapshotFolder(m_snapshots);
    QCOMPARE(result.count, 3);
    QVERIFY(!result.success);
    QCOMPARE(result.userData, nullptr);
    QVERIFY(!grabber.isBusy());

    // The first request starts ffmpeg. The second, made while the first is busy, is refused at
    // once (count 4) with nullptr. The first one's own report follows later (count 5), carrying
    // &clip.
    grabber.takeSnapshot(true, m_video, 0, 100, 80, 0, &clip);
    grabber.takeSnapshot(true, m_video, 0, 100, 80, 0, &clip);
    QCOMPARE(result.count, 4);
    QVERIFY(!result.success);
    QCOMPARE(result.userData, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 5, kLongWait);
    QVERIFY(result.success);
    QCOMPARE(result.userData, static_cast<void *>(&clip));
}

void TestFFSnapshotHelper::finishedSnapshotStaysWhenTheGrabberGoes_data()
{
    QTest::addColumn<bool>("temporary");
    QTest::newRow("snapshot folder") << false;
    QTest::newRow("temporary") << true;
}

void TestFFSnapshotHelper::finishedSnapshotStaysWhenTheGrabberGoes()
{
    // The grabber goes after ffmpeg has written the picture but before the grab's report,
    // which waits for the event loop.
    QFETCH(bool, temporary);
    auto *grabber = new ZuFFSnapshotHelper;
    Result result;
    record(*grabber, result);
    grabber->takeSnapshot(temporary, m_video, 1000000, 0, 0, 1, nullptr);
    // The ffmpeg process is a child of the application object, not of the grabber, so findChildren
    // finds it and it can outlive the grabber.
    const QList<ZuFFHelper::ZuFFProcess *> processes =
        ZuApplication::instance()->findChildren<ZuFFHelper::ZuFFProcess *>();
    QCOMPARE(processes.size(), 1);
    bool ended = false;
    // The test object is the context, because the grabber is deleted inside this handler.
    connect(processes.first(), &ZuFFHelper::ZuFFProcess::finished, this,
            [&](int p_exitCode, QProcess::ExitStatus) {
                QCOMPARE(p_exitCode, 0);
                QVERIFY(grabber->isBusy());
                delete grabber;
                ended = true;
            });
    QTRY_VERIFY_WITH_TIMEOUT(ended, kLongWait);
    // Lets queued events run, so a report that would still arrive after the deletion would show up
    // before the count is checked.
    QTest::qWait(50);
    QCOMPARE(result.count, 0);
    // A temporary picture is removed even though nobody will read it; a picture in the snapshot
    // folder is a finished file and stays.
    if (temporary) {
        QCOMPARE(filesIn(ZuApplication::instance()->appDataPath()).filter(".png"), QStringList());
        QCOMPARE(filesIn(m_snapshots), QStringList());
    } else {
        QCOMPARE(filesIn(m_snapshots), QStringList{"take.2.final_00_00_01__000.png"});
        QCOMPARE(QImageReader(QDir(m_snapshots).filePath("take.2.final_00_00_01__000.png")).size(),
                 QSize(320, 240));
    }
}

void TestFFSnapshotHelper::receiverDeletesTheGrabber_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("success");
    // Covers a successful grab, a synchronous refusal from the negative time, and an asynchronous
    // failure at 3600000000 µs, which is one hour, far past the clip.
    QTest::newRow("picture") << qint64(1000000) << true;
    QTest::newRow("refused") << qint64(-1) << false;
    QTest::newRow("failed") << qint64(3600000000) << false;
}

void TestFFSnapshotHelper::receiverDeletesTheGrabber()
{
    QFETCH(qint64, time);
    QFETCH(bool, success);
    QPointer<ZuFFSnapshotHelper> grabber = new ZuFFSnapshotHelper;
    Result result;
    connect(grabber, &ZuFFSnapshotHelper::sSnapshotTaken, this,
            [&](bool p_success, QImage *p_image, void *p_userData) {
                result.take(p_success, p_image, p_userData);
                // Deleting the grabber from inside its own report must work for both the
                // synchronous and the asynchronous report.
                delete grabber;
            });
    grabber->takeSnapshot(true, m_video, time, 0, 0, 1, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(grabber.isNull(), kLongWait);
    QCOMPARE(result.count, 1);
    QCOMPARE(result.success, success);
    // No ffmpeg process may be left behind once the grabber is gone.
    QTRY_VERIFY(ZuApplication::instance()->findChildren<ZuFFHelper::ZuFFProcess *>().isEmpty());
}

KELVARO_TEST_MAIN(TestFFSnapshotHelper)
#include "tst_ffsnapshothelper.moc"
