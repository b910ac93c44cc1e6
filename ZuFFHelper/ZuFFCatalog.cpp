/*
 * Builds a catalog of what the linked ffmpeg libraries can produce: value lists read from CSV
 * resources, the standard channel layouts, codecs that have both an encoder and a decoder, and
 * non-device muxers with their audio codecs. The full constructor's order matters. Layouts come
 * before codecs because audio codecs store pointers to layout entries, and codecs come before
 * formats because formats store pointers to codec entries. These pointers point into
 * m_channelLayouts and m_codecs, so those vectors must not be changed after the scan. The second
 * constructor takes ready-made formats and scans neither codecs nor muxers.
 */
#include "ZuFFHelper/ZuFFCatalog.h"

#include <algorithm>
#include <array>

#include <QFile>
#include <QSet>
#include <QTextStream>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFHelper {

namespace {

// The standard layouts in the order of libavutil's AV_CH_LAYOUT_ constants.
constexpr std::array<quint64, 28> standardLayoutMasks = {AV_CH_LAYOUT_MONO,
                                                         AV_CH_LAYOUT_STEREO,
                                                         AV_CH_LAYOUT_2POINT1,
                                                         AV_CH_LAYOUT_2_1,
                                                         AV_CH_LAYOUT_SURROUND,
                                                         AV_CH_LAYOUT_3POINT1,
                                                         AV_CH_LAYOUT_4POINT0,
                                                         AV_CH_LAYOUT_4POINT1,
                                                         AV_CH_LAYOUT_2_2,
                                                         AV_CH_LAYOUT_QUAD,
                                                         AV_CH_LAYOUT_5POINT0,
                                                         AV_CH_LAYOUT_5POINT1,
                                                         AV_CH_LAYOUT_5POINT0_BACK,
                                                         AV_CH_LAYOUT_5POINT1_BACK,
                                                         AV_CH_LAYOUT_6POINT0,
                                                         AV_CH_LAYOUT_6POINT0_FRONT,
                                                         AV_CH_LAYOUT_HEXAGONAL,
                                                         AV_CH_LAYOUT_6POINT1,
                                                         AV_CH_LAYOUT_6POINT1_BACK,
                                                         AV_CH_LAYOUT_6POINT1_FRONT,
                                                         AV_CH_LAYOUT_7POINT0,
                                                         AV_CH_LAYOUT_7POINT0_FRONT,
                                                         AV_CH_LAYOUT_7POINT1,
                                                         AV_CH_LAYOUT_7POINT1_WIDE,
                                                         AV_CH_LAYOUT_7POINT1_WIDE_BACK,
                                                         AV_CH_LAYOUT_OCTAGONAL,
                                                         AV_CH_LAYOUT_HEXADECAGONAL,
                                                         AV_CH_LAYOUT_STEREO_DOWNMIX};

// The sizes the h263 encoder accepts (sub-QCIF to 16CIF).
constexpr std::array<std::array<int, 2>, 5> h263Sizes = {
    {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}}};

// One buffer size is shared by the layout names and the channel names and descriptions that
// libavutil writes.
constexpr int textBufferSize = 2048;

// The entries of a CSV value list: every line after the header that p_parse accepts.
template <typename Value, typename Parse> QVector<Value> readValueList(const QString &p_path, Parse p_parse)
{
    QVector<Value> values;
    QFile file(p_path);
    // A missing or unreadable resource yields an empty list rather than an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return values;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The first line is the header and is discarded unread, so a file with only a header yields
    // nothing.
    stream.readLine();
    while (!stream.atEnd()) {
        // Each line gets a freshly constructed value, and a line the parser rejects is simply not
        // appended.
        Value value;
        if (p_parse(stream.readLine(), value)) {
            values.append(value);
        }
    }
    return values;
}

// A decimal integer with optional white space around it; false for anything else.
bool parseInteger(const QString &p_text, qint32 &p_value)
{
    bool ok = false;
    // Base 10 only: " 44100 " gives 44100, while "1.5", "0x10" and empty text fail.
    p_value = p_text.trimmed().toInt(&ok, 10);
    return ok;
}

QString channelText(int (*p_describe)(char *, size_t, enum AVChannel), AVChannel p_channel)
{
    char buffer[textBufferSize] = {};
    // A negative result means the library could not name the channel, and an empty text is
    // returned.
    if (p_describe(buffer, sizeof buffer, p_channel) < 0) {
        return QString();
    }
    return QString::fromUtf8(buffer);
}

ZuFFChannelLayoutInfo makeChannelLayout(quint64 p_mask)
{
    ZuFFChannelLayoutInfo info;
    info.mask = p_mask;
    AVChannelLayout layout = {};
    // A mask the library rejects, or one with no channels, returns info holding only the mask;
    // scanChannelLayouts keeps it only if isValid accepts it.
    if (av_channel_layout_from_mask(&layout, p_mask) < 0 || layout.nb_channels <= 0) {
        return info;
    }
    char name[textBufferSize] = {};
    if (av_channel_layout_describe(&layout, name, sizeof name) >= 0) {
        info.name = QString::fromUtf8(name);
    }
    for (int i = 0; i < layout.nb_channels; ++i) {
        const AVChannel channel = av_channel_layout_channel_from_index(&layout, unsigned(i));
        ZuFFChannelInfo channelInfo;
        // Only channels 0 to 63 fit as one bit of a 64-bit mask (channel 1 gives mask 2); any
        // other channel is appended as a default-constructed entry.
        if (channel >= 0 && channel < 64) {
            channelInfo.mask = quint64(1) << channel;
            channelInfo.name = channelText(av_channel_name, channel);
            channelInfo.description = channelText(av_channel_description, channel);
            channelInfo.index = av_channel_layout_index_from_channel(&layout, channel);
        }
        info.channels.append(channelInfo);
    }
    av_channel_layout_uninit(&layout);
    return info;
}

} // namespace

bool isDeviceClass(const AVClass *p_class)
{
    // The range covers every device category that libavutil lists between video output and device
    // input, so a muxer with any of them is skipped.
    return p_class && p_class->category >= AV_CLASS_CATEGORY_DEVICE_VIDEO_OUTPUT &&
           p_class->category <= AV_CLASS_CATEGORY_DEVICE_INPUT;
}

ZuFFCatalog::ZuFFCatalog()
{
    readValueLists();
    scanChannelLayouts();
    scanCodecs();
    scanFormats();
}

ZuFFCatalog::ZuFFCatalog(const QVector<ZuFFFormatInfo> &p_formats) : m_formats(p_formats)
{
    readValueLists();
    scanChannelLayouts();
}

const ZuFFFormatInfo *ZuFFCatalog::format(const QString &p_name) const
{
    // A linear search that returns the first match; names are unique after scanFormats renames
    // duplicates.
    for (const ZuFFFormatInfo &format : m_formats) {
        if (format.name == p_name) {
            return &format;
        }
    }
    return nullptr;
}

const ZuFFChannelLayoutInfo *ZuFFCatalog::channelLayout(quint64 p_mask) const
{
    for (const ZuFFChannelLayoutInfo &layout : m_channelLayouts) {
        if (layout.mask == p_mask) {
            return &layout;
        }
    }
    return nullptr;
}

QVector<qint32> ZuFFCatalog::readPositiveIntegers(const QString &p_path)
{
    return readValueList<qint32>(p_path, [](const QString &p_line, qint32 &p_value) {
        // Zero and negative numbers are dropped along with unparsable lines.
        return parseInteger(p_line, p_value) && p_value > 0;
    });
}

QVector<double> ZuFFCatalog::readFrameRates(const QString &p_path)
{
    return readValueList<double>(p_path, [](const QString &p_line, double &p_value) {
        bool ok = false;
        p_value = p_line.trimmed().toDouble(&ok);
        return ok && p_value > 0;
    });
}

QVector<ZuFFAspectRatio> ZuFFCatalog::readAspectRatios(const QString &p_path)
{
    return readValueList<ZuFFAspectRatio>(p_path, [](const QString &p_line, ZuFFAspectRatio &p_ratio) {
        const QStringList parts = p_line.split(QLatin1Char(','));
        // Columns after the second are ignored, and both terms must be at least 1: "16,9" gives
        // 16/9, while "16,0" is dropped.
        return parts.size() >= 2 && parseInteger(parts.at(0), p_ratio.num) &&
               parseInteger(parts.at(1), p_ratio.den) && p_ratio.num >= 1 && p_ratio.den >= 1;
    });
}

QVector<ZuFFScreenResolution> ZuFFCatalog::readScreenResolutions(const QString &p_path)
{
    return readValueList<ZuFFScreenResolution>(
        p_path, [](const QString &p_line, ZuFFScreenResolution &p_resolution) {
            const QStringList parts = p_line.split(QLatin1Char(','));
            // The columns are hint, width, height, aspect numerator and aspect denominator; the
            // hint may be empty.
            if (parts.size() < 5) {
                return false;
            }
            p_resolution.hint = parts.at(0);
            return parseInteger(parts.at(1), p_resolution.width) &&
                   parseInteger(parts.at(2), p_resolution.height) &&
                   parseInteger(parts.at(3), p_resolution.aspectNum) &&
                   parseInteger(parts.at(4), p_resolution.aspectDen) && p_resolution.isValid();
        });
}

void ZuFFCatalog::readValueLists()
{
    m_sampleRates = readPositiveIntegers(QStringLiteral(":/ZuFFHelper/sample_rates.csv"));
    m_audioBitrates = readPositiveIntegers(QStringLiteral(":/ZuFFHelper/audio_bitrates.csv"));
    m_videoBitrates = readPositiveIntegers(QStringLiteral(":/ZuFFHelper/video_bitrates.csv"));
    m_frameRates = readFrameRates(QStringLiteral(":/ZuFFHelper/frame_rates.csv"));
    m_aspectRatios = readAspectRatios(QStringLiteral(":/ZuFFHelper/aspect_ratios.csv"));
    m_screenResolutions = readScreenResolutions(QStringLiteral(":/ZuFFHelper/screen_resolutions.csv"));
}

void ZuFFCatalog::scanChannelLayouts()
{
    // The order of standardLayoutMasks becomes the order of m_channelLayouts, and rejected masks
    // leave no gap.
    for (const quint64 mask : standardLayoutMasks) {
        ZuFFChannelLayoutInfo layout = makeChannelLayout(mask);
        if (layout.isValid()) {
            m_channelLayouts.append(layout);
        }
    }
}

void ZuFFCatalog::scanCodecs()
{
    for (const AVCodecDescriptor *descriptor = avcodec_descriptor_next(nullptr); descriptor;
         descriptor = avcodec_descriptor_next(descriptor)) {
        ZuFFCodecInfo codec;
        codec.id = descriptor->id;
        codec.mediaType = descriptor->type;
        codec.name = QString::fromUtf8(descriptor->name);
        codec.longName = QString::fromUtf8(descriptor->long_name);
        codec.hasDecoder = avcodec_find_decoder(descriptor->id) != nullptr;
        const AVCodec *encoder = avcodec_find_encoder(descriptor->id);
        codec.hasEncoder = encoder != nullptr;
        // A codec lacking either an encoder or a decoder is left out of the catalog.
        if (!codec.hasEncoder || !codec.hasDecoder) {
            continue;
        }
        if (codec.mediaType == ZuFFCodecInfo::Video) {
            // A null list means any rate is accepted; otherwise the walk stops at the first entry
            // with a zero numerator or denominator.
            codec.anyFrameRate = !encoder->supported_framerates;
            for (const AVRational *rate = encoder->supported_framerates;
                 rate && rate->num != 0 && rate->den != 0; ++rate) {
                codec.frameRates.append(double(rate->num) / rate->den);
            }
            // h263 accepts only its fixed sizes, so free sizing is switched off and those sizes
            // are listed.
            if (codec.name == QLatin1String("h263")) {
                codec.anySize = false;
                for (const auto &size : h263Sizes) {
                    codec.sizes.append(QSize(size[0], size[1]));
                }
            }
        } else if (codec.mediaType == ZuFFCodecInfo::Audio) {
            // The list ends at the first entry below 1; a null list leaves sampleRates empty.
            for (const int *rate = encoder->supported_samplerates; rate && *rate >= 1; ++rate) {
                codec.sampleRates.append(*rate);
            }
            const AVChannelLayout *layouts = encoder->ch_layouts;
            // Any layout is allowed when there is no list or when the list starts with its
            // terminator entry of zero channels.
            codec.anyChannelLayout = !layouts || layouts->nb_channels == 0;
            for (const AVChannelLayout *layout = layouts; layout && layout->nb_channels != 0; ++layout) {
                // Layouts outside the standard masks (ambisonic, custom orders) are dropped.
                const ZuFFChannelLayoutInfo *known =
                    layout->order == AV_CHANNEL_ORDER_NATIVE ? channelLayout(layout->u.mask) : nullptr;
                if (known) {
                    codec.channelLayouts.append(known);
                }
            }
            // The dts encoder's own list is not to be offered.
            if (codec.name == QLatin1String("dts")) {
                codec.anyChannelLayout = false;
                codec.channelLayouts.clear();
            }
        }
        if (codec.isValid()) {
            m_codecs.append(codec);
        }
    }
    // Sorting by media type and then by case-sensitive name must finish before fillAudioCodecs
    // takes pointers into m_codecs. Equal keys keep descriptor order.
    std::stable_sort(m_codecs.begin(), m_codecs.end(),
                     [](const ZuFFCodecInfo &p_a, const ZuFFCodecInfo &p_b) {
                         if (p_a.mediaType != p_b.mediaType) {
                             return p_a.mediaType < p_b.mediaType;
                         }
                         return QString::compare(p_a.name, p_b.name, Qt::CaseSensitive) < 0;
                     });
}

void ZuFFCatalog::fillAudioCodecs(ZuFFFormatInfo &p_format) const
{
    const AVOutputFormat *muxer = p_format.muxer;
    for (const ZuFFCodecInfo &codec : m_codecs) {
        // The muxer's preferred audio codec id picks the default, whatever type the matching
        // catalog entry has.
        if (muxer->audio_codec != AV_CODEC_ID_NONE && codec.id == muxer->audio_codec) {
            p_format.defaultAudioCodec = &codec;
        }
        if (codec.mediaType == ZuFFCodecInfo::Audio &&
            avformat_query_codec(muxer, AVCodecID(codec.id), FF_COMPLIANCE_NORMAL) == 1) {
            p_format.audioCodecs.append(&codec);
        }
    }
    if (p_format.defaultAudioCodec) {
        // A default that the query did not list is appended at the end. Without a default, the
        // first listed codec (the first by name among audio codecs) becomes the default.
        if (!p_format.audioCodecs.contains(p_format.defaultAudioCodec)) {
            p_format.audioCodecs.append(p_format.defaultAudioCodec);
        }
    } else if (!p_format.audioCodecs.isEmpty()) {
        p_format.defaultAudioCodec = p_format.audioCodecs.first();
    }
}

void ZuFFCatalog::scanFormats()
{
    m_excludedMuxerNames = QStringList{QStringLiteral("asf_stream")};
    QSet<QString> usedKeys;
    void *iteration = nullptr;
    while (const AVOutputFormat *muxer = av_muxer_iterate(&iteration)) {
        // Device muxers such as screen or sound outputs are not file formats and are skipped.
        if (isDeviceClass(muxer->priv_class)) {
            continue;
        }
        ZuFFFormatInfo format;
        format.muxer = muxer;
        format.name = QString::fromUtf8(muxer->name);
        format.muxerName = format.name;
        format.longName = QString::fromUtf8(muxer->long_name);
        format.extensions = QString::fromUtf8(muxer->extensions).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A muxer without extensions uses its own name as its only extension, and
        // extensionFromName records that.
        if (format.extensions.isEmpty()) {
            format.extensionFromName = true;
            format.extensions.append(format.muxerName);
        }
        format.defaultExtension = format.extensions.first();
        fillAudioCodecs(format);
        // Codecs are filled before this check, so a format that isValid rejects has still gone
        // through the codec walk.
        if (m_excludedMuxerNames.contains(format.muxerName) || !format.isValid()) {
            continue;
        }
        if (usedKeys.contains(format.name)) {
            QString key;
            // A repeated name gets the lowest free number from 2 upward while muxerName keeps the
            // real name: if "foo" and "foo2" are taken, the key becomes "foo3". If no key is free
            // up to one million, the format is dropped.
            for (int number = 2; number <= 1000000 && key.isEmpty(); ++number) {
                const QString candidate = format.muxerName + QString::number(number);
                if (!usedKeys.contains(candidate)) {
                    key = candidate;
                }
            }
            if (key.isEmpty()) {
                continue;
            }
            format.name = key;
        }
        usedKeys.insert(format.name);
        m_formats.append(format);
    }
}

} // namespace ZuFFHelper
