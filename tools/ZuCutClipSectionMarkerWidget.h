#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

// A small draggable marker under the cut tool's position slider. It moves its top-left
// corner inside a bounds rectangle (in the parent's coordinates) and reports where it
// stands as fractions of that rectangle.
class ZuCutClipSectionMarkerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZuCutClipSectionMarkerWidget(QWidget *p_parent = nullptr);

    bool isStartMarker() const { return m_startMarker; }
    void setStartMarker(bool p_startMarker);

    bool hasBounds() const { return m_boundsSet; }
    QRect bounds() const { return m_bounds; }
    void setBounds(const QRect &p_bounds);
    void clearBounds();

    // Places the marker at fractions (clamped to 0..1) of its bounds; nothing without bounds.
    void moveToRel(double p_xRel, double p_yRel, bool p_emitSignal);

    bool isHovered() const { return m_hovered; }

signals:
    void sMovedToInBounds(double p_xRel, double p_yRel);
    void sMovedToInBoundsFinished();

protected:
    void mousePressEvent(QMouseEvent *p_event) override;
    void mouseMoveEvent(QMouseEvent *p_event) override;
    void mouseReleaseEvent(QMouseEvent *p_event) override;
    void enterEvent(QEvent *p_event) override;
    void leaveEvent(QEvent *p_event) override;
    void paintEvent(QPaintEvent *p_event) override;

private:
    void loadPixmaps();
    // A fraction of a span; a bounds rectangle of zero width or height gives 0.
    static double fraction(int p_offset, int p_span);

    QPixmap m_pixmap;
    QPixmap m_hoverPixmap;
    bool m_startMarker = true;
    bool m_hovered = false;
    QPoint m_grabPoint{0, 0};
    bool m_boundsSet = false;
    QRect m_bounds;
};
