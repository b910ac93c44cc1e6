#pragma once

#include <array>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <qnamespace.h>

#include "player/ZuEditableRectPointOrSide.h"

// The geometry and the drag logic of the player widget's edit rectangle, free of any window:
// the rectangle is given in reference coordinates (the video's pixels) and shown on an area
// of widget pixels; the pointer is polled once per render tick.
class ZuEditRectOverlay
{
public:
    // Zone i is the hit zone of part i for i from 0 to 12; 13 and 14 are the crosshair lines.
    static constexpr int ZoneCount = 15;
    using Zones = std::array<QRect, ZoneCount>;

    struct Scale
    {
        QSize area;
        QSize reference;
        // A side of 0 gives no sound scale: no overlay then.
        bool isValid() const
        {
            return area.width() > 0 && area.height() > 0 && reference.width() > 0 && reference.height() > 0;
        }
        double toReferenceX(double p_x) const { return p_x * reference.width() / area.width(); }
        double toReferenceY(double p_y) const { return p_y * reference.height() / area.height(); }
    };

    struct Request
    {
        ZuEditableRectPointOrSide part = ZuEditableRectPointOrSide::None;
        double x = 0;
        double y = 0;
        double deltaX = 0;
        double deltaY = 0;
        double xOnLDown = 0;
        double yOnLDown = 0;
    };

    // The outcome of one tick: the part whose cursor to show, and a request when the pointer
    // moved during a drag.
    struct Step
    {
        ZuEditableRectPointOrSide cursorPart = ZuEditableRectPointOrSide::None;
        bool hasRequest = false;
        Request request;
    };

    // The rectangle, the four side bands, the eight handles and the crosshair, in widget
    // pixels. Only meaningful for a valid scale.
    static Zones zones(const QRect &p_rect, const Scale &p_scale);
    // The last zone from the handles down to the inside that holds the point, borders included.
    static ZuEditableRectPointOrSide hitTest(const Zones &p_zones, const QPoint &p_widgetPosition);
    static Qt::CursorShape cursorShape(ZuEditableRectPointOrSide p_part);

    // One render tick with the pointer at a global position; p_widgetOrigin is the global
    // position of the widget's top-left pixel.
    Step track(const Zones &p_zones, const Scale &p_scale, const QPoint &p_global, bool p_leftPressed,
               const QPoint &p_widgetOrigin);
    // Forgets a drag in progress, as if the button had been released.
    void endDrag();

    bool isDragging() const { return m_dragging; }
    ZuEditableRectPointOrSide grabbedPart() const { return m_grabbed; }

private:
    QPoint m_lastMouse{0, 0};
    bool m_dragging = false;
    QPoint m_pressPosition{0, 0};
    ZuEditableRectPointOrSide m_grabbed = ZuEditableRectPointOrSide::None;
};
