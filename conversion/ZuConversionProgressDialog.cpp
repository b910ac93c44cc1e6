/*
 * Runs one conversion queue under a dialog that owns the queue and mirrors it in a table. The
 * constructor builds one row per task, matched later by the task's index, connects the queue's
 * signals to the handlers and starts the queue. The state, progress, pause and finish signals
 * update their row through present and the total bar. The end signal colours the total bar, swaps
 * Stop for Close and carries out the chosen after-run action. Closing is refused until Close is
 * shown and enabled; a close asked for earlier stops the queue and sets m_closeRequested, which
 * the end handler turns into a deferred close.
 */
#include "conversion/ZuConversionProgressDialog.h"

#include <cmath>

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QTimer>
#include <QtDebug>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "conversion/ZuConversionProgressProgressCell.h"
#include "conversion/ZuConversionProgressStatusCell.h"
#include "platform/ZuPowerOff.h"
#include "platform/ZuTaskbarProgress.h"
#include "ui_ZuConversionProgressDialog.h"
#include "widgets/ZuFolderOpenHelper.h"

namespace {

// The column numbers of the task table; the cell lookups and the width fitting rely on this order.
enum Column
{
    NameColumn = 0,
    ProgressColumn = 1,
    StatusColumn = 2
};

// The form's widths of the progress and status columns.
constexpr int ProgressColumnWidth = 252;
constexpr int StatusColumnWidth = 140;
// How much of the screen's width the window may take to show long names whole.
constexpr double ScreenShareForNames = 0.85;

// These values are compared with the index of the after-conversion combo box, which is also saved
// in the settings, so they must follow the order of its entries.
enum ActionAfterConverting
{
    NoAction = 0,
    OpenOutputFolder = 1,
    PowerOff = 2
};

// Null when no ZuApplication exists, so every use of the settings is guarded.
ZuAppSettings *appSettings()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->settings() : nullptr;
}

} // namespace

ZuConversionProgressDialog::ZuConversionProgressDialog(QWidget *p_parent,
                                                       ZuFFHelper::ZuFFAsyncTaskQueue *p_queue)
    : QDialog(p_parent), ui(new Ui::ZuConversionProgressDialog), m_queue(p_queue)
{
    ui->setupUi(this);
    // Drops the help button and adds a minimize button, so that a long run can be put aside while
    // it goes on.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint);
    ZuApplication::decorateWindow(this);
    setWindowTitle(QStringLiteral("Kelvaro"));

    if (const ZuAppSettings *settings = appSettings()) {
        ui->action_after_convert->setCurrentIndex(settings->conversionActionOnEnd());
    }

    // clear() also removes the form's header items, so the labels are set again after it.
    ui->tasks->clear();
    ui->tasks->setColumnCount(3);
    ui->tasks->setHorizontalHeaderLabels({tr("Filename"), tr("Progress"), tr("Status")});
    ui->tasks->setColumnWidth(ProgressColumn, ProgressColumnWidth);
    ui->tasks->setColumnWidth(StatusColumn, StatusColumnWidth);
    // The names take whatever the progress and status columns leave, also when the row
    // numbers of a long run or the vertical scroll bar narrow the table.
    ui->tasks->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    ui->tasks->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tasks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The outputs of one run often share a long beginning; their ends tell them apart. A
    // wrapped name would show only its first words, whatever the elide mode.
    ui->tasks->setWordWrap(false);
    ui->tasks->setTextElideMode(Qt::ElideMiddle);

    // Rows are built only for a non-empty queue; with no queue, or a queue with no task, no signal
    // is connected and m_connected stays false.
    if (m_queue && m_queue->taskCount() > 0) {
        ui->tasks->setRowCount(m_queue->taskCount());
        for (int row = 0; row < m_queue->taskCount(); ++row) {
            const ZuFFHelper::ZuFFAsyncTask *task = m_queue->taskAt(row);
            auto *name = new QTableWidgetItem(task->outputFileName());
            name->setToolTip(task->outputFilePath());
            ui->tasks->setItem(row, NameColumn, name);
            auto *progress = new ZuConversionProgressProgressCell(nullptr);
            // Each row starts with an empty bar and no text: the format is cleared after
            // setProgress has put the percentage format back.
            progress->setProgress(0.0);
            progress->setFormat(QString());
            progress->setCellToolTip(QString());
            ui->tasks->setCellWidget(row, ProgressColumn, progress);
            ui->tasks->setCellWidget(row, StatusColumn, new ZuConversionProgressStatusCell(nullptr));
            // present looks up the status and progress cells, so it comes after both setCellWidget
            // calls.
            present(row, Pending);
        }
        // Called once every row is filled, because it measures the contents of the name column and
        // uses row 0's bar.
        fitToNames();
        connect(m_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskStateChanged, this,
                &ZuConversionProgressDialog::on_queue_task_state_changed);
        connect(m_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskProgressMade, this,
                &ZuConversionProgressDialog::on_queue_task_progress_made);
        connect(m_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskFinished, this,
                &ZuConversionProgressDialog::on_queue_task_finished);
        connect(m_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskPauseChanged, this,
                &ZuConversionProgressDialog::on_queue_task_pause_changed);
        connect(m_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished, this,
                &ZuConversionProgressDialog::on_queue_all_tasks_finished);
        m_connected = true;
    }

    ui->progress_total->setFormat(QStringLiteral("%p%"));
    ui->progress_total->setValue(0);

    ui->pause->show();
    ui->pause->setEnabled(true);
    ui->continue_->hide();
    ui->continue_->setEnabled(false);
    ui->close->setEnabled(false);
    ui->close->hide();
    if (!m_connected) {
        // Without tasks no end will ever be reported: the window must still be closable.
        showFinishedButtons();
    }

    if (m_queue) {
        // Started last, once the handlers are connected, so that signals emitted from the start on
        // reach the rows.
        m_queue->start();
    }
}

ZuConversionProgressDialog::~ZuConversionProgressDialog()
{
    // The dialog owns the queue; it is disconnected before deletion so that no signal emitted
    // while it is deleted reaches this dialog's handlers.
    if (m_queue) {
        if (m_connected) {
            disconnect(m_queue, nullptr, this, nullptr);
        }
        delete m_queue;
        m_queue = nullptr;
    }
    delete ui;
}

int ZuConversionProgressDialog::runModal(ZuFFHelper::ZuFFAsyncTaskQueue *p_queue, QWidget *p_hiddenWindow)
{
    // Made without a parent, so the dialog stands on its own while the window is hidden; the
    // window is shown again whatever exec returns.
    ZuConversionProgressDialog dialog(nullptr, p_queue);
    if (p_hiddenWindow) {
        p_hiddenWindow->hide();
    }
    const int result = dialog.exec();
    if (p_hiddenWindow) {
        p_hiddenWindow->show();
    }
    return result;
}

void ZuConversionProgressDialog::fitToNames()
{
    QTableWidget *table = ui->tasks;
    // Row 0's bar stands in for all the bars; without a row there is nothing to fit.
    ZuConversionProgressProgressCell *cell = progressCell(0);
    if (!cell) {
        return;
    }
    table->ensurePolished();
    const int formWidth = minimumWidth();
    // Uses the screen under the cursor, else the primary screen; without any screen, the form's
    // width is the only limit.
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const int available = screen ? screen->availableGeometry().width() : formWidth;
    // widest is 85% of the screen, but never less than the form's width where the screen allows
    // it: on a 1920-pixel screen with a 600-pixel form it is max(1632, 600) = 1632; on a 500-pixel
    // screen it is max(425, 500) = 500.
    const int widest = qMax(int(available * ScreenShareForNames), qMin(formWidth, available));

    // Beside its columns the window holds its margins, the table's frame, the row numbers
    // and the vertical scroll bar (counted even when the rows fit: the names then get it).
    const QMargins margins = ui->verticalLayout->contentsMargins();
    int around = margins.left() + margins.right() + 2 * table->frameWidth() +
                 table->verticalScrollBar()->sizeHint().width();
    if (!table->verticalHeader()->isHidden()) {
        table->verticalHeader()->ensurePolished();
        around += qMax(table->verticalHeader()->minimumWidth(), table->verticalHeader()->sizeHint().width());
    }
    // The table's override is protected; the base class offers it.
    const int names = static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(NameColumn);
    const int needed = around + names + ProgressColumnWidth + StatusColumnWidth;
    const int width = qMin(qMax(formWidth, needed), widest);

    // Where the window cannot grow enough, the bars give up what they do not need to show
    // their texts.
    const int barsNeed =
        qMax(cell->widthShowing({QStringLiteral("100%"), tr("OK"), tr("Canceled"), tr("Failed")}),
             table->horizontalHeader()->sectionSizeHint(ProgressColumn));
    // The bar gives up exactly the missing width, down to what its texts and header need, and
    // never grows past its form width: with needed at 1700 and width at 1632 it gets 252 - 68 =
    // 184; with needed at 2000 it would get -116, so it stops at barsNeed, say 120.
    const int progress = qBound(qMin(barsNeed, ProgressColumnWidth), ProgressColumnWidth - (needed - width),
                                ProgressColumnWidth);
    table->setColumnWidth(ProgressColumn, progress);
    setMinimumWidth(width);
    // Equal minimum and maximum pin the width, so the user can change only the height.
    setMaximumWidth(width);
    resize(width, height());
}

ZuConversionProgressProgressCell *ZuConversionProgressDialog::progressCell(int p_row) const
{
    // qobject_cast yields null for an empty or out-of-range cell, and the callers test for it.
    return qobject_cast<ZuConversionProgressProgressCell *>(ui->tasks->cellWidget(p_row, ProgressColumn));
}

ZuConversionProgressStatusCell *ZuConversionProgressDialog::statusCell(int p_row) const
{
    return qobject_cast<ZuConversionProgressStatusCell *>(ui->tasks->cellWidget(p_row, StatusColumn));
}

int ZuConversionProgressDialog::rowOf(const ZuFFHelper::ZuFFAsyncTask *p_task) const
{
    // A row is matched by the task's index, since the constructor filled row i from taskAt(i);
    // every handler ignores a task whose index falls outside the table.
    if (!p_task || p_task->index() < 0 || p_task->index() >= ui->tasks->rowCount()) {
        return -1;
    }
    return p_task->index();
}

void ZuConversionProgressDialog::present(int p_row, Presentation p_presentation, const QString &p_reason)
{
    struct Look
    {
        const char *text;
        const char *icon;
        bool help;
        bool withReason;
    };
    // Indexed by Presentation, so the entries must stay in the enum's order; help adds the help
    // icon, and withReason lets the reason become the status tooltip.
    static const Look looks[] = {
        {QT_TR_NOOP("Pending"), ":/icons/status/pending.png", false, false},
        {QT_TR_NOOP("Running"), ":/icons/status/running.png", false, false},
        {QT_TR_NOOP("Paused"), ":/icons/status/paused.png", false, false},
        // A finished file that had to take another name says so.
        {QT_TR_NOOP("Done"), ":/icons/status/done.png", false, true},
        {QT_TR_NOOP("Stopped"), ":/icons/status/warning.png", false, true},
        {QT_TR_NOOP("Error"), ":/icons/status/error.png", true, true},
    };
    const Look &look = looks[p_presentation];
    if (ZuConversionProgressStatusCell *status = statusCell(p_row)) {
        status->setStatusText(tr(look.text));
        status->setCellToolTip(look.withReason ? p_reason : QString());
        status->setIconFile(QString::fromLatin1(look.icon));
        if (look.help) {
            status->setExtraIconFile(QStringLiteral(":/icons/status/help.png"));
        } else {
            status->clearExtraIcon();
        }
    }
    ZuConversionProgressProgressCell *progress = progressCell(p_row);
    if (!progress) {
        return;
    }
    switch (p_presentation) {
    case Pending:
    case Running:
        progress->setCellToolTip(QString());
        break;
    // A paused task's bar keeps its value and its tooltip.
    case Paused:
        break;
    // An ended task shows a full bar with its outcome as the text, the reason as the tooltip and
    // the outcome's colour, in place of the percentage.
    case Done:
        progress->setProgress(1.0);
        progress->setFormat(tr("OK"));
        progress->setCellToolTip(p_reason);
        progress->setChunkColorOk();
        break;
    case Stopped:
        progress->setProgress(1.0);
        progress->setFormat(tr("Canceled"));
        progress->setCellToolTip(p_reason);
        progress->setChunkColorCanceled();
        break;
    case Error:
        progress->setProgress(1.0);
        progress->setFormat(tr("Failed"));
        progress->setCellToolTip(p_reason);
        progress->setChunkColorFailed();
        break;
    }
}

void ZuConversionProgressDialog::showEvent(QShowEvent *)
{
    // The taskbar progress is made once, on the first show; later shows keep it and its value.
    if (m_taskbarProgress) {
        return;
    }
    m_taskbarProgress = new ZuTaskbarProgress(this);
    m_taskbarProgress->setOverlayIcon(ZuApplication::applicationFileIcon());
    m_taskbarProgress->setRange(0, 100);
    m_taskbarProgress->setValue(0);
    m_taskbarProgress->setVisible(true);
}

bool ZuConversionProgressDialog::isCloseAllowed() const
{
    // Asked of the flags, not of the visibility, which a hidden dialog lacks altogether.
    return !ui->close->isHidden() && ui->close->isEnabled();
}

void ZuConversionProgressDialog::closeEvent(QCloseEvent *p_event)
{
    if (isCloseAllowed()) {
        p_event->accept();
        return;
    }
    // Refused while the run goes on: the close is remembered and the run is stopped, and the end
    // handler closes the dialog once the queue reports the end.
    p_event->ignore();
    m_closeRequested = true;
    if (m_queue) {
        stopConversion();
    }
}

void ZuConversionProgressDialog::reject()
{
    // Escape comes here; it follows the same rule as a close, so exec never returns in the middle
    // of a run.
    if (isCloseAllowed()) {
        QDialog::reject();
        return;
    }
    m_closeRequested = true;
    if (m_queue) {
        stopConversion();
    }
}

void ZuConversionProgressDialog::on_queue_task_state_changed(ZuFFHelper::ZuFFAsyncTask *p_task,
                                                             ZuFFHelper::ZuFFAsyncTaskState p_state)
{
    const int row = rowOf(p_task);
    if (row < 0) {
        return;
    }
    if (p_state == ZuFFHelper::Pending) {
        present(row, Pending);
    } else if (unsigned(p_state) - 1u <= 2u) {
        present(row, Running);
    }
    updateCurrentTimeInfo();
}

void ZuConversionProgressDialog::on_queue_task_progress_made(ZuFFHelper::ZuFFAsyncTask *p_task,
                                                             double p_progress)
{
    const int row = rowOf(p_task);
    if (row < 0) {
        return;
    }
    // Clamped to 0..1 as in the cell, with NaN counting as 0.
    const double progress = p_progress > 0.0 ? std::min(p_progress, 1.0) : 0.0;
    if (ZuConversionProgressProgressCell *cell = progressCell(row)) {
        cell->setProgress(progress);
        cell->setCellToolTip(QString());
    }
    if (m_queue && m_queue->taskCount() > 0) {
        // Each task owns an equal share of the total, and earlier rows count as full: with a
        // maximum of 100 and 4 tasks, row 2 at 0.5 gives trunc(25 * 0.5 + 25 * 2) = 62.
        const double share = double(ui->progress_total->maximum()) / m_queue->taskCount();
        ui->progress_total->setFormat(QStringLiteral("%p%"));
        ZuConversionProgressProgressCell::setBarValue(
            ui->progress_total, static_cast<int>(std::trunc(share * progress + share * row)));
    }
    // The taskbar takes the total as a percentage of the bar's maximum, whatever that maximum is.
    if (m_taskbarProgress && ui->progress_total->maximum() > 0) {
        m_taskbarProgress->setValue(static_cast<int>(
            std::trunc(double(ui->progress_total->value()) / ui->progress_total->maximum() * 100.0)));
    }
    updateCurrentTimeInfo();
}

void ZuConversionProgressDialog::on_queue_task_finished(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_success,
                                                        const QString &p_failureReason, bool p_wasStopped)
{
    const int row = rowOf(p_task);
    if (row < 0) {
        return;
    }
    // A successful task may end under another name, so the name cell is refreshed from the task.
    if (p_success) {
        if (QTableWidgetItem *name = ui->tasks->item(row, NameColumn)) {
            name->setText(p_task->outputFileName());
            // No path leads to a folder whose file system was detached; the note says so.
            name->setToolTip(p_task->outputFolderUnreachable() ? p_failureReason : p_task->outputFilePath());
        }
        present(row, Done, p_failureReason);
    } else {
        // The conversion stayed under its unfinished name; nothing is at the planned path.
        QTableWidgetItem *name = ui->tasks->item(row, NameColumn);
        if (name && !p_task->keptOutputPath().isEmpty()) {
            name->setToolTip(p_task->keptOutputPath());
        }
        // Trailing newlines are cut first, so the note follows the reason after exactly one blank
        // line, however many newlines the reason ended with.
        QString reason = p_failureReason;
        if (p_task->unfinishedOutputRemoved()) {
            while (reason.endsWith(QLatin1Char('\n'))) {
                reason.chop(1);
            }
            reason += QStringLiteral("\n\n") + tr("The unfinished output file was removed.");
        }
        present(row, p_wasStopped ? Stopped : Error, reason);
        // Stopped tasks count as failed too; the end handler compares this count with the number
        // of tasks.
        ++m_failedTaskCount;
    }
    updateCurrentTimeInfo();
}

void ZuConversionProgressDialog::on_queue_task_pause_changed(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_paused)
{
    const int row = rowOf(p_task);
    if (row < 0) {
        return;
    }
    // Only a running task changes its look; a pause reported in any other state leaves the row
    // alone.
    if (p_task->state() == ZuFFHelper::Running) {
        present(row, p_paused ? Paused : Running);
    }
    updateCurrentTimeInfo();
}

void ZuConversionProgressDialog::showMergedParts()
{
    if (!m_queue) {
        return;
    }
    // For each part whose finished output was removed, the successful task that depends on it
    // names the file the part went into. If several tasks match, the last one in queue order wins;
    // if none does, the name in the note stays empty.
    for (const ZuFFHelper::ZuFFAsyncTask *part : m_queue->tasks()) {
        const int row = rowOf(part);
        if (row < 0 || !part->finishedOutputRemoved()) {
            continue;
        }
        // The task that joined it depends on it.
        QString merged;
        for (const ZuFFHelper::ZuFFAsyncTask *task : m_queue->tasks()) {
            if (task->wasSuccessful() && task->dependsOn(part, false)) {
                merged = task->outputFileName();
            }
        }
        const QString note = tr("This file was merged into \"%1\" and then removed.").arg(merged);
        if (QTableWidgetItem *name = ui->tasks->item(row, NameColumn)) {
            name->setToolTip(note);
        }
        // A note that told where the file went gives way to what became of it.
        ZuConversionProgressStatusCell *status = statusCell(row);
        // Only a status that already carried a note, such as Done with a reason, takes the merge
        // note, and the bar's tooltip follows it.
        if (status && !status->toolTip().isEmpty()) {
            status->setCellToolTip(note);
            if (ZuConversionProgressProgressCell *progress = progressCell(row)) {
                progress->setCellToolTip(note);
            }
        }
    }
}

void ZuConversionProgressDialog::on_queue_all_tasks_finished(bool p_wasStopped)
{
    // Runs first, so the merge notes are in place before the buttons change and the after-run
    // action starts.
    showMergedParts();
    ui->progress_total->setValue(ui->progress_total->maximum());
    ui->progress_total->setFormat(tr("All tasks completed"));
    if (m_taskbarProgress) {
        m_taskbarProgress->setValue(100);
    }
    const int taskCount = m_queue ? m_queue->taskCount() : 0;
    // The colour shows the outcome: a stopped run, or one with some failures, gets the canceled
    // colour; one with no failures gets OK; one where every task failed gets Failed. For example,
    // 5 tasks with 2 failed and no stop give the canceled colour.
    const char *chunk = ZuConversionProgressProgressCell::kChunkCanceled;
    if (!p_wasStopped && m_failedTaskCount == 0) {
        chunk = ZuConversionProgressProgressCell::kChunkOk;
    } else if (!p_wasStopped && m_failedTaskCount >= taskCount) {
        chunk = ZuConversionProgressProgressCell::kChunkFailed;
    }
    ui->progress_total->setStyleSheet(QString::fromLatin1(chunk));

    // From here on isCloseAllowed holds, so the closes below go through.
    showFinishedButtons();

    // A stopped run never opens the folder or powers the computer off.
    if (!p_wasStopped) {
        switch (ui->action_after_convert->currentIndex()) {
        case OpenOutputFolder:
            // After the queue's announcement: it holds the output folder until that returns,
            // and a warning that the folder could not be shown waits for the user.
            QTimer::singleShot(0, this, [this] {
                const ZuAppSettings *settings = appSettings();
                if (settings && settings->outputFolderExists()) {
                    ZuFolderOpenHelper::open(this, settings->outputFolder());
                }
            });
            break;
        case PowerOff:
            // The program ends only when the computer is really going down.
            if (ZuPowerOff::request()) {
                // close() is accepted now, and then the application is told to end with code 0.
                close();
                QCoreApplication::exit(0);
                return;
            }
            qWarning() << "the power-off could not be started";
            break;
        default:
            break;
        }
    }
    updateCurrentTimeInfo();
    if (m_closeRequested) {
        // Deferred to the event loop, so the dialog closes only after this handler has returned.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

QString ZuConversionProgressDialog::timeLineText(qint64 p_runningTime, qint64 p_estimatedDuration,
                                                 qint64 p_remainingDuration)
{
    const auto text = [](qint64 p_milliseconds) {
        // A negative time is unknown and shows as dashes; any other time is scaled by 1000 for
        // ZuTimeValue::toString.
        return p_milliseconds >= 0 ? ZuTimeValue::toString(p_milliseconds * 1000, false, false)
                                   : QStringLiteral("--:--:--");
    };
    return tr("Current task: Time running %1 / Estimated duration %2 / Remaining duration %3")
        .arg(text(p_runningTime))
        .arg(text(p_estimatedDuration))
        .arg(text(p_remainingDuration));
}

void ZuConversionProgressDialog::updateCurrentTimeInfo()
{
    if (!m_queue) {
        return;
    }
    ZuFFHelper::ZuFFAsyncTask *task = nullptr;
    // The row the user selected comes first, then the last running task in queue order; with
    // neither, the line keeps its current text.
    const int current = ui->tasks->currentRow();
    if (current >= 0 && current < ui->tasks->rowCount()) {
        task = m_queue->taskAt(current);
    } else {
        for (int i = m_queue->taskCount() - 1; i >= 0; --i) {
            if (m_queue->taskAt(i)->state() == ZuFFHelper::Running) {
                task = m_queue->taskAt(i);
                break;
            }
        }
    }
    if (!task) {
        return;
    }
    ui->current_time_info->setText(
        timeLineText(task->runningTime(), task->estimatedDuration(), task->remainingDuration()));
}

// Used at the end of a run and when there is nothing to run; isCloseAllowed checks that Close is
// both shown and enabled.
void ZuConversionProgressDialog::showFinishedButtons()
{
    ui->pause->setEnabled(false);
    ui->continue_->setEnabled(false);
    ui->stop->setEnabled(false);
    ui->stop->hide();
    ui->close->setEnabled(true);
    ui->close->show();
}

// Callers check m_queue first. The controls are disabled at once, but Close replaces Stop only
// when the queue reports the end.
void ZuConversionProgressDialog::stopConversion()
{
    ui->pause->setEnabled(false);
    ui->continue_->setEnabled(false);
    ui->stop->setEnabled(false);
    updateCurrentTimeInfo();
    if (m_taskbarProgress) {
        m_taskbarProgress->stop();
    }
    m_queue->stop();
}

void ZuConversionProgressDialog::on_pause_clicked()
{
    // Ignored while already paused, so the button swap and the taskbar pause happen only once.
    if (!m_queue || m_queue->isPaused()) {
        return;
    }
    m_queue->pause();
    ui->pause->hide();
    ui->pause->setEnabled(false);
    ui->continue_->show();
    ui->continue_->setEnabled(true);
    if (m_taskbarProgress) {
        m_taskbarProgress->pause();
    }
    updateCurrentTimeInfo();
}

void ZuConversionProgressDialog::on_continue__clicked()
{
    // Ignored unless paused, so that resume is never sent to a queue that is running.
    if (!m_queue || !m_queue->isPaused()) {
        return;
    }
    m_queue->resume();
    ui->pause->show();
    ui->pause->setEnabled(true);
    ui->continue_->hide();
    ui->continue_->setEnabled(false);
    if (m_taskbarProgress) {
        m_taskbarProgress->resume();
    }
    updateCurrentTimeInfo();
}

void ZuConversionProgressDialog::on_stop_clicked()
{
    if (m_queue) {
        stopConversion();
    }
}

void ZuConversionProgressDialog::on_close_clicked()
{
    // Goes through closeEvent, so the dialog closes only when Close is allowed.
    close();
}

void ZuConversionProgressDialog::on_action_after_convert_currentIndexChanged(int p_index)
{
    // Saved at once; this may also run when the constructor restores the saved index, which stores
    // the same value back.
    if (ZuAppSettings *settings = appSettings()) {
        settings->setConversionActionOnEnd(p_index);
    }
}
