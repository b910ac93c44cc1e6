#pragma once

#include <QDialog>

#include "mainwindow/ZuFailedMediaLog.h"

namespace Ui {
class ZuFailedMediaToAddDialog;
}

// Lists the inputs an add operation could not take, each with its reason, and saves that
// list as a text file on request.
class ZuFailedMediaToAddDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZuFailedMediaToAddDialog(QWidget *parent);
    ~ZuFailedMediaToAddDialog() override;

    // p_dvdTitles: the names are DVD titles rather than files.
    void setFailedItems(const ZuFailedItems &p_items, bool p_dvdTitles);

private slots:
    void on_close_clicked();
    void on_save_clicked();

private:
    Ui::ZuFailedMediaToAddDialog *ui;
    ZuFailedItems m_failedItems;
};
