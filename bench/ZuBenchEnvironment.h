#pragma once

#include <cstdio>

#include <QByteArray>
#include <QProcess>
#include <QString>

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
