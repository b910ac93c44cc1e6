#pragma once

#include <QMainWindow>

namespace Ui {
class ZuMainWindow;
}

// The main window: the media list with its empty-list panel, the merge option and the
// Convert button.
class ZuMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZuMainWindow(QWidget *parent = nullptr);
    ~ZuMainWindow() override;

    // Shows the empty-list panel when the list has no rows and the list otherwise.
    void refreshAfterMediaListChange();

protected:
    void changeEvent(QEvent *p_event) override;

private:
    int rowCount() const;

    Ui::ZuMainWindow *ui;
};
