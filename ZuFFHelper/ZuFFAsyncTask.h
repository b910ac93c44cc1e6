#pragma once

#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QProcess>
#include <QString>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFOutputFile.h"

namespace ZuFFHelper {

class ZuFFAsyncTaskProgressListener;
class ZuFFProcess;

// The life of a task; it only moves forward.
enum ZuFFAsyncTaskState
{
    Pending = 0,         // created, not started
    StartRequested = 1,  // the start has built the command line and is creating the process
    ProcessStarting = 2, // the process is being started
    Running = 3,         // the process has started
    Finished = 4         // ended: successfully, with a failure, or stopped
};

// One run of the ffmpeg program: the conversion of one media, or the merge of a run's
// outputs. The queue owns, starts, pauses and stops it. While the process runs, ffmpeg's
// progress reports arrive through the task's own listener and become a progress from 0 to
// 1. A task can wait for other tasks (its dependencies); when one of them did not end
// successfully it ends at its start without a process.
//
// The task is given the command line without its fixed options: the arguments that follow
// the program (inputs, filters, maps, codec options, output). The start puts
// "-y -nostdin -hide_banner -v error -nostats" and, when its listener listens,
// "-progress tcp:/127.0.0.1:PORT" in front of them; command() then returns the started
// line. See ZuFFCommandLine for how a line is built.
//
// When the line names its output (ZuFFCommandLine::addOutput), ffmpeg writes into a new
// file beside it that the task creates at the start and hands to ffmpeg open (see
// ZuFFOutputFile), and the task puts it under the output's name when ffmpeg has finished
// it, on a worker thread, since it waits for the disk: the task succeeds only once the
// file is in place. A failed or stopped task removes that unfinished file and nothing
// else, so an earlier file under the output's name stays as it was.
//
// A receiver of any of the task's signals may delete the task; the task checks after every
// emission and returns at once. Deleting a task ends its ffmpeg without waiting for it.
class ZuFFAsyncTask : public QObject
{
    Q_OBJECT
public:
    // p_duration: microseconds of media the command produces, the measure of the progress;
    // with 0 or less only ffmpeg's last report moves the progress, to 1.
    ZuFFAsyncTask(const ZuFFCommandLine &p_command, qint64 p_duration, const QString &p_outputFileName,
                  const QString &p_outputFilePath);
    ~ZuFFAsyncTask() override;

    ZuFFAsyncTaskState state() const { return m_state; }
    int index() const { return m_index; }
    void setIndex(int p_index) { m_index = p_index; }
    double progress() const { return m_progress; }
    bool isPaused() const { return m_paused; }
    bool wasSuccessful() const { return m_successful; }
    // Where the output goes; after a success, where it went (a free numbered name when
    // the planned name was taken by the time the file was complete).
    const QString &outputFileName() const { return m_outputFileName; }
    const QString &outputFilePath() const { return m_outputFilePath; }
    qint64 duration() const { return m_duration; }
    // The line given to the constructor; from the start on, the line that was started.
    const ZuFFCommandLine &command() const { return m_command; }
    // The id of the running ffmpeg process, 0 when there is none.
    qint64 processId() const;

    // Reads another file in place of an input of the line (a part of a merge that was put
    // under another name); only before the start. The number of arguments replaced.
    int replaceInput(const QString &p_from, const QString &p_to);

    // Milliseconds. The running time counts only while the process runs and the task is
    // not paused; the estimate and the remaining time are -1 until the first progress.
    qint64 runningTime() const;
    qint64 estimatedDuration() const;
    qint64 remainingDuration() const;

    // Refused for the task itself and for a task it already depends on, at any depth.
    bool addDependency(ZuFFAsyncTask *p_task);
    bool dependsOn(const ZuFFAsyncTask *p_task, bool p_recursive) const;
    const std::vector<ZuFFAsyncTask *> &dependencies() const { return m_dependencies; }
    bool allDependenciesFinished() const;
    bool isReadyToStart() const;

    // Only a pending task whose dependencies have all ended starts.
    void start();
    // Ends the task in any state but Finished: a waiting task without a process (with
    // "Some dependant tasks failed." when a dependency has already failed), a started one
    // by ending ffmpeg at once.
    void stop();
    // Suspends and resumes the process; a task without a process keeps the flag and its
    // process is suspended as soon as it exists.
    void pause();
    void resume();

    // ffmpeg has ended well and the output is being put in place (sFinishingOutput); the
    // task ends when that is done.
    bool isFinishingOutput() const { return m_finishing; }

    // Whether the finished output may replace a file at its path (the user agreed to
    // overwrite it); without it the task fails rather than replace anything. Set before
    // the start.
    void setMayReplaceOutput(bool p_mayReplace) { m_mayReplaceOutput = p_mayReplace; }
    bool mayReplaceOutput() const { return m_mayReplaceOutput; }
    // The ending the program gave the output's name ("_Clip 2"): a free numbered name the
    // output takes at the end keeps it whole. Set before the start.
    void setOutputNameEnding(const QString &p_ending) { m_outputNameEnding = p_ending; }
    // The run's output folder, held open; an output in it is made and named there. Without
    // it (or for an output elsewhere) the task holds the output's folder on its own from its
    // start. Set before the start.
    void setOutputFolder(std::shared_ptr<const ZuFFOutputFolder> p_folder)
    {
        m_outputFolder = std::move(p_folder);
    }
    // The file ffmpeg writes until the output is complete; empty before the start and for
    // a line without an output.
    QString unfinishedOutputPath() const { return m_output ? m_output->unfinishedPath() : QString(); }
    // True once a failed or stopped task removed an unfinished output that ffmpeg had
    // begun to write.
    bool unfinishedOutputRemoved() const { return m_outputRemoved; }
    // Where a complete output that could not be given its name stays (its unfinished name,
    // in its folder as it was at the end); empty otherwise.
    const QString &keptOutputPath() const { return m_keptOutputPath; }
    // Removes the output this task put in place, when the file at its path is still that
    // one (a merge's parts once they are merged).
    bool removeFinishedOutput();
    // True once removeFinishedOutput() removed the output.
    bool finishedOutputRemoved() const { return m_finishedOutputRemoved; }
    // The output was put in place in a folder that no path can be found to any more (its
    // file system, or the mount it was reached through, was detached meanwhile);
    // outputFilePath() then names it by its planned folder.
    bool outputFolderUnreachable() const { return m_output && m_output->folderUnreachable(); }
    // Lets the output folder go once nothing more is done in it: the run has ended and its
    // files are in place. A worker still putting the file in place keeps its share.
    void releaseOutputFolder();

    // The reasons the task gives without translation.
    static QString stoppedReason();
    static QString dependencyFailedReason();
    // How much of each output stream the task keeps, in characters.
    static constexpr int kOutputTailLength = 2048;

    // The muxer ffmpeg writes the line's output with: the one its "-f" names, else the one
    // ffmpeg takes by the output's name. Empty when neither names a muxer.
    static QString outputMuxerName(const ZuFFCommandLine &p_command);
    // Whether the muxer writes into the file a task hands to ffmpeg. Muxers that open
    // files of their own, or write none (libavformat's AVFMT_NOFILE: hls, dash, null,
    // image2, ...), do not. True for a name libavformat does not know: ffmpeg says why.
    static bool writesHandedFile(const QString &p_muxerName);

signals:
    void sProgressMade(ZuFFHelper::ZuFFAsyncTask *p_task, double p_progress);
    void sFinished(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_success, QString p_failureReason,
                   bool p_wasStopped);
    void sStateChanged(ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state);
    void sPauseChanged(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_paused);
    // ffmpeg has ended well and the task puts its output in place; the task is not
    // Finished yet, but runs no process any more.
    void sFinishingOutput();

public slots:
    void on_progress_listener_progress_read(QHash<QString, QString> p_infos);
    void on_process_state_changed(QProcess::ProcessState p_newState);
    void on_process_started();
    void on_process_error_occured(QProcess::ProcessError p_error);
    void on_process_finished(int p_exitCode, QProcess::ExitStatus p_exitStatus);
    void on_process_stdout();
    void on_process_stderr();

private:
    // False when a receiver of the state change deleted the task.
    bool setState(ZuFFAsyncTaskState p_state);
    void applyPauseToProcess();
    void releaseProcess();
    void bankRunTime();
    void drainOutput();
    bool anyDependencyFailed() const;
    // Ends a task that has no running process: Finished, then sFinished.
    void endWithoutProcess(const QString &p_reason, bool p_wasStopped);
    void endProcess(int p_exitCode, QProcess::ExitStatus p_exitStatus);
    void scheduleRelease();
    static QString errorText(QProcess::ProcessError p_error);
    // Creates the file ffmpeg writes and points the line at it; false when the task ended
    // because it could not.
    bool createOutput();
    // Puts the finished output in place on a worker thread, then ends the task.
    void finishOutput();
    void endAfterFinishing(ZuFFOutputFile::Finish p_finish, const QString &p_error);
    // The end of a task whose process has ended: Finished, then sFinished.
    void conclude(bool p_success, QString p_reason);
    void removeUnfinishedOutput();
    // ffmpeg's last error output, naming the output file where ffmpeg could only name the
    // descriptor it was handed.
    QString errorOutput() const;

    int m_index = -1;
    ZuFFAsyncTaskState m_state = Pending;
    ZuFFCommandLine m_command;
    QString m_outputFileName;
    QString m_outputFilePath;
    ZuFFProcess *m_process = nullptr;
    bool m_errorFlag = false;
    QString m_errorText;
    QString m_stdoutTail;
    QString m_stderrTail;
    ZuFFAsyncTaskProgressListener *m_listener = nullptr;
    double m_progress = 0.0;
    qint64 m_duration = 0;
    bool m_paused = false;
    bool m_successful = false;
    bool m_mayReplaceOutput = false;
    QString m_outputNameEnding;
    QString m_keptOutputPath;
    // Shared with the worker that puts it in place, which may outlive the task.
    std::shared_ptr<ZuFFOutputFile> m_output;
    std::shared_ptr<const ZuFFOutputFolder> m_outputFolder;
    // The finished output is being put in place.
    bool m_finishing = false;
    bool m_outputRemoved = false;
    bool m_finishedOutputRemoved = false;
    // ffmpeg reported that it could not finish writing its output, which it does not always
    // show in its exit code.
    bool m_outputWriteFailed = false;
    std::vector<ZuFFAsyncTask *> m_dependencies;
    qint64 m_bankedRunTime = 0;
    QElapsedTimer m_runTimer;
};

} // namespace ZuFFHelper

Q_DECLARE_METATYPE(ZuFFHelper::ZuFFAsyncTaskState)
