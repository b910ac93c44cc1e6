#pragma once

#include <QString>
#include <QStringList>

// Makes media fixtures at test time with the real ffmpeg program and its lavfi sources
// (sine, anullsrc, testsrc), so no media file is ever committed.
class ZuTestMedia
{
public:
    // Runs "ffmpeg -nostdin -hide_banner -v error -y <arguments> <outputPath>".
    // On failure the reason goes to qWarning and false is returned.
    static bool generate(const QString &outputPath, const QStringList &arguments);

    // A sine tone of the given length; the container follows the file's suffix.
    static bool sine(const QString &outputPath, double seconds, int sampleRate = 44100, int channels = 1,
                     const QStringList &outputArguments = {});

    // The system's ffmpeg program, ignoring KELVARO_FFMPEG (which tests may point at a fake).
    static QString ffmpegProgram();
};
