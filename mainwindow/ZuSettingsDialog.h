#pragma once

#include <QDialog>

#include "app/ZuAppSettings.h"

namespace Ui {
class ZuSettingsDialog;
}

// Edits the conversion settings on a private copy of the live settings. The dialog ends
// with result 1 when the copy is to be applied (Apply, or Yes to the question about unsaved
// changes) and 0 otherwise; the caller applies it, the dialog never touches the live object.
class ZuSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // p_settings must not be null; it is only read.
    ZuSettingsDialog(QWidget *parent, ZuAppSettings *p_settings);
    ~ZuSettingsDialog() override;

    // The edited copy, owned by the dialog.
    ZuAppSettings *settings() { return &m_settings; }
    // Shows every value of the copy.
    void updateUi();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_restore_defaults_clicked();
    void on_discard_clicked();
    void on_apply_clicked();
    void on_convert_output_folder_browse_clicked();
    void on_convert_output_folder_open_clicked();
    void on_convert_max_simultaneous_running_tasks_currentIndexChanged(int p_index);
    void on_convert_max_threads_per_task_currentIndexChanged(int p_index);
    void on_video_snapshots_folder_browse_clicked();
    void on_video_snapshots_folder_open_clicked();
    void on_video_snapshots_format_currentIndexChanged(int p_index);
    void on_convert_action_on_end_currentIndexChanged(int p_index);
    void on_convert_hwaccel_mode_currentIndexChanged(int p_index);
    void on_dvd_show_convert_mode_dialog_clicked(bool p_checked);
    void on_dvd_convert_mode_titles_clicked();
    void on_dvd_convert_mode_chapters_clicked();
    void on_dvd_convert_mode_both_clicked();
    void on_convert_merge_method_currentIndexChanged(int index);

private:
    QString chooseFolder();
    void openFolder(const QString &p_folder, const QString &p_missingText);

    Ui::ZuSettingsDialog *ui;
    const ZuAppSettings *m_liveSettings;
    ZuAppSettings m_settings;
};
