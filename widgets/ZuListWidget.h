#pragma once

#include <QListWidget>

class QTimer;

// A list that can make the item under the mouse the current item as the mouse moves,
// at once or after the mouse has rested 50 ms. Hover never scrolls the list, so a click
// takes the row under the pointer.
class ZuListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit ZuListWidget(QWidget *parent = nullptr);

    // Without hover selection the list ignores mouse moves altogether (no drag selection).
    void setHoverSelect(bool p_enabled, bool p_delayed = false);
    bool hoverSelect() const { return m_hoverSelect; }
    bool hoverSelectDelayed() const { return m_hoverSelectDelayed; }

protected:
    void mouseMoveEvent(QMouseEvent *p_event) override;

private:
    void selectUnderCursor();
    void makeCurrentInPlace(QListWidgetItem *p_item);

    bool m_hoverSelect = false;
    bool m_hoverSelectDelayed = false;
    QTimer *m_hoverTimer = nullptr;
};
