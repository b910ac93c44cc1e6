#pragma once

#include <QLabel>

// A label that reports left-button clicks and double clicks.
class ZuClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZuClickableLabel(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

signals:
    void sClicked();
    void sDoubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *p_event) override;
    void mouseDoubleClickEvent(QMouseEvent *p_event) override;
};
