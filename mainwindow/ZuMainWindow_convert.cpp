/*
 * Starts a conversion from the Convert button. Every media row is gathered in layout order, and
 * ZuConversionRun plans them with the merge switch. Each row's output name is then refreshed, and
 * when planning succeeds the run's task queue goes to a modal progress dialog.
 */
#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuApplication.h"
#include "conversion/ZuConversionMessageAsker.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionRun.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "ui_ZuMainWindow.h"

void ZuMainWindow::on_convert_clicked()
{
    QVector<ZuMedia *> rows;
    QVector<ZuMediaListItemWidget *> mediaRows;
    // Group rows have no media and are left out, so rows and mediaRows stay index-aligned.
    for (ZuMediaListItemWidget *row : rowWidgets()) {
        if (row->media()) {
            rows.append(row->media());
            mediaRows.append(row);
        }
    }
    ZuConversionMessageAsker asker(this);
    ZuConversionRun run(ZuApplication::instance()->settings(), &asker);
    const bool planned = run.plan(m_mediaList, rows, ui->convert_merge->isChecked());
    // Numbered output names stay, also when the run was refused or abandoned.
    for (ZuMediaListItemWidget *row : mediaRows) {
        row->updateDestinationName();
    }
    if (!planned) {
        return;
    }
    ZuFFHelper::ZuFFAsyncTaskQueue *queue = run.takeQueue();
    deselectAll();
    ZuConversionProgressDialog::runModal(queue, this);
}
