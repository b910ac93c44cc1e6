/*
 * Reads, writes, checks and compares one record of output conversion settings: a format, a file
 * extension, and for video, audio and subtitles a mode, a codec and numeric parameters. Both
 * element kinds are read through one template, and writing goes through xmlAttributes(), the same
 * list the preset database tallies to size its files. The extension choice, the writability check
 * and equality all consult the format catalogue of the application instance. When no application
 * or catalogue exists, equality compares every stream kind and isWritable() returns true.
 */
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

// The settings file reads a document, the preset files read element by element: both
// element kinds answer attribute() alike.
template <typename Element> qint32 intAttribute(const Element &p_element, const QString &p_name)
{
    // toInt gives 0 for text that is no integer or out of range.
    return p_element.attribute(p_name, QStringLiteral("0")).toInt(nullptr, 10);
}

// Every field is overwritten: a missing attribute gives an empty name or 0, so reading a record
// into an existing one never keeps old values.
template <typename Element> void readFields(ZuConversionSettings &p_settings, const Element &p_element)
{
    p_settings.DstFormatName = p_element.attribute(QStringLiteral("DstFormatName"));
    p_settings.DstFilenameExtension = p_element.attribute(QStringLiteral("DstFilenameExtension"));
    p_settings.DstVideoCodecName = p_element.attribute(QStringLiteral("DstVideoCodecName"));
    p_settings.DstAudioCodecName = p_element.attribute(QStringLiteral("DstAudioCodecName"));
    p_settings.DstSubtitleCodecName = p_element.attribute(QStringLiteral("DstSubtitleCodecName"));
    p_settings.DstVideoMode = intAttribute(p_element, QStringLiteral("DstVideoMode"));
    p_settings.DstAudioMode = intAttribute(p_element, QStringLiteral("DstAudioMode"));
    p_settings.DstSubtitleMode = intAttribute(p_element, QStringLiteral("DstSubtitleMode"));
    // A frame rate that is not a number reads as 0, like the integer fields.
    p_settings.DstVideoFrameRate =
        p_element.attribute(QStringLiteral("DstVideoFrameRate"), QStringLiteral("0")).toDouble();
    p_settings.DstVideoResolutionX = intAttribute(p_element, QStringLiteral("DstVideoResolutionX"));
    p_settings.DstVideoResolutionY = intAttribute(p_element, QStringLiteral("DstVideoResolutionY"));
    p_settings.DstVideoAspectRatioNum = intAttribute(p_element, QStringLiteral("DstVideoAspectRatioNum"));
    p_settings.DstVideoAspectRatioDen = intAttribute(p_element, QStringLiteral("DstVideoAspectRatioDen"));
    p_settings.DstVideoBitrate = intAttribute(p_element, QStringLiteral("DstVideoBitrate"));
    p_settings.DstAudioChannels = intAttribute(p_element, QStringLiteral("DstAudioChannels"));
    // Read as unsigned 64-bit in base 10, matching how xmlAttributes() writes it, so layouts with
    // the high bit set survive a round trip.
    p_settings.DstAudioChannelLayoutBits =
        p_element.attribute(QStringLiteral("DstAudioChannelLayoutBits"), QStringLiteral("0"))
            .toULongLong(nullptr, 10);
    p_settings.DstAudioSampleRate = intAttribute(p_element, QStringLiteral("DstAudioSampleRate"));
    p_settings.DstAudioBitrate = intAttribute(p_element, QStringLiteral("DstAudioBitrate"));
}

} // namespace

// A null element leaves every field as the declaration initialises it.
ZuConversionSettings::ZuConversionSettings(const QDomElement *p_element)
{
    if (p_element) {
        readFromXmlElement(*p_element);
    }
}

// Always succeeds: bad values fall back to 0 or empty rather than failing the read.
bool ZuConversionSettings::readFromXmlElement(const QDomElement &p_element)
{
    readFields(*this, p_element);
    return true;
}

bool ZuConversionSettings::readFromXmlElement(const ZuXmlElement &p_element)
{
    readFields(*this, p_element);
    return true;
}

bool ZuConversionSettings::writeToXmlElement(QDomElement p_element) const
{
    // The QDomElement is taken by value, but Qt's DOM handles share their node, so the attributes
    // land on the caller's element.
    for (const auto &attribute : xmlAttributes()) {
        p_element.setAttribute(attribute.first, attribute.second);
    }
    return true;
}

// Names must match those in readFields(). The frame rate keeps six significant digits, so
// 29.97002997 is written as 29.97, and a written record can compare unequal to the one it came
// from.
ZuXmlFile::Attributes ZuConversionSettings::xmlAttributes() const
{
    return {
        {QStringLiteral("DstFormatName"), DstFormatName},
        {QStringLiteral("DstFilenameExtension"), DstFilenameExtension},
        {QStringLiteral("DstVideoCodecName"), DstVideoCodecName},
        {QStringLiteral("DstAudioCodecName"), DstAudioCodecName},
        {QStringLiteral("DstSubtitleCodecName"), DstSubtitleCodecName},
        {QStringLiteral("DstVideoMode"), QString::number(DstVideoMode)},
        {QStringLiteral("DstAudioMode"), QString::number(DstAudioMode)},
        {QStringLiteral("DstSubtitleMode"), QString::number(DstSubtitleMode)},
        {QStringLiteral("DstVideoFrameRate"), QString::number(DstVideoFrameRate, 'g', 6)},
        {QStringLiteral("DstVideoResolutionX"), QString::number(DstVideoResolutionX)},
        {QStringLiteral("DstVideoResolutionY"), QString::number(DstVideoResolutionY)},
        {QStringLiteral("DstVideoAspectRatioNum"), QString::number(DstVideoAspectRatioNum)},
        {QStringLiteral("DstVideoAspectRatioDen"), QString::number(DstVideoAspectRatioDen)},
        {QStringLiteral("DstVideoBitrate"), QString::number(DstVideoBitrate)},
        {QStringLiteral("DstAudioChannels"), QString::number(DstAudioChannels)},
        {QStringLiteral("DstAudioChannelLayoutBits"), QString::number(DstAudioChannelLayoutBits)},
        {QStringLiteral("DstAudioSampleRate"), QString::number(DstAudioSampleRate)},
        {QStringLiteral("DstAudioBitrate"), QString::number(DstAudioBitrate)},
    };
}

// Returns an empty string for an unknown format or one without extensions. Every format but
// image2, and image2 with a single extension, gives its first extension.
QString ZuConversionSettings::automaticFileExtension() const
{
    const ZuFFHelper::ZuFFFormatInfo *format = catalogFormat(DstFormatName);
    if (!format || format->extensions.isEmpty()) {
        return QString();
    }
    const QStringList &extensions = format->extensions;
    // Example: for image2 with extensions jpeg and png and the codec mjpeg, no extension is an
    // exact match. The second loop finds that mjpeg ends with jpeg and returns jpeg.
    if (extensions.size() == 1 || format->name != QLatin1String("image2")) {
        return extensions.first();
    }
    // An image sequence takes the extension that matches its picture codec.
    for (const QString &extension : extensions) {
        if (DstVideoCodecName == extension) {
            return extension;
        }
    }
    // Runs only after the exact-match loop, so an exact match wins over a prefix or suffix match
    // that comes earlier in the list.
    for (const QString &extension : extensions) {
        if (DstVideoCodecName.startsWith(extension) || DstVideoCodecName.endsWith(extension)) {
            return extension;
        }
    }
    return extensions.first();
}

// Without a catalogue nothing can be checked, so the record passes. With a catalogue, a format
// name it lacks fails.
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
        // A kind fails only when the format holds it, the mode is Enabled, a codec is named, and
        // the format has no such codec.
        return !p_held || p_mode != Enabled || p_codec.isEmpty() || p_found;
    };
    return accepts(format->supportsVideo(), DstVideoMode, DstVideoCodecName,
                   format->videoCodec(DstVideoCodecName)) &&
           accepts(format->supportsAudio(), DstAudioMode, DstAudioCodecName,
                   format->audioCodec(DstAudioCodecName)) &&
           accepts(format->supportsSubtitles(), DstSubtitleMode, DstSubtitleCodecName,
                   format->subtitleCodec(DstSubtitleCodecName));
}

// Only fields that reach the output are compared. Parameters of a stream that is not Enabled, or
// of a kind the format cannot hold, are ignored. For example, two audio-only records whose video
// codecs differ still compare equal.
bool ZuConversionSettings::operator==(const ZuConversionSettings &p_other) const
{
    if (DstFormatName != p_other.DstFormatName || DstFilenameExtension != p_other.DstFilenameExtension) {
        return false;
    }
    // Both records have the same format name here, so one lookup serves both. An unknown format,
    // or no catalogue, compares all three kinds.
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
        // Like video, the audio parameters matter only when audio is Enabled; equal modes suffice
        // otherwise.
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
