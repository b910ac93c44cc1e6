#include "presets/ZuConversionSettings.h"

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"

namespace {

// The catalogue entry of a format, or null when the format is unknown or no catalogue
// exists: records are compared and named in tests and after the shutdown as well.
const ZuFFHelper::ZuFFFormatInfo *catalogFormat(const QString &p_name)
{
    const ZuApplication *app = ZuApplication::instance();
    const ZuFFHelper::ZuFFCatalog *catalog = app ? app->ffCatalog() : nullptr;
    return catalog ? catalog->format(p_name) : nullptr;
}

qint32 intAttribute(const QDomElement &p_element, const QString &p_name)
{
    // toInt gives 0 for text that is no integer or out of range.
    return p_element.attribute(p_name, QStringLiteral("0")).toInt(nullptr, 10);
}

} // namespace

ZuConversionSettings::ZuConversionSettings(const QDomElement *p_element)
{
    if (p_element) {
        readFromXmlElement(*p_element);
    }
}

bool ZuConversionSettings::readFromXmlElement(const QDomElement &p_element)
{
    DstFormatName = p_element.attribute(QStringLiteral("DstFormatName"));
    DstFilenameExtension = p_element.attribute(QStringLiteral("DstFilenameExtension"));
    DstVideoCodecName = p_element.attribute(QStringLiteral("DstVideoCodecName"));
    DstAudioCodecName = p_element.attribute(QStringLiteral("DstAudioCodecName"));
    DstSubtitleCodecName = p_element.attribute(QStringLiteral("DstSubtitleCodecName"));
    DstVideoMode = intAttribute(p_element, QStringLiteral("DstVideoMode"));
    DstAudioMode = intAttribute(p_element, QStringLiteral("DstAudioMode"));
    DstSubtitleMode = intAttribute(p_element, QStringLiteral("DstSubtitleMode"));
    DstVideoFrameRate =
        p_element.attribute(QStringLiteral("DstVideoFrameRate"), QStringLiteral("0")).toDouble();
    DstVideoResolutionX = intAttribute(p_element, QStringLiteral("DstVideoResolutionX"));
    DstVideoResolutionY = intAttribute(p_element, QStringLiteral("DstVideoResolutionY"));
    DstVideoAspectRatioNum = intAttribute(p_element, QStringLiteral("DstVideoAspectRatioNum"));
    DstVideoAspectRatioDen = intAttribute(p_element, QStringLiteral("DstVideoAspectRatioDen"));
    DstVideoBitrate = intAttribute(p_element, QStringLiteral("DstVideoBitrate"));
    DstAudioChannels = intAttribute(p_element, QStringLiteral("DstAudioChannels"));
    DstAudioChannelLayoutBits =
        p_element.attribute(QStringLiteral("DstAudioChannelLayoutBits"), QStringLiteral("0"))
            .toULongLong(nullptr, 10);
    DstAudioSampleRate = intAttribute(p_element, QStringLiteral("DstAudioSampleRate"));
    DstAudioBitrate = intAttribute(p_element, QStringLiteral("DstAudioBitrate"));
    return true;
}

bool ZuConversionSettings::writeToXmlElement(QDomElement p_element) const
{
    p_element.setAttribute(QStringLiteral("DstFormatName"), DstFormatName);
    p_element.setAttribute(QStringLiteral("DstFilenameExtension"), DstFilenameExtension);
    p_element.setAttribute(QStringLiteral("DstVideoCodecName"), DstVideoCodecName);
    p_element.setAttribute(QStringLiteral("DstAudioCodecName"), DstAudioCodecName);
    p_element.setAttribute(QStringLiteral("DstSubtitleCodecName"), DstSubtitleCodecName);
    p_element.setAttribute(QStringLiteral("DstVideoMode"), QString::number(DstVideoMode));
    p_element.setAttribute(QStringLiteral("DstAudioMode"), QString::number(DstAudioMode));
    p_element.setAttribute(QStringLiteral("DstSubtitleMode"), QString::number(DstSubtitleMode));
    p_element.setAttribute(QStringLiteral("DstVideoFrameRate"), QString::number(DstVideoFrameRate, 'g', 6));
    p_element.setAttribute(QStringLiteral("DstVideoResolutionX"), QString::number(DstVideoResolutionX));
    p_element.setAttribute(QStringLiteral("DstVideoResolutionY"), QString::number(DstVideoResolutionY));
    p_element.setAttribute(QStringLiteral("DstVideoAspectRatioNum"), QString::number(DstVideoAspectRatioNum));
    p_element.setAttribute(QStringLiteral("DstVideoAspectRatioDen"), QString::number(DstVideoAspectRatioDen));
    p_element.setAttribute(QStringLiteral("DstVideoBitrate"), QString::number(DstVideoBitrate));
    p_element.setAttribute(QStringLiteral("DstAudioChannels"), QString::number(DstAudioChannels));
    p_element.setAttribute(QStringLiteral("DstAudioChannelLayoutBits"),
                           QString::number(DstAudioChannelLayoutBits));
    p_element.setAttribute(QStringLiteral("DstAudioSampleRate"), QString::number(DstAudioSampleRate));
    p_element.setAttribute(QStringLiteral("DstAudioBitrate"), QString::number(DstAudioBitrate));
    return true;
}

QString ZuConversionSettings::automaticFileExtension() const
{
    const ZuFFHelper::ZuFFFormatInfo *format = catalogFormat(DstFormatName);
    if (!format || format->extensions.isEmpty()) {
        return QString();
    }
    const QStringList &extensions = format->extensions;
    if (extensions.size() == 1 || format->name != QLatin1String("image2")) {
        return extensions.first();
    }
    // An image sequence takes the extension that matches its picture codec.
    for (const QString &extension : extensions) {
        if (DstVideoCodecName == extension) {
            return extension;
        }
    }
    for (const QString &extension : extensions) {
        if (DstVideoCodecName.startsWith(extension) || DstVideoCodecName.endsWith(extension)) {
            return extension;
        }
    }
    return extensions.first();
}

bool ZuConversionSettings::isWritable() const
{
    const ZuApplication *app = ZuApplication::instance();
    if (!app || !app->ffCatalog()) {
        return true;
    }
    const ZuFFHelper::ZuFFFormatInfo *format = app->ffCatalog()->format(DstFormatName);
    if (!format) {
        return false;
    }
    // An empty codec name leaves the choice to the format; a kind the format cannot hold
    // stays out of the output whatever it names.
    const auto accepts = [](bool p_held, qint32 p_mode, const QString &p_codec, const void *p_found) {
        return !p_held || p_mode != Enabled || p_codec.isEmpty() || p_found;
    };
    return accepts(format->supportsVideo(), DstVideoMode, DstVideoCodecName,
                   format->videoCodec(DstVideoCodecName)) &&
           accepts(format->supportsAudio(), DstAudioMode, DstAudioCodecName,
                   format->audioCodec(DstAudioCodecName)) &&
           accepts(format->supportsSubtitles(), DstSubtitleMode, DstSubtitleCodecName,
                   format->subtitleCodec(DstSubtitleCodecName));
}

bool ZuConversionSettings::operator==(const ZuConversionSettings &p_other) const
{
    if (DstFormatName != p_other.DstFormatName || DstFilenameExtension != p_other.DstFilenameExtension) {
        return false;
    }
    const ZuFFHelper::ZuFFFormatInfo *format = catalogFormat(DstFormatName);
    if (!format || format->supportsVideo()) {
        if (DstVideoMode != p_other.DstVideoMode) {
            return false;
        }
        // A NaN frame rate equals nothing, itself included, as double comparison has it.
        if (DstVideoMode == Enabled && (DstVideoCodecName != p_other.DstVideoCodecName ||
                                        !(DstVideoFrameRate == p_other.DstVideoFrameRate) ||
                                        DstVideoResolutionX != p_other.DstVideoResolutionX ||
                                        DstVideoResolutionY != p_other.DstVideoResolutionY ||
                                        DstVideoAspectRatioNum != p_other.DstVideoAspectRatioNum ||
                                        DstVideoAspectRatioDen != p_other.DstVideoAspectRatioDen ||
                                        DstVideoBitrate != p_other.DstVideoBitrate)) {
            return false;
        }
    }
    if (!format || format->supportsAudio()) {
        if (DstAudioMode != p_other.DstAudioMode) {
            return false;
        }
        if (DstAudioMode == Enabled &&
            (DstAudioCodecName != p_other.DstAudioCodecName || DstAudioChannels != p_other.DstAudioChannels ||
             DstAudioChannelLayoutBits != p_other.DstAudioChannelLayoutBits ||
             DstAudioSampleRate != p_other.DstAudioSampleRate ||
             DstAudioBitrate != p_other.DstAudioBitrate)) {
            return false;
        }
    }
    if (!format || format->supportsSubtitles()) {
        if (DstSubtitleMode != p_other.DstSubtitleMode) {
            return false;
        }
        if (DstSubtitleMode == Enabled && DstSubtitleCodecName != p_other.DstSubtitleCodecName) {
            return false;
        }
    }
    return true;
}
