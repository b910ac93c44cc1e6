#pragma once

#include <QMetaType>

// The part of the player widget's edit rectangle that a drag holds. The values index the
// overlay's hit zones and travel in ZuFFVideoPlayerWidget::sEditRectRequest, so they are fixed.
enum class ZuEditableRectPointOrSide : int
{
    None = -1,
    Inside = 0,
    TopSide = 1,
    LeftSide = 2,
    RightSide = 3,
    BottomSide = 4,
    TopLeftPoint = 5,
    TopPoint = 6,
    TopRightPoint = 7,
    LeftPoint = 8,
    RightPoint = 9,
    BottomLeftPoint = 10,
    BottomPoint = 11,
    BottomRightPoint = 12,
};

Q_DECLARE_METATYPE(ZuEditableRectPointOrSide)
