#include "platform/ZuChildProcessControl.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <QFile>

namespace {

bool sendSignal(qint64 p_processId, int p_signal)
{
    if (p_processId <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(p_processId), p_signal) == 0;
}

} // namespace

bool ZuChildProcessControl::suspend(qint64 p_processId)
{
    // SIGSTOP halts all threads of the process at once and cannot be caught or ignored.
    return sendSignal(p_processId, SIGSTOP);
}

bool ZuChildProcessControl::resume(qint64 p_processId)
{
    return sendSignal(p_processId, SIGCONT);
}

bool ZuChildProcessControl::isSuspended(qint64 p_processId)
{
    if (p_processId <= 0) {
        return false;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(p_processId));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    // "pid (command) S ...": the command may hold blanks and parentheses, so the state is
    // the first field after the last closing parenthesis.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) == 'T';
}

void ZuChildProcessControl::endWithParent(qint64 p_parentProcessId)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The creator may have died before the request above took effect.
    if (::getppid() != static_cast<pid_t>(p_parentProcessId)) {
        ::_exit(127);
    }
}

qint64 ZuChildProcessControl::currentProcessId()
{
    return ::getpid();
}
