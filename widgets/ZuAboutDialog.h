#pragma once

#include <QDialog>

namespace Ui {
class ZuAboutDialog;
}

// The product's logo, name and version and the publisher's web site, support address and
// name, under the program's own title bar.
class ZuAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZuAboutDialog(QWidget *parent = nullptr);
    ~ZuAboutDialog() override;

    // The support address for a user-interface language: the German one for "de" in any
    // letter case, the international one otherwise.
    static QString supportAddress(const QString &p_languageCode);

protected:
    void changeEvent(QEvent *p_event) override;

private:
    void fillTexts();

    Ui::ZuAboutDialog *ui;
};
