#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include <QObject>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/AudioParams.h"
#include "player/Clock.h"
#include "player/Decoder.h"
#include "player/FrameQueue.h"
#include "player/LockedValue.h"
#include "player/PacketQueue.h"
#include "player/RealFourierTransform.h"

namespace ZuFFHelper {
class ZuFFCommandLineUtil;
}

namespace ZuFFVideoPlayer {

class PlayerOptions;

// The playback engine of one player: opens one media, runs the read thread, the decoder
// threads and the audio output, keeps the clocks and draws into a renderer it is given.
// Its threads never call Qt: loop and end events wait in a queue that the refresh drains
// on the GUI thread, where every signal is emitted. Receivers must not destroy the state
// synchronously from its signals.
//
// Threads: the GUI thread (open, close, controls, refresh), the read thread, the audio,
// video and subtitle decoder threads, and SDL's audio callback. Every member below says
// which thread writes it; a member that another thread reads is read once per decision,
// and values that belong together are kept as one.
class VideoState : public QObject
{
    Q_OBJECT

public:
    static constexpr int SampleArraySize = 8 * 65536;

    // A width and a height that travel together between threads.
    struct Size
    {
        int width = 0;
        int height = 0;
    };

    // Places where a thread has just taken, or is about to publish, values that another
    // thread shares. A test sets a hook before open to hold a thread at one of them and so
    // put the other thread's work in between.
    enum class SyncPoint
    {
        ShowModeTaken,      // GUI thread: the refresh took the show mode for this tick
        StreamsOpened,      // read thread: streams open, the show mode not settled yet
        DisplayAreaTaken,   // read or video decoder thread: the area to fit a picture in
        InputProbed,        // read thread: the input is probed, not yet published
        InputPublished,     // read thread: the input is published, an early seek handed on
        AudioPositionTaken, // GUI thread: the visualisation took the audio output's position
    };
    using SyncHook = std::function<void(SyncPoint)>;
    // Before open only; the hook runs on the thread that reaches the point.
    void setSyncHook(SyncHook p_hook) { syncHook = std::move(p_hook); }

    VideoState();
    ~VideoState() override;

    // 0 when the read thread runs; -1 after cleaning up.
    int open(PlayerOptions *p_options, ZuFFHelper::ZuFFCommandLineUtil *p_util, SDL_Renderer *p_renderer,
             SDL_RendererInfo *p_rendererInfo, const char *p_fileName, const AVInputFormat *p_inputFormat,
             AVPacket *p_flushPacket);
    // Joins every thread and releases what open and the threads made; safe to call twice.
    void close();

    // Seeking and position (GUI thread).
    void requestSeek(int64_t p_position, int64_t p_relative, bool p_byBytes);
    void seekToRelPlayPosition(double p_fraction);
    bool isSeeking();
    // The play position as a fraction [0, 1] of the media from its start time.
    double relPlayPosition();
    // Microseconds; 0 without an open input.
    double duration() const;
    bool isQuitRequested() const { return quitRequested.load(); }
    bool isAborted() const { return abortRequest.load(); }
    void seekChapter(int p_step);
    void cycleStream(int p_mediaType);

    // Filters (GUI thread, any time); the decoder threads rebuild before their next frame.
    void setVideoFilterGraph(const std::string &p_text);
    void setAudioFilterGraph(const std::string &p_text);

    // Audio device claim: one state of the process owns the device at a time. The claim is
    // only ever tried, never waited for, and any thread may give it back.
    static void createAudioDeviceMutex();
    static void destroyAudioDeviceMutex();
    static bool audioDeviceMutexExists();
    // True when this state now owns the device (also when it already did).
    bool tryLockAudioDevice();
    void unlockAudioDevice();
    bool ownsAudioDevice() const;

    // Volume and mute act on the mixing only (GUI thread).
    void setVolume(double p_volume);
    double volume() const;
    void setMuted(bool p_muted);
    bool isMuted() const { return muted.load(); }
    void toggleMute() { muted = !muted; }
    void stepVolume(int p_sign, double p_step);

    // Clocks: 0 audio, 1 video, 2 external.
    int masterSyncType() const;
    double masterClock() const;
    void adjustExternalClockSpeed();
    double targetDelay(double p_delay) const;

    // Refresh, display and controls (GUI thread).
    double refresh(double *p_remainingTime);
    // The same with the show mode the caller took for this tick: one tick decides with one
    // mode, however the read thread changes it meanwhile.
    double refresh(double *p_remainingTime, int p_showMode);
    void display();
    // Counts the pictures drawn, so the host presents only after a new one.
    int displayCount() const { return displayCounter; }
    void setDisplaySize(int p_width, int p_height);
    void forceRedraw() { forceRefresh = true; }
    bool isForceRefreshPending() const { return forceRefresh.load(); }
    // A seek while paused still waits for the samples of its waves (audio thread).
    bool isPreviewPending() const { return previewWanted.load(); }
    bool isPaused() const { return paused.load(); }
    int showMode() const { return showModeValue.load(); }
    int displayWidth() const { return width; }
    int displayHeight() const { return height; }
    int videoWidth() const { return videoSizeValue.load().width; }
    int videoHeight() const { return videoSizeValue.load().height; }
    // Both at once: the decoder thread may change the size between two calls.
    Size videoSize() const { return videoSizeValue.load(); }
    // The picture fitted into the display area: what the first display takes when its owner
    // gave no size.
    Size fittedVideoSize() const { return defaultSize.load(); }
    void togglePause(bool p_emitSignal);
    void setPaused(bool p_paused);
    void play();
    void pause();
    void stepToNextFrame();
    void togglePauseKey();
    void cycleShowMode();

    // What the engine is playing, for the owner's status and for tests.
    bool hasAudioStream() const { return audioStreamIndex.load() >= 0; }
    bool hasVideoStream() const { return videoStreamIndex.load() >= 0; }
    double audioClockTime() const { return audioClock.time(); }
    double videoClockTime() const { return videoClock.time(); }
    // The format SDL granted (valid once the audio stream is open).
    AudioParams audioDeviceFormat() const;
    int mixVolumeLevel() const { return mixVolume.load(); }
    // Pictures dropped by the video decoder before queueing, and by the refresh as late.
    int earlyFrameDrops() const { return frameDropsEarly.load(); }
    int lateFrameDrops() const { return frameDropsLate; }
    // Loop and end events the refresh has not turned into signals yet.
    int pendingEventCount();

    static int interruptCallback(void *p_state);
    static int readThreadEntry(void *p_state);
    static int audioThreadEntry(void *p_state);
    static int videoThreadEntry(void *p_state);
    static int subtitleThreadEntry(void *p_state);
    static void audioCallback(void *p_state, Uint8 *p_stream, int p_length);

    // Where a picture goes in an area: the largest even-sized rectangle of the picture's
    // display aspect, centred; empty when the picture or the area has no size.
    static void fitPictureRect(SDL_Rect *p_out, int p_left, int p_top, int p_areaWidth, int p_areaHeight,
                               int p_pictureWidth, int p_pictureHeight, AVRational p_sar);
    static bool audioFormatsDiffer(int p_format1, int p_channels1, int p_format2, int p_channels2);
    // The layout when it is ordered and has that many channels, else an unspecified one.
    static AVChannelLayout checkedChannelLayout(const AVChannelLayout &p_layout, int p_channels);

signals:
    void sPauseChanged(bool p_paused);
    void sLooped();
    void sEndReached();
    void sRelPlayPositionChanged(double p_pos);

private:
    // What the read thread tells the refresh through the event queue.
    enum Event
    {
        EventEnd = 0,
        EventLooped = 1,
    };

    // Read thread, seeking (VideoState.cpp).
    int readThread();
    bool isRealtimeSource() const;
    void queueEvent(int p_event);
    // The request for a seek to a fraction of the input; false when there is nowhere to go.
    bool relSeekRequest(double p_fraction, int64_t *p_target, bool *p_byBytes) const;
    // Sets the pending seek; seekMutex held.
    void setSeekRequest(int64_t p_position, int64_t p_relative, bool p_byBytes);
    void reachSyncPoint(SyncPoint p_point) const
    {
        if (syncHook) {
            syncHook(p_point);
        }
    }
    bool streamHasEnoughPackets(AVStream *p_stream, int p_streamIndex, const PacketQueue &p_queue) const;

    // Streams, decoders and filters (VideoState_decode.cpp).
    int openStream(int p_streamIndex);
    void closeStream(int p_streamIndex);
    int audioThread();
    int videoThread();
    int subtitleThread();
    int getVideoFrame(AVFrame *p_frame);
    int queuePicture(AVFrame *p_frame, double p_pts, double p_duration, int64_t p_pos, int p_serial);
    int buildVideoFilterGraph(AVFilterGraph *p_graph, const char *p_filters, AVFrame *p_frame);
    int buildAudioFilterGraph(const char *p_filters, bool p_forceOutputFormat);
    int linkFilterGraph(AVFilterGraph *p_graph, const char *p_filters, AVFilterContext *p_source,
                        AVFilterContext *p_sink);

    // Audio output (VideoState_audio.cpp).
    int openAudioOutput(const AVChannelLayout *p_wantedLayout, int p_wantedSampleRate, AudioParams *p_out);
    void fillAudioBuffer(Uint8 *p_stream, int p_length);
    int decodeAudioFrame();
    // While playback is held after a seek, decodes the start of the new place for the
    // visualisation and keeps its samples to be played first.
    void fillAudioPreview();
    int correctedSampleCount(int p_samples);
    void appendDisplaySamples(const int16_t *p_samples, int p_bytes);

    // Refresh and drawing (VideoState_refresh.cpp).
    void prepareDisplaySize();
    void adoptVideoSize(int p_width, int p_height, AVRational p_sar);
    // display with the mode the tick took: -1 draws nothing.
    void displayMode(int p_showMode);
    void drawVideoImage();
    void drawAudioVisualisation(int p_showMode);
    int uploadTexture(SDL_Texture **p_texture, AVFrame *p_frame, SwsContext **p_convert);
    int reallocTexture(SDL_Texture **p_texture, Uint32 p_format, int p_width, int p_height,
                       SDL_BlendMode p_blendMode, bool p_clear);
    static void textureFormatFor(int p_pixelFormat, Uint32 *p_sdlFormat, SDL_BlendMode *p_blendMode);
    static void setYuvConversionMode(AVFrame *p_frame);
    void fillRect(int p_x, int p_y, int p_w, int p_h);
    double frameDuration(const Frame *p_current, const Frame *p_next) const;
    void updateVideoPts(double p_pts, int64_t p_pos, int p_serial);

    // Writers are named per member: GUI, read (thread), audio/video/subtitle (decoder
    // threads), callback (SDL's audio callback). "Before the threads" means set by open or
    // by the read thread before the value is published through an atomic the readers check.
    SyncHook syncHook;                          // GUI, before open
    SDL_Thread *readThreadHandle = nullptr;     // GUI
    const AVInputFormat *inputFormat = nullptr; // GUI, before the threads
    std::atomic<bool> abortRequest{false};      // GUI
    // GUI (refresh takes it once per tick), read (paused seek), callback (preview drawn).
    std::atomic<bool> forceRefresh{false};
    int displayCounter = 0;                      // GUI only
    std::atomic<bool> paused{false};             // GUI
    bool lastPaused = false;                     // read only
    std::atomic<int> queueAttachmentsRequest{0}; // read only
    // seekMutex guards the four seek members, pendingRelSeek and inputReady's hand-over.
    bool seekRequest = false; // GUI and read, under seekMutex
    int seekFlags = 0;        // GUI and read, under seekMutex
    int64_t seekPosition = 0; // GUI and read, under seekMutex
    int64_t seekRelative = 0; // GUI and read, under seekMutex
    // A seek done while paused shows one picture; the GUI side applies that step.
    std::atomic<bool> stepAfterSeek{false}; // read sets, GUI takes
    // The time sought while paused, in seconds of the input (NaN for a seek by bytes): the
    // step shows the picture at that time rather than the key frame before it.
    std::atomic<double> seekShowTime{NAN}; // read
    // From taking a seek request until the queues are flushed.
    bool seekRunning = false; // read, under seekMutex
    // Set from a seek while paused until the user plays or steps: the sound stays still, so
    // the audio clock keeps no time until then and the position is the place sought.
    std::atomic<bool> holdAudio{false}; // read sets, GUI clears
    // A seek to a fraction asked before the input was probed, done once it is (NaN: none).
    double pendingRelSeek = NAN;              // GUI and read, under seekMutex
    std::atomic<int> readPauseResult{0};      // read
    AVFormatContext *formatContext = nullptr; // read, before inputReady; GUI after close
    // The input is probed: from then on the GUI thread may read its duration, start and
    // size. Set under seekMutex together with the hand-over of an early seek.
    std::atomic<bool> inputReady{false}; // read sets, GUI clears at close
    std::atomic<bool> realtime{false};   // read

    // Each clock changes as a whole; the callback sets the audio clock, the GUI the video
    // clock, both (and the read thread on a seek) the external clock.
    Clock audioClock;
    Clock videoClock;
    Clock externalClock;

    // Frame and packet queues guard themselves.
    FrameQueue sampleQueue;
    FrameQueue pictureQueue;
    FrameQueue subpictureQueue;

    Decoder audioDecoder;
    Decoder videoDecoder;
    Decoder subtitleDecoder;

    std::atomic<int> audioStreamIndex{-1}; // read (open), GUI (close)
    int avSyncType = 0;                    // GUI, before the threads
    double audioBufferPts = 0.0;           // callback only
    int audioBufferSerial = 0;             // callback only
    double audioDiffSum = 0.0;             // callback only
    double audioDiffAverageCoef = 0.0;     // read, before the audio stream is published
    double audioDiffThreshold = 0.0;       // read, before the audio stream is published
    int audioDiffAverageCount = 0;         // callback only
    AVStream *audioStream = nullptr;       // read (open), GUI (close)
    PacketQueue audioPacketQueue;
    int audioHardwareBufferSize = 0;       // read, before the device runs
    uint8_t *audioBuffer = nullptr;        // callback only
    uint8_t *audioConvertBuffer = nullptr; // callback only
    unsigned audioBufferSize = 0;          // callback only
    unsigned audioConvertBufferSize = 0;   // callback only
    int audioBufferIndex = 0;              // callback only
    int audioWriteBufferSize = 0;          // callback only
    int64_t audioCallbackTime = 0;         // callback only
    // Where the audio output stood at the last callback: its time and the bytes it had
    // left. The visualisation needs both from the same callback.
    struct AudioOutputPosition
    {
        int64_t callbackTime = 0;
        int bytesLeft = 0;
    };
    LockedValue<AudioOutputPosition> audioOutputPosition; // callback
    std::atomic<int> mixVolume{0};                        // GUI
    std::atomic<bool> muted{false};                       // GUI
    AudioParams audioSource;                              // callback only
    AudioParams audioFilterSource;                        // read (open), then audio decoder
    AudioParams audioTarget;                              // read, before the audio stream is published
    SwrContext *resampler = nullptr;                      // callback only
    std::atomic<int> frameDropsEarly{0};                  // video decoder
    int frameDropsLate = 0;                               // GUI only

    // -1 until the read thread settles it once the streams are open, then only the GUI
    // changes it (the spectrum's fallback to waves).
    std::atomic<int> showModeValue{0}; // read, then GUI
    // The decoded start of the place sought while held, played first once playback
    // resumes, and the serial it belongs to.
    std::vector<uint8_t> previewSamples;    // callback only
    int previewSerial = -1;                 // callback only
    std::atomic<bool> previewWanted{false}; // read sets, callback clears
    // Where the preview begins in sampleArray, for the paused visualisation (-1: taken).
    std::atomic<int> previewDisplayIndex{-1}; // callback sets, GUI takes
    // The ring of recent output samples: the callback writes, the GUI reads behind the
    // index, which the callback publishes after the samples.
    // The drawing may read samples the callback is overwriting: each is taken whole.
    std::atomic<int16_t> sampleArray[SampleArraySize] = {};
    std::atomic<int> sampleArrayIndex{0}; // callback
    int sampleAt(int p_index) const { return sampleArray[p_index].load(std::memory_order_relaxed); }
    // The visualisation's own state; GUI only.
    int lastStartIndex = 0;
    RealFourierTransform rdft;
    int rdftBits = 0;
    float *rdftData = nullptr;
    int visualisationX = 0;
    double lastVisualisationTime = 0.0;
    SDL_Texture *visualisationTexture = nullptr;
    SDL_Texture *subtitleTexture = nullptr;
    SDL_Texture *videoTexture = nullptr;

    std::atomic<int> subtitleStreamIndex{-1}; // read (open), GUI (close)
    AVStream *subtitleStream = nullptr;       // read (open), GUI (close)
    PacketQueue subtitlePacketQueue;

    double frameTimer = 0.0;                        // GUI only
    std::atomic<double> frameLastReturnedTime{0.0}; // video decoder
    std::atomic<double> frameLastFilterDelay{0.0};  // video decoder
    std::atomic<int> videoStreamIndex{-1};          // read (open), GUI (close)
    AVStream *videoStream = nullptr;                // read (open), GUI (close)
    PacketQueue videoPacketQueue;
    double maxFrameDuration = 0.0;                // read, before the streams open
    SwsContext *imageConvertContext = nullptr;    // GUI only
    SwsContext *subtitleConvertContext = nullptr; // GUI only
    std::atomic<bool> eof{false};                 // read

    std::string fileName; // GUI, before the threads
    // Set by setDisplaySize: from then on the area is the owner's, even an empty one.
    bool displaySizeGiven = false; // GUI only
    int width = 0;                 // GUI only
    int height = 0;                // GUI only
    int xLeft = 0;                 // GUI only
    int yTop = 0;                  // GUI only
    std::atomic<int> step{0};      // GUI
    // The size of the last queued picture.
    std::atomic<Size> videoSizeValue{Size{}}; // read (once), video decoder
    // The picture size fitted into the display area, taken by the first display.
    std::atomic<Size> defaultSize{Size{}}; // read (once), video decoder
    // The display area the pictures are fitted into (0: no limit); the options' value,
    // kept here for the decoder thread while the GUI thread changes it.
    std::atomic<Size> screenSize{Size{}}; // GUI

    int videoFilterIndex = 0;                  // video decoder
    AVFilterContext *videoFilterIn = nullptr;  // video decoder
    AVFilterContext *videoFilterOut = nullptr; // video decoder
    AVFilterContext *audioFilterIn = nullptr;  // read (open), then audio decoder
    AVFilterContext *audioFilterOut = nullptr; // read (open), then audio decoder
    AVFilterGraph *audioFilterGraph = nullptr; // read (open), then audio decoder
    bool videoFilterChanged = true;            // GUI and video decoder, under videoFilterMutex
    bool audioFilterChanged = true;            // GUI and audio decoder, under audioFilterMutex
    SDL_mutex *videoFilterMutex = nullptr;
    SDL_mutex *audioFilterMutex = nullptr;

    int lastVideoStream = -1;    // read (open), GUI (cycleStream)
    int lastAudioStream = -1;    // read (open), GUI (cycleStream)
    int lastSubtitleStream = -1; // read (open), GUI (cycleStream)
    SDL_cond *continueReadCond = nullptr;

    PlayerOptions *options = nullptr;                           // GUI, before the threads
    ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil = nullptr; // GUI, before the threads
    AVPacket *flushPacket = nullptr;                            // GUI, before the threads
    SDL_AudioDeviceID audioDevice = 0;                          // read (open), GUI (close)
    SDL_Renderer *renderer = nullptr;                           // GUI, before the threads
    SDL_RendererInfo *rendererInfo = nullptr;                   // GUI, before the threads
    std::atomic<bool> quitRequested{false};                     // read, video decoder
    SDL_mutex *eventMutex = nullptr;
    std::deque<int> events; // read and GUI, under eventMutex
    SDL_mutex *seekMutex = nullptr;
    double lastRelPlayPosition = 0.0; // GUI only

    // An atomic owner rather than an SDL mutex: the claim is taken on one player's read
    // thread and given back on whatever thread closes the stream, and must never block.
    static std::atomic<bool> s_audioDeviceClaimExists;
    static std::atomic<const VideoState *> s_audioDeviceOwner;
};

} // namespace ZuFFVideoPlayer
