/*
 * Keeps taskbar progress state for the window it is parented to: a range, a value held inside that
 * range, an overlay icon, visibility, and the paused and stopped flags, where resume clears both
 * flags and stop clears pause.
 */
#include "platform/ZuTaskbarProgress.h"

#include <algorithm>

#include <QWidget>

// Linux desktops share no taskbar progress display, so this keeps the state only.

ZuTaskbarProgress::ZuTaskbarProgress(QWidget *p_window) : QObject(p_window) {}

ZuTaskbarProgress::~ZuTaskbarProgress() = default;

void ZuTaskbarProgress::setOverlayIcon(const QIcon &p_icon)
{
    m_overlayIcon = p_icon;
}

void ZuTaskbarProgress::setVisible(bool p_visible)
{
    m_visible = p_visible;
}

void ZuTaskbarProgress::setRange(int p_minimum, int p_maximum)
{
    m_minimum = p_minimum;
    // An inverted range collapses to its minimum, so setRange(10, 5) gives 10..10 and the current
    // value is clamped to 10.
    m_maximum = std::max(p_minimum, p_maximum);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
}

void ZuTaskbarProgress::setValue(int p_value)
{
    m_value = std::clamp(p_value, m_minimum, m_maximum);
}

void ZuTaskbarProgress::pause()
{
    m_paused = true;
}

void ZuTaskbarProgress::resume()
{
    m_paused = false;
    m_stopped = false;
}

void ZuTaskbarProgress::stop()
{
    m_stopped = true;
    m_paused = false;
}
