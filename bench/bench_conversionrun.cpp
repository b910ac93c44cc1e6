// Wall time of a conversion run as the user makes it: a folder of generated WAV files added
// through the main window, the built-in MP3 preset, Convert, and the progress window until
// it has closed; against the same ffmpeg argument lists (planned by the same run, fixed
// options included, without a progress receiver) run by a plain parallel runner of
// posix_spawn and waitpid in the same process. The two sides alternate which goes first;
// for each limit of simultaneous tasks the medians of the rounds are printed with the
// median ratio. Two cases: many short files (0.3 to 3 s, 8 kHz mono, like speech prompts),
// where what the window does between two tasks shows, and a few long ones (60 s), where the
// conversions dominate; each on its own and beside a busy loop on every core, as users
// convert while doing other things.
//
//   bench_conversionrun [short files (300)] [long files (8)] [rounds (3)] [limits (1,4,cores)]
//                       [loads: quiet, busy or both (both)]
//
// A count of 0 leaves its case out. The figures of the window's side also give the CPU time
// the window's thread spent, and every run checks that the window showed every task as done.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "bench/ZuBenchEnvironment.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionProgressStatusCell.h"
#include "conversion/ZuConversionRun.h"
#include "conversion/ZuConversionRunAsker.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaAdder.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "platform/ZuFFmpegProgram.h"

extern char **environ;

namespace {

const QStringList kTaskPrefix{"-y", "-nostdin", "-hide_banner", "-v", "error", "-nostats"};

// Plans without questions: the output folder of the planning is empty.
class BenchAsker : public ZuConversionRunAsker
{
public:
    void showError(const QString &p_message) override
    {
        std::fprintf(stderr, "planning refused: %s\n", qPrintable(p_message));
    }
    Answer askOverwrite(const QString &p_fileName) override
    {
        std::fprintf(stderr, "unexpected question about %s\n", qPrintable(p_fileName));
        return Cancel;
    }
    bool chooseDvdConversionMode() override { return false; }
};

// Page faults of the calling thread.
long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

QString loadAverage()
{
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly)) {
        return "?";
    }
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

void emptyFolder(const QString &p_folder)
{
    QDir dir(p_folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        dir.remove(name);
    }
}

// A busy loop on every core while it lives, each in a process of its own, as other
// programs of the user would run.
class BusyLoops
{
public:
    explicit BusyLoops(int p_count)
    {
        for (int i = 0; i < p_count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                volatile unsigned long long counter = 0;
                for (;;) {
                    counter = counter + 1;
                }
            }
            if (child > 0) {
                m_children.push_back(child);
            }
        }
    }
    ~BusyLoops()
    {
        for (pid_t child : m_children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

private:
    std::vector<pid_t> m_children;
};

// The plain runner: at most p_limit ffmpeg processes at a time, started with posix_spawn,
// their output thrown away, reaped with waitpid. Seconds for all lines; false in p_allGood
// when one failed.
double runPlain(const std::vector<QStringList> &p_lines, int p_limit, bool &p_allGood)
{
    const QByteArray program = ZuFFmpegProgram::path().toLocal8Bit();
    std::vector<std::vector<QByteArray>> encoded;
    for (const QStringList &line : p_lines) {
        std::vector<QByteArray> arguments{program};
        for (const QString &argument : kTaskPrefix + line) {
            arguments.push_back(argument.toLocal8Bit());
        }
        encoded.push_back(std::move(arguments));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    QElapsedTimer timer;
    timer.start();
    std::set<pid_t> running;
    size_t next = 0;
    while (next < encoded.size() || !running.empty()) {
        while (static_cast<int>(running.size()) < p_limit && next < encoded.size()) {
            std::vector<char *> argv;
            for (QByteArray &argument : encoded[next]) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ++next;
            pid_t pid = 0;
            if (posix_spawnp(&pid, program.constData(), &actions, nullptr, argv.data(), environ) != 0) {
                p_allGood = false;
                continue;
            }
            running.insert(pid);
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (running.erase(ended) && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            p_allGood = false;
        }
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

struct WindowRun
{
    double seconds = 0.0;
    qint64 guiCpuMs = 0;
    long faults = 0;
    int rows = 0;
    int done = 0;
};

// Closes the progress window as soon as its Close button shows, and counts the rows that
// read "Done" at that moment.
class ProgressCloser : public QObject
{
public:
    int rows = 0;
    int done = 0;

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_event->type() != QEvent::Show || p_watched->objectName() != QLatin1String("close")) {
            return false;
        }
        // The title bar has a close button of that name too.
        auto *button = qobject_cast<QPushButton *>(p_watched);
        auto *dialog = button ? qobject_cast<ZuConversionProgressDialog *>(button->window()) : nullptr;
        if (!dialog || !button->parentWidget() || button->parentWidget()->objectName() != "bot_area") {
            return false;
        }
        rows = 0;
        done = 0;
        while (ZuConversionProgressStatusCell *cell = dialog->statusCell(rows)) {
            ++rows;
            if (cell->statusText() == QLatin1String("Done")) {
                ++done;
            }
        }
        QTimer::singleShot(0, button, &QPushButton::click);
        return false;
    }
};

WindowRun runWindow(ZuMainWindow &p_window, const QString &p_output, int p_limit)
{
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setOutputFolder(p_output);
    settings->setMaxSimultanousRunningConvertTasks(p_limit);
    emptyFolder(p_output);
    ProgressCloser closer;
    qApp->installEventFilter(&closer);
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuBefore = benchThreadCpuMilliseconds();
    const long faultsBefore = threadFaults();
    p_window.findChild<QPushButton *>("convert")->click();
    WindowRun run;
    run.faults = threadFaults() - faultsBefore;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.guiCpuMs = benchThreadCpuMilliseconds() - cpuBefore;
    qApp->removeEventFilter(&closer);
    run.rows = closer.rows;
    run.done = closer.done;
    return run;
}

// The argument lists the window's run starts, without the fixed options, planned for the
// given output folder.
std::vector<QStringList> plannedLines(ZuMainWindow &p_window, const QString &p_output)
{
    ZuApplication::instance()->settings()->setOutputFolder(p_output);
    emptyFolder(p_output);
    QVector<ZuMedia *> rows;
    for (ZuMediaListItemWidget *row : p_window.rowWidgets()) {
        if (row->media()) {
            rows.append(row->media());
        }
    }
    BenchAsker asker;
    ZuConversionRun run(ZuApplication::instance()->settings(), &asker);
    std::vector<QStringList> lines;
    if (!run.plan(p_window.mediaList(), rows, false)) {
        return lines;
    }
    for (const ZuFFHelper::ZuFFAsyncTask *task : run.queue()->tasks()) {
        lines.push_back(task->command().arguments());
    }
    return lines;
}

// Adds the folder through the window as the user does and waits until every thumbnail has
// been made, so that no thumbnail process runs beside the conversions.
bool addFolder(ZuMainWindow &p_window, const QString &p_folder, int p_count)
{
    p_window.addMedia({{p_folder, ZuMediaEntry::Folder}});
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        bool busy = false;
        for (ZuMediaListItemWidget *row : p_window.rowWidgets()) {
            if (row->media() && (row->media()->previewState() == PreviewStatePending ||
                                 row->media()->previewState() == PreviewStateGenerating)) {
                busy = true;
                break;
            }
        }
        if (!busy || waited.elapsed() > 600000) {
            break;
        }
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (p_window.rowWidgets().size() != p_count) {
        std::fprintf(stderr, "%d rows after adding %d files\n", int(p_window.rowWidgets().size()), p_count);
        return false;
    }
    return true;
}

struct Options
{
    int shortFiles = 300;
    int longFiles = 8;
    int rounds = 3;
    std::vector<int> limits;
    bool quiet = true;
    bool busy = true;
};

// Both sides for every limit, alternating which goes first; false when a conversion failed
// or the window did not show every result.
bool runCase(const QString &p_title, ZuMainWindow &p_window, const QString &p_windowOutput,
             const std::vector<QStringList> &p_lines, const Options &p_options, bool p_busy)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    std::printf("%s%s, %d rounds per limit, load before %s\n", qPrintable(p_title),
                p_busy ? QString(", beside %1 busy loops").arg(cores).toLocal8Bit().constData() : "",
                p_options.rounds, qPrintable(loadAverage()));
    std::fflush(stdout);
    std::unique_ptr<BusyLoops> loops(p_busy ? new BusyLoops(cores) : nullptr);
    bool allGood = true;
    for (int limit : p_options.limits) {
        std::vector<double> windowTimes;
        std::vector<double> plainTimes;
        std::vector<double> ratios;
        std::vector<double> cpu;
        for (int round = 0; round < p_options.rounds; ++round) {
            WindowRun window;
            double plain = 0.0;
            if (round % 2 == 0) {
                window = runWindow(p_window, p_windowOutput, limit);
                plain = runPlain(p_lines, limit, allGood);
            } else {
                plain = runPlain(p_lines, limit, allGood);
                window = runWindow(p_window, p_windowOutput, limit);
            }
            if (window.rows != static_cast<int>(p_lines.size()) || window.done != window.rows) {
                std::printf("  the window showed %d of %d rows, %d done\n", window.rows, int(p_lines.size()),
                            window.done);
                allGood = false;
            }
            windowTimes.push_back(window.seconds);
            plainTimes.push_back(plain);
            ratios.push_back(window.seconds / plain);
            cpu.push_back(double(window.guiCpuMs));
            std::printf("  limit %2d round %d: window %7.3f s (its thread busy %5lld ms, %6ld page faults)  "
                        "plain %7.3f s  "
                        "ratio %.3f\n",
                        limit, round + 1, window.seconds, static_cast<long long>(window.guiCpuMs),
                        window.faults, plain, window.seconds / plain);
            std::fflush(stdout);
        }
        std::printf("limit %2d: window %.3f s, plain %.3f s (medians), window's thread %.0f ms, median ratio "
                    "%.3f\n",
                    limit, benchMedian(windowTimes), benchMedian(plainTimes), benchMedian(cpu),
                    benchMedian(ratios));
        std::fflush(stdout);
    }
    loops.reset();
    std::printf("load after %s\n", qPrintable(loadAverage()));
    return allGood;
}

Options parseOptions(const QStringList &p_arguments)
{
    Options options;
    const int cores = std::max(1, QThread::idealThreadCount());
    if (p_arguments.size() > 1) {
        options.shortFiles = std::max(0, p_arguments.at(1).toInt());
    }
    if (p_arguments.size() > 2) {
        options.longFiles = std::max(0, p_arguments.at(2).toInt());
    }
    if (p_arguments.size() > 3) {
        options.rounds = std::max(1, p_arguments.at(3).toInt());
    }
    if (p_arguments.size() > 4) {
        for (const QString &limit : p_arguments.at(4).split(',', Qt::SkipEmptyParts)) {
            options.limits.push_back(std::clamp(limit.toInt(), 1, 10));
        }
    }
    if (options.limits.empty()) {
        options.limits = {1, 4, std::min(cores, 10)};
    }
    if (p_arguments.size() > 5) {
        options.quiet = p_arguments.at(5) != "busy";
        options.busy = p_arguments.at(5) != "quiet";
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareBenchEnvironment(home.path());
    ZuApplication app(argc, argv);
    if (!app.startUp()) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    const Options options = parseOptions(app.arguments());
    std::printf("cores: %d, ffmpeg: %s\n", QThread::idealThreadCount(), qPrintable(ZuFFmpegProgram::path()));

    struct Case
    {
        QString name;
        int count;
        std::function<double(int)> seconds;
        int sampleRate;
        int channels;
    };
    const std::vector<Case> cases{
        // 0.3 to 3 s in steps of 0.1 s.
        {"short", options.shortFiles, [](int p_index) { return 0.3 + (p_index % 28) * 0.1; }, 8000, 1},
        {"long", options.longFiles, [](int) { return 60.0; }, 44100, 2},
    };
    bool allGood = true;
    for (const Case &benchCase : cases) {
        if (benchCase.count <= 0) {
            continue;
        }
        const QString folder = home.filePath("media-" + benchCase.name);
        const QString windowOutput = home.filePath("out-window-" + benchCase.name);
        const QString plainOutput = home.filePath("out-plain-" + benchCase.name);
        QDir().mkpath(folder);
        QDir().mkpath(windowOutput);
        QDir().mkpath(plainOutput);
        std::vector<QString> inputs;
        for (int i = 0; i < benchCase.count; ++i) {
            inputs.push_back(
                QString("%1/%2%3.wav").arg(folder, benchCase.name).arg(i, 4, 10, QLatin1Char('0')));
        }
        if (!makeBenchWavs(inputs, benchCase.seconds, benchCase.sampleRate, benchCase.channels)) {
            return 1;
        }

        ZuMainWindow window;
        if (!showWithPreset(window, QStringLiteral("MP3 (*.mp3)"))) {
            return 1;
        }
        if (!addFolder(window, folder, benchCase.count)) {
            return 1;
        }
        const std::vector<QStringList> lines = plannedLines(window, plainOutput);
        if (static_cast<int>(lines.size()) != benchCase.count) {
            std::fprintf(stderr, "planned %d of %d files\n", int(lines.size()), benchCase.count);
            return 1;
        }
        std::printf("first line: ffmpeg %s\n", qPrintable((kTaskPrefix + lines.front()).join(' ')));
        const QString title =
            benchCase.name == "short"
                ? QString("%1 files of 0.3 to 3 s, 8 kHz mono WAV to MP3").arg(benchCase.count)
                : QString("%1 files of 60 s, 44.1 kHz stereo WAV to MP3").arg(benchCase.count);
        for (bool busy : {false, true}) {
            if ((busy && !options.busy) || (!busy && !options.quiet)) {
                continue;
            }
            allGood = runCase(title, window, windowOutput, lines, options, busy) && allGood;
        }
    }
    app.shutDown();
    if (!allGood) {
        std::printf("some conversions failed or were not shown\n");
        return 1;
    }
    return 0;
}
