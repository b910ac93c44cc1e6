#include "platform/ZuChildProcessControl.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>

extern char **environ;

namespace {

bool sendSignal(qint64 p_processId, int p_signal)
{
    if (p_processId <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(p_processId), p_signal) == 0;
}

// Everything the child needs, prepared before it exists: between vfork() and the
// program's start it shares this process's memory and stack and may only make system
// calls.
struct SpawnPlan
{
    const char *program = nullptr;
    char *const *argv = nullptr;
    int input = -1;
    int output = -1;
    int error = -1;
    int passed = -1;
    // A program of the desktop's: no child of this process, in a session of its own, and not
    // ended with this process.
    bool detached = false;
    // Whether the kernel marks a range of descriptors close-on-exec at once.
    bool marksRange = false;
    pid_t parent = 0;
    sigset_t mask;
    // Where the child writes errno when the program could not be executed: a pipe, not this
    // memory, since under ThreadSanitizer vfork() is a fork() and the child's memory its own.
    int report = -1;
};

[[noreturn]] void failChild(const SpawnPlan *p_plan, int p_error)
{
    while (::write(p_plan->report, &p_error, sizeof p_error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

constexpr unsigned int kCloseRangeCloexec = 1U << 2;

std::atomic<bool> &rangeMarkingDisabled()
{
    static std::atomic<bool> s_disabled{false};
    return s_disabled;
}

// Whether the kernel marks a whole range of descriptors close-on-exec in one call (5.11 on);
// asked once, on a range that holds no descriptor.
bool marksRangesCloseOnExec()
{
    if (rangeMarkingDisabled()) {
        return false;
    }
#ifdef SYS_close_range
    static const bool marks = ::syscall(SYS_close_range, ~0U, ~0U, kCloseRangeCloexec) == 0;
    return marks;
#else
    return false;
#endif
}

// Marks each descriptor above p_last that the child's own /proc/self/fd lists. The child's
// table is the copy vfork() made, so what other threads open meanwhile is not in it, and
// nothing is missed above a soft limit lowered after it was opened. Where every number is
// taken, the listing needs one: a descriptor the program is not to get is closed for it.
// Only system calls: no opendir(), which allocates. False where the listing cannot be read.
bool markListedDescriptors(const SpawnPlan *p_plan, int p_last)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    int folder = ::open("/proc/self/fd", kFlags);
    if (folder < 0 && errno == EMFILE) {
        // Every number below the limit is taken: one the program must not get makes room.
        ::close(p_plan->report == p_last + 1 ? p_last + 2 : p_last + 1);
        folder = ::open("/proc/self/fd", kFlags);
    }
    if (folder < 0) {
        return false;
    }
    alignas(8) char buffer[4096];
    long count = 0;
    while ((count = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
        unsigned short length = 0;
        for (long position = 0; position < count; position += length) {
            // By offset, not as a struct dirent64: the last records are shorter than one.
            std::memcpy(&length, buffer + position + offsetof(struct dirent64, d_reclen), sizeof length);
            if (length == 0) {
                break;
            }
            const char *name = buffer + position + offsetof(struct dirent64, d_name);
            long long number = 0;
            const char *digit = name;
            for (; *digit >= '0' && *digit <= '9' && number <= INT_MAX; ++digit) {
                number = number * 10 + (*digit - '0');
            }
            if (digit != name && *digit == '\0' && number > p_last && number <= INT_MAX && number != folder) {
                ::fcntl(static_cast<int>(number), F_SETFD, FD_CLOEXEC);
            }
        }
    }
    ::close(folder);
    return count == 0;
}

// Descriptors this process inherited or opened without close-on-exec (a launcher's pipes,
// "7>file" in a shell) must not reach the program: they would keep pipes open and files
// busy as long as any conversion runs. The report pipe is close-on-exec, so marking rather
// than closing keeps it usable until the program starts.
void keepOnlyPlacedDescriptors(const SpawnPlan *p_plan, int p_last)
{
    if (p_plan->marksRange) {
#ifdef SYS_close_range
        ::syscall(SYS_close_range, static_cast<unsigned int>(p_last + 1), ~0U, kCloseRangeCloexec);
#endif
        return;
    }
    if (markListedDescriptors(p_plan, p_last)) {
        return;
    }
    // Without /proc every number the process may open now is tried, which at a limit of a
    // million takes seconds; one opened above a limit lowered since cannot be found.
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        failChild(p_plan, errno);
    }
    const int highest = limit.rlim_cur < INT_MAX ? static_cast<int>(limit.rlim_cur) - 1 : INT_MAX - 1;
    for (int descriptor = p_last + 1; descriptor <= highest; ++descriptor) {
        ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    }
}

[[noreturn]] void runProgram(SpawnPlan *p_plan)
{
    // Handlers of this process must not run in the child; ignored signals stay ignored,
    // except SIGPIPE, which the program expects in its default state.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action;
        if (::sigaction(signal, nullptr, &action) != 0) {
            continue;
        }
        const bool handled =
            (action.sa_flags & SA_SIGINFO) || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
        if (handled || (signal == SIGPIPE && action.sa_handler == SIG_IGN)) {
            action.sa_flags = 0;
            action.sa_handler = SIG_DFL;
            ::sigaction(signal, &action, nullptr);
        }
    }
    if (p_plan->detached) {
        // Out of this process's session, so a hangup or Ctrl+C meant for it does not reach
        // the program.
        ::setsid();
    } else {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the request above took effect.
        if (::getppid() != p_plan->parent) {
            ::_exit(127);
        }
    }
    // Where this process runs with a standard descriptor closed, ours can take its number.
    // One that sits on another number to be placed would be overwritten before its turn, so
    // it moves up first; one already on its own number keeps close-on-exec through dup2()
    // onto itself, so only the flag is cleared.
    constexpr int kLast = ZuChildProcessControl::kPassedDescriptor;
    int sources[] = {p_plan->input, p_plan->output, p_plan->error, p_plan->passed};
    const int last = p_plan->passed >= 0 ? kLast : STDERR_FILENO;
    // The pipe that reports a failed start must survive the placing too.
    if (p_plan->report <= last) {
        const int report = ::fcntl(p_plan->report, F_DUPFD_CLOEXEC, kLast + 1);
        if (report < 0) {
            ::_exit(127);
        }
        p_plan->report = report;
    }
    for (int target = STDIN_FILENO; target <= last; ++target) {
        if (sources[target] <= last && sources[target] != target) {
            sources[target] = ::fcntl(sources[target], F_DUPFD_CLOEXEC, kLast + 1);
        }
        if (sources[target] < 0) {
            failChild(p_plan, errno);
        }
    }
    for (int target = STDIN_FILENO; target <= last; ++target) {
        const bool placed = sources[target] == target ? ::fcntl(target, F_SETFD, 0) == 0
                                                      : ::dup2(sources[target], target) == target;
        if (!placed) {
            failChild(p_plan, errno);
        }
    }
    keepOnlyPlacedDescriptors(p_plan, last);
    ::pthread_sigmask(SIG_SETMASK, &p_plan->mask, nullptr);
    ::execve(p_plan->program, p_plan->argv, environ);
    failChild(p_plan, errno ? errno : ENOEXEC);
}

[[noreturn]] void runChild(SpawnPlan *p_plan)
{
    if (!p_plan->detached) {
        runProgram(p_plan);
    }
    // A detached program is started from a child that ends at once, so the system adopts
    // and collects it. Not by vfork(): this child already shares the parent's memory, and
    // AddressSanitizer keeps the return address of a vfork() in one place per thread, which
    // a second one would overwrite. Nor by fork(), whose handlers may not run here. This
    // copy of the memory is made only for these rare starts.
#ifdef SYS_fork
    const long program = ::syscall(SYS_fork);
#else
    const long program = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
#endif
    if (program == 0) {
        runProgram(p_plan);
    }
    if (program < 0) {
        failChild(p_plan, errno);
    }
    ::_exit(0);
}

// The parent thread waits inside vfork() until the child has executed the program or
// ended; no page of this process is copied or write-protected on the way, but for a
// detached program.
__attribute__((noinline)) pid_t spawn(SpawnPlan *p_plan)
{
    const pid_t child = ::vfork();
    if (child == 0) {
        runChild(p_plan);
    }
    return child;
}

bool makePipe(int p_descriptors[2])
{
    if (::pipe2(p_descriptors, O_CLOEXEC) != 0) {
        return false;
    }
    ::fcntl(p_descriptors[0], F_SETFL, ::fcntl(p_descriptors[0], F_GETFL) | O_NONBLOCK);
    return true;
}

QString systemError(const char *p_call, int p_error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(p_call),
                                        QString::fromLocal8Bit(std::strerror(p_error)));
}

// Starts the program with the streams and the passed descriptor the plan holds, which stay
// open here; the id of the child, or 0 with a message in p_error. A detached program's id
// is not known here, and its starter has been collected when this returns.
pid_t launch(const QString &p_program, const QStringList &p_arguments, SpawnPlan &p_plan, QString &p_error)
{
    QString path = p_program;
    if (!path.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(p_program);
        if (path.isEmpty()) {
            p_error = systemError("execve", ENOENT);
            return 0;
        }
    }
    const QByteArray program = QFile::encodeName(path);
    std::vector<QByteArray> arguments{QFile::encodeName(p_program)};
    for (const QString &argument : p_arguments) {
        arguments.push_back(argument.toLocal8Bit());
    }
    std::vector<char *> argv;
    for (QByteArray &argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) {
        p_error = systemError("pipe", errno);
        return 0;
    }
    p_plan.program = program.constData();
    p_plan.argv = argv.data();
    p_plan.report = report[1];
    // Kernels before 5.11 know no such flag, and those before 5.9 no such call.
    p_plan.marksRange = marksRangesCloseOnExec();
    p_plan.parent = ::getpid();
    // No signal handler of this process may run in the child while it shares the memory.
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &p_plan.mask);
    const pid_t child = spawn(&p_plan);
    const int spawnError = errno;
    ::pthread_sigmask(SIG_SETMASK, &p_plan.mask, nullptr);
    ZuChildProcessControl::closeDescriptor(report[1]);
    // Empty once the program runs: the last write end closed with its start.
    int execError = 0;
    ssize_t count = -1;
    while (child > 0 && (count = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ZuChildProcessControl::closeDescriptor(report[0]);

    const int failure =
        child < 0 ? spawnError : (count == static_cast<ssize_t>(sizeof execError) ? execError : 0);
    // A detached program's starter has ended by now.
    if (child > 0 && (failure != 0 || p_plan.detached)) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (failure != 0) {
        p_error = systemError(child < 0 ? "vfork" : "execve", failure);
        return 0;
    }
    return child;
}

} // namespace

QString ZuChildProcessControl::passedDescriptorPath()
{
    return QStringLiteral("/proc/self/fd/%1").arg(kPassedDescriptor);
}

bool ZuChildProcessControl::canPassDescriptors()
{
    // The child opens the passed file as ffmpeg does, by its entry in /proc, which leads to
    // the open file only where a proc file system is mounted there. Nothing reads the link
    // itself, which a child does not need.
    const int held = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0) {
        return true;
    }
    const QByteArray entry = "/proc/self/fd/" + QByteArray::number(held);
    struct stat own;
    struct stat named;
    const bool reached = ::fstat(held, &own) == 0 && ::stat(entry.constData(), &named) == 0 &&
                         own.st_dev == named.st_dev && own.st_ino == named.st_ino;
    ::close(held);
    return reached;
}

bool ZuChildProcessControl::start(const QString &p_program, const QStringList &p_arguments, Child &p_child,
                                  QString &p_error, int p_passed)
{
    p_child = Child();
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || !makePipe(output) || !makePipe(error)) {
        p_error = systemError("pipe", errno);
        for (int descriptor : {input, output[0], output[1], error[0], error[1]}) {
            closeDescriptor(descriptor);
        }
        return false;
    }
    SpawnPlan plan;
    plan.input = input;
    plan.output = output[1];
    plan.error = error[1];
    plan.passed = p_passed;
    const pid_t child = launch(p_program, p_arguments, plan, p_error);
    for (int descriptor : {input, output[1], error[1]}) {
        closeDescriptor(descriptor);
    }
    if (child <= 0) {
        closeDescriptor(output[0]);
        closeDescriptor(error[0]);
        return false;
    }
    p_child.processId = child;
    p_child.outputDescriptor = output[0];
    p_child.errorDescriptor = error[0];
#ifdef SYS_pidfd_open
    p_child.endDescriptor = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (p_child.endDescriptor >= 0) {
        ::fcntl(p_child.endDescriptor, F_SETFD, FD_CLOEXEC);
    }
#endif
    return true;
}

bool ZuChildProcessControl::startDetached(const QString &p_program, const QStringList &p_arguments,
                                          QString &p_error)
{
    // The program writes where this process does, or nowhere where this process's streams
    // are closed.
    const auto ownOrNull = [](int p_own) {
        const int copy = ::fcntl(p_own, F_DUPFD_CLOEXEC, 0);
        return copy >= 0 ? copy : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    };
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int output = ownOrNull(STDOUT_FILENO);
    const int error = ownOrNull(STDERR_FILENO);
    bool started = false;
    if (input < 0 || output < 0 || error < 0) {
        p_error = systemError("open", errno);
    } else {
        SpawnPlan plan;
        plan.input = input;
        plan.output = output;
        plan.error = error;
        plan.detached = true;
        started = launch(p_program, p_arguments, plan, p_error) > 0;
    }
    for (int descriptor : {input, output, error}) {
        closeDescriptor(descriptor);
    }
    return started;
}

void ZuChildProcessControl::setRangeMarkingDisabled(bool p_disabled)
{
    rangeMarkingDisabled() = p_disabled;
}

bool ZuChildProcessControl::collect(qint64 p_processId, bool p_wait, int &p_exitCode, bool &p_crashed)
{
    if (p_processId <= 0) {
        return false;
    }
    int status = 0;
    pid_t collected = 0;
    do {
        collected = ::waitpid(static_cast<pid_t>(p_processId), &status, p_wait ? 0 : WNOHANG);
    } while (collected < 0 && errno == EINTR);
    if (collected != static_cast<pid_t>(p_processId)) {
        return false;
    }
    p_crashed = WIFSIGNALED(status);
    p_exitCode = p_crashed ? WTERMSIG(status) : WEXITSTATUS(status);
    return true;
}

bool ZuChildProcessControl::kill(qint64 p_processId)
{
    return sendSignal(p_processId, SIGKILL);
}

bool ZuChildProcessControl::readAvailable(int p_descriptor, QByteArray &p_data)
{
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(p_descriptor, buffer, sizeof buffer);
        if (count > 0) {
            p_data.append(buffer, static_cast<int>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void ZuChildProcessControl::closeDescriptor(int p_descriptor)
{
    if (p_descriptor >= 0) {
        ::close(p_descriptor);
    }
}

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
