/*
 * A proxy style that, for horizontal ZuSlider widgets only, reshapes the groove and handle
 * rectangles and paints the control itself. sliderOf is the single gate: it checks the control
 * kind, the option's type and version and the widget's class before any cast to
 * QStyleOptionSlider. drawComplexControl asks this style's own subControlRect for the groove and
 * handle, so painting uses the shapes computed here. It reads the highlighted range and handle
 * visibility straight from the widget.
 */
#include "widgets/ZuSliderStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

#include "widgets/ZuSlider.h"

ZuSliderStyle::ZuSliderStyle(QStyle *p_baseStyle) : QProxyStyle(p_baseStyle) {}

const ZuSlider *ZuSliderStyle::sliderOf(ComplexControl p_control, const QStyleOptionComplex *p_option,
                                        const QWidget *p_widget)
{
    // Both callers static_cast the option to QStyleOptionSlider, which is only sound once the type
    // and version are confirmed here.
    if (p_control != CC_Slider || !p_option || p_option->version < 1 ||
        p_option->type != QStyleOption::SO_Slider) {
        return nullptr;
    }
    return qobject_cast<const ZuSlider *>(p_widget);
}

QRect ZuSliderStyle::subControlRect(ComplexControl p_control, const QStyleOptionComplex *p_option,
                                    SubControl p_subControl, const QWidget *p_widget) const
{
    QRect base = QProxyStyle::subControlRect(p_control, p_option, p_subControl, p_widget);
    if (!sliderOf(p_control, p_option, p_widget)) {
        return base;
    }
    const auto *option = static_cast<const QStyleOptionSlider *>(p_option);
    const QRect &area = option->rect;
    if (p_subControl == SC_SliderGroove) {
        const bool horizontal = option->orientation == Qt::Horizontal;
        // The groove keeps the base length but becomes 30% of the widget's thickness, centred in
        // the widget. For example, a 20 px high slider gets a 6 px groove.
        const int thickness = int(0.3 * (horizontal ? area.height() : area.width()));
        const int length = horizontal ? base.width() : base.height();
        const QSize size = horizontal ? QSize(length, thickness) : QSize(thickness, length);
        const QPoint centre(area.left() + area.width() / 2, area.top() + area.height() / 2);
        return QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size);
    }
    if (p_subControl == SC_SliderHandle) {
        // The handle becomes a square as wide as the base handle, centred where the base put it,
        // so the ellipse drawn from it is a circle. For example, a 12×20 base handle at (40,0)
        // becomes 12×12 at (40,4).
        const int side = base.width();
        const QPoint centre(base.left() + base.width() / 2, base.top() + base.height() / 2);
        return QRect(centre.x() - side / 2, centre.y() - side / 2, side, side);
    }
    return base;
}

void ZuSliderStyle::drawComplexControl(ComplexControl p_control, const QStyleOptionComplex *p_option,
                                       QPainter *p_painter, const QWidget *p_widget) const
{
    const ZuSlider *slider = sliderOf(p_control, p_option, p_widget);
    // The option is only dereferenced after sliderOf has confirmed a slider option, because the
    // check below short-circuits on a null slider.
    const auto *option = static_cast<const QStyleOptionSlider *>(p_option);
    if (!slider || option->orientation != Qt::Horizontal) {
        QProxyStyle::drawComplexControl(p_control, p_option, p_painter, p_widget);
        return;
    }
    const bool enabled = slider->isEnabled();
    const QColor grooveColor(enabled ? "#92A1A8" : "#6B6F71");
    const QColor filledColor(enabled ? "#4A6270" : "#3C4245");
    const QColor rangeColor(enabled ? "#ED611D" : "#765342");
    const QColor handleColor(enabled ? "#BACED7" : "#898D90");
    const QColor handleOutlineColor(enabled ? "#344650" : "#5A5F61");
    const QColor grooveOutlineColor(0, 0, 0, 0);

    // Saved and restored so the antialiasing hint does not outlive this call on the caller's
    // painter.
    p_painter->save();
    p_painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect groove = subControlRect(CC_Slider, option, SC_SliderGroove, p_widget);
    const QRect handle = subControlRect(CC_Slider, option, SC_SliderHandle, p_widget);

    QRect fill = groove;
    QColor fillColor = filledColor;
    if (slider->hasHighlightedRange()) {
        fillColor = rangeColor;
        // Range ends are scaled by the span onto the groove. For example, on 0–100 with a 200 px
        // groove whose left is at 10, the range 25–50 fills x 60 to 110.
        const double span = double(option->maximum) - option->minimum;
        if (span > 0) {
            fill.setLeft(groove.left() +
                         int((slider->highlightedRangeStart() - option->minimum) / span * groove.width()));
            fill.setRight(groove.left() +
                          int((slider->highlightedRangeEnd() - option->minimum) / span * groove.width()));
        } else {
            // A scale without length has no range to show.
            fill = QRect();
        }
    } else {
        // Without a range, the fill runs from the groove's left edge to the handle's centre.
        fill.setRight((handle.left() + handle.right()) / 2);
    }

    QPainterPath groovePath;
    groovePath.addRoundedRect(groove, 3, 3);
    p_painter->fillPath(groovePath, grooveColor);
    if (!fill.isEmpty()) {
        // The rounded groove path is filled again, clipped to the fill rectangle, so the fill
        // keeps the groove's rounded ends.
        p_painter->save();
        p_painter->setClipRect(fill);
        p_painter->fillPath(groovePath, fillColor);
        p_painter->restore();
    }
    p_painter->strokePath(groovePath, QPen(grooveOutlineColor));

    // A hidden handle is not drawn, but the fill still ends at its centre.
    if (slider->handleVisible()) {
        QPainterPath handlePath;
        handlePath.addEllipse(handle);
        p_painter->fillPath(handlePath, handleColor);
        p_painter->strokePath(handlePath, QPen(handleOutlineColor, 1));
    }
    p_painter->restore();
}
