#pragma once

#include <QString>
#include <QtGlobal>

class ZuMedia;

// The properties of a media's source streams as the properties dialog shows them (rich
// text) and saves them (plain text). Streams are numbered per kind in probe order; labels
// are translated in the dialog's context.
class ZuMediaPropertiesText
{
public:
    // Empty without a media or without streams.
    static QString html(const ZuMedia *p_media);
    // Every line ends with a line feed; each stream's block is followed by an empty line.
    static QString plainText(const ZuMedia *p_media);

    // The value rules shared by both forms.
    static QString resolutionText(int p_width, int p_height);
    static QString aspectRatioText(int p_numerator, int p_denominator);
    static QString bitRateText(qint64 p_bitsPerSecond);
    static QString languageText(const QString &p_code);
    static QString displayFrameRateText(double p_rate);
    static QString fileFrameRateText(double p_rate);

private:
    static QString build(const ZuMedia *p_media, bool p_html);
};
