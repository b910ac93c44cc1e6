/*
 * Builds the ffmpeg filter text for each enabled output video and audio stream of a media, as
 * comma-joined chains in maps keyed by the stream's key, and remembers the first stream's key of
 * each kind. Nothing is built without conversion settings, or for a kind whose target mode is not
 * Enabled. The video chain takes its steps in a fixed order: frame rate, crop/scale/pad edits,
 * scale, display aspect, transpose, effects, enhancement, subtitle burn-in, watermark overlay and
 * stereo 3D. The audio chain takes only the audio effects, and a preview leaves out enhancement
 * and the watermark.
 */
#include "media/ZuMediaFilterChains.h"

#include <QDir>
#include <QVector>

#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"
#include "presets/ZuConversionSettings.h"

namespace {

// Six significant digits with trailing zeros dropped: 29.97002997 becomes 29.97 and 25.0 becomes
// 25.
QString number(double p_value)
{
    return QString::number(p_value, 'g', 6);
}

// Appends one filter to a stream's chain; an empty filter adds nothing.
void appendFilter(QMap<int, QString> &p_chains, int p_key, const QString &p_filter)
{
    // Returning before the map lookup keeps a stream that gets no filter out of the map entirely,
    // since operator[] would insert an empty chain.
    if (p_filter.isEmpty()) {
        return;
    }
    QString &chain = p_chains[p_key];
    if (!chain.isEmpty()) {
        chain += QLatin1Char(',');
    }
    chain += p_filter;
}

} // namespace

ZuMediaFilterChains::ZuMediaFilterChains(const ZuMedia &p_media, bool p_preview, int p_watermarkInputIndex)
{
    // Without settings both maps stay empty.
    if (!p_media.convertSettings()) {
        return;
    }
    buildVideo(p_media, p_preview, p_watermarkInputIndex);
    buildAudio(p_media, p_preview);
}

QString ZuMediaFilterChains::escapedSubtitlePath(const QString &p_path)
{
    // A file name inside a filter graph is parsed twice: first as part of the graph
    // (\ ' [ ] , ; and blanks are special), then as a filter's option value (\ ' : and
    // blanks). Escaping for both keeps any name whole; quotes would not, and an unescaped
    // , or ; would start a filter of the name's choosing.
    const auto escaped = [](const QString &p_text, const QString &p_special) {
        QString result;
        result.reserve(p_text.size() * 2);
        for (const QChar c : p_text) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c.isSpace() || p_special.contains(c)) {
                result += QLatin1Char('\\');
            }
            result += c;
        }
        return result;
    };
    return escaped(escaped(QDir::toNativeSeparators(p_path), QStringLiteral(":")), QStringLiteral("[],;"));
}

void ZuMediaFilterChains::buildVideo(const ZuMedia &p_media, bool p_preview, int p_watermarkInputIndex)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    // Passing p_preview as p_withoutAdded makes a preview count only the source's own streams.
    // Filters apply only in Enabled mode; a stream copied as it is cannot be filtered.
    if (p_media.outputVideoStreamCount(true, p_preview, true) <= 0 ||
        settings.DstVideoMode != ZuConversionSettings::Enabled) {
        return;
    }
    const QVector<const ZuVideoStreamInfo *> streams = enabledStreams<ZuVideoStreamInfo>(p_media, p_preview);
    if (streams.isEmpty()) {
        return;
    }
    m_firstVideoKey = streamKey(streams.first());
    const auto toEvery = [&](const QString &p_filter) {
        for (const ZuVideoStreamInfo *stream : streams) {
            appendFilter(m_video, streamKey(stream), p_filter);
        }
    };
    const ZuVideoEditingSettings &edits = p_media.videoEditingSettings();

    // Keeping the original rate still pins each stream to its own probed rate; a stream whose rate
    // is unknown (not above 0) gets no fps filter.
    if (settings.DstVideoFrameRate == ZuConversionSettings::KeepOriginal) {
        for (const ZuVideoStreamInfo *stream : streams) {
            if (stream->frameRate() > 0) {
                appendFilter(m_video, streamKey(stream),
                             QStringLiteral("fps=fps=%1").arg(number(stream->frameRate())));
            }
        }
    } else if (settings.DstVideoFrameRate > 0) {
        toEvery(QStringLiteral("fps=fps=%1").arg(number(settings.DstVideoFrameRate)));
    }

    toEvery(edits.cropScalePadFilter(&p_media));

    const int width = settings.DstVideoResolutionX;
    const int height = settings.DstVideoResolutionY;
    // Only when both sides keep the original does each stream get its own size back after the
    // edits' crop and scale; any other pair adds a scale only when both values are positive.
    if (width == ZuConversionSettings::KeepOriginal && height == ZuConversionSettings::KeepOriginal) {
        for (const ZuVideoStreamInfo *stream : streams) {
            if (stream->width() > 0 && stream->height() > 0) {
                appendFilter(m_video, streamKey(stream),
                             QStringLiteral("scale=w=%1:h=%2").arg(stream->width()).arg(stream->height()));
            }
        }
    } else if (width > 0 && height > 0) {
        toEvery(QStringLiteral("scale=w=%1:h=%2").arg(width).arg(height));
    }

    const int num = settings.DstVideoAspectRatioNum;
    const int den = settings.DstVideoAspectRatioDen;
    // The aspect follows the same rule: each stream's own display ratio when both its terms are
    // known, or the target ratio when both terms are positive.
    if (num == ZuConversionSettings::KeepOriginal && den == ZuConversionSettings::KeepOriginal) {
        for (const ZuVideoStreamInfo *stream : streams) {
            const QSize dar = stream->displayAspectRatio();
            if (dar.width() > 0 && dar.height() > 0) {
                appendFilter(m_video, streamKey(stream),
                             QStringLiteral("setdar=dar=%1/%2").arg(dar.width()).arg(dar.height()));
            }
        }
    } else if (num > 0 && den > 0) {
        toEvery(QStringLiteral("setdar=dar=%1/%2").arg(num).arg(den));
    }

    toEvery(edits.transposeFilter());
    toEvery(edits.videoEffectsFilter());
    if (!p_preview) {
        toEvery(edits.enhanceFilter());
    }

    if (p_media.isSubtitleStampEnabled()) {
        // Streams of added files count here in both modes.
        const QVector<const ZuSubtitleStreamInfo *> subtitles =
            enabledStreams<ZuSubtitleStreamInfo>(p_media, false);
        if (!subtitles.isEmpty()) {
            const ZuSubtitleStreamInfo *subtitle = subtitles.first();
            // One substitution pass: a "%2" inside the file name stays as it is.
            toEvery(QStringLiteral("subtitles=filename=%1:si=%2")
                        .arg(escapedSubtitlePath(subtitle->location()),
                             QString::number(subtitle->fileTypeIndex())));
        }
    }

    // The watermark and stereo 3D filters depend on each stream's input index and its index within
    // its file, so they are built per stream and come last, the stereo step after the overlay.
    for (const ZuVideoStreamInfo *stream : streams) {
        if (!p_preview && p_watermarkInputIndex >= 0) {
            appendFilter(m_video, streamKey(stream),
                         edits.watermarkOverlayFilter(&p_media, stream->inputIndex(), stream->fileTypeIndex(),
                                                      p_watermarkInputIndex));
        }
        appendFilter(m_video, streamKey(stream),
                     edits.stereo3DFilter(&p_media, stream->inputIndex(), stream->fileTypeIndex()));
    }
}

void ZuMediaFilterChains::buildAudio(const ZuMedia &p_media, bool p_preview)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    if (p_media.outputAudioStreamCount(true, p_preview, true) <= 0 ||
        settings.DstAudioMode != ZuConversionSettings::Enabled) {
        return;
    }
    const QVector<const ZuAudioStreamInfo *> streams = enabledStreams<ZuAudioStreamInfo>(p_media, p_preview);
    if (streams.isEmpty()) {
        return;
    }
    m_firstAudioKey = streamKey(streams.first());
    // The effects text is computed once and shared by every enabled audio stream; an empty one
    // leaves the audio map empty.
    const QString effects = p_media.videoEditingSettings().audioEffectsFilter();
    for (const ZuAudioStreamInfo *stream : streams) {
        appendFilter(m_audio, streamKey(stream), effects);
    }
}
