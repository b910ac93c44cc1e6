#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "ZuFFHelper/ZuFFAsyncTask.h"

namespace ZuFFHelper {

// The conversion tasks of one run. The queue owns them, starts them in list order with at
// most a fixed number started and not yet finished at one time, starts a task that depends
// on others only after they ended, relays the signals of all its tasks as its own, pauses,
// resumes and stops the whole run, and announces once when every task has ended.
//
// A stopped run starts nothing more: every task that has not ended ends at once, a running
// one by ending its ffmpeg, a waiting one without a process ("Task stopped", or "Some
// dependant tasks failed." for a dependant of a stopped or failed task); every task sends
// sTaskFinished and then sAllTasksFinished(true) follows.
//
// Right after sAllTasksFinished, every task lets the run's output folder go
// (ZuFFAsyncTask::releaseOutputFolder), so that the window of an ended run keeps nothing of
// it open: a stick can be unmounted, a removed folder is gone. A receiver of that signal that
// still works in the folder (the clean-up that removes a merge's parts) must be connected
// directly; a queued one would run after the folder was let go.
//
// A receiver of any of the queue's signals may delete the queue (the progress dialog does
// in answer to sAllTasksFinished): the queue checks after every emission and returns at
// once. Its tasks belong to it; a task deleted by someone else leaves the list, and its
// place goes to the next waiting task.
class ZuFFAsyncTaskQueue : public QObject
{
    Q_OBJECT
public:
    // A limit below 1 counts as 1, so that a run always progresses.
    explicit ZuFFAsyncTaskQueue(int p_maximumRunning);
    ~ZuFFAsyncTaskQueue() override;

    // Only before the start; the queue owns the task from then on.
    bool addTask(ZuFFAsyncTask *p_task);

    void start();
    void stop();
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    bool wasStopped() const { return m_wasStopped; }
    int maximumRunning() const { return m_maximumRunning; }

    int taskCount() const { return static_cast<int>(m_tasks.size()); }
    ZuFFAsyncTask *taskAt(int p_index) const;
    const std::vector<ZuFFAsyncTask *> &tasks() const { return m_tasks; }

signals:
    void sTaskProgressMade(ZuFFHelper::ZuFFAsyncTask *p_task, double p_progress);
    void sTaskFinished(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_success, QString p_failureReason,
                       bool p_wasStopped);
    void sTaskStateChanged(ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state);
    void sTaskPauseChanged(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_paused);
    void sAllTasksFinished(bool p_wasStopped);
    void sPauseChanged(bool p_paused);

private:
    enum class State
    {
        Idle,
        Running,
        Stopped
    };

    void startNext();
    // False when a receiver deleted the queue.
    bool applyPauseState();
    void applyPauseStateTo(ZuFFAsyncTask *p_task);
    void on_task_finished(ZuFFAsyncTask *p_task, bool p_success, const QString &p_failureReason,
                          bool p_wasStopped);
    void on_task_destroyed(QObject *p_task);
    // Stops the task's dependencies of this queue before the task, so that a dependant
    // finds them ended. False when a receiver deleted the queue.
    bool stopWithDependencies(ZuFFAsyncTask *p_task, QSet<ZuFFAsyncTask *> &p_visited);
    bool owns(const ZuFFAsyncTask *p_task) const;
    // The list as it is now, for walks during which receivers may delete tasks.
    std::vector<QPointer<ZuFFAsyncTask>> guardedTasks() const;

    int m_maximumRunning = 1;
    std::vector<ZuFFAsyncTask *> m_tasks;
    State m_state = State::Idle;
    bool m_paused = false;
    bool m_wasStopped = false;
    bool m_allFinishedSent = false;
};

} // namespace ZuFFHelper
