/*
 * Maps an edit rectangle given in reference coordinates onto widget pixels and turns per-tick
 * pointer polls into drag requests. zones() scales the rectangle into fifteen hit zones, hitTest()
 * picks the part under the pointer, and cursorShape() names that part's cursor. track() runs the
 * press, drag and release cycle across calls, keeping the last pointer, the press position and the
 * grabbed part between ticks. zones() needs a valid scale.
 */
#include "player/ZuEditRectOverlay.h"

#include <QtGlobal>

ZuEditRectOverlay::Zones ZuEditRectOverlay::zones(const QRect &p_rect, const Scale &p_scale)
{
    // Widget pixels per reference pixel: with an area 640 wide and a reference 1280 wide, sx is
    // 0.5, so a rectangle at x 100 of width 200 lands at x 50 with width 100.
    const double sx = double(p_scale.area.width()) / p_scale.reference.width();
    const double sy = double(p_scale.area.height()) / p_scale.reference.height();
    const int x = qRound(p_rect.x() * sx);
    const int y = qRound(p_rect.y() * sy);
    const int w = qRound(p_rect.width() * sx);
    const int h = qRound(p_rect.height() * sy);
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    // The order must follow the part values, since hitTest reads zone i as part i. The side bands
    // are 10 pixels thick, centred on each edge and reaching 5 past the corners. The handles are
    // 10 by 10 squares centred on the corners and side midpoints.
    return {QRect(x, y, w, h),
            QRect(x - 5, y - 5, w + 10, 10),
            QRect(x - 5, y - 5, 10, h + 10),
            QRect(x + w - 5, y - 5, 10, h + 10),
            QRect(x - 5, y + h - 5, w + 10, 10),
            QRect(x - 5, y - 5, 10, 10),
            QRect(cx - 5, y - 5, 10, 10),
            QRect(x + w - 5, y - 5, 10, 10),
            QRect(x - 5, cy - 5, 10, 10),
            QRect(x + w - 5, cy - 5, 10, 10),
            QRect(x - 5, y + h - 5, 10, 10),
            QRect(cx - 5, y + h - 5, 10, 10),
            QRect(x + w - 5, y + h - 5, 10, 10),
            QRect(cx - 10, cy, 20, 1),
            QRect(cx, cy - 10, 1, 20)};
}

ZuEditableRectPointOrSide ZuEditRectOverlay::hitTest(const Zones &p_zones, const QPoint &p_widgetPosition)
{
    // Going from the highest part down lets a later zone win where zones overlap, so a corner
    // handle beats the side bands under it, and those beat the inside.
    for (int part = int(ZuEditableRectPointOrSide::BottomRightPoint); part >= 0; --part) {
        const QRect &zone = p_zones[size_t(part)];
        // The right and bottom borders count as hits, so a 10-pixel zone catches 11 pixels.
        if (p_widgetPosition.x() >= zone.x() && p_widgetPosition.x() <= zone.x() + zone.width() &&
            p_widgetPosition.y() >= zone.y() && p_widgetPosition.y() <= zone.y() + zone.height()) {
            return ZuEditableRectPointOrSide(part);
        }
    }
    return ZuEditableRectPointOrSide::None;
}

Qt::CursorShape ZuEditRectOverlay::cursorShape(ZuEditableRectPointOrSide p_part)
{
    switch (p_part) {
    case ZuEditableRectPointOrSide::Inside:
        return Qt::SizeAllCursor;
    case ZuEditableRectPointOrSide::TopSide:
    case ZuEditableRectPointOrSide::BottomSide:
    case ZuEditableRectPointOrSide::TopPoint:
    case ZuEditableRectPointOrSide::BottomPoint:
        return Qt::SizeVerCursor;
    case ZuEditableRectPointOrSide::LeftSide:
    case ZuEditableRectPointOrSide::RightSide:
    case ZuEditableRectPointOrSide::LeftPoint:
    case ZuEditableRectPointOrSide::RightPoint:
        return Qt::SizeHorCursor;
    case ZuEditableRectPointOrSide::TopLeftPoint:
    case ZuEditableRectPointOrSide::BottomRightPoint:
        return Qt::SizeFDiagCursor;
    case ZuEditableRectPointOrSide::TopRightPoint:
    case ZuEditableRectPointOrSide::BottomLeftPoint:
        return Qt::SizeBDiagCursor;
    case ZuEditableRectPointOrSide::None:
        break;
    }
    return Qt::ArrowCursor;
}

ZuEditRectOverlay::Step ZuEditRectOverlay::track(const Zones &p_zones, const Scale &p_scale,
                                                 const QPoint &p_global, bool p_leftPressed,
                                                 const QPoint &p_widgetOrigin)
{
    const QPoint widgetPosition = p_global - p_widgetOrigin;
    const ZuEditableRectPointOrSide hit = hitTest(p_zones, widgetPosition);
    Step step;
    // A press tick only records the grab. Dragging starts on the next tick, because m_dragging
    // takes the button state at the end.
    if (!m_dragging) {
        if (p_leftPressed) {
            // A press outside every zone grabs nothing, and the drag then reports None.
            m_grabbed = hit;
            m_pressPosition = p_global;
        }
        step.cursorPart = hit;
    } else if (p_leftPressed) {
        // Deltas run from m_lastMouse, so they cover one tick, and are converted to reference
        // units: at sx 0.5 a 3-pixel move gives deltaX 6.
        if (p_global != m_lastMouse) {
            const QPoint pressInWidget = m_pressPosition - p_widgetOrigin;
            const QPoint delta = p_global - m_lastMouse;
            step.hasRequest = true;
            step.request = {m_grabbed,
                            p_scale.toReferenceX(widgetPosition.x()),
                            p_scale.toReferenceY(widgetPosition.y()),
                            p_scale.toReferenceX(delta.x()),
                            p_scale.toReferenceY(delta.y()),
                            p_scale.toReferenceX(pressInWidget.x()),
                            p_scale.toReferenceY(pressInWidget.y())};
        }
        // The cursor keeps the grabbed part's shape even after the pointer leaves its zone.
        step.cursorPart = m_grabbed;
    } else {
        m_grabbed = ZuEditableRectPointOrSide::None;
        m_pressPosition = QPoint(0, 0);
        step.cursorPart = hit;
    }
    m_dragging = p_leftPressed;
    m_lastMouse = p_global;
    return step;
}

void ZuEditRectOverlay::endDrag()
{
    // If the button is still held, the next tick counts as a new press and grabs whatever part
    // lies under the pointer.
    m_dragging = false;
    m_grabbed = ZuEditableRectPointOrSide::None;
    m_pressPosition = QPoint(0, 0);
}
