#include "widgets/ZuListWidget.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

ZuListWidget::ZuListWidget(QWidget *parent) : QListWidget(parent) {}

void ZuListWidget::setHoverSelect(bool p_enabled, bool p_delayed)
{
    m_hoverSelect = p_enabled;
    m_hoverSelectDelayed = p_enabled && p_delayed;
    // Moves without a button reach an item view through its viewport.
    setMouseTracking(p_enabled);
    viewport()->setMouseTracking(p_enabled);
}

void ZuListWidget::mouseMoveEvent(QMouseEvent *p_event)
{
    if (!m_hoverSelect) {
        return;
    }
    if (!m_hoverSelectDelayed) {
        if (QListWidgetItem *item = itemAt(p_event->localPos().toPoint())) {
            makeCurrentInPlace(item);
        }
        return;
    }
    delete m_hoverTimer;
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    connect(m_hoverTimer, &QTimer::timeout, this, &ZuListWidget::selectUnderCursor);
    m_hoverTimer->start(50);
}

void ZuListWidget::selectUnderCursor()
{
    QListWidgetItem *item = itemAt(viewport()->mapFromGlobal(QCursor::pos()));
    if (m_hoverSelect && m_hoverSelectDelayed && item) {
        makeCurrentInPlace(item);
    }
    m_hoverTimer->deleteLater();
    m_hoverTimer = nullptr;
}

void ZuListWidget::makeCurrentInPlace(QListWidgetItem *p_item)
{
    // A current item is scrolled into view; a half-visible row under the pointer would then
    // move away and the click land on its neighbour. The keyboard still scrolls.
    const bool scrolling = hasAutoScroll();
    setAutoScroll(false);
    setCurrentItem(p_item);
    setAutoScroll(scrolling);
}
