#pragma once

#include <QList>
#include <QPair>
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

    // A second of sine at 48 kHz in this codec (libvorbis, libopus, ...) whose audio stream
    // carries these tags, as Ogg and Opus files keep them. The tags go through a metadata
    // file, so a value may be longer than a program's argument can be, and there may be
    // more than a program's arguments can hold. With videoSource (a lavfi source), an
    // MPEG-4 video stream of it comes first.
    static bool withStreamTags(const QString &outputPath, const QString &audioCodec,
                               const QList<QPair<QString, QString>> &tags,
                               const QString &videoSource = QString());

    // count tags "T01", "T02", ... of length letters each, for more tags than a
    // program's arguments can hold.
    static QList<QPair<QString, QString>> numberedTags(int count, int length);

    // The system's ffmpeg program, ignoring KELVARO_FFMPEG (which tests may point at a fake).
    static QString ffmpegProgram();
};
