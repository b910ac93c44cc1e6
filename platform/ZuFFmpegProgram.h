#pragma once

#include <QString>

// Where the ffmpeg command-line program is.
class ZuFFmpegProgram
{
public:
    // The program to start: the environment variable KELVARO_FFMPEG when set and not
    // empty, otherwise "ffmpeg" found on PATH. When it is not found the bare name is
    // returned, so starting it fails with QProcess::FailedToStart.
    static QString path();

    // The program's name as command lines show it.
    static QString displayName();
};
