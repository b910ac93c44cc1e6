// What the program costs while nothing happens, and how long it takes to show its window.
//
// First the time from starting the program to its window mapped (the X MapNotify), against
// a bare Qt Widgets window, alternating, median of 5 each, with the peak resident memory
// of each. Then the CPU seconds of this process (all its threads, the busy ones listed)
// over 10 s: the main window idle, the cut tool open and paused, and the cut tool playing a
// 60 s WAV. The machine's load average is printed before and after.
// Run it under an X server, for example: xvfb-run -a build/bench/bench_idle
//   --program PATH   the program to start (default: kelvaro next to the bench folder)
//   --runs N         start-up runs of each (default 5)
//   --bare-window    (internal) show a bare Qt Widgets window and wait
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/ZuApplication.h"
#include "bench/ZuBenchEnvironment.h"
#include "mainwindow/ZuMainWindow.h"
#include "media/ZuMedia.h"
#include "platform/ZuDisplayPlatform.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tools/ZuVideoCutToolDialog.h"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int MeasureMs = 10000;
constexpr int SettleMs = 2000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return benchSeconds(usage.ru_utime) + benchSeconds(usage.ru_stime);
}

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void runEventLoop(int p_milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(p_milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &p_condition, int p_milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!p_condition()) {
        if (timer.elapsed() > p_milliseconds) {
            return false;
        }
        runEventLoop(20);
    }
    return true;
}

// CPU seconds of each thread of this process by its id, with the thread's name.
std::map<QString, std::pair<QString, double>> threadSeconds()
{
    std::map<QString, std::pair<QString, double>> threads;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString &id :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString line = QString::fromLocal8Bit(stat.readAll());
        const int open = line.indexOf(QLatin1Char('('));
        const int close = line.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open) {
            continue;
        }
        // After the name: state, then 10 fields up to utime and stime.
        const QStringList fields = line.mid(close + 2).split(QLatin1Char(' '));
        if (fields.size() < 13) {
            continue;
        }
        threads[id] = {line.mid(open + 1, close - open - 1),
                       (fields[11].toDouble() + fields[12].toDouble()) / tick};
    }
    return threads;
}

// CPU seconds this process spends over the measuring time with the event loop running;
// the threads that took a share of it are listed by name.
double measureCpu()
{
    const auto threadsBefore = threadSeconds();
    const double before = cpuSeconds();
    runEventLoop(MeasureMs);
    const double spent = cpuSeconds() - before;
    std::map<QString, double> byName;
    for (const auto &[id, thread] : threadSeconds()) {
        const auto earlier = threadsBefore.find(id);
        byName[thread.first] += thread.second - (earlier == threadsBefore.end() ? 0 : earlier->second.second);
    }
    QStringList shares;
    for (const auto &[name, seconds] : byName) {
        if (seconds >= 0.01) {
            shares << QStringLiteral("%1 %2").arg(name).arg(seconds, 0, 'f', 2);
        }
    }
    std::printf("    threads: %s\n", qPrintable(shares.isEmpty() ? QStringLiteral("none above 0.01 s")
                                                                 : shares.join(QStringLiteral(", "))));
    return spent;
}

double loadAverage()
{
    double loads[1] = {0};
    return getloadavg(loads, 1) == 1 ? loads[0] : -1;
}

int bareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}

struct StartUp
{
    double seconds = -1;
    double peakMiB = 0;
};

pid_t windowPid(Display *p_display, Window p_window)
{
    const Atom pidAtom = XInternAtom(p_display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(p_display, p_window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32) {
        pid = pid_t(*reinterpret_cast<unsigned long *>(data));
    }
    if (data) {
        XFree(data);
    }
    return pid;
}

// Starts the program and waits for its first top-level window to be mapped; then ends it
// and waits for it to go.
StartUp timeStartUp(Display *p_display, const QStringList &p_arguments)
{
    StartUp result;
    Display *display = p_display;
    // What earlier runs left behind is not this run's window.
    XSync(display, True);

    const double start = monotonicSeconds();
    const pid_t pid = spawnBenchChild(p_arguments);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(p_arguments.first()));
        return result;
    }
    const int socket = ConnectionNumber(display);
    while (result.seconds < 0 && monotonicSeconds() - start < 60) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect) {
                continue;
            }
            const double mapped = monotonicSeconds();
            if (windowPid(display, event.xmap.window) == pid) {
                result.seconds = mapped - start;
                break;
            }
        }
        if (result.seconds < 0) {
            pollfd wait{socket, POLLIN, 0};
            poll(&wait, 1, 100);
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (result.seconds < 0) {
        std::fprintf(stderr, "%s: no window mapped; exit status %d\n", qPrintable(p_arguments.first()),
                     status);
    }
    result.peakMiB = usage.ru_maxrss / 1024.0;
    return result;
}

double median(std::vector<double> p_values)
{
    if (p_values.empty()) {
        return 0;
    }
    std::sort(p_values.begin(), p_values.end());
    return p_values[p_values.size() / 2];
}

bool compareStartUp(Display *p_display, const QString &p_program, const QString &p_self, int p_runs)
{
    std::vector<double> program;
    std::vector<double> bare;
    std::vector<double> programMiB;
    std::vector<double> bareMiB;
    // One run of each first, untimed: the first start on a fresh home makes its folders and
    // files, and the libraries come into the page cache.
    timeStartUp(p_display, {p_program});
    timeStartUp(p_display, {p_self, QStringLiteral("--bare-window")});
    for (int run = 0; run < p_runs; ++run) {
        const StartUp ours = timeStartUp(p_display, {p_program});
        const StartUp plain = timeStartUp(p_display, {p_self, QStringLiteral("--bare-window")});
        if (ours.seconds < 0 || plain.seconds < 0) {
            std::fprintf(stderr, "a window was not mapped within 60 s\n");
            return false;
        }
        std::printf("  run %d: program %.3f s (%.0f MiB), bare window %.3f s (%.0f MiB)\n", run + 1,
                    ours.seconds, ours.peakMiB, plain.seconds, plain.peakMiB);
        std::fflush(stdout);
        program.push_back(ours.seconds);
        bare.push_back(plain.seconds);
        programMiB.push_back(ours.peakMiB);
        bareMiB.push_back(plain.peakMiB);
    }
    const double ours = median(program);
    const double plain = median(bare);
    std::printf("start-up to window mapped, median of %d: program %.3f s, bare Qt window %.3f s, ratio %.2f "
                "(goal <= 1.6)\n",
                p_runs, ours, plain, ours / plain);
    std::printf("peak resident memory, median: program %.0f MiB, bare Qt window %.0f MiB\n",
                median(programMiB), median(bareMiB));
    return true;
}

bool compareStartUp(const QString &p_program, const QString &p_self, int p_runs)
{
    // One connection for all runs: an X server with no client left resets itself and
    // refuses connections for a moment.
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return false;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const bool done = compareStartUp(display, p_program, p_self, p_runs);
    XCloseDisplay(display);
    return done;
}

QString makeTone(const QString &p_folder)
{
    const QString file = QDir(p_folder).filePath(QStringLiteral("song.wav"));
    return makeBenchStereoTone(file, 60) ? file : QString();
}

int measureIdle(int argc, char **argv, const QString &p_tone)
{
    ZuApplication app(argc, argv);
    if (!app.startUp()) {
        std::fprintf(stderr, "the start-up failed\n");
        return 1;
    }
    int result = 0;
    {
        ZuMainWindow window;
        window.show();
        runEventLoop(SettleMs);
        std::printf("idle main window:          %.3f CPU-s in 10 s (goal <= 0.05)\n", measureCpu());
        std::fflush(stdout);

        ZuMedia *media = ZuMedia::createFromFile(p_tone);
        if (!media) {
            std::fprintf(stderr, "cannot probe the tone\n");
            result = 1;
        } else {
            ZuVideoCutToolDialog dialog(&window, media, nullptr);
            dialog.show();
            auto *player = dialog.findChild<ZuFFVideoPlayerWidget *>(QStringLiteral("video_player"));
            auto *play = dialog.findChild<QPushButton *>(QStringLiteral("play"));
            if (!player || !play ||
                !waitFor([&] { return dialog.isPlayerReady() && player->isPaused() && !player->isSeeking(); },
                         30000)) {
                std::fprintf(stderr, "the cut tool did not come to rest paused\n");
                result = 1;
            } else {
                runEventLoop(SettleMs);
                std::printf("cut tool open and paused:  %.3f CPU-s in 10 s (goal <= 0.05)\n", measureCpu());
                std::fflush(stdout);
                play->click();
                if (!waitFor([&] { return !player->isPaused(); }, 10000)) {
                    std::fprintf(stderr, "the cut tool does not play\n");
                    result = 1;
                } else {
                    std::printf("cut tool playing the WAV:  %.3f CPU-s in 10 s\n", measureCpu());
                }
            }
            dialog.hide();
        }
        delete media;
    }
    app.shutDown();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && !std::strcmp(argv[1], "--bare-window")) {
        return bareWindow(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run -a\n");
        return 1;
    }
    const QString self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    QString program = QFileInfo(self).dir().filePath(QStringLiteral("../kelvaro"));
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--program")) {
            program = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--runs")) {
            runs = qMax(1, QByteArray(argv[++i]).toInt());
        }
    }
    program = QFileInfo(program).absoluteFilePath();

    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("SDL_AUDIODRIVER", "dummy");
    // Run from the home, where no translations lie: both windows start the same way.
    QDir::setCurrent(home.path());
    std::printf("load average at start: %.2f\n", loadAverage());

    const QString tone = makeTone(home.path());
    if (tone.isEmpty()) {
        return 1;
    }
    if (!compareStartUp(program, self, runs)) {
        return 1;
    }
    // The timed programs ran under a home of their own; the window here gets a fresh one.
    QTemporaryDir ownHome;
    qputenv("HOME", ownHome.path().toLocal8Bit());
    const int result = measureIdle(argc, argv, tone);
    std::printf("load average at end: %.2f\n", loadAverage());
    return result;
}
