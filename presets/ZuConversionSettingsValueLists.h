#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

class ZuConversionSettings;
namespace ZuFFHelper {
class ZuFFCatalog;
struct ZuFFCodecInfo;
struct ZuFFFormatInfo;
} // namespace ZuFFHelper

// What the lists of the conversion settings editor offer for a record, and how their typed
// texts read back: the entries with their values, whether the list can be typed into, and
// which entry (or which typed text) stands for the record's value. Free of widgets, so the
// rules are tested without a window.
class ZuConversionSettingsValueLists
{
public:
    struct Entry
    {
        QString text;
        QString toolTip;
        QVariant value;
    };

    struct List
    {
        QVector<Entry> entries;
        bool editable = false;
        // The entry that stands for the record's value; -1 for none.
        int currentRow = -1;
        // A value no entry stands for, written as the user would type it; used only when
        // currentRow is -1.
        QString editText;
    };

    // The stream kinds, as ZuFFCodecInfo::MediaType numbers them.
    enum Kind
    {
        Video = 0,
        Audio = 1,
        Subtitle = 3
    };

    // The reserved values of the numeric lists, in the user-interface language.
    static QString automaticText();
    static QString keepOriginalText();

    static List outputFormats(const ZuFFHelper::ZuFFCatalog &p_catalog,
                              const ZuConversionSettings &p_settings);
    static List fileExtensions(const ZuFFHelper::ZuFFCatalog &p_catalog,
                               const ZuConversionSettings &p_settings);
    static List codecs(const ZuFFHelper::ZuFFCatalog &p_catalog, const ZuConversionSettings &p_settings,
                       Kind p_kind);
    static List videoResolutions(const ZuFFHelper::ZuFFCatalog &p_catalog,
                                 const ZuConversionSettings &p_settings);
    static List videoFrameRates(const ZuFFHelper::ZuFFCatalog &p_catalog,
                                const ZuConversionSettings &p_settings);
    static List videoAspectRatios(const ZuFFHelper::ZuFFCatalog &p_catalog,
                                  const ZuConversionSettings &p_settings);
    static List videoBitrates(const ZuFFHelper::ZuFFCatalog &p_catalog,
                              const ZuConversionSettings &p_settings);
    static List audioBitrates(const ZuFFHelper::ZuFFCatalog &p_catalog,
                              const ZuConversionSettings &p_settings);
    static List audioSampleRates(const ZuFFHelper::ZuFFCatalog &p_catalog,
                                 const ZuConversionSettings &p_settings);
    static List audioChannels(const ZuFFHelper::ZuFFCatalog &p_catalog,
                              const ZuConversionSettings &p_settings);

    // The codecs of a kind that the format accepts, its default codec of the kind, and
    // whether it supports the kind.
    static const QVector<const ZuFFHelper::ZuFFCodecInfo *> &
    acceptedCodecs(const ZuFFHelper::ZuFFFormatInfo &p_format, Kind p_kind);
    static const ZuFFHelper::ZuFFCodecInfo *defaultCodec(const ZuFFHelper::ZuFFFormatInfo &p_format,
                                                         Kind p_kind);
    static bool supports(const ZuFFHelper::ZuFFFormatInfo &p_format, Kind p_kind);

    // "25" for a whole rate, otherwise six significant digits ("29.97", "23.976").
    static QString frameRateText(double p_rate);

    // The typed texts: the translated "Automatic" gives -2 and "Keep original" -1 (for a
    // pair, both parts), whatever the letter case; otherwise a positive number, with an
    // optional unit ("fps", "Kbps") and the separator "x" or ":" for pairs. False leaves the
    // outputs untouched.
    static bool parseFrameRate(const QString &p_text, double *p_rate);
    static bool parseBitrate(const QString &p_text, qint32 *p_bitrate);
    static bool parseResolution(const QString &p_text, qint32 *p_width, qint32 *p_height);
    static bool parseAspectRatio(const QString &p_text, qint32 *p_num, qint32 *p_den);
};
