#pragma once

#include <QDialog>
#include <QString>

#include "presets/ZuPresetTexts.h"

namespace Ui {
class ZuConversionPresetCategoryDialog;
}

// Developer mode only: the modal window that names a preset category and edits its
// description and translations. When editing, the name is fixed.
class ZuConversionPresetCategoryDialog : public QDialog
{
    Q_OBJECT
public:
    using Translations = ZuPresetTexts::Translations;

    ZuConversionPresetCategoryDialog(QWidget *parent, bool edit);
    ~ZuConversionPresetCategoryDialog() override;

    // Fills the name and, from the database's category of that name, the description and
    // the translations (empty when there is none).
    void setCategoryName(const QString &p_name);
    // What was typed before, for a dialog that opens again after a refused input.
    void setInputs(const QString &p_description, const Translations &p_nameTranslations,
                   const Translations &p_descriptionTranslations);

    QString categoryName() const;
    QString categoryDescription() const;
    Translations nameTranslations() const;
    Translations descriptionTranslations() const;

private slots:
    void on_ok_clicked();
    void on_cancel_clicked();

private:
    Ui::ZuConversionPresetCategoryDialog *ui;
};
