/*
 * Writes a bash script that stands in for ffmpeg into a temporary folder, makes it executable by
 * its owner and points KELVARO_FFMPEG at it. The destructor puts back the earlier value or unsets
 * the variable, and also clears KELVARO_FAKE_STEPS. The script gathers its arguments other than
 * options, plus the words of KELVARO_FAKE_STEPS, as steps and runs them in order. It talks to the
 * progress address over descriptor 5.
 */
#include "tests/support/ZuFakeFFmpeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

const char kScript[] = R"(#!/bin/bash
progress=""
steps=()
last="${@: -1}"
while [ $# -gt 0 ]; do
    case "$1" in
        -progress) progress="$2"; shift 2 ;;
        -v) shift 2 ;;
        *) steps+=("$1"); shift ;;
    esac
done
steps+=($KELVARO_FAKE_STEPS)
# Descriptor 3 may be the output file ffmpeg is given open.
if [ -n "$progress" ]; then
    address=${progress#tcp:}; address=${address#/}; address=${address#/}
    exec 5<>"/dev/tcp/${address%:*}/${address##*:}" || exit 1
fi
# read -t on a private fifo waits without starting a child process
fifo=$(mktemp -u) && mkfifo "$fifo" && exec 4<>"$fifo" && rm -f "$fifo"
for step in "${steps[@]}"; do
    value=${step#*:}
    case "$step" in
        pid:*) echo $$ > "$value" ;;
        time:*) printf 'out_time=%s\nprogress=continue\n' "$value" >&5 ;;
        end) printf 'progress=end\n' >&5 ;;
        raw:*) printf '%b' "$value" >&5 ;;
        stderr:*) printf '%s' "$value" >&2 ;;
        stderrfill:*) for ((i = 0; i < value; ++i)); do printf x; done >&2 ;;
        sleep:*) read -t "$value" -u 4 ;;
        waitfor:*) while [ ! -e "$value" ]; do read -t 0.02 -u 4; done ;;
        copyout:*) cp "$value" "$last" ;;
        crash) kill -SEGV $$ ;;
        ignoreterm) trap '' TERM INT ;;
        exit:*) exit "$value" ;;
    esac
done
exit 0
)";

} // namespace

ZuFakeFFmpeg::ZuFakeFFmpeg()
{
    const QString path = m_dir.filePath(QStringLiteral("ffmpeg"));
    QFile script(path);
    if (!m_dir.isValid() || !script.open(QIODevice::WriteOnly) || script.write(kScript) < 0) {
        qWarning() << "cannot write the fake ffmpeg to" << path;
        return;
    }
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_program = path;
    // Both whether the variable was set and its value are kept, so an earlier empty value is set
    // again rather than unset.
    m_hadPreviousProgram = qEnvironmentVariableIsSet("KELVARO_FFMPEG");
    m_previousProgram = qgetenv("KELVARO_FFMPEG");
    qputenv("KELVARO_FFMPEG", QFile::encodeName(path));
}

ZuFakeFFmpeg::~ZuFakeFFmpeg()
{
    if (m_hadPreviousProgram) {
        qputenv("KELVARO_FFMPEG", m_previousProgram);
    } else {
        qunsetenv("KELVARO_FFMPEG");
    }
    qunsetenv("KELVARO_FAKE_STEPS");
}

bool ZuFakeFFmpeg::isProcessAlive(qint64 p_processId)
{
    // A process that was waited for has no entry left; a zombie still would.
    return p_processId > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(p_processId));
}
