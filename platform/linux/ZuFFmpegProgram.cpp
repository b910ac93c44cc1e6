/*
 * Finds ffmpeg: KELVARO_FFMPEG wins when set, then a PATH search, otherwise the bare name.
 */
#include "platform/ZuFFmpegProgram.h"

#include <QStandardPaths>

QString ZuFFmpegProgram::path()
{
    const QString overridden = qEnvironmentVariable("KELVARO_FFMPEG");
    if (!overridden.isEmpty()) {
        return overridden;
    }
    const QString found = QStandardPaths::findExecutable(displayName());
    return found.isEmpty() ? displayName() : found;
}

QString ZuFFmpegProgram::displayName()
{
    return QStringLiteral("ffmpeg");
}
