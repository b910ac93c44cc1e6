/*
 * Builds the category dialog from its designer form and moves values between the form and the
 * caller. The translation tables are filled and read with the save dialog's static helpers, so
 * both dialogs share one table layout keyed by language code. The caller opens it and may seed it
 * with setCategoryName and then setInputs. The caller reads the getters after exec. OK and Cancel
 * only accept or reject.
 */
#include "presets/ZuConversionPresetCategoryDialog.h"

#include "app/ZuApplication.h"
#include "presets/ZuConversionPresetSaveDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "ui_ZuConversionPresetCategoryDialog.h"

ZuConversionPresetCategoryDialog::ZuConversionPresetCategoryDialog(QWidget *parent, bool edit)
    : QDialog(parent), ui(new Ui::ZuConversionPresetCategoryDialog)
{
    ui->setupUi(this);
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    // In edit mode the name field is disabled, so the category being edited cannot be renamed
    // here.
    ui->cat_name->setEnabled(!edit);
    setWindowTitle(edit ? tr("Edit category") : tr("Add new category"));
    // Empty tables are made up front, so every language has a row even when neither setter is
    // called.
    ZuConversionPresetSaveDialog::fillTranslationTable(ui->cat_name_translations, {});
    ZuConversionPresetSaveDialog::fillTranslationTable(ui->cat_desc_translations, {});
}

ZuConversionPresetCategoryDialog::~ZuConversionPresetCategoryDialog()
{
    delete ui;
}

void ZuConversionPresetCategoryDialog::setCategoryName(const QString &p_name)
{
    ui->cat_name->setText(p_name);
    const ZuApplication *app = ZuApplication::instance();
    // Without an application, a database or a matching category, the fields are cleared rather
    // than left holding older values.
    const ZuConversionSettingPresetDatabase *database = app ? app->presetDatabase() : nullptr;
    const ZuConversionSettingPresetCategory *category = database ? database->category(p_name) : nullptr;
    ui->cat_desc->setText(category ? category->description() : QString());
    ZuConversionPresetSaveDialog::fillTranslationTable(
        ui->cat_name_translations, category ? category->nameTranslations() : Translations());
    ZuConversionPresetSaveDialog::fillTranslationTable(
        ui->cat_desc_translations, category ? category->descriptionTranslations() : Translations());
}

void ZuConversionPresetCategoryDialog::setInputs(const QString &p_description,
                                                 const Translations &p_nameTranslations,
                                                 const Translations &p_descriptionTranslations)
{
    // This overwrites what setCategoryName loaded from the database, so it must be called after
    // it.
    ui->cat_desc->setText(p_description);
    ZuConversionPresetSaveDialog::fillTranslationTable(ui->cat_name_translations, p_nameTranslations);
    ZuConversionPresetSaveDialog::fillTranslationTable(ui->cat_desc_translations, p_descriptionTranslations);
}

QString ZuConversionPresetCategoryDialog::categoryName() const
{
    return ui->cat_name->text();
}

QString ZuConversionPresetCategoryDialog::categoryDescription() const
{
    return ui->cat_desc->text();
}

ZuConversionPresetCategoryDialog::Translations ZuConversionPresetCategoryDialog::nameTranslations() const
{
    // The result maps each language code, kept in column 0's UserRole, to its translation cell's
    // text.
    return ZuConversionPresetSaveDialog::tableTranslations(ui->cat_name_translations);
}

ZuConversionPresetCategoryDialog::Translations
ZuConversionPresetCategoryDialog::descriptionTranslations() const
{
    return ZuConversionPresetSaveDialog::tableTranslations(ui->cat_desc_translations);
}

void ZuConversionPresetCategoryDialog::on_ok_clicked()
{
    accept();
}

void ZuConversionPresetCategoryDialog::on_cancel_clicked()
{
    reject();
}
