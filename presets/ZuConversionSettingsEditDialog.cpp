/*
 * Builds the conversion-settings window and runs its life cycle around one edited record,
 * m_settings. Construction fills the format list and loads a copy of the opening record. Every
 * edit restarts a 250 ms single-shot timer whose checkForChanges marks the preset text with " *",
 * offers restore and sets m_changed against the opening record and preset name. Closing refuses
 * while that timer exists, so a pending check always finishes first; it then decides whether to
 * ask, validate and emit sApplied. The list fills and field handlers that feed m_settings are
 * defined in the _lists source.
 */
#include "presets/ZuConversionSettingsEditDialog.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuPresetIconFactory.h"
#include "ui_ZuConversionSettingsEditDialog.h"

namespace {

// Delay after the last edit before checkForChanges runs; each handler call restarts it, so a burst
// of edits during a fill leads to one check after the burst.
constexpr int ChangeCheckDelayMs = 250;
// Appended to the preset box text when the record no longer matches the named preset;
// checkForChanges adds and strips it by this exact suffix.
const QString ModifiedMark = QStringLiteral(" *");

// Language for the localized preset names; empty when no application object exists.
QString languageCode()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->presetTextLanguageCode() : QString();
}

// One icon with a separate image for the disabled state, so the apply button is drawn greyed when
// it is disabled in read-only mode.
QIcon buttonIcon(const QString &p_normal, const QString &p_disabled)
{
    QIcon icon(p_normal);
    icon.addFile(p_disabled, QSize(), QIcon::Disabled);
    return icon;
}

} // namespace

ZuConversionSettingsEditDialog::ZuConversionSettingsEditDialog(QWidget *parent, bool readOnly,
                                                               const QString &presetName,
                                                               const ZuConversionSettings *settings)
    : QDialog(parent)
    , ui(new Ui::ZuConversionSettingsEditDialog)
    , m_openingPresetName(presetName)
    , m_openingSettings(settings ? *settings : ZuConversionSettings())
    , m_readOnly(readOnly)
{
    ui->setupUi(this);
    // Removes the title-bar help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Closing deletes the window, which is why sApplied is the only way the edited record leaves
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    ZuApplication::decorateWindow(this);
    // The second tab is removed at run time; indexOf finds it by widget, so the order of the tabs
    // in the form does not matter.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_2));
    setWindowTitleText();

    // Copies the application's disabled text colour into each stream group's palette, so the title
    // of a group that updateGroup disables is drawn in that colour.
    const QBrush disabledText(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    for (QGroupBox *group : {ui->groupbox_video, ui->groupbox_audio, ui->groupbox_subtitle}) {
        QPalette palette = group->palette();
        palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
        group->setPalette(palette);
    }

    ui->preset->setClickOnly(true);
    connect(ui->preset, &ZuComboBox::sClicked, this, &ZuConversionSettingsEditDialog::on_preset_clicked);

    // Read-only windows can neither save a preset nor apply; delete and restore start disabled and
    // are enabled later by loadSettings and checkForChanges.
    ui->preset_save->setEnabled(!m_readOnly);
    ui->apply->setEnabled(!m_readOnly);
    ui->apply_to_all->setEnabled(!m_readOnly);
    ui->preset_delete->setEnabled(false);
    ui->restore_defaults->setEnabled(false);

    // Filled once here so the list exists; loadSettings fills it again after it has corrected the
    // format name.
    fillOutputFormats();
    // The window works on its own copy: the caller's record may go while it is open.
    loadSettings(presetName, settings ? &m_openingSettings : nullptr);
}

ZuConversionSettingsEditDialog::~ZuConversionSettingsEditDialog()
{
    // Disconnected first so no click reaches on_preset_clicked while the window tears down; the
    // chooser and the timer go before ui is deleted.
    disconnect(ui->preset, &ZuComboBox::sClicked, this, &ZuConversionSettingsEditDialog::on_preset_clicked);
    closePresetChooser();
    stopChangeTimer();
    delete ui;
    // Nulled so changeEvent, which tests ui, does nothing if a language change arrives after this
    // point.
    ui = nullptr;
}

QString ZuConversionSettingsEditDialog::presetName() const
{
    // The name is kept as the item's data, not its text, so the " *" mark and the translated name
    // do not change it; an empty box gives an empty string.
    return ui->preset->currentData().toString();
}

ZuConversionSettingPresetDatabase *ZuConversionSettingsEditDialog::presetDatabase()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->presetDatabase() : nullptr;
}

void ZuConversionSettingsEditDialog::setWindowTitleText()
{
    QString title = tr("Conversion settings");
    if (m_readOnly) {
        title += QStringLiteral(" (") + tr("read only") + QStringLiteral(")");
    }
    setWindowTitle(title);
}

void ZuConversionSettingsEditDialog::setApplyToAllEnabled(bool p_enabled)
{
    // Read-only overrides the caller's wish.
    ui->apply_to_all->setEnabled(p_enabled && !m_readOnly);
}

void ZuConversionSettingsEditDialog::setApplyToSelectedMode(bool p_selected)
{
    // Remembered so changeEvent can redo the label and icon after a language change.
    m_applyToSelected = p_selected;
    if (p_selected) {
        ui->apply->setText(tr("Apply to selected"));
        ui->apply->setIcon(
            buttonIcon(QStringLiteral(":/icons/misc/convert_settings_apply_to_selected.png"),
                       QStringLiteral(":/icons/misc/convert_settings_apply_to_selected_d.png")));
    } else {
        ui->apply->setText(tr("Accept"));
        ui->apply->setIcon(
            buttonIcon(QStringLiteral(":/icons/misc/convert_settings_apply_to_clipboard.png"),
                       QStringLiteral(":/icons/misc/convert_settings_apply_to_clipboard_d.png")));
    }
}

void ZuConversionSettingsEditDialog::setPresetItem(const QString &p_text, const QString &p_presetName)
{
    // Replaces the box's contents with one item carrying the shown text and the preset name as
    // data.
    ui->preset->clear();
    ui->preset->addItem(p_text, p_presetName);
    ui->preset->setCurrentIndex(0);
}

void ZuConversionSettingsEditDialog::updatePresetIcon()
{
    const ZuApplication *app = ZuApplication::instance();
    const ZuPresetIconFactory *factory = app ? app->presetIconFactory() : nullptr;
    // Skips when no icon factory exists or the box is empty; a null icon from the factory clears
    // the item's icon.
    if (!factory || ui->preset->count() == 0) {
        return;
    }
    const std::unique_ptr<QIcon> icon = factory->icon(presetName(), &m_settings);
    ui->preset->setItemIcon(0, icon ? *icon : QIcon());
}

void ZuConversionSettingsEditDialog::loadSettings(const QString &p_presetName,
                                                  const ZuConversionSettings *p_settings)
{
    ui->preset->clear();
    ui->preset_delete->setEnabled(false);
    const ZuConversionSettingPresetDatabase *database = presetDatabase();
    // Three cases choose the preset item: settings with a name the database knows show its
    // localized name; settings with an unknown name show an error text with no name, so
    // presetName() becomes empty; no settings or no name show an empty item.
    const ZuConversionSettingPreset *preset = database ? database->preset(p_presetName) : nullptr;

    if (p_settings && !p_presetName.isEmpty() && preset) {
        setPresetItem(preset->localizedName(languageCode()), p_presetName);
        m_shownPresetName = p_presetName;
    } else if (p_settings && !p_presetName.isEmpty()) {
        setPresetItem(QStringLiteral(">>>ERROR<<<"), QString());
        m_shownPresetName.clear();
    } else {
        setPresetItem(QString(), QString());
        m_shownPresetName.clear();
    }
    m_proposedSaveName = m_shownPresetName;
    // Null settings load the default record.
    m_settings = p_settings ? *p_settings : ZuConversionSettings();
    updatePresetIcon();

    const ZuFFHelper::ZuFFCatalog *formats = catalog();
    // A format name the catalogue does not know is replaced by the catalogue's first format, so
    // the lists have a format to build from; with an empty catalogue the name is kept.
    if (formats && !formats->format(m_settings.DstFormatName) && !formats->formats().isEmpty()) {
        m_settings.DstFormatName = formats->formats().first().name;
    }
    // Disabled, the format list's handler leaves the record alone during its own fill.
    ui->output_formats->setEnabled(false);
    fillOutputFormats();
    ui->output_formats->setEnabled(true);

    // Extensions and stream groups come after the format list, since both read the corrected
    // record and the selected format.
    fillFileExtensions();
    updateGroups(selectedFormat(), false);
    // Scheduled even on a fresh load, so the preset mark, the restore button and m_changed reflect
    // the loaded record.
    restartChangeTimer();

    // Only user presets may be deleted, and not from a read-only window.
    if (preset && preset->isUser() && !m_readOnly) {
        ui->preset_delete->setEnabled(true);
    }
}

void ZuConversionSettingsEditDialog::startChangeTimer()
{
    // Stopping first leaves at most one timer alive; a non-null m_changeTimer is what
    // isChangeCheckPending and closeEvent test.
    stopChangeTimer();
    // The timer has no parent; stopChangeTimer or checkForChanges deletes it.
    m_changeTimer = new QTimer;
    m_changeTimer->setSingleShot(true);
    m_changeTimer->setInterval(ChangeCheckDelayMs);
    connect(m_changeTimer, &QTimer::timeout, this, &ZuConversionSettingsEditDialog::checkForChanges);
    m_changeTimer->start();
}

void ZuConversionSettingsEditDialog::stopChangeTimer()
{
    if (m_changeTimer) {
        m_changeTimer->stop();
        delete m_changeTimer;
        m_changeTimer = nullptr;
    }
}

void ZuConversionSettingsEditDialog::restartChangeTimer()
{
    stopChangeTimer();
    startChangeTimer();
}

void ZuConversionSettingsEditDialog::checkForChanges()
{
    ui->restore_defaults->setEnabled(false);
    const bool hasItem = ui->preset->currentIndex() >= 0;
    const QString name = presetName();
    if (hasItem) {
        const QString text = ui->preset->currentText();
        const ZuConversionSettingPresetDatabase *database = presetDatabase();
        const ZuConversionSettingPreset *preset = database ? database->preset(name) : nullptr;
        const bool marked = text.endsWith(ModifiedMark);
        QString newText = text;
        // No such preset, or settings that differ from it, add the mark; equal settings strip it.
        // Restore is offered only when a known preset differs. Example: "MP4 HD" for an existing
        // preset, bitrate changed: text becomes "MP4 HD *" and restore is enabled; the bitrate set
        // back gives "MP4 HD" again.
        if (!preset) {
            newText = marked ? text : text + ModifiedMark;
        } else if (preset->settings() == m_settings) {
            newText = marked ? text.left(text.size() - ModifiedMark.size()) : text;
        } else {
            newText = marked ? text : text + ModifiedMark;
            ui->restore_defaults->setEnabled(true);
        }
        // The item is rebuilt only when its text changes, and rebuilding drops its icon, so the
        // icon is reloaded.
        if (newText != text) {
            setPresetItem(newText, name);
            updatePresetIcon();
        }
    }
    // Without an item the window counts as changed; otherwise it is changed when either the record
    // or the preset name differs from the opening ones.
    m_changed = true;
    if (hasItem) {
        m_changed = !(m_settings == m_openingSettings && name == m_openingPresetName);
    }
    // Called from the timer's own signal: it goes once that signal has returned.
    if (m_changeTimer) {
        m_changeTimer->disconnect(this);
        m_changeTimer->deleteLater();
        m_changeTimer = nullptr;
    }
}

void ZuConversionSettingsEditDialog::on_apply_clicked()
{
    // The buttons only set flags; closeEvent does the validation and emits sApplied.
    m_applyRequested = true;
    m_toAll = false;
    close();
}

void ZuConversionSettingsEditDialog::on_apply_to_all_clicked()
{
    m_applyRequested = true;
    m_toAll = true;
    close();
}

void ZuConversionSettingsEditDialog::on_close_clicked()
{
    // Clearing the request lets closeEvent ask about unapplied changes.
    m_applyRequested = false;
    m_toAll = false;
    close();
}

void ZuConversionSettingsEditDialog::reject()
{
    close();
}

void ZuConversionSettingsEditDialog::closeEvent(QCloseEvent *p_event)
{
    // Decision order: a pending change check refuses the close; without an apply request a
    // read-only or unchanged window closes silently, otherwise Yes applies, No closes without
    // applying and Cancel stays open; any apply then needs validate to pass, and a failed
    // validation keeps the window open after its warning.
    if (m_changeTimer) {
        p_event->ignore();
        return;
    }
    if (!m_applyRequested) {
        if (m_readOnly || !m_changed) {
            p_event->accept();
            return;
        }
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("Warning"), tr("Some parameters have been changed.\nDo you want to apply the changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Focus returns to the window after the message box.
        setFocus();
        if (answer == QMessageBox::Cancel) {
            p_event->ignore();
            return;
        }
        if (answer != QMessageBox::Yes) {
            p_event->accept();
            return;
        }
        m_applyRequested = true;
    }
    if (!validate(false)) {
        p_event->ignore();
        return;
    }
    // Emitted before accept, so the receiver runs while the window still exists; an apply chosen
    // in the question keeps m_toAll false.
    emit sApplied(this, presetName(), m_settings, m_toAll);
    p_event->accept();
}

void ZuConversionSettingsEditDialog::changeEvent(QEvent *p_event)
{
    // Retranslates the form, then redoes the texts it does not hold: the title, the apply label,
    // the preset's localized name and the translated list entries.
    if (p_event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        setWindowTitleText();
        setApplyToSelectedMode(m_applyToSelected);
        const ZuConversionSettingPresetDatabase *database = presetDatabase();
        const ZuConversionSettingPreset *preset = database ? database->preset(m_shownPresetName) : nullptr;
        if (preset && ui->preset->count() > 0) {
            ui->preset->setItemText(0, preset->localizedName(languageCode()));
        }
        // The lists are rebuilt only when a format is selected, since updateGroups fills them from
        // it.
        if (const ZuFFHelper::ZuFFFormatInfo *format = selectedFormat()) {
            fillFileExtensions();
            updateGroups(format, false);
        }
    }
    QDialog::changeEvent(p_event);
}

void ZuConversionSettingsEditDialog::warn(const QString &p_title, const QString &p_text)
{
    QMessageBox::warning(this, p_title, p_text, QMessageBox::Ok);
    setFocus();
}
