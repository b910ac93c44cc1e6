#pragma once

#include <QComboBox>

// A combo box that can act as a plain button (click only: the list never opens) and can be
// tinted to flag an invalid choice.
class ZuComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZuComboBox(QWidget *parent = nullptr);

    bool clickOnly() const { return m_clickOnly; }
    void setClickOnly(bool p_clickOnly) { m_clickOnly = p_clickOnly; }

    // Overrides the application style sheet's background for this box only.
    void setBackgroundColor(const QColor &p_color);
    void resetBackgroundColor();

signals:
    void sFocusChanged(QFocusEvent *p_event);
    void sClicked();

protected:
    void mousePressEvent(QMouseEvent *p_event) override;
    void mouseReleaseEvent(QMouseEvent *p_event) override;
    void focusInEvent(QFocusEvent *p_event) override;
    void focusOutEvent(QFocusEvent *p_event) override;

private:
    bool m_clickOnly = false;
};
