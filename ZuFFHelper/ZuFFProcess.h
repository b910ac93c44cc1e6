#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

class QTextDecoder;

namespace ZuFFHelper {

class ZuFFCommandLine;

// One run of the ffmpeg program, shared by the conversion task and the frame grabbers.
// The program comes from ZuFFmpegProgram::path() and gets the line's argument list. Its
// standard input is the null device, so a question such as "Overwrite? [y/N]" ends it
// instead of hanging it, and it dies with this program, even when this program is
// killed. A run that is no longer wanted is handed to dispose(): it is killed at once and
// reaped later by the event loop, so the window never waits for a dying process.
class ZuFFProcess : public QProcess
{
    Q_OBJECT
public:
    // The parent should be the application object, so that a run left behind still ends
    // with the program's normal end.
    explicit ZuFFProcess(QObject *p_parent);
    ~ZuFFProcess() override;

    // Starts the program in read-only mode. As with QProcess::start, the start and a
    // failure to start are reported later from the event loop.
    void startLine(const ZuFFCommandLine &p_line);

    // Kills the program (so an output file stays unfinished) without waiting for it; the
    // event loop reaps it later. Every receiver is disconnected, so this object sends no
    // signal from then on. Safe inside this object's own signals and while startLine() is
    // still running (the kill then follows the start).
    void end();
    // end(), then deletion from the event loop once the program has been reaped, so it may
    // be called from inside the process's own signals. The files in p_removeAfterEnd are
    // removed at once and again after the end, since a dying program may still write.
    static void dispose(ZuFFProcess *p_process, const QStringList &p_removeAfterEnd = QStringList());
    // end(), deletion as above, and p_afterEnd once the program has ended (or with this
    // object, at the latest); it must not rely on the caller still being there.
    static void dispose(ZuFFProcess *p_process, std::function<void()> p_afterEnd);

    // Holds the program still or lets it go on; nothing without a process id.
    bool suspend();
    bool resume();

    // The text that arrived since the last call, decoded as UTF-8; a character split
    // between two reads is decoded whole.
    QString readStandardOutputText();
    QString readStandardErrorText();

    // Appends text to a tail that keeps only its last p_limit characters.
    static void appendToTail(QString &p_tail, const QString &p_text, int p_limit);

protected:
    void setupChildProcess() override;

private:
    void killNow();
    void collectEnd();
    void finishAfterEnd();

    // How long the destructor waits for a killed run that the event loop has not reaped.
    static constexpr int kLastWaitMs = 2000;

    qint64 m_parentProcessId = 0;
    bool m_inStart = false;
    bool m_endRequested = false;
    bool m_ending = false;
    bool m_disposed = false;
    QStringList m_removeAfterEnd;
    std::vector<std::function<void()>> m_afterEnd;
    std::unique_ptr<QTextDecoder> m_outputDecoder;
    std::unique_ptr<QTextDecoder> m_errorDecoder;
};

} // namespace ZuFFHelper
