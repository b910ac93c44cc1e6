/*
 * Drives VideoState end to end against media that initTestCase generates from lavfi sources. The
 * tests cover playing to the end, looping, volume, seeking while playing and while paused, filter
 * graphs, downmixing, claiming the audio device, fitting the picture and dropping frames. A
 * Playback bundles what the player supplies: options, a hidden window with a software renderer,
 * the flush packet, and a 10 ms GUI timer whose tick calls refresh. ThreadHold, called from the
 * state's sync hook, freezes an engine thread at one SyncPoint so a test can put its own calls in
 * between. Tests that switch to SDL's disk audio driver read the written sound back through
 * writtenSamples and loudSamples, and cleanup returns to the dummy driver afterwards.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

#include <SDL.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/PlayerOptions.h"
#include "player/VideoState.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using ZuFFVideoPlayer::PlayerOptions;
using ZuFFVideoPlayer::VideoState;
using SyncPoint = ZuFFVideoPlayer::VideoState::SyncPoint;

namespace {
// Thirty seconds, the ceiling for every QTRY wait and for waitUntil.
constexpr int Patience = 30000;

// Waits on a thread that cannot run the event loop (a held engine thread, or the GUI
// thread inside the state's own refresh).
bool waitUntil(const std::function<bool()> &p_condition)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!p_condition()) {
        if (elapsed.hasExpired(Patience)) {
            return false;
        }
        // Sleeps a millisecond between polls without running the event loop.
        SDL_Delay(1);
    }
    return true;
}

// Holds the engine thread that reaches a sync point for the given time until the test lets
// it go, so the test can put another thread's work in between. A closing state lets it go
// too, so a failed test does not hang. Declare it before the playback it holds.
class ThreadHold
{
public:
    // p_arrival picks which arrival at the point is held. For example, 2 lets the first pass and
    // holds the second, as in pictureFitsOneDisplayArea.
    explicit ThreadHold(SyncPoint p_point, int p_arrival = 1) : m_point(p_point), m_arrival(p_arrival) {}
    ~ThreadHold() { release(); }
    ThreadHold(const ThreadHold &) = delete;
    ThreadHold &operator=(const ThreadHold &) = delete;

    // From the state's sync hook, on the engine thread.
    void reach(const VideoState &p_state, SyncPoint p_point)
    {
        // Arrivals are counted only at the matching point, and the increment comes first, so the
        // first arrival is 1. Arrivals after the held one pass straight through.
        if (p_point != m_point || ++m_arrivals != m_arrival) {
            return;
        }
        m_holding = true;
        m_reached.release();
        // Waits in 1 ms slices so that an aborting state ends the hold even if the test never
        // releases it.
        while (!m_go.tryAcquire(1, 1) && !p_state.isAborted()) {
        }
        m_holding = false;
    }
    bool reached()
    {
        // m_reached receives a single permit. m_seen latches it, so repeated calls from QTRY keep
        // returning true after the permit has been taken.
        m_seen = m_seen || m_reached.tryAcquire();
        return m_seen;
    }
    bool isHolding() const { return m_holding; }
    void release()
    {
        // The exchange lets only the first call post a permit, so an explicit release followed by
        // the destructor's release adds nothing.
        if (!m_released.exchange(true)) {
            m_go.release();
        }
    }

private:
    const SyncPoint m_point;
    const int m_arrival;
    std::atomic<int> m_arrivals{0};
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_released{false};
    // Touched only from the test thread through reached, so it is not atomic.
    bool m_seen = false;
    QSemaphore m_reached;
    QSemaphore m_go;
};

// One playback as the player drives it: options, a hidden window with a software
// renderer, the flush packet, the state, and a 10 ms refresh tick on the GUI thread.
class Playback
{
public:
    Playback() : util("Kelvaro", 2020), options(&util)
    {
        util.initLibraryOptions();
        flushPacket = av_packet_alloc();
        // The packet's data points at the packet itself, giving it an address of its own that
        // marks it. It is reset to null before the packet is freed.
        flushPacket->data = reinterpret_cast<uint8_t *>(flushPacket);
        window = SDL_CreateWindow("test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        // If the window fails, the renderer stays null and rendererInfo stays zeroed, and start
        // passes them on as they are.
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (renderer) {
            SDL_GetRendererInfo(renderer, &rendererInfo);
        }
        // Using the state as context means the connection ends with the state.
        QObject::connect(&timer, &QTimer::timeout, &state, [this]() { tick(); });
        timer.setInterval(10);
    }
    ~Playback()
    {
        // The timer stops before close, so no refresh runs into a closing state. The library
        // options are freed after close.
        timer.stop();
        state.close();
        util.freeLibraryOptions();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        flushPacket->data = nullptr;
        av_packet_free(&flushPacket);
    }
    Playback(const Playback &) = delete;
    Playback &operator=(const Playback &) = delete;

    // Without the tick nothing drains the state's events.
    bool start(const QString &p_file, bool p_tick = true)
    {
        options.inputFileName = p_file.toStdString();
        // open returns nonzero on failure; for example, missing arguments give -1 in
        // openRefusesMissingArguments. A missing file still opens here and reports its failure
        // later as a quit request.
        if (state.open(&options, &util, renderer, &rendererInfo, options.inputFileName.c_str(),
                       options.inputFormat, flushPacket) != 0) {
            return false;
        }
        if (p_tick) {
            timer.start();
        }
        return true;
    }

    void tick()
    {
        // Starts at the timer's 10 ms; whatever refresh leaves in it is not used.
        double remaining = 0.01;
        const int mode = state.showMode();
        // A show mode of -1 is unsettled and gets no refresh (see unsettledShowModeDrawsNothing).
        // A paused state refreshes only when a forced refresh is pending.
        if ((mode != -1 && !state.isPaused()) || state.isForceRefreshPending()) {
            state.refresh(&remaining, mode);
        }
    }

    ZuFFHelper::ZuFFCommandLineUtil util;
    PlayerOptions options;
    // About 1 MiB: kept off the stack.
    std::unique_ptr<VideoState> ownedState{new VideoState};
    // A reference to the heap object, so the tests write playback.state.
    VideoState &state = *ownedState;
    AVPacket *flushPacket = nullptr;
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_RendererInfo rendererInfo{};
    QTimer timer;
};

// Restarts SDL's audio on another driver; no device may be open.
void useAudioDriver(const char *p_driver, const QString &p_diskFile = QString())
{
    // SDL reads SDL_AUDIODRIVER when audio starts, so the subsystem is stopped before the variable
    // changes and started again after.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    qputenv("SDL_AUDIODRIVER", p_driver);
    // An empty path clears the disk file setting, for example when cleanup returns to the dummy
    // driver.
    qputenv("SDL_DISKAUDIOFILE", p_diskFile.toLocal8Bit());
    QVERIFY2(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, SDL_GetError());
}

// The 16-bit samples the disk driver wrote from the given byte on.
QVector<qint16> writtenSamples(const QString &p_file, qint64 p_from = 0)
{
    QFile file(p_file);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(p_from)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Integer division drops an odd trailing byte, and the copy length comes from the sample
    // count, so reading never goes past the bytes read. Bytes are taken as native-endian 16-bit
    // samples.
    QVector<qint16> samples(bytes.size() / 2);
    memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
    return samples;
}

int loudSamples(const QVector<qint16> &p_samples, int p_offset = 0, int p_stride = 1)
{
    int count = 0;
    for (int i = p_offset; i < p_samples.size(); i += p_stride) {
        // A magnitude over 1000 out of 32767 separates the tone from silence. A stride of 2 with
        // offset 0 or 1 picks one channel of interleaved stereo.
        count += std::abs(int(p_samples[i])) > 1000;
    }
    return count;
}
} // namespace

class tst_VideoState : public QObject
{
    Q_OBJECT

private:
    QString media(const char *p_name) const { return m_dir.filePath(QString::fromLatin1(p_name)); }
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, SDL_GetError());
        avdevice_register_all();
        // The device mutex must exist before any state opens audio. noAudioWithoutClaim removes it
        // to show that a state then plays without sound.
        VideoState::createAudioDeviceMutex();
        // Prefix put in front of each lavfi source in the command lines below.
        const QStringList lavfi{"-f", "lavfi", "-i"};
        QVERIFY(ZuTestMedia::generate(media("av.mkv"),
                                      lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=2"} + lavfi +
                                          QStringList{"sine=frequency=440:duration=2"} +
                                          QStringList{"-c:v", "mpeg4", "-c:a", "aac"}));
        QVERIFY(ZuTestMedia::generate(media("long.mkv"),
                                      lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=6"} + lavfi +
                                          QStringList{"sine=frequency=440:duration=6"} +
                                          QStringList{"-c:v", "mpeg4", "-c:a", "aac"}));
        QVERIFY(ZuTestMedia::sine(media("tone.wav"), 1.5));
        QFile subtitles(media("text.srt"));
        QVERIFY(subtitles.open(QIODevice::WriteOnly));
        // A single cue shown from 0.2 s to 1.5 s, muxed into subtitled.mkv as a text stream.
        subtitles.write("1\n00:00:00,200 --> 00:00:01,500\nHello\n");
        subtitles.close();
        QVERIFY(ZuTestMedia::generate(media("subtitled.mkv"),
                                      lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=2"} + lavfi +
                                          QStringList{"sine=frequency=440:duration=2", "-i",
                                                      media("text.srt"), "-map", "0", "-map", "1", "-map",
                                                      "2", "-c:v", "mpeg4", "-c:a", "aac", "-c:s", "srt"}));
        QVERIFY(ZuTestMedia::sine(media("short.wav"), 0.6));
        QVERIFY(ZuTestMedia::sine(media("long.wav"), 6.0));
        QVERIFY(ZuTestMedia::sine(media("tone.mp3"), 1.5));
        QVERIFY(ZuTestMedia::generate(media("cover.png"),
                                      lavfi + QStringList{"color=red:size=64x64", "-frames:v", "1"}));
        // The PNG goes in as an attached picture, so this MP3 has a video stream; the rows expect
        // show mode 0 for it.
        QVERIFY(ZuTestMedia::generate(media("cover.mp3"),
                                      lavfi + QStringList{"sine=frequency=440:duration=1.5", "-i",
                                                          media("cover.png"), "-map", "0:a", "-map", "1:v",
                                                          "-c:v", "png", "-disposition:v", "attached_pic",
                                                          "-id3v2_version", "3"}));
        // Only the centre channel sounds: a downmix that drops it is silent.
        QVERIFY(ZuTestMedia::generate(media("surround.wav"),
                                      lavfi + QStringList{"sine=frequency=440:duration=1.5", "-af",
                                                          "pan=5.1|FC=c0", "-c:a", "pcm_s16le"}));
        // The video lasts one second and the sound six, so a seek to 0.8 lands past the last
        // picture.
        QVERIFY(ZuTestMedia::generate(
            media("shortvideo.ts"),
            lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=1"} + lavfi +
                QStringList{"sine=frequency=440:duration=6", "-c:v", "mpeg2video", "-c:a", "mp2"}));
        // Timestamps start 2.4 s into the stream, which positionStartsAtZeroWithStartOffset relies
        // on.
        QVERIFY(ZuTestMedia::generate(media("offset.ts"),
                                      lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=4"} + lavfi +
                                          QStringList{"sine=frequency=440:duration=4", "-c:v", "mpeg2video",
                                                      "-c:a", "mp2", "-output_ts_offset", "2.4", "-muxdelay",
                                                      "0", "-muxpreload", "0"}));
    }
    void cleanupTestCase()
    {
        VideoState::destroyAudioDeviceMutex();
        SDL_Quit();
    }
    void cleanup()
    {
        // Undoes what individual tests set, switching back to the dummy driver only when another
        // driver is in use.
        qunsetenv("SDL_AUDIO_CHANNELS");
        if (qgetenv("SDL_AUDIODRIVER") != "dummy") {
            useAudioDriver("dummy");
        }
    }

    void playsToTheEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("showMode");
        // The rows expect show mode 0 when there is a picture, cover art included, and 2 for sound
        // alone.
        QTest::newRow("audio and video") << "av.mkv" << true << 0;
        QTest::newRow("wav") << "tone.wav" << false << 2;
        QTest::newRow("mp3") << "tone.mp3" << false << 2;
        QTest::newRow("mp3 with cover art") << "cover.mp3" << true << 0;
        QTest::newRow("5.1 audio") << "surround.wav" << false << 2;
        QTest::newRow("mpeg-ts with start offset") << "offset.ts" << true << 0;
        QTest::newRow("text subtitles show nothing") << "subtitled.mkv" << true << 0;
    }
    void playsToTheEnd()
    {
        QFETCH(QString, file);
        QFETCH(bool, video);
        QFETCH(int, showMode);
        Playback playback;
        QSignalSpy ended(&playback.state, &VideoState::sEndReached);
        QSignalSpy looped(&playback.state, &VideoState::sLooped);
        QVERIFY(playback.start(media(file.toLatin1().constData())));
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
        QVERIFY(!playback.state.isQuitRequested());
        QVERIFY(playback.state.hasAudioStream());
        QCOMPARE(playback.state.hasVideoStream(), video);
        QCOMPARE(playback.state.showMode(), showMode);
        // The loop option is not set here, so reaching the end must not loop.
        QCOMPARE(looped.count(), 0);
    }

    void loopsThreeTimes()
    {
        Playback playback;
        playback.options.loop = 3;
        QSignalSpy ended(&playback.state, &VideoState::sEndReached);
        QSignalSpy looped(&playback.state, &VideoState::sLooped);
        QVERIFY(playback.start(media("short.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
        // A loop value of 3 plays three times, so there are two loops before the first end.
        QCOMPARE(looped.count(), 2);
        // The end goes on being reported while the state stays at the end, but it never loops
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 2, Patience);
        QCOMPARE(looped.count(), 2);
    }

    void undrainedEndEventsDoNotPileUp()
    {
        Playback playback;
        QVERIFY(playback.start(media("short.wav"), false));
        // No timer runs, so nothing drains the state's events.
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.pendingEventCount() > 0, Patience);
        // The read thread keeps finding the end on every pass; one event says it.
        QTest::qWait(200);
        // Further passes over the end do not add a second event.
        QCOMPARE(playback.state.pendingEventCount(), 1);
        QSignalSpy ended(&playback.state, &VideoState::sEndReached);
        playback.timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
    }

    void startupVolume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("level");
        // Startup volume 0 to 100 maps onto a mix level of 0 to 128: 50 becomes 64 and 1 becomes
        // 1, and values outside the range are clamped.
        QTest::newRow("full") << 100 << 128;
        QTest::newRow("half") << 50 << 64;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("too loud") << 150 << 128;
        QTest::newRow("negative") << -5 << 0;
    }
    void startupVolume()
    {
        QFETCH(int, volume);
        QFETCH(int, level);
        Playback playback;
        playback.options.startupVolume = volume;
        QVERIFY(playback.start(media("short.wav"), false));
        QCOMPARE(playback.state.mixVolumeLevel(), level);
    }

    void autoExitRequestsQuit()
    {
        Playback playback;
        playback.options.autoExit = true;
        QVERIFY(playback.start(media("short.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.isQuitRequested(), Patience);
    }

    void unopenableFileRequestsQuit()
    {
        Playback playback;
        // Starting succeeds because open only launches the work; the failure to open the file
        // arrives as a quit request.
        QVERIFY(playback.start(media("missing.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.isQuitRequested(), Patience);
    }

    void openRefusesMissingArguments()
    {
        auto state = std::make_unique<VideoState>();
        // Null options, utility, renderer and packet are refused with -1, and close is still
        // called on the state that was never opened.
        QCOMPARE(state->open(nullptr, nullptr, nullptr, nullptr, "x", nullptr, nullptr), -1);
        state->close();
    }

    void seeksWhilePlaying()
    {
        Playback playback;
        QSignalSpy ended(&playback.state, &VideoState::sEndReached);
        QVERIFY(playback.start(media("long.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.relPlayPosition() > 0.0, Patience);
        // Still early, so reaching 0.55 later can only come from the seek and not from normal
        // progress.
        QVERIFY(playback.state.relPlayPosition() < 0.4);
        playback.state.seekToRelPlayPosition(0.6);
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.relPlayPosition() > 0.55, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
        QVERIFY(!playback.state.isQuitRequested());
    }

    void seeksWhilePaused()
    {
        Playback playback;
        QSignalSpy paused(&playback.state, &VideoState::sPauseChanged);
        QVERIFY(playback.start(media("long.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.relPlayPosition() > 0.0, Patience);
        playback.state.pause();
        // Pausing emits the signal once, straight away.
        QCOMPARE(paused.count(), 1);
        playback.state.seekToRelPlayPosition(0.5);
        // The picture at the new place is shown, then the state pauses again.
        QTRY_VERIFY_WITH_TIMEOUT(paused.count() == 2, Patience);
        QVERIFY(playback.state.isPaused());
        // The second signal carries true: the state has paused again after showing the new place.
        QCOMPARE(paused.at(1).at(0).toBool(), true);
        QVERIFY2(std::fabs(playback.state.relPlayPosition() - 0.5) < 0.1,
                 qPrintable(QString::number(playback.state.relPlayPosition())));
        playback.state.play();
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.relPlayPosition() > 0.6, Patience);
    }

    // Paused, the place sought is the place reported: the sound stays still while the picture
    // at that place is shown, so no audio time creeps in before the user plays.
    void pausedSeekKeepsTheSoughtPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("video") << "long.mkv";
        QTest::newRow("audio only") << "long.wav";
    }
    void pausedSeekKeepsTheSoughtPlace()
    {
        QFETCH(QString, file);
        Playback playback;
        QSignalSpy paused(&playback.state, &VideoState::sPauseChanged);
        QVERIFY(playback.start(media(file.toLatin1().constData())));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 0.2, Patience);
        playback.state.pause();
        playback.state.seekToRelPlayPosition(0.5);
        // Waits until the state has paused again and the seek has finished.
        QTRY_VERIFY_WITH_TIMEOUT(paused.count() == 2 && !playback.state.isSeeking(), Patience);
        QVERIFY(playback.state.isPaused());
        // NaN means the audio clock holds no time while paused after the seek.
        QVERIFY2(std::isnan(playback.state.audioClockTime()),
                 qPrintable(QString::number(playback.state.audioClockTime())));
        QVERIFY2(std::fabs(playback.state.relPlayPosition() - 0.5) < 1e-6,
                 qPrintable(QString::number(playback.state.relPlayPosition())));
        // The picture shown is the one at that time, not the key frame before it (every
        // twelfth picture of 25 a second).
        if (playback.state.hasVideoStream()) {
            // duration is in microseconds; half of it, divided by a million, gives the sought time
            // in seconds. The tolerance of 0.021 s is about half a picture at 25 a second (0.04
            // s). A key frame every twelve pictures is 0.48 s apart, so showing the key frame
            // instead would fail.
            const double sought = playback.state.duration() * 0.5 / 1000000.0;
            QVERIFY2(std::fabs(playback.state.videoClockTime() - sought) <= 0.021,
                     qPrintable(QString::number(playback.state.videoClockTime())));
        }
        playback.state.play();
        // Half of six seconds is 3 s, so passing 3.1 shows playback went on from the sought place.
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 3.1, Patience);
    }

    // Sought while paused past the end of the video, where no picture is left to show: the
    // step pauses again instead of going on silently.
    void pausedSeekPastTheVideoPausesAgain()
    {
        Playback playback;
        QSignalSpy paused(&playback.state, &VideoState::sPauseChanged);
        QVERIFY(playback.start(media("shortvideo.ts")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 0.2, Patience);
        playback.state.pause();
        // Of six seconds, 0.8 is 4.8 s, well past the one second of video.
        playback.state.seekToRelPlayPosition(0.8);
        QTRY_VERIFY_WITH_TIMEOUT(paused.count() == 2, Patience);
        QVERIFY(playback.state.isPaused());
        playback.state.play();
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 4.0, Patience);
    }

    // A seek asked right after the start, before the read thread has probed the input, is
    // carried out once it has.
    void seekBeforeTheInputIsProbed()
    {
        Playback playback;
        QVERIFY(playback.start(media("long.wav")));
        playback.state.pause();
        playback.state.seekToRelPlayPosition(0.5);
        // The seek is reported as pending at once, even before the input is probed.
        QVERIFY(playback.state.isSeeking());
        QTRY_VERIFY_WITH_TIMEOUT(!playback.state.isSeeking(), Patience);
        QVERIFY2(std::fabs(playback.state.relPlayPosition() - 0.5) < 1e-6,
                 qPrintable(QString::number(playback.state.relPlayPosition())));
        playback.state.play();
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 3.1, Patience);
    }

    // An audio-only media paused before it sounded, then sought: the waves of the new place
    // are drawn although nothing plays.
    void pausedSeekDrawsTheWavesThere()
    {
        Playback playback;
        playback.options.showMode = 1;
        // The area is set before start, so the first drawing already has the size that whitePixels
        // reads.
        playback.state.setDisplaySize(320, 240);
        QVERIFY(playback.start(media("long.wav")));
        playback.state.pause();
        playback.state.seekToRelPlayPosition(0.5);
        // Counts the exactly white pixels in the renderer's 320x240 output. A failed read returns
        // -1 so that the QTRY keeps waiting.
        const auto whitePixels = [&playback] {
            QVector<quint32> pixels(320 * 240);
            if (SDL_RenderReadPixels(playback.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                     320 * 4) != 0) {
                return -1;
            }
            return int(std::count(pixels.cbegin(), pixels.cend(), 0xffffffffu));
        };
        QTRY_VERIFY_WITH_TIMEOUT(whitePixels() > 1000, Patience);
        QVERIFY(playback.state.isPaused());
        // The waves were drawn even though the audio clock holds no time.
        QVERIFY(std::isnan(playback.state.audioClockTime()));
    }

    void audioClockFollowsPause()
    {
        Playback playback;
        QVERIFY(playback.start(media("long.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 0.3, Patience);
        playback.state.pause();
        const double stopped = playback.state.audioClockTime();
        QTest::qWait(200);
        // Exact equality: the paused clock does not move at all.
        QCOMPARE(playback.state.audioClockTime(), stopped);
        playback.state.play();
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > stopped + 0.1, Patience);
    }

    void badVideoFilterRequestsQuit()
    {
        Playback playback;
        QVERIFY(playback.start(media("long.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.relPlayPosition() > 0.0, Patience);
        QVERIFY(!playback.state.isQuitRequested());
        playback.state.setVideoFilterGraph("nosuchfilter=1");
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.isQuitRequested(), Patience);
    }

    void badAudioFilterSilences()
    {
        const QString output = m_dir.filePath("filtered.raw");
        useAudioDriver("disk", output);
        Playback playback;
        QVERIFY(playback.start(media("long.wav")));
        // 4410 loud samples is a tenth of a second's worth at 44100 samples a second.
        QTRY_VERIFY_WITH_TIMEOUT(loudSamples(writtenSamples(output)) > 4410, Patience);
        playback.state.setAudioFilterGraph("nosuchfilter");
        const qint64 changedAt = QFileInfo(output).size();
        // What was queued before the change still plays; a second later all is quiet.
        const qint64 oneSecond = 44100 * 2 * playback.state.audioDeviceFormat().channels();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(output).size() > changedAt + 2 * oneSecond, Patience);
        QVERIFY(!playback.state.isQuitRequested());
        // Reads from one second after the change, past what was already queued.
        QCOMPARE(loudSamples(writtenSamples(output, changedAt + oneSecond)), 0);
    }

    void goodAudioFilterKeepsPlaying()
    {
        Playback playback;
        QSignalSpy ended(&playback.state, &VideoState::sEndReached);
        QVERIFY(playback.start(media("tone.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 0.1, Patience);
        playback.state.setAudioFilterGraph("volume=0.5");
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
    }

    void surroundPlaysAsOrderedStereo()
    {
        // Asks SDL for a two-channel device, so the 5.1 input has to be downmixed.
        qputenv("SDL_AUDIO_CHANNELS", "2");
        const QString output = m_dir.filePath("surround.raw");
        useAudioDriver("disk", output);
        Playback playback;
        QSignalSpy ended(&playback.state, &VideoState::sEndReached);
        QVERIFY(playback.start(media("surround.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        const ZuFFVideoPlayer::AudioParams device = playback.state.audioDeviceFormat();
        QCOMPARE(av_channel_layout_compare(&device.channelLayout, &stereo), 0);
        // The centre channel reaches both sides.
        const QVector<qint16> samples = writtenSamples(output);
        // Offsets 0 and 1 with a stride of 2 read the left and right channels. Over 10000 loud
        // samples each means both sides carry the centre channel.
        QVERIFY(loudSamples(samples, 0, 2) > 10000);
        QVERIFY(loudSamples(samples, 1, 2) > 10000);
    }

    void volumeLevels_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("readBack");
        QTest::newRow("half") << 0.5 << 64 << 0.5;
        QTest::newRow("above one") << 1.2 << 128 << 1.0;
        QTest::newRow("below zero") << -0.3 << 0 << 0.0;
        // A NaN volume is ignored, so the level set by the setVolume(1.0) just before stays in
        // place.
        QTest::newRow("not a number keeps the level") << double(NAN) << 128 << 1.0;
    }
    void volumeLevels()
    {
        QFETCH(double, volume);
        QFETCH(int, level);
        QFETCH(double, readBack);
        auto state = std::make_unique<VideoState>();
        state->setVolume(1.0);
        state->setVolume(volume);
        QCOMPARE(state->mixVolumeLevel(), level);
        QCOMPARE(state->volume(), readBack);
    }

    void positionStartsAtZeroWithStartOffset()
    {
        Playback playback;
        QVERIFY(playback.start(media("offset.ts")));
        QTRY_VERIFY_WITH_TIMEOUT(!std::isnan(playback.state.audioClockTime()), Patience);
        QVERIFY(playback.state.audioClockTime() > 2.0); // the clock runs on the file's times
        // The position is relative to where the file starts, so the 2.4 s offset does not count
        // toward it.
        QVERIFY2(playback.state.relPlayPosition() < 0.15,
                 qPrintable(QString::number(playback.state.relPlayPosition())));
    }

    void unknownInputSizeGivesNoPosition()
    {
        Playback playback;
        // A lavfi source sought by bytes has no known input size, so there is no position and the
        // seek is refused.
        playback.options.inputFormat = av_find_input_format("lavfi");
        playback.options.seekByBytes = 1;
        QVERIFY(playback.start("sine=frequency=440:duration=3"));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 0.1, Patience);
        QCOMPARE(playback.state.relPlayPosition(), 0.0);
        playback.state.seekToRelPlayPosition(0.5);
        QVERIFY(!playback.state.isSeeking());
    }

    void fitPictureRect_data()
    {
        QTest::addColumn<int>("areaWidth");
        QTest::addColumn<int>("areaHeight");
        QTest::addColumn<int>("pictureWidth");
        QTest::addColumn<int>("pictureHeight");
        QTest::addColumn<int>("sarNum");
        QTest::addColumn<QRect>("expected");
        // 160x120 is 4:3. At a height of 200 the width is 266.67, truncated to 266, and x is (400
        // - 266) / 2 = 67. In the letterbox row a width of 320 gives a height of 240, and y is
        // (480 - 240) / 2 = 120.
        QTest::newRow("pillarbox") << 400 << 200 << 160 << 120 << 1 << QRect(67, 0, 266, 200);
        QTest::newRow("letterbox") << 320 << 480 << 160 << 120 << 1 << QRect(0, 120, 320, 240);
        // A sample aspect numerator of 0 is treated as square pixels.
        QTest::newRow("unknown aspect is square") << 320 << 240 << 160 << 120 << 0 << QRect(0, 0, 320, 240);
        QTest::newRow("picture without size") << 320 << 240 << 0 << 0 << 1 << QRect(0, 0, 0, 0);
        QTest::newRow("area without size") << 0 << 0 << 160 << 120 << 1 << QRect(0, 0, 0, 0);
    }
    void fitPictureRect()
    {
        QFETCH(int, areaWidth);
        QFETCH(int, areaHeight);
        QFETCH(int, pictureWidth);
        QFETCH(int, pictureHeight);
        QFETCH(int, sarNum);
        QFETCH(QRect, expected);
        // Filled with -1 first, so every field must be written by the fit, including in the empty
        // cases.
        SDL_Rect rect{-1, -1, -1, -1};
        VideoState::fitPictureRect(&rect, 0, 0, areaWidth, areaHeight, pictureWidth, pictureHeight,
                                   AVRational{sarNum, 1});
        QCOMPARE(QRect(rect.x, rect.y, rect.w, rect.h), expected);
    }

    void lateFramesDropped_data()
    {
        QTest::addColumn<int>("syncType");
        QTest::addColumn<bool>("drops");
        // The rows use sync type 0 for audio as master and 1 for video as master.
        QTest::newRow("audio master") << 0 << true;
        QTest::newRow("video master") << 1 << false;
    }
    void lateFramesDropped()
    {
        QFETCH(int, syncType);
        QFETCH(bool, drops);
        Playback playback;
        playback.options.avSyncType = syncType;
        // A refresh far slower than the 25 pictures a second of the clip.
        playback.timer.setInterval(100);
        QVERIFY(playback.start(media("long.mkv")));
        if (drops) {
            QTRY_VERIFY_WITH_TIMEOUT(playback.state.lateFrameDrops() > 0, Patience);
        } else {
            // The pictures set the pace: they are shown one by one, however late.
            QTRY_VERIFY_WITH_TIMEOUT(playback.state.relPlayPosition() > 0.1, Patience);
            QCOMPARE(playback.state.lateFrameDrops(), 0);
            QCOMPARE(playback.state.earlyFrameDrops(), 0);
        }
    }

    void spectrumKeepsToTinyAreas_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("one row") << 1;
        QTest::newRow("three rows") << 3;
        QTest::newRow("seven rows") << 7;
    }
    void spectrumKeepsToTinyAreas()
    {
        QFETCH(int, height);
        Playback playback;
        // Heights of only a few rows; the state must still play and keep show mode 2.
        playback.state.setDisplaySize(64, height);
        QVERIFY(playback.start(media("tone.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.audioClockTime() > 0.3, Patience);
        QCOMPARE(playback.state.showMode(), 2);
    }

    // A tick while the read thread has opened the audio but not settled the show mode: the
    // unsettled mode draws nothing, so a tiny area never gets a transform made for it.
    void unsettledShowModeDrawsNothing()
    {
        // Holds the read thread once it has opened the streams but before it settles the show
        // mode.
        ThreadHold settling(SyncPoint::StreamsOpened);
        Playback playback;
        playback.state.setSyncHook([&](SyncPoint p_point) { settling.reach(playback.state, p_point); });
        playback.state.setDisplaySize(64, 1);
        QVERIFY(playback.start(media("tone.wav"), false));
        QTRY_VERIFY_WITH_TIMEOUT(settling.reached(), Patience);
        QVERIFY(playback.state.hasAudioStream());
        // The mode is still unsettled while the read thread is held.
        QCOMPARE(playback.state.showMode(), -1);
        double remaining = 0.01;
        // Called directly, which skips the check on the mode in tick.
        playback.state.refresh(&remaining);
        QCOMPARE(playback.state.displayCount(), 0);
        settling.release();
        QTRY_COMPARE_WITH_TIMEOUT(playback.state.showMode(), 2, Patience);
        playback.timer.start();
        // Once the mode is settled, the timer's ticks do draw.
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.displayCount() > 2, Patience);
        QCOMPARE(playback.state.showMode(), 2);
    }

    // The read thread settles the show mode right after a tick took it: the tick keeps
    // the mode it took for all its drawing.
    void tickKeepsTheShowModeItTook()
    {
        ThreadHold settling(SyncPoint::StreamsOpened);
        Playback playback;
        std::atomic<bool> settledDuringTick{false};
        // The hook runs on the GUI thread inside refresh at ShowModeTaken. It releases the held
        // read thread and polls with waitUntil, because the event loop cannot run there, until the
        // mode changes in the middle of the tick.
        playback.state.setSyncHook([&](SyncPoint p_point) {
            settling.reach(playback.state, p_point);
            if (p_point == SyncPoint::ShowModeTaken && settling.isHolding()) {
                settling.release();
                settledDuringTick = waitUntil([&] { return playback.state.showMode() != -1; });
            }
        });
        playback.state.setDisplaySize(64, 1);
        QVERIFY(playback.start(media("tone.wav"), false));
        QTRY_VERIFY_WITH_TIMEOUT(settling.reached(), Patience);
        double remaining = 0.01;
        playback.state.refresh(&remaining);
        QVERIFY(settledDuringTick);
        // The tick took the unsettled mode, so it drew nothing even though the mode changed during
        // it.
        QCOMPARE(playback.state.displayCount(), 0);
        playback.timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.displayCount() > 2, Patience);
        QCOMPARE(playback.state.showMode(), 2);
    }

    // The owner resizes the area while a thread fits the picture into it: the fit takes one
    // area, never the width of one with the height of the other.
    void pictureFitsOneDisplayArea()
    {
        // The read thread fits the stream's size first; the video decoder comes next.
        ThreadHold fitting(SyncPoint::DisplayAreaTaken);
        // Holds the second fit, the one made for the video decoder.
        ThreadHold nextFit(SyncPoint::DisplayAreaTaken, 2);
        Playback playback;
        playback.state.setSyncHook([&](SyncPoint p_point) {
            fitting.reach(playback.state, p_point);
            nextFit.reach(playback.state, p_point);
        });
        QVERIFY(playback.start(media("av.mkv"), false));
        QTRY_VERIFY_WITH_TIMEOUT(fitting.reached(), Patience);
        // The resize happens while the first fit is held, after it has taken its area.
        playback.state.setDisplaySize(40, 1000);
        fitting.release();
        QTRY_VERIFY_WITH_TIMEOUT(nextFit.reached(), Patience);
        // Taken before the resize: no limit, so the picture's own 160x120.
        const VideoState::Size fitted = playback.state.fittedVideoSize();
        QCOMPARE(QSize(fitted.width, fitted.height), QSize(160, 120));
        nextFit.release();
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.fittedVideoSize().width == 40, Patience);
        // A width of 40 at 4:3 gives a height of 30.
        QCOMPARE(playback.state.fittedVideoSize().height, 30);
    }

    // The read thread publishes the input with a seek asked before the probe: at no moment
    // is that seek neither pending nor requested, so the position is the place asked.
    void seekAskedBeforeProbingIsNeverLost()
    {
        // Held just after the probe, where the test asks for the seek.
        ThreadHold probed(SyncPoint::InputProbed);
        ThreadHold published(SyncPoint::InputPublished);
        Playback playback;
        playback.state.setSyncHook([&](SyncPoint p_point) {
            probed.reach(playback.state, p_point);
            published.reach(playback.state, p_point);
        });
        QVERIFY(playback.start(media("long.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(probed.reached(), Patience);
        playback.state.pause();
        playback.state.seekToRelPlayPosition(0.5);
        QVERIFY(playback.state.isSeeking());
        probed.release();
        QTRY_VERIFY_WITH_TIMEOUT(published.reached(), Patience);
        // Between probing and publishing, the seek is still pending.
        QVERIFY(playback.state.isSeeking());
        published.release();
        QTRY_VERIFY_WITH_TIMEOUT(!playback.state.isSeeking(), Patience);
        QVERIFY2(std::fabs(playback.state.relPlayPosition() - 0.5) < 1e-6,
                 qPrintable(QString::number(playback.state.relPlayPosition())));
    }

    void audioDeviceClaim()
    {
        const QString output = m_dir.filePath("claim.raw");
        useAudioDriver("disk", output);
        auto first = std::make_unique<Playback>();
        QVERIFY(first->start(media("long.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(first->state.hasAudioStream(), Patience);
        // The first state to open audio holds the device.
        QVERIFY(first->state.ownsAudioDevice());

        // A second state plays its picture without sound, at once.
        auto secondPlayback = std::make_unique<Playback>();
        Playback &second = *secondPlayback;
        QVERIFY(second.start(media("long.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(second.state.hasVideoStream(), Patience);
        QVERIFY(!second.state.hasAudioStream());
        // The device is taken, so the second state opens without sound instead of waiting for it.
        QVERIFY(!second.state.ownsAudioDevice());
        QTRY_VERIFY_WITH_TIMEOUT(second.state.relPlayPosition() > 0.05, Patience);

        // Destroying the first state gives up the device.
        first.reset();
        Playback third;
        QVERIFY(third.start(media("long.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(third.state.hasAudioStream(), Patience);
        QVERIFY(third.state.ownsAudioDevice());
        // The device starts its file afresh: what is in it now is the third state's sound.
        QTRY_VERIFY_WITH_TIMEOUT(loudSamples(writtenSamples(output)) > 4410, Patience);
    }

    void noAudioWithoutClaim()
    {
        // Without the mutex, no state can claim the device.
        VideoState::destroyAudioDeviceMutex();
        {
            Playback playback;
            QVERIFY(playback.start(media("av.mkv")));
            QTRY_VERIFY_WITH_TIMEOUT(playback.state.hasVideoStream(), Patience);
            QVERIFY(!playback.state.hasAudioStream());
            QVERIFY(!playback.state.tryLockAudioDevice());
        }
        // Created again, so the next playback and cleanupTestCase find a mutex that exists.
        VideoState::createAudioDeviceMutex();
        Playback playback;
        QVERIFY(playback.start(media("av.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(playback.state.hasAudioStream(), Patience);
    }
};

KELVARO_TEST_MAIN(tst_VideoState)
#include "tst_videostate.moc"
