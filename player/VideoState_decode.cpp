/*
 * Opens and closes decoding streams and runs the three decoding threads that fill the picture,
 * sample and subpicture queues. openStream builds a codec context from the stream's parameters and
 * the player options, and for audio builds the audio filter graph and opens the device. It then
 * hands the context to a decoder, which runs one of the static thread entries. videoThread and
 * audioThread pass decoded frames through filter graphs and push the results with timestamps in
 * seconds and their packet serial. They rebuild a graph whenever the frame format, the serial or
 * the chosen filters change. setVideoFilterGraph and setAudioFilterGraph change the filter text
 * under the same mutexes those threads take. closeStream stops a decoder and frees what belongs to
 * its stream.
 */
#include "player/VideoState.h"

#include <cmath>
#include <cstring>
#include <string>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "player/MutexLocker.h"
#include "player/PlayerOptions.h"
#include "player/TextureFormats.h"

namespace ZuFFVideoPlayer {

namespace {
// "key=value:key=value" of a dictionary, with the scaler's "sws_flags" written as "flags".
std::string joinOptions(const AVDictionary *p_options, bool p_renameSwsFlags)
{
    // With renaming, {sws_flags=bicubic, threads=2} becomes "flags=bicubic:threads=2".
    std::string text;
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, so this walks the whole
    // dictionary.
    while ((entry = av_dict_get(p_options, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        const char *key = p_renameSwsFlags && !strcmp(entry->key, "sws_flags") ? "flags" : entry->key;
        if (!text.empty()) {
            text += ':';
        }
        text += std::string(key) + '=' + entry->value;
    }
    return text;
}

// Text of a channel layout, cut to fit the 128-byte buffer.
std::string describeLayout(const AVChannelLayout &p_layout)
{
    char text[128] = {};
    av_channel_layout_describe(&p_layout, text, sizeof(text));
    return text;
}
} // namespace

// Two formats count as different when the channel counts or sample formats differ. For mono,
// packed and planar forms are compared as one, so S16 and S16P are equal there but not for stereo.
bool VideoState::audioFormatsDiffer(int p_format1, int p_channels1, int p_format2, int p_channels2)
{
    // Mono is the same in packed and planar form.
    if (p_channels1 == 1 && p_channels2 == 1) {
        return av_get_packed_sample_fmt(AVSampleFormat(p_format1)) !=
               av_get_packed_sample_fmt(AVSampleFormat(p_format2));
    }
    return p_channels1 != p_channels2 || p_format1 != p_format2;
}

// Returns a copy of the layout only if it has an order, the given count and passes the check.
// Otherwise it returns an unspecified layout with just the count. The caller owns the result and
// must uninitialise it.
AVChannelLayout VideoState::checkedChannelLayout(const AVChannelLayout &p_layout, int p_channels)
{
    AVChannelLayout layout{};
    if (p_layout.order != AV_CHANNEL_ORDER_UNSPEC && p_layout.nb_channels == p_channels &&
        av_channel_layout_check(&p_layout)) {
        av_channel_layout_copy(&layout, &p_layout);
    } else {
        layout.order = AV_CHANNEL_ORDER_UNSPEC;
        layout.nb_channels = p_channels;
    }
    return layout;
}

// Thread entries for the decoders: each forwards to the member thread function, and a null state
// gives -999.
int VideoState::audioThreadEntry(void *p_state)
{
    return p_state ? static_cast<VideoState *>(p_state)->audioThread() : -999;
}

int VideoState::videoThreadEntry(void *p_state)
{
    return p_state ? static_cast<VideoState *>(p_state)->videoThread() : -999;
}

int VideoState::subtitleThreadEntry(void *p_state)
{
    return p_state ? static_cast<VideoState *>(p_state)->subtitleThread() : -999;
}

// Opens stream p_streamIndex for decoding. For audio it also builds the filter graph, opens the
// device and starts playback. It returns a negative error on failure, and an out-of-range index
// gives -1.
int VideoState::openStream(int p_streamIndex)
{
    if (!formatContext || p_streamIndex < 0 || p_streamIndex >= int(formatContext->nb_streams)) {
        return -1;
    }
    AVStream *stream = formatContext->streams[p_streamIndex];
    AVCodecContext *codecContext = avcodec_alloc_context3(nullptr);
    if (!codecContext) {
        return AVERROR(ENOMEM);
    }
    int result = avcodec_parameters_to_context(codecContext, stream->codecpar);
    if (result < 0) {
        avcodec_free_context(&codecContext);
        return result;
    }

    bool tookAudioDevice = false;
    if (codecContext->codec_type == AVMEDIA_TYPE_AUDIO) {
        // The audio device is exclusive; if its lock cannot be taken, the stream is left unopened.
        if (!tryLockAudioDevice()) {
            av_log(nullptr, AV_LOG_WARNING, "SDL audio device already in use.'\n");
            avcodec_free_context(&codecContext);
            return result;
        }
        tookAudioDevice = true;
    }
    AVDictionary *codecOptions = nullptr;
    // Error path: releases the device lock only if it was taken here and is still held, and frees
    // the context and the option dictionary.
    auto fail = [&](int p_error) {
        if (tookAudioDevice && ownsAudioDevice()) {
            unlockAudioDevice();
        }
        avcodec_free_context(&codecContext);
        av_dict_free(&codecOptions);
        return p_error;
    };

    // Lets the decoder read packet timestamps in the stream's time base.
    codecContext->pkt_timebase = stream->time_base;
    const AVCodec *codec = avcodec_find_decoder(codecContext->codec_id);
    const std::string *forcedName = nullptr;
    switch (codecContext->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        lastAudioStream = p_streamIndex;
        forcedName = &options->audioCodecName;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        lastSubtitleStream = p_streamIndex;
        forcedName = &options->subtitleCodecName;
        break;
    case AVMEDIA_TYPE_VIDEO:
        lastVideoStream = p_streamIndex;
        forcedName = &options->videoCodecName;
        break;
    default:
        break;
    }
    // A decoder name set in the options replaces the lookup by codec id; if that name is not
    // found, opening fails rather than falling back.
    if (forcedName && !forcedName->empty()) {
        codec = avcodec_find_decoder_by_name(forcedName->c_str());
    }
    if (!codec) {
        if (forcedName && !forcedName->empty()) {
            av_log(nullptr, AV_LOG_WARNING, "No codec could be found with name '%s'\n", forcedName->c_str());
        } else {
            av_log(nullptr, AV_LOG_WARNING, "No decoder could be found for codec %s\n",
                   avcodec_get_name(codecContext->codec_id));
        }
        return fail(AVERROR(EINVAL));
    }
    codecContext->codec_id = codec->id;
    int lowres = options->lowres;
    // The requested lowres is lowered to what the chosen decoder supports.
    if (lowres > codec->max_lowres) {
        av_log(codecContext, AV_LOG_WARNING, "The maximum value for lowres supported by the decoder is %d\n",
               codec->max_lowres);
        lowres = codec->max_lowres;
    }
    codecContext->lowres = lowres;
    if (options->fast) {
        codecContext->flags2 |= AV_CODEC_FLAG2_FAST;
    }

    int optionError = 0;
    // Per-stream decoder options from the command-line options; an error from the lookup aborts
    // the open.
    codecOptions = commandLineUtil->codecOptionsForStream(
        commandLineUtil->codecOptions, codecContext->codec_id, formatContext, stream, codec, &optionError);
    if (optionError < 0) {
        return fail(optionError);
    }
    // Decoder threading defaults to "auto" unless the options already set it.
    if (!av_dict_get(codecOptions, "threads", nullptr, 0)) {
        av_dict_set(&codecOptions, "threads", "auto", 0);
    }
    if (lowres) {
        av_dict_set_int(&codecOptions, "lowres", lowres, 0);
    }
    result = avcodec_open2(codecContext, codec, &codecOptions);
    if (result < 0) {
        return fail(result);
    }
    // avcodec_open2 removes the options it used, so any entry still present was not recognised and
    // fails the open.
    const AVDictionaryEntry *left = av_dict_get(codecOptions, "", nullptr, AV_DICT_IGNORE_SUFFIX);
    if (left) {
        av_log(nullptr, AV_LOG_ERROR, "Option %s not found.\n", left->key);
        return fail(AVERROR_OPTION_NOT_FOUND);
    }
    av_dict_free(&codecOptions);

    eof = false;
    // Lets the demuxer deliver this stream's packets again; closeStream sets AVDISCARD_ALL.
    stream->discard = AVDISCARD_DEFAULT;
    switch (codecContext->codec_type) {
    case AVMEDIA_TYPE_AUDIO: {
        // audioFilterSource describes the decoder output that feeds the graph's source.
        audioFilterSource.frequency = codecContext->sample_rate;
        AVChannelLayout layout =
            checkedChannelLayout(codecContext->ch_layout, codecContext->ch_layout.nb_channels);
        av_channel_layout_uninit(&audioFilterSource.channelLayout);
        audioFilterSource.channelLayout = layout;
        audioFilterSource.sampleFormat = codecContext->sample_fmt;
        {
            // Built under audioFilterMutex, the mutex audioThread and setAudioFilterGraph take;
            // the filter text is copied while it is held.
            MutexLocker lock(audioFilterMutex);
            const std::string filters = options->audioFilters;
            // The output is not forced to the device format yet because the device is not open.
            // The sink only fixes S16, and the device is opened for the layout and rate the graph
            // produces.
            result = buildAudioFilterGraph(filters.empty() ? nullptr : filters.c_str(), false);
        }
        if (result < 0) {
            return fail(result);
        }
        AVChannelLayout sinkLayout{};
        av_buffersink_get_ch_layout(audioFilterOut, &sinkLayout);
        const int sampleRate = av_buffersink_get_sample_rate(audioFilterOut);
        result = openAudioOutput(&sinkLayout, sampleRate, &audioTarget);
        av_channel_layout_uninit(&sinkLayout);
        if (result < 0) {
            return fail(result);
        }
        // The device buffer size in bytes, used for clock timing and decoder waiting.
        audioHardwareBufferSize = result;
        // audioSource starts equal to the device format, so decodeAudioFrame needs no converter
        // until a frame differs.
        audioSource = audioTarget;
        audioBufferSize = 0;
        audioBufferIndex = 0;
        // 0.01^(1/20) ≈ 0.794: a clock difference weighs 1% after 20 further updates.
        audioDiffAverageCoef = std::exp(std::log(0.01) / 20);
        audioDiffAverageCount = 0;
        // Corrections start once the average difference reaches one hardware buffer's duration,
        // e.g. 8192 / 192000 ≈ 0.043 s.
        audioDiffThreshold = double(audioHardwareBufferSize) / audioTarget.bytesPerSecond;
        audioStreamIndex = p_streamIndex;
        audioStream = stream;
        audioDecoder.init(codecContext, &audioPacketQueue, continueReadCond);
        codecContext = nullptr; // the decoder owns it now
        // For formats that have no read_seek and that set one of the no-binary-search,
        // no-generic-search or no-byte-seek flags, the decoder is given the stream's start time
        // and time base.
        if ((formatContext->iformat->flags & (AVFMT_NOBINSEARCH | AVFMT_NOGENSEARCH | AVFMT_NO_BYTE_SEEK)) &&
            !formatContext->iformat->read_seek) {
            audioDecoder.setStartPts(stream->start_time);
            audioDecoder.setStartPtsTimeBase(stream->time_base);
        }
        result = audioDecoder.start(audioThreadEntry, "audio_decoder", this, flushPacket);
        if (result < 0) {
            return result;
        }
        // The device is unpaused only after the decoder is running, so callbacks start with frames
        // on the way.
        SDL_PauseAudioDevice(audioDevice, 0);
        break;
    }
    case AVMEDIA_TYPE_VIDEO:
        videoStreamIndex = p_streamIndex;
        videoStream = stream;
        videoDecoder.init(codecContext, &videoPacketQueue, continueReadCond);
        codecContext = nullptr;
        result = videoDecoder.start(videoThreadEntry, "video_decoder", this, flushPacket);
        if (result < 0) {
            return result;
        }
        queueAttachmentsRequest = 1;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        subtitleStreamIndex = p_streamIndex;
        subtitleStream = stream;
        subtitleDecoder.init(codecContext, &subtitlePacketQueue, continueReadCond);
        codecContext = nullptr;
        result = subtitleDecoder.start(subtitleThreadEntry, "subtitle_decoder", this, flushPacket);
        if (result < 0) {
            return result;
        }
        break;
    // Other stream types are not decoded; their context is freed.
    default:
        avcodec_free_context(&codecContext);
        break;
    }
    return result;
}

// Stops decoding of one stream and frees what belongs to it. It then marks the stream discarded
// and sets its index to -1, which masterSyncType and adjustExternalClockSpeed read.
void VideoState::closeStream(int p_streamIndex)
{
    if (!formatContext || p_streamIndex < 0 || p_streamIndex >= int(formatContext->nb_streams)) {
        return;
    }
    AVCodecParameters *parameters = formatContext->streams[p_streamIndex]->codecpar;
    switch (parameters->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        // The decoder is aborted first. The device is then closed, so the callback stops running
        // before the converter, buffers and filter graph it uses are freed.
        audioDecoder.abort(sampleQueue);
        if (audioDevice) {
            SDL_CloseAudioDevice(audioDevice);
            audioDevice = 0;
        }
        audioDecoder.destroy();
        swr_free(&resampler);
        av_freep(&audioConvertBuffer);
        audioConvertBufferSize = 0;
        audioBuffer = nullptr;
        if (rdft) {
            av_rdft_end(rdft);
            rdft = nullptr;
        }
        av_freep(&rdftData);
        rdftBits = 0;
        avfilter_graph_free(&audioFilterGraph);
        audioFilterIn = audioFilterOut = nullptr;
        // The device lock is released last, after everything tied to the device is gone.
        if (ownsAudioDevice()) {
            unlockAudioDevice();
        }
        break;
    case AVMEDIA_TYPE_VIDEO:
        videoDecoder.abort(pictureQueue);
        videoDecoder.destroy();
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        subtitleDecoder.abort(subpictureQueue);
        subtitleDecoder.destroy();
        break;
    default:
        break;
    }
    // The demuxer drops this stream's packets from now on.
    formatContext->streams[p_streamIndex]->discard = AVDISCARD_ALL;
    switch (parameters->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        audioStream = nullptr;
        audioStreamIndex = -1;
        break;
    case AVMEDIA_TYPE_VIDEO:
        videoStream = nullptr;
        videoStreamIndex = -1;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        subtitleStream = nullptr;
        subtitleStreamIndex = -1;
        break;
    default:
        break;
    }
}

// Connects p_source to p_sink through the filter description, or links them directly when it is
// null. Then it configures the whole graph. In the text, the label "in" is the source's output and
// "out" is the sink's input.
int VideoState::linkFilterGraph(AVFilterGraph *p_graph, const char *p_filters, AVFilterContext *p_source,
                                AVFilterContext *p_sink)
{
    // Filters created before this call; everything after that index was added by the parsing
    // below.
    const unsigned filtersBefore = p_graph->nb_filters;
    int result = 0;
    if (p_filters) {
        AVFilterInOut *outputs = avfilter_inout_alloc();
        AVFilterInOut *inputs = avfilter_inout_alloc();
        if (!outputs || !inputs) {
            avfilter_inout_free(&outputs);
            avfilter_inout_free(&inputs);
            return AVERROR(ENOMEM);
        }
        outputs->name = av_strdup("in");
        outputs->filter_ctx = p_source;
        outputs->pad_idx = 0;
        outputs->next = nullptr;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = p_sink;
        inputs->pad_idx = 0;
        inputs->next = nullptr;
        result = avfilter_graph_parse_ptr(p_graph, p_filters, &inputs, &outputs, nullptr);
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
    } else {
        result = avfilter_link(p_source, 0, p_sink, 0);
    }
    if (result < 0) {
        return result;
    }
    // The filters added here are configured first, in front of the ones made before.
    for (unsigned i = 0; i < p_graph->nb_filters - filtersBefore; ++i) {
        std::swap(p_graph->filters[i], p_graph->filters[i + filtersBefore]);
    }
    // The reordering above swaps positions: with 3 filters before and 2 added, filters[0]↔[3] and
    // [1]↔[4], so the two new ones sit first.
    return avfilter_graph_config(p_graph, nullptr);
}

// Builds buffer → (user filters) → (rotation filters) → buffersink for frames shaped like p_frame.
// The sink may only output pixel formats the renderer can show as textures.
int VideoState::buildVideoFilterGraph(AVFilterGraph *p_graph, const char *p_filters, AVFrame *p_frame)
{
    // Each renderer texture format with a matching entry in TextureFormats adds that entry's pixel
    // format. The list ends with AV_PIX_FMT_NONE.
    AVPixelFormat pixelFormats[FF_ARRAY_ELEMS(TextureFormats)];
    int count = 0;
    for (Uint32 i = 0; i < rendererInfo->num_texture_formats; ++i) {
        for (const TextureFormatEntry &entry : TextureFormats) {
            if (entry.format == AV_PIX_FMT_NONE) {
                break;
            }
            if (rendererInfo->texture_formats[i] == entry.sdlFormat) {
                pixelFormats[count++] = entry.format;
                break;
            }
        }
    }
    pixelFormats[count] = AV_PIX_FMT_NONE;

    // Scaler options for scale filters the graph inserts itself, with "sws_flags" renamed to
    // "flags".
    const std::string scaleOptions = joinOptions(commandLineUtil->scalerOptions, true);
    av_freep(&p_graph->scale_sws_opts);
    p_graph->scale_sws_opts = av_strdup(scaleOptions.c_str());

    const AVCodecParameters *parameters = videoStream->codecpar;
    const AVRational frameRate = av_guess_frame_rate(formatContext, videoStream, nullptr);
    char arguments[256];
    // The source takes the frame's size and format, the stream time base and its aspect ratio,
    // with the denominator kept at least 1.
    snprintf(arguments, sizeof(arguments), "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
             p_frame->width, p_frame->height, p_frame->format, videoStream->time_base.num,
             videoStream->time_base.den, parameters->sample_aspect_ratio.num,
             FFMAX(parameters->sample_aspect_ratio.den, 1));
    // The frame rate is added only when it is known.
    if (frameRate.num && frameRate.den) {
        av_strlcatf(arguments, sizeof(arguments), ":frame_rate=%d/%d", frameRate.num, frameRate.den);
    }
    AVFilterContext *source = nullptr;
    AVFilterContext *sink = nullptr;
    int result = avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "ffplay_buffer",
                                              arguments, nullptr, p_graph);
    if (result < 0) {
        return result;
    }
    result = avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "ffplay_buffersink",
                                          nullptr, nullptr, p_graph);
    if (result < 0) {
        return result;
    }
    result = av_opt_set_int_list(sink, "pix_fmts", pixelFormats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (result < 0) {
        return result;
    }

    // Each inserted filter is linked in front of the current last one and becomes the new last.
    // For 180°, hflip → vflip → sink is built, and the user's filters then feed hflip.
    AVFilterContext *last = sink;
    auto insertFilter = [&](const char *p_name, const char *p_instance, const char *p_arguments) {
        AVFilterContext *filter = nullptr;
        int error = avfilter_graph_create_filter(&filter, avfilter_get_by_name(p_name), p_instance,
                                                 p_arguments, nullptr, p_graph);
        if (error >= 0) {
            error = avfilter_link(filter, 0, last, 0);
        }
        if (error >= 0) {
            last = filter;
        }
        return error;
    };
    // Angles within 1° of 90, 180 or 270 use transpose or flips. Any other angle more than 1° from
    // zero uses the rotate filter with the angle in radians, and near zero nothing is added.
    if (options->autoRotate) {
        const double theta = ZuFFHelper::ZuFFCommandLineUtil::displayRotation(videoStream);
        if (std::fabs(theta - 90) < 1.0) {
            result = insertFilter("transpose", "ffplay_transpose", "clock");
        } else if (std::fabs(theta - 180) < 1.0) {
            result = insertFilter("hflip", "ffplay_hflip", nullptr);
            if (result >= 0) {
                result = insertFilter("vflip", "ffplay_vflip", nullptr);
            }
        } else if (std::fabs(theta - 270) < 1.0) {
            result = insertFilter("transpose", "ffplay_transpose", "cclock");
        } else if (std::fabs(theta) > 1.0) {
            char rotateArguments[64];
            snprintf(rotateArguments, sizeof(rotateArguments), "%f*PI/180", theta);
            result = insertFilter("rotate", "ffplay_rotate", rotateArguments);
        }
        if (result < 0) {
            return result;
        }
    }
    result = linkFilterGraph(p_graph, p_filters, source, last);
    if (result < 0) {
        return result;
    }
    // The thread copies these endpoints while it holds videoFilterMutex.
    videoFilterIn = source;
    videoFilterOut = sink;
    return 0;
}

// Replaces the audio graph with abuffer → (filters) → abuffersink producing S16. Without forcing,
// the sink accepts any channel count and rate. With forcing, it must produce exactly the device's
// layout and rate. On failure no graph is left.
int VideoState::buildAudioFilterGraph(const char *p_filters, bool p_forceOutputFormat)
{
    static const AVSampleFormat SampleFormats[] = {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_NONE};
    avfilter_graph_free(&audioFilterGraph);
    audioFilterIn = audioFilterOut = nullptr;
    audioFilterGraph = avfilter_graph_alloc();
    if (!audioFilterGraph) {
        return AVERROR(ENOMEM);
    }
    // Filter threads and resampler options apply to aresample filters the graph inserts itself.
    audioFilterGraph->nb_threads = options->filterThreads;
    const std::string resamplerOptions = joinOptions(commandLineUtil->resamplerOptions, false);
    av_opt_set(audioFilterGraph, "aresample_swr_opts", resamplerOptions.c_str(), 0);

    char arguments[256];
    // The source time base is 1/sample rate, e.g.
    // "sample_rate=48000:sample_fmt=fltp:time_base=1/48000:channel_layout=stereo".
    snprintf(arguments, sizeof(arguments), "sample_rate=%d:sample_fmt=%s:time_base=%d/%d",
             audioFilterSource.frequency,
             av_get_sample_fmt_name(AVSampleFormat(audioFilterSource.sampleFormat)), 1,
             audioFilterSource.frequency);
    // Unordered layouts can only be given as a count.
    if (audioFilterSource.channelLayout.order != AV_CHANNEL_ORDER_UNSPEC) {
        av_strlcatf(arguments, sizeof(arguments), ":channel_layout=%s",
                    describeLayout(audioFilterSource.channelLayout).c_str());
    } else {
        av_strlcatf(arguments, sizeof(arguments), ":channels=%d", audioFilterSource.channels());
    }

    auto fail = [this](int p_error) {
        avfilter_graph_free(&audioFilterGraph);
        audioFilterIn = audioFilterOut = nullptr;
        return p_error;
    };
    AVFilterContext *source = nullptr;
    AVFilterContext *sink = nullptr;
    int result = avfilter_graph_create_filter(&source, avfilter_get_by_name("abuffer"), "ffplay_abuffer",
                                              arguments, nullptr, audioFilterGraph);
    if (result < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Failed to create audio filter graph source: %s\n",
               ZuFFHelper::ZuFFCommandLineUtil::errorText(result));
        return fail(result);
    }
    result = avfilter_graph_create_filter(&sink, avfilter_get_by_name("abuffersink"), "ffplay_abuffersink",
                                          nullptr, nullptr, audioFilterGraph);
    if (result < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Failed to create audio filter graph sink: %s\n",
               ZuFFHelper::ZuFFCommandLineUtil::errorText(result));
        return fail(result);
    }
    result =
        av_opt_set_int_list(sink, "sample_fmts", SampleFormats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (result >= 0) {
        result = av_opt_set_int(sink, "all_channel_counts", 1, AV_OPT_SEARCH_CHILDREN);
    }
    // audioThread always forces, so after a rebuild the graph output matches audioTarget and
    // decodeAudioFrame needs no converter.
    if (result >= 0 && p_forceOutputFormat) {
        // The described name keeps the channel order; a bare count would not.
        const int sampleRates[] = {audioTarget.frequency, -1};
        // Any channel count is no longer accepted; the layout below fixes it.
        result = av_opt_set_int(sink, "all_channel_counts", 0, AV_OPT_SEARCH_CHILDREN);
        if (result >= 0) {
            result = av_opt_set(sink, "ch_layouts", describeLayout(audioTarget.channelLayout).c_str(),
                                AV_OPT_SEARCH_CHILDREN);
        }
        if (result >= 0) {
            result = av_opt_set_int_list(sink, "sample_rates", sampleRates, -1, AV_OPT_SEARCH_CHILDREN);
        }
    }
    if (result < 0) {
        return fail(result);
    }
    result = linkFilterGraph(audioFilterGraph, p_filters, source, sink);
    if (result < 0) {
        return fail(result);
    }
    audioFilterIn = source;
    audioFilterOut = sink;
    return 0;
}

// Decodes one video frame and returns 1 when a frame is ready, 0 when none came or the frame was
// dropped, and a negative value to stop.
int VideoState::getVideoFrame(AVFrame *p_frame)
{
    const int result = videoDecoder.decodeFrame(options->decoderReorderPts, p_frame, nullptr);
    if (result <= 0) {
        return result;
    }
    double pts = NAN;
    if (p_frame->pts != AV_NOPTS_VALUE) {
        pts = av_q2d(videoStream->time_base) * double(p_frame->pts);
    }
    p_frame->sample_aspect_ratio = av_guess_sample_aspect_ratio(formatContext, videoStream, p_frame);
    // Early dropping happens whenever frameDrop is positive, and for another non-zero value only
    // when the master clock is not video (1).
    if (options->frameDrop > 0 || (options->frameDrop && masterSyncType() != 1)) {
        if (p_frame->pts != AV_NOPTS_VALUE) {
            const double diff = pts - masterClock();
            // A frame is dropped when it is already late after allowing for the last filter delay.
            // That needs a difference under 10 s, the same serial as the video clock and more
            // packets waiting. At 5.00 s against a master of 5.03 s with 0.01 s delay: −0.04 < 0,
            // so it is dropped.
            if (!std::isnan(diff) && std::fabs(diff) < 10.0 && diff - frameLastFilterDelay < 0 &&
                videoDecoder.packetSerial() == videoClock.serial() && videoPacketQueue.packetCount()) {
                ++frameDropsEarly;
                av_frame_unref(p_frame);
                return 0;
            }
        }
    }
    return 1;
}

// Copies the frame's metadata into the next writable picture slot and moves the frame's buffers
// there, leaving p_frame empty. It returns -1 when no slot is available.
int VideoState::queuePicture(AVFrame *p_frame, double p_pts, double p_duration, int64_t p_pos, int p_serial)
{
    Frame *slot = pictureQueue.peekWritable();
    if (!slot) {
        return -1;
    }
    slot->sampleAspectRatio = p_frame->sample_aspect_ratio;
    slot->uploaded = 0;
    slot->width = p_frame->width;
    slot->height = p_frame->height;
    slot->format = p_frame->format;
    slot->pts = p_pts;
    slot->duration = p_duration;
    slot->pos = p_pos;
    slot->serial = p_serial;
    // The display size is adopted before the slot becomes readable.
    adoptVideoSize(slot->width, slot->height, slot->sampleAspectRatio);
    av_frame_move_ref(slot->frame, p_frame);
    pictureQueue.push();
    return 0;
}

// Loops until decoding stops or a step fails. It rebuilds the filter graph on any change of size,
// format, serial or filter choice, then drains every filtered frame into pictureQueue. A failed
// graph build also sets quitRequested.
int VideoState::videoThread()
{
    ZuFFHelper::ZuAVFramePtr frame(av_frame_alloc());
    if (!frame) {
        return AVERROR(ENOMEM);
    }
    // Initial guess; after each rebuild it is replaced by the sink's output rate.
    AVRational frameRate = av_guess_frame_rate(formatContext, videoStream, nullptr);
    ZuFFHelper::ZuAVFilterGraphPtr graph;
    AVFilterContext *filterIn = nullptr;
    AVFilterContext *filterOut = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
    // No pixel format is −2, so the first frame always builds a graph.
    int lastFormat = -2;
    int lastSerial = -1;
    int lastFilterIndex = 0;

    for (;;) {
        int result = getVideoFrame(frame.get());
        if (result < 0) {
            break;
        }
        if (!result) {
            continue;
        }
        bool graphFailed = false;
        {
            MutexLocker lock(videoFilterMutex);
            // When lock is false, this whole check is skipped and the current graph is kept.
            if (lock && (lastWidth != frame->width || lastHeight != frame->height ||
                         lastFormat != frame->format || lastSerial != videoDecoder.packetSerial() ||
                         lastFilterIndex != videoFilterIndex || videoFilterChanged)) {
                const char *lastName = av_get_pix_fmt_name(AVPixelFormat(lastFormat));
                const char *name = av_get_pix_fmt_name(AVPixelFormat(frame->format));
                av_log(nullptr, AV_LOG_DEBUG,
                       "Video frame changed from size:%dx%d format:%s serial:%d to size:%dx%d format:%s "
                       "serial:%d\n",
                       lastWidth, lastHeight, lastName ? lastName : "none", lastSerial, frame->width,
                       frame->height, name ? name : "none", videoDecoder.packetSerial());
                graph.reset(avfilter_graph_alloc());
                if (!graph) {
                    break;
                }
                graph->nb_threads = options->filterThreads;
                videoFilterChanged = false;
                // An index beyond the list means no user filter, so source and sink are linked
                // directly.
                const std::string filters = videoFilterIndex < int(options->videoFilters.size())
                                                ? options->videoFilters[size_t(videoFilterIndex)]
                                                : std::string();
                if (buildVideoFilterGraph(graph.get(), filters.empty() ? nullptr : filters.c_str(),
                                          frame.get()) < 0) {
                    graphFailed = true;
                } else {
                    filterIn = videoFilterIn;
                    filterOut = videoFilterOut;
                    lastWidth = frame->width;
                    lastHeight = frame->height;
                    lastFormat = frame->format;
                    lastSerial = videoDecoder.packetSerial();
                    lastFilterIndex = videoFilterIndex;
                    frameRate = av_buffersink_get_frame_rate(filterOut);
                }
            }
        }
        if (graphFailed) {
            quitRequested = true;
            break;
        }
        // Adding a frame hands its data to the graph.
        if (av_buffersrc_add_frame(filterIn, frame.get()) < 0) {
            break;
        }
        bool queueFailed = false;
        while (result >= 0) {
            // Time spent fetching a filtered frame. Values over 1 s are treated as 0, and
            // getVideoFrame subtracts the result when deciding to drop.
            frameLastReturnedTime = Clock::now();
            result = av_buffersink_get_frame_flags(filterOut, frame.get(), 0);
            if (result < 0) {
                if (result == AVERROR_EOF) {
                    videoDecoder.setFinished(videoDecoder.packetSerial());
                }
                break;
            }
            frameLastFilterDelay = Clock::now() - frameLastReturnedTime;
            if (std::fabs(frameLastFilterDelay) > 1.0) {
                frameLastFilterDelay = 0.0;
            }
            const AVRational timeBase = av_buffersink_get_time_base(filterOut);
            // Each picture lasts one frame period: 30000/1001 gives about 0.0334 s, and an unknown
            // rate gives 0.
            const double duration =
                frameRate.num && frameRate.den ? av_q2d(AVRational{frameRate.den, frameRate.num}) : 0;
            const double pts = frame->pts == AV_NOPTS_VALUE ? NAN : double(frame->pts) * av_q2d(timeBase);
            const int serial = videoDecoder.packetSerial();
            if (queuePicture(frame.get(), pts, duration, frame->pkt_pos, serial) < 0) {
                queueFailed = true;
                break;
            }
            av_frame_unref(frame.get());
            // After a seek the draining stops, and the changed serial makes the next frame rebuild
            // the graph.
            if (videoPacketQueue.serial() != serial) {
                break;
            }
        }
        if (queueFailed) {
            break;
        }
    }
    return 0;
}

// Loops decoding audio, rebuilding the graph when the input format, serial or filter text changes,
// and draining output into sampleQueue. EAGAIN and EOF from the sink keep it running; any other
// error ends it and frees the graph.
int VideoState::audioThread()
{
    ZuFFHelper::ZuAVFramePtr frame(av_frame_alloc());
    if (!frame) {
        return AVERROR(ENOMEM);
    }
    int lastSerial = -1;
    int result = 0;
    do {
        const int gotFrame = audioDecoder.decodeFrame(options->decoderReorderPts, frame.get(), nullptr);
        if (gotFrame < 0) {
            break;
        }
        if (!gotFrame) {
            continue;
        }
        // Normalised layout used for comparing and for the graph source; it is freed after the
        // locked section.
        AVChannelLayout layout = checkedChannelLayout(frame->ch_layout, frame->ch_layout.nb_channels);
        bool rebuildFailed = false;
        {
            MutexLocker lock(audioFilterMutex);
            if (lock) {
                // Mono packed and planar formats count as equal here; any other format, count,
                // layout, rate, serial or filter change forces a rebuild.
                const bool changed =
                    audioFormatsDiffer(audioFilterSource.sampleFormat, audioFilterSource.channels(),
                                       frame->format, frame->ch_layout.nb_channels) ||
                    av_channel_layout_compare(&audioFilterSource.channelLayout, &layout) != 0 ||
                    audioFilterSource.frequency != frame->sample_rate ||
                    audioDecoder.packetSerial() != lastSerial || audioFilterChanged;
                if (changed) {
                    av_log(
                        nullptr, AV_LOG_DEBUG,
                        "Audio frame changed from rate:%d ch:%d fmt:%s layout:%s serial:%d to rate:%d ch:%d "
                        "fmt:%s layout:%s serial:%d\n",
                        audioFilterSource.frequency, audioFilterSource.channels(),
                        av_get_sample_fmt_name(AVSampleFormat(audioFilterSource.sampleFormat)),
                        describeLayout(audioFilterSource.channelLayout).c_str(), lastSerial,
                        frame->sample_rate, frame->ch_layout.nb_channels,
                        av_get_sample_fmt_name(AVSampleFormat(frame->format)), describeLayout(layout).c_str(),
                        audioDecoder.packetSerial());
                    audioFilterSource.sampleFormat = frame->format;
                    av_channel_layout_uninit(&audioFilterSource.channelLayout);
                    av_channel_layout_copy(&audioFilterSource.channelLayout, &layout);
                    audioFilterSource.frequency = frame->sample_rate;
                    lastSerial = audioDecoder.packetSerial();
                    audioFilterChanged = false;
                    const std::string filters = options->audioFilters;
                    // Forced output makes the graph produce the device's layout and rate.
                    rebuildFailed =
                        buildAudioFilterGraph(filters.empty() ? nullptr : filters.c_str(), true) < 0;
                }
            }
        }
        av_channel_layout_uninit(&layout);
        if (rebuildFailed) {
            result = -1;
            break;
        }
        result = av_buffersrc_add_frame(audioFilterIn, frame.get());
        if (result < 0) {
            break;
        }
        // Every frame the sink has ready is moved into its own sampleQueue slot.
        while ((result = av_buffersink_get_frame_flags(audioFilterOut, frame.get(), 0)) >= 0) {
            Frame *slot = sampleQueue.peekWritable();
            if (!slot) {
                result = -1;
                break;
            }
            const AVRational timeBase = av_buffersink_get_time_base(audioFilterOut);
            // The timestamp is in seconds from the sink's time base, NaN when missing.
            slot->pts = frame->pts == AV_NOPTS_VALUE ? NAN : double(frame->pts) * av_q2d(timeBase);
            slot->pos = frame->pkt_pos;
            slot->serial = audioDecoder.packetSerial();
            // Duration in seconds, e.g. 1024 / 48000 ≈ 0.0213.
            slot->duration = av_q2d(AVRational{frame->nb_samples, frame->sample_rate});
            av_frame_move_ref(slot->frame, frame.get());
            sampleQueue.push();
            // Stops draining once a seek has changed the packet serial.
            if (audioPacketQueue.serial() != audioDecoder.packetSerial()) {
                break;
            }
        }
        // Marks this serial as finished, which fillAudioPreview checks to end a preview.
        if (result == AVERROR_EOF) {
            audioDecoder.setFinished(audioDecoder.packetSerial());
        }
    } while (result >= 0 || result == AVERROR(EAGAIN) || result == AVERROR_EOF);
    // The graph belongs to this thread's run and is freed when it ends.
    avfilter_graph_free(&audioFilterGraph);
    audioFilterIn = audioFilterOut = nullptr;
    return result;
}

// Decodes subtitles straight into the next free subpicture slot. It returns 0 once no slot is
// available or the decoder stops.
int VideoState::subtitleThread()
{
    for (;;) {
        Frame *slot = subpictureQueue.peekWritable();
        if (!slot) {
            return 0;
        }
        const int gotSubtitle =
            subtitleDecoder.decodeFrame(options->decoderReorderPts, nullptr, &slot->subtitle);
        if (gotSubtitle < 0) {
            return 0;
        }
        // Only graphics subtitles (format 0) are queued; other decoded subtitles are freed and the
        // slot is reused.
        if (gotSubtitle && slot->subtitle.format == 0) {
            // Subtitle timestamps are in AV_TIME_BASE units (microseconds) and become seconds; a
            // missing one becomes 0.
            slot->pts =
                slot->subtitle.pts != AV_NOPTS_VALUE ? double(slot->subtitle.pts) / AV_TIME_BASE : 0.0;
            slot->serial = subtitleDecoder.packetSerial();
            slot->width = subtitleDecoder.codecContext()->width;
            slot->height = subtitleDecoder.codecContext()->height;
            slot->uploaded = 0;
            subpictureQueue.push();
        } else if (gotSubtitle) {
            avsubtitle_free(&slot->subtitle);
        }
    }
}

// Replaces the video filter list with this text, or empties it when the text is empty. The flag
// makes videoThread rebuild at its next frame. Nothing changes if the lock fails or there are no
// options.
void VideoState::setVideoFilterGraph(const std::string &p_text)
{
    MutexLocker lock(videoFilterMutex);
    if (!lock || !options) {
        return;
    }
    options->videoFilters.clear();
    if (!p_text.empty()) {
        options->videoFilters.push_back(p_text);
    }
    videoFilterIndex = 0;
    videoFilterChanged = true;
}

void VideoState::setAudioFilterGraph(const std::string &p_text)
{
    MutexLocker lock(audioFilterMutex);
    if (!lock || !options) {
        return;
    }
    // audioThread sees the flag at its next frame and rebuilds the graph with this text.
    options->audioFilters = p_text;
    audioFilterChanged = true;
}

} // namespace ZuFFVideoPlayer
