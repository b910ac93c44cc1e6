/*
 * Replaces QSlider's mouse, wheel and Page-key handling. With jump-to-click, a left press sets the
 * value under the pointer and holds the slider down, moves follow the pointer, and the release
 * lets it go. Wheel notches and Page keys move by set steps through moveTo. When interaction is
 * disabled, all such events are ignored. The slider owns a ZuSliderStyle that reads the
 * highlighted range and handle visibility while painting, which is why their setters call update.
 */
#include "widgets/ZuSlider.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>

#include "widgets/ZuSliderStyle.h"

ZuSlider::ZuSlider(QWidget *parent) : QSlider(parent), m_style(new ZuSliderStyle)
{
    // setStyle does not take ownership, so parenting the style to the slider ties its lifetime to
    // the slider.
    m_style->setParent(this);
    setStyle(m_style);
}

ZuSlider::~ZuSlider() = default;

void ZuSlider::setHandleVisible(bool p_visible)
{
    m_handleVisible = p_visible;
    update();
}

void ZuSlider::setHighlightedRange(int p_start, int p_end)
{
    const int low = minimum();
    const int high = maximum();
    // When the minimum exceeds the maximum, the minimum wins.
    m_rangeStart = qMax(low, qMin(p_start, high));
    m_rangeEnd = qMax(low, qMin(p_end, high));
    // For example, on 0–100 with start 120 and end 30, the start is clamped to 100 and the end
    // stays 30, then is raised to 100, giving an empty range.
    m_rangeEnd = qMax(m_rangeEnd, m_rangeStart);
    m_hasHighlightedRange = true;
    update();
}

void ZuSlider::clearHighlightedRange()
{
    m_hasHighlightedRange = false;
    m_rangeStart = 0;
    m_rangeEnd = 0;
    update();
}

int ZuSlider::valueFromPosition(const QPointF &p_position) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    // The pointer is mapped along the widget's whole length, not the groove. For example, 0–100 on
    // a 200 px wide slider turns x=50 into 25.
    const int position = qRound(horizontal ? p_position.x() : p_position.y());
    const int length = horizontal ? width() : height();
    return QStyle::sliderValueFromPosition(minimum(), maximum(), position, length, invertedAppearance());
}

void ZuSlider::moveTo(int p_value)
{
    // While the slider is down QAbstractSlider announces a changed position itself.
    const bool announced = isSliderDown() && qBound(minimum(), p_value, maximum()) != sliderPosition();
    setValue(p_value);
    // For example, while held down and moving from 40 to 41, QAbstractSlider emits sliderMoved
    // itself. A move to the same position, or any move while the slider is not down, is announced
    // here.
    if (!announced) {
        emit sliderMoved(sliderPosition());
    }
}

void ZuSlider::mousePressEvent(QMouseEvent *p_event)
{
    if (m_interactionDisabled) {
        p_event->ignore();
        return;
    }
    if (m_jumpToClick && p_event->button() == Qt::LeftButton) {
        p_event->accept();
        // The value goes first, so the press announces the position once.
        setValue(valueFromPosition(p_event->localPos()));
        setSliderDown(true);
        // Emitted by hand because the slider was not yet down when the value changed.
        emit sliderMoved(sliderPosition());
        return;
    }
    QSlider::mousePressEvent(p_event);
}

void ZuSlider::mouseMoveEvent(QMouseEvent *p_event)
{
    if (m_interactionDisabled) {
        p_event->ignore();
        return;
    }
    // Only moves during a jump-to-click press are followed here. Any other move, including a press
    // QSlider started, goes to QSlider.
    if (m_jumpToClick && (p_event->buttons() & Qt::LeftButton) && isSliderDown()) {
        p_event->accept();
        moveTo(valueFromPosition(p_event->localPos()));
        return;
    }
    QSlider::mouseMoveEvent(p_event);
}

void ZuSlider::mouseReleaseEvent(QMouseEvent *p_event)
{
    if (m_interactionDisabled) {
        p_event->ignore();
        return;
    }
    if (m_jumpToClick && p_event->button() == Qt::LeftButton) {
        p_event->accept();
        // The position was announced by the press and the moves; sliderReleased ends it.
        setSliderDown(false);
        return;
    }
    QSlider::mouseReleaseEvent(p_event);
}

void ZuSlider::wheelEvent(QWheelEvent *p_event)
{
    if (m_interactionDisabled) {
        p_event->ignore();
        return;
    }
    // A wheel turned with a mouse button held keeps QSlider's handling.
    if (p_event->buttons() != Qt::NoButton) {
        QSlider::wheelEvent(p_event);
        return;
    }
    p_event->accept();
    // Horizontal wheel motion takes precedence, and vertical motion is used only when there is
    // none.
    int delta = p_event->angleDelta().x();
    if (delta == 0) {
        delta = p_event->angleDelta().y();
    }
    if (delta == 0) {
        return;
    }
    // One 120-unit notch moves by m_wheelStep, and trunc drops the fraction toward zero. For
    // example, value 10 with step 5 gives 12.5 → 12 for delta 60 and 7.5 → 7 for delta −60. With
    // step 1, a delta of 30 gives 10.25 → 10, so there is no move.
    const double target = std::trunc(value() + delta / 120.0 * m_wheelStep);
    const double clamped = qBound(double(minimum()), target, double(maximum()));
    moveTo(int(clamped));
}

void ZuSlider::keyPressEvent(QKeyEvent *p_event)
{
    if (m_interactionDisabled) {
        p_event->ignore();
        return;
    }
    const bool pageUp = p_event->key() == Qt::Key_PageUp;
    const bool pageDown = p_event->key() == Qt::Key_PageDown;
    // Page keys with any modifier fall through to QSlider.
    if ((pageUp || pageDown) && p_event->modifiers() == Qt::NoModifier) {
        p_event->accept();
        // Summed in 64 bits so that value plus pageStep cannot overflow int before the clamp.
        const qint64 target = qint64(value()) + (pageUp ? pageStep() : -pageStep());
        moveTo(int(qBound(qint64(minimum()), target, qint64(maximum()))));
        return;
    }
    QSlider::keyPressEvent(p_event);
}
