#pragma once

#include <memory>

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QElapsedTimer;
class QSocketNotifier;
class QTextDecoder;
class QTimer;

namespace ZuFFHelper {

class ZuFFCommandLine;

// One run of the ffmpeg program, shared by the conversion task and the frame grabbers.
// The program comes from ZuFFmpegProgram::path() and gets the line's argument list. Its
// standard input is the null device, so a question such as "Overwrite? [y/N]" ends it
// instead of hanging it, and it dies with this program, even when this program is
// killed. Starting costs the same however large this program is (the child is not a copy
// of it), so the next conversion starts at once when one ends. A run that is no longer
// wanted is handed to dispose(): it is killed at once and reaped later by the event loop,
// so the window never waits for a dying process.
//
// The signals are those of QProcess and come as QProcess sends them: stateChanged with
// QProcess::Starting inside startLine(); started, or errorOccurred with
// QProcess::FailedToStart, later from the event loop; output as it arrives; at the end
// stateChanged with QProcess::NotRunning, errorOccurred with QProcess::Crashed for a
// crash, and finished.
class ZuFFProcess : public QObject
{
    Q_OBJECT
public:
    // The parent should be the application object, so that a run left behind still ends
    // with the program's normal end.
    explicit ZuFFProcess(QObject *p_parent);
    ~ZuFFProcess() override;

    // Starts the program; only once. p_passed, when not -1, is an open file the program
    // gets as ZuChildProcessControl::passedDescriptorPath().
    void startLine(const ZuFFCommandLine &p_line, int p_passed = -1);

    QProcess::ProcessState state() const { return m_state; }
    // The id of the started program until it has been reaped, 0 otherwise.
    qint64 processId() const { return m_state == QProcess::NotRunning ? 0 : m_processId; }
    // Why the start failed.
    QString errorString() const { return m_errorString; }

    // Kills the program (so an output file stays unfinished) without waiting for it; the
    // event loop reaps it later. Every receiver is disconnected, so this object sends no
    // signal from then on. Safe inside this object's own signals and while startLine() is
    // still running (the program is then not started at all).
    void end();
    // end(), then deletion from the event loop once the program has been reaped, so it may
    // be called from inside the process's own signals. The files in p_removeAfterEnd are
    // removed at once and again after the end, since a dying program may still write.
    static void dispose(ZuFFProcess *p_process, const QStringList &p_removeAfterEnd = QStringList());
    // Kills every run still held by the application object, disposed or not, and collects
    // them, waiting kLastWaitMs at most in all, a run not collected by then not being waited
    // for again when it is deleted; every receiver is disconnected. For the
    // program's end, after the event loop has returned: nothing reaps then, and the end
    // itself waits for work left on other threads (a file being put on the disk), so the
    // killed runs would stay zombies until that is done.
    static void endAll();

    // Holds the program still or lets it go on; nothing without a process id.
    bool suspend();
    bool resume();

    // The text that arrived since the last call, decoded as UTF-8; a character split
    // between two reads is decoded whole.
    QString readStandardOutputText();
    QString readStandardErrorText();

    // Appends text to a tail that keeps only its last p_limit characters.
    static void appendToTail(QString &p_tail, const QString &p_text, int p_limit);

signals:
    void stateChanged(QProcess::ProcessState p_newState);
    void started();
    void errorOccurred(QProcess::ProcessError p_error);
    void finished(int p_exitCode, QProcess::ExitStatus p_exitStatus);
    void readyReadStandardOutput();
    void readyReadStandardError();

private:
    void setState(QProcess::ProcessState p_state);
    void reportStart();
    void reportFailedStart();
    void readOutput();
    void readError();
    // Appends what the channel holds to the buffer, and closes it at its end; true when
    // something came.
    bool readChannel(QSocketNotifier *&p_notifier, int &p_descriptor, QByteArray &p_buffer);
    // Reaps the ended program and reports its end.
    void onEnded();
    // No end notification is wanted any more: the program has been collected.
    void stopWatchingEnd();
    void closeChannels();
    void collectEnd();
    void finishAfterEnd();
    // Collects the killed program, waiting while p_waited is below kLastWaitMs; false when
    // it has not ended by then.
    bool reapKilled(const QElapsedTimer &p_waited);

    // How long the destructor, or endAll() for all runs, waits for killed runs that the
    // event loop has not reaped.
    static constexpr int kLastWaitMs = 2000;
    // Without an end notification from the system the end is looked for this often.
    static constexpr int kEndPollMs = 10;

    QProcess::ProcessState m_state = QProcess::NotRunning;
    qint64 m_processId = 0;
    bool m_startTried = false;
    bool m_inStart = false;
    bool m_ending = false;
    bool m_disposed = false;
    bool m_reaped = false;
    // endAll() waited for the killed program in vain; it is left to the system.
    bool m_givenUp = false;
    QString m_errorString;
    int m_outputDescriptor = -1;
    int m_errorDescriptor = -1;
    int m_endDescriptor = -1;
    QSocketNotifier *m_outputNotifier = nullptr;
    QSocketNotifier *m_errorNotifier = nullptr;
    QSocketNotifier *m_endNotifier = nullptr;
    QTimer *m_endPoll = nullptr;
    QByteArray m_output;
    QByteArray m_error;
    QStringList m_removeAfterEnd;
    std::unique_ptr<QTextDecoder> m_outputDecoder;
    std::unique_ptr<QTextDecoder> m_errorDecoder;
};

} // namespace ZuFFHelper
