/*
 * Exercises ZuFFAsyncTask from start to end: the command line it runs, the progress it derives
 * from ffmpeg's reports, how it writes into an unfinished file and names it on success, what
 * happens when the output folder is renamed, replaced, removed or unmounted meanwhile, pause,
 * stop, failure reasons and dependencies. Most tests run ZuFakeFFmpeg, driven by step arguments
 * such as "copyout:", "waitfor:", "exit:" and "sleep:", and watch the task through a TaskRecorder
 * that logs every signal as short text; a few run the real ffmpeg on generated sine input. Failing
 * system calls come from ZuFailingFileCalls, and the mount tests use tmpfs or bind mounts and skip
 * where those cannot be made.
 */
#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTask.h"
#include "platform/ZuChildProcessControl.h"
#include "tests/support/ZuFailingFileCalls.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuRemadeFolder.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTmpfsFolder.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using namespace ZuFFHelper;

namespace {

// Makes the named calls fail while it lives.
class FailingCalls
{
public:
    explicit FailingCalls(const QString &p_calls)
    {
        // Matched by substring, so one text may name several calls; "link and rename" makes both
        // the link of the open file and the rename fail with EIO.
        if (p_calls.contains("unlink")) {
            // One failure only, as the row "unfinished name cannot be removed once" expects.
            ZuFailingFileCalls::unlinkUnfinishedFailures = 1;
        }
        if (p_calls.contains("link and rename")) {
            ZuFailingFileCalls::linkOpenFileError = EIO;
            ZuFailingFileCalls::renameError = EIO;
        }
        if (p_calls.contains("folder sync")) {
            ZuFailingFileCalls::folderSyncError = EIO;
        }
    }
    // The destructor returns the calls to normal even when a QVERIFY leaves the test early.
    ~FailingCalls() { ZuFailingFileCalls::reset(); }
};

// Milliseconds; every wait below on a task, a file or a process uses it.
constexpr int kLongWait = 60000;

// Everything a task signals, in order, as short texts.
class TaskRecorder : public QObject
{
public:
    // The recorder is the receivers' context object, so they disconnect if it is destroyed before
    // the task.
    explicit TaskRecorder(ZuFFAsyncTask *p_task)
    {
        connect(p_task, &ZuFFAsyncTask::sStateChanged, this,
                [this](ZuFFAsyncTask *, ZuFFAsyncTaskState p_state) {
                    // States are logged by number; in every expectation below "state 4" comes
                    // right before the finished event.
                    events << QString("state %1").arg(p_state);
                });
        connect(p_task, &ZuFFAsyncTask::sProgressMade, this, [this](ZuFFAsyncTask *, double p_progress) {
            // arg(double) prints the shortest form: 0.25 as "0.25" and 1.0 as "1".
            events << QString("progress %1").arg(p_progress);
            progress << p_progress;
        });
        connect(p_task, &ZuFFAsyncTask::sPauseChanged, this,
                [this](ZuFFAsyncTask *, bool p_paused) { events << QString("pause %1").arg(p_paused); });
        connect(p_task, &ZuFFAsyncTask::sFinished, this,
                [this](ZuFFAsyncTask *, bool p_success, const QString &p_reason, bool p_wasStopped) {
                    // The bools print as 1 or 0: a stop logs "finished 0 1", a success "finished 1
                    // 0". Only the latest reason is kept.
                    events << QString("finished %1 %2").arg(p_success).arg(p_wasStopped);
                    reason = p_reason;
                    ++finishedCount;
                });
    }

    QStringList events;
    QList<double> progress;
    QString reason;
    int finishedCount = 0;
};

// Two tasks of one run that write into its output folder, held open, one at a time; the
// first writes its file and then waits for releaseFirst(), so that the folder can be
// changed while it writes. Outputs are p_prefix with 1 and 2, ".mp3".
class TwoTasksOfARun
{
public:
    // Opens the folder once and gives the same ZuFFOutputFolder to both tasks; isValid() and error
    // tell whether that open succeeded.
    TwoTasksOfARun(const ZuFakeFFmpeg &p_fake, const QString &p_folder, const QString &p_prefix)
        : m_release(p_fake.filePath("release"))
    {
        const QString part = p_fake.filePath("part.bin");
        // The content both tasks copy out, so firstIsWriting and the checks of the tests can
        // recognise their files.
        ZuTestFiles::write(part, "what ffmpeg wrote");
        auto held = std::make_shared<ZuFFOutputFolder>();
        m_valid = held->open(p_folder, error);
        for (int i = 0; i < 2; ++i) {
            const QString name = QString("%1%2.mp3").arg(p_prefix).arg(i + 1);
            ZuFFCommandLine line;
            line.add("copyout:" + part);
            if (i == 0) {
                // Only the first task waits, for the file releaseFirst creates; the second runs to
                // its end.
                line.add("waitfor:" + m_release);
            }
            line.addOutput(p_folder + "/" + name);
            // Example: prefix "d" gives the outputs "d1.mp3" and "d2.mp3" in p_folder.
            m_tasks[i] = std::make_unique<ZuFFAsyncTask>(line, 1000000, name, p_folder + "/" + name);
            m_tasks[i]->setOutputFolder(held);
            m_recorders[i] = std::make_unique<TaskRecorder>(m_tasks[i].get());
        }
    }

    bool isValid() const { return m_valid; }
    ZuFFAsyncTask &task(int p_index) { return *m_tasks[p_index]; }
    const TaskRecorder &recorder(int p_index) const { return *m_recorders[p_index]; }
    // The first has written its file and waits.
    bool firstIsWriting() const
    {
        // True once the fake program has copied its content into the first unfinished file, that
        // is, once it waits for the release.
        return ZuTestFiles::contentOf(m_tasks[0]->unfinishedOutputPath()) == "what ffmpeg wrote";
    }
    // Opening for writing creates the empty release file; the temporary QFile closes it at once.
    void releaseFirst() { QFile(m_release).open(QIODevice::WriteOnly); }

    // Why the folder could not be held.
    QString error;

private:
    QString m_release;
    bool m_valid = false;
    std::unique_ptr<ZuFFAsyncTask> m_tasks[2];
    std::unique_ptr<TaskRecorder> m_recorders[2];
};

// The unfinished files a task may have left in a folder.
QStringList unfinishedIn(const QString &p_folder)
{
    // Matches names such as "a.unfinished.mp3"; hidden and system entries are listed too, so no
    // leftover of any kind is missed.
    return QDir(p_folder).entryList({"*.unfinished*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

// A command line of the given steps alone, for the fake program.
ZuFFCommandLine steps(const QStringList &p_steps)
{
    ZuFFCommandLine line;
    line.add(p_steps);
    return line;
}

} // namespace

class TestFFAsyncTask : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void startedLineHoldsPrefixProgressAndArguments();
    void progressArithmetic_data();
    void progressArithmetic();
    void progressArrivesThroughTheListenerAndEndsAtOne();
    void realConversionEndsAtOneWithItsOutput();
    void outputAppearsOnlyWhenFinished();
    void outputThatCannotBePutInPlace_data();
    void outputThatCannotBePutInPlace();
    void nameTakenMeanwhileKeepsBothFiles();
    void outputFolderChangedWhileWriting_data();
    void outputFolderChangedWhileWriting();
    void linkSwappedInAtTheUnfinishedName();
    void completeOutputIsNeverRemoved_data();
    void completeOutputIsNeverRemoved();
    void outputFolderMadeAnewBeforeTheStart_data();
    void outputFolderMadeAnewBeforeTheStart();
    void outputFolderDetachedWhileWriting();
    void outputFolderDetachedBeforeAFileIsBegun();
    void outputFolderUnboundBeforeAFileIsBegun();
    void outputFolderLeftToAnotherMount_data();
    void outputFolderLeftToAnotherMount();
    void outputFolderRenamedToANameThatIsNotUtf8();
    void pauseFreezesProcessAndRunningTime();
    void pausedPendingTaskStartsSuspended();
    void stopEndsTheProcessAndRemovesThePartialOutput_data();
    void stopEndsTheProcessAndRemovesThePartialOutput();
    void failureRemovesOnlyWhatTheTaskWrote_data();
    void failureRemovesOnlyWhatTheTaskWrote();
    void stopOfWaitingAndFinishedTasks();
    void stopFromAReceiverOfTheStart_data();
    void stopFromAReceiverOfTheStart();
    void ffmpegEndsWithAKilledProgram();
    void holdATaskUntilKilled();
    void failureReasons_data();
    void failureReasons();
    void errorOutputTailIsLimited();
    void missingProgramFailsClearly();
    void failedDependencyEndsDependantWithoutProcess();
    void dependencies();
    void lastProgressIsSignalled();
    void receiverDeletesTheTask_data();
    void receiverDeletesTheTask();

private:
    QTemporaryDir m_dir;
    QString m_longWav;
};

void TestFFAsyncTask::initTestCase()
{
    // Every test needs the temporary folder and an ffmpeg program; the 60-second sine file is the
    // long input of the pause and stop tests.
    QVERIFY(m_dir.isValid());
    QVERIFY(!ZuTestMedia::ffmpegProgram().isEmpty());
    m_longWav = m_dir.filePath("long.wav");
    QVERIFY(ZuTestMedia::sine(m_longWav, 60));
}

void TestFFAsyncTask::startedLineHoldsPrefixProgressAndArguments()
{
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    ZuFFCommandLine line;
    line.add("exit:0").addQuoted("/out/x y.mp3");
    ZuFFAsyncTask task(line, 1000000, "x y.mp3", "/out/x y.mp3");
    QCOMPARE(task.command(), line);
    QSignalSpy finished(&task, &ZuFFAsyncTask::sFinished);
    task.start();

    // The task puts its fixed options and a progress address on the loopback interface before the
    // caller's arguments; the port differs each run, so it is matched as digits.
    const QRegularExpression form("^ffmpeg -y -nostdin -hide_banner -v error -nostats -progress "
                                  "tcp:/127\\.0\\.0\\.1:[0-9]+ exit:0 \"/out/x "
                                  "y\\.mp3\"$");
    QVERIFY2(form.match(task.command().text()).hasMatch(), qPrintable(task.command().text()));
    // Arguments 6 and 7 are the progress option and its address; from 8 on come the caller's, the
    // quoted path as one argument without its quotes.
    QCOMPARE(task.command().arguments().mid(0, 6),
             (QStringList{"-y", "-nostdin", "-hide_banner", "-v", "error", "-nostats"}));
    QCOMPARE(task.command().arguments().mid(8), (QStringList{"exit:0", "/out/x y.mp3"}));
    QVERIFY(finished.wait(kLongWait));
    // Argument 1 of sFinished is the success flag.
    QCOMPARE(finished.first().at(1).toBool(), true);
}

void TestFFAsyncTask::progressArithmetic_data()
{
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QStringList>("times"); // "end" stands for progress=end
    QTest::addColumn<QList<double>>("signalled");

    // Durations here are 10000000 for ten seconds: a time of 2.5 s gives 2.5 / 10 = 0.25.
    const qint64 tenSeconds = 10000000;
    QTest::newRow("grows with the time")
        << tenSeconds << QStringList{"00:00:02.500000", "00:00:05.000000"} << QList<double>{0.25, 0.5};
    // Negative times signal nothing rather than a full or wrapped fraction; the later 1 s gives
    // 0.1.
    QTest::newRow("negative time at the start is 0, not 100 %")
        << tenSeconds << QStringList{"-00:00:00.023000", "-00:00:01.500000", "00:00:01.000000"}
        << QList<double>{0.1};
    // 12 s of a 10-second run is clamped to 1.0.
    QTest::newRow("past the end is 100 %")
        << tenSeconds << QStringList{"00:00:12.000000"} << QList<double>{1.0};
    // Progress only grows: 4 s after 5 s, and 5 s again, signal nothing more.
    QTest::newRow("a smaller time changes nothing")
        << tenSeconds << QStringList{"00:00:05.000000", "00:00:04.000000", "00:00:05.000000"}
        << QList<double>{0.5};
    QTest::newRow("end wins whatever the time")
        << tenSeconds << QStringList{"00:00:01.000000", "end"} << QList<double>{0.1, 1.0};
    QTest::newRow("unreadable time changes nothing")
        << tenSeconds << QStringList{"N/A", "00:00:0x"} << QList<double>{};
    // A duration of 0 means the length is unknown: times are ignored and only the end gives 1.0.
    QTest::newRow("no known length: only the end counts")
        << qint64(0) << QStringList{"00:00:03.000000", "end"} << QList<double>{1.0};
}

void TestFFAsyncTask::progressArithmetic()
{
    QFETCH(qint64, duration);
    QFETCH(QStringList, times);
    QFETCH(QList<double>, signalled);

    // The task is never started; the listener's slot is called directly with ffmpeg's key/value
    // reports.
    ZuFFAsyncTask task(ZuFFCommandLine(), duration, "o.mp3", "/o.mp3");
    TaskRecorder recorder(&task);
    // -1 marks estimates that are unknown before any progress.
    QCOMPARE(task.estimatedDuration(), qint64(-1));
    QCOMPARE(task.remainingDuration(), qint64(-1));
    for (const QString &time : qAsConst(times)) {
        if (time == "end") {
            // The end report carries time zero on purpose: end must still give 1.0.
            task.on_progress_listener_progress_read({{"out_time", "00:00:00.000000"}, {"progress", "end"}});
        } else {
            task.on_progress_listener_progress_read({{"out_time", time}, {"progress", "continue"}});
        }
    }
    QCOMPARE(recorder.progress, signalled);
    // The last signalled value stays as the task's progress, and it never leaves the range 0 to 1.
    QCOMPARE(task.progress(), signalled.isEmpty() ? 0.0 : signalled.last());
    QVERIFY(task.progress() >= 0.0 && task.progress() <= 1.0);
    QCOMPARE(task.remainingDuration(), signalled.isEmpty() ? qint64(-1) : qint64(0));
}

void TestFFAsyncTask::progressArrivesThroughTheListenerAndEndsAtOne()
{
    ZuFakeFFmpeg fake;
    // Four seconds long: the negative start gives nothing, 1 s and 2 s give 0.25 and 0.5, and end
    // gives 1.
    ZuFFAsyncTask task(
        steps({"time:-00:00:00.023000", "time:00:00:01.000000", "time:00:00:02.000000", "sleep:0.2", "end"}),
        4000000, "a.mp3", "/a.mp3");
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(recorder.progress, (QList<double>{0.25, 0.5, 1.0}));
    // Three state changes come before the first progress; state 4 and then the finished signal
    // come last.
    QCOMPARE(recorder.events, (QStringList{"state 1", "state 2", "state 3", "progress 0.25", "progress 0.5",
                                           "progress 1", "state 4", "finished 1 0"}));
    QVERIFY(task.wasSuccessful());
}

void TestFFAsyncTask::realConversionEndsAtOneWithItsOutput()
{
    const QString input = m_dir.filePath("two.wav");
    QVERIFY(ZuTestMedia::sine(input, 2));
    const QString output = m_dir.filePath("two.mp3");
    ZuFFCommandLine line;
    // -re paces the input, so that several reports come before the end.
    line.add({"-re", "-i"})
        .addQuoted(input)
        .add({"-stats_period", "0.2", "-c:a", "libmp3lame"})
        .addOutput(output);
    ZuFFAsyncTask task(line, 2000000, "two.mp3", output);
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);

    QVERIFY2(task.wasSuccessful(), qPrintable(recorder.reason));
    QCOMPARE(task.progress(), 1.0);
    // At least two reports, in order, so progress rises in steps instead of jumping straight to 1.
    QVERIFY(recorder.progress.size() >= 2);
    QVERIFY(recorder.progress.first() < 1.0);
    QCOMPARE(recorder.progress.last(), 1.0);
    QVERIFY(std::is_sorted(recorder.progress.begin(), recorder.progress.end()));
    QVERIFY(QFileInfo(output).size() > 0);
    // No unfinished file is left beside the output.
    QCOMPARE(unfinishedIn(m_dir.path()), QStringList());
    QVERIFY(task.runningTime() > 0);
    // The process id returns to 0 only once the process has been reaped, which may take further
    // event-loop turns, hence QTRY.
    QTRY_COMPARE(task.processId(), qint64(0));
}

void TestFFAsyncTask::outputAppearsOnlyWhenFinished()
{
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QString part = fake.filePath("part.bin");
    QFile partFile(part);
    QVERIFY(partFile.open(QIODevice::WriteOnly));
    partFile.write("what ffmpeg wrote");
    partFile.close();
    const QString output = folder + "/a b.mp3";
    const QString release = fake.filePath("release");
    ZuFFCommandLine line;
    line.add({"copyout:" + part, "waitfor:" + release}).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "a b.mp3", output);
    TaskRecorder recorder(&task);
    task.start();

    // ffmpeg writes a file of its own beside the output, with the output's extension.
    // It is handed that file open, and told its format, which the open file's name does not
    // give away.
    const QString unfinished = folder + "/a b.unfinished.mp3";
    // The unfinished name inserts ".unfinished" before the extension: "a b.mp3" becomes "a
    // b.unfinished.mp3".
    QCOMPARE(task.unfinishedOutputPath(), unfinished);
    // The last three arguments take the output path's place: the format from the extension and the
    // descriptor path of the open file.
    QCOMPARE(task.command().arguments().mid(task.command().size() - 3),
             (QStringList{"-f", "mp3", "/proc/self/fd/3"}));
    QTRY_COMPARE_WITH_TIMEOUT(ZuTestFiles::contentOf(unfinished), QByteArray("what ffmpeg wrote"), kLongWait);
    QVERIFY2(!QFile::exists(output), "nothing is under the output's name while ffmpeg writes");
    // Creating the release file lets the fake program end successfully.
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QVERIFY2(task.wasSuccessful(), qPrintable(recorder.reason));
    QCOMPARE(ZuTestFiles::contentOf(output), QByteArray("what ffmpeg wrote"));
    QCOMPARE(unfinishedIn(folder), QStringList());
    QCOMPARE(task.outputFilePath(), output);
}

void TestFFAsyncTask::outputThatCannotBePutInPlace_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("reason");
    // The folder is never made, so the unfinished file cannot be created.
    QTest::newRow("folder gone before the start") << "start"
                                                  << "Error: The output file could not be created.";
    // ffmpeg itself ends well: it wrote into a file that no folder holds any more.
    QTest::newRow("folder removed while writing")
        << "writing"
        << "Error: The output file was removed while it was written.";
}

void TestFFAsyncTask::outputThatCannotBePutInPlace()
{
    QFETCH(QString, when);
    QFETCH(QString, reason);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("out");
    if (when != "start") {
        QVERIFY(QDir().mkpath(folder));
    }
    const QString output = folder + "/a.mp3";
    const QString release = fake.filePath("release");
    ZuFFCommandLine line;
    line.add("waitfor:" + release).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "a.mp3", output);
    TaskRecorder recorder(&task);
    task.start();
    // Removed right after start(), while the fake program waits; the release file lies outside the
    // folder and survives.
    if (when == "writing") {
        QVERIFY(QDir(folder).removeRecursively());
    }
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(recorder.events.last(), QString("finished 0 0"));
    QVERIFY2(recorder.reason.startsWith(reason), qPrintable(recorder.reason));
    QVERIFY(!task.wasSuccessful());
    // In neither row does the task make the folder again.
    QVERIFY(!QFile::exists(folder));
}

void TestFFAsyncTask::nameTakenMeanwhileKeepsBothFiles()
{
    // Another program writes the output's name while ffmpeg converts: the complete file
    // goes under the next free numbered name, and the row says so.
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QString part = fake.filePath("part.bin");
    ZuTestFiles::write(part, "what ffmpeg wrote");
    const QString output = folder + "/a.mp3";
    const QString release = fake.filePath("release");
    ZuFFCommandLine line;
    line.add({"copyout:" + part, "waitfor:" + release}).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "a.mp3", output);
    TaskRecorder recorder(&task);
    task.start();
    // Both names are taken after the start, so a free name is sought only when the finished file
    // is placed: a.mp3 and a_1.mp3 are taken, leaving a_2.mp3.
    ZuTestFiles::write(output, "a file made meanwhile");
    ZuTestFiles::write(folder + "/a_1.mp3", "and another one");
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(recorder.events.last(), QString("finished 1 0"));
    QVERIFY(task.wasSuccessful());
    QCOMPARE(ZuTestFiles::contentOf(output), QByteArray("a file made meanwhile"));
    QCOMPARE(ZuTestFiles::contentOf(folder + "/a_1.mp3"), QByteArray("and another one"));
    QCOMPARE(ZuTestFiles::contentOf(folder + "/a_2.mp3"), QByteArray("what ffmpeg wrote"));
    QCOMPARE(task.outputFilePath(), folder + "/a_2.mp3");
    QCOMPARE(task.outputFileName(), QString("a_2.mp3"));
    // The reason names both the requested and the used file.
    QVERIFY2(recorder.reason.contains("\"a.mp3\"") && recorder.reason.contains("\"a_2.mp3\""),
             qPrintable(recorder.reason));
    QCOMPARE(unfinishedIn(folder), QStringList());
}

void TestFFAsyncTask::outputFolderChangedWhileWriting_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("placed");
    // placed is false only where the original folder is gone; in the other rows it survives as
    // "moved" and the file is named there.
    QTest::newRow("renamed") << "rename" << true;
    QTest::newRow("moved away, a new folder in its place") << "folder" << true;
    QTest::newRow("moved away, a link in its place") << "link" << true;
    QTest::newRow("removed, a link in its place") << "remove" << false;
}

void TestFFAsyncTask::outputFolderChangedWhileWriting()
{
    // Whatever becomes of the output folder's path while ffmpeg writes, the file gets its
    // name in the folder it was made in, or the row says that it is gone; nothing is
    // written into the folder a link put at that path leads to.
    QFETCH(QString, change);
    QFETCH(bool, placed);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("out");
    const QString moved = fake.filePath("moved");
    const QString elsewhere = fake.filePath("elsewhere");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    const QString part = fake.filePath("part.bin");
    ZuTestFiles::write(part, "what ffmpeg wrote");
    const QString output = folder + "/a.mp3";
    const QString release = fake.filePath("release");
    ZuFFCommandLine line;
    line.add({"copyout:" + part, "waitfor:" + release}).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "a.mp3", output);
    TaskRecorder recorder(&task);
    task.start();
    // Waits until the unfinished file holds the content, so the change happens while the task has
    // its file open in the original folder.
    QTRY_COMPARE_WITH_TIMEOUT(ZuTestFiles::contentOf(task.unfinishedOutputPath()),
                              QByteArray("what ffmpeg wrote"), kLongWait);
    // "remove" deletes the folder with the unfinished file in it; every other row renames the
    // folder to "moved".
    if (change == "remove") {
        QVERIFY(QDir(folder).removeRecursively());
    } else {
        QVERIFY(QDir().rename(folder, moved));
    }
    if (change == "folder") {
        QVERIFY(QDir().mkpath(folder));
    } else if (change == "link" || change == "remove") {
        QVERIFY(QFile::link(elsewhere, folder));
    }
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);

    // The folder that a link at the old path leads to stays empty in every row.
    QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    if (change == "folder") {
        // A new folder made at the old path gets nothing either.
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
    if (!placed) {
        QVERIFY(!task.wasSuccessful());
        QVERIFY2(recorder.reason.startsWith("Error: The output file was removed while it was written."),
                 qPrintable(recorder.reason));
        return;
    }
    QVERIFY2(task.wasSuccessful(), qPrintable(recorder.reason));
    // Only the final name remains in the moved folder; the unfinished one is gone.
    QCOMPARE(QDir(moved).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"a.mp3"});
    QCOMPARE(ZuTestFiles::contentOf(moved + "/a.mp3"), QByteArray("what ffmpeg wrote"));
    // The row tells where the file went.
    QCOMPARE(QFileInfo(task.outputFilePath()).canonicalFilePath(),
             QFileInfo(moved + "/a.mp3").canonicalFilePath());
    QVERIFY2(recorder.reason.contains(QDir::toNativeSeparators(task.outputFilePath())),
             qPrintable(recorder.reason));
}

void TestFFAsyncTask::linkSwappedInAtTheUnfinishedName()
{
    // Whoever can write into the output folder puts a symbolic link at the unfinished
    // name right after it was made: ffmpeg still writes into the file this run created,
    // and the file the link leads to stays byte for byte.
    const QString folder = m_dir.filePath("swapped");
    QVERIFY(QDir().mkpath(folder));
    const QString precious = m_dir.filePath("precious.txt");
    ZuTestFiles::write(precious, "a file of the user's elsewhere");
    const QString output = folder + "/a.mp3";
    ZuFFCommandLine line;
    // The real ffmpeg, with a generated two-second sine as input, so no input file is needed.
    line.add({"-f", "lavfi", "-i", "sine=duration=2", "-f", "mp3"}).addOutput(output);
    ZuFFAsyncTask task(line, 2000000, "a.mp3", output);
    TaskRecorder recorder(&task);
    // Puts the link in as the process is being started, after the task has made its unfinished
    // file.
    connect(&task, &ZuFFAsyncTask::sStateChanged, this,
            [&task, &precious](ZuFFAsyncTask *, ZuFFAsyncTaskState p_state) {
                if (p_state == StartRequested && !task.unfinishedOutputPath().isEmpty()) {
                    return;
                }
                if (p_state == ProcessStarting) {
                    const QString unfinished = task.unfinishedOutputPath();
                    QFile::remove(unfinished);
                    QFile::link(precious, unfinished);
                }
            });
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(ZuTestFiles::contentOf(precious), QByteArray("a file of the user's elsewhere"));
    // The task finds that its file no longer has the unfinished name and fails instead of naming
    // what the link leads to.
    QVERIFY2(!task.wasSuccessful(), qPrintable(recorder.reason));
    QVERIFY2(recorder.reason.startsWith("Error: The output file was removed while it was written."),
             qPrintable(recorder.reason));
    QVERIFY(!QFile::exists(output));
    // The link stays where it was put.
    QVERIFY(QFileInfo(task.unfinishedOutputPath()).isSymLink());
}

void TestFFAsyncTask::completeOutputIsNeverRemoved_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("unfinishedStays");
    // One failed removal: the finished file gets its name, and the unfinished name stays as a
    // second name of the same file.
    QTest::newRow("unfinished name cannot be removed once")
        << "unlink" << true << "could not be removed; it is a second name of the finished file" << true;
    // With both ways of naming failing, the task fails but keeps the complete file under its
    // unfinished name.
    QTest::newRow("neither link nor rename")
        << "link and rename" << false << "The converted file is complete and was kept as" << true;
    // A failed folder sync after naming is only reported: the task succeeds and no unfinished name
    // is left.
    QTest::newRow("folder cannot be synced after naming")
        << "folder sync" << true << "The output folder could not be written to the disk" << false;
}

void TestFFAsyncTask::completeOutputIsNeverRemoved()
{
    // Once the converted file is on the disk, no failure to name it removes it: it keeps its
    // final name or its unfinished one, and the row says which file holds the conversion.
    QFETCH(QString, failing);
    QFETCH(bool, success);
    QFETCH(QString, note);
    QFETCH(bool, unfinishedStays);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QString part = fake.filePath("part.bin");
    ZuTestFiles::write(part, "what ffmpeg wrote");
    const QString output = folder + "/a.mp3";
    const QString unfinished = folder + "/a.unfinished.mp3";
    ZuFFCommandLine line;
    line.add("copyout:" + part).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "a.mp3", output);
    TaskRecorder recorder(&task);
    {
        // The scope ends after the finished signal, so the calls are back to normal before the
        // files are checked.
        FailingCalls failingCalls(failing);
        task.start();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    }
    QCOMPARE(task.wasSuccessful(), success);
    QVERIFY2(recorder.reason.contains(note), qPrintable(recorder.reason));
    QCOMPARE(QFile::exists(unfinished), unfinishedStays);
    if (unfinishedStays) {
        // A kept unfinished file is named in the reason by its full path in quotes, and the task
        // does not report it as removed.
        QVERIFY2(recorder.reason.contains("\"" + unfinished + "\""), qPrintable(recorder.reason));
        QCOMPARE(ZuTestFiles::contentOf(unfinished), QByteArray("what ffmpeg wrote"));
        QVERIFY(!task.unfinishedOutputRemoved());
    }
    if (success) {
        QCOMPARE(ZuTestFiles::contentOf(output), QByteArray("what ffmpeg wrote"));
    } else {
        QVERIFY(!QFile::exists(output));
    }
}

void TestFFAsyncTask::outputFolderMadeAnewBeforeTheStart_data()
{
    QTest::addColumn<QString>("madeAnew");
    QTest::addColumn<QString>("reason");
    // %1 is filled with the folder that the link leads to.
    const QString leadsElsewhere = "its path now leads to another folder, \"%1\".";
    QTest::newRow("a new folder") << "folder" << QString();
    // The output folder was chosen through a link, which leads to the new folder as it did.
    QTest::newRow("a new folder behind the chosen link") << "linked folder" << QString();
    QTest::newRow("a symbolic link") << "link" << leadsElsewhere;
    QTest::newRow("a link in place of a folder above it") << "link above" << leadsElsewhere;
    // The system's text for the error ends the reason when a file takes the folder's place.
    QTest::newRow("a file") << "file" << QString("no folder can be opened at its path: Not a directory");
}

void TestFFAsyncTask::outputFolderMadeAnewBeforeTheStart()
{
    // After the run's first file the user removes the output folder and makes it again: the
    // next task writes into the new folder. A symbolic link put there instead, or in place of
    // a folder above it, leads nowhere, and the row says why of the folder.
    QFETCH(QString, madeAnew);
    QFETCH(QString, reason);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    // The row's madeAnew selects what remake() later puts at the path; elsewhere() is checked to
    // stay empty in every row.
    ZuRemadeFolder remade(fake.filePath("run"), madeAnew);
    QVERIFY(remade.isValid());
    const QString folder = remade.path();
    auto held = std::make_shared<ZuFFOutputFolder>();
    QString error;
    // Opened once for the run, before either task starts.
    QVERIFY2(held->open(folder, error), qPrintable(error));
    const QString part = fake.filePath("part.bin");
    ZuTestFiles::write(part, "what ffmpeg wrote");
    ZuFFCommandLine first;
    first.add("copyout:" + part).addOutput(folder + "/r1.mp3");
    ZuFFCommandLine second;
    second.add("copyout:" + part).addOutput(folder + "/r2.mp3");
    ZuFFAsyncTask one(first, 1000000, "r1.mp3", folder + "/r1.mp3");
    ZuFFAsyncTask two(second, 1000000, "r2.mp3", folder + "/r2.mp3");
    one.setOutputFolder(held);
    two.setOutputFolder(held);
    TaskRecorder oneRecorder(&one);
    TaskRecorder twoRecorder(&two);
    one.start();
    QTRY_COMPARE_WITH_TIMEOUT(oneRecorder.finishedCount, 1, kLongWait);
    QVERIFY2(one.wasSuccessful(), qPrintable(oneRecorder.reason));
    // r1.mp3 is moved out first, so the folder can be removed and made again while the first file
    // is kept for the check below.
    QVERIFY(QFile::rename(folder + "/r1.mp3", fake.filePath("r1.mp3")));
    QVERIFY(remade.remake());
    // From here the test keeps no hold of its own on the old folder.
    held.reset();

    two.start();
    QTRY_COMPARE_WITH_TIMEOUT(twoRecorder.finishedCount, 1, kLongWait);
    QCOMPARE(ZuTestFiles::contentOf(fake.filePath("r1.mp3")), QByteArray("what ffmpeg wrote"));
    QCOMPARE(QDir(remade.elsewhere()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    if (!reason.isEmpty()) {
        QVERIFY(!two.wasSuccessful());
        // The failing rows have one exact reason: the general error, a blank line, the folder path
        // in quotes, and the row's cause with elsewhere() filled in.
        const QString expected = "Error: The output file could not be created.\n\nThe output folder \"" +
                                 folder + "\" was removed during the run, and " +
                                 reason.arg(remade.elsewhere());
        QCOMPARE(twoRecorder.reason, expected);
        return;
    }
    QVERIFY2(two.wasSuccessful(), qPrintable(twoRecorder.reason));
    // A success into the new folder adds no note at all.
    QVERIFY2(twoRecorder.reason.isEmpty(), qPrintable(twoRecorder.reason));
    QCOMPARE(ZuTestFiles::contentOf(folder + "/r2.mp3"), QByteArray("what ffmpeg wrote"));
    QCOMPARE(unfinishedIn(folder), QStringList());
}

void TestFFAsyncTask::outputFolderDetachedWhileWriting()
{
    // The file system of the output folder is detached while ffmpeg writes (a lazy
    // unmount): the file is named in that folder, and the row names no path, since none
    // leads there any more.
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("mounted");
    // A one-megabyte tmpfs mounted at the output path; the test is skipped where mounting is not
    // allowed.
    ZuTmpfsFolder mounted(folder, "1m");
    if (!mounted.isMounted()) {
        QSKIP(qPrintable("a tmpfs cannot be mounted here: " + mounted.error()));
    }
    const QString part = fake.filePath("part.bin");
    ZuTestFiles::write(part, "what ffmpeg wrote");
    const QString output = folder + "/l1.mp3";
    const QString release = fake.filePath("release");
    ZuFFCommandLine line;
    line.add({"copyout:" + part, "waitfor:" + release}).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "l1.mp3", output);
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(ZuTestFiles::contentOf(task.unfinishedOutputPath()),
                              QByteArray("what ffmpeg wrote"), kLongWait);
    // The mount is detached while the fake program is held by the missing release file.
    QVERIFY(mounted.detach());
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QVERIFY2(task.wasSuccessful(), qPrintable(recorder.reason));
    // The reason gives the file's name but no '/' at all, since no path leads to the folder.
    QVERIFY2(recorder.reason.contains("can no longer be reached") && recorder.reason.contains("\"l1.mp3\"") &&
                 !recorder.reason.contains('/'),
             qPrintable(recorder.reason));
    QVERIFY(task.outputFolderUnreachable());
    // The file is only in the detached file system, so nothing is at the old path.
    QVERIFY(!QFile::exists(output));
}

void TestFFAsyncTask::outputFolderDetachedBeforeAFileIsBegun()
{
    // The run's output folder is detached while its first file is written. That file is
    // named in the folder as before; a file begun afterwards would be written where it goes
    // with the run's hold on the folder, so its row fails instead of reading Done.
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("mounted");
    ZuTmpfsFolder mounted(folder, "1m");
    if (!mounted.isMounted()) {
        QSKIP(qPrintable("a tmpfs cannot be mounted here: " + mounted.error()));
    }
    TwoTasksOfARun run(fake, folder, "d");
    QVERIFY2(run.isValid(), qPrintable(run.error));
    ZuFFAsyncTask &one = run.task(0);
    ZuFFAsyncTask &two = run.task(1);
    one.start();
    // The first task has its unfinished file open in the folder before the mount goes.
    QTRY_VERIFY_WITH_TIMEOUT(run.firstIsWriting(), kLongWait);
    QVERIFY(mounted.detach());

    // The second starts after the detach and must fail before any file is made, so its unfinished
    // path stays empty.
    two.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(1).finishedCount, 1, kLongWait);
    QVERIFY(!two.wasSuccessful());
    QCOMPARE(run.recorder(1).reason,
             "Error: The output file could not be created.\n\nThe output folder \"" + folder +
                 "\" can no longer be reached: no path leads to it any more (its drive "
                 "may have been unmounted). Nothing was written.");
    QCOMPARE(two.unfinishedOutputPath(), QString());

    // Only now may the first finish; it is still named in the detached folder.
    run.releaseFirst();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(0).finishedCount, 1, kLongWait);
    QVERIFY2(one.wasSuccessful(), qPrintable(run.recorder(0).reason));
    QVERIFY2(run.recorder(0).reason.contains("can no longer be reached") &&
                 run.recorder(0).reason.contains("\"d1.mp3\""),
             qPrintable(run.recorder(0).reason));
}

void TestFFAsyncTask::outputFolderUnboundBeforeAFileIsBegun()
{
    // The run's output folder is reached through a bind mount, which is detached while the
    // first file is written. The folder's file system stays mounted where it came from: both
    // files go there, and their rows say that the folder can no longer be found by its path.
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString source = fake.filePath("source");
    QVERIFY(QDir().mkpath(source));
    const QString folder = fake.filePath("bound");
    // Bound{source} makes a bind mount of source at folder instead of a new tmpfs.
    ZuTmpfsFolder bound(folder, ZuTmpfsFolder::Bound{source});
    if (!bound.isMounted()) {
        QSKIP(qPrintable("a folder cannot be bound here: " + bound.error()));
    }
    TwoTasksOfARun run(fake, folder, "b");
    QVERIFY2(run.isValid(), qPrintable(run.error));
    ZuFFAsyncTask &one = run.task(0);
    ZuFFAsyncTask &two = run.task(1);
    one.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.firstIsWriting(), kLongWait);
    QVERIFY(bound.detach());

    // %1 is the file's name; both rows use this one form.
    const QString note = "The output folder \"" + folder +
                         "\" can no longer be found by its path; the file is in it as \"%1\".";
    two.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(1).finishedCount, 1, kLongWait);
    QVERIFY2(two.wasSuccessful(), qPrintable(run.recorder(1).reason));
    QCOMPARE(run.recorder(1).reason, note.arg("b2.mp3"));
    QVERIFY(two.outputFolderUnreachable());
    run.releaseFirst();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(0).finishedCount, 1, kLongWait);
    QVERIFY2(one.wasSuccessful(), qPrintable(run.recorder(0).reason));
    QCOMPARE(run.recorder(0).reason, note.arg("b1.mp3"));
    // Both files end up in the source folder the binding showed; hidden entries are listed so
    // leftover unfinished files would show.
    QCOMPARE(QDir(source).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             (QStringList{"b1.mp3", "b2.mp3"}));
    QCOMPARE(ZuTestFiles::contentOf(source + "/b2.mp3"), QByteArray("what ffmpeg wrote"));
}

void TestFFAsyncTask::outputFolderLeftToAnotherMount_data()
{
    // A tmpfs at "fs", one of its folders bound at "b" (and another at "c"). The run's output
    // folder lies in the tmpfs and is held through "fs" or "b"; while its first file is
    // written the folder may be moved inside the tmpfs, and then mounts are detached (or the
    // tmpfs covered by another). Where a mount still attached shows the folder, the second
    // file goes there (seen afterwards at shownAt) and both rows say the folder can no longer
    // be found by its path; where none does, the second row fails before anything is written.
    QTest::addColumn<QString>("heldThrough");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("boundToo");
    QTest::addColumn<QString>("movedTo");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("shownAt");
    // Adds one row; boundToo comes last so only the row that needs a second binding at "c" passes
    // it.
    const auto row = [](const char *p_name, const char *p_heldThrough, const char *p_folder,
                        const char *p_bound, const char *p_movedTo, const QStringList &p_changes,
                        const char *p_shownAt, const char *p_boundToo = "") {
        QTest::newRow(p_name) << QString(p_heldThrough) << QString(p_folder) << QString(p_bound)
                              << QString(p_boundToo) << QString(p_movedTo) << p_changes << QString(p_shownAt);
    };
    const QStringList detachFs{"detach fs"};
    const QStringList detachB{"detach b"};
    const QStringList detachBoth{"detach b", "detach fs"};
    // shownAt is relative to the fake's folder and names where the second file is looked for
    // afterwards; empty means the second task must fail.
    row("another folder of its file system bound", "fs", "out", "other", "", detachFs, "");
    row("a folder whose name begins as its own bound", "fs", "out", "o", "", detachFs, "");
    row("a folder inside it bound", "fs", "out", "out/in", "", detachFs, "");
    // With the folder itself bound at "b", detaching fs leaves it shown at b.
    row("the folder itself bound", "fs", "out", "out", "", detachFs, "b");
    row("the folder above it bound", "fs", "out", "", "", detachFs, "b/out");
    // The bound folder's name holds a space, a tab and a backslash, which the mount table writes
    // escaped.
    row("a folder above it bound, its name escaped in the mount table", "fs", "a b\t\\c/out", "a b\t\\c", "",
        detachFs, "b/out");
    row("moved into the bound folder", "fs", "out", "other", "other/out", detachFs, "b/out");
    row("moved out of the bound folder", "fs", "other/out", "other", "out", detachFs, "");
    // Held at "b/out" ("other/out" less the bound "other"); detaching only b leaves the folder
    // shown at fs/other/out.
    row("held through the binding, which is detached", "b", "other/out", "other", "", detachB,
        "fs/other/out");
    row("held through the binding, both detached", "b", "other/out", "other", "", detachBoth, "");
    // Moved out from below the bound folder, the folder has no path the kernel could name
    // inside its file system: any mount of the file system counts then.
    row("held through the binding, moved out of it, which is detached", "b", "other/out", "other", "out",
        detachB, "fs/out");
    row("held through the binding, moved out of it to another bound folder, both detached", "b", "other/out",
        "other", "there/out", detachBoth, "c/out", "there");
    // A second tmpfs mounted over fs hides the folder's mount at that path; the folder stays in
    // the covered file system.
    row("its file system covered by another", "fs", "out", "other", "", {"cover fs"}, "fs/out");
}

void TestFFAsyncTask::outputFolderLeftToAnotherMount()
{
    QFETCH(QString, heldThrough);
    QFETCH(QString, folder);
    QFETCH(QString, bound);
    QFETCH(QString, boundToo);
    QFETCH(QString, movedTo);
    QFETCH(QStringList, changes);
    QFETCH(QString, shownAt);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString fs = fake.filePath("fs");
    const QString b = fake.filePath("b");
    ZuTmpfsFolder fileSystem(fs, "1m");
    if (!fileSystem.isMounted()) {
        QSKIP(qPrintable("a tmpfs cannot be mounted here: " + fileSystem.error()));
    }
    // An empty bound binds the whole tmpfs, so "." is made, which already exists.
    QVERIFY(QDir(fs).mkpath(folder) && QDir(fs).mkpath(bound.isEmpty() ? "." : bound));
    if (!movedTo.isEmpty()) {
        QVERIFY(QDir(fs).mkpath(QFileInfo(movedTo).path()));
    }
    // b shows the bound folder of the tmpfs, or the whole tmpfs when bound is empty.
    ZuTmpfsFolder binding(b, ZuTmpfsFolder::Bound{bound.isEmpty() ? fs : fs + "/" + bound});
    QVERIFY2(binding.isMounted(), qPrintable(binding.error()));
    std::unique_ptr<ZuTmpfsFolder> secondBinding;
    if (!boundToo.isEmpty()) {
        QVERIFY(QDir(fs).mkpath(boundToo));
        secondBinding =
            std::make_unique<ZuTmpfsFolder>(fake.filePath("c"), ZuTmpfsFolder::Bound{fs + "/" + boundToo});
        QVERIFY2(secondBinding->isMounted(), qPrintable(secondBinding->error()));
    }
    // Example: held through b with folder "other/out" and bound "other" gives b + "/out"; held
    // through fs with folder "out" gives fs + "/out".
    const QString held = heldThrough == "fs" ? fs + "/" + folder : b + folder.mid(bound.size());
    TwoTasksOfARun run(fake, held, "x");
    QVERIFY2(run.isValid(), qPrintable(run.error));
    ZuFFAsyncTask &one = run.task(0);
    ZuFFAsyncTask &two = run.task(1);
    one.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.firstIsWriting(), kLongWait);
    if (!movedTo.isEmpty()) {
        // The move happens inside the tmpfs while the first task holds its unfinished file open.
        QVERIFY(QDir(fs).rename(folder, movedTo));
    }
    std::unique_ptr<ZuTmpfsFolder> cover;
    for (const QString &change : changes) {
        if (change == "cover fs") {
            cover = std::make_unique<ZuTmpfsFolder>(fs, "64k");
            QVERIFY2(cover->isMounted(), qPrintable(cover->error()));
        } else {
            // Detaches fs or b in the row's order; the rows with both detach b first.
            QVERIFY2((change == "detach fs" ? fileSystem : binding).detach(), qPrintable(change));
        }
    }

    // The second task starts and ends before the first is released, so its start is the one that
    // meets the changed mounts.
    two.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(1).finishedCount, 1, kLongWait);
    run.releaseFirst();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(0).finishedCount, 1, kLongWait);
    QVERIFY2(one.wasSuccessful(), qPrintable(run.recorder(0).reason));
    if (shownAt.isEmpty()) {
        QVERIFY2(!two.wasSuccessful(), qPrintable(run.recorder(1).reason));
        QCOMPARE(run.recorder(1).reason,
                 "Error: The output file could not be created.\n\nThe output folder \"" + held +
                     "\" can no longer be reached: no path leads to it any more (its drive may have been "
                     "unmounted). Nothing was written.");
        QCOMPARE(two.unfinishedOutputPath(), QString());
        // The first file is still named, in a folder no path reaches any more.
        QCOMPARE(run.recorder(0).reason,
                 QString("The output folder was moved while this file was converted and "
                         "can no longer be reached; the file is in it as \"x1.mp3\"."));
        return;
    }
    QVERIFY2(two.wasSuccessful(), qPrintable(run.recorder(1).reason));
    const QString note =
        "The output folder \"" + held + "\" can no longer be found by its path; the file is in it as \"%1\".";
    QCOMPARE(run.recorder(0).reason, note.arg("x1.mp3"));
    QCOMPARE(run.recorder(1).reason, note.arg("x2.mp3"));
    if (cover) {
        // The cover goes before the listing, so fs shows the original tmpfs again.
        QVERIFY(cover->detach());
    }
    const QString shown = fake.filePath(shownAt);
    QCOMPARE(QDir(shown).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             (QStringList{"x1.mp3", "x2.mp3"}));
    QCOMPARE(ZuTestFiles::contentOf(shown + "/x2.mp3"), QByteArray("what ffmpeg wrote"));
}

void TestFFAsyncTask::outputFolderRenamedToANameThatIsNotUtf8()
{
    // The run's output folder is renamed while its first file is written, to a name holding
    // a byte that is not UTF-8: a path still leads there, so both files go into it, and the
    // rows say that the folder was renamed.
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QString folder = fake.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    // The new name is built as raw bytes and applied with ::rename, so it never passes through a
    // QString.
    const QByteArray renamed = QFile::encodeName(fake.filePath("bad")) + "\377";
    // Qt cannot list past such a name: the folder gets its name back for the clean-up.
    struct NameGivenBack
    {
        QByteArray from;
        QByteArray to;
        // Being a destructor, it renames back on every way out of the test, failed checks
        // included.
        ~NameGivenBack() { ::rename(from.constData(), to.constData()); }
    } nameGivenBack{renamed, QFile::encodeName(folder)};
    TwoTasksOfARun run(fake, folder, "u");
    QVERIFY2(run.isValid(), qPrintable(run.error));
    ZuFFAsyncTask &one = run.task(0);
    ZuFFAsyncTask &two = run.task(1);
    one.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.firstIsWriting(), kLongWait);
    // Renamed with the plain system call while the first task waits.
    QCOMPARE(::rename(QFile::encodeName(folder).constData(), renamed.constData()), 0);

    two.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(1).finishedCount, 1, kLongWait);
    QVERIFY2(two.wasSuccessful(), qPrintable(run.recorder(1).reason));
    run.releaseFirst();
    QTRY_COMPARE_WITH_TIMEOUT(run.recorder(0).finishedCount, 1, kLongWait);
    QVERIFY2(one.wasSuccessful(), qPrintable(run.recorder(0).reason));
    for (int i : {0, 1}) {
        const QString &reason = run.recorder(i).reason;
        // Both rows name the new path, decoded from the raw bytes for display.
        QVERIFY2(reason.startsWith("The output folder was renamed or moved while this file was converted, so "
                                   "the file is in \"" +
                                   QFile::decodeName(renamed) + "/"),
                 qPrintable(reason));
    }
    for (const char *name : {"/u1.mp3", "/u2.mp3"}) {
        QFile written;
        // Opened by raw bytes through open(2) and handed to QFile, so the file name is never
        // converted.
        const int descriptor = ::open((renamed + name).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY2(descriptor >= 0 && written.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle),
                 name);
        QCOMPARE(written.readAll(), QByteArray("what ffmpeg wrote"));
    }
}

void TestFFAsyncTask::pauseFreezesProcessAndRunningTime()
{
    const QString output = m_dir.filePath("paused.mp3");
    ZuFFCommandLine line;
    // Long enough to be still running when the first report has come, however busy the
    // machine is.
    line.add({"-re", "-t", "8", "-i"}).addQuoted(m_longWav).add({"-stats_period", "0.2"}).addQuoted(output);
    ZuFFAsyncTask task(line, 8000000, "paused.mp3", output);
    TaskRecorder recorder(&task);
    task.start();
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.progress.isEmpty(), kLongWait);
    const qint64 pid = task.processId();
    QVERIFY(pid > 0);

    // A second pause changes nothing and signals nothing: one "pause 1" only.
    task.pause();
    task.pause();
    QCOMPARE(recorder.events.count("pause 1"), 1);
    // The process is suspended, not ended; QTRY since the suspension is seen a moment later.
    QTRY_VERIFY(ZuChildProcessControl::isSuspended(pid));
    // A report ffmpeg sent just before it was held may still be on its way.
    QTest::qWait(200);
    // Running time, progress and the output's size must stay the same over the next 700 ms of
    // suspension.
    const qint64 frozenTime = task.runningTime();
    const double frozenProgress = task.progress();
    const qint64 outputSize = QFileInfo(output).size();
    QTest::qWait(700);
    QCOMPARE(task.runningTime(), frozenTime);
    QCOMPARE(task.progress(), frozenProgress);
    QCOMPARE(QFileInfo(output).size(), outputSize);
    QVERIFY(ZuChildProcessControl::isSuspended(pid));

    task.resume();
    QTRY_VERIFY(!ZuChildProcessControl::isSuspended(pid));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QVERIFY2(task.wasSuccessful(), qPrintable(recorder.reason));
    // Running time goes on from where it froze.
    QVERIFY(task.runningTime() >= frozenTime);
    QCOMPARE(recorder.events.count("pause 0"), 1);
}

void TestFFAsyncTask::pausedPendingTaskStartsSuspended()
{
    ZuFakeFFmpeg fake;
    const QString started = fake.filePath("started");
    ZuFFAsyncTask task(steps({"pid:" + started, "sleep:60"}), 1000000, "a", "/a");
    TaskRecorder recorder(&task);
    // Paused before the start: only the pause signal, no state change.
    task.pause();
    QCOMPARE(recorder.events, QStringList{"pause 1"});
    task.start();
    // The process exists at once but is held: its first step, writing the pid file, has not run
    // after 300 ms.
    const qint64 pid = task.processId();
    QVERIFY(pid > 0);
    QTRY_VERIFY(ZuChildProcessControl::isSuspended(pid));
    QTest::qWait(300);
    QVERIFY2(!QFile::exists(started), "the program does not run while the task is paused");
    // Time spent suspended before the program ever ran does not count.
    QCOMPARE(task.runningTime(), qint64(0));

    task.resume();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), kLongWait);
    QTRY_COMPARE(task.state(), Running);
    // Stopping the resumed task ends its 60-second sleep; the kill is not awaited, hence QTRY.
    task.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(pid), kLongWait);
}

void TestFFAsyncTask::stopEndsTheProcessAndRemovesThePartialOutput_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("existed");
    QTest::newRow("running") << "stop" << false;
    QTest::newRow("paused") << "pause" << false;
    // The earlier file stays whole: only a finished output replaces it.
    QTest::newRow("running, over a file the user agreed to replace") << "stop" << true;
    // The program ends during a run.
    QTest::newRow("deleted") << "delete" << false;
    QTest::newRow("deleted, over a file the user agreed to replace") << "delete" << true;
}

void TestFFAsyncTask::stopEndsTheProcessAndRemovesThePartialOutput()
{
    QFETCH(QString, how);
    QFETCH(bool, existed);
    // One output name per row, such as "stopped-stop-1.wav" for the running row over an earlier
    // file.
    const QString output = m_dir.filePath(QString("stopped-%1-%2.wav").arg(how).arg(existed));
    const QByteArray earlier = "an earlier file";
    if (existed) {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // What is at the output's name once the task is gone: the earlier file, or nothing.
    const QByteArray left = existed ? earlier : QByteArray("(missing)");
    const QByteArray source = ZuTestFiles::contentOf(m_longWav);
    ZuFFCommandLine line;
    line.add({"-re", "-i"}).addQuoted(m_longWav).add({"-stats_period", "0.2"}).addOutput(output);
    // Made on the heap so the delete rows can destroy it while it converts.
    auto *task = new ZuFFAsyncTask(line, 60000000, "stopped.wav", output);
    // Replacing is allowed only where an earlier file exists.
    task->setMayReplaceOutput(existed);
    TaskRecorder recorder(task);
    task->start();
    const QString unfinished = task->unfinishedOutputPath();
    QVERIFY(unfinished != output);
    // Waits for a report and some bytes in the unfinished file, so there is partial output to
    // remove.
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.progress.isEmpty() && QFileInfo(unfinished).size() > 0, kLongWait);
    // Meanwhile the output's name still holds what it held before the start; contentOf is expected
    // to give "(missing)" for an absent file.
    QCOMPARE(ZuTestFiles::contentOf(output), left);
    const qint64 pid = task->processId();
    if (how == "delete") {
        delete task;
        QVERIFY2(!QFile::exists(unfinished), "the output of a task deleted while converting goes at once");
        QTRY_VERIFY2_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(pid), "ffmpeg ends with the task", kLongWait);
        QCOMPARE(unfinishedIn(m_dir.path()), QStringList());
        QCOMPARE(ZuTestFiles::contentOf(output), left);
        return;
    }
    if (how == "pause") {
        task->pause();
        QTRY_VERIFY(ZuChildProcessControl::isSuspended(pid));
    }
    // Events are cleared so that only the stop's own signals are compared; both arrive before
    // stop() returns.
    recorder.events.clear();
    task->stop();

    QCOMPARE(recorder.events, (QStringList{"state 4", "finished 0 1"}));
    QVERIFY2(!QFile::exists(unfinished), "the unfinished output goes with the stop");
    QVERIFY(task->unfinishedOutputRemoved());
    // The stop does not wait for ffmpeg; the event loop reaps it.
    QTRY_VERIFY2_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(pid), "ffmpeg ends after the stop", kLongWait);
    QCoreApplication::processEvents();
    QCOMPARE(unfinishedIn(m_dir.path()), QStringList());
    QCOMPARE(ZuTestFiles::contentOf(output), left);
    QCOMPARE(recorder.reason, QString("Task stopped"));
    QVERIFY(!task->wasSuccessful());
    // A second stop is ignored: still one finished signal.
    task->stop();
    QCOMPARE(recorder.finishedCount, 1);
    // The input is never touched by a stop.
    QCOMPARE(ZuTestFiles::contentOf(m_longWav), source);
    delete task;
}

void TestFFAsyncTask::failureRemovesOnlyWhatTheTaskWrote_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("existed");
    QTest::addColumn<bool>("mayReplace");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("reason");
    const QString copy = "copyout:" + m_dir.filePath("part.bin");
    // The reason of the rows whose program ends with status 1.
    const QString written = "Error: Task exited with error status: 1";
    QTest::newRow("new output, then a failure")
        << QStringList{copy, "exit:1"} << false << false << false << true << written;
    QTest::newRow("over an earlier file, then a failure")
        << QStringList{copy, "exit:1"} << true << true << false << true << written;
    QTest::newRow("new output, then a crash") << QStringList{copy, "crash"} << false << false << false << true
                                              << "Error: Task crashed unexpectedly.";
    QTest::newRow("earlier file never touched by the failure")
        << QStringList{"exit:1"} << true << true << false << false << written;
    QTest::newRow("no output and a failure")
        << QStringList{"exit:1"} << false << false << false << false << written;
    QTest::newRow("success keeps the output") << QStringList{copy} << false << false << true << false << "";
    QTest::newRow("success replaces an earlier file the user gave up")
        << QStringList{copy} << true << true << true << false << "";
    // Status 0, yet the error output tells that the trailer was not written: the task must still
    // fail and remove its file.
    QTest::newRow("trailer not written, exit 0")
        << QStringList{copy, "stderr:Error writing trailer of out.flac: No space left on device\n"} << false
        << false << false << true << "Error: The output file could not be written completely.";
    QTest::newRow("output not closed, exit 0")
        << QStringList{copy, "stderr:Error closing file out.flac: No space left on device\n"} << false
        << false << false << true << "Error: The output file could not be written completely.";
}

void TestFFAsyncTask::failureRemovesOnlyWhatTheTaskWrote()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, existed);
    QFETCH(bool, mayReplace);
    QFETCH(bool, success);
    QFETCH(bool, removed);
    QFETCH(QString, reason);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    const QByteArray part = "what ffmpeg wrote";
    QFile partFile(m_dir.filePath("part.bin"));
    QVERIFY(partFile.open(QIODevice::WriteOnly));
    partFile.write(part);
    partFile.close();
    // One file per data tag keeps rows apart; removing first clears a file an earlier run left.
    const QString output = m_dir.filePath(QString("failing-%1.flac").arg(QTest::currentDataTag()));
    QFile::remove(output);
    const QByteArray earlier = "the user's earlier file";
    if (existed) {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    ZuFFCommandLine line;
    line.add(steps).addOutput(output);
    ZuFFAsyncTask task(line, 1000000, "failing.flac", output);
    task.setMayReplaceOutput(mayReplace);
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);

    QCOMPARE(task.wasSuccessful(), success);
    QVERIFY2(reason.isEmpty() ? recorder.reason.isEmpty() : recorder.reason.startsWith(reason),
             qPrintable(recorder.reason));
    QCOMPARE(task.unfinishedOutputRemoved(), removed);
    if (success) {
        QCOMPARE(ZuTestFiles::contentOf(output), part);
    } else if (existed) {
        QCOMPARE(ZuTestFiles::contentOf(output), earlier);
    } else {
        QVERIFY2(!QFile::exists(output), "a failure leaves nothing under the output's name");
    }
    QCOMPARE(unfinishedIn(m_dir.path()), QStringList());
    // The source the fake copies from is unchanged: only the task's own file goes.
    QCOMPARE(ZuTestFiles::contentOf(m_dir.filePath("part.bin")), part);
}

void TestFFAsyncTask::stopOfWaitingAndFinishedTasks()
{
    ZuFakeFFmpeg fake;
    ZuFFAsyncTask failing(steps({"exit:1"}), 0, "f", "/f");
    ZuFFAsyncTask waiting(ZuFFCommandLine(), 0, "w", "/w");
    ZuFFAsyncTask dependant(ZuFFCommandLine(), 0, "d", "/d");
    QVERIFY(dependant.addDependency(&failing));
    TaskRecorder waitingRecorder(&waiting);
    TaskRecorder dependantRecorder(&dependant);

    // Stopping a task that never started finishes it as stopped at once.
    waiting.stop();
    QCOMPARE(waitingRecorder.events, (QStringList{"state 4", "finished 0 1"}));
    QCOMPARE(waitingRecorder.reason, QString("Task stopped"));
    waiting.stop();
    // After that, neither stop nor start signals again.
    waiting.start();
    QCOMPARE(waitingRecorder.finishedCount, 1);

    failing.start();
    QTRY_COMPARE_WITH_TIMEOUT(failing.state(), Finished, kLongWait);
    // Once a dependency has failed, stop ends the dependant as failed, not stopped: wasStopped
    // reads 0.
    dependant.stop();
    QCOMPARE(dependantRecorder.events, (QStringList{"state 4", "finished 0 0"}));
    QCOMPARE(dependantRecorder.reason, QString("Some dependant tasks failed."));
}

void TestFFAsyncTask::stopFromAReceiverOfTheStart_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("start requested") << int(StartRequested);
    QTest::newRow("process starting") << int(ProcessStarting);
    QTest::newRow("running") << int(Running);
}

void TestFFAsyncTask::stopFromAReceiverOfTheStart()
{
    QFETCH(int, state);
    ZuFakeFFmpeg fake;
    const QString pidFile = fake.filePath("pid");
    ZuFFAsyncTask task(steps({"pid:" + pidFile, "sleep:60"}), 1000000, "a", "/a");
    TaskRecorder recorder(&task);
    // Calls stop() from inside the sStateChanged receiver for the row's state.
    connect(&task, &ZuFFAsyncTask::sStateChanged, this,
            [&task, state](ZuFFAsyncTask *, ZuFFAsyncTaskState p_state) {
                if (p_state == state) {
                    task.stop();
                }
            });
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(recorder.events.mid(recorder.events.size() - 2), (QStringList{"state 4", "finished 0 1"}));
    // No process id remains after such a stop.
    QCOMPARE(task.processId(), qint64(0));
    // Waits to see that no second finished signal follows from a process that ends later.
    QTest::qWait(300);
    QCOMPARE(recorder.finishedCount, 1);
    QFile file(pidFile);
    // The pid file exists only if the program got as far as writing it.
    if (file.open(QIODevice::ReadOnly)) {
        // The stop kills a started program without waiting; the event loop reaps it.
        const qint64 pid = file.readAll().trimmed().toLongLong();
        QTRY_VERIFY_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(pid), kLongWait);
    }
}

void TestFFAsyncTask::ffmpegEndsWithAKilledProgram()
{
    // A copy of this test program runs a task and is killed; its ffmpeg must not stay.
    ZuFakeFFmpeg fake;
    const QString pidFile = fake.filePath("pid");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable tells the copy which pid file to hand to its task.
    environment.insert("KELVARO_HOLD_TASK", pidFile);
    // The killed copy cannot remove its temporary HOME: keep it inside ours.
    environment.insert("TMPDIR", fake.filePath(""));
    program.setProcessEnvironment(environment);
    // Runs only holdATaskUntilKilled in the copy.
    program.start(QCoreApplication::applicationFilePath(), {"holdATaskUntilKilled"});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, kLongWait);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 ffmpeg = file.readAll().trimmed().toLongLong();
    QVERIFY(ZuFakeFFmpeg::isProcessAlive(ffmpeg));
    // QProcess::kill ends the copy with no chance to clean up.
    program.kill();
    QVERIFY(program.waitForFinished(kLongWait));
    // ffmpeg must end although the program that started it had no chance to stop it.
    QTRY_VERIFY_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(ffmpeg), kLongWait);
}

void TestFFAsyncTask::holdATaskUntilKilled()
{
    const QString pidFile = qEnvironmentVariable("KELVARO_HOLD_TASK");
    // In a normal run the test is skipped.
    if (pidFile.isEmpty()) {
        QSKIP("only run as the program that ffmpegEndsWithAKilledProgram kills");
    }
    ZuFFAsyncTask task(steps({"pid:" + pidFile, "sleep:600"}), 1000000, "a", "/a");
    task.start();
    // Waits ten minutes, far longer than the parent takes to kill it.
    QTest::qWait(600000);
}

void TestFFAsyncTask::failureReasons_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("reason");

    // The reason is the general error, a blank line, then ffmpeg's error output.
    QTest::newRow("error status with error output")
        << QStringList{"stderr:in.wav: No such file or directory", "exit:2"}
        << "Error: Task exited with error status: 2\n\nin.wav: No such file or directory";
    QTest::newRow("error status without error output")
        << QStringList{"exit:1"} << "Error: Task exited with error status: 1";
    QTest::newRow("ended by a signal")
        << QStringList{"stderr:killed", "crash"} << "Error: Task crashed unexpectedly.\n\nkilled";
    // 255 is reported as the plain number.
    QTest::newRow("exit code 255") << QStringList{"exit:255"} << "Error: Task exited with error status: 255";
}

void TestFFAsyncTask::failureReasons()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, reason);
    ZuFakeFFmpeg fake;
    ZuFFAsyncTask task(::steps(steps), 1000000, "a", "/a");
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(recorder.events.last(), QString("finished 0 0"));
    QCOMPARE(recorder.reason, reason);
    QVERIFY(!task.wasSuccessful());
    // A failure signals no progress, so it stays 0.
    QCOMPARE(task.progress(), 0.0);
}

void TestFFAsyncTask::errorOutputTailIsLimited()
{
    ZuFakeFFmpeg fake;
    // 10000 filler characters and then a marker: only the last kOutputTailLength characters are
    // kept, the marker among them.
    ZuFFAsyncTask task(steps({"stderrfill:10000", "stderr:THE-END", "exit:3"}), 1000000, "a", "/a");
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    const QString head = "Error: Task exited with error status: 3\n\n";
    QVERIFY(recorder.reason.startsWith(head));
    const QString tail = recorder.reason.mid(head.size());
    QCOMPARE(tail.size(), ZuFFAsyncTask::kOutputTailLength);
    // The tail keeps the end: filler x characters come right before the marker.
    QVERIFY(tail.endsWith("xxxTHE-END"));
}

void TestFFAsyncTask::missingProgramFailsClearly()
{
    const QString missing = m_dir.filePath("no-such-folder/ffmpeg");
    // The environment variable chooses the program the task runs; here a path inside a folder that
    // does not exist.
    qputenv("KELVARO_FFMPEG", QFile::encodeName(missing));
    ZuFFAsyncTask task(steps({"exit:0"}), 1000000, "a", "/a");
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    qunsetenv("KELVARO_FFMPEG");

    // No third state: the program never ran, so the task goes from the second state straight to
    // state 4.
    QCOMPARE(recorder.events, (QStringList{"state 1", "state 2", "state 4", "finished 0 0"}));
    // The reason gives the program's path followed by the system's error.
    QVERIFY2(recorder.reason.startsWith("Error: Task failed to start.\n\n" + missing + ": "),
             qPrintable(recorder.reason));
    QCOMPARE(task.runningTime(), qint64(0));
    QTest::qWait(100);
    // A failed start sends finished once and leaves no process id.
    QCOMPARE(recorder.finishedCount, 1);
    QCOMPARE(task.processId(), qint64(0));
}

void TestFFAsyncTask::failedDependencyEndsDependantWithoutProcess()
{
    ZuFakeFFmpeg fake;
    const QString ran = fake.filePath("dependant-ran");
    ZuFFAsyncTask failing(steps({"exit:1"}), 0, "f", "/f");
    ZuFFAsyncTask dependant(steps({"pid:" + ran}), 0, "d", "/d");
    QVERIFY(dependant.addDependency(&failing));
    TaskRecorder recorder(&dependant);

    // While its dependency has not finished, start() emits nothing.
    dependant.start();
    QVERIFY2(recorder.events.isEmpty(), "a task waits for its dependencies");
    failing.start();
    QTRY_COMPARE_WITH_TIMEOUT(failing.state(), Finished, kLongWait);
    QVERIFY(dependant.isReadyToStart());
    // Ready because its dependency finished, though it failed; start then fails at once.
    dependant.start();
    QCOMPARE(recorder.events, (QStringList{"state 4", "finished 0 0"}));
    QCOMPARE(recorder.reason, QString("Some dependant tasks failed."));
    QTest::qWait(100);
    // The dependant's program never ran: no pid file.
    QVERIFY(!QFile::exists(ran));
}

void TestFFAsyncTask::dependencies()
{
    ZuFFAsyncTask a(ZuFFCommandLine(), 0, "a", "/a");
    ZuFFAsyncTask b(ZuFFCommandLine(), 0, "b", "/b");
    ZuFFAsyncTask c(ZuFFCommandLine(), 0, "c", "/c");
    // Self, null and a repeated dependency are refused.
    QVERIFY(!a.addDependency(&a));
    QVERIFY(!a.addDependency(nullptr));
    QVERIFY(a.addDependency(&b));
    QVERIFY(!a.addDependency(&b));
    QVERIFY(b.addDependency(&c));
    // A task reachable through another dependency is refused too.
    QVERIFY2(!a.addDependency(&c), "already a dependency through b");
    // The second argument chooses whether dependencies of dependencies count.
    QVERIFY(a.dependsOn(&c, true));
    QVERIFY(!a.dependsOn(&c, false));
    QVERIFY(!a.dependsOn(nullptr, true));
    QVERIFY(!a.allDependenciesFinished());
    // c has no dependencies and is ready; a waits on b.
    QVERIFY(c.isReadyToStart());
    QVERIFY(!a.isReadyToStart());
}

void TestFFAsyncTask::lastProgressIsSignalled()
{
    // ffmpeg's last report ("progress=end") can be lost; the successful end still shows 1.
    ZuFakeFFmpeg fake;
    // No end report: the exit alone gives the final 1.0.
    ZuFFAsyncTask task(steps({"time:00:00:00.500000", "exit:0"}), 1000000, "a", "/a");
    TaskRecorder recorder(&task);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishedCount, 1, kLongWait);
    QCOMPARE(recorder.progress, (QList<double>{0.5, 1.0}));
    // The final progress comes before the state change and the finished signal.
    QCOMPARE(recorder.events.mid(recorder.events.size() - 3),
             (QStringList{"progress 1", "state 4", "finished 1 0"}));

    // A failure leaves the progress where it was.
    ZuFFAsyncTask failing(steps({"time:00:00:00.500000", "exit:1"}), 1000000, "f", "/f");
    TaskRecorder failingRecorder(&failing);
    failing.start();
    QTRY_COMPARE_WITH_TIMEOUT(failingRecorder.finishedCount, 1, kLongWait);
    QCOMPARE(failingRecorder.progress, (QList<double>{0.5}));
}

void TestFFAsyncTask::receiverDeletesTheTask_data()
{
    // How the task ends, and in which of its signals a receiver deletes it.
    QTest::addColumn<QStringList>("steps");
    // how: run to the end, stop once Running, fail to find the program, or depend on a stopped
    // task.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("signal");
    QTest::newRow("success, finished") << QStringList{"exit:0"} << "run"
                                       << "finished";
    QTest::newRow("success, last progress") << QStringList{"exit:0"} << "run"
                                            << "progress";
    QTest::newRow("success, state") << QStringList{"exit:0"} << "run"
                                    << "state 4";
    QTest::newRow("failure, finished") << QStringList{"exit:2"} << "run"
                                       << "finished";
    QTest::newRow("stop, finished") << QStringList{"sleep:60"} << "stop"
                                    << "finished";
    QTest::newRow("stop, state") << QStringList{"sleep:60"} << "stop"
                                 << "state 4";
    QTest::newRow("started, state") << QStringList{"sleep:60"} << "run"
                                    << "state 3";
    QTest::newRow("starting, state") << QStringList{"sleep:60"} << "run"
                                     << "state 2";
    QTest::newRow("requested, state") << QStringList{"sleep:60"} << "run"
                                      << "state 1";
    QTest::newRow("missing program, finished") << QStringList() << "missing"
                                               << "finished";
    QTest::newRow("failed dependency, finished") << QStringList() << "dependency"
                                                 << "finished";
}

void TestFFAsyncTask::receiverDeletesTheTask()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, how);
    QFETCH(QString, signal);
    ZuFakeFFmpeg fake;
    if (how == "missing") {
        qputenv("KELVARO_FFMPEG", QFile::encodeName(fake.filePath("no-such-program")));
    }
    const QString pidFile = fake.filePath("pid");
    // QPointer turns null when a receiver deletes the task, so the checks below can see it; each
    // run first writes its pid so the process can be checked afterwards.
    QPointer<ZuFFAsyncTask> task =
        new ZuFFAsyncTask(::steps(QStringList{"pid:" + pidFile} + steps), 1000000, "a", "/a");
    ZuFFAsyncTask failed(ZuFFCommandLine(), 0, "f", "/f");
    if (how == "dependency") {
        // Stopped before it ran, this task is finished without success, so the dependant fails
        // when started.
        failed.stop();
        QVERIFY(task->addDependency(&failed));
    }
    auto deleteOn = [&](const QString &p_event) {
        // Deletes only on the row's signal, and only while the task still exists.
        if (p_event == signal && task) {
            delete task;
        }
    };
    connect(task, &ZuFFAsyncTask::sStateChanged, this,
            [&](ZuFFAsyncTask *, ZuFFAsyncTaskState p_state) { deleteOn(QString("state %1").arg(p_state)); });
    connect(task, &ZuFFAsyncTask::sProgressMade, this,
            [&](ZuFFAsyncTask *, double) { deleteOn("progress"); });
    connect(task, &ZuFFAsyncTask::sFinished, this,
            [&](ZuFFAsyncTask *, bool, const QString &, bool) { deleteOn("finished"); });
    task->start();
    if (how == "stop") {
        // The task may already be gone here, deleted by a receiver of an earlier state.
        QTRY_VERIFY_WITH_TIMEOUT(!task || task->state() == Running, kLongWait);
        if (task) {
            task->stop();
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), kLongWait);
    // Whatever ran is gone shortly after.
    QFile file(pidFile);
    if (file.open(QIODevice::ReadOnly)) {
        const qint64 pid = file.readAll().trimmed().toLongLong();
        QTRY_VERIFY_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(pid), kLongWait);
    }
    // No QProcess is left among the application's children once the task is gone.
    QTRY_VERIFY_WITH_TIMEOUT(QCoreApplication::instance()->findChildren<QProcess *>().isEmpty(), kLongWait);
}

// The test class carries Q_OBJECT in this file, so its meta-object code comes from the moc file
// included below.
KELVARO_TEST_MAIN(TestFFAsyncTask)
#include "tst_ffasynctask.moc"
