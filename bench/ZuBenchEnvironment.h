#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include <spawn.h>
#include <sys/time.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include "mainwindow/ZuMainWindow.h"
#include "platform/ZuFFmpegProgram.h"
#include "presets/ZuConversionPresetChooseDialog.h"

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

// Shows the main window and picks the preset in its chooser, as for the rows added next;
// false when there is no chooser.
inline bool showWithPreset(ZuMainWindow &p_window, const QString &p_preset)
{
    p_window.show();
    p_window.on_convert_preset_clicked();
    if (!p_window.convertPresetChooseDialog()) {
        std::fprintf(stderr, "no preset chooser\n");
        return false;
    }
    emit p_window.convertPresetChooseDialog()->sPresetSelected(p_preset);
    return true;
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

// Writes sine tones as WAV files, one ffmpeg per core at a time: file i lasts p_seconds(i)
// at the given sample rate and channel count. False when one failed.
inline bool makeBenchWavs(const std::vector<QString> &p_paths, const std::function<double(int)> &p_seconds,
                          int p_sampleRate = 44100, int p_channels = 2)
{
    const size_t batch = static_cast<size_t>(std::max(1, QThread::idealThreadCount()));
    for (size_t first = 0; first < p_paths.size(); first += batch) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (size_t i = first; i < std::min(p_paths.size(), first + batch); ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(ZuFFmpegProgram::path(),
                           {"-nostdin", "-hide_banner", "-v", "error", "-y", "-f", "lavfi", "-i",
                            QString("sine=frequency=%1:sample_rate=%2:duration=%3")
                                .arg(220 + 10 * static_cast<int>(i % 50))
                                .arg(p_sampleRate)
                                .arg(p_seconds(static_cast<int>(i))),
                            "-ac", QString::number(p_channels), p_paths[i]});
            processes.push_back(std::move(process));
        }
        for (const auto &process : processes) {
            if (!process->waitForFinished(120000) || process->exitStatus() != QProcess::NormalExit ||
                process->exitCode() != 0) {
                std::fprintf(stderr, "cannot generate WAV files with %s\n",
                             qPrintable(ZuFFmpegProgram::path()));
                return false;
            }
        }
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

inline double benchMedian(std::vector<double> p_values)
{
    if (p_values.empty()) {
        return 0.0;
    }
    std::sort(p_values.begin(), p_values.end());
    const size_t middle = p_values.size() / 2;
    return p_values.size() % 2 ? p_values[middle] : (p_values[middle - 1] + p_values[middle]) / 2;
}

// CPU time of the calling thread: what the window's own work costs, whatever the load of the
// machine does to the wall-clock figures.
inline qint64 benchThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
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
