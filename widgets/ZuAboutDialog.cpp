/*
 * Fills the about dialog's labels with the product name, build version, web link, a support mail
 * link chosen by the current language, and the publisher. It fills them again after each language
 * change, because retranslateUi resets the form's texts.
 */
#include "widgets/ZuAboutDialog.h"

#include <QEvent>

#include "app/ZuApplication.h"
#include "app/ZuWebLinks.h"
#include "ui_ZuAboutDialog.h"

namespace {

const QString kSupportInternational = QStringLiteral("support@velmor.example");
const QString kSupportGerman = QStringLiteral("support.de@velmor.example");
const QString kPublisher = QStringLiteral("Velmor Software");

// Builds a rich-text anchor in a fixed colour, with the target first and the shown text second.
QString link(const QString &p_target, const QString &p_text)
{
    return QStringLiteral("<a href=\"%1\" style=\"color: #126986;\">%2</a>").arg(p_target, p_text);
}

} // namespace

ZuAboutDialog::ZuAboutDialog(QWidget *parent) : QDialog(parent), ui(new Ui::ZuAboutDialog)
{
    ui->setupUi(this);
    // Removes the help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    fillTexts();
}

ZuAboutDialog::~ZuAboutDialog()
{
    delete ui;
}

QString ZuAboutDialog::supportAddress(const QString &p_languageCode)
{
    return p_languageCode.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0 ? kSupportGerman
                                                                                 : kSupportInternational;
}

void ZuAboutDialog::fillTexts()
{
    ui->app_title->setText(QStringLiteral("Kelvaro"));
    ui->version->setText(QStringLiteral(KELVARO_VERSION));
    ui->website->setText(link(ZuWebLinks::website(), ZuWebLinks::website()));
    const ZuApplication *app = ZuApplication::instance();
    // Without an application object, the empty code selects the international address.
    const QString address = supportAddress(app ? app->currentLanguageCode() : QString());
    ui->support->setText(link(QStringLiteral("mailto:") + address, address));
    ui->publisher->setText(kPublisher);
}

void ZuAboutDialog::changeEvent(QEvent *p_event)
{
    if (p_event->type() == QEvent::LanguageChange) {
        // retranslateUi puts back the form's own label texts, so fillTexts must run after it.
        ui->retranslateUi(this);
        fillTexts();
    }
    QDialog::changeEvent(p_event);
}
