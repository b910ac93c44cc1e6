/*
 * Builds the listing of a media's source streams in two forms from the same values: HTML table
 * rows for the dialog and aligned plain text for saving. build walks the streams and casts each
 * one to video, audio or subtitle. It collects label and value pairs in a fixed order and passes
 * them with a template from htmlTemplate or textTemplate to fill. fill hands out the values by
 * ascending placeholder number, so a template may skip numbers. Null entries and streams of any
 * other kind add nothing.
 */
#include "mainwindow/ZuMediaPropertiesText.h"

#include <cmath>

#include <QCoreApplication>
#include <QLocale>
#include <QMap>
#include <QStringList>

#include "ZuFFHelper/ZuFFChannelLayoutInfo.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"

namespace {

// The labels, translated where they are used.
const char *const kVideoStream = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Video stream");
const char *const kAudioStream = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Audio stream");
const char *const kSubtitleStream = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Subtitle stream");
const char *const kCodec = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Codec");
const char *const kResolution = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Resolution");
const char *const kAspectRatio = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Aspect ratio");
const char *const kFrameRate = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Frame rate");
const char *const kBitRate = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Bit rate");
const char *const kSampleRate = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Sample rate");
const char *const kChannels = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Channels");
const char *const kLanguage = QT_TRANSLATE_NOOP("ZuMediaPropertiesDialog", "Language");

// Stands in for any value the helpers below cannot show because a dimension, ratio or rate is zero
// or negative.
QString notAvailable()
{
    return QCoreApplication::translate("ZuMediaPropertiesDialog", "N/A");
}

// Every block starts with the kind and number between rules and the codec; the rows
// after that differ by kind.
const QStringList kHtmlHead = {"<hr/>",
                               "%1 #%2",
                               "<hr/>",
                               "<table>",
                               "<tr> <td>%3: </td> <td>%4</td> </tr>",
                               "<tr> <td> </td> <td>[ %5 ]</td> </tr>"};
const QStringList kHtmlFoot = {"</table><br/><br/> "};
const QStringList kVideoHtml = {
    "<tr> <td>%6: </td> <td>%7</td> </tr>", "<tr> <td>%8: </td> <td>%9</td> </tr>",
    "<tr> <td>%10: </td> <td>%11 fps</td> </tr>", "<tr> <td>%12: </td> <td>%13</td> </tr>"};
// The numbers jump from %9 to %12, but fill assigns values by order. %12 and %13 therefore take
// the 10th and 11th values, the bit rate label and its value, which are the last two of the eleven
// values an audio stream collects.
const QStringList kAudioHtml = {"<tr> <td>%6: </td> <td>%7 Hz</td> </tr>",
                                "<tr> <td>%8: </td> <td>%9</td> </tr>",
                                "<tr> <td>%12: </td> <td>%13</td> </tr>"};
const QStringList kSubtitleHtml = {"<tr> <td>%6: </td> <td>%7</td> </tr>"};

// The plain form has no table, so each block is framed by 54-dash lines and labels are
// right-justified to line up.
const QString kRule(54, QLatin1Char('-'));
// The codec line comes out as, for example, "          Codec: h264 [ long name ]", with the label
// padded to 15 columns.
const QStringList kTextHead = {kRule, "%1 #%2", kRule, "%3: %4 [ %5 ]"};
const QStringList kVideoText = {"%6: %7", "%8: %9", "%10: %11 fps", "%12: %13"};
const QStringList kAudioText = {"%6: %7 Hz", "%8: %9", "%10: %11"};
const QStringList kSubtitleText = {"%6: %7 "};

// Joins head, kind rows and foot with line feeds. Every line after the first is indented: rows
// starting with "<tr>" by 37 spaces, the others by 35.
QString htmlTemplate(const QStringList &p_rows)
{
    QStringList lines;
    const QStringList all = kHtmlHead + p_rows + kHtmlFoot;
    for (int i = 0; i < all.size(); ++i) {
        const QString &line = all.at(i);
        if (i == 0) {
            lines << line;
        } else {
            lines << QString(line.startsWith(QLatin1String("<tr>")) ? 37 : 35, QLatin1Char(' ')) + line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Every line, including the last, gets a line feed. One more line feed is added at the end,
// leaving an empty line after each stream's block.
QString textTemplate(const QStringList &p_rows)
{
    QString text;
    for (const QString &line : kTextHead + p_rows) {
        text += line + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n');
}

// Fills the placeholders in one pass: the lowest placeholder number takes the first
// argument, the next one the second, and so on, as a chain of QString::arg would; but a
// value that itself holds "%1" is never substituted again.
QString fill(const QString &p_template, const QStringList &p_arguments)
{
    // One placeholder found in the template: where its '%' is, whether it spans 2 or 3 characters,
    // and its number.
    struct Mark
    {
        int position;
        int length;
        int number;
    };
    QVector<Mark> marks;
    // A placeholder is '%' followed by one or two digits. "%123" is read as %12 followed by a
    // literal "3". A '%' at the end or before a non-digit stays as text. After a match, i skips
    // past the placeholder.
    for (int i = 0; i < p_template.size(); ++i) {
        if (p_template.at(i) != QLatin1Char('%') || i + 1 >= p_template.size() ||
            !p_template.at(i + 1).isDigit()) {
            continue;
        }
        int length = 2;
        int number = p_template.at(i + 1).digitValue();
        if (i + 2 < p_template.size() && p_template.at(i + 2).isDigit()) {
            number = number * 10 + p_template.at(i + 2).digitValue();
            length = 3;
        }
        marks.append({i, length, number});
        i += length - 1;
    }
    // QMap keeps numbers sorted and unique, so a number used twice gets one value. For the audio
    // HTML the keys are 1 to 9, 12 and 13: with 11 arguments, %12 gets the 10th value and %13 the
    // 11th. Numbers left over when the arguments run out stay empty.
    QMap<int, QString> values;
    for (const Mark &mark : marks) {
        values.insert(mark.number, QString());
    }
    int next = 0;
    for (auto it = values.begin(); it != values.end() && next < p_arguments.size(); ++it) {
        it.value() = p_arguments.at(next++);
    }
    QString result;
    int copied = 0;
    // Text between placeholders is copied from the template, never from an inserted value. A value
    // that holds "%1" therefore stays literal.
    for (const Mark &mark : marks) {
        result += p_template.mid(copied, mark.position - copied);
        result += values.value(mark.number);
        copied = mark.position + mark.length;
    }
    return result + p_template.mid(copied);
}

// Translates in the dialog's context. When padded, the label is right-justified to 15 columns;
// "Codec" gets 10 leading spaces. A longer translation is not cut.
QString label(const char *p_text, bool p_padded)
{
    const QString text = QCoreApplication::translate("ZuMediaPropertiesDialog", p_text);
    return p_padded ? text.rightJustified(15, QLatin1Char(' ')) : text;
}

} // namespace

// Both sides must be positive: 1920 and 1080 give "1920x1080", and a 0 on either side gives N/A.
QString ZuMediaPropertiesText::resolutionText(int p_width, int p_height)
{
    return p_width > 0 && p_height > 0 ? QStringLiteral("%1x%2").arg(p_width).arg(p_height) : notAvailable();
}

QString ZuMediaPropertiesText::aspectRatioText(int p_numerator, int p_denominator)
{
    return p_numerator > 0 && p_denominator > 0 ? QStringLiteral("%1:%2").arg(p_numerator).arg(p_denominator)
                                                : notAvailable();
}

// Integer division truncates: 128999 bits per second shows as "128 kbps" and 999 as "0 kbps". Only
// zero or negative rates show N/A.
QString ZuMediaPropertiesText::bitRateText(qint64 p_bitsPerSecond)
{
    return p_bitsPerSecond > 0 ? QStringLiteral("%1 kbps").arg(p_bitsPerSecond / 1000) : notAvailable();
}

// An empty code or "und" in any case reads as undefined. Any other code goes through QLocale to
// its language name.
QString ZuMediaPropertiesText::languageText(const QString &p_code)
{
    if (p_code.isEmpty() || p_code.compare(QLatin1String("und"), Qt::CaseInsensitive) == 0) {
        return QCoreApplication::translate("ZuMediaPropertiesDialog", "undefined");
    }
    return QLocale::languageToString(QLocale(p_code).language());
}

// The on-screen rate. Non-finite gives "0". A whole value below 1e15 is printed without decimals,
// so 25.0 gives "25". Any other value keeps six significant digits, so 23.976023976 gives
// "23.976".
QString ZuMediaPropertiesText::displayFrameRateText(double p_rate)
{
    if (!std::isfinite(p_rate)) {
        return QStringLiteral("0");
    }
    if (p_rate == std::trunc(p_rate) && std::fabs(p_rate) < 1e15) {
        return QString::number(qint64(p_rate));
    }
    return QString::number(p_rate, 'g', 6);
}

// The saved rate is truncated toward zero, so 29.97 gives "29". The 1e15 bound keeps the cast
// within qint64, and non-finite or larger values give "0".
QString ZuMediaPropertiesText::fileFrameRateText(double p_rate)
{
    if (!std::isfinite(p_rate) || std::fabs(p_rate) >= 1e15) {
        return QStringLiteral("0");
    }
    return QString::number(qint64(std::trunc(p_rate)));
}

QString ZuMediaPropertiesText::html(const ZuMedia *p_media)
{
    return build(p_media, true);
}

QString ZuMediaPropertiesText::plainText(const ZuMedia *p_media)
{
    return build(p_media, false);
}

QString ZuMediaPropertiesText::build(const ZuMedia *p_media, bool p_html)
{
    if (!p_media) {
        return QString();
    }
    // Only the plain form pads labels. The HTML form aligns them in table cells.
    const bool padded = !p_html;
    const auto form = [p_html](const QStringList &p_htmlLines, const QStringList &p_textLines) {
        return p_html ? htmlTemplate(p_htmlLines) : textTemplate(p_textLines);
    };
    int videoCount = 0;
    int audioCount = 0;
    int subtitleCount = 0;
    QString result;
    // Each kind has its own counter, so the first audio stream is #1 even after several video
    // streams.
    for (const ZuMediaStreamInfo *stream : p_media->sourceStreams()) {
        if (!stream) {
            continue;
        }
        QStringList head;
        if (const auto *video = qobject_cast<const ZuVideoStreamInfo *>(stream)) {
            head << label(kVideoStream, padded) << QString::number(++videoCount);
            head << label(kCodec, padded) << video->codecName() << video->codecLongName();
            head << label(kResolution, padded) << resolutionText(video->width(), video->height());
            head << label(kAspectRatio, padded)
                 << aspectRatioText(video->displayAspectRatio().width(),
                                    video->displayAspectRatio().height());
            head << label(kFrameRate, padded)
                 << (p_html ? displayFrameRateText(video->frameRate())
                            : fileFrameRateText(video->frameRate()));
            head << label(kBitRate, padded) << bitRateText(video->bitRate());
            result += fill(form(kVideoHtml, kVideoText), head);
        } else if (const auto *audio = qobject_cast<const ZuAudioStreamInfo *>(stream)) {
            head << label(kAudioStream, padded) << QString::number(++audioCount);
            head << label(kCodec, padded) << audio->codecName() << audio->codecLongName();
            head << label(kSampleRate, padded) << QString::number(audio->sampleRate());
            head << label(kChannels, padded)
                 << (audio->channelLayout() ? audio->channelLayout()->name
                                            : QString::number(audio->channels()));
            head << label(kBitRate, padded) << bitRateText(audio->bitRate());
            result += fill(form(kAudioHtml, kAudioText), head);
        } else if (const auto *subtitle = qobject_cast<const ZuSubtitleStreamInfo *>(stream)) {
            head << label(kSubtitleStream, padded) << QString::number(++subtitleCount);
            head << label(kCodec, padded) << subtitle->codecName() << subtitle->codecLongName();
            head << label(kLanguage, padded) << languageText(subtitle->language());
            result += fill(form(kSubtitleHtml, kSubtitleText), head);
        }
    }
    return result;
}
