#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace Ui {
class ZuWindowHeader;
}

// The program's own title bar: the window's icon and title, minimize, maximize and close
// buttons, and a background by which the window is dragged. ZuApplication::decorateWindow
// puts it on top of a frameless window; it finds that window from its parent.
class ZuWindowHeader : public QWidget
{
    Q_OBJECT
public:
    explicit ZuWindowHeader(QWidget *parent = nullptr);
    ~ZuWindowHeader() override;

    void setIcon(const QIcon &p_icon);
    void setTitle(const QString &p_title);

    void setMinimizeVisible(bool p_visible);
    void setMinimizeEnabled(bool p_enabled);
    void setMaximizeVisible(bool p_visible);
    void setMaximizeEnabled(bool p_enabled);
    void setCloseVisible(bool p_visible);
    void setCloseEnabled(bool p_enabled);

    // The top-level window the bar serves, or null while it has no parent.
    QWidget *servedWindow() const { return m_window; }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;
    void changeEvent(QEvent *p_event) override;

private slots:
    void on_minimize_clicked();
    void on_maximize_clicked();
    void on_close_clicked();

private:
    void findWindow();
    bool filterHeaderMouse(QEvent *p_event);

    Ui::ZuWindowHeader *ui;
    bool m_dragging = false;
    QPoint m_pressPosition;
    QPoint m_windowPosition;
    QPointer<QWidget> m_window;
};
