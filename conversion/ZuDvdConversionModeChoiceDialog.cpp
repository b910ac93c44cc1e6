/*
 * The dialog starts on the mode stored in the settings, or on mode 1 when there is no application.
 * Radio clicks only update m_mode and the checkbox flag; nothing is saved until OK, which writes
 * the mode and possibly the don't-ask flag, while Cancel writes nothing.
 */
#include "conversion/ZuDvdConversionModeChoiceDialog.h"

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "ui_ZuDvdConversionModeChoiceDialog.h"

namespace {

// Null when no application exists; every caller then skips the settings.
ZuAppSettings *appSettings()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->settings() : nullptr;
}

} // namespace

ZuDvdConversionModeChoiceDialog::ZuDvdConversionModeChoiceDialog(QWidget *p_parent)
    : QDialog(p_parent), ui(new Ui::ZuDvdConversionModeChoiceDialog)
{
    ui->setupUi(this);
    if (const ZuAppSettings *settings = appSettings()) {
        m_mode = settings->dvdConversionMode();
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    ui->dvd_convert_mode_do_not_show_again->setChecked(false);
    // Modes 1, 2 and 0 tick their buttons. Any other stored value leaves the designer's state, and
    // unless a button is clicked, OK writes that value back.
    switch (m_mode) {
    case 1:
        ui->dvd_convert_mode_titles->setChecked(true);
        break;
    case 2:
        ui->dvd_convert_mode_chapters->setChecked(true);
        break;
    case 0:
        ui->dvd_convert_mode_both->setChecked(true);
        break;
    default:
        break;
    }
}

ZuDvdConversionModeChoiceDialog::~ZuDvdConversionModeChoiceDialog()
{
    delete ui;
}

void ZuDvdConversionModeChoiceDialog::on_dvd_convert_mode_titles_clicked()
{
    m_mode = 1;
}

void ZuDvdConversionModeChoiceDialog::on_dvd_convert_mode_chapters_clicked()
{
    m_mode = 2;
}

void ZuDvdConversionModeChoiceDialog::on_dvd_convert_mode_both_clicked()
{
    m_mode = 0;
}

void ZuDvdConversionModeChoiceDialog::on_dvd_convert_mode_do_not_show_again_clicked(bool p_checked)
{
    m_doNotShowAgain = p_checked;
}

void ZuDvdConversionModeChoiceDialog::on_ok_clicked()
{
    if (ZuAppSettings *settings = appSettings()) {
        settings->setDvdConversionMode(m_mode);
        // Only a ticked box writes anything here. An unticked box never turns the question back
        // on.
        if (m_doNotShowAgain) {
            settings->setShowDvdConversionModeChooseDialogBeforeConvert(false);
        }
    }
    accept();
}

void ZuDvdConversionModeChoiceDialog::on_cancel_clicked()
{
    reject();
}
