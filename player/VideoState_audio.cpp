/*
 * Feeds the SDL audio device from decoded sample frames and keeps the audio, video and external
 * clocks in step. openAudioOutput negotiates a signed 16-bit device format and records it in an
 * AudioParams. SDL then calls audioCallback on its own thread, which runs fillAudioBuffer; that
 * pulls frames through decodeAudioFrame from sampleQueue, converts them (with the drift correction
 * from correctedSampleCount) and copies them out with volume and mute applied. After each callback
 * the audio clock is set from the bytes not yet played. While paused, fillAudioPreview decodes
 * ahead for the display, and those samples are played once on resuming unless a seek intervened.
 * The remaining methods pick the master clock, adjust frame delay and external clock speed, and
 * hold the volume as an SDL mix level.
 */
#include "player/VideoState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "player/PlayerOptions.h"

namespace ZuFFVideoPlayer {

namespace {
// Floor for the device buffer in sample frames; fillAudioBuffer also uses it, counted in bytes, as
// the length of each stretch of silence.
constexpr int AudioMinBufferSize = 512;
// At most this many audio callbacks per second.
constexpr int AudioMaxCallbacksPerSecond = 30;
// Sample frames decoded ahead for the picture of a place sought while paused.
constexpr int PreviewSampleFrames = 8192;
// A clock difference of this many seconds or more is too large to correct gradually;
// correctedSampleCount resets its averaging instead.
constexpr double NoSyncThreshold = 10.0;
// targetDelay clamps the frame delay into these bounds, in seconds, to get its sync threshold.
constexpr double SyncThresholdMin = 0.04;
constexpr double SyncThresholdMax = 0.1;
// A frame lasting longer than this many seconds is delayed by the whole lead instead of being
// shown twice as long.
constexpr double SyncFrameDupThreshold = 0.1;
// A sample-count correction may stretch or shrink a frame by at most this percentage.
constexpr int SampleCorrectionPercentMax = 10;
// Number of clock differences collected before correctedSampleCount starts to correct.
constexpr int AudioDiffAverageCount = 20;
// adjustExternalClockSpeed slows the external clock when an open stream's packet queue holds at
// most the minimum. It speeds the clock up when every open queue holds more than the maximum.
constexpr int ExternalClockMinFrames = 2;
constexpr int ExternalClockMaxFrames = 10;
// Bounds of the external clock speed and the change made per call.
constexpr double ExternalClockSpeedMin = 0.900;
constexpr double ExternalClockSpeedMax = 1.010;
constexpr double ExternalClockSpeedStep = 0.001;

// Values compared with avSyncType and returned by masterSyncType.
enum SyncType
{
    SyncAudio = 0,
    SyncVideo = 1,
    SyncExternal = 2,
};
} // namespace

// Opens the default SDL device for native-endian signed 16-bit output close to the wanted layout
// and rate. On success it writes the granted format into p_out and returns the device buffer size
// in bytes; on any failure it returns -1 with no device open. The SDL_AUDIO_CHANNELS environment
// variable overrides the channel count.
int VideoState::openAudioOutput(const AVChannelLayout *p_wantedLayout, int p_wantedSampleRate,
                                AudioParams *p_out)
{
    // After a failed open with n channels, NextChannels[n] is the next count to try. A 0 means the
    // counts are used up, so the next lower rate is tried with the original count. From 2 channels
    // the order is 2, 1, then a rate change.
    static const int NextChannels[] = {0, 0, 1, 6, 2, 6, 4, 6};
    // Rates are tried downward from the largest entry below the wanted rate; reaching the leading
    // 0 ends the search.
    static const int NextSampleRates[] = {0, 44100, 48000, 96000, 192000};

    AVChannelLayout wantedLayout{};
    av_channel_layout_copy(&wantedLayout, p_wantedLayout);
    int wantedChannels = wantedLayout.nb_channels;
    if (const char *environment = SDL_getenv("SDL_AUDIO_CHANNELS")) {
        wantedChannels = atoi(environment);
        av_channel_layout_uninit(&wantedLayout);
        av_channel_layout_default(&wantedLayout, wantedChannels);
    }
    // A layout that is not in native order, or whose count differs from the wanted count, is
    // replaced by the default native layout for that count.
    if (wantedLayout.order != AV_CHANNEL_ORDER_NATIVE || wantedLayout.nb_channels != wantedChannels) {
        av_channel_layout_uninit(&wantedLayout);
        av_channel_layout_default(&wantedLayout, wantedChannels);
    }
    wantedChannels = wantedLayout.nb_channels;
    if (wantedChannels <= 0 || p_wantedSampleRate <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "Invalid sample rate or channel count!\n");
        av_channel_layout_uninit(&wantedLayout);
        return -1;
    }

    // Finds the first fallback rate. For a wanted rate of 48000 the index drops from 4 (192000)
    // past 3 (96000) and 2 (48000), and stops at 1, so 44100 is tried first.
    int nextRateIndex = FF_ARRAY_ELEMS(NextSampleRates) - 1;
    while (nextRateIndex && NextSampleRates[nextRateIndex] >= p_wantedSampleRate) {
        --nextRateIndex;
    }
    SDL_AudioSpec wanted{};
    SDL_AudioSpec granted{};
    wanted.channels = Uint8(wantedChannels);
    wanted.freq = p_wantedSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.silence = 0;
    // The buffer holds 2 << floor(log2(rate / 30)) frames, at least 512. At 48000 Hz, 1600 gives
    // log2 10, so 2048 frames; at 8000 Hz the floor of 512 applies.
    wanted.samples = Uint16(
        std::max(AudioMinBufferSize, 2 << av_log2(unsigned(wanted.freq / AudioMaxCallbacksPerSecond))));
    wanted.callback = audioCallback;
    wanted.userdata = this;
    // SDL may change the rate and channel count (the flags allow both) but not the sample format,
    // which is checked after the loop.
    while (!(audioDevice =
                 SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE))) {
        av_log(nullptr, AV_LOG_WARNING, "SDL_OpenAudio (%d channels, %d Hz): %s\n", wanted.channels,
               wanted.freq, SDL_GetError());
        // std::min keeps the index inside the eight-entry table for counts above 7.
        wanted.channels = Uint8(NextChannels[std::min(7, int(wanted.channels))]);
        if (!wanted.channels) {
            // Each exhausted round of channel counts moves one rate lower; a rate of 0 means every
            // combination failed.
            wanted.freq = NextSampleRates[nextRateIndex--];
            wanted.channels = Uint8(wantedChannels);
            if (!wanted.freq) {
                av_log(nullptr, AV_LOG_ERROR, "No more combinations to try, audio open failed\n");
                av_channel_layout_uninit(&wantedLayout);
                return -1;
            }
        }
        // Keeps wantedLayout matching the channel count about to be tried, so a success leaves the
        // right layout behind.
        av_channel_layout_uninit(&wantedLayout);
        av_channel_layout_default(&wantedLayout, wanted.channels);
    }
    // Shared failure path after a device was opened: closes it, zeroes audioDevice, frees the
    // layout and returns -1.
    auto refuse = [&](const char *p_message, int p_value) {
        av_log(nullptr, AV_LOG_ERROR, p_message, p_value);
        SDL_CloseAudioDevice(audioDevice);
        audioDevice = 0;
        av_channel_layout_uninit(&wantedLayout);
        return -1;
    };
    // The rest of the player writes only S16 samples, so any other granted format is rejected.
    if (granted.format != AUDIO_S16SYS) {
        return refuse("SDL advised audio format %d is not supported!\n", granted.format);
    }
    // When SDL granted a different channel count, the layout is rebuilt for that count. It must
    // come out in native order to be usable.
    if (granted.channels != wanted.channels) {
        av_channel_layout_uninit(&wantedLayout);
        av_channel_layout_default(&wantedLayout, granted.channels);
        if (wantedLayout.order != AV_CHANNEL_ORDER_NATIVE) {
            return refuse("SDL advised channel count %d is not supported!\n", granted.channels);
        }
    }

    p_out->sampleFormat = AV_SAMPLE_FMT_S16;
    p_out->frequency = granted.freq;
    av_channel_layout_uninit(&p_out->channelLayout);
    // p_out now owns the layout, so wantedLayout is not uninitialised on this path.
    p_out->channelLayout = wantedLayout; // takes over the layout
    // frameSize is bytes per sample frame, 2 × channels; stereo gives 4, and bytesPerSecond at
    // 48000 Hz is then 192000.
    p_out->frameSize = av_samples_get_buffer_size(nullptr, p_out->channels(), 1, AV_SAMPLE_FMT_S16, 1);
    p_out->bytesPerSecond =
        av_samples_get_buffer_size(nullptr, p_out->channels(), p_out->frequency, AV_SAMPLE_FMT_S16, 1);
    if (p_out->bytesPerSecond <= 0 || p_out->frameSize <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size failed\n");
        SDL_CloseAudioDevice(audioDevice);
        audioDevice = 0;
        return -1;
    }
    // granted.size is the device buffer in bytes; openStream keeps it as audioHardwareBufferSize.
    return int(granted.size);
}

// SDL calls this on its audio thread with the userdata set in openAudioOutput; a null pointer
// leaves the stream untouched.
void VideoState::audioCallback(void *p_state, Uint8 *p_stream, int p_length)
{
    if (p_state) {
        static_cast<VideoState *>(p_state)->fillAudioBuffer(p_stream, p_length);
    }
}

// Fills exactly p_length bytes for the device. It refills audioBuffer from the preview or the
// decoder whenever the current buffer is used up, and writes silence while held or when no samples
// arrive in time.
void VideoState::fillAudioBuffer(Uint8 *p_stream, int p_length)
{
    // decodeAudioFrame measures its waiting against this time, so a slow decoder cannot hold up
    // the callback for long.
    audioCallbackTime = av_gettime_relative();
    const int64_t callbackTime = audioCallbackTime;
    // While held, nothing is decoded and only silence is produced.
    const bool held = paused || holdAudio;
    if (held && previewWanted) {
        fillAudioPreview();
    }
    while (p_length > 0) {
        if (audioBufferIndex >= int(audioBufferSize)) {
            audioBufferIndex = 0;
            // The preview is used only after resuming, and only if no seek changed the packet
            // serial since it was decoded. Clearing previewSerial makes it play once.
            if (!held && !previewSamples.empty() && previewSerial == audioPacketQueue.serial()) {
                // The preview's samples are heard before anything new is decoded, once.
                audioBuffer = previewSamples.data();
                audioBufferSize = unsigned(previewSamples.size());
                previewSerial = -1;
            } else {
                // A negative size means no samples: audioBuffer is nulled and a short block of
                // silence is emitted instead.
                const int size = held ? -1 : decodeAudioFrame();
                if (size < 0) {
                    audioBuffer = nullptr;
                    // The silence block is AudioMinBufferSize rounded down to whole frames: 512
                    // bytes for 4-byte stereo frames, 504 for 12-byte six-channel frames.
                    audioBufferSize =
                        unsigned(AudioMinBufferSize / audioTarget.frameSize * audioTarget.frameSize);
                } else {
                    // With a display mode active, the new samples are also copied into the display
                    // ring.
                    if (showModeValue != 0) {
                        appendDisplaySamples(reinterpret_cast<const int16_t *>(audioBuffer), size);
                    }
                    audioBufferSize = unsigned(size);
                }
            }
        }
        // Copies whatever is smaller: what the device still wants or what remains in the buffer.
        const int length = std::min(p_length, int(audioBufferSize) - audioBufferIndex);
        const int volume = mixVolume;
        // The plain copy is used only at full volume when unmuted; otherwise the output is zeroed
        // first and mixed at the set volume, so mute or a null buffer yields silence.
        if (!muted && audioBuffer && volume == SDL_MIX_MAXVOLUME) {
            memcpy(p_stream, audioBuffer + audioBufferIndex, size_t(length));
        } else {
            memset(p_stream, 0, size_t(length));
            if (!muted && audioBuffer) {
                SDL_MixAudioFormat(p_stream, audioBuffer + audioBufferIndex, AUDIO_S16SYS, Uint32(length),
                                   volume);
            }
        }
        p_length -= length;
        p_stream += length;
        audioBufferIndex += length;
    }
    // Bytes decoded but not yet handed to the device; they count as not yet played.
    audioWriteBufferSize = int(audioBufferSize) - audioBufferIndex;
    // Publishes the callback time and the leftover bytes together as one atomic value for other
    // threads.
    audioOutputPosition.store(AudioOutputPosition{callbackTime, audioWriteBufferSize});
    // A preview waiting to be played is not heard yet: the clock keeps no time for it.
    const bool previewWaiting = !previewSamples.empty() && previewSerial == audioPacketQueue.serial();
    // Frames without a timestamp leave audioBufferPts NaN, and then the clock is not touched.
    if (!std::isnan(audioBufferPts) && !previewWaiting) {
        // Until the next callback the clock runs on by itself, but never past the sound handed
        // to the device: a callback that comes late would otherwise set it back.
        audioClock.setTimeAt(audioBufferPts - double(2 * audioHardwareBufferSize + audioWriteBufferSize) /
                                                  audioTarget.bytesPerSecond,
                             audioBufferSerial, double(callbackTime) / 1000000.0,
                             audioBufferPts - double(audioWriteBufferSize) / audioTarget.bytesPerSecond);
        externalClock.syncTo(audioClock);
    }
}

// Decodes ahead while paused and copies the samples into previewSamples and the display ring,
// stopping once PreviewSampleFrames frames are held.
void VideoState::fillAudioPreview()
{
    // A changed serial means a seek happened. Everything buffered is dropped, and the callback
    // must refill from scratch.
    const int serial = audioPacketQueue.serial();
    if (previewSerial != serial) {
        // What was buffered belongs to the place before the seek.
        previewSamples.clear();
        previewSerial = serial;
        audioBuffer = nullptr;
        audioBufferSize = 0;
        audioBufferIndex = 0;
    }
    // Enough for the widest waves and the tallest spectrum of a screen.
    const size_t wanted = size_t(PreviewSampleFrames) * size_t(audioTarget.frameSize);
    // Only frames already in sampleQueue are decoded, so decodeAudioFrame never waits here.
    while (previewSamples.size() < wanted && sampleQueue.remaining() > 0) {
        const int size = decodeAudioFrame();
        // Stops at a decoding error or at a frame from a different serial.
        if (size < 0 || audioBufferSerial != serial) {
            break;
        }
        if (previewSamples.empty()) {
            // Remembers the ring position where the preview's samples begin.
            previewDisplayIndex = sampleArrayIndex.load();
        }
        appendDisplaySamples(reinterpret_cast<const int16_t *>(audioBuffer), size);
        previewSamples.insert(previewSamples.end(), audioBuffer, audioBuffer + size);
        // The samples are copied, so the pointer into decoder or converter memory is dropped.
        audioBuffer = nullptr;
        forceRefresh = true;
    }
    // The preview is complete when it is full, or when the decoder finished this serial and the
    // queue is empty; clearing previewWanted stops further calls.
    if (previewSamples.size() >= wanted ||
        (audioDecoder.finished() == serial && sampleQueue.remaining() == 0)) {
        previewWanted = false;
    }
}

// Takes the next frame of the current serial from sampleQueue and converts it to the device
// format. It sets audioBuffer, audioBufferPts and audioBufferSerial, and returns the byte count or
// a negative value.
int VideoState::decodeAudioFrame()
{
    Frame *frame = nullptr;
    do {
        // Waits for a frame for at most half a hardware buffer's duration since the callback
        // began: an 8192-byte buffer at 192000 B/s gives about 21 ms. After that it returns -1 and
        // the callback plays silence.
        while (sampleQueue.remaining() == 0) {
            if (av_gettime_relative() - audioCallbackTime >
                int64_t(audioHardwareBufferSize) * 1000000 / audioTarget.bytesPerSecond / 2) {
                return -1;
            }
            av_usleep(1000);
        }
        // Frames whose serial is older than the packet queue's, from before a seek, are consumed
        // and skipped.
        frame = sampleQueue.peekReadable();
        if (!frame) {
            return -1;
        }
        sampleQueue.next();
    } while (frame->serial != audioPacketQueue.serial());

    AVFrame *samples = frame->frame;
    const int dataSize = av_samples_get_buffer_size(nullptr, samples->ch_layout.nb_channels,
                                                    samples->nb_samples, AVSampleFormat(samples->format), 1);
    // Unspecified or invalid layouts become the default layout for the channel count so they
    // compare reliably with audioSource.
    AVChannelLayout layout{};
    if (samples->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && av_channel_layout_check(&samples->ch_layout)) {
        av_channel_layout_copy(&layout, &samples->ch_layout);
    } else {
        av_channel_layout_default(&layout, samples->ch_layout.nb_channels);
    }
    const int wantedSamples = correctedSampleCount(samples->nb_samples);

    // The converter is rebuilt when the frame's format, layout or rate differs from audioSource,
    // or when a correction is wanted and no converter exists. Without a converter the frame data
    // is used directly, which relies on the source already matching audioTarget.
    if (samples->format != audioSource.sampleFormat ||
        av_channel_layout_compare(&layout, &audioSource.channelLayout) != 0 ||
        samples->sample_rate != audioSource.frequency ||
        (wantedSamples != samples->nb_samples && !resampler)) {
        swr_free(&resampler);
        const int result =
            swr_alloc_set_opts2(&resampler, &audioTarget.channelLayout,
                                AVSampleFormat(audioTarget.sampleFormat), audioTarget.frequency, &layout,
                                AVSampleFormat(samples->format), samples->sample_rate, 0, nullptr);
        if (result < 0 || !resampler || swr_init(resampler) < 0) {
            av_log(
                nullptr, AV_LOG_ERROR,
                "Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s %d "
                "channels!\n",
                samples->sample_rate, av_get_sample_fmt_name(AVSampleFormat(samples->format)),
                samples->ch_layout.nb_channels, audioTarget.frequency,
                av_get_sample_fmt_name(AVSampleFormat(audioTarget.sampleFormat)), audioTarget.channels());
            swr_free(&resampler);
            av_channel_layout_uninit(&layout);
            return -1;
        }
        // audioSource now records what the converter expects as input.
        av_channel_layout_uninit(&audioSource.channelLayout);
        av_channel_layout_copy(&audioSource.channelLayout, &layout);
        audioSource.frequency = samples->sample_rate;
        audioSource.sampleFormat = samples->format;
    }
    av_channel_layout_uninit(&layout);

    int resampledSize = 0;
    if (resampler) {
        const uint8_t **in = const_cast<const uint8_t **>(samples->extended_data);
        // Output capacity is the wanted count converted to the device rate plus 256 frames of
        // slack. For 1024 frames from 44100 to 48000 Hz: 1114 + 256 = 1370.
        const int outCount = int(int64_t(wantedSamples) * audioTarget.frequency / samples->sample_rate + 256);
        const int outSize = av_samples_get_buffer_size(nullptr, audioTarget.channels(), outCount,
                                                       AVSampleFormat(audioTarget.sampleFormat), 0);
        if (outSize < 0) {
            av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size() failed\n");
            return -1;
        }
        if (wantedSamples != samples->nb_samples) {
            // Both the sample delta and the span over which it is spread are given at the device
            // rate.
            if (swr_set_compensation(resampler,
                                     (wantedSamples - samples->nb_samples) * audioTarget.frequency /
                                         samples->sample_rate,
                                     wantedSamples * audioTarget.frequency / samples->sample_rate) < 0) {
                av_log(nullptr, AV_LOG_ERROR, "swr_set_compensation() failed\n");
                return -1;
            }
        }
        // av_fast_malloc grows the buffer only when it is too small and keeps it across calls.
        av_fast_malloc(&audioConvertBuffer, &audioConvertBufferSize, size_t(outSize));
        if (!audioConvertBuffer) {
            return AVERROR(ENOMEM);
        }
        uint8_t **out = &audioConvertBuffer;
        const int converted = swr_convert(resampler, out, outCount, in, samples->nb_samples);
        if (converted < 0) {
            av_log(nullptr, AV_LOG_ERROR, "swr_convert() failed\n");
            return -1;
        }
        // A completely filled output may mean the converter kept samples back; re-initialising it
        // discards them, and a failed re-init drops the converter.
        if (converted == outCount) {
            av_log(nullptr, AV_LOG_WARNING, "audio buffer is probably too small\n");
            if (swr_init(resampler) < 0) {
                swr_free(&resampler);
            }
        }
        audioBuffer = audioConvertBuffer;
        // Bytes = converted frames × channels × bytes per sample.
        resampledSize = converted * audioTarget.channels() *
                        av_get_bytes_per_sample(AVSampleFormat(audioTarget.sampleFormat));
    } else {
        // Without a converter only the first plane is used, so the frames must be packed.
        audioBuffer = samples->data[0];
        resampledSize = dataSize;
    }
    // Timestamp of the end of this frame: a frame at 10.0 s with 1024 samples at 48000 Hz ends at
    // about 10.021 s.
    audioBufferPts =
        std::isnan(frame->pts) ? NAN : frame->pts + double(samples->nb_samples) / samples->sample_rate;
    audioBufferSerial = frame->serial;
    return resampledSize;
}

// When audio is not the master clock, frames are stretched or shrunk to follow it. A decaying sum
// of clock differences is kept, and after 20 differences the frame is corrected whenever the
// averaged difference reaches audioDiffThreshold.
int VideoState::correctedSampleCount(int p_samples)
{
    if (masterSyncType() == SyncAudio) {
        return p_samples;
    }
    const double diff = audioClock.time() - masterClock();
    // NaN or huge differences reset the averaging, so a seek or a jump does not cause a burst of
    // correction.
    if (std::isnan(diff) || std::fabs(diff) >= NoSyncThreshold) {
        audioDiffAverageCount = 0;
        audioDiffSum = 0;
        return p_samples;
    }
    // Each older difference is weighted by another factor of the coefficient. Multiplying by (1 −
    // coefficient) turns the geometric sum into an average.
    audioDiffSum = diff + audioDiffAverageCoef * audioDiffSum;
    if (audioDiffAverageCount < AudioDiffAverageCount) {
        ++audioDiffAverageCount;
        return p_samples;
    }
    const double average = audioDiffSum * (1.0 - audioDiffAverageCoef);
    int wanted = p_samples;
    if (std::fabs(average) >= audioDiffThreshold) {
        // The correction uses the current difference, not the average. For 1024 samples, a 0.005 s
        // difference and 48000 Hz, 1024 + 240 = 1264 is clamped to the maximum of 1126; the
        // minimum is 921.
        wanted = p_samples + int(diff * audioSource.frequency);
        const int minimum = p_samples * (100 - SampleCorrectionPercentMax) / 100;
        const int maximum = p_samples * (100 + SampleCorrectionPercentMax) / 100;
        wanted = std::clamp(wanted, minimum, maximum);
    }
    av_log(nullptr, AV_LOG_TRACE, "diff=%f adiff=%f sample_diff=%d apts=%0.3f %f\n", diff, average,
           wanted - p_samples, audioBufferPts, audioDiffThreshold);
    return wanted;
}

// Copies p_bytes of 16-bit samples into the ring sampleArray, wrapping at SampleArraySize. Each
// value is stored on its own, and the new write index is published only after all of them.
void VideoState::appendDisplaySamples(const int16_t *p_samples, int p_bytes)
{
    const int count = p_bytes / int(sizeof(int16_t));
    int index = sampleArrayIndex;
    for (int i = 0; i < count; ++i) {
        sampleArray[index].store(p_samples[i], std::memory_order_relaxed);
        if (++index >= SampleArraySize) {
            index = 0;
        }
    }
    sampleArrayIndex = index;
}

// Resolves the requested sync type against the open streams: video without a video stream falls
// back to audio, and audio without an audio stream falls back to external.
int VideoState::masterSyncType() const
{
    if (avSyncType == SyncVideo) {
        return videoStreamIndex >= 0 ? SyncVideo : SyncAudio;
    }
    if (avSyncType == SyncAudio) {
        return audioStreamIndex >= 0 ? SyncAudio : SyncExternal;
    }
    return SyncExternal;
}

// Reads whichever clock masterSyncType chose.
double VideoState::masterClock() const
{
    switch (masterSyncType()) {
    case SyncVideo:
        return videoClock.time();
    case SyncAudio:
        return audioClock.time();
    default:
        return externalClock.time();
    }
}

// Slows the external clock when any open stream's packet queue is nearly empty and speeds it up
// when all open queues are well filled. Otherwise it steps back toward 1.0, so 0.995 becomes
// 0.996.
void VideoState::adjustExternalClockSpeed()
{
    const bool videoOpen = videoStreamIndex >= 0;
    const bool audioOpen = audioStreamIndex >= 0;
    const double speed = externalClock.speed();
    if ((videoOpen && videoPacketQueue.packetCount() <= ExternalClockMinFrames) ||
        (audioOpen && audioPacketQueue.packetCount() <= ExternalClockMinFrames)) {
        externalClock.setSpeed(std::max(ExternalClockSpeedMin, speed - ExternalClockSpeedStep));
    } else if ((!videoOpen || videoPacketQueue.packetCount() > ExternalClockMaxFrames) &&
               (!audioOpen || audioPacketQueue.packetCount() > ExternalClockMaxFrames)) {
        externalClock.setSpeed(std::min(ExternalClockSpeedMax, speed + ExternalClockSpeedStep));
    } else if (speed != 1.0) {
        externalClock.setSpeed(speed + ExternalClockSpeedStep * (1.0 - speed) / std::fabs(1.0 - speed));
    }
}

// When video is not the master clock, adjusts the delay before the next frame. Video behind the
// master shortens it, and video ahead lengthens it.
double VideoState::targetDelay(double p_delay) const
{
    double diff = 0.0;
    if (masterSyncType() != SyncVideo) {
        diff = videoClock.time() - masterClock();
        // The threshold is the delay itself clamped into [0.04, 0.1] seconds.
        const double threshold = std::clamp(p_delay, SyncThresholdMin, SyncThresholdMax);
        // Differences that are NaN or as large as maxFrameDuration are ignored, leaving the delay
        // unchanged.
        if (!std::isnan(diff) && std::fabs(diff) < maxFrameDuration) {
            // Behind: delay 0.04 with a difference of −0.05 becomes max(0, −0.01) = 0. Ahead with
            // a long frame: 0.2 with 0.15 becomes 0.35. Ahead with a short frame: 0.04 with 0.06
            // doubles to 0.08.
            if (diff <= -threshold) {
                p_delay = std::max(0.0, p_delay + diff);
            } else if (diff >= threshold && p_delay > SyncFrameDupThreshold) {
                p_delay = p_delay + diff;
            } else if (diff >= threshold) {
                p_delay = 2 * p_delay;
            }
        }
    }
    av_log(nullptr, AV_LOG_TRACE, "video: delay=%0.3f A-V=%f\n", p_delay, -diff);
    return p_delay;
}

// Maps a 0..1 level linearly onto the SDL mix range, clamped, so 0.5 gives 64. NaN is ignored.
void VideoState::setVolume(double p_volume)
{
    if (std::isnan(p_volume)) {
        return;
    }
    mixVolume = int(std::clamp(p_volume * SDL_MIX_MAXVOLUME, 0.0, double(SDL_MIX_MAXVOLUME)));
}

double VideoState::volume() const
{
    return std::clamp(mixVolume.load(), 0, SDL_MIX_MAXVOLUME) / double(SDL_MIX_MAXVOLUME);
}

// Changes the flag only when the wanted state differs from the current one.
void VideoState::setMuted(bool p_muted)
{
    if (p_muted != muted) {
        muted = !muted;
    }
}

void VideoState::stepVolume(int p_sign, double p_step)
{
    const int current = mixVolume;
    // Zero volume counts as −1000 dB, so stepping up from silence rounds back to 0 and is then
    // moved up by one below.
    const double level = current ? 20 * std::log10(double(current) / SDL_MIX_MAXVOLUME) : -1000.0;
    int next = int(std::lrint(SDL_MIX_MAXVOLUME * std::pow(10.0, (level + p_sign * p_step) / 20.0)));
    // When rounding gives back the current level, it moves by one so each step changes the volume
    // unless the clamp prevents it.
    if (next == current) {
        next = current + p_sign;
    }
    mixVolume = std::clamp(next, 0, SDL_MIX_MAXVOLUME);
}

AudioParams VideoState::audioDeviceFormat() const
{
    return audioTarget;
}

} // namespace ZuFFVideoPlayer
