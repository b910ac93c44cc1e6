/*
 * Turns left-button releases and double clicks on a QLabel into the sClicked and sDoubleClicked
 * signals, after QLabel's own handling of each event.
 */
#include "widgets/ZuClickableLabel.h"

#include <QMouseEvent>

ZuClickableLabel::ZuClickableLabel(QWidget *parent, Qt::WindowFlags f) : QLabel(parent, f) {}

void ZuClickableLabel::mouseReleaseEvent(QMouseEvent *p_event)
{
    QLabel::mouseReleaseEvent(p_event);
    if (p_event->button() == Qt::LeftButton) {
        emit sClicked();
    }
}

void ZuClickableLabel::mouseDoubleClickEvent(QMouseEvent *p_event)
{
    QLabel::mouseDoubleClickEvent(p_event);
    if (p_event->button() == Qt::LeftButton) {
        emit sDoubleClicked();
    }
}
