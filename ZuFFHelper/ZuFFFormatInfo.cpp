#include "ZuFFHelper/ZuFFFormatInfo.h"

#include <algorithm>
#include <iterator>

#include "ZuFFHelper/ZuFFCodecInfo.h"

namespace ZuFFHelper {

namespace {

const ZuFFCodecInfo *findCodec(const ZuFFCodecInfo *p_default, const QVector<const ZuFFCodecInfo *> &p_codecs,
                               const QString &p_name)
{
    if (!p_default) {
        return nullptr;
    }
    for (const ZuFFCodecInfo *codec : p_codecs) {
        if (codec->name == p_name) {
            return codec;
        }
    }
    return nullptr;
}

// " VCs{h264(D) mpeg4 }": every codec, the default marked, each followed by a blank.
QString codecListText(const QString &p_label, const ZuFFCodecInfo *p_default,
                      const QVector<const ZuFFCodecInfo *> &p_codecs)
{
    if (p_codecs.isEmpty()) {
        return QString();
    }
    QString text = p_label + QLatin1Char('{');
    for (const ZuFFCodecInfo *codec : p_codecs) {
        text += codec->name;
        if (codec == p_default) {
            text += QStringLiteral("(D)");
        }
        text += QLatin1Char(' ');
    }
    return text + QLatin1Char('}');
}

// The audio muxers of FFmpeg 5.1 found so by writing two audio tracks with each, sorted.
// Most refuse the second track ("Exactly one MP3 audio stream is required"); the raw ones
// (adts, latm, the PCM formats, w64, ...) succeed and write a file of one stream that
// alternates between the tracks or cannot be read back. AMR has no encoder here, and its
// file holds one stream.
const char *const kOneAudioStreamMuxers[] = {
    "ac3",     "adts",     "adx",   "aiff",   "alaw",   "alp",    "amr",         "apm",    "aptx",
    "aptx_hd", "argo_asf", "ast",   "au",     "avm2",   "caf",    "chromaprint", "codec2", "codec2raw",
    "daud",    "dfpwm",    "dts",   "eac3",   "f32be",  "f32le",  "f64be",       "f64le",  "film_cpk",
    "flac",    "flv",      "g722",  "g723_1", "g726",   "g726le", "gsm",         "ircam",  "kvag",
    "latm",    "mlp",      "mmf",   "mp2",    "mp3",    "mulaw",  "mxf_opatom",  "roq",    "rso",
    "rtp",     "s16be",    "s16le", "s24be",  "s24le",  "s32be",  "s32le",       "s8",     "sbc",
    "smjpeg",  "sox",      "spdif", "swf",    "truehd", "tta",    "u16be",       "u16le",  "u24be",
    "u24le",   "u32be",    "u32le", "u8",     "vidc",   "voc",    "w64",         "wav",    "wsaud",
    "wv",
};

QString defaultCodecText(const QString &p_label, const ZuFFCodecInfo *p_default)
{
    return p_default ? p_label + p_default->name : QString();
}

} // namespace

bool ZuFFFormatInfo::isValid() const
{
    return !name.isEmpty() && !muxerName.isEmpty() && !longName.isEmpty() && !extensions.isEmpty() &&
           (defaultVideoCodec || defaultAudioCodec || defaultSubtitleCodec) &&
           (!videoCodecs.isEmpty() || !audioCodecs.isEmpty() || !subtitleCodecs.isEmpty());
}

bool ZuFFFormatInfo::supportsVideo() const
{
    return defaultVideoCodec && !videoCodecs.isEmpty();
}

bool ZuFFFormatInfo::supportsAudio() const
{
    return defaultAudioCodec && !audioCodecs.isEmpty();
}

bool ZuFFFormatInfo::supportsSubtitles() const
{
    return defaultSubtitleCodec && !subtitleCodecs.isEmpty();
}

const ZuFFCodecInfo *ZuFFFormatInfo::videoCodec(const QString &p_name) const
{
    return findCodec(defaultVideoCodec, videoCodecs, p_name);
}

const ZuFFCodecInfo *ZuFFFormatInfo::audioCodec(const QString &p_name) const
{
    return findCodec(defaultAudioCodec, audioCodecs, p_name);
}

const ZuFFCodecInfo *ZuFFFormatInfo::subtitleCodec(const QString &p_name) const
{
    return findCodec(defaultSubtitleCodec, subtitleCodecs, p_name);
}

bool ZuFFFormatInfo::holdsOneAudioStream(const QString &p_muxerName)
{
    const QByteArray name = p_muxerName.toLatin1();
    return std::binary_search(std::begin(kOneAudioStreamMuxers), std::end(kOneAudioStreamMuxers),
                              name.constData(),
                              [](const char *p_a, const char *p_b) { return qstrcmp(p_a, p_b) < 0; });
}

QString ZuFFFormatInfo::toString(bool p_detailed) const
{
    // Put together piece by piece rather than with arg(): the texts come from FFmpeg and
    // the pattern has ten places.
    QString patterns;
    for (const QString &extension : extensions) {
        patterns += QStringLiteral("*.") + extension + QLatin1Char(' ');
    }
    const QString core =
        name + QStringLiteral(" [") + longName + QStringLiteral("] (") + patterns + QLatin1Char(')');
    if (!p_detailed) {
        return core;
    }
    const QString kinds = QString(defaultVideoCodec ? QLatin1Char('V') : QLatin1Char('_')) +
                          (defaultAudioCodec ? QLatin1Char('A') : QLatin1Char('_')) +
                          (defaultSubtitleCodec ? QLatin1Char('S') : QLatin1Char('_')) + QLatin1Char(' ');
    return kinds + core + defaultCodecText(QStringLiteral(" DVC="), defaultVideoCodec) +
           defaultCodecText(QStringLiteral(" DAC="), defaultAudioCodec) +
           defaultCodecText(QStringLiteral(" DSC="), defaultSubtitleCodec) +
           codecListText(QStringLiteral(" VCs"), defaultVideoCodec, videoCodecs) +
           codecListText(QStringLiteral(" ACs"), defaultAudioCodec, audioCodecs) +
           codecListText(QStringLiteral(" SCs"), defaultSubtitleCodec, subtitleCodecs);
}

} // namespace ZuFFHelper
