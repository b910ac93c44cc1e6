#pragma once

#include <QDialog>

#include "ZuFFHelper/ZuFFAsyncTask.h"

class ZuTaskbarProgress;
class ZuConversionProgressProgressCell;
class ZuConversionProgressStatusCell;
namespace ZuFFHelper {
class ZuFFAsyncTaskQueue;
}
namespace Ui {
class ZuConversionProgressDialog;
}

// Shows and controls one conversion run. It takes over the queue, which must hold all its
// tasks and at least one, starts it, shows every task's status and progress in a table
// row, the total progress and the times of the current task, and lets the user pause,
// continue and stop. It closes only after the run has ended: a close asked for earlier
// (the close button, Escape, the program being ended) stops the run and closes once the
// queue reports the end. After a run that was not stopped it performs the action the
// user chose: nothing, opening the output folder, or powering the computer off and ending
// the program.
class ZuConversionProgressDialog : public QDialog
{
    Q_OBJECT
public:
    ZuConversionProgressDialog(QWidget *p_parent, ZuFFHelper::ZuFFAsyncTaskQueue *p_queue);
    // Deletes the queue with its tasks.
    ~ZuConversionProgressDialog() override;

    // Runs a dialog on the queue modally while the window (when given) is hidden, and shows
    // the window again afterwards.
    static int runModal(ZuFFHelper::ZuFFAsyncTaskQueue *p_queue, QWidget *p_hiddenWindow);

    // The time line's text; negative times are not known yet.
    static QString timeLineText(qint64 p_runningTime, qint64 p_estimatedDuration, qint64 p_remainingDuration);

    ZuTaskbarProgress *taskbarProgress() const { return m_taskbarProgress; }
    ZuConversionProgressProgressCell *progressCell(int p_row) const;
    ZuConversionProgressStatusCell *statusCell(int p_row) const;

    // Follows the close rule, as a close does.
    void reject() override;

protected:
    void showEvent(QShowEvent *p_event) override;
    void closeEvent(QCloseEvent *p_event) override;

private slots:
    void on_pause_clicked();
    void on_continue__clicked();
    void on_stop_clicked();
    void on_close_clicked();
    void on_action_after_convert_currentIndexChanged(int p_index);

private:
    enum Presentation
    {
        Pending,
        Running,
        Paused,
        Done,
        Stopped,
        Error
    };

    void on_queue_task_state_changed(ZuFFHelper::ZuFFAsyncTask *p_task,
                                     ZuFFHelper::ZuFFAsyncTaskState p_state);
    void on_queue_task_progress_made(ZuFFHelper::ZuFFAsyncTask *p_task, double p_progress);
    void on_queue_task_finished(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_success,
                                const QString &p_failureReason, bool p_wasStopped);
    void on_queue_task_pause_changed(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_paused);
    void on_queue_all_tasks_finished(bool p_wasStopped);
    // The rows of files that a merge joined and removed say so, instead of pointing at them.
    void showMergedParts();
    void updateCurrentTimeInfo();
    void stopConversion();
    void showFinishedButtons();
    // Widens the window for long names, within a share of the screen, and narrows the
    // progress bars to what they need where that is not enough.
    void fitToNames();
    bool isCloseAllowed() const;
    // The row of a task of this table, or -1.
    int rowOf(const ZuFFHelper::ZuFFAsyncTask *p_task) const;
    void present(int p_row, Presentation p_presentation, const QString &p_reason = QString());

    Ui::ZuConversionProgressDialog *ui = nullptr;
    ZuFFHelper::ZuFFAsyncTaskQueue *m_queue = nullptr;
    int m_failedTaskCount = 0;
    bool m_closeRequested = false;
    bool m_connected = false;
    ZuTaskbarProgress *m_taskbarProgress = nullptr;
};
