// What starting a child costs the window, which waits inside the start until the program
// runs: starts of /bin/true through ZuChildProcessControl::start, each collected, with the
// descriptors above the streams marked close-on-exec by the kernel in one call, against the
// same starts as on kernels or seccomp filters without that call, where each descriptor is
// marked on its own. At a soft descriptor limit of 1024, at the one this process got and at a
// raised one (1 048 576, or the hard limit where it cannot be raised). The kinds alternate;
// printed are the medians per start of the window's wait, of the wait until the child is
// collected, and of the child's CPU time (its marking included), which a busy machine
// inflates less than the waits; each against the one-call start at the same limit.
//
//   bench_childstart [starts of each kind (20)] [raised soft limit (1048576)]
//                    [further descriptors held open here (0)]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>

#include "bench/ZuBenchEnvironment.h"
#include "platform/ZuChildProcessControl.h"

namespace {

// What most desktop sessions give a program.
constexpr rlim_t kUsualSoftLimit = 1024;

struct Kind
{
    rlim_t limit;
    bool eachMarked;
    std::vector<double> startMs;
    std::vector<double> collectedMs;
    std::vector<double> childCpuMs;
};

bool setSoftLimit(rlim_t p_limit)
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return false;
    }
    limit.rlim_cur = p_limit;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (benchSeconds(usage.ru_utime) + benchSeconds(usage.ru_stime)) * 1000;
}

// One start and its collection, its figures added to the kind's; false when it failed.
bool timeStart(Kind &p_kind, bool p_counted)
{
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    ZuChildProcessControl::Child child;
    QString error;
    if (!ZuChildProcessControl::start(QStringLiteral("/bin/true"), {}, child, error)) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(error));
        return false;
    }
    const double startMs = timer.nsecsElapsed() / 1e6;
    int exitCode = -1;
    bool crashed = false;
    const bool collected = ZuChildProcessControl::collect(child.processId, true, exitCode, crashed);
    const double collectedMs = timer.nsecsElapsed() / 1e6;
    for (int descriptor : {child.outputDescriptor, child.errorDescriptor, child.endDescriptor}) {
        ZuChildProcessControl::closeDescriptor(descriptor);
    }
    if (!collected || crashed || exitCode != 0) {
        std::fprintf(stderr, "/bin/true did not end well\n");
        return false;
    }
    if (p_counted) {
        p_kind.startMs.push_back(startMs);
        p_kind.collectedMs.push_back(collectedMs);
        p_kind.childCpuMs.push_back(childrenCpuMs() - cpuBefore);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const rlim_t wanted = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1048576;
    const int held = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;

    struct rlimit original;
    if (getrlimit(RLIMIT_NOFILE, &original) != 0) {
        std::perror("getrlimit");
        return 1;
    }
    // Only a privileged process may raise the hard limit; others go as high as it allows.
    rlim_t raised = wanted;
    if (original.rlim_max < wanted) {
        struct rlimit higher = original;
        higher.rlim_cur = higher.rlim_max = wanted;
        if (setrlimit(RLIMIT_NOFILE, &higher) != 0) {
            raised = original.rlim_max;
        }
    }
    std::vector<Kind> kinds;
    for (rlim_t limit : {kUsualSoftLimit, original.rlim_cur, raised}) {
        if (limit <= raised && (kinds.empty() || limit > kinds.back().limit)) {
            kinds.push_back({limit, false, {}, {}, {}});
            kinds.push_back({limit, true, {}, {}, {}});
        }
    }
    // As a program holds its files, sockets and pipes; close-on-exec, as it opens them.
    std::vector<int> descriptors;
    for (int i = 0; i < held; ++i) {
        const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            std::perror("open");
            return 1;
        }
        descriptors.push_back(descriptor);
    }

    // The first of each warms the caches and is not counted; each round begins with another
    // kind, so none always follows the same one.
    for (int run = -1; run < runs; ++run) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            Kind &kind = kinds[(i + static_cast<size_t>(run + 1)) % kinds.size()];
            if (!setSoftLimit(kind.limit)) {
                std::fprintf(stderr, "cannot set the soft limit to %llu\n",
                             static_cast<unsigned long long>(kind.limit));
                return 1;
            }
            ZuChildProcessControl::setRangeMarkingDisabled(kind.eachMarked);
            if (!timeStart(kind, run >= 0)) {
                return 1;
            }
        }
    }
    ZuChildProcessControl::setRangeMarkingDisabled(false);
    setrlimit(RLIMIT_NOFILE, &original);

    // Less the one the listing is read through.
    const int open = QDir(QStringLiteral("/proc/self/fd"))
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                         .size() -
                     1;
    for (int descriptor : descriptors) {
        ::close(descriptor);
    }
    std::printf("%d starts of each kind, %d descriptors open here, hard limit %llu\n", runs, open,
                static_cast<unsigned long long>(original.rlim_max));
    std::printf("%-10s %-16s %10s %7s %17s %7s %13s %7s\n", "soft limit", "marking", "start ms", "ratio",
                "start+collect ms", "ratio", "child CPU ms", "ratio");
    const Kind *baseline = nullptr;
    for (const Kind &kind : kinds) {
        if (!kind.eachMarked) {
            baseline = &kind;
        }
        const auto column = [&](const std::vector<double> Kind::*p_values, int p_width) {
            const double median = benchMedian(kind.*p_values);
            const double base = benchMedian(baseline->*p_values);
            std::printf(" %*.3f %6.1fx", p_width, median, base > 0 ? median / base : 0.0);
        };
        std::printf("%-10llu %-16s", static_cast<unsigned long long>(kind.limit),
                    kind.eachMarked ? "each descriptor" : "one call");
        column(&Kind::startMs, 10);
        column(&Kind::collectedMs, 17);
        column(&Kind::childCpuMs, 13);
        std::printf("\n");
    }
    return 0;
}
