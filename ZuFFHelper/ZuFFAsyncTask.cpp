/*
 * Runs one ffmpeg command as a Qt task and turns its signals into one end result. start() puts
 * fixed options and a local progress address in front of the given line, creates the output file,
 * and launches a ZuFFProcess with that file's open descriptor. The process's signals move the task
 * through StartRequested, ProcessStarting and Running, and its progress reports raise m_progress.
 * When the process ends, endProcess picks a reason; a clean exit that wrote an output file sends
 * the file to a worker thread, whose result comes back through endAfterFinishing. conclude or
 * endWithoutProcess then sets Finished and emits sFinished, and each emission is checked with a
 * QPointer because a receiver may delete the task.
 */
#include "ZuFFHelper/ZuFFAsyncTask.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QtConcurrent>
#include <QtDebug>

#include "ZuFFHelper/ZuFFAsyncTaskProgressListener.h"
#include "ZuFFHelper/ZuFFProcess.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuTimeValue.h"
#include "platform/ZuChildProcessControl.h"
#include "platform/ZuFFmpegProgram.h"

namespace ZuFFHelper {

namespace {

// ffmpeg writes a negative "out_time" as a minus sign before the fields of the absolute
// value ("-00:00:00.023000"); the fields alone would read as a positive time.
bool parseProgressTime(const QString &p_text, qint64 &p_microseconds)
{
    QString text = p_text.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) {
        text.remove(0, 1);
    }
    ZuTimeValue value;
    if (!ZuTimeValue::parse(text, value)) {
        return false;
    }
    // The sign is put back after parsing. If the fields read as 23000 microseconds,
    // "-00:00:00.023000" gives -23000.
    p_microseconds = negative ? -value.toMicroseconds() : value.toMicroseconds();
    return true;
}

// Lines of ffmpeg's error output that say the output file could not be completed; ffmpeg
// still exits with 0 when writing the trailer fails, for example on a full disk.
const char *const kOutputWriteFailures[] = {"Error writing trailer of ", "Error closing file "};

// The muxer ffmpeg would take by the output's name, which it cannot tell from the name of
// an open file.
QString muxerForName(const QString &p_path)
{
    // With only a file name given, libavformat guesses the format from the name's extension. The
    // result is empty when it knows no format for that name.
    const AVOutputFormat *format = av_guess_format(nullptr, QFile::encodeName(p_path).constData(), nullptr);
    return format ? QString::fromLatin1(format->name) : QString();
}

} // namespace

// A format named with "-f" wins. Otherwise the planned output path decides, before createOutput
// replaces that path with a descriptor path that carries no extension.
QString ZuFFAsyncTask::outputMuxerName(const ZuFFCommandLine &p_command)
{
    const QString named = p_command.outputFormat();
    return named.isEmpty() ? muxerForName(p_command.outputPath()) : named;
}

bool ZuFFAsyncTask::writesHandedFile(const QString &p_muxerName)
{
    if (p_muxerName.isEmpty()) {
        return true;
    }
    // How ffmpeg looks up the muxer that "-f" names.
    const AVOutputFormat *format = av_guess_format(p_muxerName.toUtf8().constData(), nullptr, nullptr);
    // An unknown name counts as writing the handed file, so the task still starts and ffmpeg's own
    // error explains the name. A known muxer with AVFMT_NOFILE is refused.
    return !format || !(format->flags & AVFMT_NOFILE);
}

ZuFFAsyncTask::ZuFFAsyncTask(const ZuFFCommandLine &p_command, qint64 p_duration,
                             const QString &p_outputFileName, const QString &p_outputFilePath)
    : m_command(p_command)
    , m_outputFileName(p_outputFileName)
    , m_outputFilePath(p_outputFilePath)
    , m_duration(p_duration)
{
    // Registering the type by name lets sStateChanged carry the state through queued connections.
    qRegisterMetaType<ZuFFHelper::ZuFFAsyncTaskState>("ZuFFHelper::ZuFFAsyncTaskState");
}

ZuFFAsyncTask::~ZuFFAsyncTask()
{
    // A task deleted while its ffmpeg runs (the program ends during a run) is a stopped one.
    // A complete file that is being put in place is left to the worker.
    const bool unfinished = m_process && m_state != Finished && !m_finishing;
    // unfinished is computed before this call, because releasing clears m_process. The process
    // also goes before its file, so ffmpeg is no longer writing when the file is removed.
    releaseProcess();
    if (unfinished) {
        removeUnfinishedOutput();
    }
}

QString ZuFFAsyncTask::stoppedReason()
{
    return QStringLiteral("Task stopped");
}

QString ZuFFAsyncTask::dependencyFailedReason()
{
    return QStringLiteral("Some dependant tasks failed.");
}

qint64 ZuFFAsyncTask::processId() const
{
    // Returns 0 once the process has been released, as well as before the start.
    return m_process ? m_process->processId() : 0;
}

int ZuFFAsyncTask::replaceInput(const QString &p_from, const QString &p_to)
{
    // After the start the line holds the fixed options and a rewritten output, so the call changes
    // nothing and returns 0.
    return m_state == Pending ? m_command.replaceArgument(p_from, p_to) : 0;
}

qint64 ZuFFAsyncTask::runningTime() const
{
    // Adds the banked time to the current interval. For example, 4000 ms banked plus a timer at
    // 1500 ms gives 5500. While paused, only the banked part counts.
    qint64 time = m_bankedRunTime;
    if (m_state == Running && !m_paused && m_runTimer.isValid()) {
        time += m_runTimer.elapsed();
    }
    return time;
}

qint64 ZuFFAsyncTask::estimatedDuration() const
{
    if (m_progress <= 0.0) {
        return -1;
    }
    // Scales the time spent by the share done. For example, 5500 ms at progress 0.25 estimates
    // 22000 ms in all.
    return static_cast<qint64>(static_cast<double>(runningTime()) / m_progress);
}

qint64 ZuFFAsyncTask::remainingDuration() const
{
    const qint64 estimate = estimatedDuration();
    if (estimate == -1) {
        return -1;
    }
    // With the numbers above, 22000 - 5500 leaves 16500 ms. runningTime() is read a second time
    // here, later than the read the estimate used, so the max keeps the result at 0 or more.
    return std::max<qint64>(0, estimate - runningTime());
}

bool ZuFFAsyncTask::addDependency(ZuFFAsyncTask *p_task)
{
    // dependsOn with recursion refuses a task this one already waits for, directly or through
    // other tasks, so the list holds no duplicates.
    if (!p_task || p_task == this || dependsOn(p_task, true)) {
        return false;
    }
    m_dependencies.push_back(p_task);
    return true;
}

bool ZuFFAsyncTask::dependsOn(const ZuFFAsyncTask *p_task, bool p_recursive) const
{
    if (!p_task) {
        return false;
    }
    for (const ZuFFAsyncTask *dependency : m_dependencies) {
        // Searches depth first, through each dependency's own list.
        if (dependency == p_task || (p_recursive && dependency->dependsOn(p_task, true))) {
            return true;
        }
    }
    return false;
}

bool ZuFFAsyncTask::allDependenciesFinished() const
{
    return std::all_of(m_dependencies.begin(), m_dependencies.end(),
                       [](const ZuFFAsyncTask *dependency) { return dependency->state() == Finished; });
}

bool ZuFFAsyncTask::anyDependencyFailed() const
{
    return std::any_of(m_dependencies.begin(), m_dependencies.end(), [](const ZuFFAsyncTask *dependency) {
        // A dependency still pending or running is not counted; only one that is Finished without
        // success is.
        return dependency->state() == Finished && !dependency->wasSuccessful();
    });
}

bool ZuFFAsyncTask::isReadyToStart() const
{
    return m_state == Pending && allDependenciesFinished();
}

bool ZuFFAsyncTask::setState(ZuFFAsyncTaskState p_state)
{
    // The guard is taken before the emission. m_state is set first, so receivers already read the
    // new state through state().
    QPointer<ZuFFAsyncTask> self(this);
    m_state = p_state;
    emit sStateChanged(this, p_state);
    return !self.isNull();
}

void ZuFFAsyncTask::start()
{
    // Does nothing for a started task or one whose dependencies are still running.
    if (!isReadyToStart()) {
        return;
    }
    if (anyDependencyFailed()) {
        endWithoutProcess(dependencyFailedReason(), false);
        return;
    }

    ZuFFCommandLine started;
    // The fixed options come first and the given line last. For example, "-i a.mp4 out.mkv"
    // becomes "-y -nostdin -hide_banner -v error -nostats -progress URL -i a.mp4 out.mkv".
    started.add({QStringLiteral("-y"), QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                 QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostats")});
    m_listener = new ZuFFAsyncTaskProgressListener;
    if (m_listener->listen()) {
        started.add(QStringLiteral("-progress")).add(m_listener->progressUrl());
        connect(m_listener, &ZuFFAsyncTaskProgressListener::sProgressRead, this,
                &ZuFFAsyncTask::on_progress_listener_progress_read);
    } else {
        // Without a listener, the progress stays at 0 until conclude raises it to 1 on success.
        qWarning() << "no progress listener for" << m_outputFileName;
        delete m_listener;
        m_listener = nullptr;
    }
    started.append(m_command);
    m_command = started;

    // Both checks are needed: a receiver may delete the task (false is returned), or it may call
    // stop(), which leaves the state at Finished.
    if (!setState(StartRequested) || m_state != StartRequested) {
        return; // deleted or stopped by a receiver of the state change
    }
    // On failure, createOutput has already ended the task and emitted sFinished.
    if (!createOutput()) {
        return;
    }

    // The process has the application object as its parent rather than the task. It is handed back
    // through releaseProcess and ZuFFProcess::dispose.
    m_process = new ZuFFProcess(QCoreApplication::instance());
    connect(m_process, &ZuFFProcess::stateChanged, this, &ZuFFAsyncTask::on_process_state_changed);
    connect(m_process, &ZuFFProcess::started, this, &ZuFFAsyncTask::on_process_started);
    connect(m_process, &ZuFFProcess::errorOccurred, this, &ZuFFAsyncTask::on_process_error_occured);
    connect(m_process, &ZuFFProcess::finished, this, &ZuFFAsyncTask::on_process_finished);
    connect(m_process, &ZuFFProcess::readyReadStandardOutput, this, &ZuFFAsyncTask::on_process_stdout);
    connect(m_process, &ZuFFProcess::readyReadStandardError, this, &ZuFFAsyncTask::on_process_stderr);
    QPointer<ZuFFAsyncTask> self(this);
    // -1 means the line has no output file. A pause requested before the start is applied here,
    // once a process may exist.
    m_process->startLine(m_command, m_output ? m_output->descriptor() : -1);
    if (self) {
        applyPauseToProcess();
    }
}

void ZuFFAsyncTask::stop()
{
    switch (m_state) {
    case Finished:
        return;
    case Pending:
        // A dependant of a failed or stopped task ends as it would have at its start.
        if (anyDependencyFailed()) {
            // Ends with the same reason and unstopped flag that start() would have given it.
            endWithoutProcess(dependencyFailedReason(), false);
        } else {
            endWithoutProcess(stoppedReason(), true);
        }
        return;
    case StartRequested:
    case ProcessStarting:
    case Running:
        break;
    }
    // The output is already with the worker; the task ends through endAfterFinishing.
    if (m_finishing) {
        return; // ffmpeg has finished; the complete file is being put in place
    }
    // Banked before the state leaves Running, since bankRunTime only counts in that state.
    bankRunTime();
    m_successful = false;
    // The process goes first, so that a receiver that deletes the task finds nothing left,
    // and so that ffmpeg is ended before its file goes.
    releaseProcess();
    removeUnfinishedOutput();
    if (!setState(Finished)) {
        return;
    }
    emit sFinished(this, false, stoppedReason(), true);
}

void ZuFFAsyncTask::pause()
{
    if (m_paused) {
        return;
    }
    if (m_state == Running) {
        // The running interval so far is kept. While m_paused is set, runningTime ignores the
        // timer until resume restarts it.
        bankRunTime();
        m_runTimer.restart();
    }
    // Before a process exists, only this flag records the pause. The state handlers apply it
    // later.
    m_paused = true;
    applyPauseToProcess();
    emit sPauseChanged(this, true);
}

void ZuFFAsyncTask::resume()
{
    if (!m_paused) {
        return;
    }
    m_paused = false;
    if (m_state == Running) {
        // The paused interval does not count.
        m_runTimer.restart();
    }
    applyPauseToProcess();
    emit sPauseChanged(this, false);
}

void ZuFFAsyncTask::bankRunTime()
{
    if (m_state == Running && !m_paused && m_runTimer.isValid()) {
        m_bankedRunTime += m_runTimer.elapsed();
    }
}

void ZuFFAsyncTask::applyPauseToProcess()
{
    // Without a process id, or outside ProcessStarting and Running, nothing is sent. The next call
    // from start, on_process_state_changed or on_process_started applies the flag.
    if (!m_process || m_process->processId() == 0 || (m_state != ProcessStarting && m_state != Running)) {
        return;
    }
    if (m_paused) {
        m_process->suspend();
    } else {
        m_process->resume();
    }
}

void ZuFFAsyncTask::releaseProcess()
{
    if (m_listener) {
        // Disconnected first, so no report reaches the task after this point.
        m_listener->disconnect(this);
        if (m_listener->isDelivering()) {
            // A listener that is in the middle of delivering a report is deleted later, so the
            // call it is running does not lose its object.
            m_listener->deleteLater();
        } else {
            delete m_listener;
        }
        m_listener = nullptr;
    }
    if (m_process) {
        m_process->disconnect(this);
        ZuFFProcess::dispose(m_process);
        m_process = nullptr;
    }
}

bool ZuFFAsyncTask::createOutput()
{
    const QString path = m_command.outputPath();
    // A line without an output creates no file, and ffmpeg writes where the line says.
    if (path.isEmpty()) {
        return true;
    }
    std::shared_ptr<const ZuFFOutputFolder> folder;
    // The run's folder is shared only when the output's cleaned absolute directory is that folder.
    if (m_outputFolder && QDir::cleanPath(QFileInfo(path).absolutePath()) == m_outputFolder->path()) {
        folder = m_outputFolder;
    }
    m_output = std::make_shared<ZuFFOutputFile>(path, m_mayReplaceOutput, folder, m_outputNameEnding);
    QString error;
    if (!m_output->create(error)) {
        m_output.reset();
        // The listener made by start() is released, since no process will use it.
        releaseProcess();
        endWithoutProcess(tr("Error: The output file could not be created.") + QStringLiteral("\n\n") + error,
                          false);
        return false;
    }
    if (!m_command.namesOutputFormat()) {
        const QString muxer = muxerForName(path);
        if (muxer.isEmpty()) {
            // ffmpeg cannot write a format it cannot name; it says so about the file's name.
            m_command.setOutputPath(m_output->unfinishedPath());
            return true;
        }
        // "-f" is inserted before the output because the descriptor path ffmpeg gets next has no
        // extension from which to guess the muxer.
        m_command.insertBeforeOutput({QStringLiteral("-f"), muxer});
    }
    // ffmpeg gets the file that was just made, open, whatever its name leads to by now.
    m_command.setOutputPath(ZuChildProcessControl::passedDescriptorPath());
    return true;
}

void ZuFFAsyncTask::finishOutput()
{
    // Set first, so stop(), the destructor, removeUnfinishedOutput and releaseOutputFolder leave
    // the file to the worker.
    m_finishing = true;
    const std::shared_ptr<ZuFFOutputFile> output = m_output;
    using Result = QPair<ZuFFOutputFile::Finish, QString>;
    // The watcher is a child of the task. If the task is deleted, the watcher goes too and
    // endAfterFinishing never runs, while the worker still finishes the file.
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher] {
        const Result result = watcher->result();
        watcher->deleteLater();
        endAfterFinishing(result.first, result.second);
    });
    // The worker owns its share of the file: when the task goes meanwhile, the complete
    // file still gets its name.
    watcher->setFuture(QtConcurrent::run([output] {
        QString error;
        const ZuFFOutputFile::Finish finish = output->finish(error);
        if (finish == ZuFFOutputFile::Finish::Placed && !error.isEmpty()) {
            qWarning() << "cannot sync the folder:" << error;
        }
        return Result(finish, error);
    }));
    // Nothing follows the emission, so a receiver may delete the task here.
    emit sFinishingOutput();
}

bool ZuFFAsyncTask::removeFinishedOutput()
{
    // False for a task without an output file; the result is kept for finishedOutputRemoved().
    m_finishedOutputRemoved = m_output && m_output->removeFinished();
    return m_finishedOutputRemoved;
}

void ZuFFAsyncTask::releaseOutputFolder()
{
    m_outputFolder.reset();
    // While the worker is still placing the file, the file keeps its hold on the folder.
    if (m_output && !m_finishing) {
        m_output->releaseFolder();
    }
}

void ZuFFAsyncTask::endAfterFinishing(ZuFFOutputFile::Finish p_finish, const QString &p_error)
{
    // Cleared first, so the conclude(false) below can discard the unfinished file.
    m_finishing = false;
    QString reason;
    switch (p_finish) {
    case ZuFFOutputFile::Finish::Placed: {
        QStringList notes;
        // A notice is given when the file landed under a path other than the planned one, or in a
        // folder that can no longer be reached.
        if (m_output->placedPath() != m_output->finalPath() || m_output->folderUnreachable()) {
            // The planned name is kept for the message before the fields take the name actually
            // used.
            const QString planned = m_outputFileName;
            m_outputFilePath = m_output->placedPath();
            m_outputFileName = QFileInfo(m_outputFilePath).fileName();
            if (m_output->folderDetached()) {
                notes << tr("The output folder was moved while this file was converted and can no longer be "
                            "reached; the file is in it as \"%1\".")
                             .arg(m_outputFileName);
            } else if (m_output->folderUnreachable()) {
                // A mount still attached shows it: a bind mount of it was detached, or /proc
                // cannot be read to tell where it went.
                notes << tr("The output folder \"%1\" can no longer be found by its path; the file is in it "
                            "as \"%2\".")
                             .arg(QDir::toNativeSeparators(QFileInfo(m_outputFilePath).path()),
                                  m_outputFileName);
            } else if (m_output->folderMoved()) {
                notes << tr("The output folder was renamed or moved while this file was converted, so the "
                            "file is in \"%1\".")
                             .arg(QDir::toNativeSeparators(m_outputFilePath));
            } else {
                notes << tr("\"%1\" appeared in the output folder while this file was converted, so it "
                            "was saved as \"%2\".")
                             .arg(planned, m_outputFileName);
            }
        }
        if (!m_output->leftoverPath().isEmpty()) {
            notes << tr("The unfinished name \"%1\" could not be removed; it is a second name of the "
                        "finished file.")
                         .arg(QDir::toNativeSeparators(m_output->leftoverPath()));
        }
        if (!p_error.isEmpty()) {
            // The folder could not be synced after the file got its name.
            notes << tr("The output folder could not be written to the disk, so the file's name may be "
                        "lost in a power cut.") +
                         QStringLiteral("\n\n") + p_error;
        }
        conclude(true, notes.join(QStringLiteral("\n\n")));
        return;
    }
    case ZuFFOutputFile::Finish::Gone:
        reason = tr("Error: The output file was removed while it was written.");
        break;
    case ZuFFOutputFile::Finish::NotWritten:
        reason =
            tr("Error: The output file could not be written completely.") + QStringLiteral("\n\n") + p_error;
        break;
    case ZuFFOutputFile::Finish::Failed:
        reason = tr("Error: The output file could not be given its name.") + QStringLiteral("\n\n") + p_error;
        // Recorded so that both the reason and keptOutputPath() point at the complete file.
        m_keptOutputPath = m_output->keptPath();
        if (!m_keptOutputPath.isEmpty()) {
            reason += QStringLiteral("\n\n") + tr("The converted file is complete and was kept as \"%1\".")
                                                   .arg(QDir::toNativeSeparators(m_keptOutputPath));
        }
        break;
    }
    conclude(false, reason);
}

void ZuFFAsyncTask::removeUnfinishedOutput()
{
    // Nothing is removed while the worker owns the file. The flag is set only when discard reports
    // a removal.
    if (m_output && !m_finishing && m_output->discard()) {
        m_outputRemoved = true;
    }
}

QString ZuFFAsyncTask::errorOutput() const
{
    if (!m_output) {
        return m_stderrTail;
    }
    // ffmpeg names the descriptor path it was given, not the planned file, so that path is
    // replaced with m_outputFilePath.
    QString text = m_stderrTail;
    // Not a longer number of another descriptor.
    static const QRegularExpression descriptorPath(
        QRegularExpression::escape(ZuChildProcessControl::passedDescriptorPath()) +
        QStringLiteral("(?![0-9])"));
    return text.replace(descriptorPath, m_outputFilePath);
}

void ZuFFAsyncTask::scheduleRelease()
{
    // Never inside the process's own signal.
    QTimer::singleShot(0, this, [this] { releaseProcess(); });
}

void ZuFFAsyncTask::on_progress_listener_progress_read(QHash<QString, QString> p_infos)
{
    double candidate = -1.0;
    const auto progress = p_infos.constFind(QStringLiteral("progress"));
    const auto outTime = p_infos.constFind(QStringLiteral("out_time"));
    qint64 time = 0;
    // "end" is ffmpeg's last report and sets the progress to 1 even when no duration is known.
    if (progress != p_infos.constEnd() && *progress == QLatin1String("end")) {
        candidate = 1.0;
    } else if (outTime != p_infos.constEnd() && parseProgressTime(*outTime, time) && m_duration > 0) {
        // ffmpeg reports slightly negative times at the start and may go past the
        // expected length at the end.
        candidate = std::clamp(static_cast<double>(time) / static_cast<double>(m_duration), 0.0, 1.0);
    }
    // Only a rise is kept, so a repeated or late report never moves the progress back.
    if (candidate > m_progress) {
        m_progress = candidate;
        emit sProgressMade(this, m_progress);
    }
}

void ZuFFAsyncTask::on_process_state_changed(QProcess::ProcessState p_newState)
{
    // Only the first Starting seen during the start counts.
    if (p_newState != QProcess::Starting || m_state != StartRequested) {
        return;
    }
    if (setState(ProcessStarting)) {
        applyPauseToProcess();
    }
}

void ZuFFAsyncTask::on_process_started()
{
    if (m_state != StartRequested && m_state != ProcessStarting) {
        return;
    }
    // The timer starts when the process has really started, so the time taken to launch it is not
    // counted.
    m_bankedRunTime = 0;
    m_runTimer.start();
    if (setState(Running)) {
        applyPauseToProcess();
    }
}

void ZuFFAsyncTask::on_process_error_occured(QProcess::ProcessError p_error)
{
    // Recorded for any error; endProcess uses the text as the reason when the process ends later.
    m_errorFlag = true;
    m_errorText = errorText(p_error);
    // No end of the process follows a failure to start.
    if (p_error != QProcess::FailedToStart || !m_process || m_state == Finished) {
        return;
    }
    QString reason = m_errorText;
    reason +=
        QStringLiteral("\n\n") + ZuFFmpegProgram::path() + QStringLiteral(": ") + m_process->errorString();
    m_successful = false;
    removeUnfinishedOutput();
    // Released later rather than now, because this runs inside the process's own signal.
    scheduleRelease();
    if (setState(Finished)) {
        emit sFinished(this, false, reason, false);
    }
}

void ZuFFAsyncTask::on_process_finished(int p_exitCode, QProcess::ExitStatus p_exitStatus)
{
    // A task already stopped, or one whose process was released, ignores a late end.
    if (m_state == Finished || !m_process) {
        return;
    }
    endProcess(p_exitCode, p_exitStatus);
}

void ZuFFAsyncTask::endProcess(int p_exitCode, QProcess::ExitStatus p_exitStatus)
{
    // The end of the process can be seen before its last progress report.
    if (m_listener) {
        QPointer<ZuFFAsyncTask> self(this);
        // readPending may deliver the last progress report, and a receiver of that report may end
        // or delete the task.
        m_listener->readPending();
        if (!self || m_state == Finished || !m_process) {
            return; // deleted or stopped by a receiver of that report
        }
    }
    // Remaining output is read before the reason is chosen, so the tail holds ffmpeg's last lines
    // and any write-failure line.
    drainOutput();

    QString reason;
    if (p_exitStatus == QProcess::CrashExit) {
        reason = tr("Error: Task crashed unexpectedly.");
    } else if (p_exitStatus != QProcess::NormalExit) {
        reason = tr("Error: Task exited in an unknown way.");
    } else if (m_errorFlag) {
        reason = m_errorText;
    } else if (p_exitCode == 0 && m_outputWriteFailed) {
        reason = tr("Error: The output file could not be written completely.");
    } else if (p_exitCode == 0) {
        if (m_output) {
            // The task stays unfinished until the worker reports back through endAfterFinishing.
            scheduleRelease();
            finishOutput();
        } else {
            conclude(true, QString());
        }
        return;
    } else {
        // For example, exit code 1 gives "Error: Task exited with error status: 1".
        reason = QStringLiteral("%1: %2").arg(tr("Error: Task exited with error status")).arg(p_exitCode);
    }
    conclude(false, reason);
}

void ZuFFAsyncTask::conclude(bool p_success, QString p_reason)
{
    if (!p_success && !m_stderrTail.isEmpty()) {
        // Only failures carry ffmpeg's error output, with the descriptor path replaced by the
        // output's own path.
        p_reason += QStringLiteral("\n\n") + errorOutput();
    }

    // Views that follow the progress see the last step even when ffmpeg's last report was
    // lost or there was no listener.
    if (p_success && m_progress < 1.0) {
        QPointer<ZuFFAsyncTask> self(this);
        m_progress = 1.0;
        emit sProgressMade(this, m_progress);
        if (!self || m_state == Finished) {
            return; // deleted or stopped by a receiver of the progress
        }
    }
    // Banked before the state leaves Running. A successful output is left in place.
    bankRunTime();
    m_successful = p_success;
    if (!p_success) {
        removeUnfinishedOutput();
    }
    scheduleRelease();
    if (setState(Finished)) {
        emit sFinished(this, p_success, p_reason, false);
    }
}

void ZuFFAsyncTask::endWithoutProcess(const QString &p_reason, bool p_wasStopped)
{
    // No process ran, so there is no run time to bank and no output to remove.
    m_successful = false;
    if (setState(Finished)) {
        emit sFinished(this, false, p_reason, p_wasStopped);
    }
}

void ZuFFAsyncTask::drainOutput()
{
    on_process_stdout();
    on_process_stderr();
}

void ZuFFAsyncTask::on_process_stdout()
{
    // Standard output is only drained: with "-v error" ffmpeg reports on the error output.
    if (m_process) {
        ZuFFProcess::appendToTail(m_stdoutTail, m_process->readStandardOutputText(), kOutputTailLength);
    }
}

void ZuFFAsyncTask::on_process_stderr()
{
    if (m_process) {
        ZuFFProcess::appendToTail(m_stderrTail, m_process->readStandardErrorText(), kOutputTailLength);
        // The tail still holds a line that the last read completed.
        for (const char *failure : kOutputWriteFailures) {
            // The whole tail is searched after each read, so a line split across two reads is
            // found once it is complete. The flag only ever turns on.
            m_outputWriteFailed = m_outputWriteFailed || m_stderrTail.contains(QLatin1String(failure));
        }
    }
}

QString ZuFFAsyncTask::errorText(QProcess::ProcessError p_error)
{
    switch (p_error) {
    case QProcess::FailedToStart:
        return tr("Error: Task failed to start.");
    case QProcess::Crashed:
        return tr("Error: Task crashed unexpectedly.");
    case QProcess::Timedout:
        return tr("Error: Task timed out.");
    case QProcess::ReadError:
        return tr("Error: Task read error.");
    case QProcess::WriteError:
        return tr("Error: Task write error.");
    case QProcess::UnknownError:
        return tr("Error: Task had an unknown error.");
    }
    // Reached only for a value outside the enum, which gives an empty text.
    return QString();
}

} // namespace ZuFFHelper
