#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"

#include <algorithm>

#include <QTimer>

namespace ZuFFHelper {

ZuFFAsyncTaskQueue::ZuFFAsyncTaskQueue(int p_maximumRunning) : m_maximumRunning(std::max(1, p_maximumRunning))
{}

ZuFFAsyncTaskQueue::~ZuFFAsyncTaskQueue()
{
    const std::vector<ZuFFAsyncTask *> tasks = std::move(m_tasks);
    m_tasks.clear();
    for (ZuFFAsyncTask *task : tasks) {
        task->disconnect(this);
        delete task;
    }
}

bool ZuFFAsyncTaskQueue::addTask(ZuFFAsyncTask *p_task)
{
    if (m_state != State::Idle || !p_task) {
        return false;
    }
    p_task->setIndex(taskCount());
    m_tasks.push_back(p_task);
    connect(p_task, &ZuFFAsyncTask::sStateChanged, this, &ZuFFAsyncTaskQueue::sTaskStateChanged);
    connect(p_task, &ZuFFAsyncTask::sProgressMade, this, &ZuFFAsyncTaskQueue::sTaskProgressMade);
    connect(p_task, &ZuFFAsyncTask::sPauseChanged, this, &ZuFFAsyncTaskQueue::sTaskPauseChanged);
    connect(p_task, &ZuFFAsyncTask::sFinished, this, &ZuFFAsyncTaskQueue::on_task_finished);
    connect(p_task, &ZuFFAsyncTask::sFinishingOutput, this, &ZuFFAsyncTaskQueue::startNext);
    connect(p_task, &QObject::destroyed, this, &ZuFFAsyncTaskQueue::on_task_destroyed);
    return true;
}

ZuFFAsyncTask *ZuFFAsyncTaskQueue::taskAt(int p_index) const
{
    if (p_index < 0 || p_index >= taskCount()) {
        return nullptr;
    }
    return m_tasks[static_cast<size_t>(p_index)];
}

bool ZuFFAsyncTaskQueue::owns(const ZuFFAsyncTask *p_task) const
{
    return p_task && std::find(m_tasks.begin(), m_tasks.end(), p_task) != m_tasks.end();
}

std::vector<QPointer<ZuFFAsyncTask>> ZuFFAsyncTaskQueue::guardedTasks() const
{
    return std::vector<QPointer<ZuFFAsyncTask>>(m_tasks.begin(), m_tasks.end());
}

void ZuFFAsyncTaskQueue::start()
{
    if (m_state != State::Idle) {
        return;
    }
    m_state = State::Running;
    startNext();
}

void ZuFFAsyncTaskQueue::stop()
{
    if (m_state != State::Running || m_allFinishedSent) {
        return;
    }
    m_state = State::Stopped;
    m_wasStopped = true;
    QSet<ZuFFAsyncTask *> visited;
    QPointer<ZuFFAsyncTaskQueue> self(this);
    // Every task's end reaches the receivers, which may delete the queue or a task.
    for (const QPointer<ZuFFAsyncTask> &task : guardedTasks()) {
        if (!self) {
            return;
        }
        if (task && !stopWithDependencies(task, visited)) {
            return;
        }
    }
}

bool ZuFFAsyncTaskQueue::stopWithDependencies(ZuFFAsyncTask *p_task, QSet<ZuFFAsyncTask *> &p_visited)
{
    if (p_visited.contains(p_task)) {
        return true;
    }
    p_visited.insert(p_task);
    QPointer<ZuFFAsyncTaskQueue> self(this);
    QPointer<ZuFFAsyncTask> task(p_task);
    const std::vector<ZuFFAsyncTask *> dependencies = p_task->dependencies();
    for (ZuFFAsyncTask *dependency : dependencies) {
        if (owns(dependency) && !stopWithDependencies(dependency, p_visited)) {
            return false;
        }
        if (!task) {
            return true;
        }
    }
    task->stop();
    return !self.isNull();
}

void ZuFFAsyncTaskQueue::startNext()
{
    if (m_allFinishedSent) {
        return;
    }
    QPointer<ZuFFAsyncTaskQueue> self(this);
    if (m_state == State::Running) {
        int busy = 0;
        for (const ZuFFAsyncTask *task : m_tasks) {
            const ZuFFAsyncTaskState state = task->state();
            // A task whose ffmpeg has ended only waits for the disk: its place is free.
            if ((state == StartRequested || state == ProcessStarting || state == Running) &&
                !task->isFinishingOutput()) {
                ++busy;
            }
        }
        int free = m_maximumRunning - busy;
        for (const QPointer<ZuFFAsyncTask> &task : guardedTasks()) {
            // A receiver of a task's signal may have deleted the queue or a task, or stopped
            // the run meanwhile.
            if (!self) {
                return;
            }
            if (free <= 0 || m_state != State::Running) {
                break;
            }
            if (task && task->isReadyToStart()) {
                --free;
                task->start();
                if (self && task) {
                    applyPauseStateTo(task);
                }
            }
        }
        if (!self) {
            return;
        }
    }
    // Counted after the walk: a task may have ended inside its start.
    const bool allEnded = std::all_of(m_tasks.begin(), m_tasks.end(),
                                      [](const ZuFFAsyncTask *task) { return task->state() == Finished; });
    if (allEnded && !m_allFinishedSent) {
        m_allFinishedSent = true;
        emit sAllTasksFinished(m_wasStopped);
        if (!self) {
            return;
        }
        // Every file is in place and the run's clean-up has had its turn: nothing more
        // happens in the output folder, which must not stay busy (a stick could not be
        // unmounted) while the window of the ended run is open.
        for (ZuFFAsyncTask *task : m_tasks) {
            task->releaseOutputFolder();
        }
    }
}

void ZuFFAsyncTaskQueue::on_task_finished(ZuFFAsyncTask *p_task, bool p_success,
                                          const QString &p_failureReason, bool p_wasStopped)
{
    QPointer<ZuFFAsyncTaskQueue> self(this);
    emit sTaskFinished(p_task, p_success, p_failureReason, p_wasStopped);
    if (self) {
        startNext();
    }
}

void ZuFFAsyncTaskQueue::on_task_destroyed(QObject *p_task)
{
    // Someone else deleted a task of this queue: it leaves the list, and its place is
    // filled from the event loop, outside whatever signal deleted it.
    const auto found = std::find(m_tasks.begin(), m_tasks.end(), p_task);
    if (found == m_tasks.end()) {
        return;
    }
    m_tasks.erase(found);
    if (m_state != State::Idle) {
        QTimer::singleShot(0, this, [this] { startNext(); });
    }
}

void ZuFFAsyncTaskQueue::applyPauseStateTo(ZuFFAsyncTask *p_task)
{
    if (m_state == State::Idle) {
        return;
    }
    if (m_paused && !p_task->isPaused()) {
        p_task->pause();
    } else if (!m_paused && p_task->isPaused()) {
        p_task->resume();
    }
}

bool ZuFFAsyncTaskQueue::applyPauseState()
{
    QPointer<ZuFFAsyncTaskQueue> self(this);
    for (const QPointer<ZuFFAsyncTask> &task : guardedTasks()) {
        if (!self) {
            return false;
        }
        if (task) {
            applyPauseStateTo(task);
        }
    }
    return !self.isNull();
}

void ZuFFAsyncTaskQueue::pause()
{
    if (m_paused) {
        return;
    }
    m_paused = true;
    if (m_state != State::Idle && !applyPauseState()) {
        return;
    }
    emit sPauseChanged(true);
}

void ZuFFAsyncTaskQueue::resume()
{
    if (!m_paused) {
        return;
    }
    m_paused = false;
    if (m_state != State::Idle && !applyPauseState()) {
        return;
    }
    emit sPauseChanged(false);
}

} // namespace ZuFFHelper
