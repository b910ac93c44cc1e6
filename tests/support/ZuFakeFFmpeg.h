#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in for the ffmpeg program: a shell script written into a temporary folder and
// selected through KELVARO_FFMPEG while the object lives. It skips the options a task puts
// in front of its arguments, connects to the "-progress" URL when there is one, and then
// follows the steps given as its other arguments (and, for callers that build the whole
// line themselves, the steps in the environment variable KELVARO_FAKE_STEPS), in order:
//
//   pid:<file>           writes its process id into the file
//   time:<out_time>      sends a progress block with this out_time
//   end                  sends the last progress block
//   raw:<text>           sends the text (printf %b escapes) to the progress URL
//   stderr:<text>        writes the text to the error output
//   stderrfill:<count>   writes count characters "x" to the error output
//   sleep:<seconds>      waits
//   waitfor:<file>       waits until the file exists
//   copyout:<file>       copies the file to the path given as the last argument
//   crash                ends by SIGSEGV
//   ignoreterm           ignores SIGTERM and SIGINT from then on
//   exit:<code>          ends with the exit code (the default end is 0)
// Unknown arguments are ignored.
class ZuFakeFFmpeg
{
public:
    ZuFakeFFmpeg();
    ~ZuFakeFFmpeg();

    bool isValid() const { return !m_program.isEmpty(); }
    QString program() const { return m_program; }
    // A path in the fake's own temporary folder.
    QString filePath(const QString &p_name) const { return m_dir.filePath(p_name); }

    static bool isProcessAlive(qint64 p_processId);

private:
    QTemporaryDir m_dir;
    QString m_program;
    QByteArray m_previousProgram;
    bool m_hadPreviousProgram = false;
};
