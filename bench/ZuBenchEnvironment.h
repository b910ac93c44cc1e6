#pragma once

#include <cstdio>

#include <vector>

#include <spawn.h>
#include <sys/time.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

extern char **environ;

// Runs a benchmark like the tests: a private HOME, and Qt's offscreen platform with SDL's
// dummy drivers unless a platform is chosen in the environment.
inline void prepareBenchEnvironment(const QString &p_home)
{
    qputenv("HOME", p_home.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("SDL_VIDEODRIVER", "dummy");
}

// A 3 s stereo sine tone as a WAV file, made by the ffmpeg program.
inline bool makeBenchTone(const QString &p_path)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=d=3", "-ac", "2", p_path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return false;
    }
    return true;
}

// Two tones a fifth apart, one per channel, as a WAV file of the given length.
inline bool makeBenchStereoTone(const QString &p_path, int p_seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("sine=frequency=220:duration=%1").arg(p_seconds), "-f", "lavfi", "-i",
                  QStringLiteral("sine=frequency=330:duration=%1").arg(p_seconds), "-filter_complex",
                  "amerge=inputs=2", p_path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make the file\n");
        return false;
    }
    return true;
}

// A time value of the resource usage in seconds.
inline double benchSeconds(const timeval &p_time)
{
    return double(p_time.tv_sec) + double(p_time.tv_usec) / 1e6;
}

// Starts a program (looked up in PATH) with this process's environment; its id, or -1.
inline pid_t spawnBenchChild(const QStringList &p_arguments)
{
    QList<QByteArray> storage;
    std::vector<char *> argv;
    for (const QString &argument : p_arguments) {
        storage << argument.toLocal8Bit();
    }
    for (QByteArray &argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}
