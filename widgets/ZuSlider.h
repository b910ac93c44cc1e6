#pragma once

#include <QSlider>

class ZuSliderStyle;

// The program's horizontal slider for positions and levels: a click jumps straight to the
// clicked value, a wheel notch moves by a set step, a sub-range of the scale can be
// highlighted, the handle can be hidden and all input can be refused. It draws itself
// through ZuSliderStyle.
class ZuSlider : public QSlider
{
    Q_OBJECT
public:
    explicit ZuSlider(QWidget *parent = nullptr);
    ~ZuSlider() override;

    bool jumpToClick() const { return m_jumpToClick; }
    void setJumpToClick(bool p_jump) { m_jumpToClick = p_jump; }
    int wheelStep() const { return m_wheelStep; }
    // A negative step is stored as 0.
    void setWheelStep(int p_step) { m_wheelStep = qMax(0, p_step); }
    bool handleVisible() const { return m_handleVisible; }
    void setHandleVisible(bool p_visible);
    // Refused input is ignored, so it reaches the parent widget.
    bool interactionDisabled() const { return m_interactionDisabled; }
    void setInteractionDisabled(bool p_disabled) { m_interactionDisabled = p_disabled; }

    // Both ends are clamped into the slider's range and the end is raised to the start.
    void setHighlightedRange(int p_start, int p_end);
    void clearHighlightedRange();
    bool hasHighlightedRange() const { return m_hasHighlightedRange; }
    int highlightedRangeStart() const { return m_rangeStart; }
    int highlightedRangeEnd() const { return m_rangeEnd; }

protected:
    void mousePressEvent(QMouseEvent *p_event) override;
    void mouseReleaseEvent(QMouseEvent *p_event) override;
    void mouseMoveEvent(QMouseEvent *p_event) override;
    void wheelEvent(QWheelEvent *p_event) override;
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    int valueFromPosition(const QPointF &p_position) const;
    // Sets the value and tells sliderMoved listeners exactly once.
    void moveTo(int p_value);

    bool m_jumpToClick = true;
    int m_wheelStep = 1;
    bool m_hasHighlightedRange = false;
    int m_rangeStart = 0;
    int m_rangeEnd = 0;
    bool m_handleVisible = true;
    bool m_interactionDisabled = false;
    ZuSliderStyle *m_style = nullptr;
};
