// Watermark of ZuVideoEditingSettings: the relative rectangle, the temporary picture and
// the overlay filter text.

#include "media/ZuVideoEditingSettings.h"

#include <algorithm>
#include <memory>

#include <QFile>
#include <QImage>

#include "app/ZuApplication.h"
#include "player/ZuImageHelper.h"
#include "player/ZuTextImageHelper.h"

namespace {

// One axis of the watermark rectangle: a start and a length in fractions of the frame.
struct Span
{
    // Fraction of the frame, 0 at the left or top edge.
    double start;
    double length;
    double end() const { return start + length; }
};

Span clippedToUnit(Span p_span)
{
    // Cuts away what lies before 0 and after 1. For example, start -0.2 and length 0.5 become
    // start 0 and length 0.3; start 0.8 and length 0.4 become length 0.2.
    if (p_span.start < 0.0) {
        p_span.length += p_span.start;
        p_span.start = 0.0;
    }
    if (p_span.end() > 1.0) {
        p_span.length = 1.0 - p_span.start;
    }
    return p_span;
}

Span movedTo(Span p_span, double p_start)
{
    // Moving forward is limited to the room left before 1, so the length never shrinks. Moving
    // back stops at 0. For example, start 0.5 and length 0.3 moved to 0.9 end at start 0.7.
    if (p_start > p_span.start) {
        p_span.start += std::min(p_start - p_span.start, std::max(1.0 - p_span.end(), 0.0));
    } else if (p_start < p_span.start) {
        p_span.start = std::max(p_start, 0.0);
    }
    return p_span;
}

Span resizedTo(Span p_span, double p_length, double p_minLength)
{
    if (p_length != p_span.length) {
        // The length is capped at the room before 1, then raised to p_minLength, so the minimum
        // wins over the cap. For example, start 0.8 asked for 0.5 with minimum 0.1 gets 0.2.
        p_span.length = std::max(std::min(p_length, 1.0 - p_span.start), p_minLength);
    }
    return p_span;
}

// The start edge dragged to p_pos keeps the end edge in place.
Span startDraggedTo(Span p_span, double p_pos, double p_minLength)
{
    const double end = p_span.end();
    // For example, end 0.6, pos 0.55 and minimum 0.1 give start 0.5 and length 0.1.
    const double start = std::max(0.0, std::min(p_pos, end - p_minLength));
    return {start, end - start};
}

Span endDraggedTo(Span p_span, double p_pos, double p_minLength)
{
    // The end is kept at least p_minLength past the start. The caller has already clamped p_pos to
    // 0..1.
    return {p_span.start, std::max(p_pos, p_span.start + p_minLength) - p_span.start};
}

Span horizontal(const QRectF &p_rect)
{
    return {p_rect.x(), p_rect.width()};
}

Span vertical(const QRectF &p_rect)
{
    return {p_rect.y(), p_rect.height()};
}

QRectF fromSpans(const Span &p_horizontal, const Span &p_vertical)
{
    return QRectF(p_horizontal.start, p_vertical.start, p_horizontal.length, p_vertical.length);
}

} // namespace

void ZuVideoEditingSettings::setWatermarkOpacity(double p_opacity)
{
    // Used in watermarkOverlayFilter as the alpha factor of colorchannelmixer.
    m_watermarkOpacity = std::clamp(p_opacity, 0.0, 1.0);
}

void ZuVideoEditingSettings::setWatermarkRect(const QRectF &p_rect)
{
    // Each axis is clipped on its own, so a rect sticking out on one side only loses that part.
    m_watermarkRect = fromSpans(clippedToUnit(horizontal(p_rect)), clippedToUnit(vertical(p_rect)));
}

void ZuVideoEditingSettings::moveWatermarkRect(const QPointF &p_topLeft)
{
    // Both axes move independently and keep their lengths.
    m_watermarkRect = fromSpans(movedTo(horizontal(m_watermarkRect), p_topLeft.x()),
                                movedTo(vertical(m_watermarkRect), p_topLeft.y()));
}

void ZuVideoEditingSettings::resizeWatermarkRect(const QSizeF &p_size, const QSizeF &p_minSize)
{
    m_watermarkRect = fromSpans(resizedTo(horizontal(m_watermarkRect), p_size.width(), p_minSize.width()),
                                resizedTo(vertical(m_watermarkRect), p_size.height(), p_minSize.height()));
}

void ZuVideoEditingSettings::moveWatermarkRectHandle(int p_handle, const QPointF &p_pos,
                                                     const QSizeF &p_minSize)
{
    int horizontalEdge = 0;
    int verticalEdge = 0;
    // handleEdges reports, for each axis, which edge the handle drags: negative for the start,
    // positive for the end, zero for neither. An unknown handle changes nothing.
    if (!handleEdges(p_handle, &horizontalEdge, &verticalEdge)) {
        return;
    }
    const auto dragged = [](Span p_span, int p_edge, double p_pos, double p_minLength) {
        if (p_edge < 0) {
            return startDraggedTo(p_span, p_pos, p_minLength);
        }
        return p_edge > 0 ? endDraggedTo(p_span, p_pos, p_minLength) : p_span;
    };
    // The target is clamped into the frame before dragging, so a dragged edge never leaves 0..1.
    m_watermarkRect = fromSpans(dragged(horizontal(m_watermarkRect), horizontalEdge,
                                        std::clamp(p_pos.x(), 0.0, 1.0), p_minSize.width()),
                                dragged(vertical(m_watermarkRect), verticalEdge,
                                        std::clamp(p_pos.y(), 0.0, 1.0), p_minSize.height()));
}

void ZuVideoEditingSettings::moveWatermarkRectHandleBy(int p_handle, double p_dx, double p_dy,
                                                       const QSizeF &p_minSize)
{
    int horizontalEdge = 0;
    int verticalEdge = 0;
    if (!handleEdges(p_handle, &horizontalEdge, &verticalEdge)) {
        return;
    }
    // A side handle sits in the middle of its side and ignores the distance along it.
    const auto position = [](const Span &p_span, int p_edge, double p_distance) {
        if (p_edge == 0) {
            return p_span.start + p_span.length / 2;
        }
        // For example, a left edge at 0.2 moved by dx 0.05 is dragged to 0.25.
        return (p_edge < 0 ? p_span.start : p_span.end()) + p_distance;
    };
    // Going through moveWatermarkRectHandle gives relative moves the same minimum size and
    // clamping as absolute ones.
    moveWatermarkRectHandle(p_handle,
                            QPointF(position(horizontal(m_watermarkRect), horizontalEdge, p_dx),
                                    position(vertical(m_watermarkRect), verticalEdge, p_dy)),
                            p_minSize);
}

void ZuVideoEditingSettings::resetWatermark()
{
    m_watermarkType = WatermarkNone;
    m_watermarkText.clear();
    m_watermarkFont = QFont();
    m_watermarkColor = QColor(255, 255, 255, 255);
    m_watermarkImagePath.clear();
    // An empty rect also makes watermarkOverlayFilter return an empty string.
    m_watermarkRect = QRectF(0.0, 0.0, 0.0, 0.0);
    m_watermarkOpacity = 1.0;
}

QString ZuVideoEditingSettings::watermarkImageFilePath() const
{
    const ZuApplication *app = ZuApplication::instance();
    // Before the start-up there is no folder, and the name alone would land in the root.
    if (!app || app->appDataPath().isEmpty()) {
        return QString();
    }
    // The record's address keeps the pictures of all records alive apart.
    const QString name = QStringLiteral("wmt_%1.png").arg(reinterpret_cast<quintptr>(this), 0, 16);
    return app->appDataFilePath(name);
}

bool ZuVideoEditingSettings::writeWatermarkImageFile() const
{
    // Without an application data folder nothing is written and the result is false.
    const QString path = watermarkImageFilePath();
    if (path.isEmpty()) {
        return false;
    }
    switch (m_watermarkType) {
    case WatermarkText: {
        if (m_watermarkText.isEmpty()) {
            return false;
        }
        ZuTextImageHelper helper;
        const std::unique_ptr<QImage> image =
            helper.renderTextImage(m_watermarkText, m_watermarkFont, m_watermarkColor);
        // The result is false when rendering yields no image or saving fails. The unique_ptr frees
        // the image either way.
        return image && helper.saveImage(image.get(), path);
    }
    case WatermarkImage: {
        if (m_watermarkImagePath.isEmpty()) {
            return false;
        }
        ZuImageHelper helper;
        const std::unique_ptr<QImage> image = helper.loadImage(m_watermarkImagePath);
        return image && helper.saveImage(image.get(), path);
    }
    default:
        return false;
    }
}

void ZuVideoEditingSettings::removeWatermarkImageFile() const
{
    const QString path = watermarkImageFilePath();
    if (!path.isEmpty()) {
        // The result of remove is not checked, so a missing file is not treated as an error.
        QFile::remove(path);
    }
}

QString ZuVideoEditingSettings::watermarkOverlayFilter(const QSize &p_outputSize, int p_inputIndex,
                                                       int p_streamIndex, int p_watermarkInputIndex) const
{
    // The rect fractions are multiplied by the output size and truncated to whole pixels. For
    // example, 1920x1080 with rect (0.75, 0.8, 0.2, 0.1) gives a 384x108 overlay at x = 1440, y =
    // 864.
    const int w = p_outputSize.width();
    const int h = p_outputSize.height();
    const QRectF &r = m_watermarkRect;
    // The negated comparisons also reject NaN widths and heights.
    if (m_watermarkType == WatermarkNone || w <= 0 || h <= 0 || !(r.width() > 0.0) || !(r.height() > 0.0) ||
        p_inputIndex < 0 || p_streamIndex < 0 || p_watermarkInputIndex < 0) {
        return QString();
    }
    // The plain scale only labels the chain's current picture for the overlay.
    return QStringLiteral(
               "scale[wm_tmp_in_%1_%2];[%3:v:0]scale=w=%4:h=%5,setsar=1,format=rgba,"
               "colorchannelmixer=aa=%8[wm_scld_ovl_%1_%2];"
               "[wm_tmp_in_%1_%2][wm_scld_ovl_%1_%2]overlay=x=%6:y=%7:eof_action=repeat:format=auto")
        .arg(p_inputIndex)
        .arg(p_streamIndex)
        .arg(p_watermarkInputIndex)
        .arg(int(r.width() * w))
        .arg(int(r.height() * h))
        .arg(int(w * r.x()))
        .arg(int(h * r.y()))
        .arg(QString::number(m_watermarkOpacity, 'g', 6));
}
