// How long the program takes to end when the session asks it to during a conversion: a
// copy of this bench runs the program's window as its main does, adds four WAV files of ten
// minutes, converts them with the built-in MP3 preset four at a time and, once every task
// has made progress, is sent SIGTERM or SIGINT, to it alone (a logout, kill) or to its
// process group (Ctrl+C in a terminal, which reaches its ffmpeg children too). The figure is
// the time from the signal to the end of the process. With --vs the same is measured for
// another build of this bench (an older version of the program), the two taking turns, and
// the median of the ratios pair by pair is printed.
//
//   bench_exit [--vs OTHER_BENCH_EXIT] [--placing] [--again MS] [rounds (5)]
//              [minutes of each file (10)] [cases (term,int,group-term,group-int)]
//
// --placing sends the signal as soon as a worker gives a finished file its name instead
// (short files end sooner); --again sends the signal a second time after that many
// milliseconds when the program still runs, as a session manager or an impatient user does.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "bench/ZuBenchEnvironment.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionProgressProgressCell.h"
#include "mainwindow/ZuMainWindow.h"

namespace {

constexpr int kFiles = 4;
// What the parent tells the copy that runs the program: its folder, and when to report.
const char kFolderVariable[] = "KELVARO_BENCH_EXIT_FOLDER";
const char kPlacingVariable[] = "KELVARO_BENCH_EXIT_PLACING";

struct Options
{
    QString other;
    bool placing = false;
    int againMs = -1;
    int rounds = 5;
    int minutes = 10;
    QStringList cases{"term", "int", "group-term", "group-int"};
};

// Every task of the shown run has made progress.
bool allTasksProgress()
{
    auto *dialog = qobject_cast<ZuConversionProgressDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        return false;
    }
    for (int row = 0; row < kFiles; ++row) {
        ZuConversionProgressProgressCell *cell = dialog->progressCell(row);
        if (!cell || cell->progressBar()->value() <= 0) {
            return false;
        }
    }
    return true;
}

// The program as its main runs it, with the files added and the conversion started; tells
// the parent on its standard output once every task converts, or a file is being placed.
int runProgram(int argc, char **argv, const QString &p_folder, bool p_placing)
{
    ZuApplication app(argc, argv);
    app.setAppDataPathOverride(p_folder + "/data");
    if (!app.startUp()) {
        return -1;
    }
    app.settings()->setOutputFolder(p_folder + "/out");
    app.settings()->setMaxSimultanousRunningConvertTasks(kFiles);
    int result = 0;
    {
        ZuMainWindow window;
        if (!showWithPreset(window, QStringLiteral("MP3 (*.mp3)"))) {
            return 1;
        }
        window.addMedia({{p_folder + "/in", ZuMediaEntry::Folder}});
        if (window.rowWidgets().size() != kFiles) {
            std::fprintf(stderr, "%d rows\n", int(window.rowWidgets().size()));
            return 1;
        }
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, p_placing] {
            // The only work of the global pool is a finished file being given its name.
            const bool ready =
                p_placing ? QThreadPool::globalInstance()->activeThreadCount() > 0 : allTasksProgress();
            if (ready) {
                watch.stop();
                std::puts("ready");
                std::fflush(stdout);
            }
        });
        QTimer::singleShot(0, &window, [&window, &watch, p_placing] {
            watch.start(p_placing ? 1 : 20);
            window.findChild<QPushButton *>("convert")->click();
        });
        result = app.exec();
    }
    app.shutDown();
    return result;
}

// Starts a copy of the bench (this one or the other build), waits until it is ready, sends
// the signal and returns the seconds until it has ended; -1 when it did not come so far.
double timeEnd(const QString &p_bench, const QString &p_folder, int p_signal, bool p_group,
               const Options &p_options, QString &p_ending)
{
    QDir(p_folder + "/out").removeRecursively();
    QDir(p_folder + "/data").removeRecursively();
    QDir().mkpath(p_folder + "/out");
    int toParent[2];
    if (::pipe(toParent) != 0) {
        return -1;
    }
    const QByteArray log = QFile::encodeName(p_folder + "/program.log");
    const QByteArray program = QFile::encodeName(p_bench);
    const QByteArray folder = QFile::encodeName(p_folder);
    const pid_t child = ::fork();
    if (child == 0) {
        // A group of its own, as a program started from a terminal or a desktop has.
        ::setpgid(0, 0);
        ::dup2(toParent[1], STDOUT_FILENO);
        const int logFile = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (logFile >= 0) {
            ::dup2(logFile, STDERR_FILENO);
        }
        ::close(toParent[0]);
        ::close(toParent[1]);
        ::setenv(kFolderVariable, folder.constData(), 1);
        if (p_options.placing) {
            ::setenv(kPlacingVariable, "1", 1);
        }
        ::execl(program.constData(), program.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(toParent[1]);
    char buffer[16] = {};
    ssize_t got = 0;
    while ((got = ::read(toParent[0], buffer, sizeof buffer - 1)) < 0 && errno == EINTR) {
    }
    ::close(toParent[0]);
    int status = 0;
    if (got <= 0 || std::strncmp(buffer, "ready", 5) != 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFile written(QFile::decodeName(log));
        const QByteArray said =
            written.open(QIODevice::ReadOnly) ? written.readAll().right(2000) : QByteArray();
        p_ending = QStringLiteral("did not get so far: ") + QString::fromLocal8Bit(said);
        return -1;
    }
    const pid_t target = p_group ? -child : child;
    QElapsedTimer timer;
    timer.start();
    ::kill(target, p_signal);
    bool again = p_options.againMs >= 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, again ? WNOHANG : 0);
        if (ended == child || (ended < 0 && errno != EINTR)) {
            break;
        }
        if (again && timer.elapsed() >= p_options.againMs) {
            ::kill(target, p_signal);
            again = false;
        } else if (again) {
            QThread::usleep(200);
        }
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    p_ending = WIFEXITED(status) ? QStringLiteral("exit %1").arg(WEXITSTATUS(status))
                                 : QStringLiteral("signal %1").arg(WTERMSIG(status));
    return seconds;
}

bool parseOptions(int argc, char **argv, Options &p_options)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    while (!arguments.isEmpty() && arguments.first().startsWith("--")) {
        const QString option = arguments.takeFirst();
        if (option == "--placing") {
            p_options.placing = true;
        } else if (option == "--vs" && !arguments.isEmpty()) {
            p_options.other = QFileInfo(arguments.takeFirst()).absoluteFilePath();
        } else if (option == "--again" && !arguments.isEmpty()) {
            p_options.againMs = arguments.takeFirst().toInt();
        } else {
            return false;
        }
    }
    p_options.rounds = arguments.value(0, QString::number(p_options.rounds)).toInt();
    p_options.minutes = arguments.value(1, QString::number(p_options.minutes)).toInt();
    if (arguments.size() > 2) {
        p_options.cases = arguments.at(2).split(',');
    }
    return p_options.rounds > 0 && p_options.minutes > 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray childFolder = qgetenv(kFolderVariable);
    if (!childFolder.isEmpty()) {
        const QString folder = QFile::decodeName(childFolder);
        prepareBenchEnvironment(folder + "/home");
        QDir().mkpath(folder + "/runtime");
        QFile::setPermissions(folder + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder + "/runtime"));
        return runProgram(argc, argv, folder, qEnvironmentVariableIsSet(kPlacingVariable));
    }
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_exit [--vs OTHER_BENCH_EXIT] [--placing] [--again MS] [rounds] [minutes] "
                     "[cases]\n");
        return 2;
    }
    QTemporaryDir work;
    const QString folder = work.path();
    QDir().mkpath(folder + "/in");
    QDir().mkpath(folder + "/home");
    std::vector<QString> inputs;
    for (int i = 0; i < kFiles; ++i) {
        inputs.push_back(QStringLiteral("%1/in/tone%2.wav").arg(folder).arg(i));
    }
    const double seconds = options.minutes * 60.0;
    if (!makeBenchWavs(
            inputs, [seconds](int) { return seconds; }, 44100, 1)) {
        return 1;
    }
    QStringList benches{QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath()};
    if (!options.other.isEmpty()) {
        benches << options.other;
    }
    std::printf("%d files of %d minutes, WAV to MP3, %d at a time; the signal %s%s; seconds from the "
                "signal to the end\n",
                kFiles, options.minutes, kFiles,
                options.placing ? "once a file is being given its name" : "once every task converts",
                options.againMs >= 0 ? qPrintable(QString(", again after %1 ms").arg(options.againMs)) : "");
    struct Case
    {
        int signal;
        bool group;
        const char *key;
        const char *name;
    };
    const Case cases[] = {{SIGTERM, false, "term", "SIGTERM to the program"},
                          {SIGINT, false, "int", "SIGINT to the program"},
                          {SIGTERM, true, "group-term", "SIGTERM to its group"},
                          {SIGINT, true, "group-int", "SIGINT to its group"}};
    bool allGood = true;
    for (const Case &benchCase : cases) {
        if (!options.cases.contains(benchCase.key)) {
            continue;
        }
        std::vector<std::vector<double>> times(benches.size());
        std::vector<double> ratios;
        for (int round = 0; round < options.rounds; ++round) {
            // Which build goes first alternates, so a drift of the machine's speed hits both.
            std::vector<double> pair(benches.size(), -1);
            for (int turn = 0; turn < benches.size(); ++turn) {
                const int which = (turn + round) % benches.size();
                QString ending;
                const double taken =
                    timeEnd(benches.at(which), folder, benchCase.signal, benchCase.group, options, ending);
                std::printf("  %s, %s build: %.3f (%s)\n", benchCase.name, which == 0 ? "this" : "other",
                            taken, qPrintable(ending));
                std::fflush(stdout);
                if (taken < 0) {
                    allGood = false;
                    continue;
                }
                pair[which] = taken;
                times[which].push_back(taken);
            }
            if (benches.size() == 2 && pair[0] > 0 && pair[1] > 0) {
                ratios.push_back(pair[0] / pair[1]);
            }
        }
        std::printf("%s: this build median %.3f s", benchCase.name, benchMedian(times[0]));
        if (benches.size() == 2) {
            std::printf(", other build median %.3f s, ratio this/other median %.2f", benchMedian(times[1]),
                        benchMedian(ratios));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return allGood ? 0 : 1;
}
