/*
 * Builds media fixtures by running ffmpeg as a child process. sine and withStreamTags turn their
 * parameters into lavfi input arguments for generate, which adds the fixed options and the output
 * path and waits for the run. withStreamTags first writes the tags to a temporary metadata file
 * that ffmpeg reads as its second input.
 */
#include "tests/support/ZuTestMedia.h"

#include <QFile>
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
    // Merged so that on failure readAll holds ffmpeg's error lines too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                       QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                               arguments + QStringList{outputPath});
    // Waits at most two minutes; a timeout, a crash and a nonzero exit all count as failure.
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
    // For 2.5 seconds at 44100 Hz the source is
    // "sine=frequency=440:sample_rate=44100:duration=2.5"; output arguments come after the inputs
    // and before the output path.
    const QString source =
        QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(sampleRate).arg(seconds);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source};
    // The sine source gives one channel, so only other counts need -ac.
    if (channels != 1) {
        arguments << QStringLiteral("-ac") << QString::number(channels);
    }
    return generate(outputPath, arguments + outputArguments);
}

bool ZuTestMedia::withStreamTags(const QString &outputPath, const QString &audioCodec,
                                 const QList<QPair<QString, QString>> &tags, const QString &videoSource)
{
    const QString metadataPath = outputPath + QStringLiteral(".ffmetadata");
    QFile metadata(metadataPath);
    if (!metadata.open(QIODevice::WriteOnly)) {
        qWarning() << "cannot write" << metadataPath;
        return false;
    }
    const auto escaped = [](QString p_text) {
        // The backslash is escaped first, so the backslashes added before the other characters are
        // not doubled.
        for (const QChar special :
             {QLatin1Char('\\'), QLatin1Char('='), QLatin1Char(';'), QLatin1Char('#'), QLatin1Char('\n')}) {
            p_text.replace(special, QStringLiteral("\\") + special);
        }
        return p_text;
    };
    QByteArray text = ";FFMETADATA1\n";
    for (const auto &[key, value] : tags) {
        text += (escaped(key) + QLatin1Char('=') + escaped(value) + QLatin1Char('\n')).toUtf8();
    }
    const bool written = metadata.write(text) == text.size();
    // Closed before ffmpeg runs, so the file holds all the text when ffmpeg reads it.
    metadata.close();
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"),
                          QStringLiteral("-i"), QStringLiteral("sine=d=1:sample_rate=48000"),
                          QStringLiteral("-f"), QStringLiteral("ffmetadata"),
                          QStringLiteral("-i"), metadataPath};
    if (!videoSource.isEmpty()) {
        // The video is input 2; mapping it before input 0 puts its stream first in the output.
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << videoSource
                  << QStringLiteral("-map") << QStringLiteral("2") << QStringLiteral("-c:v")
                  << QStringLiteral("mpeg4");
    }
    // Copies the global metadata of input 1, the metadata file, onto the first audio stream of the
    // output.
    arguments << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-map_metadata:s:a:0")
              << QStringLiteral("1:g") << QStringLiteral("-c:a") << audioCodec;
    // A failed write skips ffmpeg, and the metadata file is removed either way.
    const bool made = written && generate(outputPath, arguments);
    QFile::remove(metadataPath);
    return made;
}

QList<QPair<QString, QString>> ZuTestMedia::numberedTags(int count, int length)
{
    // With count 12 the width is 2, giving T01 to T12; tag i repeats the letter 'a' + i % 26, so
    // T01 holds b's, T25 z's and T26 a's.
    const int width = QString::number(count).size();
    QList<QPair<QString, QString>> tags;
    for (int i = 1; i <= count; ++i) {
        tags.append({QStringLiteral("T%1").arg(i, width, 10, QLatin1Char('0')),
                     QString(length, QLatin1Char(char('a' + i % 26)))});
    }
    return tags;
}
