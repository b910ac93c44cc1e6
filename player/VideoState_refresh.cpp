/*
 * Drives the per-tick display of a player. refresh uses the frame timer and the clocks to pick the
 * decoded picture that is due from the picture queue, drops stale or late pictures and retires
 * expired subtitles. It then draws either the video picture or an audio visualisation through SDL.
 * Sizes start in adoptVideoSize, which fits the picture into the owner's area to give a default
 * size; prepareDisplaySize and fitPictureRect apply it at draw time. Textures are created lazily
 * and reused while their format and size match. Pause, play, step and show-mode changes set the
 * shared flags (paused, step, holdAudio, showModeValue, forceRefresh) that the next refresh reads.
 */
#include "player/VideoState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "player/MutexLocker.h"
#include "player/PlayerOptions.h"
#include "player/TextureFormats.h"

namespace ZuFFVideoPlayer {

namespace {
// The largest lag behind the frame timer, in seconds, that refresh tolerates; beyond it the timer
// jumps to now.
constexpr double AvSyncThresholdMax = 0.1;

// The last status line of any player, so several players print at most one per 30 ms.
std::atomic<int64_t> s_lastStatusTime{0};

// Wraps an index that may have gone negative back into the sample ring: -3 with 10 gives 7, and 13
// with 10 gives 3.
int computeMod(int p_a, int p_b)
{
    return p_a < 0 ? p_a % p_b + p_b : p_a % p_b;
}
} // namespace

// Gives the drawing area its size on the first draw. A size set by setDisplaySize wins; otherwise
// each dimension takes the screen option when it is non-zero, else the fitted size from
// adoptVideoSize.
void VideoState::prepareDisplaySize()
{
    if (options->windowTitle.empty()) {
        options->windowTitle = options->inputFileName;
    }
    // An area the owner made empty stays empty instead of falling back to the picture size.
    if (displaySizeGiven) {
        return;
    }
    const Size fitted = defaultSize.load();
    width = options->screenWidth ? options->screenWidth : fitted.width;
    height = options->screenHeight ? options->screenHeight : fitted.height;
}

// The owner-given area replaces any computed size and becomes the area adoptVideoSize fits the
// next picture into. The visualisation texture is dropped so the next spectrum draw recreates it
// cleared at the new size, and a forced refresh redraws at once.
void VideoState::setDisplaySize(int p_width, int p_height)
{
    width = p_width;
    height = p_height;
    displaySizeGiven = true;
    screenSize = Size{p_width, p_height};
    xLeft = 0;
    yTop = 0;
    if (visualisationTexture) {
        SDL_DestroyTexture(visualisationTexture);
        visualisationTexture = nullptr;
    }
    forceRefresh = true;
}

// Computes the largest rectangle of the picture's shape centred in the area. The shape is sar ×
// width/height; the full height is tried first, and the width is clamped if it comes out too wide,
// both rounded down to even. Example: a 1920x1080 picture with sar 1:1 in an 800x720 area gives
// 16/9; width 1280 is too wide, so the result is 800x450 at y offset 135.
void VideoState::fitPictureRect(SDL_Rect *p_out, int p_left, int p_top, int p_areaWidth, int p_areaHeight,
                                int p_pictureWidth, int p_pictureHeight, AVRational p_sar)
{
    // Nothing to fit: an empty rectangle rather than a division by zero.
    if (p_pictureWidth <= 0 || p_pictureHeight <= 0 || p_areaWidth <= 0 || p_areaHeight <= 0) {
        *p_out = SDL_Rect{p_left, p_top, 0, 0};
        return;
    }
    AVRational aspect = p_sar;
    // A zero, negative or undefined sample aspect ratio counts as square pixels.
    if (av_cmp_q(aspect, av_make_q(0, 1)) <= 0) {
        aspect = av_make_q(1, 1);
    }
    aspect = av_mul_q(aspect, av_make_q(p_pictureWidth, p_pictureHeight));
    int64_t height = p_areaHeight;
    int64_t width = av_rescale(height, aspect.num, aspect.den) & ~1;
    if (width > p_areaWidth) {
        width = p_areaWidth;
        height = av_rescale(width, aspect.den, aspect.num) & ~1;
    }
    const int64_t x = (p_areaWidth - width) / 2;
    const int64_t y = (p_areaHeight - height) / 2;
    p_out->x = int(p_left + x);
    p_out->y = int(p_top + y);
    // The result is never narrower or lower than one pixel, even when rounding to even gives 0.
    p_out->w = std::max(int(width), 1);
    p_out->h = std::max(int(height), 1);
}

// Records the decoded size and computes the default display size from it. An unset area dimension
// is unbounded; when both are unset the picture's own height is used. For example, 720x576 with
// sar 16:15 gives an aspect of 4/3 and a default of 768x576.
void VideoState::adoptVideoSize(int p_width, int p_height, AVRational p_sar)
{
    videoSizeValue = Size{p_width, p_height};
    // The GUI thread may resize the area meanwhile: the fit uses one area, old or new.
    const Size area = screenSize.load();
    reachSyncPoint(SyncPoint::DisplayAreaTaken);
    int maxWidth = area.width ? area.width : INT_MAX;
    int maxHeight = area.height ? area.height : INT_MAX;
    if (maxWidth == INT_MAX && maxHeight == INT_MAX) {
        maxHeight = p_height;
    }
    SDL_Rect rect{};
    fitPictureRect(&rect, 0, 0, maxWidth, maxHeight, p_width, p_height, p_sar);
    defaultSize = Size{rect.w, rect.h};
}

// Gives the time from p_current to p_next on screen. Pictures from different serials (a seek in
// between) get 0. A gap that is NaN, not positive or longer than maxFrameDuration falls back to
// p_current's own duration.
double VideoState::frameDuration(const Frame *p_current, const Frame *p_next) const
{
    if (p_current->serial != p_next->serial) {
        return 0.0;
    }
    const double duration = p_next->pts - p_current->pts;
    if (std::isnan(duration) || duration <= 0 || duration > maxFrameDuration) {
        return p_current->duration;
    }
    return duration;
}

// Sets the video clock to the shown picture's time and lets the external clock follow it; the byte
// position is not used.
void VideoState::updateVideoPts(double p_pts, int64_t, int p_serial)
{
    videoClock.setTime(p_pts, p_serial);
    externalClock.syncTo(videoClock);
}

double VideoState::refresh(double *p_remainingTime)
{
    return refresh(p_remainingTime, showModeValue.load());
}

// Runs one tick of the display loop. p_remainingTime, when given, is only ever lowered, to the
// time until the next work is due. The return value is always 0.
double VideoState::refresh(double *p_remainingTime, int p_showMode)
{
    reachSyncPoint(SyncPoint::ShowModeTaken);
    // Taken once: the read and audio threads may ask for a redraw while this tick runs,
    // and clearing the flag at its end would lose that.
    bool force = forceRefresh.exchange(false);
    double remaining = 0.01;
    // Without a caller's pointer the bound is written to a local and lost.
    if (!p_remainingTime) {
        p_remainingTime = &remaining;
    }
    if (!options) {
        return 0;
    }
    // A seek while paused shows the picture at the new place and pauses again.
    if (stepAfterSeek.exchange(false) && paused) {
        togglePause(false);
        step = 1;
    }
    // Playing again (also when play came between the seek and its step) lets the sound go.
    if (!paused && !step) {
        holdAudio = false;
    }

    // The position is signalled only when it changed since the previous tick.
    const double position = relPlayPosition();
    if (position != lastRelPlayPosition) {
        emit sRelPlayPositionChanged(position);
    }
    lastRelPlayPosition = position;

    {
        // Handles at most one queued event per tick; further ones wait for later ticks. Any event
        // other than EventLooped is reported as the end.
        MutexLocker lock(eventMutex);
        if (lock && !events.empty()) {
            const int event = events.front();
            events.pop_front();
            if (event == EventLooped) {
                emit sLooped();
            } else {
                emit sEndReached();
            }
        }
    }

    if (!paused && masterSyncType() == 2 && realtime) {
        adjustExternalClockSpeed();
    }

    // The mode is -1 until the read thread settles it: nothing to draw yet.
    if (!options->displayDisable && p_showMode > 0 && audioStreamIndex >= 0) {
        const double now = Clock::now();
        // Redraws the visualisation at most once per rdftSpeed seconds unless forced, and bounds
        // the wait until the next redraw. With rdftSpeed 0.02, the last draw at 10.000 and now
        // 10.005, the wait is at most 0.015.
        if (force || lastVisualisationTime + options->rdftSpeed < now) {
            displayMode(p_showMode);
            lastVisualisationTime = now;
        }
        *p_remainingTime = std::min(*p_remainingTime, lastVisualisationTime + options->rdftSpeed - now);
    }

    // With audio only, a pending step pauses straight away, since there is no picture to wait for.
    if (videoStreamIndex < 0) {
        if (audioStreamIndex >= 0 && step && !paused) {
            togglePause(true);
        }
    } else {
        // A step with no picture left to show (the video ended before the place sought)
        // would never pause again.
        if (step && !paused && pictureQueue.remaining() == 0 &&
            videoDecoder.finished() == videoPacketQueue.serial()) {
            togglePause(true);
        }
        // Each pass compares the next picture to show (current) with the one on screen (last). The
        // loop ends after showing one picture, when it must wait, or when the queue is empty.
        for (;;) {
            if (pictureQueue.remaining() == 0) {
                break;
            }
            Frame *last = pictureQueue.peekLast();
            Frame *current = pictureQueue.peek();
            // Pictures decoded before the last flush are dropped unseen.
            if (current->serial != videoPacketQueue.serial()) {
                pictureQueue.next();
                continue;
            }
            // For the first picture after a flush, the frame timer restarts from now so the old
            // timeline does not count.
            if (last->serial != current->serial) {
                frameTimer = Clock::now();
            }
            // While paused the picture on screen stays and nothing is consumed.
            if (paused) {
                break;
            }
            // The seek found the key frame before the time sought: the pictures up to that
            // time are passed over at once, unless the video ends before it.
            const double shownTime = seekShowTime;
            if (step && holdAudio && !std::isnan(shownTime) && !std::isnan(current->pts) &&
                current->pts + current->duration / 2 < shownTime &&
                (pictureQueue.remaining() > 1 || videoDecoder.finished() != videoPacketQueue.serial())) {
                pictureQueue.next();
                // Setting the timer back by maxFrameDuration normally makes the next picture
                // already due.
                frameTimer = Clock::now() - maxFrameDuration;
                continue;
            }
            const double lastDuration = frameDuration(last, current);
            // targetDelay turns the on-screen duration of the previous picture into the wait
            // before current.
            const double delay = targetDelay(lastDuration);
            const double now = Clock::now();
            // When the picture is not due yet, the caller may sleep until it is.
            if (now < frameTimer + delay) {
                *p_remainingTime = std::min(frameTimer + delay - now, *p_remainingTime);
                break;
            }
            // Advancing by delay, rather than setting the timer to now, keeps the pacing steady.
            // If the timer is more than 0.1 s behind, it resyncs: timer 5.00, delay 0.04 and now
            // 5.20 give 5.04, still 0.16 behind, so the timer becomes 5.20.
            frameTimer += delay;
            if (delay > 0 && now - frameTimer > AvSyncThresholdMax) {
                frameTimer = now;
            }
            pictureQueue.lock();
            if (!std::isnan(current->pts)) {
                updateVideoPts(current->pts, current->pos, current->serial);
            }
            pictureQueue.unlock();

            // Late drop: current is skipped when a next picture is queued, no step is pending and
            // frame dropping is enabled (frameDrop above 0, or non-zero with a master sync type
            // other than 1). It also needs next to be due already, that is, now past frameTimer
            // plus current's duration.
            if (pictureQueue.remaining() > 1) {
                Frame *next = pictureQueue.peekNext();
                const double duration = frameDuration(current, next);
                if (!step && (options->frameDrop > 0 || (options->frameDrop && masterSyncType() != 1)) &&
                    now > frameTimer + duration) {
                    ++frameDropsLate;
                    pictureQueue.next();
                    continue;
                }
            }

            if (subtitleStreamIndex >= 0) {
                // Retires subtitles in queue order. One is removed when its serial is stale, when
                // the video clock has passed its end (display times are in milliseconds), or when
                // the following subtitle has already started.
                while (subpictureQueue.remaining() > 0) {
                    Frame *subtitle = subpictureQueue.peek();
                    Frame *following = subpictureQueue.remaining() > 1 ? subpictureQueue.peekNext() : nullptr;
                    if (subtitle->serial != subtitlePacketQueue.serial() ||
                        videoClock.pts() > subtitle->pts + subtitle->subtitle.end_display_time / 1000.0 ||
                        (following && videoClock.pts() >
                                          following->pts + following->subtitle.start_display_time / 1000.0)) {
                        // An uploaded subtitle's rectangles are zeroed in the shared texture, four
                        // bytes per pixel, so the next subtitle starts from transparent areas.
                        if (subtitle->uploaded && subtitleTexture) {
                            for (unsigned i = 0; i < subtitle->subtitle.num_rects; ++i) {
                                const AVSubtitleRect *rect = subtitle->subtitle.rects[i];
                                const SDL_Rect area{rect->x, rect->y, rect->w, rect->h};
                                uint8_t *pixels = nullptr;
                                int pitch = 0;
                                if (!SDL_LockTexture(subtitleTexture, &area,
                                                     reinterpret_cast<void **>(&pixels), &pitch)) {
                                    for (int y = 0; y < rect->h; ++y, pixels += pitch) {
                                        memset(pixels, 0, size_t(rect->w) << 2);
                                    }
                                    SDL_UnlockTexture(subtitleTexture);
                                }
                            }
                        }
                        subpictureQueue.next();
                    } else {
                        break;
                    }
                }
            }

            // Shows current: advancing makes it the last picture, which drawVideoImage draws, and
            // forces the draw below. A frame step pauses again after this one picture.
            pictureQueue.next();
            force = true;
            if (step && !paused) {
                togglePause(true);
            }
            break;
        }
        // Video mode draws only when forced, either by a request or by a new picture this tick,
        // and only once the picture queue reports a shown index.
        if (!options->displayDisable && force && p_showMode == 0 && pictureQueue.shownIndex()) {
            displayMode(p_showMode);
        }
    }

    if (options->showStatus) {
        const int64_t now = av_gettime_relative();
        // The 30000 limit is in microseconds of av_gettime_relative and is shared by all players
        // through s_lastStatusTime.
        if (!s_lastStatusTime || now - s_lastStatusTime >= 30000) {
            int audioQueueSize = audioStreamIndex >= 0 ? audioPacketQueue.byteSize() : 0;
            int videoQueueSize = videoStreamIndex >= 0 ? videoPacketQueue.byteSize() : 0;
            int subtitleQueueSize = subtitleStreamIndex >= 0 ? subtitlePacketQueue.byteSize() : 0;
            double difference = 0;
            const char *label = "   ";
            // The difference shown is the audio clock minus the video clock when both streams
            // exist, else the master clock minus the one stream present. With no stream it stays 0
            // under a blank label.
            if (audioStreamIndex >= 0 && videoStreamIndex >= 0) {
                label = "A-V";
                difference = audioClock.time() - videoClock.time();
            } else if (videoStreamIndex >= 0) {
                label = "M-V";
                difference = masterClock() - videoClock.time();
            } else if (audioStreamIndex >= 0) {
                label = "M-A";
                difference = masterClock() - audioClock.time();
            }
            const AVCodecContext *video = videoDecoder.codecContext();
            // fd sums the early and late drops; queue sizes are in KB, except subtitles in bytes;
            // f gives the decoder's faulty dts and pts counts. The carriage return keeps the
            // status on one console line.
            av_log(nullptr, AV_LOG_INFO, "%7.2f %s:%7.3f fd=%4d aq=%5dKB vq=%5dKB sq=%5dB f=%lld/%lld   \r",
                   masterClock(), label, difference, frameDropsEarly + frameDropsLate, audioQueueSize / 1024,
                   videoQueueSize / 1024, subtitleQueueSize,
                   (long long)(videoStreamIndex >= 0 && video ? video->pts_correction_num_faulty_dts : 0),
                   (long long)(videoStreamIndex >= 0 && video ? video->pts_correction_num_faulty_pts : 0));
            fflush(stdout);
            s_lastStatusTime = now;
        }
    }
    return 0;
}

void VideoState::display()
{
    displayMode(showModeValue.load());
}

// Clears to black and draws one frame: the audio visualisation when there is audio and the mode is
// not 0, otherwise the video picture. A negative mode or a missing renderer draws nothing.
void VideoState::displayMode(int p_showMode)
{
    if (!renderer || p_showMode < 0) {
        return;
    }
    if (!width) {
        prepareDisplaySize();
    }
    ++displayCounter;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (audioStreamIndex >= 0 && p_showMode != 0) {
        drawAudioVisualisation(p_showMode);
    } else if (videoStreamIndex >= 0) {
        drawVideoImage();
    }
}

// Maps an FFmpeg pixel format to an SDL texture format through TextureFormats, leaving
// SDL_PIXELFORMAT_UNKNOWN when no entry matches. The four packed 32-bit RGB variants, which carry
// alpha, are drawn blended; every other format is opaque.
void VideoState::textureFormatFor(int p_pixelFormat, Uint32 *p_sdlFormat, SDL_BlendMode *p_blendMode)
{
    *p_blendMode = SDL_BLENDMODE_NONE;
    *p_sdlFormat = SDL_PIXELFORMAT_UNKNOWN;
    if (p_pixelFormat == AV_PIX_FMT_RGB32 || p_pixelFormat == AV_PIX_FMT_RGB32_1 ||
        p_pixelFormat == AV_PIX_FMT_BGR32 || p_pixelFormat == AV_PIX_FMT_BGR32_1) {
        *p_blendMode = SDL_BLENDMODE_BLEND;
    }
    for (const TextureFormatEntry &entry : TextureFormats) {
        // Entries marked AV_PIX_FMT_NONE never match, even for an input of AV_PIX_FMT_NONE.
        if (entry.format != AV_PIX_FMT_NONE && entry.format == p_pixelFormat) {
            *p_sdlFormat = entry.sdlFormat;
            return;
        }
    }
}

// Keeps *p_texture when it already has the requested format and size; otherwise it replaces it
// with a new streaming texture. The blend mode and clearing apply only to a newly created texture.
// Returns -1 on an SDL failure and 0 otherwise.
int VideoState::reallocTexture(SDL_Texture **p_texture, Uint32 p_format, int p_width, int p_height,
                               SDL_BlendMode p_blendMode, bool p_clear)
{
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (!*p_texture || SDL_QueryTexture(*p_texture, &format, &access, &width, &height) < 0 ||
        p_width != width || p_height != height || p_format != format) {
        if (*p_texture) {
            SDL_DestroyTexture(*p_texture);
        }
        *p_texture = SDL_CreateTexture(renderer, p_format, SDL_TEXTUREACCESS_STREAMING, p_width, p_height);
        if (!*p_texture) {
            return -1;
        }
        if (SDL_SetTextureBlendMode(*p_texture, p_blendMode) < 0) {
            return -1;
        }
        if (p_clear) {
            void *pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(*p_texture, nullptr, &pixels, &pitch) < 0) {
                return -1;
            }
            // The pitch can exceed four bytes per pixel, so the whole locked block is cleared.
            memset(pixels, 0, size_t(pitch) * size_t(p_height));
            SDL_UnlockTexture(*p_texture);
        }
        av_log(nullptr, AV_LOG_VERBOSE, "Created %dx%d texture with %s.\n", p_width, p_height,
               SDL_GetPixelFormatName(p_format));
    }
    return 0;
}

// Copies a decoded frame into *p_texture, recreating the texture as needed. Formats without an SDL
// match go into an ARGB8888 texture through a swscale conversion to BGRA. That conversion is kept
// in *p_convert and rebuilt only when its parameters change. Returns a negative value on failure.
int VideoState::uploadTexture(SDL_Texture **p_texture, AVFrame *p_frame, SwsContext **p_convert)
{
    Uint32 sdlFormat = 0;
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    textureFormatFor(p_frame->format, &sdlFormat, &blendMode);
    if (reallocTexture(p_texture,
                       sdlFormat == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : sdlFormat,
                       p_frame->width, p_frame->height, blendMode, false) < 0) {
        return -1;
    }
    int result = 0;
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_UNKNOWN: {
        *p_convert = sws_getCachedContext(*p_convert, p_frame->width, p_frame->height,
                                          AVPixelFormat(p_frame->format), p_frame->width, p_frame->height,
                                          AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!*p_convert) {
            av_log(nullptr, AV_LOG_FATAL, "Cannot initialize the conversion context\n");
            return -1;
        }
        uint8_t *pixels[4] = {};
        int pitch[4] = {};
        // A failed lock skips the copy but still returns 0.
        if (!SDL_LockTexture(*p_texture, nullptr, reinterpret_cast<void **>(pixels), pitch)) {
            sws_scale(*p_convert, p_frame->data, p_frame->linesize, 0, p_frame->height, pixels, pitch);
            SDL_UnlockTexture(*p_texture);
        }
        break;
    }
    case SDL_PIXELFORMAT_IYUV:
        // Three-plane YUV needs all plane strides to have the same sign.
        if (p_frame->linesize[0] > 0 && p_frame->linesize[1] > 0 && p_frame->linesize[2] > 0) {
            result = SDL_UpdateYUVTexture(*p_texture, nullptr, p_frame->data[0], p_frame->linesize[0],
                                          p_frame->data[1], p_frame->linesize[1], p_frame->data[2],
                                          p_frame->linesize[2]);
        } else if (p_frame->linesize[0] < 0 && p_frame->linesize[1] < 0 && p_frame->linesize[2] < 0) {
            const int chromaHeight = AV_CEIL_RSHIFT(p_frame->height, 1);
            result = SDL_UpdateYUVTexture(
                *p_texture, nullptr, p_frame->data[0] + p_frame->linesize[0] * (p_frame->height - 1),
                -p_frame->linesize[0], p_frame->data[1] + p_frame->linesize[1] * (chromaHeight - 1),
                -p_frame->linesize[1], p_frame->data[2] + p_frame->linesize[2] * (chromaHeight - 1),
                -p_frame->linesize[2]);
        } else {
            av_log(nullptr, AV_LOG_ERROR, "Mixed negative and positive linesizes are not supported.\n");
            return -1;
        }
        break;
    default:
        // A single packed plane is handled the same way when its stride is negative.
        if (p_frame->linesize[0] < 0) {
            result = SDL_UpdateTexture(*p_texture, nullptr,
                                       p_frame->data[0] + p_frame->linesize[0] * (p_frame->height - 1),
                                       -p_frame->linesize[0]);
        } else {
            result = SDL_UpdateTexture(*p_texture, nullptr, p_frame->data[0], p_frame->linesize[0]);
        }
        break;
    }
    return result;
}

// Sets SDL's global YUV conversion from the frame's format and colour data, or back to automatic
// for null. Full (JPEG) range wins over the colour space; BT.709 and the BT.601-family spaces map
// to their own modes, and others stay automatic.
void VideoState::setYuvConversionMode(AVFrame *p_frame)
{
    SDL_YUV_CONVERSION_MODE mode = SDL_YUV_CONVERSION_AUTOMATIC;
    if (p_frame && (p_frame->format == AV_PIX_FMT_YUV420P || p_frame->format == AV_PIX_FMT_YUYV422 ||
                    p_frame->format == AV_PIX_FMT_UYVY422)) {
        if (p_frame->color_range == AVCOL_RANGE_JPEG) {
            mode = SDL_YUV_CONVERSION_JPEG;
        } else if (p_frame->colorspace == AVCOL_SPC_BT709) {
            mode = SDL_YUV_CONVERSION_BT709;
        } else if (p_frame->colorspace == AVCOL_SPC_BT470BG || p_frame->colorspace == AVCOL_SPC_SMPTE170M ||
                   p_frame->colorspace == AVCOL_SPC_SMPTE240M) {
            mode = SDL_YUV_CONVERSION_BT601;
        }
    }
    SDL_SetYUVConversionMode(mode);
}

// Draws the picture on screen, with the current subtitle over it once the picture's time reaches
// the subtitle's start. A subtitle is converted into subtitleTexture once, marked uploaded, and
// later retired by refresh.
void VideoState::drawVideoImage()
{
    Frame *picture = pictureQueue.peekLast();
    Frame *subtitle = nullptr;
    if (subtitleStreamIndex >= 0 && subpictureQueue.remaining() > 0) {
        subtitle = subpictureQueue.peek();
        if (picture->pts >= subtitle->pts + subtitle->subtitle.start_display_time / 1000.0) {
            if (!subtitle->uploaded) {
                // A subtitle without its own canvas size uses the picture's size.
                if (!subtitle->width || !subtitle->height) {
                    subtitle->width = picture->width;
                    subtitle->height = picture->height;
                }
                if (reallocTexture(&subtitleTexture, SDL_PIXELFORMAT_ARGB8888, subtitle->width,
                                   subtitle->height, SDL_BLENDMODE_BLEND, true) < 0) {
                    return;
                }
                for (unsigned i = 0; i < subtitle->subtitle.num_rects; ++i) {
                    AVSubtitleRect *rect = subtitle->subtitle.rects[i];
                    // Rectangles are clamped into the canvas so the locked texture region stays
                    // inside it.
                    rect->x = std::clamp(rect->x, 0, subtitle->width);
                    rect->y = std::clamp(rect->y, 0, subtitle->height);
                    rect->w = std::clamp(rect->w, 0, subtitle->width - rect->x);
                    rect->h = std::clamp(rect->h, 0, subtitle->height - rect->y);
                    // Palette bitmaps are converted to BGRA.
                    subtitleConvertContext =
                        sws_getCachedContext(subtitleConvertContext, rect->w, rect->h, AV_PIX_FMT_PAL8,
                                             rect->w, rect->h, AV_PIX_FMT_BGRA, 0, nullptr, nullptr, nullptr);
                    if (!subtitleConvertContext) {
                        av_log(nullptr, AV_LOG_FATAL, "Cannot initialize the conversion context\n");
                        return;
                    }
                    const SDL_Rect area{rect->x, rect->y, rect->w, rect->h};
                    uint8_t *pixels[4] = {};
                    int pitch[4] = {};
                    if (!SDL_LockTexture(subtitleTexture, &area, reinterpret_cast<void **>(pixels), pitch)) {
                        sws_scale(subtitleConvertContext, rect->data, rect->linesize, 0, rect->h, pixels,
                                  pitch);
                        SDL_UnlockTexture(subtitleTexture);
                    }
                }
                subtitle->uploaded = 1;
            }
        } else {
            subtitle = nullptr;
        }
    }

    SDL_Rect rect{};
    // The subtitle texture is later stretched to this same rectangle, so it scales with the
    // picture.
    fitPictureRect(&rect, xLeft, yTop, width, height, picture->width, picture->height,
                   picture->sampleAspectRatio);
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // The texture is uploaded once per picture; redraws of the same picture reuse it.
    if (!picture->uploaded) {
        if (uploadTexture(&videoTexture, picture->frame, &imageConvertContext) < 0) {
            return;
        }
        picture->uploaded = 1;
        picture->flipVertical = picture->frame->linesize[0] < 0;
    }
    setYuvConversionMode(picture->frame);
    SDL_RenderCopyEx(renderer, videoTexture, nullptr, &rect, 0, nullptr,
                     picture->flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    // The mode is reset right after the copy so other drawing does not inherit the picture's
    // conversion.
    setYuvConversionMode(nullptr);
    if (subtitle) {
        SDL_RenderCopy(renderer, subtitleTexture, nullptr, &rect);
    }
}

// Skips empty rectangles; negative sizes are passed on unchanged.
void VideoState::fillRect(int p_x, int p_y, int p_w, int p_h)
{
    if (p_w && p_h) {
        const SDL_Rect rect{p_x, p_y, p_w, p_h};
        SDL_RenderFillRect(renderer, &rect);
    }
}

// Draws waves (mode 1) or a spectrum column (mode 2) from the ring of recent samples, placed
// relative to where the audio device is playing now.
void VideoState::drawAudioVisualisation(int p_showMode)
{
    if (height <= 0 || width <= 0) {
        return;
    }
    // bits is the smallest value with 2^bits at least twice the height, so the transform gives at
    // least one frequency per row. A height of 300 gives bits 10 and 512 frequencies.
    int bits = 1;
    while ((1 << bits) < 2 * height) {
        ++bits;
    }
    // A momentarily tiny area would ask for a transform FFmpeg cannot make and switch the
    // display to waves for good; a larger transform only gives rows that are not shown.
    const int mode = p_showMode;
    if (mode == 2) {
        bits = std::max(bits, RealFourierTransform::MinBits);
    }
    const int frequencies = 1 << (bits - 1);
    const int channels = std::max(1, audioTarget.channels());
    int startIndex = 0;
    if (!paused) {
        const int dataUsed = mode == 1 ? width : 2 * frequencies;
        // The bytes left and the time they were left at belong to the same callback.
        const AudioOutputPosition output = audioOutputPosition.load();
        reachSyncPoint(SyncPoint::AudioPositionTaken);
        // bytesLeft becomes samples per channel (2 bytes each), less those played since the
        // callback. Example: 8192 bytes of stereo give 2048; 10 ms later at 48000 Hz that drops by
        // 480 to 1568. Adding twice the samples drawn puts the window before the playing point,
        // and the floor of dataUsed keeps it from running past the newest sample written.
        int delay = output.bytesLeft / (2 * channels);
        if (output.callbackTime) {
            const int64_t elapsed = av_gettime_relative() - output.callbackTime;
            delay -= int(elapsed * audioTarget.frequency / 1000000);
        }
        delay += 2 * dataUsed;
        delay = std::max(delay, dataUsed);
        startIndex = computeMod(sampleArrayIndex - delay * channels, SampleArraySize);
        if (mode == 1) {
            // The trigger point is searched before the position the delay gives, not before
            // the best point found so far.
            const int searchFrom = startIndex;
            // Searches up to 1000 interleaved slots back for a trigger point. b and c must differ
            // in sign, and among those positions the largest a - d wins, which steadies the wave
            // from tick to tick. Without a match the start found above is kept.
            int bestScore = INT_MIN;
            for (int i = 0; i < 1000; i += channels) {
                const int index = computeMod(searchFrom - i, SampleArraySize);
                const int a = sampleAt(index);
                const int b = sampleAt(computeMod(index + 4 * channels, SampleArraySize));
                const int c = sampleAt(computeMod(index + 5 * channels, SampleArraySize));
                const int d = sampleAt(computeMod(index + 9 * channels, SampleArraySize));
                const int score = a - d;
                if (bestScore < score && (b ^ c) < 0) {
                    bestScore = score;
                    startIndex = index;
                }
            }
        }
        lastStartIndex = startIndex;
    } else {
        // A place sought while paused shows its own first samples.
        const int preview = previewDisplayIndex.exchange(-1);
        if (preview >= 0) {
            lastStartIndex = preview;
        }
        startIndex = lastStartIndex;
    }

    if (mode == 1) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        // Each channel gets a band, and the amplitude is 9/20 of it, so a full-scale 16-bit sample
        // stays inside its half of the band.
        const int band = height / channels;
        const int scale = band * 9 / 20;
        for (int channel = 0; channel < channels; ++channel) {
            int index = startIndex + channel;
            const int centre = yTop + channel * band + band / 2;
            for (int x = 0; x < width; ++x) {
                // Negative samples draw below the centre line and positive ones above it.
                const int y = sampleAt(index) * scale / 32768;
                if (y < 0) {
                    fillRect(xLeft + x, centre, 1, -y);
                } else {
                    fillRect(xLeft + x, centre - y, 1, y);
                }
                index += channels;
                if (index >= SampleArraySize) {
                    index -= SampleArraySize;
                }
            }
        }
        // Blue lines separate the channel bands.
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        for (int channel = 1; channel < channels; ++channel) {
            fillRect(xLeft, yTop + channel * band, width, 1);
        }
        return;
    }

    if (reallocTexture(&visualisationTexture, SDL_PIXELFORMAT_ARGB8888, width, height, SDL_BLENDMODE_NONE,
                       true) < 0) {
        return;
    }
    // At most two channels are shown: the first in red, the second in green.
    const int shownChannels = std::min(channels, 2);
    // The transform and its buffer are rebuilt only when the size changes. The buffer holds
    // 2×frequencies floats for each of two channels.
    if (bits != rdftBits) {
        av_freep(&rdftData);
        rdft.reset(bits);
        rdftBits = bits;
        rdftData = static_cast<float *>(av_malloc_array(size_t(frequencies), 4 * sizeof(*rdftData)));
    }
    if (!rdft.isValid() || !rdftData) {
        av_log(nullptr, AV_LOG_ERROR, "Failed to allocate buffers for RDFT, switching to waves display\n");
        // The compare-exchange switches to waves only if the mode is still spectrum, so a mode
        // change made meanwhile is kept.
        int spectrum = 2;
        showModeValue.compare_exchange_strong(spectrum, 1);
        return;
    }
    float *data[2] = {};
    for (int channel = 0; channel < shownChannels; ++channel) {
        data[channel] = rdftData + 2 * frequencies * channel;
        int index = startIndex + channel;
        for (int x = 0; x < 2 * frequencies; ++x) {
            // w goes from -1 to almost 1 across the block, and the parabolic window 1 - w² fades
            // the ends to reduce spectral leakage.
            const double w = double(x - frequencies) / frequencies;
            data[channel][x] = float(sampleAt(index) * (1.0 - w * w));
            index += channels;
            if (index >= SampleArraySize) {
                index -= SampleArraySize;
            }
        }
        rdft.transform(data[channel]);
    }
    // The area may have shrunk since the last column.
    if (visualisationX < xLeft || visualisationX >= xLeft + width) {
        visualisationX = xLeft;
    }
    // One texture column is written per tick while the older columns stay, so the spectrum builds
    // up across the area and wraps at its end.
    const SDL_Rect column{visualisationX, 0, 1, height};
    uint32_t *pixels = nullptr;
    int pitch = 0;
    if (!SDL_LockTexture(visualisationTexture, &column, reinterpret_cast<void **>(&pixels), &pitch)) {
        pitch >>= 2;
        // Rows are written bottom-up, starting past the last row, so low frequencies sit at the
        // bottom.
        pixels += pitch * height;
        for (int y = 0; y < height; ++y) {
            const double w = 1 / std::sqrt(double(frequencies));
            // The bin magnitude is scaled by 1/√frequencies, square-rooted again to compress the
            // range, and capped at 255. Red holds the first channel, green the second (or the
            // first again for mono), and blue their average.
            int a = int(std::sqrt(w * std::sqrt(double(data[0][2 * y + 0]) * data[0][2 * y + 0] +
                                                double(data[0][2 * y + 1]) * data[0][2 * y + 1])));
            int b =
                shownChannels == 2
                    ? int(std::sqrt(w * std::hypot(double(data[1][2 * y + 0]), double(data[1][2 * y + 1]))))
                    : a;
            a = std::min(a, 255);
            b = std::min(b, 255);
            pixels -= pitch;
            *pixels = uint32_t((a << 16) + (b << 8) + ((a + b) >> 1));
        }
        SDL_UnlockTexture(visualisationTexture);
    }
    SDL_RenderCopy(renderer, visualisationTexture, nullptr, nullptr);
    // The column moves only while playing, so a paused spectrum keeps redrawing the same column.
    if (!paused && ++visualisationX >= width) {
        visualisationX = xLeft;
    }
}

// Flips paused and keeps the clocks consistent. On resume the frame timer moves on by the time
// since the video clock was last updated, so the queued pictures are not all taken as late. The
// clocks are set to current before their pause flags change.
void VideoState::togglePause(bool p_emitSignal)
{
    if (paused) {
        frameTimer += Clock::now() - videoClock.lastUpdated();
        if (readPauseResult != AVERROR(ENOSYS)) {
            videoClock.setPaused(false);
        }
        videoClock.setToCurrent();
    }
    externalClock.setToCurrent();
    paused = !paused;
    // The read thread waits longer while paused.
    if (continueReadCond) {
        SDL_CondSignal(continueReadCond);
    }
    audioClock.setPaused(paused);
    videoClock.setPaused(paused);
    externalClock.setPaused(paused);
    // Step paths pass false, so resuming for a single frame is not reported.
    if (p_emitSignal) {
        emit sPauseChanged(paused);
    }
}

// Any explicit pause state ends a pending frame step; unpausing also releases held audio.
void VideoState::setPaused(bool p_paused)
{
    if (p_paused != paused) {
        togglePause(true);
    }
    if (!p_paused) {
        holdAudio = false;
    }
    step = 0;
}

void VideoState::play()
{
    if (paused) {
        togglePause(true);
    }
    holdAudio = false;
    step = 0;
}

void VideoState::pause()
{
    if (!paused) {
        togglePause(true);
    }
    step = 0;
}

// Unlike pause and play, this always flips the state.
void VideoState::togglePauseKey()
{
    togglePause(true);
    holdAudio = false;
    step = 0;
}

// Resumes without a signal. refresh then shows one picture and pauses again, this time with the
// signal.
void VideoState::stepToNextFrame()
{
    if (paused) {
        togglePause(false);
    }
    holdAudio = false;
    step = 1;
}

// Moves to the next of modes 0, 1 and 2 that has a stream: 0 needs video, while 1 and 2 need
// audio. With audio only, 1 goes to 2, and 2 skips 0 and lands on 1. A mode of -1 starts at 0, and
// if no mode fits within three tries, nothing changes.
void VideoState::cycleShowMode()
{
    const int current = showModeValue;
    int next = current;
    int candidate = current;
    for (int tries = 0; tries < 3; ++tries) {
        candidate = (std::max(candidate, -1) + 1) % 3;
        if ((candidate == 0 && videoStreamIndex >= 0) || (candidate != 0 && audioStreamIndex >= 0)) {
            next = candidate;
            break;
        }
    }
    if (next != current) {
        forceRefresh = true;
        showModeValue = next;
    }
}

} // namespace ZuFFVideoPlayer
