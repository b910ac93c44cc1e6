/*
 * setFailedItems fills the count label and a two-column table, and keeps a copy of the items. Save
 * writes the log text built from that copy, so items not yet set are saved as an empty file.
 * Middle elision on single lines keeps the end of long paths visible.
 */
#include "mainwindow/ZuFailedMediaToAddDialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidgetItem>

#include "app/ZuApplication.h"
#include "app/ZuTextFileWriter.h"
#include "ui_ZuFailedMediaToAddDialog.h"
#include "widgets/ZuTextWidthFitter.h"

ZuFailedMediaToAddDialog::ZuFailedMediaToAddDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ZuFailedMediaToAddDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    ZuTextWidthFitter::fitFixedWidthTexts(this);
    // Failed files are mostly long paths: the part that names the file is at their end. A
    // wrapped path would show only its first words, whatever the elide mode.
    ui->table->setWordWrap(false);
    ui->table->setTextElideMode(Qt::ElideMiddle);
}

ZuFailedMediaToAddDialog::~ZuFailedMediaToAddDialog()
{
    delete ui;
}

void ZuFailedMediaToAddDialog::setFailedItems(const ZuFailedItems &p_items, bool p_dvdTitles)
{
    const int count = p_items.size();
    if (p_dvdTitles) {
        // Only a DVD import changes the title; otherwise the designer's title stays.
        setWindowTitle(tr("Add DVD titles"));
    }
    ui->count->setText(ZuFailedMediaLog::countText(count, p_dvdTitles));
    m_failedItems = p_items;

    // clear drops the old items and headers, so a second call replaces the list rather than adding
    // to it.
    ui->table->clear();
    ui->table->setColumnCount(2);
    ui->table->setRowCount(count);
    ui->table->setHorizontalHeaderLabels({p_dvdTitles ? tr("Title") : tr("Filename"), tr("Reason")});
    ui->table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int i = 0; i < count; ++i) {
        // The table takes ownership of each item. The tooltip shows the full text when the cell
        // elides it.
        auto *name = new QTableWidgetItem(p_items.at(i).first);
        name->setToolTip(p_items.at(i).first);
        ui->table->setItem(i, 0, name);
        auto *reason = new QTableWidgetItem(p_items.at(i).second);
        reason->setToolTip(p_items.at(i).second);
        ui->table->setItem(i, 1, reason);
    }
}

void ZuFailedMediaToAddDialog::on_close_clicked()
{
    accept();
}

void ZuFailedMediaToAddDialog::on_save_clicked()
{
    // Offers log.txt as the default name. An empty path means the user cancelled, and nothing is
    // written.
    const QString path = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("log.txt"),
                                                      tr("Text files") + QStringLiteral(" (*.txt)"));
    if (path.isEmpty()) {
        return;
    }
    if (!ZuTextFileWriter::write(path, ZuFailedMediaLog::text(m_failedItems))) {
        // The warning has no parent, so focus is handed back to the dialog afterwards.
        QMessageBox::warning(nullptr, tr("Error"), tr("Unable to write log file."), QMessageBox::Ok);
        setFocus(Qt::OtherFocusReason);
    }
}
