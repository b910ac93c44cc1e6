/*
 * Builds per-stream codec option sets and reads a stream's display rotation for the playback
 * engine. codecOptionsForStream filters one shared option dictionary down to the keys that fit a
 * single stream and its codec, using matchStreamSpecifier for keys with a ":specifier" suffix.
 * streamInfoOptions runs that filter over every stream of a context into one array. That array
 * must be released with freeStreamInfoOptions. displayRotation turns a stream's display matrix
 * into a clockwise angle in degrees.
 */
#include "ZuFFHelper/ZuFFCommandLineUtil.h"

#include <cmath>
#include <cstring>
#include <string>

// The services the playback engine calls per stream, from its read and decoder threads.

namespace ZuFFHelper {

int ZuFFCommandLineUtil::matchStreamSpecifier(AVFormatContext *context, AVStream *stream,
                                              const char *specifier)
{
    // A negative result means the specifier could not be parsed, zero means it does not select
    // this stream, and positive means it does.
    const int result = avformat_match_stream_specifier(context, stream, specifier);
    if (result < 0) {
        av_log(context, AV_LOG_ERROR, "Invalid stream specifier: %s.\n", specifier);
    }
    return result;
}

AVDictionary *ZuFFCommandLineUtil::codecOptionsForStream(AVDictionary *options, AVCodecID codecId,
                                                         AVFormatContext *context, AVStream *stream,
                                                         const AVCodec *codec, int *error)
{
    if (error) {
        *error = 0;
    }
    // An output format on the context means the options go to encoders, otherwise to decoders; the
    // media-type flag is added below.
    int flags = context->oformat ? AV_OPT_FLAG_ENCODING_PARAM : AV_OPT_FLAG_DECODING_PARAM;
    char prefix = 0;
    const AVClass *codecClass = avcodec_get_class();
    if (!codec) {
        codec = context->oformat ? avcodec_find_encoder(codecId) : avcodec_find_decoder(codecId);
    }
    switch (stream->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        prefix = 'v';
        flags |= AV_OPT_FLAG_VIDEO_PARAM;
        break;
    case AVMEDIA_TYPE_AUDIO:
        prefix = 'a';
        flags |= AV_OPT_FLAG_AUDIO_PARAM;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        prefix = 's';
        flags |= AV_OPT_FLAG_SUBTITLE_PARAM;
        break;
    default:
        break;
    }

    AVDictionary *result = nullptr;
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // walks the whole dictionary in order.
    while ((entry = av_dict_get(options, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        // The dictionary is shared by the threads of the player, so the key is split into a
        // copy rather than cut in place.
        std::string key = entry->key;
        const size_t colon = key.find(':');
        if (colon != std::string::npos) {
            // For "b:v" on a video stream the specifier "v" matches, so the key is cut to "b"; on
            // an audio stream the match is 0 and the entry is skipped.
            const int match = matchStreamSpecifier(context, stream, entry->key + colon + 1);
            if (match == 0) {
                continue;
            }
            if (match < 0) {
                av_dict_free(&result);
                exitWithCode(1);
                if (error) {
                    *error = AVERROR(EINVAL);
                }
                return nullptr;
            }
            key.resize(colon);
        }
        const AVClass *privateClass = codec ? codec->priv_class : nullptr;
        // With no codec found, every key is kept, since there is no private class to test it
        // against.
        if (av_opt_find(&codecClass, key.c_str(), nullptr, flags, AV_OPT_SEARCH_FAKE_OBJ) || !codec ||
            (privateClass &&
             av_opt_find(&privateClass, key.c_str(), nullptr, flags, AV_OPT_SEARCH_FAKE_OBJ))) {
            av_dict_set(&result, key.c_str(), entry->value, 0);
        } else if (prefix && key[0] == prefix &&
                   av_opt_find(&codecClass, key.c_str() + 1, nullptr, flags, AV_OPT_SEARCH_FAKE_OBJ)) {
            av_dict_set(&result, key.c_str() + 1, entry->value, 0);
        }
    }
    return result;
}

AVDictionary **ZuFFCommandLineUtil::streamInfoOptions(AVFormatContext *context, AVDictionary *codecOptions,
                                                      int *error)
{
    if (error) {
        *error = 0;
    }
    // Zero streams gives null with the error left at 0, so callers tell this apart from a failure
    // by the error value.
    if (!context->nb_streams) {
        return nullptr;
    }
    // av_calloc zeroes the slots, so freeing after a failure partway through also passes the slots
    // not yet filled, which are still null.
    auto **options = static_cast<AVDictionary **>(av_calloc(context->nb_streams, sizeof(AVDictionary *)));
    if (!options) {
        av_log(nullptr, AV_LOG_ERROR, "Could not alloc memory for stream options.\n");
        if (error) {
            *error = AVERROR(ENOMEM);
        }
        return nullptr;
    }
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        int streamError = 0;
        options[i] = codecOptionsForStream(codecOptions, context->streams[i]->codecpar->codec_id, context,
                                           context->streams[i], nullptr, &streamError);
        if (streamError < 0) {
            freeStreamInfoOptions(options, context->nb_streams);
            if (error) {
                *error = streamError;
            }
            return nullptr;
        }
    }
    return options;
}

void ZuFFCommandLineUtil::freeStreamInfoOptions(AVDictionary **options, unsigned count)
{
    if (!options) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        av_dict_free(&options[i]);
    }
    av_free(options);
}

double ZuFFCommandLineUtil::displayRotation(const AVStream *stream)
{
    size_t size = 0;
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // A display matrix is 3x3 int32 values; anything shorter is treated as no rotation.
    if (!matrix || size < 9 * sizeof(int32_t)) {
        return 0;
    }
    // av_display_rotation_get gives a counterclockwise angle, so negating it gives a clockwise
    // one.
    double theta = -av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(theta)) {
        return 0;
    }
    // Into [-0.9, 359.1), so that an angle just below a whole turn reads as a small negative one.
    theta -= 360 * std::floor(theta / 360 + 0.9 / 360);
    // Example: 91 degrees is 1 from 90 and passes quietly; 45 is 45 from the nearest multiple, 0
    // or 90, and draws the warning.
    if (std::fabs(theta - 90 * std::round(theta / 90)) > 2) {
        av_log(nullptr, AV_LOG_WARNING,
               "Odd rotation angle of %.2f degrees: the picture is rotated by that angle, which may "
               "not be what the source meant.\n",
               theta);
    }
    return theta;
}

} // namespace ZuFFHelper
