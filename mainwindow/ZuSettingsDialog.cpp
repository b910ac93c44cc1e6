/*
 * A settings dialog that edits a copy of the application settings. The constructor copies the live
 * object into m_settings, each control's slot writes straight into the copy, and updateUi pushes
 * the copy into every control. Apply and Discard only set the result and call close, so closeEvent
 * decides the outcome. It closes at once when a result is set or nothing changed, and otherwise
 * asks the user whether to keep the changes. The DVD and snapshot groups and the second tab are
 * hidden, but their values are still shown and stored through the same slots.
 */
#include "mainwindow/ZuSettingsDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalBlocker>

#include "app/ZuApplication.h"
#include "ui_ZuSettingsDialog.h"
#include "widgets/ZuFolderOpenHelper.h"
#include "widgets/ZuTextWidthFitter.h"

ZuSettingsDialog::ZuSettingsDialog(QWidget *parent, ZuAppSettings *p_settings)
    : QDialog(parent), ui(new Ui::ZuSettingsDialog), m_liveSettings(p_settings), m_settings(*p_settings)
{
    ui->setupUi(this);
    ZuApplication::decorateWindow(this);
    ui->groupBox_dvd->hide();
    ui->groupBox_dvd->setEnabled(false);
    ui->groupBox_video_snapshots->hide();
    ui->groupBox_video_snapshots->setEnabled(false);
    ui->tabWidget->removeTab(1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A close by the window's own button starts as a discard; only Apply changes the result to 1.
    setResult(0);

    // Filled silently, so that the copy still equals the live settings afterwards.
    {
        const QSignalBlocker blocker(ui->convert_max_simultaneous_running_tasks);
        for (int count = 1; count <= 10; ++count) {
            ui->convert_max_simultaneous_running_tasks->addItem(QString::number(count), count);
        }
    }
    {
        const QSignalBlocker blocker(ui->convert_max_threads_per_task);
        // "Optimal" sits at index 0 with data 0, and count n sits at index n. updateUi can then
        // use the stored thread count directly as the index. The task list instead holds count n
        // at index n-1.
        ui->convert_max_threads_per_task->addItem(tr("Optimal"), 0);
        for (int count = 1; count <= 64; ++count) {
            ui->convert_max_threads_per_task->addItem(QString::number(count), count);
        }
    }
    ZuTextWidthFitter::fitFixedWidthTexts(this);
    // The labels break their lines only where their texts do: the combo boxes beside them,
    // as wide as their entries, would otherwise squeeze them onto more lines than a row holds.
    int labelWidth = 0;
    // Each label is polished so its style font applies, then measured with wrapping off to get its
    // one-line width. Wrapping is switched back on afterwards, and the widest label sets the first
    // column's minimum width.
    for (QLabel *label : {ui->label, ui->label_6, ui->label_4, ui->label_5, ui->label_8, ui->label_9}) {
        label->ensurePolished();
        label->setWordWrap(false);
        labelWidth = qMax(labelWidth, label->sizeHint().width());
        label->setWordWrap(true);
    }
    ui->gridLayout_2->setColumnMinimumWidth(0, labelWidth);
    // Runs after the combo boxes are filled so their indexes exist. Setting an index fires a slot,
    // which writes the same value back into the copy.
    updateUi();
}

ZuSettingsDialog::~ZuSettingsDialog()
{
    delete ui;
}

void ZuSettingsDialog::updateUi()
{
    ui->convert_output_folder->setText(m_settings.outputFolder());
    ui->convert_output_folder->setToolTip(m_settings.outputFolder());
    // The task count n is shown at index n-1, so a stored 4 selects index 3.
    ui->convert_max_simultaneous_running_tasks->setCurrentIndex(
        m_settings.maxSimultanousRunningConvertTasks() - 1);
    ui->convert_max_threads_per_task->setCurrentIndex(m_settings.maxConvertThreadsPerTask());
    ui->video_snapshots_folder->setText(m_settings.snapshotFolder());
    ui->video_snapshots_folder->setToolTip(m_settings.snapshotFolder());
    ui->video_snapshots_format->setCurrentIndex(m_settings.snapshotFormat());
    ui->convert_action_on_end->setCurrentIndex(m_settings.conversionActionOnEnd());
    ui->convert_hwaccel_mode->setCurrentIndex(m_settings.hardwareAccelerationMode());
    ui->dvd_show_convert_mode_dialog->setChecked(m_settings.showDvdConversionModeChooseDialogBeforeConvert());
    // The DVD mode values are 1 for titles, 2 for chapters and 0 for both. Any other value leaves
    // all three buttons unchecked.
    ui->dvd_convert_mode_titles->setChecked(m_settings.dvdConversionMode() == 1);
    ui->dvd_convert_mode_chapters->setChecked(m_settings.dvdConversionMode() == 2);
    ui->dvd_convert_mode_both->setChecked(m_settings.dvdConversionMode() == 0);
    ui->convert_merge_method->setCurrentIndex(m_settings.mergeMethod());
}

void ZuSettingsDialog::closeEvent(QCloseEvent *event)
{
    // Apply's result of 1, or a copy that still equals the live settings, closes without a
    // question. done keeps whatever result was set.
    if (result() != 0 || m_settings.isEqualTo(m_liveSettings)) {
        done(result());
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Warning"), tr("Some settings has been changed.\nDo you want to save them?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes) {
        done(1);
        event->accept();
    } else if (answer == QMessageBox::No) {
        // On "No" the copy is reset from the live settings, so settings() no longer holds the
        // discarded edits.
        m_settings.copyFrom(*m_liveSettings);
        done(0);
        event->accept();
    } else {
        // Cancel keeps the dialog open with the edits intact.
        event->ignore();
        setFocus(Qt::OtherFocusReason);
    }
}

void ZuSettingsDialog::on_restore_defaults_clicked()
{
    m_settings.restoreDefaults();
    updateUi();
}

void ZuSettingsDialog::on_discard_clicked()
{
    setResult(0);
    close();
}

void ZuSettingsDialog::on_apply_clicked()
{
    setResult(1);
    close();
}

QString ZuSettingsDialog::chooseFolder()
{
    // Returns an empty string when the user cancels. Focus is handed back because the folder
    // dialog has no parent.
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QString(), QString(), QFileDialog::ShowDirsOnly);
    setFocus(Qt::OtherFocusReason);
    return folder;
}

void ZuSettingsDialog::openFolder(const QString &p_folder, const QString &p_missingText)
{
    // An empty text would name the working folder.
    if (!p_folder.isEmpty() && QDir(p_folder).exists()) {
        if (!ZuFolderOpenHelper::open(this, p_folder)) {
            setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    QMessageBox::warning(this, tr("Warning"), p_missingText, QMessageBox::Ok);
    setFocus(Qt::OtherFocusReason);
}

void ZuSettingsDialog::on_convert_output_folder_browse_clicked()
{
    const QString folder = chooseFolder();
    // A cancelled choice leaves the stored folder and the field unchanged.
    if (folder.isEmpty()) {
        return;
    }
    m_settings.setOutputFolder(folder);
    ui->convert_output_folder->setText(folder);
    ui->convert_output_folder->setToolTip(folder);
}

void ZuSettingsDialog::on_convert_output_folder_open_clicked()
{
    openFolder(m_settings.outputFolder(),
               tr("The current output folder does not exist.\nSet a valid folder first."));
}

void ZuSettingsDialog::on_video_snapshots_folder_browse_clicked()
{
    const QString folder = chooseFolder();
    if (folder.isEmpty()) {
        return;
    }
    m_settings.setSnapshotFolder(folder);
    ui->video_snapshots_folder->setText(m_settings.snapshotFolder());
    ui->video_snapshots_folder->setToolTip(m_settings.snapshotFolder());
}

void ZuSettingsDialog::on_video_snapshots_folder_open_clicked()
{
    openFolder(m_settings.snapshotFolder(),
               tr("The current video snapshot folder does not exist.\nSet a valid folder first."));
}

// A stored value outside a list's range leaves the list without a current item (index -1);
// that is no choice of the user and must not be stored.

void ZuSettingsDialog::on_convert_max_simultaneous_running_tasks_currentIndexChanged(int)
{
    // currentData is stored rather than the index, because index n-1 carries count n.
    if (ui->convert_max_simultaneous_running_tasks->currentIndex() >= 0) {
        m_settings.setMaxSimultanousRunningConvertTasks(
            ui->convert_max_simultaneous_running_tasks->currentData().toInt());
    }
}

void ZuSettingsDialog::on_convert_max_threads_per_task_currentIndexChanged(int)
{
    if (ui->convert_max_threads_per_task->currentIndex() >= 0) {
        m_settings.setMaxConvertThreadsPerTask(ui->convert_max_threads_per_task->currentData().toInt());
    }
}

void ZuSettingsDialog::on_video_snapshots_format_currentIndexChanged(int p_index)
{
    // Only the three indexes 0 to 2 are stored; any other index is ignored.
    if (p_index >= 0 && p_index <= 2) {
        m_settings.setSnapshotFormat(p_index);
    }
}

void ZuSettingsDialog::on_convert_action_on_end_currentIndexChanged(int p_index)
{
    if (p_index >= 0 && p_index <= 2) {
        m_settings.setConversionActionOnEnd(p_index);
    }
}

void ZuSettingsDialog::on_convert_hwaccel_mode_currentIndexChanged(int p_index)
{
    // Only the -1 of an empty selection is refused here; there is no upper bound.
    if (p_index >= 0) {
        m_settings.setHardwareAccelerationMode(p_index);
    }
}

void ZuSettingsDialog::on_convert_merge_method_currentIndexChanged(int index)
{
    if (index >= 0) {
        m_settings.setMergeMethod(index);
    }
}

void ZuSettingsDialog::on_dvd_show_convert_mode_dialog_clicked(bool p_checked)
{
    m_settings.setShowDvdConversionModeChooseDialogBeforeConvert(p_checked);
}

// The three radio buttons store the same values updateUi tests: 1, 2 and 0.
void ZuSettingsDialog::on_dvd_convert_mode_titles_clicked()
{
    m_settings.setDvdConversionMode(1);
}

void ZuSettingsDialog::on_dvd_convert_mode_chapters_clicked()
{
    m_settings.setDvdConversionMode(2);
}

void ZuSettingsDialog::on_dvd_convert_mode_both_clicked()
{
    m_settings.setDvdConversionMode(0);
}
