#pragma once

#include <QWidget>

namespace Ui {
class ZuMessagePopup;
}

// A short message in a small frameless box centred on a screen point. It takes no mouse
// input, so the window under it stays usable, and closes and deletes itself after its time.
class ZuMessagePopup : public QWidget
{
    Q_OBJECT
public:
    // Not shown yet. With a parent the popup is a child widget, cut off at the parent's edges.
    ZuMessagePopup(QWidget *parent, int p_milliseconds, const QString &p_text,
                   const QPoint &p_globalPosition);
    ~ZuMessagePopup() override;

    // Shows a popup that the caller does not keep: it deletes itself.
    static void showMessage(QWidget *parent, int p_milliseconds, const QString &p_text,
                            const QPoint &p_globalPosition);

private:
    Ui::ZuMessagePopup *ui;
};
