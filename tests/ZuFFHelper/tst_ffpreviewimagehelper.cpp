/*
 * Tests ZuFFPreviewImageHelper, which takes one thumbnail from a media file. takePreview either
 * refuses at once or starts ffmpeg, which writes the picture under a temporary name in the
 * application data folder. The grabber then answers through sPreviewTaken with a success flag and
 * an image pointer that the receivers here take over. The application is started once for the
 * whole case because the grabbers use its data folder, and most tests check that no temporary
 * picture is left afterwards. Some tests put a fake ffmpeg in place through ZuFakeFFmpeg and
 * KELVARO_FAKE_STEPS, so that a grab can be held still while the test deletes its grabber or makes
 * another one.
 */
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFPreviewImageHelper.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/ZuFFHelper/ZuGrabResult.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using ZuFFHelper::ZuFFPreviewImageHelper;

namespace {

// Milliseconds to wait for an answer that needs a real or a fake ffmpeg run.
constexpr int kLongWait = 60000;

using Result = ZuGrabResult;

// The grabber is the context of the connection, so the connection goes with the grabber, and a
// deleted grabber can no longer write to the result.
void record(ZuFFPreviewImageHelper &p_grabber, Result &p_result)
{
    QObject::connect(&p_grabber, &ZuFFPreviewImageHelper::sPreviewTaken, &p_grabber,
                     [&p_result](bool p_success, QImage *p_image) { p_result.take(p_success, p_image); });
}

// An empty list after a grab means the grabber left no temporary picture in the data folder.
QStringList temporaryPictures()
{
    QStringList names;
    for (const QString &name : QDir(ZuApplication::instance()->appDataPath()).entryList(QDir::Files)) {
        if (ZuFFHelper::ZuFFFrameGrabber::isTemporaryPictureName(name)) {
            names << name;
        }
    }
    return names;
}

} // namespace

class TestFFPreviewImageHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void commandLineText();
    void videoGivesThumbnailAndLeavesNoFile();
    void percentSignInTheFolderIsNoPattern();
    void secondRequestWhileBusyIsRefused();
    void refusedRequestsAnswerAtOnce_data();
    void refusedRequestsAnswerAtOnce();
    void failures_data();
    void failures();
    void deletingTheGrabberEndsTheGrab();
    void staleNameRule();
    void runningGrabsPictureIsSpared();
    void receiverDeletesTheGrabber_data();
    void receiverDeletesTheGrabber();

private:
    // Holds the generated media for the whole case; it and the paths below are set in
    // initTestCase.
    QTemporaryDir m_dir;
    QString m_video;
    QString m_audio;
    QString m_picture;
};

// The generated media are a two-second 320x240 video, a two-second sine in an MP3, and a 100x80
// picture.
void TestFFPreviewImageHelper::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
    m_video = m_dir.filePath("clip.mkv");
    QVERIFY(ZuTestMedia::generate(
        m_video, {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-c:v", "mpeg4"}));
    m_audio = m_dir.filePath("song.mp3");
    QVERIFY(ZuTestMedia::sine(m_audio, 2));
    // A real thumbnail for the fake program to hand out.
    m_picture = m_dir.filePath("picture.jpg");
    QVERIFY(ZuTestMedia::generate(m_picture,
                                  {"-f", "lavfi", "-i", "testsrc=size=100x80:duration=1", "-frames:v", "1"}));
}

void TestFFPreviewImageHelper::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

// text() quotes an argument that has a space, while arguments() keeps arguments unquoted and
// leaves out the program. The frame count becomes the n of the thumbnail filter, and the size
// becomes its scale.
void TestFFPreviewImageHelper::commandLineText()
{
    const auto line = ZuFFPreviewImageHelper::commandLine("/m/a b.mp4", 100, 80, 25, "/d/{x}.jpg");
    QCOMPARE(line.text(),
             QString("ffmpeg -i \"/m/a b.mp4\" -vf thumbnail=n=25,scale=100:80 -frames:v 1 -update 1 "
                     "\"/d/{x}.jpg\""));
    QCOMPARE(line.arguments(), (QStringList{"-i", "/m/a b.mp4", "-vf", "thumbnail=n=25,scale=100:80",
                                            "-frames:v", "1", "-update", "1", "/d/{x}.jpg"}));
}

// There is no answer right after takePreview: a grab that starts answers later from the event loop
// and stays busy until then.
void TestFFPreviewImageHelper::videoGivesThumbnailAndLeavesNoFile()
{
    ZuFFPreviewImageHelper grabber;
    Result result;
    record(grabber, result);
    grabber.takePreview(m_video, 100, 80, 25);
    QCOMPARE(result.count, 0);
    QVERIFY(grabber.isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
    QVERIFY(result.success);
    QCOMPARE(result.size, QSize(100, 80));
    QVERIFY(!grabber.isBusy());
    QCOMPARE(temporaryPictures(), QStringList());
}

void TestFFPreviewImageHelper::percentSignInTheFolderIsNoPattern()
{
    // ffmpeg's picture writer would read "%d" in the output path as a frame number and
    // write into "data 1001one" instead.
    auto *app = ZuApplication::instance();
    // The override is set between a shut-down and a start-up of the application.
    app->shutDown();
    const QString folder = QDir::homePath() + "/data 100%done";
    app->setAppDataPathOverride(folder);
    QVERIFY(app->startUp());
    {
        ZuFFPreviewImageHelper grabber;
        Result result;
        record(grabber, result);
        grabber.takePreview(m_video, 100, 80, 25);
        QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
        QVERIFY(result.success);
        QCOMPARE(result.size, QSize(100, 80));
        QCOMPARE(temporaryPictures(), QStringList());
    }
    // The override is cleared and the application started again, so later tests use the usual
    // folder.
    app->shutDown();
    app->setAppDataPathOverride(QString());
    QVERIFY(app->startUp());
    QVERIFY(!QFileInfo::exists(QDir::homePath() + "/data 1001one"));
}

// The second call answers false at once, before the first grab answers, and the first grab still
// succeeds later; the receiver deletes each image it gets.
void TestFFPreviewImageHelper::secondRequestWhileBusyIsRefused()
{
    ZuFFPreviewImageHelper grabber;
    QList<bool> outcomes;
    connect(&grabber, &ZuFFPreviewImageHelper::sPreviewTaken, this,
            [&outcomes](bool p_success, QImage *p_image) {
                outcomes << (p_success && p_image);
                delete p_image;
            });
    grabber.takePreview(m_video, 100, 80, 25);
    grabber.takePreview(m_video, 100, 80, 25);
    QCOMPARE(outcomes, QList<bool>{false});
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 2, kLongWait);
    QCOMPARE(outcomes, (QList<bool>{false, true}));
}

// In each row a grabber refuses the request: frames 1, width 0, height -1, or an empty location.
void TestFFPreviewImageHelper::refusedRequestsAnswerAtOnce_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    QTest::newRow("one frame") << "x.mp4" << 100 << 80 << 1;
    QTest::newRow("width 0") << "x.mp4" << 0 << 80 << 25;
    QTest::newRow("height -1") << "x.mp4" << 100 << -1 << 25;
    QTest::newRow("no location") << "" << 100 << 80 << 25;
}

void TestFFPreviewImageHelper::refusedRequestsAnswerAtOnce()
{
    QFETCH(QString, location);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frames);
    ZuFFPreviewImageHelper grabber;
    Result result;
    record(grabber, result);
    grabber.takePreview(location, width, height, frames);
    // The answer is counted without waiting, since the refusal is emitted inside takePreview.
    QCOMPARE(result.count, 1);
    QVERIFY(!result.success);
    QVERIFY(!grabber.isBusy());
}

void TestFFPreviewImageHelper::failures_data()
{
    QTest::addColumn<bool>("audioFile");
    QTest::addColumn<bool>("missingProgram");
    QTest::newRow("audio file without picture") << true << false;
    QTest::newRow("ffmpeg missing") << false << true;
    QTest::newRow("file missing") << false << false;
}

// A started grab can fail in three ways here. Each must answer exactly once, with no image size,
// not busy and no temporary picture left.
void TestFFPreviewImageHelper::failures()
{
    QFETCH(bool, audioFile);
    QFETCH(bool, missingProgram);
    if (missingProgram) {
        // Points the grabber at a program path inside a folder that does not exist.
        qputenv("KELVARO_FFMPEG", QFile::encodeName(m_dir.filePath("none/ffmpeg")));
    }
    ZuFFPreviewImageHelper grabber;
    Result result;
    record(grabber, result);
    grabber.takePreview(audioFile ? m_audio : m_dir.filePath("missing.mp4"), 100, 80, 25);
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
    // Cleared before the checks, so the next row runs the usual program.
    qunsetenv("KELVARO_FFMPEG");
    QVERIFY(!result.success);
    QVERIFY(!result.size.isValid());
    QVERIFY(!grabber.isBusy());
    QCOMPARE(temporaryPictures(), QStringList());
    // A short wait gives a late second answer the chance to come, which it must not.
    QTest::qWait(50);
    QCOMPARE(result.count, 1);
}

// With these steps the grab is still running when the grabber is deleted, and the test reads the
// process id of the fake from pidFile.
void TestFFPreviewImageHelper::deletingTheGrabberEndsTheGrab()
{
    ZuFakeFFmpeg fake;
    const QString pidFile = fake.filePath("pid");
    qputenv("KELVARO_FAKE_STEPS",
            QFile::encodeName("copyout:" + m_picture + " pid:" + pidFile + " sleep:60"));
    auto *grabber = new ZuFFPreviewImageHelper;
    Result result;
    record(*grabber, result);
    grabber->takePreview(m_video, 100, 80, 25);
    // Waits for a non-empty file so that the id is read whole.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && QFileInfo(pidFile).size() > 0, kLongWait);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 pid = file.readAll().trimmed().toLongLong();
    QVERIFY(ZuFakeFFmpeg::isProcessAlive(pid));
    QCOMPARE(temporaryPictures().size(), 1);
    // The destructor removes the temporary picture at once and emits no answer.
    delete grabber;
    QCOMPARE(temporaryPictures(), QStringList());
    // The killed ffmpeg is reaped from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(pid), kLongWait);
    QTest::qWait(50);
    QCOMPARE(result.count, 0);
}

// A grabber removes leftover pictures when it is made and when it is destroyed. These are a braced
// 8-4-4-4-12 hex name, in either case, with a lower-case .png, .jpg or .bmp. An upper-case
// extension, .jpeg, a name without braces and other names are kept.
void TestFFPreviewImageHelper::staleNameRule()
{
    QDir folder(ZuApplication::instance()->appDataPath());
    const QStringList stale{"{01234567-89ab-cdef-0123-456789abcdef}.png",
                            "{01234567-89AB-CDEF-0123-456789ABCDEF}.jpg",
                            "{01234567-89ab-cdef-0123-456789abcdef}.bmp"};
    const QStringList kept{"{01234567-89ab-cdef-0123-456789abcdef}.PNG", "x.jpg", "wmt_1.png",
                           "01234567-89ab-cdef-0123-456789abcdef.png",
                           "{01234567-89ab-cdef-0123-456789abcdef}.jpeg"};
    for (const QString &name : stale + kept) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    {
        ZuFFPreviewImageHelper grabber;
        for (const QString &name : stale) {
            QVERIFY2(!folder.exists(name), qPrintable(name));
        }
        for (const QString &name : kept) {
            QVERIFY2(folder.exists(name), qPrintable(name));
        }
        // A leftover made while the grabber lives must be gone after it is destroyed.
        QFile file(folder.filePath(stale.first()));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY2(!folder.exists(stale.first()), "the destruction removes leftovers too");
    // The kept files are removed so that later tests find the folder as before.
    for (const QString &name : kept) {
        QVERIFY(folder.remove(name));
    }
}

// The fake holds its grab until the go file exists, so the temporary picture is there while
// another grabber is made and destroyed.
void TestFFPreviewImageHelper::runningGrabsPictureIsSpared()
{
    ZuFakeFFmpeg fake;
    const QString go = fake.filePath("go");
    qputenv("KELVARO_FAKE_STEPS", QFile::encodeName("copyout:" + m_picture + " waitfor:" + go));

    ZuFFPreviewImageHelper grabber;
    Result result;
    record(grabber, result);
    grabber.takePreview(m_video, 100, 80, 25);
    QTRY_COMPARE_WITH_TIMEOUT(temporaryPictures().size(), 1, kLongWait);
    const QString inProgress = temporaryPictures().first();

    // Another grab's start and end must not take the picture away.
    delete new ZuFFPreviewImageHelper;
    QVERIFY(QFile::exists(ZuApplication::instance()->appDataFilePath(inProgress)));

    // Making the go file lets the held grab finish.
    QFile(go).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(result.count, 1, kLongWait);
    QVERIFY(result.success);
    QCOMPARE(result.size, QSize(100, 80));
    QCOMPARE(temporaryPictures(), QStringList());
}

void TestFFPreviewImageHelper::receiverDeletesTheGrabber_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("success");
    QTest::newRow("thumbnail") << "video" << 25 << true;
    QTest::newRow("no picture stream") << "audio" << 25 << false;
    QTest::newRow("refused") << "video" << 1 << false;
}

// The receiver deletes the grabber from inside sPreviewTaken. In the refused row this happens
// while takePreview is still running, because refusals answer at once.
void TestFFPreviewImageHelper::receiverDeletesTheGrabber()
{
    QFETCH(QString, input);
    QFETCH(int, frames);
    QFETCH(bool, success);
    // QPointer turns null when the grabber is deleted, which is what the wait below looks for.
    QPointer<ZuFFPreviewImageHelper> grabber = new ZuFFPreviewImageHelper;
    Result result;
    connect(grabber, &ZuFFPreviewImageHelper::sPreviewTaken, this, [&](bool p_success, QImage *p_image) {
        result.take(p_success, p_image);
        delete grabber;
    });
    grabber->takePreview(input == "video" ? m_video : m_audio, 100, 80, frames);
    QTRY_VERIFY_WITH_TIMEOUT(grabber.isNull(), kLongWait);
    QCOMPARE(result.count, 1);
    QCOMPARE(result.success, success);
    QCOMPARE(temporaryPictures(), QStringList());
}

KELVARO_TEST_MAIN(TestFFPreviewImageHelper)
#include "tst_ffpreviewimagehelper.moc"
