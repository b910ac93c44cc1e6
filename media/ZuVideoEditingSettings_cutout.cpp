// Cutout and zoom of ZuVideoEditingSettings: the rectangle's rules and the crop, scale and
// pad filter text.

#include "media/ZuVideoEditingSettings.h"

#include <algorithm>
#include <limits>

#include <QtGlobal>

#include "media/ZuRectFitter.h"

namespace {

// A frame counts as known only with both sides positive; an invalid or empty size stands for no
// media, and the cutout rules then skip every far-edge bound.
bool isFrameKnown(const QSize &p_frame)
{
    return p_frame.width() > 0 && p_frame.height() > 0;
}

// Without a known frame the far bounds are unlimited; half the int range keeps the
// fitter's edge arithmetic clear of overflow.
constexpr int s_unbounded = std::numeric_limits<int>::max() / 2;

// Left 0, top 0, right W - 1, bottom H - 1.
QRect wholeFrame(const QSize &p_frame)
{
    // Shared by the reset and by the full-frame test, so a freshly reset cutout always reads as
    // full frame.
    return QRect(0, 0, p_frame.width(), p_frame.height());
}

bool appliesAsRatio(const QSize &p_ratio)
{
    // A ratio of 0 by 0, the value for no ratio, or any side below one leaves the cutout's shape
    // free.
    return p_ratio.width() >= 1 && p_ratio.height() >= 1;
}

struct ZoomFit
{
    int kind;
    bool canGrow;
};

ZoomFit zoomFit(int p_zoomMode)
{
    // ZoomLetterbox and any unknown mode fall to the default: fit inside, allowed to grow.
    switch (p_zoomMode) {
    case ZoomScale:
        return {ZuRectFitter::FitStretch, true};
    case ZoomPanAndScan:
        return {ZuRectFitter::FitFill, true};
    case ZoomMedium:
        return {ZuRectFitter::FitMedium, true};
    case ZoomLetterboxNoGrow:
        return {ZuRectFitter::FitInside, false};
    case ZoomPanAndScanNoGrow:
        return {ZuRectFitter::FitFill, false};
    case ZoomMediumNoGrow:
        return {ZuRectFitter::FitMedium, false};
    default:
        return {ZuRectFitter::FitInside, true};
    }
}

// The size of p_size when shrunk, proportions kept, into p_room; at least 2 x 2.
QSize fittedSize(const QSize &p_size, const QRect &p_room)
{
    // The source sits at the origin, since the fitter uses only its size. Without growth a size
    // that already fits stays as it is, and a larger one shrinks: 400 by 300 into a 200 by 200
    // room gives 200 by 150. The minimum of 2 keeps every cutout at least two pixels wide and
    // high.
    const QRect fitted =
        ZuRectFitter::fitRect(QRect(QPoint(0, 0), p_size), p_room, ZuRectFitter::FitInside, false);
    return QSize(std::max(fitted.width(), 2), std::max(fitted.height(), 2));
}

} // namespace

void ZuVideoEditingSettings::resetCropAndZoom(const QSize &p_frame)
{
    // Same values as the member initialisers; without a known frame the cutout becomes a null
    // rectangle.
    m_cutoutZoomMode = ZoomLetterbox;
    m_cutoutAspectRatioMode = AspectRatioFromVideo;
    m_cutoutStoredSize = QSize(0, 0);
    m_cutoutFixedAspectRatio = QSize(16, 9);
    m_cutoutRect = isFrameKnown(p_frame) ? wholeFrame(p_frame) : QRect();
}

// Unlike resetCropAndZoom, this keeps the zoom and aspect modes, the stored size and the fixed
// ratio.
void ZuVideoEditingSettings::resetCutoutRect(const QSize &p_frame)
{
    // A media without video still gives its (empty) frame, which equals QRect().
    m_cutoutRect = p_frame.isValid() ? wholeFrame(p_frame) : QRect();
}

bool ZuVideoEditingSettings::isCutoutRectFullFrame(const QSize &p_frame) const
{
    if (isFrameKnown(p_frame)) {
        return m_cutoutRect == wholeFrame(p_frame);
    }
    // Without a known frame, only the null rectangle that the resets leave counts as full frame.
    return m_cutoutRect == QRect();
}

QSize ZuVideoEditingSettings::cutoutAspectRatio(const QSize &p_frame) const
{
    // AspectRatioFromVideo uses the frame itself, so 1920 by 1080 acts as 16:9;
    // AspectRatioFromCutoutRect gives the size stored when that mode was chosen; AspectRatioFree
    // and unknown modes give 0 by 0.
    switch (m_cutoutAspectRatioMode) {
    case AspectRatioFixed:
        return m_cutoutFixedAspectRatio;
    case AspectRatioFromVideo:
        return isFrameKnown(p_frame) ? p_frame : QSize(0, 0);
    case AspectRatioFromCutoutRect:
        return m_cutoutStoredSize;
    default:
        return QSize(0, 0);
    }
}

void ZuVideoEditingSettings::setCutoutAspectRatioMode(int p_mode, const QSize &p_frame)
{
    // Choosing the current mode again does nothing, so reselecting AspectRatioFromCutoutRect keeps
    // its stored size.
    if (p_mode == m_cutoutAspectRatioMode) {
        return;
    }
    m_cutoutAspectRatioMode = p_mode;
    if (p_mode == AspectRatioFromCutoutRect) {
        // The current size becomes the ratio; applyCutoutAspectRatio then returns early for this
        // mode, so the cutout keeps its shape.
        m_cutoutStoredSize = m_cutoutRect.size();
    }
    applyCutoutAspectRatio(p_frame);
}

void ZuVideoEditingSettings::setCutoutFixedAspectRatio(const QSize &p_ratio, const QSize &p_frame)
{
    if (m_cutoutAspectRatioMode == AspectRatioFixed && m_cutoutFixedAspectRatio == p_ratio) {
        return;
    }
    // Setting a ratio also switches the mode to AspectRatioFixed.
    m_cutoutFixedAspectRatio = p_ratio;
    m_cutoutAspectRatioMode = AspectRatioFixed;
    applyCutoutAspectRatio(p_frame);
}

void ZuVideoEditingSettings::applyCutoutAspectRatio(const QSize &p_frame)
{
    const QSize ratio = cutoutAspectRatio(p_frame);
    if (!appliesAsRatio(ratio) || m_cutoutAspectRatioMode == AspectRatioFromCutoutRect) {
        return;
    }
    // The width stays and the height follows, truncated and at least 2: a width of 1280 at 16:9
    // gives 1280 * 9 / 16 = 720.
    const int height =
        std::max(int(m_cutoutRect.width() * (double(ratio.height()) / double(ratio.width()))), 2);
    if (height == m_cutoutRect.height()) {
        return;
    }
    // Only the bottom edge moves; if it passes the frame, the whole cutout shrinks with its
    // top-left kept.
    m_cutoutRect.setBottom(m_cutoutRect.top() + height - 1);
    if (isFrameKnown(p_frame) && m_cutoutRect.bottom() >= p_frame.height()) {
        fitCutoutIntoRoom(p_frame);
    }
}

void ZuVideoEditingSettings::fitCutoutIntoRoom(const QSize &p_frame)
{
    const int left = m_cutoutRect.left();
    const int top = m_cutoutRect.top();
    // The room runs from the cutout's top-left to the frame's right and bottom edges, at least 2
    // pixels each way; a cutout at left 1800 in a 1920-wide frame has 120 pixels of room.
    const QRect room(QPoint(left, top), QPoint(left + std::max(p_frame.width() - left, 2) - 1,
                                               top + std::max(p_frame.height() - top, 2) - 1));
    // A degenerate cutout has no proportions to keep; it gets the smallest size.
    const QSize size(std::max(m_cutoutRect.width(), 1), std::max(m_cutoutRect.height(), 1));
    m_cutoutRect.setSize(fittedSize(size, room));
}

void ZuVideoEditingSettings::constrainCutoutRect(const QSize &p_frame)
{
    const QRect before = m_cutoutRect;
    // Negative positions go to 0 even without a known frame; moveTo keeps the size.
    m_cutoutRect.moveTo(std::max(m_cutoutRect.left(), 0), std::max(m_cutoutRect.top(), 0));
    if (!isFrameKnown(p_frame)) {
        return;
    }
    const int w = p_frame.width();
    const int h = p_frame.height();
    // The top-left may reach at most two pixels short of the far edge, so a cutout of at least 2
    // by 2 still fits.
    m_cutoutRect.moveTo(std::max(std::min(m_cutoutRect.left(), w - 2), 0),
                        std::max(std::min(m_cutoutRect.top(), h - 2), 0));
    // The far edges come from the rectangle before the moves, so in free mode a cutout at left
    // -10, right 99 becomes 0..99 rather than 0..109.
    if (m_cutoutAspectRatioMode == AspectRatioFree) {
        // Free shape: clip the cutout to the frame.
        m_cutoutRect.setRight(std::min(before.right(), w - 1));
        m_cutoutRect.setBottom(std::min(before.bottom(), h - 1));
    } else if (m_cutoutRect.right() >= w || m_cutoutRect.bottom() >= h) {
        // Tied shape: shrink it, proportions kept.
        fitCutoutIntoRoom(p_frame);
    }
}

void ZuVideoEditingSettings::moveCutoutRect(const QPoint &p_topLeft, const QSize &p_frame)
{
    const bool known = isFrameKnown(p_frame);
    // Moving up or left stops at 0. Moving down or right with a known frame stops when the far
    // edge reaches the frame's last pixel and never goes backwards; an unknown frame allows any
    // target. Columns 100..1099 in a 1920-wide frame asked to start at 1000 start at 920, since
    // 1919 - 1099 = 820.
    const auto moved = [known](int p_start, int p_end, int p_target, int p_frameLength) {
        if (p_target < p_start) {
            return std::max(p_target, 0);
        }
        if (p_target > p_start && known) {
            return p_start + std::min(p_target - p_start, std::max(p_frameLength - 1 - p_end, 0));
        }
        return p_target;
    };
    m_cutoutRect.moveTo(moved(m_cutoutRect.left(), m_cutoutRect.right(), p_topLeft.x(), p_frame.width()),
                        moved(m_cutoutRect.top(), m_cutoutRect.bottom(), p_topLeft.y(), p_frame.height()));
}

void ZuVideoEditingSettings::resizeCutoutRect(const QSize &p_size, const QSize &p_frame)
{
    const QSize ratio = cutoutAspectRatio(p_frame);
    const bool hasRatio = appliesAsRatio(ratio);
    const bool known = isFrameKnown(p_frame);
    const int left = m_cutoutRect.left();
    const int top = m_cutoutRect.top();

    int width = p_size.width();
    int height = p_size.height();
    // Requested sides are clipped to the room from the top-left and raised to at least 2 before
    // use.
    if (known) {
        width = std::min(width, p_frame.width() - left);
        height = std::min(height, p_frame.height() - top);
    }
    width = std::max(width, 2);
    height = std::max(height, 2);

    // The side that differs from the current cutout leads. An unchanged width lets the height lead
    // and the width follow the ratio; otherwise the width leads, so 640 at 16:9 gives a height of
    // 360.
    if (p_size.width() == m_cutoutRect.width()) {
        if (p_size.height() != m_cutoutRect.height()) {
            m_cutoutRect.setBottom(top + height - 1);
            if (hasRatio) {
                const int followed = qRound(double(ratio.width()) / double(ratio.height()) * height);
                m_cutoutRect.setRight(left + std::max(followed, 2) - 1);
            }
        }
    } else {
        m_cutoutRect.setRight(left + width - 1);
        if (hasRatio) {
            const int followed = qRound(double(width) * ratio.height() / double(ratio.width()));
            m_cutoutRect.setBottom(top + std::max(followed, 2) - 1);
        } else if (p_size.height() != m_cutoutRect.height()) {
            m_cutoutRect.setBottom(top + height - 1);
        }
    }

    // The following side is not clipped, so it may overrun the frame; then the whole cutout
    // shrinks proportionally.
    if (known && (m_cutoutRect.right() >= p_frame.width() || m_cutoutRect.bottom() >= p_frame.height())) {
        fitCutoutIntoRoom(p_frame);
    }
}

void ZuVideoEditingSettings::moveCutoutRectHandle(int p_handle, const QPoint &p_pos, const QSize &p_frame)
{
    int horizontalEdge = 0;
    int verticalEdge = 0;
    if (!handleEdges(p_handle, &horizontalEdge, &verticalEdge)) {
        return;
    }
    const bool known = isFrameKnown(p_frame);
    const int frameWidth = known ? p_frame.width() : s_unbounded;
    const int frameHeight = known ? p_frame.height() : s_unbounded;
    // The position is clamped into the frame, or into 0..s_unbounded - 1 when the frame is
    // unknown.
    const int x = std::clamp(p_pos.x(), 0, frameWidth - 1);
    const int y = std::clamp(p_pos.y(), 0, frameHeight - 1);

    const int oldLeft = m_cutoutRect.left();
    const int oldTop = m_cutoutRect.top();
    const int oldRight = m_cutoutRect.right();
    const int oldBottom = m_cutoutRect.bottom();

    const bool movesLeft = horizontalEdge < 0;
    const bool movesRight = horizontalEdge > 0;
    const bool movesTop = verticalEdge < 0;
    const bool movesBottom = verticalEdge > 0;

    QRect moved = m_cutoutRect;
    // Each dragged edge stays at least one pixel past the fixed edge opposite, so the dragged
    // cutout is at least 2 pixels wide and high; left and top never go below 0.
    if (movesLeft) {
        moved.setLeft(std::max(0, std::min(x, oldRight - 1)));
    }
    if (movesRight) {
        moved.setRight(std::max(x, oldLeft + 1));
    }
    if (movesTop) {
        moved.setTop(std::max(0, std::min(y, oldBottom - 1)));
    }
    if (movesBottom) {
        moved.setBottom(std::max(y, oldTop + 1));
    }

    const QSize ratio = cutoutAspectRatio(p_frame);
    if (!appliesAsRatio(ratio)) {
        m_cutoutRect = moved;
        return;
    }

    // The dragged size decides along the dragged axis; the other side follows the ratio.
    const bool sideTopOrBottom = horizontalEdge == 0;
    QSize size = moved.size();
    if (sideTopOrBottom) {
        size.setWidth(std::max(qRound(size.height() * double(ratio.width()) / double(ratio.height())), 2));
    } else {
        size.setHeight(std::max(qRound(size.width() * double(ratio.height()) / double(ratio.width())), 2));
    }

    // The room on the dragged side: up to the frame edge there, one pixel short of the
    // fixed edge on the other; a side handle's cross axis gets a band centred on the old
    // cutout, as wide on both sides as the frame allows.
    const int bandX = std::max(std::min(frameWidth - 1 - oldRight, oldLeft), 0);
    const int bandY = std::max(std::min(frameHeight - 1 - oldBottom, oldTop), 0);
    int roomLeft = oldLeft - bandX;
    int roomRight = oldRight + bandX;
    int roomTop = oldTop - bandY;
    int roomBottom = oldBottom + bandY;
    // Room starts one pixel past the fixed edge and ends at the frame length, so its width equals
    // the pixels from the fixed edge to the frame edge: dragging right with an old left of 100 in
    // a 1920-wide frame allows 1820, ending at column 1919.
    if (movesLeft) {
        roomLeft = 0;
        roomRight = oldRight - 1;
    } else if (movesRight) {
        roomLeft = oldLeft + 1;
        roomRight = frameWidth;
    }
    if (movesTop) {
        roomTop = 0;
        roomBottom = oldBottom - 1;
    } else if (movesBottom) {
        roomTop = oldTop + 1;
        roomBottom = frameHeight;
    }
    const QSize fitted = fittedSize(size, QRect(QPoint(roomLeft, roomTop), QPoint(roomRight, roomBottom)));

    // Anchor at the fixed edges; a side handle keeps the cross axis on the old centre.
    int left = (oldLeft + oldRight) / 2 - (fitted.width() - 1) / 2;
    int top = (oldTop + oldBottom) / 2 - (fitted.height() - 1) / 2;
    if (movesLeft) {
        left = oldRight - fitted.width() + 1;
    } else if (movesRight) {
        left = oldLeft;
    }
    if (movesTop) {
        top = oldBottom - fitted.height() + 1;
    } else if (movesBottom) {
        top = oldTop;
    }
    m_cutoutRect = QRect(QPoint(left, top), fitted);
}

void ZuVideoEditingSettings::moveCutoutRectHandleBy(int p_handle, double p_dx, double p_dy,
                                                    const QSize &p_frame)
{
    int horizontalEdge = 0;
    int verticalEdge = 0;
    if (!handleEdges(p_handle, &horizontalEdge, &verticalEdge)) {
        return;
    }
    // A side handle sits in the middle of its side and ignores the distance along it.
    const QRect &r = m_cutoutRect;
    // A dragged edge becomes its current position plus the delta, truncated towards zero, so a
    // right edge at 499 with dx 10.7 asks for column 509. A side handle's middle axis gets the
    // cutout's centre, which moveCutoutRectHandle does not use for that axis.
    const int x = horizontalEdge == 0 ? (r.left() + r.right()) / 2
                                      : int((horizontalEdge < 0 ? r.left() : r.right()) + p_dx);
    const int y = verticalEdge == 0 ? (r.top() + r.bottom()) / 2
                                    : int((verticalEdge < 0 ? r.top() : r.bottom()) + p_dy);
    moveCutoutRectHandle(p_handle, QPoint(x, y), p_frame);
}

QString ZuVideoEditingSettings::cropScalePadFilter(const QSize &p_frame) const
{
    const QRect &cutout = m_cutoutRect;
    // No filter is made for an inverted cutout, an unknown frame or a cutout covering the whole
    // frame.
    if (cutout.right() < cutout.left() || cutout.bottom() < cutout.top() || !isFrameKnown(p_frame) ||
        isCutoutRectFullFrame(p_frame)) {
        return QString();
    }
    const ZoomFit fit = zoomFit(m_cutoutZoomMode);
    const double cw = cutout.width();
    const double ch = cutout.height();
    const QRectF frame(0.0, 0.0, p_frame.width(), p_frame.height());
    // The zoom mode places the cutout into the frame; fill and medium modes may place it partly
    // outside, and only the intersection with the frame is shown.
    const QRectF placed =
        ZuRectFitter::fitRect(QRectF(cutout.left(), cutout.top(), cw, ch), frame, fit.kind, fit.canGrow);
    const QRectF visible = placed.intersected(frame);

    // The part of the cutout that stays visible, back in source pixels.
    const double sl = (visible.left() - placed.left()) / placed.width() * cw + cutout.left();
    const double st = (visible.top() - placed.top()) / placed.height() * ch + cutout.top();
    const double sr = visible.width() / placed.width() * cw + sl;
    const double sb = visible.height() / placed.height() * ch + st;

    // Each edge is rounded on its own and sizes are differences of rounded edges, so crop, scaled
    // picture and pad offsets meet without a gap; the example gives crop h=562 at y=219, scaled to
    // 1920 by 1080.
    const int cropX = qRound(sl);
    const int cropY = qRound(st);
    const int padX = qRound(visible.left());
    const int padY = qRound(visible.top());
    return QStringLiteral("crop=w=%1:h=%2:x=%3:y=%4,scale=w=%5:h=%6,setsar=1")
               .arg(qRound(sr) - cropX)
               .arg(qRound(sb) - cropY)
               .arg(cropX)
               .arg(cropY)
               .arg(qRound(visible.left() + visible.width()) - padX)
               .arg(qRound(visible.top() + visible.height()) - padY) +
           QStringLiteral(",pad=width=%1:height=%2:x=%3:y=%4:color=black")
               .arg(p_frame.width())
               .arg(p_frame.height())
               .arg(padX)
               .arg(padY);
}

QSize ZuVideoEditingSettings::outputSampleAspectRatio(const QSize &p_frame,
                                                      const QSize &p_sampleAspectRatio) const
{
    // Whenever the filter is not empty its pixels come out square; otherwise the source's ratio
    // passes through.
    return cropScalePadFilter(p_frame).isEmpty() ? p_sampleAspectRatio : QSize(1, 1);
}
