#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <SDL.h>

#include <QObject>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/AudioParams.h"
#include "player/Clock.h"
#include "player/Decoder.h"
#include "player/FrameQueue.h"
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
class VideoState : public QObject
{
    Q_OBJECT

public:
    static constexpr int SampleArraySize = 8 * 65536;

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
    int videoWidth() const { return videoWidthValue.load(); }
    int videoHeight() const { return videoHeightValue.load(); }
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
    void drawVideoImage();
    void drawAudioVisualisation();
    int uploadTexture(SDL_Texture **p_texture, AVFrame *p_frame, SwsContext **p_convert);
    int reallocTexture(SDL_Texture **p_texture, Uint32 p_format, int p_width, int p_height,
                       SDL_BlendMode p_blendMode, bool p_clear);
    static void textureFormatFor(int p_pixelFormat, Uint32 *p_sdlFormat, SDL_BlendMode *p_blendMode);
    static void setYuvConversionMode(AVFrame *p_frame);
    void fillRect(int p_x, int p_y, int p_w, int p_h);
    double frameDuration(const Frame *p_current, const Frame *p_next) const;
    void updateVideoPts(double p_pts, int64_t p_pos, int p_serial);

    SDL_Thread *readThreadHandle = nullptr;
    const AVInputFormat *inputFormat = nullptr;
    std::atomic<bool> abortRequest{false};
    std::atomic<bool> forceRefresh{false};
    int displayCounter = 0; // GUI thread only
    std::atomic<bool> paused{false};
    bool lastPaused = false;
    std::atomic<int> queueAttachmentsRequest{0};
    bool seekRequest = false;
    int seekFlags = 0;
    int64_t seekPosition = 0;
    int64_t seekRelative = 0;
    // A seek done while paused shows one picture; the GUI side applies that step.
    std::atomic<bool> stepAfterSeek{false};
    // The time sought while paused, in seconds of the input (NaN for a seek by bytes): the
    // step shows the picture at that time rather than the key frame before it.
    std::atomic<double> seekShowTime{NAN};
    // From taking a seek request until the queues are flushed (read thread).
    std::atomic<bool> seekRunning{false};
    // Set from a seek while paused until the user plays or steps: the sound stays still, so
    // the audio clock keeps no time until then and the position is the place sought.
    std::atomic<bool> holdAudio{false};
    // A seek to a fraction asked before the input was probed, done once it is (NaN: none).
    std::atomic<double> pendingRelSeek{NAN};
    std::atomic<int> readPauseResult{0};
    AVFormatContext *formatContext = nullptr;
    // Set by the read thread once the input is probed, before any stream opens.
    std::atomic<bool> inputReady{false};
    std::atomic<bool> realtime{false};

    Clock audioClock;
    Clock videoClock;
    Clock externalClock;

    FrameQueue sampleQueue;
    FrameQueue pictureQueue;
    FrameQueue subpictureQueue;

    Decoder audioDecoder;
    Decoder videoDecoder;
    Decoder subtitleDecoder;

    std::atomic<int> audioStreamIndex{-1};
    int avSyncType = 0;
    double audioBufferPts = 0.0;
    int audioBufferSerial = 0;
    double audioDiffSum = 0.0;
    double audioDiffAverageCoef = 0.0;
    double audioDiffThreshold = 0.0;
    int audioDiffAverageCount = 0;
    AVStream *audioStream = nullptr;
    PacketQueue audioPacketQueue;
    int audioHardwareBufferSize = 0;
    uint8_t *audioBuffer = nullptr;
    uint8_t *audioConvertBuffer = nullptr;
    unsigned audioBufferSize = 0;
    unsigned audioConvertBufferSize = 0;
    int audioBufferIndex = 0;
    std::atomic<int> audioWriteBufferSize{0};
    std::atomic<int> mixVolume{0};
    std::atomic<bool> muted{false};
    AudioParams audioSource;
    AudioParams audioFilterSource;
    AudioParams audioTarget;
    SwrContext *resampler = nullptr;
    std::atomic<int> frameDropsEarly{0};
    int frameDropsLate = 0;

    std::atomic<int> showModeValue{0};
    // Audio callback thread: the decoded start of the place sought while held, played first
    // once playback resumes, and the serial it belongs to.
    std::vector<uint8_t> previewSamples;
    int previewSerial = -1;
    std::atomic<bool> previewWanted{false};
    // Where the preview begins in sampleArray, for the paused visualisation (-1: taken).
    std::atomic<int> previewDisplayIndex{-1};
    int16_t sampleArray[SampleArraySize] = {};
    std::atomic<int> sampleArrayIndex{0};
    int lastStartIndex = 0;
    RealFourierTransform rdft;
    int rdftBits = 0;
    float *rdftData = nullptr;
    int visualisationX = 0;
    double lastVisualisationTime = 0.0;
    SDL_Texture *visualisationTexture = nullptr;
    SDL_Texture *subtitleTexture = nullptr;
    SDL_Texture *videoTexture = nullptr;

    std::atomic<int> subtitleStreamIndex{-1};
    AVStream *subtitleStream = nullptr;
    PacketQueue subtitlePacketQueue;

    double frameTimer = 0.0;
    std::atomic<double> frameLastReturnedTime{0.0};
    std::atomic<double> frameLastFilterDelay{0.0};
    std::atomic<int> videoStreamIndex{-1};
    AVStream *videoStream = nullptr;
    PacketQueue videoPacketQueue;
    double maxFrameDuration = 0.0;
    SwsContext *imageConvertContext = nullptr;
    SwsContext *subtitleConvertContext = nullptr;
    std::atomic<bool> eof{false};

    std::string fileName;
    // Set by setDisplaySize: from then on the area is the owner's, even an empty one.
    bool displaySizeGiven = false;
    int width = 0;
    int height = 0;
    int xLeft = 0;
    int yTop = 0;
    std::atomic<int> step{0};
    std::atomic<int> videoWidthValue{0};
    std::atomic<int> videoHeightValue{0};
    // The picture size fitted into the display size, set by the video decoder thread and
    // taken by the first display.
    std::atomic<int> defaultWidth{0};
    std::atomic<int> defaultHeight{0};
    // The display size the pictures are fitted into (0: no limit); the options' value,
    // kept here for the decoder thread while the GUI thread changes it.
    std::atomic<int> screenWidth{0};
    std::atomic<int> screenHeight{0};

    int videoFilterIndex = 0;
    AVFilterContext *videoFilterIn = nullptr;
    AVFilterContext *videoFilterOut = nullptr;
    AVFilterContext *audioFilterIn = nullptr;
    AVFilterContext *audioFilterOut = nullptr;
    AVFilterGraph *audioFilterGraph = nullptr;
    bool videoFilterChanged = true;
    bool audioFilterChanged = true;
    SDL_mutex *videoFilterMutex = nullptr;
    SDL_mutex *audioFilterMutex = nullptr;

    int lastVideoStream = -1;
    int lastAudioStream = -1;
    int lastSubtitleStream = -1;
    SDL_cond *continueReadCond = nullptr;

    PlayerOptions *options = nullptr;
    ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil = nullptr;
    AVPacket *flushPacket = nullptr;
    SDL_AudioDeviceID audioDevice = 0;
    std::atomic<int64_t> audioCallbackTime{0};
    SDL_Renderer *renderer = nullptr;
    SDL_RendererInfo *rendererInfo = nullptr;
    std::atomic<bool> quitRequested{false};
    SDL_mutex *eventMutex = nullptr;
    std::deque<int> events;
    SDL_mutex *seekMutex = nullptr;
    double lastRelPlayPosition = 0.0;

    // An atomic owner rather than an SDL mutex: the claim is taken on one player's read
    // thread and given back on whatever thread closes the stream, and must never block.
    static std::atomic<bool> s_audioDeviceClaimExists;
    static std::atomic<const VideoState *> s_audioDeviceOwner;
};

} // namespace ZuFFVideoPlayer
