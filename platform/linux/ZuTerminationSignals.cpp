#include "platform/ZuTerminationSignals.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QtDebug>

namespace {

// The self-pipe: the handler may only do async-signal-safe work, so it writes the signal
// number into the pipe and the GUI thread's notifier reads it.
int s_pipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

ZuTerminationSignals::ZuTerminationSignals(QObject *parent) : QObject(parent)
{
    if (s_pipe[0] != -1) {
        qWarning() << "termination signals are already handled";
        return;
    }
    // Close-on-exec keeps the pipe out of the ffmpeg children; non-blocking keeps a burst
    // of signals from blocking the handler.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "cannot create the signal pipe:" << strerror(errno);
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ZuTerminationSignals::readPendingSignals);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) {
        ::sigaction(number, &action, nullptr);
    }
}

ZuTerminationSignals::~ZuTerminationSignals()
{
    if (!m_notifier) {
        return;
    }
    for (int number : kSignals) {
        ::signal(number, SIG_DFL);
    }
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void ZuTerminationSignals::readPendingSignals()
{
    char byte = 0;
    while (::read(s_pipe[0], &byte, 1) == 1) {
        emit sTerminationRequested(static_cast<unsigned char>(byte));
    }
}
