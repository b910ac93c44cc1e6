#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"

#include <algorithm>

namespace ZuFFHelper {

ZuFFAsyncTaskQueue::ZuFFAsyncTaskQueue(int p_maximumRunning) : m_maximumRunning(std::max(1, p_maximumRunning))
{}

ZuFFAsyncTaskQueue::~ZuFFAsyncTaskQueue()
{
    for (ZuFFAsyncTask *task : m_tasks) {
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
    return p_task && taskAt(p_task->index()) == p_task;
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
    // The list never changes while the queue runs, so the walk survives the re-entry of
    // startNext() from every task that ends here.
    for (ZuFFAsyncTask *task : m_tasks) {
        stopWithDependencies(task, visited);
    }
}

void ZuFFAsyncTaskQueue::stopWithDependencies(ZuFFAsyncTask *p_task, QSet<ZuFFAsyncTask *> &p_visited)
{
    if (p_visited.contains(p_task)) {
        return;
    }
    p_visited.insert(p_task);
    for (ZuFFAsyncTask *dependency : p_task->dependencies()) {
        if (owns(dependency)) {
            stopWithDependencies(dependency, p_visited);
        }
    }
    p_task->stop();
}

void ZuFFAsyncTaskQueue::startNext()
{
    if (m_allFinishedSent) {
        return;
    }
    const bool allEnded = std::all_of(m_tasks.begin(), m_tasks.end(),
                                      [](const ZuFFAsyncTask *task) { return task->state() == Finished; });
    if (m_state == State::Running) {
        int busy = 0;
        for (const ZuFFAsyncTask *task : m_tasks) {
            const ZuFFAsyncTaskState state = task->state();
            if (state == StartRequested || state == ProcessStarting || state == Running) {
                ++busy;
            }
        }
        int free = m_maximumRunning - busy;
        for (ZuFFAsyncTask *task : m_tasks) {
            // A receiver of a task's signal may have stopped the run meanwhile.
            if (free <= 0 || m_state != State::Running) {
                break;
            }
            if (task->isReadyToStart()) {
                --free;
                task->start();
                applyPauseStateTo(task);
            }
        }
    }
    if (allEnded && !m_allFinishedSent) {
        m_allFinishedSent = true;
        emit sAllTasksFinished(m_wasStopped);
    }
}

void ZuFFAsyncTaskQueue::on_task_finished(ZuFFAsyncTask *p_task, bool p_success,
                                          const QString &p_failureReason, bool p_wasStopped)
{
    emit sTaskFinished(p_task, p_success, p_failureReason, p_wasStopped);
    startNext();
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

void ZuFFAsyncTaskQueue::applyPauseState()
{
    for (ZuFFAsyncTask *task : m_tasks) {
        applyPauseStateTo(task);
    }
}

void ZuFFAsyncTaskQueue::pause()
{
    if (m_paused) {
        return;
    }
    m_paused = true;
    if (m_state != State::Idle) {
        applyPauseState();
    }
    emit sPauseChanged(true);
}

void ZuFFAsyncTaskQueue::resume()
{
    if (!m_paused) {
        return;
    }
    m_paused = false;
    if (m_state != State::Idle) {
        applyPauseState();
    }
    emit sPauseChanged(false);
}

} // namespace ZuFFHelper
