/*
 * Keeps the window's clipboard conversion preset (a name plus a copy of its settings), shows it in
 * the preset button, hands it to selected or all media rows, and stores it in the app settings
 * after every change. The preset chooser popup serves both the clipboard and a single row. Its
 * property records which row it serves, and that property picks the slot its selection signal
 * reaches. Edit dialogs report back through sApplied, and both paths end in
 * setClipboardConvertPreset. The output-folder handlers keep the folder field, the settings and
 * every row's destination name in step.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "presets/ZuPresetIconFactory.h"
#include "ui_ZuMainWindow.h"
#include "widgets/ZuFolderOpenHelper.h"

namespace {

// Null while no application object exists; every caller here checks for that.
ZuConversionSettingPresetDatabase *presetDatabase()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->presetDatabase() : nullptr;
}

ZuAppSettings *appSettings()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->settings() : nullptr;
}

// Name of the dynamic property on the chooser dialog that holds the row it was opened for, or null
// for the clipboard.
const char *const kRowProperty = "mediaW";

} // namespace

void ZuMainWindow::setClipboardConvertPreset(const QString &p_name, const ZuConversionSettings *p_settings,
                                             bool p_apply, bool p_toAll)
{
    // The caller may pass the window's own record or a media's; both are copied before use.
    const QString name = p_name;
    std::unique_ptr<ZuConversionSettings> given;
    if (p_settings) {
        given = std::make_unique<ZuConversionSettings>(*p_settings);
    }

    // The preset button holds at most one entry, the clipboard; with no settings it is left empty.
    ui->convert_preset->clear();
    if (given) {
        m_clipboardConvertPresetName = name;
        if (!m_clipboardConvertSettings) {
            m_clipboardConvertSettings = std::make_unique<ZuConversionSettings>();
        }
        *m_clipboardConvertSettings = *given;

        // Label for settings with no known, writable preset behind them. Example: settings edited
        // from nothing show " *".
        QString label = QStringLiteral(" *");
        const ZuConversionSettingPresetDatabase *database = presetDatabase();
        const ZuConversionSettingPreset *preset =
            database && !name.isEmpty() ? database->preset(name) : nullptr;
        // A preset that is not offered is named like one the database does not know.
        if (preset && preset->settings().isWritable()) {
            // A known preset shows its localized name, with " *" added when the settings differ
            // from the preset's own. An untouched preset shows just its name; after an edit it
            // shows the name followed by " *".
            label = preset->localizedName(ZuApplication::instance()->presetTextLanguageCode());
            if (!(preset->settings() == *m_clipboardConvertSettings)) {
                label += QStringLiteral(" *");
            }
        }
        QIcon icon;
        if (const ZuApplication *app = ZuApplication::instance(); app && app->presetIconFactory()) {
            if (std::unique_ptr<QIcon> made =
                    app->presetIconFactory()->icon(name, m_clipboardConvertSettings.get())) {
                icon = *made;
            }
        }
        ui->convert_preset->addItem(icon, label);
        ui->convert_preset->setCurrentIndex(0);
    } else {
        m_clipboardConvertPresetName.clear();
        m_clipboardConvertSettings.reset();
    }

    // p_toAll wins over p_apply. A plain apply still goes to every row while merge is checked,
    // since merged output takes one preset.
    if (p_toAll) {
        applyConvertPresetToAll(name, given.get());
    } else if (p_apply) {
        if (ui->convert_merge->isChecked()) {
            applyConvertPresetToAll(name, given.get());
        } else {
            applyConvertPresetToSelected(name, given.get());
        }
    }
    updateConvertSettingsButtons();

    // Stored after each change, even a cleared one, so restoreClipboardConvertPreset finds the
    // latest state.
    if (ZuAppSettings *settings = appSettings()) {
        settings->setLastUsedClipboardConvertPresetName(m_clipboardConvertPresetName);
        settings->setLastUsedClipboardConvertSettings(m_clipboardConvertSettings.get());
    }
}

void ZuMainWindow::applyConvertPresetToSelected(const QString &p_name, const ZuConversionSettings *p_settings)
{
    // Copied: giving the preset to a row may change the selection's rows' records.
    const QVector<ZuMediaListItemWidget *> rows = m_selectedWidgets;
    // Rows without media, such as group rows, are skipped. Each changed row gets a unique output
    // name, because two rows could now map to the same file.
    for (ZuMediaListItemWidget *row : rows) {
        if (ZuMedia *media = row->media()) {
            media->setConvertPreset(p_name, p_settings);
            makeConvertDstNameUnique(row);
        }
    }
    updateToolButtons();
}

void ZuMainWindow::applyConvertPresetToAll(const QString &p_name, const ZuConversionSettings *p_settings)
{
    for (ZuMediaListItemWidget *row : rowWidgets()) {
        if (ZuMedia *media = row->media()) {
            media->setConvertPreset(p_name, p_settings);
            makeConvertDstNameUnique(row);
        }
    }
    updateToolButtons();
}

void ZuMainWindow::updateConvertSettingsButtons()
{
    // A name is needed to apply; editing only needs settings, or an empty preset database, where
    // editing is the only way to make settings.
    const bool hasPreset = !m_clipboardConvertPresetName.isEmpty() && m_clipboardConvertSettings;
    const bool hasSettings = m_clipboardConvertSettings != nullptr;
    ui->convert_settings_apply_to_all->setEnabled(hasPreset && m_mediaList.hasMedia(true));
    // Disabled while merge is on: merged media must share one preset, so a partial apply is not
    // offered.
    ui->convert_settings_apply_to_selected->setEnabled(hasPreset && m_mediaList.hasSelectedMedia(true) &&
                                                       !ui->convert_merge->isChecked());
    const ZuConversionSettingPresetDatabase *database = presetDatabase();
    ui->convert_settings_edit->setEnabled(hasSettings || (database && database->presets().isEmpty()));
    ui->convert_merge->setEnabled(hasSettings);
}

ZuMedia *ZuMainWindow::singleSelectedMedia() const
{
    // Null for no selection as well as for several selected rows.
    return m_selectedWidgets.size() == 1 ? m_selectedWidgets.first()->media() : nullptr;
}

QList<ZuConversionSettingsEditDialog *> ZuMainWindow::editableEditors() const
{
    QList<ZuConversionSettingsEditDialog *> editors;
    // Scans every top-level widget, so edit dialogs opened from anywhere count, not only the ones
    // this window opened.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *editor = qobject_cast<ZuConversionSettingsEditDialog *>(widget);
        if (editor && !editor->isReadOnly()) {
            editors.append(editor);
        }
    }
    return editors;
}

void ZuMainWindow::restoreClipboardConvertPreset()
{
    const ZuAppSettings *settings = appSettings();
    const ZuConversionSettingPresetDatabase *database = presetDatabase();
    // A target this FFmpeg cannot write would leave every new row without a preset; the
    // stored one stays in the settings until another is chosen.
    const ZuConversionSettings *stored = settings ? settings->lastUsedClipboardConvertSettings() : nullptr;
    // The stored settings are preferred. Otherwise the first default preset that can be written is
    // chosen. If no such preset exists, the clipboard stays as it was.
    if (stored && stored->isWritable()) {
        setClipboardConvertPreset(settings->lastUsedClipboardConvertPresetName(), stored, false, false);
    } else if (database && !database->presets().isEmpty()) {
        for (const ZuConversionSettingPreset *preset : database->presets()) {
            if (preset->isDefault() && preset->settings().isWritable()) {
                setClipboardConvertPreset(preset->name(), &preset->settings(), false, false);
                break;
            }
        }
    } else {
        // With null settings this call leaves the clipboard empty; the name passed is dropped.
        setClipboardConvertPreset(settings ? settings->lastUsedClipboardConvertPresetName() : QString(),
                                  nullptr, false, false);
    }
}

void ZuMainWindow::on_convert_preset_clicked()
{
    openConvertPresetChooseDialog(ui->convert_preset, nullptr);
}

void ZuMainWindow::onChooseConvertPresetRequest(ZuMediaListItemWidget *p_row, QWidget *p_around)
{
    if (p_row && p_row->media() && p_around) {
        openConvertPresetChooseDialog(p_around, p_row);
    }
}

void ZuMainWindow::openConvertPresetChooseDialog(QWidget *p_around, ZuMediaListItemWidget *p_row)
{
    // Only one chooser exists at a time; opening another first tears down the old one and its
    // connections.
    closeConvertPresetChooseDialog();
    m_convertPresetChooseDialog = new ZuConversionPresetChooseDialog(this);
    // The row travels as an untyped pointer and is checked against the live rows before use.
    m_convertPresetChooseDialog->setProperty(kRowProperty, QVariant::fromValue(static_cast<void *>(p_row)));
    if (p_row) {
        // A row chooser and a clipboard chooser emit the same signal but reach different slots.
        connect(m_convertPresetChooseDialog, &ZuConversionPresetChooseDialog::sPresetSelected, this,
                &ZuMainWindow::on_media_convert_preset_selected);
    } else {
        connect(m_convertPresetChooseDialog, &ZuConversionPresetChooseDialog::sPresetSelected, this,
                &ZuMainWindow::on_clipboard_convert_preset_selected);
    }
    m_convertPresetChooseDialog->popUpAt(p_around);
    m_convertPresetChooseDialog->setFocus(Qt::OtherFocusReason);
}

void ZuMainWindow::closeConvertPresetChooseDialog()
{
    if (!m_convertPresetChooseDialog) {
        return;
    }
    // Both slots are disconnected, because which of them was connected is not recorded.
    disconnect(m_convertPresetChooseDialog, &ZuConversionPresetChooseDialog::sPresetSelected, this,
               &ZuMainWindow::on_media_convert_preset_selected);
    disconnect(m_convertPresetChooseDialog, &ZuConversionPresetChooseDialog::sPresetSelected, this,
               &ZuMainWindow::on_clipboard_convert_preset_selected);
    m_convertPresetChooseDialog->close();
    // Deleted at once, not later; the selection slots reach the dialog only through
    // m_convertPresetChooseDialog, which is cleared here.
    delete m_convertPresetChooseDialog;
    m_convertPresetChooseDialog = nullptr;
}

void ZuMainWindow::on_clipboard_convert_preset_selected(QString p_presetName)
{
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    const ZuConversionSettingPreset *preset = database ? database->preset(p_presetName) : nullptr;
    // A name the database no longer knows is ignored.
    if (!preset) {
        return;
    }
    const ZuConversionSettings settings = preset->settings();
    // Applied right away: to the selected rows, or to all rows while merge is on.
    setClipboardConvertPreset(p_presetName, &settings, true, false);
    database->markPresetRecentlyUsed(p_presetName);
}

void ZuMainWindow::on_media_convert_preset_selected(QString p_presetName)
{
    ZuConversionSettingPresetDatabase *database = presetDatabase();
    const ZuConversionSettingPreset *preset = database ? database->preset(p_presetName) : nullptr;
    // Without the chooser there is no row to read, so the choice is dropped.
    if (!preset || !m_convertPresetChooseDialog) {
        return;
    }
    const QVariant property = m_convertPresetChooseDialog->property(kRowProperty);
    if (!property.canConvert<void *>()) {
        return;
    }
    auto *row = static_cast<ZuMediaListItemWidget *>(property.value<void *>());
    // The row may have been removed while the chooser was open.
    if (!row || !rowWidgets().contains(row) || !row->media()) {
        return;
    }
    const ZuConversionSettings settings = preset->settings();
    const bool merge = ui->convert_merge->isChecked();
    // With merge on, the preset is not set on this row alone. The clipboard call below gives it to
    // every row, this one included.
    if (!merge) {
        row->media()->setConvertPreset(p_presetName, &settings);
    }
    // The clipboard follows the row's choice in both cases; p_apply is false, so no other rows
    // change unless merge is on.
    setClipboardConvertPreset(p_presetName, &settings, false, merge);
    makeConvertDstNameUnique(row);
    database->markPresetRecentlyUsed(p_presetName);
    updateToolButtons();
}

void ZuMainWindow::on_convert_settings_apply_to_selected_clicked()
{
    if (m_clipboardConvertSettings) {
        // A copy is passed so the rows are not given a pointer into the window's own record.
        const ZuConversionSettings settings = *m_clipboardConvertSettings;
        applyConvertPresetToSelected(m_clipboardConvertPresetName, &settings);
    }
}

void ZuMainWindow::on_convert_settings_apply_to_all_clicked()
{
    if (m_clipboardConvertSettings) {
        const ZuConversionSettings settings = *m_clipboardConvertSettings;
        applyConvertPresetToAll(m_clipboardConvertPresetName, &settings);
    }
}

void ZuMainWindow::on_convert_merge_clicked(bool p_checked)
{
    // Turning merge on makes every row take the clipboard preset. Turning it off changes no row,
    // only the buttons.
    if (p_checked && m_clipboardConvertSettings) {
        const ZuConversionSettings settings = *m_clipboardConvertSettings;
        applyConvertPresetToAll(m_clipboardConvertPresetName, &settings);
    }
    updateConvertSettingsButtons();
}

void ZuMainWindow::on_convert_settings_edit_clicked()
{
    // Called before the dialog is made.
    updateVideoPreview();
    const bool editableOpen = !editableEditors().isEmpty();
    auto *editor = new ZuConversionSettingsEditDialog(this, editableOpen, m_clipboardConvertPresetName,
                                                      m_clipboardConvertSettings.get());
    // Only a dialog opened while no editable one is open gets the apply modes and its sApplied
    // connection; one opened beside an editable dialog can never apply.
    if (!editableOpen) {
        editor->setApplyToSelectedMode(m_mediaList.hasSelectedMedia(true));
        editor->setApplyToAllEnabled(m_mediaList.hasMedia(true));
        connect(editor, &ZuConversionSettingsEditDialog::sApplied, this,
                &ZuMainWindow::on_conversion_settings_edit_dialog_applied);
    }
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void ZuMainWindow::on_conversion_settings_edit_dialog_applied(ZuConversionSettingsEditDialog *p_dialog,
                                                              QString p_presetName,
                                                              ZuConversionSettings p_settings, bool p_toAll)
{
    if (!p_dialog) {
        return;
    }
    // Disconnected first, so this dialog applies at most once.
    disconnect(p_dialog, &ZuConversionSettingsEditDialog::sApplied, this,
               &ZuMainWindow::on_conversion_settings_edit_dialog_applied);
    // Applied to the selected rows, or to all when the dialog asked for that or merge is on.
    setClipboardConvertPreset(p_presetName, &p_settings, true, p_toAll);
}

void ZuMainWindow::on_output_folder_browse_clicked()
{
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QString(), QString(), QFileDialog::ShowDirsOnly);
    // Focus is taken back whether or not a folder was picked; an empty result means the dialog was
    // cancelled and nothing changes.
    takeFocusBack();
    if (folder.isEmpty()) {
        return;
    }
    if (ZuAppSettings *settings = appSettings()) {
        settings->setOutputFolder(folder);
    }
    ui->output_folder->setText(folder);
    ui->output_folder->setToolTip(folder);
}

void ZuMainWindow::on_output_folder_open_clicked()
{
    const ZuAppSettings *settings = appSettings();
    const QString folder = settings ? settings->outputFolder() : QString();
    if (!folder.isEmpty() && QDir(folder).exists()) {
        // Focus is taken back only when opening fails.
        if (!ZuFolderOpenHelper::open(this, folder)) {
            takeFocusBack();
        }
        return;
    }
    QMessageBox::warning(this, tr("Warning"),
                         tr("The current output folder does not exist.\nSet a valid folder first."),
                         QMessageBox::Ok);
    takeFocusBack();
}

void ZuMainWindow::onOutputFolderChanged(const QString &p_folder)
{
    ui->output_folder->setText(p_folder);
    ui->output_folder->setToolTip(p_folder);
    // Each media row's destination name and tooltip are redrawn; the tooltip shows the media's
    // output file path.
    for (ZuMediaListItemWidget *row : rowWidgets()) {
        if (row->media()) {
            row->updateDestinationName();
        }
    }
}
