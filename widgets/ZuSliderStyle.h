#pragma once

#include <QProxyStyle>

class ZuSlider;

// Draws ZuSlider: a thin rounded groove, the part up to the handle (or the highlighted
// range) filled, and a round handle. Everything else, vertical sliders included, is left
// to the base style.
class ZuSliderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes ownership of the base style. Without one it uses its own instance of the
    // application's style: QProxyStyle would take over the application's style object and
    // route every widget through this proxy.
    explicit ZuSliderStyle(QStyle *p_baseStyle = nullptr);

    void drawComplexControl(ComplexControl p_control, const QStyleOptionComplex *p_option,
                            QPainter *p_painter, const QWidget *p_widget = nullptr) const override;
    QRect subControlRect(ComplexControl p_control, const QStyleOptionComplex *p_option,
                         SubControl p_subControl, const QWidget *p_widget = nullptr) const override;

private:
    static const ZuSlider *sliderOf(ComplexControl p_control, const QStyleOptionComplex *p_option,
                                    const QWidget *p_widget);
};
