#include "mainwindow/ZuMainWindow.h"

#include <QEvent>
#include <QLayout>

#include "app/ZuApplication.h"
#include "ui_ZuMainWindow.h"

ZuMainWindow::ZuMainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::ZuMainWindow)
{
    ui->setupUi(this);
    ZuApplication::decorateWindow(this);
    refreshAfterMediaListChange();
}

ZuMainWindow::~ZuMainWindow()
{
    delete ui;
}

void ZuMainWindow::changeEvent(QEvent *p_event)
{
    if (p_event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
    }
    QMainWindow::changeEvent(p_event);
}

int ZuMainWindow::rowCount() const
{
    const QLayout *rows = ui->medialist_contents->layout();
    int count = 0;
    for (int i = 0; i < rows->count(); ++i) {
        if (rows->itemAt(i)->widget()) {
            ++count;
        }
    }
    return count;
}

void ZuMainWindow::refreshAfterMediaListChange()
{
    const bool empty = rowCount() == 0;
    ui->medialist_empty->setVisible(empty);
    ui->medialist->setVisible(!empty);
}
