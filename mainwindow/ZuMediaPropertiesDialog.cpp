/*
 * A dialog that shows a media's stream properties as rich text in a scroll area and saves the same
 * properties as plain text to a file the user picks. setMedia keeps the pointer and renders the
 * HTML at once, so the label always shows the last media given. The save slot builds the plain
 * form from that stored pointer.
 */
#include "mainwindow/ZuMediaPropertiesDialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QVBoxLayout>

#include "app/ZuApplication.h"
#include "app/ZuTextFileWriter.h"
#include "mainwindow/ZuMediaPropertiesText.h"
#include "ui_ZuMediaPropertiesDialog.h"

ZuMediaPropertiesDialog::ZuMediaPropertiesDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ZuMediaPropertiesDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    // The form may already give the scroll contents a layout. A padded vertical layout holding the
    // label is made only when it has none, so the label is never placed twice.
    if (!ui->text_scroll_area_contents->layout()) {
        auto *layout = new QVBoxLayout(ui->text_scroll_area_contents);
        layout->setSpacing(5);
        layout->setContentsMargins(5, 5, 5, 5);
        layout->addWidget(ui->label);
    }
    setMedia(nullptr);
}

ZuMediaPropertiesDialog::~ZuMediaPropertiesDialog()
{
    delete ui;
}

void ZuMediaPropertiesDialog::setMedia(ZuMedia *p_media)
{
    m_media = p_media;
    ui->label->setText(ZuMediaPropertiesText::html(p_media));
}

void ZuMediaPropertiesDialog::on_close_clicked()
{
    accept();
}

void ZuMediaPropertiesDialog::on_save_text_clicked()
{
    if (!m_media) {
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("properties.txt"),
                                                      tr("Text files") + QStringLiteral(" (*.txt)"));
    if (path.isEmpty()) {
        return;
    }
    // A failed write leaves the dialog open. The message box has no parent, so focus is handed
    // back to the dialog afterwards.
    if (!ZuTextFileWriter::write(path, ZuMediaPropertiesText::plainText(m_media))) {
        QMessageBox::warning(nullptr, tr("Error"), tr("Unable to write properties file."), QMessageBox::Ok);
        setFocus(Qt::OtherFocusReason);
    }
}
