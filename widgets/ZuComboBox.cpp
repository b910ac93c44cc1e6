/*
 * Adds to QComboBox a click-only mode, in which the left press is swallowed so the list never
 * opens while the release still reports sClicked. It also adds a background tint set through the
 * widget's own style sheet, and one signal for focus gained or lost.
 */
#include "widgets/ZuComboBox.h"

#include <QMouseEvent>

ZuComboBox::ZuComboBox(QWidget *parent) : QComboBox(parent) {}

void ZuComboBox::setBackgroundColor(const QColor &p_color)
{
    // Each channel is written as two lowercase hex digits, so red 255, green 8, blue 0 gives
    // #ff0800. Alpha is dropped.
    setStyleSheet(QStringLiteral("QComboBox{ background-color: #%1%2%3;}")
                      .arg(p_color.red(), 2, 16, QLatin1Char('0'))
                      .arg(p_color.green(), 2, 16, QLatin1Char('0'))
                      .arg(p_color.blue(), 2, 16, QLatin1Char('0')));
}

void ZuComboBox::resetBackgroundColor()
{
    setStyleSheet(QString());
}

void ZuComboBox::mousePressEvent(QMouseEvent *p_event)
{
    if (p_event->button() == Qt::LeftButton && m_clickOnly) {
        // Swallowed, so the list never opens.
        p_event->accept();
        return;
    }
    QComboBox::mousePressEvent(p_event);
}

void ZuComboBox::mouseReleaseEvent(QMouseEvent *p_event)
{
    if (p_event->button() == Qt::LeftButton) {
        emit sClicked();
        if (m_clickOnly) {
            p_event->accept();
            return;
        }
    }
    QComboBox::mouseReleaseEvent(p_event);
}

void ZuComboBox::focusInEvent(QFocusEvent *p_event)
{
    QComboBox::focusInEvent(p_event);
    emit sFocusChanged(p_event);
}

void ZuComboBox::focusOutEvent(QFocusEvent *p_event)
{
    QComboBox::focusOutEvent(p_event);
    emit sFocusChanged(p_event);
}
