#pragma once

#include <memory>

#include <QProcess>
#include <QString>

class QTextDecoder;

namespace ZuFFHelper {

class ZuFFCommandLine;

// One run of the ffmpeg program, shared by the conversion task and the frame grabbers.
// The program comes from ZuFFmpegProgram::path() and gets the line's argument list. Its
// standard input is the null device, so a question such as "Overwrite? [y/N]" ends it
// instead of hanging it, and it dies with this program, even when this program is
// killed. Deleting a running process ends it at once and waits for it, without the
// warning and the signals QProcess would give.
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

    // Ends the program at once (killed, so an output file stays unfinished) and waits for
    // it; this object sends no signal from then on. Safe inside this object's own signals
    // and while startLine() is still running (the end then follows the start).
    void end();
    // end(), then deletion from the event loop, so it may be called from inside the
    // process's own signals.
    static void dispose(ZuFFProcess *p_process);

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
    void endNow();

    qint64 m_parentProcessId = 0;
    bool m_inStart = false;
    bool m_endRequested = false;
    std::unique_ptr<QTextDecoder> m_outputDecoder;
    std::unique_ptr<QTextDecoder> m_errorDecoder;
};

} // namespace ZuFFHelper
