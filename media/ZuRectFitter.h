#pragma once

#include <QRect>
#include <QRectF>

// Places a picture of a given size into a target rectangle, centred, the way a player
// letterboxes a frame into a widget or a cutout into an output frame.
class ZuRectFitter
{
public:
    enum FitKind
    {
        FitStretch = 0, // the result is the target
        FitInside = 1,  // the whole picture is visible, bars on two sides
        FitFill = 2,    // the target is covered, the picture is cut on two sides
        FitMedium = 3   // halfway between FitInside and FitFill
    };

    // Only the source's size matters (it must be positive); its position is returned
    // unchanged for a kind outside 0..3. Without p_canGrow the picture never gets larger
    // than the source in the dimension being matched.
    static QRectF fitRect(const QRectF &p_source, const QRectF &p_target, int p_kind, bool p_canGrow);

    // The same on pixel rectangles with inclusive right and bottom edges; the result is
    // rounded to the nearest pixel, halves towards positive infinity.
    static QRect fitRect(const QRect &p_source, const QRect &p_target, int p_kind, bool p_canGrow);
};
