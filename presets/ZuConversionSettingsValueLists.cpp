/*
 * Builds the rows of the conversion editor's choice lists from a media catalog and a stored
 * settings record. It also parses text typed into the editable lists back into settings values.
 * Each List carries entries of text, tool tip and value, a current row and, when no row holds the
 * stored value, an edit text. The current row is chosen in layers: first a reserved row for the
 * record's Automatic or Keep original numbers, then the last entry matching the stored value, then
 * settleCurrentRow. Lists that depend on a format or codec come back empty when the record names
 * none the catalog knows. The parse functions accept the same reserved words and unit suffixes the
 * lists display.
 */
#include "presets/ZuConversionSettingsValueLists.h"

#include <cmath>

#include <QCoreApplication>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuConversionSettings.h"

using ZuFFHelper::ZuFFCatalog;
using ZuFFHelper::ZuFFChannelLayoutInfo;
using ZuFFHelper::ZuFFCodecInfo;
using ZuFFHelper::ZuFFFormatInfo;

namespace {

// The lists' words belong to the editor window, which shows them.
QString editorText(const char *p_text)
{
    return QCoreApplication::translate("ZuConversionSettingsEditDialog", p_text);
}

using List = ZuConversionSettingsValueLists::List;

void addEntry(List &p_list, const QString &p_text, const QVariant &p_value,
              const QString &p_toolTip = QString())
{
    p_list.entries.append({p_text, p_toolTip, p_value});
}

// An entry that becomes the current row when it holds the stored value.
void addChoice(List &p_list, const QString &p_text, const QVariant &p_value, bool p_isStored,
               const QString &p_toolTip = QString())
{
    addEntry(p_list, p_text, p_value, p_toolTip);
    if (p_isStored) {
        // Each match overwrites the row, so with duplicate values the last matching entry wins.
        p_list.currentRow = p_list.entries.size() - 1;
    }
}

// A stored value no entry holds is shown as typed text; without one the first row is taken.
void settleCurrentRow(List &p_list, const QString &p_storedText = QString())
{
    // A row already chosen, whether reserved or matched, is kept.
    if (p_list.currentRow >= 0) {
        return;
    }
    if (p_storedText.isEmpty()) {
        // Row 0 is Automatic in every list that starts with the reserved entries, so an unmatched
        // value without typed text falls back to it.
        p_list.currentRow = 0;
    } else {
        // The list then has no current row and shows editText instead.
        p_list.editText = p_storedText;
    }
}

// "Automatic" and "Keep original" with the values of the record's reserved numbers.
template <typename T> void addReservedEntries(List &p_list, T p_automatic, T p_keepOriginal)
{
    // These two calls fix the row order that reservedRow relies on: Automatic at row 0, Keep
    // original at row 1.
    addEntry(p_list, ZuConversionSettingsValueLists::automaticText(), QVariant::fromValue(p_automatic));
    addEntry(p_list, ZuConversionSettingsValueLists::keepOriginalText(), QVariant::fromValue(p_keepOriginal));
}

int reservedRow(qint32 p_value)
{
    if (p_value == ZuConversionSettings::Automatic) {
        return 0;
    }
    if (p_value == ZuConversionSettings::KeepOriginal) {
        return 1;
    }
    return -1;
}

// A pair maps to a reserved row only when both halves hold the same reserved number; a mixed pair,
// such as Automatic with a real height, gets -1.
int reservedPairRow(qint32 p_first, qint32 p_second)
{
    return p_first == p_second ? reservedRow(p_first) : -1;
}

// The record's accepted video (or audio) codec, or null without format or codec.
const ZuFFCodecInfo *recordCodec(const ZuFFCatalog &p_catalog, const ZuConversionSettings &p_settings,
                                 ZuConversionSettingsValueLists::Kind p_kind)
{
    const ZuFFFormatInfo *format = p_catalog.format(p_settings.DstFormatName);
    if (!format) {
        return nullptr;
    }
    // Any kind other than Video reads the audio codec; the callers here pass only Video or Audio.
    return p_kind == ZuConversionSettingsValueLists::Video ? format->videoCodec(p_settings.DstVideoCodecName)
                                                           : format->audioCodec(p_settings.DstAudioCodecName);
}

// Example: with rates {128, 192} and stored 192, row 3 is selected, which is the two reserved rows
// plus index 1. A stored 160 matches nothing and leaves the edit text "160 Kbps".
List bitrates(const QVector<qint32> &p_rates, qint32 p_stored)
{
    List list;
    list.editable = true;
    addReservedEntries<qint32>(list, ZuConversionSettings::Automatic, ZuConversionSettings::KeepOriginal);
    list.currentRow = reservedRow(p_stored);
    for (int i = 0; i < p_rates.size(); ++i) {
        // The value is the index into p_rates, not the rate itself.
        addChoice(list, QStringLiteral("%1 Kbps").arg(p_rates.at(i)), i, p_rates.at(i) == p_stored);
    }
    // Stored values below 1 that are not reserved fall back to row 0 rather than showing a typed
    // number.
    settleCurrentRow(list, p_stored < 1 ? QString() : QStringLiteral("%1 Kbps").arg(p_stored));
    return list;
}

// The reserved words, compared without regard to case, as -2 or -1.
bool parseReserved(const QString &p_text, qint32 *p_value)
{
    if (p_text.compare(ZuConversionSettingsValueLists::automaticText(), Qt::CaseInsensitive) == 0) {
        *p_value = ZuConversionSettings::Automatic;
        return true;
    }
    if (p_text.compare(ZuConversionSettingsValueLists::keepOriginalText(), Qt::CaseInsensitive) == 0) {
        *p_value = ZuConversionSettings::KeepOriginal;
        return true;
    }
    return false;
}

// Example: "128 kbps" with unit "Kbps" gives "128"; text without the suffix comes back as it was.
QString withoutUnit(const QString &p_text, const QString &p_unit)
{
    if (p_text.endsWith(p_unit, Qt::CaseInsensitive)) {
        return p_text.left(p_text.size() - p_unit.size()).trimmed();
    }
    return p_text;
}

// Rejects text that toInt cannot read as a base-10 number and any value of zero or below. *p_value
// is left untouched on failure.
bool parsePositive(const QString &p_text, qint32 *p_value)
{
    bool ok = false;
    const qint32 value = p_text.toInt(&ok, 10);
    if (!ok || value <= 0) {
        return false;
    }
    *p_value = value;
    return true;
}

// Example with 'x': "1920x1080" gives 1920 and 1080. "1920x" splits into two parts with an empty
// second part and fails, and "1x2x3" gives three parts and fails. The outputs are written only on
// success.
bool parsePair(const QString &p_text, QChar p_separator, qint32 *p_first, qint32 *p_second)
{
    const QString text = p_text.trimmed();
    qint32 reserved = 0;
    // A reserved word sets both halves to the same reserved number, matching what reservedPairRow
    // expects.
    if (parseReserved(text, &reserved)) {
        *p_first = *p_second = reserved;
        return true;
    }
    // The separator is matched case-sensitively, so "1920X1080" is refused.
    const QStringList parts = text.split(p_separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    qint32 first = 0;
    qint32 second = 0;
    if (parts.size() != 2 || !parsePositive(parts.at(0), &first) || !parsePositive(parts.at(1), &second)) {
        return false;
    }
    *p_first = first;
    *p_second = second;
    return true;
}

} // namespace

QString ZuConversionSettingsValueLists::automaticText()
{
    return editorText(QT_TRANSLATE_NOOP("ZuConversionSettingsEditDialog", "Automatic"));
}

QString ZuConversionSettingsValueLists::keepOriginalText()
{
    return editorText(QT_TRANSLATE_NOOP("ZuConversionSettingsEditDialog", "Keep original"));
}

const QVector<const ZuFFCodecInfo *> &
ZuConversionSettingsValueLists::acceptedCodecs(const ZuFFFormatInfo &p_format, Kind p_kind)
{
    // Subtitle, and any other value, falls through the switch to the subtitle members;
    // defaultCodec and supports follow the same pattern.
    switch (p_kind) {
    case Video:
        return p_format.videoCodecs;
    case Audio:
        return p_format.audioCodecs;
    case Subtitle:
        break;
    }
    return p_format.subtitleCodecs;
}

const ZuFFCodecInfo *ZuConversionSettingsValueLists::defaultCodec(const ZuFFFormatInfo &p_format, Kind p_kind)
{
    switch (p_kind) {
    case Video:
        return p_format.defaultVideoCodec;
    case Audio:
        return p_format.defaultAudioCodec;
    case Subtitle:
        break;
    }
    return p_format.defaultSubtitleCodec;
}

bool ZuConversionSettingsValueLists::supports(const ZuFFFormatInfo &p_format, Kind p_kind)
{
    switch (p_kind) {
    case Video:
        return p_format.supportsVideo();
    case Audio:
        return p_format.supportsAudio();
    case Subtitle:
        break;
    }
    return p_format.supportsSubtitles();
}

QString ZuConversionSettingsValueLists::frameRateText(double p_rate)
{
    // Whole rates print without a decimal point, so 25.0 becomes "25", and the 1e15 bound keeps
    // the cast within qint64. Other rates use six significant digits, so 30000/1001 prints as
    // "29.97".
    if (std::isfinite(p_rate) && p_rate == std::floor(p_rate) && std::fabs(p_rate) < 1e15) {
        return QString::number(static_cast<qint64>(p_rate));
    }
    return QString::number(p_rate, 'g', 6);
}

List ZuConversionSettingsValueLists::outputFormats(const ZuFFCatalog &p_catalog,
                                                   const ZuConversionSettings &p_settings)
{
    List list;
    const QVector<ZuFFFormatInfo> &formats = p_catalog.formats();
    for (int i = 0; i < formats.size(); ++i) {
        // The value is the index into the catalog's formats; the last format whose name matches
        // the record is selected.
        addEntry(list, formats.at(i).toString(false), i);
        if (formats.at(i).name == p_settings.DstFormatName) {
            list.currentRow = i;
        }
    }
    // An empty catalog leaves no current row, since there is no row 0 to take.
    if (list.currentRow < 0 && !formats.isEmpty()) {
        list.currentRow = 0;
    }
    return list;
}

List ZuConversionSettingsValueLists::fileExtensions(const ZuFFCatalog &p_catalog,
                                                    const ZuConversionSettings &p_settings)
{
    List list;
    const ZuFFFormatInfo *format = p_catalog.format(p_settings.DstFormatName);
    if (!format) {
        return list;
    }
    // Row 0, with value -1, stands for letting the format choose; it stays selected unless a
    // listed extension equals the stored one. Extension values are their indexes in
    // format->extensions.
    addEntry(list, editorText(QT_TRANSLATE_NOOP("ZuConversionSettingsEditDialog", "automatic")), -1);
    list.currentRow = 0;
    for (int i = 0; i < format->extensions.size(); ++i) {
        addChoice(list, QStringLiteral("*.") + format->extensions.at(i), i,
                  format->extensions.at(i) == p_settings.DstFilenameExtension);
    }
    return list;
}

// The current row is chosen in three steps, each overriding the last. First comes row 0 when the
// format supports this kind at all, otherwise none. Next comes the format's default codec, if it
// is among the accepted ones. Last comes the codec whose name equals the stored one.
List ZuConversionSettingsValueLists::codecs(const ZuFFCatalog &p_catalog,
                                            const ZuConversionSettings &p_settings, Kind p_kind)
{
    List list;
    const ZuFFFormatInfo *format = p_catalog.format(p_settings.DstFormatName);
    if (!format) {
        return list;
    }
    const QVector<const ZuFFCodecInfo *> &accepted = acceptedCodecs(*format, p_kind);
    const ZuFFCodecInfo *fallback = defaultCodec(*format, p_kind);
    const QString stored = p_kind == Video   ? p_settings.DstVideoCodecName
                           : p_kind == Audio ? p_settings.DstAudioCodecName
                                             : p_settings.DstSubtitleCodecName;
    list.currentRow = supports(*format, p_kind) ? 0 : -1;
    const int defaultRow = accepted.indexOf(fallback);
    if (fallback && defaultRow >= 0) {
        list.currentRow = defaultRow;
    }
    int storedRow = -1;
    for (int i = 0; i < accepted.size(); ++i) {
        const ZuFFCodecInfo *codec = accepted.at(i);
        QString text = codec->name;
        // Only the default codec's text is marked, so it can be told apart when the stored codec
        // is another.
        if (codec == fallback) {
            text += QStringLiteral(" (") +
                    editorText(QT_TRANSLATE_NOOP("ZuConversionSettingsEditDialog", "Default")) +
                    QStringLiteral(")");
        }
        // Entry values are indexes into acceptedCodecs, and the tool tip gives the codec's full
        // description.
        addEntry(list, text, i, codec->toString(false));
        if (codec->name == stored) {
            storedRow = i;
        }
    }
    if (storedRow >= 0) {
        list.currentRow = storedRow;
    }
    return list;
}

List ZuConversionSettingsValueLists::videoResolutions(const ZuFFCatalog &p_catalog,
                                                      const ZuConversionSettings &p_settings)
{
    List list;
    const ZuFFCodecInfo *codec = recordCodec(p_catalog, p_settings, Video);
    if (!codec) {
        return list;
    }
    const qint32 width = p_settings.DstVideoResolutionX;
    const qint32 height = p_settings.DstVideoResolutionY;
    addReservedEntries<qint32>(list, ZuConversionSettings::Automatic, ZuConversionSettings::KeepOriginal);
    // Only codecs that accept any size let the user type a resolution; the others offer just their
    // fixed sizes.
    list.editable = codec->anySize;
    list.currentRow = reservedPairRow(width, height);
    if (codec->anySize) {
        const auto &resolutions = p_catalog.screenResolutions();
        for (int i = 0; i < resolutions.size(); ++i) {
            const bool stored = resolutions.at(i).width == width && resolutions.at(i).height == height;
            addChoice(list, resolutions.at(i).toString(false), i, stored, resolutions.at(i).toString(true));
        }
        // A stored size the catalog does not list, such as 1000x700, becomes the edit text
        // "1000x700"; a non-positive half falls back to Automatic.
        settleCurrentRow(list, width > 0 && height > 0 ? QStringLiteral("%1x%2").arg(width).arg(height)
                                                       : QString());
        return list;
    }
    // A fixed-size codec lists only its own sizes, with the text repeated as the tool tip.
    for (int i = 0; i < codec->sizes.size(); ++i) {
        const QSize &size = codec->sizes.at(i);
        const QString text = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        addChoice(list, text, i, size.width() == width && size.height() == height, text);
    }
    // With no typed text, a stored size this codec cannot produce falls back to row 0, Automatic.
    settleCurrentRow(list);
    return list;
}

List ZuConversionSettingsValueLists::videoFrameRates(const ZuFFCatalog &p_catalog,
                                                     const ZuConversionSettings &p_settings)
{
    List list;
    const ZuFFCodecInfo *codec = recordCodec(p_catalog, p_settings, Video);
    if (!codec) {
        return list;
    }
    const double stored = p_settings.DstVideoFrameRate;
    addReservedEntries<double>(list, ZuConversionSettings::Automatic, ZuConversionSettings::KeepOriginal);
    list.editable = codec->anyFrameRate;
    // The reserved rows are picked by direct comparison, since the stored value here is a double.
    if (stored == ZuConversionSettings::Automatic) {
        list.currentRow = 0;
    } else if (stored == ZuConversionSettings::KeepOriginal) {
        list.currentRow = 1;
    }
    // A codec that takes any rate gets the catalog's common rates; otherwise it gets only the
    // rates it lists.
    const QVector<double> &rates = codec->anyFrameRate ? p_catalog.frameRates() : codec->frameRates;
    for (double rate : rates) {
        // Here the value is the rate itself, and matching uses exact double equality, so a stored
        // 29.97 does not match a listed 30000/1001.
        addChoice(list, frameRateText(rate) + QStringLiteral(" fps"), rate, rate == stored);
    }
    // Only an editable list shows an unlisted rate as typed text; a fixed-rate codec falls back to
    // Automatic.
    settleCurrentRow(list, list.editable && stored > 0 ? frameRateText(stored) + QStringLiteral(" fps")
                                                       : QString());
    return list;
}

// Aspect ratios need no codec, so this list is built even without a known format, and it is always
// editable. Values are indexes into the catalog's ratios.
List ZuConversionSettingsValueLists::videoAspectRatios(const ZuFFCatalog &p_catalog,
                                                       const ZuConversionSettings &p_settings)
{
    List list;
    const qint32 num = p_settings.DstVideoAspectRatioNum;
    const qint32 den = p_settings.DstVideoAspectRatioDen;
    addReservedEntries<qint32>(list, ZuConversionSettings::Automatic, ZuConversionSettings::KeepOriginal);
    list.editable = true;
    list.currentRow = reservedPairRow(num, den);
    const auto &ratios = p_catalog.aspectRatios();
    for (int i = 0; i < ratios.size(); ++i) {
        const bool stored = ratios.at(i).num == num && ratios.at(i).den == den;
        addChoice(list, QStringLiteral("%1:%2").arg(ratios.at(i).num).arg(ratios.at(i).den), i, stored);
    }
    // Example: a stored 21:9 that the catalog does not list shows as the edit text "21:9".
    settleCurrentRow(list, num > 0 && den > 0 ? QStringLiteral("%1:%2").arg(num).arg(den) : QString());
    return list;
}

List ZuConversionSettingsValueLists::videoBitrates(const ZuFFCatalog &p_catalog,
                                                   const ZuConversionSettings &p_settings)
{
    return bitrates(p_catalog.videoBitrates(), p_settings.DstVideoBitrate);
}

List ZuConversionSettingsValueLists::audioBitrates(const ZuFFCatalog &p_catalog,
                                                   const ZuConversionSettings &p_settings)
{
    return bitrates(p_catalog.audioBitrates(), p_settings.DstAudioBitrate);
}

List ZuConversionSettingsValueLists::audioSampleRates(const ZuFFCatalog &p_catalog,
                                                      const ZuConversionSettings &p_settings)
{
    List list;
    const ZuFFCodecInfo *codec = recordCodec(p_catalog, p_settings, Audio);
    if (!codec) {
        return list;
    }
    const qint32 stored = p_settings.DstAudioSampleRate;
    addReservedEntries<qint32>(list, ZuConversionSettings::Automatic, ZuConversionSettings::KeepOriginal);
    // A codec with no sample rates of its own falls back to the catalog's list.
    const QVector<qint32> &rates =
        codec->sampleRates.isEmpty() ? p_catalog.sampleRates() : codec->sampleRates;
    // Only Keep original is preselected here. A stored Automatic, like any unlisted rate, reaches
    // settleCurrentRow, which picks row 0, Automatic.
    list.currentRow = stored == ZuConversionSettings::KeepOriginal ? 1 : -1;
    for (qint32 rate : rates) {
        // Values are the rates in Hz, not indexes.
        addChoice(list, QStringLiteral("%1 Hz").arg(rate), rate, rate == stored);
    }
    settleCurrentRow(list);
    return list;
}

List ZuConversionSettingsValueLists::audioChannels(const ZuFFCatalog &p_catalog,
                                                   const ZuConversionSettings &p_settings)
{
    List list;
    const ZuFFCodecInfo *codec = recordCodec(p_catalog, p_settings, Audio);
    if (!codec) {
        return list;
    }
    // Both reserved rows carry the value 0, so they are told apart only by their row.
    addReservedEntries<quint64>(list, 0, 0);
    QVector<const ZuFFChannelLayoutInfo *> layouts;
    if (codec->anyChannelLayout) {
        for (const ZuFFChannelLayoutInfo &layout : p_catalog.channelLayouts()) {
            layouts.append(&layout);
        }
    } else {
        layouts = codec->channelLayouts;
    }
    const QString channel = editorText(QT_TRANSLATE_NOOP("ZuConversionSettingsEditDialog", "channel"));
    const QString channels = editorText(QT_TRANSLATE_NOOP("ZuConversionSettingsEditDialog", "channels"));
    // Every state other than Keep original starts on row 0. A layout row replaces it only when the
    // record holds a layout mask, so no settleCurrentRow is needed.
    list.currentRow = p_settings.DstAudioChannels == ZuConversionSettings::KeepOriginal ? 1 : 0;
    for (const ZuFFChannelLayoutInfo *layout : layouts) {
        const bool stored = p_settings.DstAudioChannels == ZuConversionSettings::ChannelLayoutFromBits &&
                            layout->mask == p_settings.DstAudioChannelLayoutBits;
        // Each entry's value is the layout's channel mask.
        addChoice(list, layout->toString(channel, channels, ZuFFChannelLayoutInfo::ChannelCount, false),
                  QVariant::fromValue<quint64>(layout->mask), stored);
    }
    return list;
}

// Example: "23.976 fps" gives 23.976, and "automatic" gives the Automatic number; "0 fps", "-5"
// and "nan" are refused. *p_rate changes only on success.
bool ZuConversionSettingsValueLists::parseFrameRate(const QString &p_text, double *p_rate)
{
    const QString text = p_text.trimmed();
    qint32 reserved = 0;
    if (parseReserved(text, &reserved)) {
        *p_rate = reserved;
        return true;
    }
    bool ok = false;
    const double rate = withoutUnit(text, QStringLiteral("fps")).toDouble(&ok);
    // An infinite rate would reach the command line as "inf".
    if (!ok || !std::isfinite(rate) || rate <= 0) {
        return false;
    }
    *p_rate = rate;
    return true;
}

// Example: "192 kbps" and "192" both give 192; "0 Kbps" is refused.
bool ZuConversionSettingsValueLists::parseBitrate(const QString &p_text, qint32 *p_bitrate)
{
    const QString text = p_text.trimmed();
    if (parseReserved(text, p_bitrate)) {
        return true;
    }
    return parsePositive(withoutUnit(text, QStringLiteral("Kbps")), p_bitrate);
}

// Takes "WIDTHxHEIGHT" with both halves positive, or one reserved word for both.
bool ZuConversionSettingsValueLists::parseResolution(const QString &p_text, qint32 *p_width, qint32 *p_height)
{
    return parsePair(p_text, QLatin1Char('x'), p_width, p_height);
}

// Takes "NUM:DEN" with both halves positive, as in "16:9", or one reserved word for both.
bool ZuConversionSettingsValueLists::parseAspectRatio(const QString &p_text, qint32 *p_num, qint32 *p_den)
{
    return parsePair(p_text, QLatin1Char(':'), p_num, p_den);
}
