#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "presets/ZuPresetTexts.h"

class QListWidgetItem;
class QTableWidget;
class ZuConversionSettingPreset;
namespace Ui {
class ZuConversionPresetSaveDialog;
}

// The modal window in which the user names the preset under which the conversion settings
// editor stores its settings. It checks nothing: the editor reads and checks the name
// afterwards. In the developer mode it also edits the preset's description, the
// translations and the categories.
class ZuConversionPresetSaveDialog : public QDialog
{
    Q_OBJECT
public:
    using Translations = ZuPresetTexts::Translations;

    explicit ZuConversionPresetSaveDialog(QWidget *parent = nullptr);
    ~ZuConversionPresetSaveDialog() override;

    // Puts the name into the field; the developer area is filled for that preset in the
    // developer mode and stays hidden otherwise.
    void setPresetName(const QString &p_name);
    // The field's text as typed, neither trimmed nor checked.
    QString presetName() const;

    // The developer area's inputs.
    QString presetDescription() const;
    bool isUserDefinedChecked() const;
    QStringList checkedCategoryNames() const;
    Translations nameTranslations() const;
    Translations descriptionTranslations() const;

    // A text holds a character that the preset files cannot carry.
    static bool hasForbiddenCharacter(const QString &p_text);
    // The same for a description and every translation.
    static bool hasForbiddenCharacter(const QString &p_description, const Translations &p_nameTranslations,
                                      const Translations &p_descriptionTranslations);
    // Fills a translation table: one row per user-interface language, the language's name
    // (its code as data, not editable) and the translation.
    static void fillTranslationTable(QTableWidget *p_table, const Translations &p_translations);
    static Translations tableTranslations(const QTableWidget *p_table);

private slots:
    void on_ok_clicked();
    void on_cancel_clicked();
    void on_add_category_clicked();
    void on_edit_category_clicked();
    void on_del_category_clicked();

private:
    void refreshDeveloperArea();
    void fillCategories(const ZuConversionSettingPreset *p_preset);
    void updateCategoryButtons();
    void onCategoryChanged(QListWidgetItem *p_item);
    QListWidgetItem *selectedCategoryRow() const;
    // The category dialog for adding (or editing, with the name fixed), with what was
    // typed before; it opens again through a zero-delay timer after a refused input.
    void runCategoryDialog(bool p_edit, const QString &p_name, const QString &p_description,
                           const Translations &p_nameTranslations,
                           const Translations &p_descriptionTranslations, bool p_withInputs);
    void reopenCategoryDialog(bool p_edit, const QString &p_name, const QString &p_description,
                              const Translations &p_nameTranslations,
                              const Translations &p_descriptionTranslations);
    void error(const QString &p_text);

    Ui::ZuConversionPresetSaveDialog *ui;
    QString m_presetName;
    QString m_lastCategoryName;
    bool m_inCheckHandling = false;
    bool m_categorySignalsConnected = false;
};
