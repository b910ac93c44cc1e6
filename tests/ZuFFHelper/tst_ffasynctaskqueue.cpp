#include <csignal>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSignalSpy>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFProcess.h"
#include "app/ZuApplication.h"
#include "platform/ZuChildProcessControl.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMessageLines.h"

using namespace ZuFFHelper;

namespace {

// Timeout in milliseconds for QTRY_* and qWaitFor, so one minute; the fake programs sleep for 60
// seconds at most.
constexpr int kLongWait = 60000;

// Everything a queue signals, in order, with the tasks by index.
class QueueRecorder : public QObject
{
public:
    // Connect before queue.start(), or the first state changes and any synchronous "all finished"
    // are not recorded.
    explicit QueueRecorder(ZuFFAsyncTaskQueue *p_queue) : m_queue(p_queue)
    {
        connect(p_queue, &ZuFFAsyncTaskQueue::sTaskStateChanged, this,
                [this](ZuFFAsyncTask *p_task, ZuFFAsyncTaskState p_state) {
                    // The state is written as its numeric enum value, so expected strings such as
                    // "0 state 4" depend on the enum's order.
                    events << QString("%1 state %2").arg(p_task->index()).arg(p_state);
                    if (p_state == StartRequested) {
                        startOrder << p_task->index();
                        // Set by the test just before stop(), so any later StartRequested shows
                        // that a task began after the stop.
                        if (stopped) {
                            startedAfterStop = true;
                        }
                    }
                    if (p_task->processId() > 0) {
                        processIds.insert(p_task->processId());
                    }
                    // Sampled on every state change, so mostBusy is the highest number of tasks
                    // that were starting or running at once.
                    mostBusy = std::max(mostBusy, busyCount());
                });
        connect(
            p_queue, &ZuFFAsyncTaskQueue::sTaskFinished, this,
            [this](ZuFFAsyncTask *p_task, bool p_success, const QString &p_reason, bool p_wasStopped) {
                // The bools are written as 1 or 0, so "3 finished 0 1" means failed and stopped,
                // and "4 finished 0 0" means failed without being stopped.
                events << QString("%1 finished %2 %3").arg(p_task->index()).arg(p_success).arg(p_wasStopped);
                reasons[p_task->index()] = p_reason;
            });
        connect(p_queue, &ZuFFAsyncTaskQueue::sTaskPauseChanged, this,
                [this](ZuFFAsyncTask *p_task, bool p_paused) {
                    events << QString("%1 pause %2").arg(p_task->index()).arg(p_paused);
                });
        connect(p_queue, &ZuFFAsyncTaskQueue::sAllTasksFinished, this, [this](bool p_wasStopped) {
            events << QString("all finished %1").arg(p_wasStopped);
            ++allFinishedCount;
        });
        connect(p_queue, &ZuFFAsyncTaskQueue::sPauseChanged, this,
                [this](bool p_paused) { events << QString("queue pause %1").arg(p_paused); });
    }

    // Counts tasks whose state lies between StartRequested and Running inclusive, which relies on
    // those states being contiguous in the enum.
    int busyCount() const
    {
        int busy = 0;
        for (const ZuFFAsyncTask *task : m_queue->tasks()) {
            busy += task->state() >= StartRequested && task->state() <= Running;
        }
        return busy;
    }

    // The process ids of every task that has one now.
    void collectProcessIds()
    {
        for (const ZuFFAsyncTask *task : m_queue->tasks()) {
            if (task->processId() > 0) {
                processIds.insert(task->processId());
            }
        }
    }

    // Keeps only per-task finish lines, dropping state, pause and "all finished" lines, so tests
    // can compare outcomes in order.
    QStringList finishedEvents() const { return events.filter(QRegularExpression("^[0-9]+ finished ")); }

    ZuFFAsyncTaskQueue *m_queue;
    QStringList events;
    QList<int> startOrder;
    QHash<int, QString> reasons;
    QSet<qint64> processIds;
    int mostBusy = 0;
    int allFinishedCount = 0;
    bool stopped = false;
    bool startedAfterStop = false;
};

// The steps become the fake program's arguments; the queue takes the returned task when addTask
// succeeds, otherwise the caller must delete it.
ZuFFAsyncTask *fakeTask(const QStringList &p_steps)
{
    ZuFFCommandLine line;
    line.add(p_steps);
    return new ZuFFAsyncTask(line, 1000000, "out", "/out");
}

// The ffmpeg runs of this program that have not been reaped yet.
QList<ZuFFProcess *> processesInFlight()
{
    // Only direct children of the application object are counted; a run that has been disposed of
    // and reaped no longer shows up here.
    return QCoreApplication::instance()->findChildren<ZuFFProcess *>(QString(), Qt::FindDirectChildrenOnly);
}

// Fills the queue with programs that ignore SIGTERM, starts it and waits until every one
// runs; their ids go into the recorder. False when they did not all start.
bool startStubbornTasks(ZuFFAsyncTaskQueue &p_queue, QueueRecorder &p_recorder, int p_count)
{
    for (int i = 0; i < p_count; ++i) {
        // With "ignoreterm" the program survives SIGTERM, so these tasks end only through a kill.
        if (!p_queue.addTask(fakeTask({"ignoreterm", "sleep:60"}))) {
            return false;
        }
    }
    p_queue.start();
    // A factory that gives none of its tasks a Running state, or stalls before all start, makes
    // the wait time out and the helper return false.
    const auto allRunning = [&p_queue] {
        return std::all_of(p_queue.tasks().begin(), p_queue.tasks().end(),
                           [](const ZuFFAsyncTask *p_task) { return p_task->state() == Running; });
    };
    if (!QTest::qWaitFor(allRunning, kLongWait)) {
        return false;
    }
    // Ids are read once all tasks run, so each task should contribute one distinct id; fewer than
    // p_count means some ids were missing or shared.
    p_recorder.collectProcessIds();
    return p_recorder.processIds.size() == p_count;
}

// A process of its own that traces the given one, as a debugger does, until it is deleted.
// While it traces, the end of the traced process is told to it alone: the parent cannot
// collect the process, even once it has been killed.
class Tracer
{
public:
    // The tracing happens in a forked child so the test process itself stays untraced; a one-byte
    // pipe message tells the parent whether PTRACE_SEIZE worked.
    explicit Tracer(qint64 p_processId)
    {
        int ready[2];
        // If the pipe cannot be made, m_processId stays -1, so isAttached() is false and the
        // destructor does nothing.
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        // A failed fork returns -1: the child branch is skipped, the read below is
        // short-circuited, and the tracer reports not attached.
        m_processId = ::fork();
        // In the child: try to seize the target, report the result, then sleep in pause() while
        // holding the attachment until the parent kills it.
        if (m_processId == 0) {
            const char attached =
                ::ptrace(PTRACE_SEIZE, static_cast<pid_t>(p_processId), nullptr, nullptr) == 0;
            // The byte is written even when the seize failed, so the parent never blocks; only a
            // failed write makes the child exit.
            if (::write(ready[1], &attached, 1) == 1) {
                for (;;) {
                    ::pause();
                }
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char attached = 0;
        // read() waits for the child's byte. O_CLOEXEC keeps these pipe ends out of programs
        // exec'd later.
        m_attached = m_processId > 0 && ::read(ready[0], &attached, 1) == 1 && attached;
        ::close(ready[0]);
    }
    ~Tracer()
    {
        // Killing the tracer ends the trace, so the traced process's end is reported to its parent
        // again; waitpid reaps the tracer so it does not remain a zombie.
        if (m_processId > 0) {
            ::kill(m_processId, SIGKILL);
            ::waitpid(m_processId, nullptr, 0);
        }
    }
    Tracer(const Tracer &) = delete;
    Tracer &operator=(const Tracer &) = delete;

    bool isAttached() const { return m_attached; }

private:
    pid_t m_processId = -1;
    bool m_attached = false;
};

// True while any of the recorded ids still names a live process or an unreaped zombie, as the test
// messages and the ZuFakeFFmpeg check treat it.
bool anyAlive(const QSet<qint64> &p_processIds)
{
    return std::any_of(p_processIds.begin(), p_processIds.end(),
                       [](qint64 p_pid) { return ZuFakeFFmpeg::isProcessAlive(p_pid); });
}

} // namespace

class TestFFAsyncTaskQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void limitHoldsAndOrderIsKept_data();
    void limitHoldsAndOrderIsKept();
    void failedTaskFailsItsDependantsWithoutAStart();
    void emptyQueueEndsAtItsStart();
    void addingAfterTheStartIsRefused();
    void pauseHoldsRunningAndLaterTasks();
    void stopEndsEveryTask_data();
    void stopEndsEveryTask();
    void stopAfterTheEndChangesNothing();
    void stopDoesNotWaitForTheProcesses();
    void runsStoppedAtTheEndAreCollectedWithoutTheEventLoop();
    void runNotCollectedAtTheEndIsNotWaitedForAgain();
    void receiverDeletesQueueAtFirstFailure();
    void receiverDeletesQueueAtTheEndOfAStop();
    void receiverDeletesATaskOfTheQueue();

private:
    std::unique_ptr<ZuFakeFFmpeg> m_fake;
};

void TestFFAsyncTaskQueue::init()
{
    // A fresh fake ffmpeg for each test function, so files such as "go" from one test do not reach
    // the next.
    m_fake = std::make_unique<ZuFakeFFmpeg>();
    QVERIFY(m_fake->isValid());
}

void TestFFAsyncTaskQueue::cleanup()
{
    m_fake.reset();
}

void TestFFAsyncTaskQueue::limitHoldsAndOrderIsKept_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("tasks");
    QTest::newRow("one at a time") << 1 << 3;
    QTest::newRow("two of five") << 2 << 5;
    // For limit 0 the expected peak is max(1, min(0, 2)) = 1, the same as limit 1.
    QTest::newRow("limit below 1 counts as 1") << 0 << 2;
}

void TestFFAsyncTaskQueue::limitHoldsAndOrderIsKept()
{
    QFETCH(int, limit);
    QFETCH(int, tasks);
    ZuFFAsyncTaskQueue queue(limit);
    for (int i = 0; i < tasks; ++i) {
        // Tasks end in reverse order of their start, so later ones wait for a free place.
        QVERIFY(queue.addTask(fakeTask({QString("sleep:%1").arg(0.05 * (tasks - i))})));
    }
    QueueRecorder recorder(&queue);
    queue.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.allFinishedCount, 1, kLongWait);

    // For "two of five", min(2, 5) = 2, so exactly two tasks must overlap at some moment and never
    // three.
    QCOMPARE(recorder.mostBusy, std::max(1, std::min(limit, tasks)));
    QList<int> listOrder;
    for (int i = 0; i < tasks; ++i) {
        listOrder << i;
    }
    // Tasks must be requested in list order even though their finishing order is reversed.
    QCOMPARE(recorder.startOrder, listOrder);
    // " finished 1 0" matches successes that were not stopped, so every task must have succeeded.
    QCOMPARE(recorder.finishedEvents().filter(" finished 1 0").size(), tasks);
    QCOMPARE(recorder.events.last(), QString("all finished 0"));
}

void TestFFAsyncTaskQueue::failedTaskFailsItsDependantsWithoutAStart()
{
    ZuFFAsyncTaskQueue queue(2);
    ZuFFAsyncTask *good = fakeTask({"exit:0"});
    ZuFFAsyncTask *bad = fakeTask({"stderr:broken", "exit:1"});
    // The merge is added first at index 0, ahead of the tasks it depends on, so the queue must
    // skip it until those two end.
    ZuFFAsyncTask *merge = fakeTask({"exit:0"});
    QVERIFY(merge->addDependency(good));
    QVERIFY(merge->addDependency(bad));
    QVERIFY(queue.addTask(merge));
    QVERIFY(queue.addTask(good));
    QVERIFY(queue.addTask(bad));
    QueueRecorder recorder(&queue);
    queue.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.allFinishedCount, 1, kLongWait);

    // The merge never reaches StartRequested: only good (1) and bad (2) are started.
    QCOMPARE(recorder.startOrder, (QList<int>{1, 2}));
    // The merge gets exactly one state change and then a failure that is not marked as stopped.
    QCOMPARE(recorder.events.filter(QRegularExpression("^0 ")), (QStringList{"0 state 4", "0 finished 0 0"}));
    QCOMPARE(recorder.reasons.value(0), QString("Some dependant tasks failed."));
    // The failure reason joins the exit status with the program's stderr text "broken".
    QCOMPARE(recorder.reasons.value(2), QString("Error: Task exited with error status: 1\n\nbroken"));
    QCOMPARE(recorder.events.last(), QString("all finished 0"));
}

void TestFFAsyncTaskQueue::emptyQueueEndsAtItsStart()
{
    ZuFFAsyncTaskQueue queue(1);
    QueueRecorder recorder(&queue);
    queue.start();
    // With no tasks, start() emits "all finished" at once, before returning; the second start()
    // and stop() add nothing.
    QCOMPARE(recorder.events, QStringList{"all finished 0"});
    queue.start();
    queue.stop();
    QCOMPARE(recorder.events, QStringList{"all finished 0"});
}

void TestFFAsyncTaskQueue::addingAfterTheStartIsRefused()
{
    ZuFFAsyncTaskQueue queue(1);
    // A null task is refused and must not take an index.
    QVERIFY(!queue.addTask(nullptr));
    QVERIFY(queue.addTask(fakeTask({"exit:0"})));
    QCOMPARE(queue.taskAt(0)->index(), 0);
    // taskAt returns nullptr for any index outside [0, taskCount).
    QCOMPARE(queue.taskAt(1), nullptr);
    QCOMPARE(queue.taskAt(-1), nullptr);
    QueueRecorder recorder(&queue);
    queue.start();
    // A refused task stays with the test, so the unique_ptr deletes it; the count stays at 1.
    std::unique_ptr<ZuFFAsyncTask> late(fakeTask({"exit:0"}));
    QVERIFY(!queue.addTask(late.get()));
    QCOMPARE(queue.taskCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.allFinishedCount, 1, kLongWait);
}

void TestFFAsyncTaskQueue::pauseHoldsRunningAndLaterTasks()
{
    const QString go = m_fake->filePath("go");
    const QString secondRan = m_fake->filePath("second-ran");
    ZuFFAsyncTaskQueue queue(1);
    QVERIFY(queue.addTask(fakeTask({"waitfor:" + go})));
    QVERIFY(queue.addTask(fakeTask({"pid:" + secondRan})));
    QueueRecorder recorder(&queue);

    // The second pause() must emit nothing, so only one "queue pause 1" line is expected.
    queue.pause();
    queue.pause();
    QCOMPARE(recorder.events, QStringList{"queue pause 1"});
    queue.start();
    ZuFFAsyncTask *first = queue.taskAt(0);
    // Starting while paused puts the task in the paused state at once; its process is suspended
    // after it has begun.
    QVERIFY2(first->isPaused(), "a task started in a paused run starts paused");
    QTRY_VERIFY(ZuChildProcessControl::isSuspended(first->processId()));

    queue.resume();
    QTRY_VERIFY(!ZuChildProcessControl::isSuspended(first->processId()));
    QTRY_COMPARE(first->state(), Running);
    queue.pause();
    QTRY_VERIFY(ZuChildProcessControl::isSuspended(first->processId()));
    // The first program waits for this file, but while suspended it cannot notice it, so after 300
    // ms it is still Running and the second task (limit 1) has not run.
    QFile(go).open(QIODevice::WriteOnly);
    QTest::qWait(300);
    QCOMPARE(first->state(), Running);
    QVERIFY2(!QFile::exists(secondRan), "nothing moves while paused");

    queue.resume();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.allFinishedCount, 1, kLongWait);
    QVERIFY(QFile::exists(secondRan));
    // Four lines: pause, resume, pause, resume; the repeated pause at the start added none.
    QCOMPARE(recorder.events.filter("queue pause").size(), 4);
    QCOMPARE(recorder.events.last(), QString("all finished 0"));
}

void TestFFAsyncTaskQueue::stopEndsEveryTask_data()
{
    // When the stop comes: right after the start (processes still starting), while the
    // first tasks run, or while they run paused. Tasks 2 and 3 wait for a place; task 4
    // depends on all others, as a merge does.
    QTest::addColumn<QString>("moment");
    QTest::newRow("starting") << "starting";
    QTest::newRow("running") << "running";
    QTest::newRow("paused") << "paused";
}

void TestFFAsyncTaskQueue::stopEndsEveryTask()
{
    QFETCH(QString, moment);
    // Limit 2, so only tasks 0 and 1 get processes; 2 and 3 are still waiting when the stop
    // arrives.
    ZuFFAsyncTaskQueue queue(2);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(queue.addTask(fakeTask({"sleep:60"})));
    }
    ZuFFAsyncTask *merge = fakeTask({"exit:0"});
    for (ZuFFAsyncTask *task : queue.tasks()) {
        QVERIFY(merge->addDependency(task));
    }
    QVERIFY(queue.addTask(merge));
    QueueRecorder recorder(&queue);

    queue.start();
    // For "starting", stop() comes before either process has reported Running.
    if (moment != "starting") {
        // The two processes report their start in either order.
        QTRY_COMPARE_WITH_TIMEOUT(queue.taskAt(0)->state(), Running, kLongWait);
        QTRY_COMPARE_WITH_TIMEOUT(queue.taskAt(1)->state(), Running, kLongWait);
    }
    if (moment == "paused") {
        queue.pause();
        // Waiting on task 1 as well as the queue signal makes sure the pause has reached a real
        // process.
        QTRY_VERIFY(ZuChildProcessControl::isSuspended(queue.taskAt(1)->processId()));
    }
    recorder.collectProcessIds();
    // Exactly two processes exist, matching the limit; these are the ids checked for reaping
    // later.
    QCOMPARE(recorder.processIds.size(), 2);
    recorder.events.clear();
    recorder.stopped = true;
    queue.stop();

    // Every finish is emitted during stop() itself, in index order: the four sleepers as stopped,
    // the merge as a plain failure.
    QCOMPARE(recorder.finishedEvents(), (QStringList{"0 finished 0 1", "1 finished 0 1", "2 finished 0 1",
                                                     "3 finished 0 1", "4 finished 0 0"}));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(recorder.reasons.value(i), QString("Task stopped"));
    }
    QCOMPARE(recorder.reasons.value(4), QString("Some dependant tasks failed."));
    QCOMPARE(recorder.events.last(), QString("all finished 1"));
    QCOMPARE(recorder.allFinishedCount, 1);

    // The killed processes are reaped from the event loop.
    QTRY_VERIFY2_WITH_TIMEOUT(!anyAlive(recorder.processIds), "no ffmpeg runs after the stop", kLongWait);

    // Nothing starts later from the event loop either.
    QTest::qWait(300);
    QVERIFY(!recorder.startedAfterStop);
    QCOMPARE(recorder.allFinishedCount, 1);
    for (const ZuFFAsyncTask *task : queue.tasks()) {
        // After the stop every task is Finished and has process id 0, whether or not it ever had a
        // process.
        QCOMPARE(task->state(), Finished);
        QCOMPARE(task->processId(), qint64(0));
    }
    // A second stop() and a resume() after the end must not emit further finishes.
    queue.stop();
    queue.resume();
    QCOMPARE(recorder.finishedEvents().size(), 5);
}

void TestFFAsyncTaskQueue::stopAfterTheEndChangesNothing()
{
    ZuFFAsyncTaskQueue queue(3);
    QVERIFY(queue.addTask(fakeTask({"exit:0"})));
    QueueRecorder recorder(&queue);
    queue.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.allFinishedCount, 1, kLongWait);
    const QStringList events = recorder.events;
    queue.stop();
    QCOMPARE(recorder.events, events);
    // wasStopped() reports only a stop that ended the run, not one that came after it ended.
    QVERIFY(!queue.wasStopped());
}

void TestFFAsyncTaskQueue::stopDoesNotWaitForTheProcesses()
{
    // Twenty programs that ignore SIGTERM: only a real kill ends them, and it is collected
    // by the event loop after stop() has returned.
    constexpr int kTasks = 20;
    // The limit equals the task count, so all twenty programs run at once.
    ZuFFAsyncTaskQueue queue(kTasks);
    QueueRecorder recorder(&queue);
    QVERIFY(startStubbornTasks(queue, recorder, kTasks));
    QCOMPARE(processesInFlight().size(), kTasks);

    queue.stop();

    // Nothing has been reaped yet, which needs the event loop: stop() did not wait.
    const QList<ZuFFProcess *> dying = processesInFlight();
    QCOMPARE(dying.size(), kTasks);
    for (const ZuFFProcess *process : dying) {
        QVERIFY(process->state() != QProcess::NotRunning);
    }
    // Even so, every task finished during stop() with "Task stopped", state Finished and process
    // id 0.
    QCOMPARE(recorder.finishedEvents().size(), kTasks);
    for (int i = 0; i < kTasks; ++i) {
        QCOMPARE(recorder.reasons.value(i), QString("Task stopped"));
        QCOMPARE(queue.taskAt(i)->state(), Finished);
        QCOMPARE(queue.taskAt(i)->processId(), qint64(0));
    }
    QCOMPARE(recorder.events.last(), QString("all finished 1"));

    // Shortly after, neither a process nor a zombie of ours is left.
    QTRY_VERIFY_WITH_TIMEOUT(processesInFlight().isEmpty(), kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!anyAlive(recorder.processIds), kLongWait);
}

void TestFFAsyncTaskQueue::runsStoppedAtTheEndAreCollectedWithoutTheEventLoop()
{
    // As at the program's end: the windows stop the queue, the event loop has returned, and
    // the shutdown follows before the end waits for the conversion's workers.
    constexpr int kTasks = 3;
    ZuFFAsyncTaskQueue queue(kTasks);
    QueueRecorder recorder(&queue);
    QVERIFY(startStubbornTasks(queue, recorder, kTasks));

    queue.stop();
    // shutDown() must reap the killed programs itself, because this test gives no event loop time
    // before the checks below.
    ZuApplication::instance()->shutDown();

    for (qint64 processId : qAsConst(recorder.processIds)) {
        // Checked once with no waiting: any live process or zombie here means the shutdown did not
        // collect it.
        QVERIFY2(!ZuFakeFFmpeg::isProcessAlive(processId),
                 qPrintable(QString("process %1 is left running or a zombie").arg(processId)));
    }
    QTRY_VERIFY(processesInFlight().isEmpty());
}

void TestFFAsyncTaskQueue::runNotCollectedAtTheEndIsNotWaitedForAgain()
{
    // A ZuFFProcess made outside any queue, parented to the application object as
    // processesInFlight() expects.
    auto *run = new ZuFFProcess(QCoreApplication::instance());
    ZuFFCommandLine line;
    line.add(QStringList{"sleep:60"});
    run->startLine(line);
    QTRY_COMPARE_WITH_TIMEOUT(run->state(), QProcess::Running, kLongWait);
    const qint64 processId = run->processId();
    QStringList warnings;
    {
        // The killed program cannot be collected before the tracer lets go, so endAll()
        // gives up on it; deleting it, as the application object does at its end, must not
        // wait for it a second time.
        Tracer tracer(processId);
        if (!tracer.isAttached()) {
            // Without tracing the test cannot proceed, so the run is disposed of, its reaping is
            // awaited, and the test is skipped.
            ZuFFProcess::dispose(run);
            QTRY_VERIFY_WITH_TIMEOUT(processesInFlight().isEmpty(), kLongWait);
            QSKIP("this system does not let a process trace its sibling");
        }
        // Captures messages starting with "ffmpeg process" while it exists; the one line expected
        // is the timeout warning for this run.
        ZuTestMessageLines lines(QStringLiteral("ffmpeg process"));
        ZuFFProcess::endAll();
        // endAll() gave up on the traced program, so the run is still a child of the application.
        QCOMPARE(processesInFlight(), QList<ZuFFProcess *>{run});
        delete run;
        // Deleting the run must not wait for it again; the captured lines should still hold only
        // the single warning.
        warnings = lines.lines();
    }
    QCOMPARE(warnings, QStringList{QString("ffmpeg process %1 did not end in time").arg(processId)});
    // With the tracer gone, the end reaches this process, which collects it.
    int exitCode = 0;
    bool crashed = false;
    bool collected = false;
    // collect() is called until it succeeds and is not called again after that, since the process
    // can be reaped only once; killing the tracer lets the SIGKILL end reach this process.
    QTRY_VERIFY(collected ||
                (collected = ZuChildProcessControl::collect(processId, false, exitCode, crashed)));
    QVERIFY(crashed);
    // For a process ended by a signal, collect() reports crashed and gives the signal number as
    // the exit code.
    QCOMPARE(exitCode, SIGKILL);
}

void TestFFAsyncTaskQueue::receiverDeletesQueueAtFirstFailure()
{
    // QPointer becomes null when the queue is deleted from inside the slot, which is how the test
    // sees the deletion.
    QPointer<ZuFFAsyncTaskQueue> queue = new ZuFFAsyncTaskQueue(2);
    QVERIFY(queue->addTask(fakeTask({"exit:3"})));
    // The second task ignores SIGTERM, so deleting the queue must end it by a real kill.
    QVERIFY(queue->addTask(fakeTask({"ignoreterm", "sleep:60"})));
    QVERIFY(queue->addTask(fakeTask({"sleep:60"})));
    QueueRecorder recorder(queue);
    int failures = 0;
    connect(queue, &ZuFFAsyncTaskQueue::sTaskFinished, this,
            [&](ZuFFAsyncTask *, bool p_success, const QString &, bool) {
                if (!p_success) {
                    ++failures;
                    // Ids are gathered before the delete, while the running tasks still have them.
                    recorder.collectProcessIds();
                    delete queue;
                }
            });
    queue->start();
    QTRY_VERIFY_WITH_TIMEOUT(queue.isNull(), kLongWait);
    // Only the "exit:3" failure is reported: deleting the queue emits no further finishes and no
    // "all finished".
    QCOMPARE(failures, 1);
    QCOMPARE(recorder.allFinishedCount, 0);
    // The orphaned runs are still reaped later from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(processesInFlight().isEmpty(), kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!anyAlive(recorder.processIds), kLongWait);
}

void TestFFAsyncTaskQueue::receiverDeletesQueueAtTheEndOfAStop()
{
    // The merge-like dependant comes first in the list, so the stop reaches it before the
    // tasks it waits for and stops those first.
    QPointer<ZuFFAsyncTaskQueue> queue = new ZuFFAsyncTaskQueue(2);
    ZuFFAsyncTask *merge = fakeTask({"exit:0"});
    ZuFFAsyncTask *first = fakeTask({"sleep:60"});
    ZuFFAsyncTask *second = fakeTask({"sleep:60"});
    QVERIFY(merge->addDependency(first));
    QVERIFY(merge->addDependency(second));
    QVERIFY(queue->addTask(merge));
    QVERIFY(queue->addTask(first));
    QVERIFY(queue->addTask(second));
    // Task 3 waits for a free place (limit 2), so it has no process when the stop arrives.
    ZuFFAsyncTask *third = fakeTask({"sleep:60"});
    QVERIFY(queue->addTask(third));
    QueueRecorder recorder(queue);
    bool wasStopped = false;
    connect(queue, &ZuFFAsyncTaskQueue::sAllTasksFinished, this, [&](bool p_wasStopped) {
        wasStopped = p_wasStopped;
        delete queue;
    });
    queue->start();
    QTRY_COMPARE_WITH_TIMEOUT(first->state(), Running, kLongWait);
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), Running, kLongWait);
    recorder.collectProcessIds();
    // The slot deletes the queue inside stop(), from its "all finished" signal, so stop() must not
    // touch the queue after that emission.
    queue->stop();
    QVERIFY(queue.isNull());
    QVERIFY(wasStopped);
    // The running dependencies 1 and 2 are stopped first, then the merge fails without being
    // marked stopped, then task 3, which never started, is marked stopped.
    QCOMPARE(recorder.finishedEvents(),
             (QStringList{"1 finished 0 1", "2 finished 0 1", "0 finished 0 0", "3 finished 0 1"}));
    QTRY_VERIFY_WITH_TIMEOUT(processesInFlight().isEmpty(), kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!anyAlive(recorder.processIds), kLongWait);
}

void TestFFAsyncTaskQueue::receiverDeletesATaskOfTheQueue()
{
    ZuFFAsyncTaskQueue queue(1);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(queue.addTask(fakeTask({"exit:0"})));
    }
    QueueRecorder recorder(&queue);
    connect(&queue, &ZuFFAsyncTaskQueue::sTaskFinished, this,
            [](ZuFFAsyncTask *p_task, bool, const QString &, bool) {
                if (p_task->index() == 0) {
                    // Deleting a finished task from the receiver takes it out of the queue, and
                    // the remaining tasks still run.
                    delete p_task;
                }
            });
    queue.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.allFinishedCount, 1, kLongWait);
    QCOMPARE(queue.taskCount(), 2);
    // The tasks still there report indexes 1 and 2, not renumbered, and all three finishes are
    // successes.
    QCOMPARE(recorder.finishedEvents(), (QStringList{"0 finished 1 0", "1 finished 1 0", "2 finished 1 0"}));
    QCOMPARE(recorder.events.last(), QString("all finished 0"));
}

KELVARO_TEST_MAIN(TestFFAsyncTaskQueue)
#include "tst_ffasynctaskqueue.moc"
