/*
 * Runs the save-preset dialog and, in developer mode, the editing of the preset's description,
 * translations and categories. setPresetName stores the name whose database entry
 * refreshDeveloperArea loads, and only that path connects the category list's signals. Category
 * rows are checkable, and onCategoryChanged keeps two rules: at least one row is checked, and User
 * defined is never checked together with another. The add, edit and delete buttons open
 * ZuConversionPresetCategoryDialog or ask the database directly, then rebuild the list. A refused
 * input reopens the category dialog with what was typed. The static forbidden-character check and
 * the translation-table helpers are shared with the category dialog.
 */
#include "presets/ZuConversionPresetSaveDialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include "app/ZuApplication.h"
#include "app/ZuLanguageEntry.h"
#include "presets/ZuConversionPresetCategoryDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "ui_ZuConversionPresetSaveDialog.h"

using Database = ZuConversionSettingPresetDatabase;

namespace {

// The language column keeps this fixed width, and the translation column takes the rest.
constexpr int LanguageColumnWidth = 70;

Database *presetDatabase()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->presetDatabase() : nullptr;
}

} // namespace

ZuConversionPresetSaveDialog::ZuConversionPresetSaveDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ZuConversionPresetSaveDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    // Return in the name confirms like OK (a disabled OK ignores the click). No button is
    // a default, so Return anywhere else presses none.
    connect(ui->preset_name, &QLineEdit::returnPressed, ui->ok, &QPushButton::click);
    // What is typed goes into the name from the start; otherwise the first button of the
    // title bar would take the focus when the window is activated.
    ui->preset_name->setFocus();
}

ZuConversionPresetSaveDialog::~ZuConversionPresetSaveDialog()
{
    delete ui;
}

void ZuConversionPresetSaveDialog::setPresetName(const QString &p_name)
{
    ui->preset_name->setText(p_name);
    // Selected, so that a typed name replaces the proposed one and Return keeps it.
    ui->preset_name->selectAll();
    // The name is kept apart from the line edit, so the developer area loads the proposed preset
    // even after the user types another name.
    m_presetName = p_name;
    // The area is hidden and disabled by default; only developer mode shows it, so a normal save
    // asks for just a name.
    ui->developer_area->setVisible(false);
    ui->developer_area->setEnabled(false);
    const ZuApplication *app = ZuApplication::instance();
    if (app && app->isDeveloperMode()) {
        refreshDeveloperArea();
    }
}

QString ZuConversionPresetSaveDialog::presetName() const
{
    return ui->preset_name->text();
}

bool ZuConversionPresetSaveDialog::hasForbiddenCharacter(const QString &p_text)
{
    // A text containing any of '"', '%' or '<' is refused. The refusal message below names the
    // same three characters.
    return p_text.contains(QLatin1Char('"')) || p_text.contains(QLatin1Char('%')) ||
           p_text.contains(QLatin1Char('<'));
}

bool ZuConversionPresetSaveDialog::hasForbiddenCharacter(const QString &p_description,
                                                         const Translations &p_nameTranslations,
                                                         const Translations &p_descriptionTranslations)
{
    if (hasForbiddenCharacter(p_description)) {
        return true;
    }
    // Every value in both maps is checked; empty ones pass.
    for (const Translations *translations : {&p_nameTranslations, &p_descriptionTranslations}) {
        for (const QString &text : *translations) {
            if (hasForbiddenCharacter(text)) {
                return true;
            }
        }
    }
    return false;
}

void ZuConversionPresetSaveDialog::fillTranslationTable(QTableWidget *p_table,
                                                        const Translations &p_translations)
{
    // clearContents keeps the header items, and the row count is reset below to the number of
    // languages.
    p_table->clearContents();
    p_table->setColumnCount(2);
    p_table->setHorizontalHeaderLabels({tr("Language"), tr("Translation")});
    p_table->verticalHeader()->hide();
    // The style's minimum section size would raise the 10-pixel rows to its own height.
    p_table->verticalHeader()->setMinimumSectionSize(10);
    p_table->verticalHeader()->setDefaultSectionSize(10);
    p_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    p_table->horizontalHeader()->setStretchLastSection(true);
    p_table->setColumnWidth(0, LanguageColumnWidth);
    const ZuApplication *app = ZuApplication::instance();
    const QList<ZuLanguageEntry *> languages = app ? app->languages() : QList<ZuLanguageEntry *>();
    // Makes one row per language the application knows, in its order. The language code goes into
    // column 0's UserRole, and that column is made read-only.
    p_table->setRowCount(languages.size());
    for (int row = 0; row < languages.size(); ++row) {
        auto *language = new QTableWidgetItem(languages.at(row)->name);
        language->setData(Qt::UserRole, languages.at(row)->code);
        language->setFlags(language->flags() & ~Qt::ItemIsEditable);
        p_table->setItem(row, 0, language);
        // A language missing from the map gets an empty cell.
        p_table->setItem(row, 1, new QTableWidgetItem(p_translations.value(languages.at(row)->code)));
    }
}

ZuConversionPresetSaveDialog::Translations
ZuConversionPresetSaveDialog::tableTranslations(const QTableWidget *p_table)
{
    Translations translations;
    for (int row = 0; row < p_table->rowCount(); ++row) {
        const QTableWidgetItem *language = p_table->item(row, 0);
        const QTableWidgetItem *text = p_table->item(row, 1);
        // Rows without a language item are skipped. A missing text cell counts as an empty
        // translation, so each listed language still appears in the result.
        if (language) {
            translations.insert(language->data(Qt::UserRole).toString(), text ? text->text() : QString());
        }
    }
    return translations;
}

QString ZuConversionPresetSaveDialog::presetDescription() const
{
    return ui->preset_desc->text();
}

bool ZuConversionPresetSaveDialog::isUserDefinedChecked() const
{
    // Only the User defined row decides the result; it is false when the list has no such row.
    for (int row = 0; row < ui->categories->count(); ++row) {
        const QListWidgetItem *item = ui->categories->item(row);
        if (item->data(Qt::UserRole).toString() == Database::UserDefinedCategory) {
            return item->checkState() == Qt::Checked;
        }
    }
    return false;
}

QStringList ZuConversionPresetSaveDialog::checkedCategoryNames() const
{
    QStringList names;
    for (int row = 0; row < ui->categories->count(); ++row) {
        const QListWidgetItem *item = ui->categories->item(row);
        // Collects the keys of the checked rows, in list order.
        if (item->checkState() == Qt::Checked) {
            names << item->data(Qt::UserRole).toString();
        }
    }
    return names;
}

ZuConversionPresetSaveDialog::Translations ZuConversionPresetSaveDialog::nameTranslations() const
{
    return tableTranslations(ui->preset_name_translations);
}

ZuConversionPresetSaveDialog::Translations ZuConversionPresetSaveDialog::descriptionTranslations() const
{
    return tableTranslations(ui->preset_desc_translations);
}

void ZuConversionPresetSaveDialog::on_ok_clicked()
{
    accept();
}

void ZuConversionPresetSaveDialog::on_cancel_clicked()
{
    reject();
}

void ZuConversionPresetSaveDialog::refreshDeveloperArea()
{
    ui->developer_area->setVisible(true);
    ui->developer_area->setEnabled(true);
    const Database *database = presetDatabase();
    // A name with no preset in the database gives empty fields, and categories are then checked
    // from the earlier rows, not from the database.
    const ZuConversionSettingPreset *preset = database ? database->preset(m_presetName) : nullptr;
    ui->preset_desc->setText(preset ? preset->description() : QString());
    fillTranslationTable(ui->preset_name_translations, preset ? preset->nameTranslations() : Translations());
    fillTranslationTable(ui->preset_desc_translations,
                         preset ? preset->descriptionTranslations() : Translations());
    // With a preset, the checks come from its database memberships; without one, from the rows
    // that were checked before.
    fillCategories(preset);
    // The signals are connected only once even if setPresetName runs again, so each change is
    // handled a single time.
    if (!m_categorySignalsConnected) {
        m_categorySignalsConnected = true;
        connect(ui->categories, &QListWidget::itemChanged, this,
                &ZuConversionPresetSaveDialog::onCategoryChanged);
        connect(ui->categories, &QListWidget::itemSelectionChanged, this,
                &ZuConversionPresetSaveDialog::updateCategoryButtons);
    }
}

void ZuConversionPresetSaveDialog::fillCategories(const ZuConversionSettingPreset *p_preset)
{
    QSet<QString> checkedBefore;
    // Without a preset, the current checks are remembered by key, so rebuilding after an add or a
    // delete keeps them.
    if (!p_preset) {
        for (const QString &name : checkedCategoryNames()) {
            checkedBefore.insert(name);
        }
    }
    // Checks set while building must not trigger onCategoryChanged's rules. The earlier flag is
    // restored rather than cleared, so a call made during check handling stays guarded.
    const bool wasHandling = m_inCheckHandling;
    m_inCheckHandling = true;
    ui->categories->clear();
    const Database *database = presetDatabase();
    const QString code =
        ZuApplication::instance() ? ZuApplication::instance()->presetTextLanguageCode() : QString();
    QListWidgetItem *userDefined = nullptr;
    bool anyChecked = false;
    for (const ZuConversionSettingPresetCategory *category :
         database ? database->categories() : QList<ZuConversionSettingPresetCategory *>()) {
        const QString &key = category->name();
        // Built-in categories are not offered for checking, except User defined.
        if (Database::isBuiltInCategoryName(key) && key != Database::UserDefinedCategory) {
            continue;
        }
        auto *item = new QListWidgetItem(category->localizedName(code));
        item->setData(Qt::UserRole, key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool checked =
            p_preset ? category->containsPreset(p_preset->name()) : checkedBefore.contains(key);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        anyChecked = anyChecked || checked;
        if (key == Database::UserDefinedCategory) {
            userDefined = item;
        }
        ui->categories->addItem(item);
    }
    // With nothing checked, User defined is checked, so that at least one row is checked whenever
    // that row exists.
    if (!anyChecked && userDefined) {
        userDefined->setCheckState(Qt::Checked);
    }
    m_inCheckHandling = wasHandling;
    // clear removed the selection, so the buttons are brought back in line with it.
    updateCategoryButtons();
}

void ZuConversionPresetSaveDialog::updateCategoryButtons()
{
    const QListWidgetItem *row = selectedCategoryRow();
    // User defined can be neither edited nor deleted. With no selection, only Add is enabled.
    const bool editable = row && row->data(Qt::UserRole).toString() != Database::UserDefinedCategory;
    ui->add_category->setEnabled(true);
    ui->edit_category->setEnabled(editable);
    ui->del_category->setEnabled(editable);
}

QListWidgetItem *ZuConversionPresetSaveDialog::selectedCategoryRow() const
{
    const QList<QListWidgetItem *> rows = ui->categories->selectedItems();
    // Only the first selected row counts.
    return rows.isEmpty() ? nullptr : rows.first();
}

void ZuConversionPresetSaveDialog::onCategoryChanged(QListWidgetItem *p_item)
{
    // Ignores changes made by this handler or by fillCategories, which would otherwise come back
    // through itemChanged for every setCheckState.
    if (m_inCheckHandling || !p_item) {
        return;
    }
    m_inCheckHandling = true;
    const bool isUserDefined = p_item->data(Qt::UserRole).toString() == Database::UserDefinedCategory;
    bool anyChecked = false;
    for (int row = 0; row < ui->categories->count(); ++row) {
        QListWidgetItem *item = ui->categories->item(row);
        // Only a check clears other rows, never an uncheck. Checking User defined unchecks every
        // other row; checking another category unchecks only User defined.
        if (p_item->checkState() == Qt::Checked && item != p_item) {
            const bool itemIsUserDefined =
                item->data(Qt::UserRole).toString() == Database::UserDefinedCategory;
            // "User defined" excludes every other category.
            if (isUserDefined || itemIsUserDefined) {
                item->setCheckState(Qt::Unchecked);
            }
        }
        anyChecked = anyChecked || item->checkState() == Qt::Checked;
    }
    // Unchecking the last checked row checks it again, so the list never ends up with none
    // checked.
    if (!anyChecked) {
        p_item->setCheckState(Qt::Checked);
    }
    m_inCheckHandling = false;
}

void ZuConversionPresetSaveDialog::error(const QString &p_text)
{
    QMessageBox::warning(this, tr("Error"), p_text, QMessageBox::Ok);
    // Gives the focus back to the dialog after the message box.
    setFocus();
}

void ZuConversionPresetSaveDialog::on_add_category_clicked()
{
    // Proposes the name that was in the add dialog when it last closed, whether it was accepted or
    // not.
    runCategoryDialog(false, m_lastCategoryName, QString(), Translations(), Translations(), false);
}

void ZuConversionPresetSaveDialog::on_edit_category_clicked()
{
    const QListWidgetItem *row = selectedCategoryRow();
    if (!row) {
        return;
    }
    const QString key = row->data(Qt::UserRole).toString();
    if (key == Database::UserDefinedCategory) {
        error(tr("User defined category can not be edited."));
        return;
    }
    const Database *database = presetDatabase();
    if (!database || !database->category(key)) {
        return;
    }
    // The dialog gets only the key; setCategoryName loads that category's texts from the database.
    runCategoryDialog(true, key, QString(), Translations(), Translations(), false);
}

void ZuConversionPresetSaveDialog::on_del_category_clicked()
{
    const QListWidgetItem *row = selectedCategoryRow();
    if (!row) {
        return;
    }
    const QString key = row->data(Qt::UserRole).toString();
    if (key == Database::UserDefinedCategory) {
        error(tr("User defined category can not be deleted."));
        return;
    }
    Database *database = presetDatabase();
    if (!database || !database->category(key)) {
        return;
    }
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("Warning"), tr("Do you really want to delete the category?"),
                             QMessageBox::Yes | QMessageBox::No);
    // Gives the focus back to the dialog before the answer is acted on.
    setFocus();
    if (answer != QMessageBox::Yes) {
        return;
    }
    if (database->removeCategory(key)) {
        // Passing no preset rebuilds the list while keeping the other rows' checks.
        fillCategories(nullptr);
    } else {
        error(tr("Failed to delete category."));
    }
}

void ZuConversionPresetSaveDialog::reopenCategoryDialog(bool p_edit, const QString &p_name,
                                                        const QString &p_description,
                                                        const Translations &p_nameTranslations,
                                                        const Translations &p_descriptionTranslations)
{
    // After the message box has closed.
    QTimer::singleShot(0, this, [=]() {
        // The values are captured by copy, because the reference parameters refer to objects in
        // runCategoryDialog's frame, which may be gone when the timer fires.
        runCategoryDialog(p_edit, p_name, p_description, p_nameTranslations, p_descriptionTranslations, true);
    });
}

void ZuConversionPresetSaveDialog::runCategoryDialog(bool p_edit, const QString &p_name,
                                                     const QString &p_description,
                                                     const Translations &p_nameTranslations,
                                                     const Translations &p_descriptionTranslations,
                                                     bool p_withInputs)
{
    // A stack dialog with this dialog as parent, run modally; it is destroyed when this method
    // returns.
    ZuConversionPresetCategoryDialog dialog(this, p_edit);
    // In add mode p_name is only a proposal, and if a category of that name exists, its texts are
    // loaded as well.
    dialog.setCategoryName(p_name);
    if (p_withInputs) {
        // The typed inputs replace what setCategoryName loaded.
        dialog.setInputs(p_description, p_nameTranslations, p_descriptionTranslations);
    }
    const int result = dialog.exec();
    setFocus();
    // In edit mode the name field is disabled, so the key that was passed in is used.
    const QString name = p_edit ? p_name : dialog.categoryName();
    const QString description = dialog.categoryDescription();
    const Translations names = dialog.nameTranslations();
    const Translations descriptions = dialog.descriptionTranslations();
    if (!p_edit) {
        // The name is remembered even on cancel, to be proposed by the next add.
        m_lastCategoryName = name;
    }
    if (result != QDialog::Accepted) {
        return;
    }
    // Each refusal shows its message and reopens the dialog with the inputs, so the user corrects
    // them instead of typing them again.
    const auto refuse = [&](const QString &p_text) {
        error(p_text);
        reopenCategoryDialog(p_edit, name, description, names, descriptions);
    };
    const QString notAllowed = tr("The following characters are not allowed:\n '\"', '%', '<'");
    // The name checks apply only to new categories; an edited category keeps its existing name.
    if (!p_edit) {
        if (name.isEmpty()) {
            refuse(tr("An empty category name is not allowed."));
            return;
        }
        if (Database::isBuiltInCategoryName(name)) {
            refuse(tr("The category name is reserved. Choose another one."));
            return;
        }
        if (hasForbiddenCharacter(name)) {
            refuse(tr("The choosen category name is not valid.") + QLatin1Char('\n') + notAllowed);
            return;
        }
    }
    if (hasForbiddenCharacter(description, names, descriptions)) {
        refuse(tr("Some input fields are not valid.") + QLatin1Char('\n') + notAllowed);
        return;
    }
    Database *database = presetDatabase();
    // exists also decides which failure message is shown at the end.
    const bool exists = database && database->category(name);
    // Overwriting an existing category asks first; answering No reopens the dialog without an
    // error.
    if (!p_edit && exists) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("Warning"),
            tr("A category with this name already exists.\nDo you want to overwrite it?"),
            QMessageBox::Yes | QMessageBox::No);
        setFocus();
        if (answer != QMessageBox::Yes) {
            reopenCategoryDialog(p_edit, name, description, names, descriptions);
            return;
        }
    }
    // The description and translations are passed by pointer. On success the list is rebuilt and
    // the current checks are kept.
    if (database && database->addOrUpdateCategory(name, &description, &names, &descriptions)) {
        fillCategories(nullptr);
        return;
    }
    // The failure message depends on the case: an edit, an overwrite of an existing category, or a
    // new add.
    refuse(p_edit   ? tr("Failed to edit category.")
           : exists ? tr("Failed to overwrite category.")
                    : tr("Failed to add category."));
}
