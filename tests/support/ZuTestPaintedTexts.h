#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

// The texts a widget paints, as drawn: shortened, with their ellipsis. Only the widget's
// own painting counts, not its children's (the cell widgets of a table's viewport).
class ZuTestPaintedTexts
{
public:
    // Those whose drawing starts inside p_area, in the widget's coordinates, in the order
    // they were drawn.
    static QStringList inside(QWidget *p_widget, const QRect &p_area);
};
