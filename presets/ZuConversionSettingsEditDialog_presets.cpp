/*
 * Handles the conversion settings editor's presets: picking one from a popup chooser, restoring
 * it, saving the current settings under a name, and deleting user presets. A selection from the
 * chooser reaches on_preset_selected, which loads the preset's settings into the editor and marks
 * the preset recently used. Saving and deleting change the preset database first, then reload or
 * clear the editor, then write the presets file through writePresetFile. Save checks run in a
 * fixed order: name, then room in the user's presets file, then overwrite confirmation, then the
 * database update. m_presetChooser holds at most one open chooser, and m_proposedSaveName carries
 * the save dialog's name from one save to the next.
 */
#include "presets/ZuConversionSettingsEditDialog.h"

#include <QDir>
#include <QMessageBox>
#include <QtDebug>

#include "app/ZuApplication.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionPresetSaveDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "ui_ZuConversionSettingsEditDialog.h"

void ZuConversionSettingsEditDialog::on_preset_clicked()
{
    openPresetChooser(ui->preset);
}

void ZuConversionSettingsEditDialog::openPresetChooser(QWidget *p_button)
{
    // Closing first keeps one chooser at a time, so an older popup cannot still deliver a
    // selection.
    closePresetChooser();
    m_presetChooser = new ZuConversionPresetChooseDialog(this);
    connect(m_presetChooser, &ZuConversionPresetChooseDialog::sPresetSelected, this,
            &ZuConversionSettingsEditDialog::on_preset_selected);
    m_presetChooser->popUpAt(p_button);
}

// Does nothing without an open chooser; otherwise it leaves m_presetChooser null, which
// openPresetChooser and later calls rely on.
void ZuConversionSettingsEditDialog::closePresetChooser()
{
    if (!m_presetChooser) {
        return;
    }
    disconnect(m_presetChooser, &ZuConversionPresetChooseDialog::sPresetSelected, this,
               &ZuConversionSettingsEditDialog::on_preset_selected);
    m_presetChooser->close();
    delete m_presetChooser;
    m_presetChooser = nullptr;
}

void ZuConversionSettingsEditDialog::on_preset_selected(QString p_presetName)
{
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    const ZuConversionSettingPreset *preset = database ? database->preset(p_presetName) : nullptr;
    // An unknown name, or no database, leaves the editor as it is and records no use.
    if (!preset) {
        return;
    }
    const ZuConversionSettings settings = preset->settings();
    loadSettings(p_presetName, &settings);
    database->markPresetRecentlyUsed(p_presetName);
}

// Reloads the named preset only when its stored settings differ from m_settings, so an unchanged
// editor is left alone. It does nothing while a change check is pending or when the name is not a
// preset.
void ZuConversionSettingsEditDialog::on_restore_defaults_clicked()
{
    if (isChangeCheckPending()) {
        return;
    }
    const QString name = presetName();
    const ZuConversionSettingPresetDatabase *database = presetDatabase();
    const ZuConversionSettingPreset *preset = database ? database->preset(name) : nullptr;
    if (preset && preset->settings() != m_settings) {
        on_preset_selected(name);
    }
}

void ZuConversionSettingsEditDialog::on_preset_save_clicked()
{
    // validate(false) must pass before the dialog opens, so an invalid editor state is not offered
    // for saving.
    if (isChangeCheckPending() || !validate(false)) {
        return;
    }
    ZuConversionPresetSaveDialog dialog(this);
    dialog.setPresetName(m_proposedSaveName);
    const int result = dialog.exec();
    // Focus returns to the editor whatever the dialog's result.
    setFocus();
    // A name typed and cancelled is proposed again next time.
    m_proposedSaveName = dialog.presetName();
    if (result != QDialog::Accepted) {
        return;
    }
    const QString name = dialog.presetName();
    bool saved = false;
    // Name checks come first and apply to both save paths.
    if (name.isEmpty()) {
        warn(tr("Error"), tr("An empty preset name is not allowed."));
    } else if (ZuConversionPresetSaveDialog::hasForbiddenCharacter(name)) {
        warn(tr("Error"),
             tr("The choosen preset name is not valid.\nThe following characters are not allowed:\n "
                "'\"', '%', '<'"));
    } else if (ZuApplication::instance() && ZuApplication::instance()->isDeveloperMode()) {
        saved = saveDeveloperPreset(dialog, name);
    } else {
        saved = savePreset(name);
    }
    // On success the focus was already set when the dialog closed; each failure sets it again
    // after its warning box.
    if (!saved) {
        setFocus();
    }
}

// Plain saves may overwrite only user presets.
bool ZuConversionSettingsEditDialog::savePreset(const QString &p_name)
{
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    if (!database) {
        return false;
    }
    const ZuConversionSettingPreset *existing = database->preset(p_name);
    if (existing && !existing->isUser()) {
        warn(tr("Error"), tr("A preset with this name already exists\n and can not be overwritten."));
        return false;
    }
    // Room is checked before asking to overwrite, so the user is not asked to confirm a save that
    // would then be refused.
    if (!hasRoomForUserPreset(p_name)) {
        return false;
    }
    if (existing) {
        if (!confirmOverwrite()) {
            return false;
        }
    }
    // true sits where the developer path passes its user-defined check box, so a plain save always
    // stores a user preset.
    if (!database->addOrUpdatePreset(p_name, m_settings, true, nullptr)) {
        warn(tr("Error"),
             existing ? tr("Failed to overwrite user preset.") : tr("Failed to add user preset."));
        return false;
    }
    // Reselecting loads the saved settings back and marks the preset recently used before the file
    // is written.
    on_preset_selected(p_name);
    writePresetFile();
    return true;
}

bool ZuConversionSettingsEditDialog::saveDeveloperPreset(const ZuConversionPresetSaveDialog &p_dialog,
                                                         const QString &p_name)
{
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    if (!database) {
        return false;
    }
    const QString description = p_dialog.presetDescription();
    const ZuPresetTexts::Translations names = p_dialog.nameTranslations();
    const ZuPresetTexts::Translations descriptions = p_dialog.descriptionTranslations();
    if (ZuConversionPresetSaveDialog::hasForbiddenCharacter(description, names, descriptions)) {
        warn(tr("Error"), tr("Some input fields are not valid.\nThe following characters are not allowed:\n "
                             "'\"', '%', '<'"));
        return false;
    }
    // The user file's limits matter only when the preset is saved as user-defined; other presets
    // skip that check.
    if (p_dialog.isUserDefinedChecked() &&
        !hasRoomForUserPreset(p_name, &description, &names, &descriptions)) {
        return false;
    }
    // Unlike savePreset, any existing preset, built-in or user, may be overwritten here once
    // confirmed.
    const bool exists = database->containsPreset(p_name);
    if (exists) {
        if (!confirmOverwrite()) {
            return false;
        }
    }
    const QStringList categories = p_dialog.checkedCategoryNames();
    if (!database->addOrUpdatePreset(p_name, m_settings, p_dialog.isUserDefinedChecked(), &categories,
                                     &description, &names, &descriptions)) {
        warn(tr("Error"), exists ? tr("Failed to overwrite preset.") : tr("Failed to add preset."));
        return false;
    }
    on_preset_selected(p_name);
    writePresetFile();
    return true;
}

// Both callers have already found presetDatabase() non-null. The first check rejects a name or
// texts the file cannot hold at all; the second asks whether the file has room left. Plain saves
// pass no description or translations.
bool ZuConversionSettingsEditDialog::hasRoomForUserPreset(const QString &p_name, const QString *p_description,
                                                          const ZuPresetTexts::Translations *p_names,
                                                          const ZuPresetTexts::Translations *p_descriptions)
{
    QString reason;
    if (!ZuConversionSettingPresetDatabase::userPresetCanBeWritten(p_name, m_settings, p_description, p_names,
                                                                   p_descriptions, &reason)) {
        qWarning() << "the preset" << p_name << "cannot be written to the user's preset file:" << reason;
        warn(tr("Error"), tr("This preset cannot be saved: its name or its texts are too long, or hold "
                             "characters your presets file cannot keep."));
        return false;
    }
    if (presetDatabase()->userFileHasRoomFor(p_name, m_settings, p_description, p_names, p_descriptions,
                                             &reason)) {
        return true;
    }
    // Saved anyway, the presets file would be refused at the next start.
    qWarning() << "no room for the preset" << p_name << "in the user's preset file:" << reason;
    warn(tr("Error"), tr("There is no room for this preset: your presets file holds at most about %L1 "
                         "presets.\nDelete presets you no longer need, then save again.")
                          .arg(ZuConversionSettingPresetDatabase::PresetCapacity));
    return false;
}

// Focus is reset only on Yes. A No returns false, and on_preset_save_clicked resets focus on that
// failure.
bool ZuConversionSettingsEditDialog::confirmOverwrite()
{
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("Warning"), tr("A preset with this name already exists.\nDo you want to overwrite it?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        return false;
    }
    setFocus();
    return true;
}

void ZuConversionSettingsEditDialog::on_preset_delete_clicked()
{
    const QString name = presetName();
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    const ZuConversionSettingPreset *preset = database ? database->preset(name) : nullptr;
    // Built-in presets and unknown names cannot be deleted, and no question is asked for them.
    if (!preset || !preset->isUser()) {
        return;
    }
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("Warning"), tr("Do you really want to delete the user preset?"),
                             QMessageBox::Yes | QMessageBox::No);
    setFocus();
    if (answer != QMessageBox::Yes) {
        return;
    }
    if (database->removePreset(name, true)) {
        // An empty name with no settings clears the preset selection once the preset is gone.
        loadSettings(QString(), nullptr);
        writePresetFile();
    } else {
        warn(tr("Error"), tr("Failed to delete user preset."));
    }
}

void ZuConversionSettingsEditDialog::writePresetFile()
{
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    QString reason;
    // Without a database there is nothing to write and no warning is shown.
    if (!database || database->save(&reason)) {
        return;
    }
    // The previous file stays; the database keeps the change and tries again at the end.
    warn(tr("Error"), tr("Your presets file could not be written:\n%1\n%2\nThe change holds until the "
                         "program ends, which tries again.")
                          .arg(QDir::toNativeSeparators(database->userFilePath()), reason));
}
