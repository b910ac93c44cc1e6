/*
 * Draws a small start or end cut marker and lets a left-button drag move it inside a bounds
 * rectangle given in the parent's coordinates. setBounds must come before moveToRel. Without
 * bounds, moveToRel does nothing, and drags move the marker freely with no signal. Moves report
 * the top-left corner's place as fractions of the bounds through sMovedToInBounds, and releasing
 * the button sends sMovedToInBoundsFinished. The hover state set by enter and leave events picks
 * which of two pixmaps paintEvent stretches over the widget.
 */
#include "tools/ZuCutClipSectionMarkerWidget.h"

#include <QMouseEvent>
#include <QPainter>

ZuCutClipSectionMarkerWidget::ZuCutClipSectionMarkerWidget(QWidget *p_parent) : QWidget(p_parent)
{
    setMouseTracking(true);
    // Starting size only; paintEvent stretches the pixmap over whatever size the widget ends up
    // with.
    resize(9, 16);
    loadPixmaps();
}

void ZuCutClipSectionMarkerWidget::setStartMarker(bool p_startMarker)
{
    // The pixmaps are reloaded only when the marker's kind really changes.
    if (m_startMarker == p_startMarker) {
        return;
    }
    m_startMarker = p_startMarker;
    loadPixmaps();
}

void ZuCutClipSectionMarkerWidget::setBounds(const QRect &p_bounds)
{
    m_bounds = p_bounds;
    m_boundsSet = true;
}

void ZuCutClipSectionMarkerWidget::clearBounds()
{
    m_bounds = QRect();
    m_boundsSet = false;
}

void ZuCutClipSectionMarkerWidget::moveToRel(double p_xRel, double p_yRel, bool p_emitSignal)
{
    if (!m_boundsSet) {
        return;
    }
    // Out-of-range fractions are clamped, so the marker cannot be placed outside its bounds.
    const double x = qBound(0.0, p_xRel, 1.0);
    const double y = qBound(0.0, p_yRel, 1.0);
    // Example: with left 10, right 110 and a fraction of 0.25, the top-left goes to x = 10 + 100 *
    // 0.25 = 35.
    move(int(m_bounds.left() + (m_bounds.right() - m_bounds.left()) * x),
         int(m_bounds.top() + (m_bounds.bottom() - m_bounds.top()) * y));
    if (p_emitSignal) {
        emit sMovedToInBounds(x, y);
    }
}

double ZuCutClipSectionMarkerWidget::fraction(int p_offset, int p_span)
{
    return p_span > 0 ? double(p_offset) / double(p_span) : 0.0;
}

void ZuCutClipSectionMarkerWidget::mousePressEvent(QMouseEvent *p_event)
{
    if (p_event->button() == Qt::LeftButton) {
        // Remembers where inside the marker the drag began, so that point stays under the cursor
        // while moving.
        m_grabPoint = p_event->pos();
    }
}

void ZuCutClipSectionMarkerWidget::mouseMoveEvent(QMouseEvent *p_event)
{
    if (!(p_event->buttons() & Qt::LeftButton)) {
        return;
    }
    // The cursor minus the grab offset, in parent coordinates, is the new top-left corner.
    QPoint topLeft = mapToParent(p_event->pos() - m_grabPoint);
    if (m_boundsSet) {
        // qMax keeps the upper limit at or above the lower one, so qBound still gets a valid range
        // from a rectangle whose right or bottom lies before its left or top.
        topLeft.setX(qBound(m_bounds.left(), topLeft.x(), qMax(m_bounds.left(), m_bounds.right())));
        topLeft.setY(qBound(m_bounds.top(), topLeft.y(), qMax(m_bounds.top(), m_bounds.bottom())));
    }
    move(topLeft);
    if (m_boundsSet) {
        // A zero-height bounds rectangle gives a vertical fraction of 0 through fraction().
        emit sMovedToInBounds(fraction(topLeft.x() - m_bounds.left(), m_bounds.right() - m_bounds.left()),
                              fraction(topLeft.y() - m_bounds.top(), m_bounds.bottom() - m_bounds.top()));
    }
}

void ZuCutClipSectionMarkerWidget::mouseReleaseEvent(QMouseEvent *p_event)
{
    if (p_event->button() == Qt::LeftButton) {
        emit sMovedToInBoundsFinished();
    }
}

void ZuCutClipSectionMarkerWidget::enterEvent(QEvent *p_event)
{
    QWidget::enterEvent(p_event);
    m_hovered = true;
    update();
}

void ZuCutClipSectionMarkerWidget::leaveEvent(QEvent *p_event)
{
    QWidget::leaveEvent(p_event);
    m_hovered = false;
    update();
}

void ZuCutClipSectionMarkerWidget::paintEvent(QPaintEvent *p_event)
{
    QWidget::paintEvent(p_event);
    QPainter painter(this);
    const QPixmap &pixmap = m_hovered ? m_hoverPixmap : m_pixmap;
    painter.drawPixmap(QRect(0, 0, width(), height()), pixmap, pixmap.rect());
}

void ZuCutClipSectionMarkerWidget::loadPixmaps()
{
    const QString kind = m_startMarker ? QStringLiteral("start") : QStringLiteral("end");
    m_pixmap.load(QStringLiteral(":/icons/videoplayer/cut_marker_%1.png").arg(kind));
    m_hoverPixmap.load(QStringLiteral(":/icons/videoplayer/cut_marker_%1_m.png").arg(kind));
}
