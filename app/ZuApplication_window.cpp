#include "app/ZuApplication.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/ZuWindowHeader.h"

bool ZuApplication::decorateWindow(QWidget *p_window)
{
    if (!p_window) {
        return false;
    }
    const QRect geometry = p_window->geometry();
    QIcon icon = p_window->windowIcon();
    if (icon.isNull()) {
        icon = QApplication::windowIcon();
    }
    if (icon.isNull()) {
        icon = applicationFileIcon();
    }

    // In a main window the bar goes on top of the central widget; menus and the status bar
    // stay where they are.
    QWidget *host = p_window;
    if (auto *mainWindow = qobject_cast<QMainWindow *>(p_window)) {
        host = mainWindow->centralWidget();
        if (!host) {
            host = new QWidget;
            mainWindow->setCentralWidget(host);
        }
    }

    p_window->setWindowFlags(p_window->windowFlags() | Qt::FramelessWindowHint);

    // Reparenting hides a widget; what the form showed or hid stays so.
    const QList<QWidget *> children = host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QList<bool> hidden;
    for (const QWidget *child : children) {
        hidden << child->isHidden();
    }

    auto *header = new ZuWindowHeader;
    auto *content = new QWidget;
    QLayout *formLayout = host->layout();
    if (formLayout) {
        // The content widget takes over the form's layout object itself, so grid positions,
        // spans, stretches, spacers and nested layouts all stay as the form made them.
        content->setLayout(formLayout);
    }
    for (int i = 0; i < children.size(); ++i) {
        QWidget *child = children.at(i);
        if (child->parentWidget() != content) {
            child->setParent(content, child->windowFlags());
        }
        child->setHidden(hidden.at(i));
    }
    header->setParent(host);
    content->setParent(host);

    auto *outer = new QVBoxLayout;
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    if (formLayout) {
        outer->setSizeConstraint(formLayout->sizeConstraint());
    }
    host->setLayout(outer);
    outer->addWidget(header);
    outer->addWidget(content);

    header->setIcon(icon);
    const Qt::WindowFlags flags = p_window->windowFlags();
    const bool minimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
    const bool maximize = flags.testFlag(Qt::WindowMaximizeButtonHint);
    const bool close = flags.testFlag(Qt::WindowCloseButtonHint);
    header->setMinimizeVisible(minimize);
    header->setMinimizeEnabled(minimize);
    header->setMaximizeVisible(maximize);
    header->setMaximizeEnabled(maximize);
    header->setCloseVisible(close);
    header->setCloseEnabled(close);

    if (!formLayout) {
        // Without a layout nothing makes room for the bar: grow the window by its height
        // and centre it in the available area of its screen.
        QRect placed = geometry.adjusted(0, 0, 0, header->height());
        if (const QScreen *screen = p_window->screen()) {
            const QRect available = screen->availableGeometry();
            placed.moveTopLeft(QPoint(available.x() + (available.width() - placed.width()) / 2,
                                      available.y() + (available.height() - placed.height()) / 2));
        }
        p_window->setGeometry(placed);
    }

    header->show();
    content->show();
    host->updateGeometry();
    content->updateGeometry();
    return true;
}
