/*
 * Draws a custom title bar that mirrors a window's title and drives that window: its buttons
 * minimize, toggle maximize and close it, and a left-drag on the background moves it. findWindow
 * picks the served window from the parent chain at construction and again on each parent change.
 * One eventFilter watches that window for title changes and the bar's own header_bg for mouse
 * events. Drag state lives in m_dragging, m_pressPosition and m_windowPosition; it is set on
 * press, advanced on each move and cleared on release or reparenting.
 */
#include "widgets/ZuWindowHeader.h"

#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>

#include "ui_ZuWindowHeader.h"

ZuWindowHeader::ZuWindowHeader(QWidget *parent) : QWidget(parent), ui(new Ui::ZuWindowHeader)
{
    ui->setupUi(this);
    // Routes header_bg's mouse events through eventFilter, which is where dragging is handled.
    ui->header_bg->installEventFilter(this);
    findWindow();
    if (m_window) {
        setTitle(m_window->windowTitle());
        m_window->installEventFilter(this);
    }
}

ZuWindowHeader::~ZuWindowHeader()
{
    delete ui;
}

void ZuWindowHeader::findWindow()
{
    // A dialog parent is served directly. A parent whose own parent is a QMainWindow is served by
    // that main window. Any other parent is served as is.
    QWidget *parent = parentWidget();
    if (!parent) {
        m_window = nullptr;
    } else if (qobject_cast<QDialog *>(parent)) {
        m_window = parent;
    } else if (qobject_cast<QMainWindow *>(parent->parentWidget())) {
        // The bar sits in the central widget of a main window.
        m_window = parent->parentWidget();
    } else {
        m_window = parent;
    }
}

void ZuWindowHeader::setIcon(const QIcon &p_icon)
{
    ui->icon->setIcon(p_icon);
}

void ZuWindowHeader::setTitle(const QString &p_title)
{
    ui->title->setText(p_title);
}

void ZuWindowHeader::setMinimizeVisible(bool p_visible)
{
    ui->minimize->setVisible(p_visible);
}

void ZuWindowHeader::setMinimizeEnabled(bool p_enabled)
{
    ui->minimize->setEnabled(p_enabled);
}

void ZuWindowHeader::setMaximizeVisible(bool p_visible)
{
    ui->maximize->setVisible(p_visible);
}

void ZuWindowHeader::setMaximizeEnabled(bool p_enabled)
{
    ui->maximize->setEnabled(p_enabled);
}

void ZuWindowHeader::setCloseVisible(bool p_visible)
{
    ui->close->setVisible(p_visible);
}

void ZuWindowHeader::setCloseEnabled(bool p_enabled)
{
    ui->close->setEnabled(p_enabled);
}

void ZuWindowHeader::changeEvent(QEvent *p_event)
{
    if (p_event->type() == QEvent::ParentChange) {
        // The old window is unhooked before findWindow replaces m_window, or it would keep feeding
        // its title changes to this bar.
        if (m_window) {
            m_window->removeEventFilter(this);
        }
        // A drag begun under the old parent must not continue against the new window's stored
        // position.
        m_dragging = false;
        findWindow();
        if (m_window) {
            setTitle(m_window->windowTitle());
            m_window->installEventFilter(this);
        }
    } else if (p_event->type() == QEvent::LanguageChange && m_window) {
        setTitle(m_window->windowTitle());
    }
    QWidget::changeEvent(p_event);
}

bool ZuWindowHeader::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (m_window && p_watched == m_window && p_event->type() == QEvent::WindowTitleChange) {
        setTitle(m_window->windowTitle());
    } else if (p_watched == ui->header_bg && filterHeaderMouse(p_event)) {
        return true;
    }
    return QWidget::eventFilter(p_watched, p_event);
}

bool ZuWindowHeader::filterHeaderMouse(QEvent *p_event)
{
    switch (p_event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(p_event);
        if (mouse->button() != Qt::LeftButton || !m_window) {
            return false;
        }
        m_dragging = true;
        // The press point in header_bg coordinates and the window's position at that moment form
        // the base of the drag.
        m_pressPosition = mouse->localPos().toPoint();
        m_windowPosition = m_window->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(p_event);
        if (!(mouse->buttons() & Qt::LeftButton) || !m_dragging || !m_window) {
            return false;
        }
        // A maximized window is restored first so it can be moved.
        if (m_window->isMaximized()) {
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
        }
        // The bar moves with the window, so the local position is measured against the
        // moved window each time and the window follows the mouse.
        const QPoint delta = mouse->localPos().toPoint() - m_pressPosition;
        // Pressed at (10,5) with the window at (100,100), a move at (13,5) gives a delta of (3,0).
        // The window goes to (103,100), which becomes the new base, because the next local
        // position is already measured against the moved bar.
        m_window->move(m_windowPosition + delta);
        m_windowPosition += delta;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(p_event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        // The release is consumed only when a left press on the background started a drag.
        const bool wasDragging = m_dragging;
        m_dragging = false;
        return wasDragging;
    }
    default:
        return false;
    }
}

void ZuWindowHeader::on_minimize_clicked()
{
    if (m_window) {
        // OR adds the minimized flag and keeps any maximized flag.
        m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
    }
}

void ZuWindowHeader::on_maximize_clicked()
{
    if (m_window) {
        // XOR toggles the flag: a maximized window is restored and any other window is maximized.
        m_window->setWindowState(m_window->windowState() ^ Qt::WindowMaximized);
    }
}

void ZuWindowHeader::on_close_clicked()
{
    if (m_window) {
        // close() sends a close event that the window may ignore.
        m_window->close();
    }
}
