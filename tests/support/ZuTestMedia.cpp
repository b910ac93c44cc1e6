#include "tests/support/ZuTestMedia.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtDebug>

QString ZuTestMedia::ffmpegProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

bool ZuTestMedia::generate(const QString &outputPath, const QStringList &arguments)
{
    const QString program = ffmpegProgram();
    if (program.isEmpty()) {
        qWarning() << "ffmpeg is not installed";
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                       QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                               arguments + QStringList{outputPath});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg failed to make" << outputPath << ":" << process.readAll();
        return false;
    }
    return true;
}

bool ZuTestMedia::sine(const QString &outputPath, double seconds, int sampleRate, int channels,
                       const QStringList &outputArguments)
{
    const QString source =
        QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(sampleRate).arg(seconds);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source};
    if (channels != 1) {
        arguments << QStringLiteral("-ac") << QString::number(channels);
    }
    return generate(outputPath, arguments + outputArguments);
}
