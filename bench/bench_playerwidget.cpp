// Plays a 60 s stereo audio file as waves in the player widget, against the ffplay program
// playing the same file as waves in a window of the same size, on the same X display, both
// with SDL's dummy audio driver. Prints the CPU-time ratio and the peak-memory difference.
// Run it under an X server, for example: xvfb-run -a ./bench_playerwidget
#include <cstdio>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <SDL.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "bench/ZuBenchEnvironment.h"
#include "platform/ZuDisplayPlatform.h"
#include "player/VideoState.h"
#include "player/ZuFFVideoPlayerWidget.h"

namespace {

// The window size, passed to ffplay as -x and -y and to the widget's resize, so that both sides
// draw waves over the same area.
constexpr int Width = 640;
constexpr int Height = 480;

// One run's figures; ok stays false when the run could not be started or waited for, or when the
// child did not exit with status 0, and main then stops with exit code 1.
struct Usage
{
    double cpu = 0;     // user and system seconds
    double wall = 0;    // seconds
    double peakMiB = 0; // resident set
    bool ok = false;
};

// The program as a child of its own, so its resource usage is its alone.
Usage runChild(const QStringList &p_arguments)
{
    Usage usage;
    QElapsedTimer wall;
    wall.start();
    // A negative pid means the child could not be started, which leaves usage at its defaults with
    // ok false.
    const pid_t pid = spawnBenchChild(p_arguments);
    if (pid < 0) {
        return usage;
    }
    int status = 0;
    rusage resources{};
    // wait4 blocks until that child ends and fills resources with the child's usage alone, unlike
    // getrusage on this process.
    if (wait4(pid, &status, 0, &resources) != pid) {
        return usage;
    }
    usage.wall = wall.elapsed() / 1000.0;
    usage.cpu = benchSeconds(resources.ru_utime) + benchSeconds(resources.ru_stime);
    // On Linux ru_maxrss counts KiB, so dividing by 1024 gives MiB; for example, 51200 KiB gives
    // 50.0 MiB.
    usage.peakMiB = resources.ru_maxrss / 1024.0;
    // Only a normal exit with status 0 counts; a child killed by a signal gives ok false even
    // though its figures are filled in.
    usage.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return usage;
}

Usage playInWidget(const QString &p_file)
{
    Usage usage;
    ZuFFVideoPlayerWidget widget;
    widget.resize(Width, Height);
    widget.show();
    // Without a renderer the widget has nothing to draw the waves with, so the run ends here with
    // ok false.
    if (!widget.sdlRenderer()) {
        std::fprintf(stderr, "the widget has no renderer: is this an X display?\n");
        return usage;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(widget.sdlRenderer(), &info);
    std::printf("renderer: %s\n", info.name);
    {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        QEventLoop idle;
        QTimer::singleShot(5000, &idle, &QEventLoop::quit);
        idle.exec();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        std::printf("idle widget: %.2f s CPU in 5 s\n",
                    benchSeconds(after.ru_utime) - benchSeconds(before.ru_utime) +
                        benchSeconds(after.ru_stime) - benchSeconds(before.ru_stime));
    }
    QEventLoop playing;
    // The nested loop runs until the widget reports the media closed, which -autoexit in the
    // command line below asks for at the end of the file.
    QObject::connect(&widget, &ZuFFVideoPlayerWidget::sMediaClosed, &playing, &QEventLoop::quit);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer wall;
    wall.start();
    widget.playMedia((QStringLiteral("ffplay.exe -autoexit -showmode waves ") +
                      ZuFFHelper::ZuFFCommandLineUtil::quoteArgument(p_file))
                         .toStdWString());
    playing.exec();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    usage.wall = wall.elapsed() / 1000.0;
    // User plus system time taken before and after playback and subtracted, so start-up and the
    // idle phase are left out.
    usage.cpu = benchSeconds(after.ru_utime) - benchSeconds(before.ru_utime) + benchSeconds(after.ru_stime) -
                benchSeconds(before.ru_stime);
    // Unlike cpu, this peak covers the whole process since it started, as the report line states.
    usage.peakMiB = after.ru_maxrss / 1024.0;
    usage.ok = true;
    return usage;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run -a\n");
        return 1;
    }
    // Set before QApplication and SDL_Init read them, so that Qt and SDL both use the X display
    // and no sound device is opened.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("SDL_VIDEODRIVER", "x11");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ZuDisplayPlatform::configureSdl(QGuiApplication::platformName());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // Created after SDL_Init and destroyed before SDL_Quit, around both runs.
    ZuFFVideoPlayer::VideoState::createAudioDeviceMutex();

    // The length in seconds may be given as the only argument.
    const int length = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 60;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("song.wav"));
    if (!makeBenchStereoTone(file, length)) {
        return 1;
    }

    // ffplay runs first, in a separate process, so its figures hold none of this program's memory
    // or CPU time.
    const Usage baseline = runChild({"ffplay", "-v", "error", "-x", QString::number(Width), "-y",
                                     QString::number(Height), "-showmode", "waves", "-autoexit", file});
    if (!baseline.ok) {
        std::fprintf(stderr, "ffplay failed\n");
        return 1;
    }
    const Usage ours = playInWidget(file);
    if (!ours.ok) {
        return 1;
    }
    ZuFFVideoPlayer::VideoState::destroyAudioDeviceMutex();
    SDL_Quit();

    std::printf("%d s of stereo waves in %dx%d\n", length, Width, Height);
    std::printf("ffplay:        %6.2f s CPU in %5.1f s, peak %6.1f MiB\n", baseline.cpu, baseline.wall,
                baseline.peakMiB);
    std::printf("player widget: %6.2f s CPU in %5.1f s, peak %6.1f MiB (the whole program)\n", ours.cpu,
                ours.wall, ours.peakMiB);
    // Above 1 when the widget takes more CPU than ffplay; for example, 12.0 s against 10.0 s
    // prints 1.20.
    std::printf("CPU-time ratio widget / ffplay: %.2f (goal <= 1.0)\n", ours.cpu / baseline.cpu);
    // The + flag always prints the sign; for example, 80.5 MiB against 60.0 MiB prints +20.5.
    std::printf("peak-memory difference widget - ffplay: %+.1f MiB (goal <= 30)\n",
                ours.peakMiB - baseline.peakMiB);
    return 0;
}
