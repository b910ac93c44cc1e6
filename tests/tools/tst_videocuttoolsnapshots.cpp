/*
 * Checks when and how often the video cut dialog grabs clip pictures. The tool's ffmpeg setting
 * points at a shell script that writes a "start <ms> <arguments>" line and an "end <ms>" line to a
 * log around each real ffmpeg run. The run list parsed from that log shows how many grabs ran,
 * whether they overlapped, how soon after opening the first began, and which clip time each was
 * given. init clears the log and the slow marker before each case, so every case sees only its own
 * runs; the marker file makes each run sleep a second, keeping a grab alive while the clips
 * change.
 */
#include <memory>

#include <QDateTime>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>

#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoCutToolClipWidget.h"
#include "tools/ZuVideoCutToolDialog.h"
#include "widgets/ZuSlider.h"

namespace {

// One second in clip time units: a clip starting at 3 * kSecond shows up as 00:00:03.000 in the
// grab arguments.
constexpr qint64 kSecond = 1000000;
// Milliseconds the QTRY waits allow for all grabs, which run one after another through a real
// ffmpeg.
constexpr int kGrabTimeout = 60000;

// One script run as read back from the log; end stays -1 until its end line is seen, which is how
// finishedRuns tells a running grab from a finished one.
struct Run
{
    qint64 start = 0;
    qint64 end = -1;
    QString arguments;
};

// Builds a caller-side clip with the given start and end, of the kind handed to the dialog as
// existing clips.
std::unique_ptr<ZuMediaCutClip> makeClip(qint64 p_start, qint64 p_end)
{
    auto clip = std::make_unique<ZuMediaCutClip>(10 * kSecond, 0);
    clip->setEnd(p_end);
    clip->setStart(p_start);
    return clip;
}

} // namespace

// The clip pictures with the real ffmpeg program behind a wrapper that logs every run.
class TestVideoCutToolSnapshots : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<ZuMedia> m_video;
    std::unique_ptr<ZuMedia> m_audio;

    QString logPath() const { return m_dir.filePath(QStringLiteral("runs.log")); }
    QString slowPath() const { return m_dir.filePath(QStringLiteral("slow")); }

    QList<Run> runs() const
    {
        QList<Run> result;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return result;
        }
        // Each line is either "start <ms> <args>" or "end <ms>"; the empty piece after the final
        // newline matches neither and is dropped. An end line fills the last start, which matches
        // its own run only while grabs do not overlap.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "start") {
                // Arguments begin after the space that follows the timestamp: the search starts at
                // index 6, past "start ", so for "start 1234 -i x" it finds the space at 10 and
                // keeps "-i x".
                result << Run{parts.value(1).toLongLong(), -1,
                              QString::fromUtf8(line.mid(line.indexOf(' ', 6) + 1))};
            } else if (parts.value(0) == "end" && !result.isEmpty()) {
                result.last().end = parts.value(1).toLongLong();
            }
        }
        return result;
    }
    int finishedRuns() const
    {
        int count = 0;
        for (const Run &run : runs()) {
            count += run.end >= 0 ? 1 : 0;
        }
        return count;
    }
    void clearLog() { QFile::remove(logPath()); }

    static ZuMedia *load(const QString &p_path)
    {
        QString error;
        ZuMedia *media = ZuMedia::createFromFile(p_path, &error, true);
        if (!media) {
            qWarning() << error;
        }
        return media;
    }
    // True once every clip holds a picture, none is still waiting for one and no further grab is
    // scheduled; the QTRY loops poll this to know all grabbing has settled.
    static bool allPictured(const ZuVideoCutToolDialog &p_dialog)
    {
        for (const ZuMediaCutClip *clip : p_dialog.clips()) {
            if (!clip->snapshotImage() || clip->isSnapshotPending()) {
                return false;
            }
        }
        return !p_dialog.isSnapshotScheduled();
    }
    // Shows the dialog and, if its player has not reported yet, emits the player's played signal
    // by hand so the dialog counts the player as ready without waiting on playback.
    static void ready(ZuVideoCutToolDialog *p_dialog)
    {
        p_dialog->show();
        if (!p_dialog->isPlayerReady()) {
            emit p_dialog->findChild<ZuFFVideoPlayerWidget *>(QStringLiteral("video_player"))->sMediaPlayed();
        }
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { ZuApplication::instance()->shutDown(); }
    void init()
    {
        clearLog();
        QFile::remove(slowPath());
    }
    void threeClipsThreePictures();
    void burstOfStartEditsGrabsOnce();
    void audioFileStartsNoProcess();
    void removedClipGivesNoStalePicture();
};

void TestVideoCutToolSnapshots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Temporary pictures go to the application-data folder.
    QVERIFY(ZuApplication::instance()->startUp());
    // The script is placed in KELVARO_FFMPEG below; it logs each run, passes all arguments to the
    // real ffmpeg and exits with ffmpeg's code.
    const QString wrapper = m_dir.filePath(QStringLiteral("ffmpeg-wrapper"));
    QFile script(wrapper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Placeholders replaced by hand: the date format holds a percent sign and a digit.
    QString text = QStringLiteral("#!/bin/sh\n"
                                  "echo \"start $(date +%s%3N) $*\" >> 'LOG'\n"
                                  "[ -f 'SLOW' ] && sleep 1\n"
                                  "'FFMPEG' \"$@\"\n"
                                  "code=$?\n"
                                  "echo \"end $(date +%s%3N)\" >> 'LOG'\n"
                                  "exit $code\n");
    // LOG, SLOW and FFMPEG are plain markers swapped for real paths here; each path sits inside
    // single quotes in the script.
    text.replace(QStringLiteral("LOG"), logPath())
        .replace(QStringLiteral("SLOW"), slowPath())
        .replace(QStringLiteral("FFMPEG"), ZuTestMedia::ffmpegProgram());
    script.write(text.toUtf8());
    script.close();
    // Owner read, write and execute, enough for the tool to run the script.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("KELVARO_FFMPEG", QFile::encodeName(wrapper));

    // Ten seconds of 320x240 test picture with a sine soundtrack, so clips anywhere up to 10 s
    // have frames to grab.
    const QString video = m_dir.filePath(QStringLiteral("clip.mkv"));
    QVERIFY(
        ZuTestMedia::generate(video, {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=10", "-f",
                                      "lavfi", "-i", "sine=duration=10", "-c:v", "mpeg4", "-c:a", "flac"}));
    // An audio-only file for the case that must start no grab.
    const QString audio = m_dir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(ZuTestMedia::sine(audio, 10.0));
    m_video.reset(load(video));
    m_audio.reset(load(audio));
    QVERIFY(m_video && m_audio);
    QVERIFY(m_video->videoStreamCount() > 0);
}

void TestVideoCutToolSnapshots::threeClipsThreePictures()
{
    // Three adjoining clips; the dialog's own copies start without pictures and are grabbed one at
    // a time.
    auto a = makeClip(0, 3 * kSecond);
    auto b = makeClip(3 * kSecond, 6 * kSecond);
    auto c = makeClip(6 * kSecond, 10 * kSecond);
    const std::vector<const ZuMediaCutClip *> existing{a.get(), b.get(), c.get()};
    // Taken before the dialog is built, so the 250 ms check below measures the delay from opening
    // to the first grab.
    const qint64 opened = QDateTime::currentMSecsSinceEpoch();
    ZuVideoCutToolDialog dialog(nullptr, m_video.get(), &existing);
    ready(&dialog);
    QVERIFY(dialog.isSnapshotScheduled());
    for (const ZuMediaCutClip *clip : dialog.clips()) {
        QVERIFY(!clip->snapshotImage());
    }
    QTRY_VERIFY_WITH_TIMEOUT(allPictured(dialog), kGrabTimeout);
    const QList<Run> list = runs();
    QCOMPARE(list.size(), 3);
    // The first grab waits at least 250 ms after the dialog opens; on failure the message prints
    // the actual gap.
    QVERIFY2(list[0].start - opened >= 250, qPrintable(QString::number(list[0].start - opened)));
    for (int i = 1; i < list.size(); ++i) {
        // A run may only start once the previous run's end line was written.
        QVERIFY2(list[i].start >= list[i - 1].end, "two grabs overlapped");
    }
    // Each run carries its clip's start time, in clip order: 0 s, 3 s, 6 s.
    QVERIFY(list[0].arguments.contains(QStringLiteral("00:00:00.000")));
    QVERIFY(list[1].arguments.contains(QStringLiteral("00:00:03.000")));
    QVERIFY(list[2].arguments.contains(QStringLiteral("00:00:06.000")));
    for (const ZuMediaCutClip *clip : dialog.clips()) {
        // Pictures come out at 100x80 from the 320x240 frames.
        QCOMPARE(clip->snapshotImage()->size(), QSize(100, 80));
    }
    // The caller's clips are left alone.
    QVERIFY(!a->snapshotImage());
    ZuTestGrab::save(&dialog, QStringLiteral("video"));
}

void TestVideoCutToolSnapshots::burstOfStartEditsGrabsOnce()
{
    // Without existing clips the dialog makes one clip, grabbed once; five quick start edits must
    // then lead to a single further grab, for the last value.
    ZuVideoCutToolDialog dialog(nullptr, m_video.get(), nullptr);
    ready(&dialog);
    QTRY_VERIFY_WITH_TIMEOUT(allPictured(dialog), kGrabTimeout);
    QCOMPARE(runs().size(), 1);
    auto *start = dialog.findChild<QTimeEdit *>(QStringLiteral("time_start"));
    for (int second = 1; second <= 5; ++second) {
        start->setTime(QTime(0, 0, second));
    }
    // OK does nothing while a picture is scheduled.
    QVERIFY(dialog.isSnapshotScheduled());
    // -1 is neither Accepted nor Rejected, so a -1 still there after the click shows OK did not
    // close the dialog.
    dialog.setResult(-1);
    dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(allPictured(dialog), kGrabTimeout);
    const QList<Run> list = runs();
    QCOMPARE(list.size(), 2);
    // Only the 5 s edit was grabbed; the 1 to 4 s edits were folded into it.
    QVERIFY(list[1].arguments.contains(QStringLiteral("00:00:05.000")));
    // With the picture in, OK accepts.
    dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestVideoCutToolSnapshots::audioFileStartsNoProcess()
{
    // An audio file gets the audio icon as each clip's picture, both at opening and after New
    // clip, and no process runs.
    ZuVideoCutToolDialog dialog(nullptr, m_audio.get(), nullptr);
    ready(&dialog);
    QVERIFY(!dialog.isSnapshotScheduled());
    dialog.findChild<QPushButton *>(QStringLiteral("new_clip"))->click();
    QVERIFY(!dialog.isSnapshotScheduled());
    const QImage audioPicture(QStringLiteral(":/icons/preview/audio.png"));
    QVERIFY(!audioPicture.isNull());
    for (const ZuMediaCutClip *clip : dialog.clips()) {
        QVERIFY(clip->snapshotImage());
        QCOMPARE(*clip->snapshotImage(), audioPicture);
    }
    QCOMPARE(runs().size(), 0);
}

void TestVideoCutToolSnapshots::removedClipGivesNoStalePicture()
{
    // The slow marker makes each script run sleep a second before ffmpeg, so the first clip's grab
    // is still running when that clip is removed.
    QFile slow(slowPath());
    QVERIFY(slow.open(QIODevice::WriteOnly));
    slow.close();
    auto a = makeClip(0, 5 * kSecond);
    auto b = makeClip(5 * kSecond, 10 * kSecond);
    const std::vector<const ZuMediaCutClip *> existing{a.get(), b.get()};
    ZuVideoCutToolDialog dialog(nullptr, m_video.get(), &existing);
    ready(&dialog);
    // The first clip's grab runs; the clip goes away meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(runs().size(), 1, kGrabTimeout);
    QLayout *layout = dialog.findChild<QWidget *>(QStringLiteral("clips_contents"))->layout();
    auto *first = qobject_cast<ZuVideoCutToolClipWidget *>(layout->itemAt(0)->widget());
    // Removal goes through the clip widget's request signal, as the dialog receives it.
    emit first->sRemoveRequest(first);
    QCOMPARE(dialog.clips().size(), size_t(1));
    // Cutting the remaining clip at 7 s makes a new clip, which may take the old address.
    auto *position = dialog.findChild<ZuSlider *>(QStringLiteral("position"));
    // 700 here lands at 7 s, the time the new clip's grab is checked for below; setValue moves the
    // handle and sliderMoved delivers the user-move signal.
    position->setValue(700);
    emit position->sliderMoved(700);
    dialog.findChild<QPushButton *>(QStringLiteral("cut"))->click();
    QCOMPARE(dialog.clips().size(), size_t(2));
    ZuMediaCutClip *piece = dialog.clips().back();
    // How many runs had finished when the new clip got its first non-null picture; stays -1 if
    // none arrives.
    int finishedAtFirstPicture = -1;
    connect(piece, &ZuMediaCutClip::sSnapshotImageChanged, this, [&](QImage *p_image) {
        if (p_image && finishedAtFirstPicture < 0) {
            finishedAtFirstPicture = finishedRuns();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(allPictured(dialog), kGrabTimeout);
    // The removed clip's grab, then the cut clip's and the new clip's own.
    const QList<Run> list = runs();
    QCOMPARE(list.size(), 3);
    QVERIFY(list[2].arguments.contains(QStringLiteral("00:00:07.000")));
    // The new clip's first picture came only after all three runs ended, so the removed clip's
    // result, finished first, was not handed to the new clip even if it sits at the same address.
    QCOMPARE(finishedAtFirstPicture, 3);
}

KELVARO_TEST_MAIN(TestVideoCutToolSnapshots)
#include "tst_videocuttoolsnapshots.moc"
