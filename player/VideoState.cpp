/*
 * Runs the input side of one playback. open creates the frame and packet queues, the clocks, the
 * locks and the wake condition, then starts a read thread. That thread opens and probes the input,
 * picks and opens the streams, and loops demuxing packets into the audio, video and subtitle
 * packet queues, handling pause, seeks, attached pictures, buffer limits, the end and looping.
 * Other threads ask for seeks through fields guarded by seekMutex, or through a pending fraction
 * before the input is published, and they wake the reader through continueReadCond. close aborts
 * and joins the reader before freeing anything. An atomic pair shared by all instances lets one
 * VideoState at a time claim the audio device.
 */
#include "player/VideoState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "player/MutexLocker.h"
#include "player/PlayerOptions.h"

namespace ZuFFVideoPlayer {

namespace {
// The combined byte size of the three packet queues above which the read thread stops reading,
// unless an infinite buffer is on.
constexpr int MaxQueueBytes = 15 * 1024 * 1024;
// A stream has enough buffered once its queue holds more than this many packets.
constexpr int MinFrames = 25;
// How long the read thread waits for more room or more input: briefly while playing; while
// paused a seek, the resume and the close wake it, and the wait only covers a wake-up lost
// just before it began.
constexpr int ReadWaitMs = 10;
// Used while paused. Seeks, the resume and close signal the condition, so the timeout only covers
// a wake-up lost just before the wait began.
constexpr int PausedReadWaitMs = 250;

} // namespace

// While false, every claim of the audio device fails.
std::atomic<bool> VideoState::s_audioDeviceClaimExists{false};
// The instance holding the audio device claim, or null when no instance holds it.
std::atomic<const VideoState *> VideoState::s_audioDeviceOwner{nullptr};

VideoState::VideoState() : QObject(nullptr) {}

VideoState::~VideoState()
{
    close();
}

void VideoState::createAudioDeviceMutex()
{
    // No operating-system mutex is involved: this only enables claims through the atomic owner
    // pointer.
    s_audioDeviceClaimExists.store(true);
}

void VideoState::destroyAudioDeviceMutex()
{
    // Disabling claims also forgets the current owner, so a claim still outstanding is dropped.
    s_audioDeviceClaimExists.store(false);
    s_audioDeviceOwner.store(nullptr);
}

bool VideoState::audioDeviceMutexExists()
{
    return s_audioDeviceClaimExists.load();
}

bool VideoState::tryLockAudioDevice()
{
    if (!s_audioDeviceClaimExists.load()) {
        return false;
    }
    const VideoState *expected = nullptr;
    // The compare-exchange installs this instance only when there is no owner. On failure,
    // expected receives the current owner, so a repeated claim by the holder succeeds, and a
    // single unlock then releases it.
    return s_audioDeviceOwner.compare_exchange_strong(expected, this) || expected == this;
}

void VideoState::unlockAudioDevice()
{
    const VideoState *expected = this;
    // The owner is cleared only when it is this instance; another instance's claim is left as it
    // is.
    s_audioDeviceOwner.compare_exchange_strong(expected, nullptr);
}

bool VideoState::ownsAudioDevice() const
{
    return s_audioDeviceOwner.load() == this;
}

int VideoState::interruptCallback(void *p_state)
{
    // FFmpeg polls this during blocking I/O, and a nonzero result aborts the call. close sets
    // abortRequest to cut short a read that would otherwise block the join. A null state never
    // interrupts.
    return p_state ? static_cast<VideoState *>(p_state)->abortRequest.load() : 0;
}

int VideoState::readThreadEntry(void *p_state)
{
    // The SDL thread entry point. readThread itself always returns 0, so -999 only marks a null
    // state.
    return p_state ? static_cast<VideoState *>(p_state)->readThread() : -999;
}

int VideoState::open(PlayerOptions *p_options, ZuFFHelper::ZuFFCommandLineUtil *p_util,
                     SDL_Renderer *p_renderer, SDL_RendererInfo *p_rendererInfo, const char *p_fileName,
                     const AVInputFormat *p_inputFormat, AVPacket *p_flushPacket)
{
    // Every pointer except the input format is required. On a missing one, close resets whatever
    // state is left and the player does not start.
    if (!p_fileName || !p_util || !p_options || !p_flushPacket || !p_renderer || !p_rendererInfo) {
        close();
        return -1;
    }
    fileName = p_fileName;
    commandLineUtil = p_util;
    options = p_options;
    renderer = p_renderer;
    rendererInfo = p_rendererInfo;
    flushPacket = p_flushPacket;
    inputFormat = p_inputFormat;
    xLeft = 0;
    yTop = 0;

    // Only for SDL failures: it logs SDL_GetError, then undoes everything built so far.
    auto fail = [this](const char *p_what) {
        av_log(nullptr, AV_LOG_FATAL, "%s(): %s\n", p_what, SDL_GetError());
        close();
        return -1;
    };
    // Each frame queue is bound to the packet queue that feeds it, with room for 3 pictures, 16
    // subtitles and 9 sample frames.
    if (pictureQueue.init(&videoPacketQueue, 3, true) < 0 ||
        subpictureQueue.init(&subtitlePacketQueue, 16, false) < 0 ||
        sampleQueue.init(&audioPacketQueue, 9, true) < 0) {
        close();
        return -1;
    }
    if (videoPacketQueue.init() < 0 || audioPacketQueue.init() < 0 || subtitlePacketQueue.init() < 0) {
        close();
        return -1;
    }
    // The condition the read thread waits on while it has enough data or has hit the end. Seek
    // requests and close signal it.
    continueReadCond = SDL_CreateCond();
    if (!continueReadCond) {
        return fail("SDL_CreateCond");
    }
    // If any of the four mutexes cannot be created, fail closes the ones made before it.
    for (SDL_mutex **mutex : {&eventMutex, &seekMutex, &videoFilterMutex, &audioFilterMutex}) {
        *mutex = SDL_CreateMutex();
        if (!*mutex) {
            return fail("SDL_CreateMutex");
        }
    }
    // A screen size of 0 means no limit.
    screenSize = Size{options->screenWidth, options->screenHeight};
    defaultSize = Size{options->defaultWidth, options->defaultHeight};
    videoClock.init(&videoPacketQueue);
    audioClock.init(&audioPacketQueue);
    // The external clock follows no packet queue.
    externalClock.init(nullptr);
    audioBufferSerial = -1;

    // The volume is clamped to 0..100 and then scaled to SDL's mixer range of 0..SDL_MIX_MAXVOLUME
    // (128). For example, 50 gives 50 * 128 / 100 = 64, and 150 is warned about, clamped to 100
    // and gives 128.
    int volume = options->startupVolume;
    if (volume < 0) {
        av_log(nullptr, AV_LOG_WARNING, "-volume=%d < 0, setting to 0\n", volume);
    }
    if (volume > 100) {
        av_log(nullptr, AV_LOG_WARNING, "-volume=%d > 100, setting to 100\n", volume);
    }
    volume = std::clamp(volume, 0, 100);
    mixVolume = volume * SDL_MIX_MAXVOLUME / 100;
    muted = false;
    avSyncType = options->avSyncType;

    // The thread is started last, so every field it reads is already set. If SDL cannot start it,
    // the whole state is closed again.
    readThreadHandle = SDL_CreateThread(readThreadEntry, "read_thread", this);
    if (!readThreadHandle) {
        return fail("SDL_CreateThread");
    }
    return 0;
}

void VideoState::close()
{
    // abortRequest makes the interrupt callback end any blocking demuxer call, and the signal ends
    // a timed wait. Only after the join may the input and the queues be freed.
    if (readThreadHandle) {
        abortRequest = true;
        SDL_CondSignal(continueReadCond);
        SDL_WaitThread(readThreadHandle, nullptr);
        readThreadHandle = nullptr;
    }
    // Only after the join: the read thread may publish its input up to its end.
    inputReady = false;
    // Dropping an early seek that the reader never picked up.
    pendingRelSeek = NAN;
    // The open streams are closed while formatContext still exists, and only then is the input
    // itself closed.
    if (formatContext) {
        for (int index : {audioStreamIndex.load(), videoStreamIndex.load(), subtitleStreamIndex.load()}) {
            if (index >= 0) {
                closeStream(index);
            }
        }
        avformat_close_input(&formatContext);
    }
    // An audio stream that failed after building its graph never reached closeStream.
    avfilter_graph_free(&audioFilterGraph);
    audioFilterIn = audioFilterOut = nullptr;
    videoPacketQueue.destroy();
    audioPacketQueue.destroy();
    subtitlePacketQueue.destroy();
    pictureQueue.destroy();
    sampleQueue.destroy();
    subpictureQueue.destroy();

    // Each mutex is locked once before it is destroyed, so any thread still holding it is waited
    // for. The event queue is cleared under its own lock.
    for (SDL_mutex **mutex : {&videoFilterMutex, &audioFilterMutex, &eventMutex, &seekMutex}) {
        if (*mutex && SDL_LockMutex(*mutex) == 0) {
            if (*mutex == eventMutex) {
                events.clear();
            }
            SDL_UnlockMutex(*mutex);
            SDL_DestroyMutex(*mutex);
            *mutex = nullptr;
        }
    }
    if (continueReadCond) {
        SDL_DestroyCond(continueReadCond);
        continueReadCond = nullptr;
    }
    // sws_freeContext accepts a null context, so no check is needed.
    sws_freeContext(imageConvertContext);
    imageConvertContext = nullptr;
    sws_freeContext(subtitleConvertContext);
    subtitleConvertContext = nullptr;
    fileName.clear();
    for (SDL_Texture **texture : {&visualisationTexture, &videoTexture, &subtitleTexture}) {
        if (*texture) {
            SDL_DestroyTexture(*texture);
            *texture = nullptr;
        }
    }
    // These pointers are borrowed from the caller and are only dropped here, never freed.
    commandLineUtil = nullptr;
    options = nullptr;
    flushPacket = nullptr;
    renderer = nullptr;
    rendererInfo = nullptr;
}

bool VideoState::isRealtimeSource() const
{
    // Requires an opened input. It is real-time when the demuxer is rtp, rtsp or sdp, or when an
    // I/O context reads an rtp: or udp: URL.
    const char *name = formatContext->iformat->name;
    if (!strcmp(name, "rtp") || !strcmp(name, "rtsp") || !strcmp(name, "sdp")) {
        return true;
    }
    const char *url = formatContext->url ? formatContext->url : "";
    return formatContext->pb && (!strncmp(url, "rtp:", 4) || !strncmp(url, "udp:", 4));
}

void VideoState::queueEvent(int p_event)
{
    // If the lock cannot be taken, the event is dropped without notice.
    MutexLocker lock(eventMutex);
    if (!lock) {
        return;
    }
    // Nobody may drain the queue for a while: one pending end event says it all.
    if (p_event == EventEnd && !events.empty() && events.back() == EventEnd) {
        return;
    }
    events.push_back(p_event);
}

int VideoState::pendingEventCount()
{
    MutexLocker lock(eventMutex);
    // Reports 0 when the lock cannot be taken.
    return lock ? int(events.size()) : 0;
}

bool VideoState::streamHasEnoughPackets(AVStream *p_stream, int p_streamIndex,
                                        const PacketQueue &p_queue) const
{
    // A stream also counts as satisfied when it is not open, its queue is aborted, or it is an
    // attached picture. Otherwise it needs more than MinFrames packets and either no known
    // duration or more than one second queued. For example, 30 packets totalling 180000 ticks at a
    // time base of 1/90000 is 2 s, which is enough.
    return p_streamIndex < 0 || p_queue.isAborted() ||
           (p_stream->disposition & AV_DISPOSITION_ATTACHED_PIC) ||
           (p_queue.packetCount() > MinFrames &&
            (!p_queue.totalDuration() ||
             av_q2d(p_stream->time_base) * double(p_queue.totalDuration()) > 1.0));
}

int VideoState::readThread()
{
    // This mutex exists only so the read thread can wait on continueReadCond with a timeout.
    // Signallers do not take it.
    SDL_mutex *waitMutex = SDL_CreateMutex();
    AVFormatContext *context = nullptr;
    bool failed = false;
    ZuFFHelper::ZuAVPacketPtr packet(av_packet_alloc());
    // A stream index per media type. -1 means not chosen yet. INT_MAX marks a wanted specifier
    // that matched nothing, which av_find_best_stream then cannot find, so that type stays
    // unplayed.
    int streamIndex[AVMEDIA_TYPE_NB];
    std::fill(std::begin(streamIndex), std::end(streamIndex), -1);

    // Returns false when the player must quit, and true when reading ends by abort or an I/O
    // error. The shared cleanup runs after it either way.
    auto body = [&]() -> bool {
        if (!waitMutex) {
            av_log(nullptr, AV_LOG_FATAL, "SDL_CreateMutex(): %s\n", SDL_GetError());
            return false;
        }
        if (!packet) {
            return false;
        }
        eof = false;
        videoStreamIndex = audioStreamIndex = subtitleStreamIndex = -1;
        lastVideoStream = lastAudioStream = lastSubtitleStream = -1;

        context = avformat_alloc_context();
        if (!context) {
            av_log(nullptr, AV_LOG_FATAL, "Could not allocate format context.\n");
            return false;
        }
        // This lets close interrupt blocking open, probe and read calls.
        context->interrupt_callback.callback = interruptCallback;
        context->interrupt_callback.opaque = this;

        // Work on a copy: the user's options stay untouched for the next player.
        AVDictionary *formatOptions = nullptr;
        av_dict_copy(&formatOptions, commandLineUtil->formatOptions, 0);
        bool scanAllPmtsSet = false;
        // Asks the MPEG-TS demuxer to scan all PMTs, unless the user set the option already.
        if (!av_dict_get(formatOptions, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE)) {
            av_dict_set(&formatOptions, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
            scanAllPmtsSet = true;
        }
        // On failure avformat_open_input frees the context and sets it to null, so the cleanup
        // below finds nothing to close.
        int error = avformat_open_input(&context, fileName.c_str(), inputFormat, &formatOptions);
        if (error < 0) {
            av_dict_free(&formatOptions);
            ZuFFHelper::ZuFFCommandLineUtil::logFileError(fileName.c_str(), error);
            return false;
        }
        // Demuxers that do not know the option leave it behind; it is ours, not the user's.
        if (scanAllPmtsSet) {
            av_dict_set(&formatOptions, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE);
        }
        // Any entry still in the dictionary is an option that no component took, and the player
        // then refuses to start.
        const AVDictionaryEntry *left = av_dict_get(formatOptions, "", nullptr, AV_DICT_IGNORE_SUFFIX);
        if (left) {
            av_log(nullptr, AV_LOG_ERROR, "Option %s not found.\n", left->key);
            av_dict_free(&formatOptions);
            return false;
        }
        av_dict_free(&formatOptions);
        // Ownership moves to formatContext, which close frees from now on. context is nulled so
        // the cleanup after body does not free it too.
        formatContext = context;
        context = nullptr;

        if (options->generatePts) {
            formatContext->flags |= AVFMT_FLAG_GENPTS;
        }
        av_format_inject_global_side_data(formatContext);

        if (options->findStreamInfo) {
            // The count is taken before probing, because probing can add streams and the
            // per-stream option array was built for this many.
            const unsigned streamCount = formatContext->nb_streams;
            AVDictionary **streamOptions =
                commandLineUtil->streamInfoOptions(formatContext, commandLineUtil->codecOptions);
            error = avformat_find_stream_info(formatContext, streamOptions);
            ZuFFHelper::ZuFFCommandLineUtil::freeStreamInfoOptions(streamOptions, streamCount);
            if (error < 0) {
                av_log(nullptr, AV_LOG_WARNING, "%s: could not find codec parameters\n", fileName.c_str());
                return false;
            }
        }
        // Probing may have read to the end of the input. Clearing the flag keeps the read loop's
        // avio_feof check from reporting an end before any packet is read.
        if (formatContext->pb) {
            formatContext->pb->eof_reached = 0;
        }
        // This is resolved once per player and written back to its own options. Byte seeking is
        // used for formats with discontinuous timestamps, except Ogg.
        if (options->seekByBytes < 0) {
            options->seekByBytes = (formatContext->iformat->flags & AVFMT_TS_DISCONT) &&
                                   strcmp("ogg", formatContext->iformat->name) != 0;
        }
        // The longest frame duration accepted is 10 s for formats with discontinuous timestamps,
        // and 3600 s otherwise.
        maxFrameDuration = (formatContext->iformat->flags & AVFMT_TS_DISCONT) ? 10.0 : 3600.0;

        const AVDictionaryEntry *title = av_dict_get(formatContext->metadata, "title", nullptr, 0);
        if (options->windowTitle.empty() && title) {
            options->windowTitle = std::string(title->value) + " - " + options->inputFileName;
        }

        // The start time given by the user is relative to the input's own start. For example, -ss
        // of 5 s with a start_time of 1.4 s seeks to 6,400,000 µs. A failure only warns, and
        // playback then starts where the demuxer is.
        if (options->startTime != AV_NOPTS_VALUE) {
            int64_t timestamp = options->startTime;
            if (formatContext->start_time != AV_NOPTS_VALUE) {
                timestamp += formatContext->start_time;
            }
            if (avformat_seek_file(formatContext, -1, INT64_MIN, timestamp, INT64_MAX, 0) < 0) {
                av_log(nullptr, AV_LOG_WARNING, "%s: could not seek to position %0.3f\n", fileName.c_str(),
                       double(timestamp) / AV_TIME_BASE);
            }
        }
        realtime = isRealtimeSource();
        if (options->showStatus) {
            av_dump_format(formatContext, 0, fileName.c_str(), 0);
        }

        // Every stream starts discarded, so the demuxer can skip packets of streams that are not
        // played. The first stream matching each wanted specifier is remembered.
        for (unsigned i = 0; i < formatContext->nb_streams; ++i) {
            AVStream *stream = formatContext->streams[i];
            const AVMediaType type = stream->codecpar->codec_type;
            stream->discard = AVDISCARD_ALL;
            if (type >= 0 && type < AVMEDIA_TYPE_NB && !options->wantedStreamSpec[type].empty() &&
                streamIndex[type] == -1 &&
                ZuFFHelper::ZuFFCommandLineUtil::matchStreamSpecifier(
                    formatContext, stream, options->wantedStreamSpec[type].c_str()) > 0) {
                streamIndex[type] = int(i);
            }
        }
        for (int type = 0; type < AVMEDIA_TYPE_NB; ++type) {
            if (!options->wantedStreamSpec[type].empty() && streamIndex[type] == -1) {
                av_log(nullptr, AV_LOG_ERROR, "Stream specifier %s does not match any %s stream\n",
                       options->wantedStreamSpec[type].c_str(), av_get_media_type_string(AVMediaType(type)));
                streamIndex[type] = INT_MAX;
            }
        }
        // Video is chosen first. Audio is chosen as related to the video, and subtitles as related
        // to the audio or, without audio, to the video. Subtitles are chosen only while video is
        // enabled, and a disabled type stays -1.
        if (!options->videoDisable) {
            streamIndex[AVMEDIA_TYPE_VIDEO] = av_find_best_stream(
                formatContext, AVMEDIA_TYPE_VIDEO, streamIndex[AVMEDIA_TYPE_VIDEO], -1, nullptr, 0);
        }
        if (!options->audioDisable) {
            streamIndex[AVMEDIA_TYPE_AUDIO] =
                av_find_best_stream(formatContext, AVMEDIA_TYPE_AUDIO, streamIndex[AVMEDIA_TYPE_AUDIO],
                                    streamIndex[AVMEDIA_TYPE_VIDEO], nullptr, 0);
        }
        if (!options->videoDisable && !options->subtitleDisable) {
            streamIndex[AVMEDIA_TYPE_SUBTITLE] =
                av_find_best_stream(formatContext, AVMEDIA_TYPE_SUBTITLE, streamIndex[AVMEDIA_TYPE_SUBTITLE],
                                    streamIndex[AVMEDIA_TYPE_AUDIO] >= 0 ? streamIndex[AVMEDIA_TYPE_AUDIO]
                                                                         : streamIndex[AVMEDIA_TYPE_VIDEO],
                                    nullptr, 0);
        }

        reachSyncPoint(SyncPoint::InputProbed);
        {
            // Publishing the input and turning an early seek into a request are one step
            // under the seek lock: a caller never finds the seek neither pending nor asked.
            MutexLocker lock(seekMutex);
            inputReady = true;
            if (lock && !std::isnan(pendingRelSeek)) {
                int64_t target = 0;
                bool byBytes = false;
                // With byte seeking on an input of unknown size no target exists, and the early
                // seek is dropped.
                if (relSeekRequest(pendingRelSeek, &target, &byBytes)) {
                    setSeekRequest(target, 0, byBytes);
                }
                pendingRelSeek = NAN;
            }
        }
        reachSyncPoint(SyncPoint::InputPublished);
        // A show mode of -1 is unsettled here and is decided once the streams are open.
        showModeValue = options->showMode;
        if (streamIndex[AVMEDIA_TYPE_VIDEO] >= 0) {
            AVStream *stream = formatContext->streams[streamIndex[AVMEDIA_TYPE_VIDEO]];
            const AVRational sar = av_guess_sample_aspect_ratio(formatContext, stream, nullptr);
            // The window size comes from the codec parameters, before the decoder exists, whenever
            // the width is known.
            if (stream->codecpar->width) {
                adoptVideoSize(stream->codecpar->width, stream->codecpar->height, sar);
            }
        }
        // Audio is opened before video, and only the video result decides the show mode below.
        if (streamIndex[AVMEDIA_TYPE_AUDIO] >= 0) {
            openStream(streamIndex[AVMEDIA_TYPE_AUDIO]);
        }
        int videoResult = -1;
        if (streamIndex[AVMEDIA_TYPE_VIDEO] >= 0) {
            videoResult = openStream(streamIndex[AVMEDIA_TYPE_VIDEO]);
        }
        reachSyncPoint(SyncPoint::StreamsOpened);
        // Only an unsettled mode is settled: the GUI thread may have changed it meanwhile.
        int unsettled = -1;
        // The mode becomes 0 if a video stream opened and 2 otherwise.
        showModeValue.compare_exchange_strong(unsettled, videoResult >= 0 && videoStreamIndex >= 0 ? 0 : 2);
        if (streamIndex[AVMEDIA_TYPE_SUBTITLE] >= 0) {
            openStream(streamIndex[AVMEDIA_TYPE_SUBTITLE]);
        }
        // Without either audio or video, the body fails and quitRequested is set.
        if (videoStreamIndex < 0 && audioStreamIndex < 0) {
            av_log(nullptr, AV_LOG_FATAL, "Failed to open file '%s' or configure filtergraph\n",
                   fileName.c_str());
            return false;
        }
        // An unset infinite-buffer option is turned on for real-time sources, which must be read
        // as fast as they arrive.
        if (options->infiniteBuffer < 0 && realtime) {
            options->infiniteBuffer = 1;
        }

        while (!abortRequest) {
            // Each pause change is forwarded to the demuxer only once. The result of av_read_pause
            // is kept in readPauseResult.
            if (paused != lastPaused) {
                lastPaused = paused;
                if (lastPaused) {
                    readPauseResult = av_read_pause(formatContext);
                } else {
                    av_read_play(formatContext);
                }
            }
            // While paused, rtsp inputs and mmsh: URLs with an I/O context neither read nor seek,
            // and only poll every 10 ms.
            if (paused && (!strcmp(formatContext->iformat->name, "rtsp") ||
                           (formatContext->pb && !strncmp(fileName.c_str(), "mmsh:", 5)))) {
                SDL_Delay(10);
                continue;
            }

            bool seekPending = false;
            int64_t target = 0;
            int64_t relative = 0;
            int flags = 0;
            {
                // The request is copied and cleared under the lock, and seekRunning is set in the
                // same step, so isSeeking never sees a gap between the request and its run.
                MutexLocker lock(seekMutex);
                if (lock && seekRequest) {
                    seekPending = true;
                    target = seekPosition;
                    relative = seekRelative;
                    flags = seekFlags;
                    seekRequest = false;
                    // Until the queues are flushed the clocks still tell the old place.
                    seekRunning = true;
                }
            }
            if (seekPending) {
                // A relative seek must not land on the wrong side of where it started. For
                // example, at 10 s with relative +5 s the target is 15,000,000 µs and the minimum
                // is 10,000,002. With relative -5 s the target is 5,000,000 and the maximum is
                // 9,999,998.
                const int64_t minimum = relative > 0 ? target - relative + 2 : INT64_MIN;
                const int64_t maximum = relative < 0 ? target - relative - 2 : INT64_MAX;
                if (avformat_seek_file(formatContext, -1, minimum, target, maximum, flags) < 0) {
                    av_log(nullptr, AV_LOG_ERROR, "%s: error while seeking\n", formatContext->url);
                } else {
                    // After a successful seek, each open queue is emptied and the shared flush
                    // packet is queued in its place, the same object also being passed as the
                    // marker argument.
                    if (audioStreamIndex >= 0) {
                        audioPacketQueue.flush();
                        audioPacketQueue.put(flushPacket, flushPacket);
                    }
                    if (subtitleStreamIndex >= 0) {
                        subtitlePacketQueue.flush();
                        subtitlePacketQueue.put(flushPacket, flushPacket);
                    }
                    if (videoStreamIndex >= 0) {
                        videoPacketQueue.flush();
                        videoPacketQueue.put(flushPacket, flushPacket);
                    }
                    // A byte position has no time, so the external clock becomes NaN. A time
                    // target is converted from microseconds to seconds.
                    if (flags & AVSEEK_FLAG_BYTE) {
                        externalClock.setTime(NAN, 0);
                    } else {
                        externalClock.setTime(double(target) / 1000000.0, 0);
                    }
                }
                // These are set even after a failed seek: attached pictures are queued again and
                // the end flag is cleared.
                queueAttachmentsRequest = 1;
                eof = false;
                // While paused, these flags record where the seek went, hold the audio, and ask
                // for a single step and a redraw. A preview is wanted only with audio and a show
                // mode other than 0.
                if (paused) {
                    seekShowTime = (flags & AVSEEK_FLAG_BYTE) ? NAN : double(target) / 1000000.0;
                    holdAudio = true;
                    previewWanted = audioStreamIndex >= 0 && showModeValue != 0;
                    stepAfterSeek = true;
                    forceRefresh = true;
                }
                // seekRunning is cleared only after the queues were flushed, so isSeeking stays
                // true until then.
                MutexLocker lock(seekMutex);
                seekRunning = false;
            }

            // An attached picture goes in as one packet followed by a null packet, so the decoder
            // outputs it at once. Regular packets of that stream are dropped further down.
            if (queueAttachmentsRequest) {
                if (videoStream && (videoStream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
                    ZuFFHelper::ZuAVPacketPtr picture(av_packet_alloc());
                    // If the picture cannot be copied, the read thread ends with a failure.
                    if (!picture || av_packet_ref(picture.get(), &videoStream->attached_pic) < 0) {
                        return false;
                    }
                    videoPacketQueue.put(picture.get(), flushPacket);
                    videoPacketQueue.putNullPacket(videoStreamIndex);
                }
                queueAttachmentsRequest = 0;
            }

            // Reading pauses without an infinite buffer when the three queues together exceed 15
            // MiB, or when every open stream already has enough. infiniteBuffer values of -1 and 0
            // both count as off here.
            if (options->infiniteBuffer < 1 &&
                (audioPacketQueue.byteSize() + videoPacketQueue.byteSize() + subtitlePacketQueue.byteSize() >
                     MaxQueueBytes ||
                 (streamHasEnoughPackets(audioStream, audioStreamIndex, audioPacketQueue) &&
                  streamHasEnoughPackets(videoStream, videoStreamIndex, videoPacketQueue) &&
                  streamHasEnoughPackets(subtitleStream, subtitleStreamIndex, subtitlePacketQueue)))) {
                SDL_LockMutex(waitMutex);
                SDL_CondWaitTimeout(continueReadCond, waitMutex, paused ? PausedReadWaitMs : ReadWaitMs);
                SDL_UnlockMutex(waitMutex);
                continue;
            }

            // Playback is at its end when it is not paused and each open audio and video decoder
            // has finished the current serial with its frame queue empty. This is checked on every
            // pass, so EventEnd is queued again and again, and queueEvent folds the repeats.
            if (!paused &&
                (audioStreamIndex < 0 ||
                 (audioDecoder.finished() == audioPacketQueue.serial() && sampleQueue.remaining() == 0)) &&
                (videoStreamIndex < 0 ||
                 (videoDecoder.finished() == videoPacketQueue.serial() && pictureQueue.remaining() == 0))) {
                // loop 1 plays once, and 0 restarts endlessly without counting down. Otherwise the
                // count goes down before each restart: 3 restarts as 2, 2 restarts as 1, and at 1
                // the end is reported. With autoexit the end makes body fail, which sets
                // quitRequested.
                if (options->loop != 1 && (!options->loop || --options->loop)) {
                    requestSeek(options->startTime != AV_NOPTS_VALUE ? options->startTime : 0, 0, false);
                    queueEvent(EventLooped);
                } else {
                    queueEvent(EventEnd);
                    if (options->autoExit) {
                        return false;
                    }
                }
            }

            const int result = av_read_frame(formatContext, packet.get());
            if (result < 0) {
                // At the end of input, each open queue gets a null packet once, so its decoder
                // drains the frames it still holds. The eof flag keeps this from repeating.
                if ((result == AVERROR_EOF || avio_feof(formatContext->pb)) && !eof) {
                    if (videoStreamIndex >= 0) {
                        videoPacketQueue.putNullPacket(videoStreamIndex);
                    }
                    if (audioStreamIndex >= 0) {
                        audioPacketQueue.putNullPacket(audioStreamIndex);
                    }
                    if (subtitleStreamIndex >= 0) {
                        subtitlePacketQueue.putNullPacket(subtitleStreamIndex);
                    }
                    eof = true;
                }
                // An I/O error ends the read thread without asking the player to quit.
                if (formatContext->pb && formatContext->pb->error) {
                    return true;
                }
                // Otherwise the thread waits and tries again, so data appearing later or a seek
                // back is picked up.
                SDL_LockMutex(waitMutex);
                SDL_CondWaitTimeout(continueReadCond, waitMutex, paused ? PausedReadWaitMs : ReadWaitMs);
                SDL_UnlockMutex(waitMutex);
                continue;
            }
            eof = false;

            AVStream *stream = formatContext->streams[packet->stream_index];
            bool inPlayRange = true;
            // A packet is kept when its time from the stream start, minus the -ss offset, is at
            // most -t. For example, at a time base of 1/1000 with start 0, -ss 5 s and -t 10 s,
            // pts 12000 gives 7 s and is kept, while pts 16000 gives 11 s and is dropped.
            if (options->duration != AV_NOPTS_VALUE) {
                const int64_t streamStart = stream->start_time;
                const int64_t timestamp = packet->pts == AV_NOPTS_VALUE ? packet->dts : packet->pts;
                inPlayRange =
                    double(timestamp - (streamStart != AV_NOPTS_VALUE ? streamStart : 0)) *
                            av_q2d(stream->time_base) -
                        double(options->startTime != AV_NOPTS_VALUE ? options->startTime : 0) / 1000000.0 <=
                    double(options->duration) / 1000000.0;
            }
            if (packet->stream_index == audioStreamIndex && inPlayRange) {
                audioPacketQueue.put(packet.get(), flushPacket);
            } else if (packet->stream_index == videoStreamIndex && inPlayRange &&
                       !(videoStream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
                videoPacketQueue.put(packet.get(), flushPacket);
            } else if (packet->stream_index == subtitleStreamIndex && inPlayRange) {
                subtitlePacketQueue.put(packet.get(), flushPacket);
            } else {
                // Packets of streams not played, or outside the play range, are released here.
                av_packet_unref(packet.get());
            }
        }
        return true;
    };

    // context is non-null only when the input was allocated but never handed to formatContext.
    failed = !body();
    if (context) {
        avformat_close_input(&context);
    }
    if (failed) {
        // Failures, including the end under autoexit, ask the player to quit. An abort or an I/O
        // error does not.
        quitRequested = true;
    }
    if (waitMutex) {
        SDL_DestroyMutex(waitMutex);
    }
    return 0;
}

void VideoState::requestSeek(int64_t p_position, int64_t p_relative, bool p_byBytes)
{
    // If the lock cannot be taken, the request is lost.
    MutexLocker lock(seekMutex);
    if (lock) {
        setSeekRequest(p_position, p_relative, p_byBytes);
    }
}

void VideoState::setSeekRequest(int64_t p_position, int64_t p_relative, bool p_byBytes)
{
    // The caller must hold seekMutex. Only the byte flag of seekFlags is changed, and any other
    // flags stay as they are. The signal wakes the read thread if it is waiting.
    seekPosition = p_position;
    seekRelative = p_relative;
    seekFlags &= ~AVSEEK_FLAG_BYTE;
    if (p_byBytes) {
        seekFlags |= AVSEEK_FLAG_BYTE;
    }
    seekRequest = true;
    if (continueReadCond) {
        SDL_CondSignal(continueReadCond);
    }
}

void VideoState::seekToRelPlayPosition(double p_fraction)
{
    // NaN is ignored, and any other fraction is clamped to 0..1.
    if (!options || std::isnan(p_fraction)) {
        return;
    }
    p_fraction = std::clamp(p_fraction, 0.0, 1.0);
    MutexLocker lock(seekMutex);
    if (!lock) {
        return;
    }
    // A player is asked to seek right after it starts, long before its input is probed:
    // the read thread makes the request once it knows the duration.
    if (!inputReady) {
        // A later call before the input is published replaces the earlier fraction, so the last
        // one wins.
        pendingRelSeek = p_fraction;
        return;
    }
    int64_t target = 0;
    bool byBytes = false;
    if (relSeekRequest(p_fraction, &target, &byBytes)) {
        setSeekRequest(target, 0, byBytes);
    }
}

bool VideoState::relSeekRequest(double p_fraction, int64_t *p_target, bool *p_byBytes) const
{
    // Time seeking is used when byte seeking is off and the duration is known. For example, a 600
    // s input at fraction 0.25 targets 150,000,000 µs plus start_time, and logs 25% (0:02:30) of
    // (0:10:00).
    if (options->seekByBytes == 0 && formatContext->duration > 0) {
        const int64_t totalSeconds = formatContext->duration / 1000000;
        const int64_t targetSeconds = int64_t(double(totalSeconds) * p_fraction);
        av_log(nullptr, AV_LOG_INFO,
               "Seek to %2.0f%% (%2d:%02d:%02d) of total duration (%2d:%02d:%02d)       \n", p_fraction * 100,
               int(targetSeconds / 3600), int((targetSeconds % 3600) / 60), int(targetSeconds % 60),
               int(totalSeconds / 3600), int((totalSeconds % 3600) / 60), int(totalSeconds % 60));
        *p_target = int64_t(double(formatContext->duration) * p_fraction);
        if (formatContext->start_time != AV_NOPTS_VALUE) {
            *p_target += formatContext->start_time;
        }
        *p_byBytes = false;
        return true;
    }
    // An input of unknown size has no byte position to go to.
    const int64_t size = formatContext->pb ? avio_size(formatContext->pb) : -1;
    if (size <= 0) {
        return false;
    }
    *p_target = int64_t(double(size) * p_fraction);
    *p_byBytes = true;
    return true;
}

bool VideoState::isSeeking()
{
    MutexLocker lock(seekMutex);
    // True from a request, through its run, and also while an early fraction waits. False if the
    // lock cannot be taken.
    return lock && (seekRequest || seekRunning || !std::isnan(pendingRelSeek));
}

double VideoState::duration() const
{
    // The duration in microseconds, or 0 until the input is published or when it is unknown.
    return inputReady && formatContext->duration > 0 ? double(formatContext->duration) : 0.0;
}

double VideoState::relPlayPosition()
{
    if (!inputReady || !options) {
        return 0.0;
    }
    // With byte seeking or an unknown duration, the position is a byte fraction. It is taken from
    // the picture queue's last position, else the sample queue's, else the input's read position,
    // divided by the input size.
    if (options->seekByBytes || formatContext->duration < 1) {
        int64_t position = -1;
        if (videoStreamIndex >= 0) {
            position = pictureQueue.lastPosition();
        }
        if (position < 0 && audioStreamIndex >= 0) {
            position = sampleQueue.lastPosition();
        }
        if (position < 0 && formatContext->pb) {
            position = avio_tell(formatContext->pb);
        }
        const int64_t size = formatContext->pb ? avio_size(formatContext->pb) : -1;
        if (position < 0 || size <= 0) {
            return 0.0;
        }
        return std::clamp(double(position) / double(size), 0.0, 1.0);
    }
    // A NaN clock, as after a byte seek, falls back to the requested seek target. For example,
    // with a start of 1 s, a clock of 31 s and a duration of 60,000,000 µs the fraction is 30 / 60
    // = 0.5.
    double position = masterClock();
    if (std::isnan(position)) {
        MutexLocker lock(seekMutex);
        position = double(seekPosition) / 1000000.0;
    }
    const double start =
        formatContext->start_time != AV_NOPTS_VALUE ? double(formatContext->start_time) / 1000000.0 : 0.0;
    const double fraction = (position - start) * 1000000.0 / double(formatContext->duration);
    return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

void VideoState::seekChapter(int p_step)
{
    if (!inputReady || !formatContext->nb_chapters) {
        return;
    }
    // The loop stops at the first chapter that starts after the position and steps back to the
    // chapter before it. For example, with chapters at 0, 60 and 120 s and a position of 70 s,
    // index is 1, so a step of +1 seeks to 120 s and -1 seeks to 0 s.
    const int64_t position = int64_t(masterClock() * AV_TIME_BASE);
    int index = 0;
    for (index = 0; index < int(formatContext->nb_chapters); ++index) {
        const AVChapter *chapter = formatContext->chapters[index];
        if (av_compare_ts(position, AV_TIME_BASE_Q, chapter->start, chapter->time_base) < 0) {
            --index;
            break;
        }
    }
    // Stepping before the first chapter lands on the first one. Stepping past the last chapter
    // does nothing.
    index = std::max(index + p_step, 0);
    if (index >= int(formatContext->nb_chapters)) {
        return;
    }
    av_log(nullptr, AV_LOG_VERBOSE, "Seeking to chapter %d.\n", index);
    const AVChapter *chapter = formatContext->chapters[index];
    requestSeek(av_rescale_q(chapter->start, chapter->time_base, AV_TIME_BASE_Q), 0, false);
}

// Moves to the next stream of the type after the one last used, wrapping around. Audio needs a
// sample rate and channels. For audio and subtitles, when the video belongs to a program, only
// that program's streams are searched and positions count within the program.
void VideoState::cycleStream(int p_mediaType)
{
    if (!inputReady) {
        return;
    }
    int startIndex = 0;
    int oldIndex = 0;
    if (p_mediaType == AVMEDIA_TYPE_VIDEO) {
        startIndex = lastVideoStream;
        oldIndex = videoStreamIndex;
    } else if (p_mediaType == AVMEDIA_TYPE_AUDIO) {
        startIndex = lastAudioStream;
        oldIndex = audioStreamIndex;
    } else {
        startIndex = lastSubtitleStream;
        oldIndex = subtitleStreamIndex;
    }
    int streamIndex = startIndex;
    int streamCount = int(formatContext->nb_streams);
    const AVProgram *program = nullptr;
    if (p_mediaType != AVMEDIA_TYPE_VIDEO && videoStreamIndex != -1) {
        program = av_find_program_from_stream(formatContext, nullptr, videoStreamIndex);
        if (program) {
            streamCount = int(program->nb_stream_indexes);
            for (startIndex = 0; startIndex < streamCount; ++startIndex) {
                if (int(program->stream_index[startIndex]) == streamIndex) {
                    break;
                }
            }
            // If the last stream is not in the program, the search starts at the program's first
            // entry.
            if (startIndex == streamCount) {
                startIndex = -1;
            }
            streamIndex = startIndex;
        }
    }
    for (;;) {
        // Past the last stream, subtitles switch off (index -1). Other types wrap to 0, unless the
        // search began at -1, in which case a full pass found nothing and nothing changes.
        if (++streamIndex >= streamCount) {
            if (p_mediaType == AVMEDIA_TYPE_SUBTITLE) {
                streamIndex = -1;
                lastSubtitleStream = -1;
                break;
            }
            if (startIndex == -1) {
                return;
            }
            streamIndex = 0;
        }
        // Coming back to the starting stream means no other candidate exists, and the current
        // stream stays.
        if (streamIndex == startIndex) {
            return;
        }
        const AVStream *stream =
            formatContext->streams[program ? int(program->stream_index[streamIndex]) : streamIndex];
        if (stream->codecpar->codec_type == p_mediaType) {
            if (p_mediaType != AVMEDIA_TYPE_AUDIO ||
                (stream->codecpar->sample_rate != 0 && stream->codecpar->ch_layout.nb_channels != 0)) {
                break;
            }
        }
    }
    // A position within the program is turned back into a stream index.
    if (program && streamIndex != -1) {
        streamIndex = int(program->stream_index[streamIndex]);
    }
    av_log(nullptr, AV_LOG_INFO, "Switch %s stream from #%d to #%d\n",
           av_get_media_type_string(AVMediaType(p_mediaType)), oldIndex, streamIndex);
    // The old stream is closed before the new one is opened.
    closeStream(oldIndex);
    openStream(streamIndex);
}

} // namespace ZuFFVideoPlayer
