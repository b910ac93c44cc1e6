#pragma once

#include <QIcon>
#include <QObject>

class QWidget;

// The progress a window shows on its taskbar button while a long job runs: a value in a
// range, and whether the job is paused or stopped. Where the desktop offers no such
// display the object only keeps the state, so the window can read it back.
class ZuTaskbarProgress : public QObject
{
    Q_OBJECT
public:
    // The window whose button shows the progress; it becomes the object's parent.
    explicit ZuTaskbarProgress(QWidget *p_window);
    ~ZuTaskbarProgress() override;

    void setOverlayIcon(const QIcon &p_icon);
    void setVisible(bool p_visible);
    bool isVisible() const { return m_visible; }
    void setRange(int p_minimum, int p_maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // Clamped to the range.
    void setValue(int p_value);
    int value() const { return m_value; }

    void pause();
    void resume();
    void stop();
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return m_stopped; }

private:
    QIcon m_overlayIcon;
    bool m_visible = false;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    bool m_paused = false;
    bool m_stopped = false;
};
