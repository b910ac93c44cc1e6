// Probes 500 media files in-process, as adding a folder does, against running the ffprobe
// program once per file on the same files in the same run. The files are made at start
// with ffmpeg: a handful of formats, each copied to many names.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"

namespace {

// The number of files probed by each side; main returns 1 unless makeFiles produced exactly this
// many.
constexpr int fileCount = 500;

// Waits at most 120 s, with stdout and stderr merged; true only for a normal exit with code 0, and
// on failure the merged output is printed.
bool runProgram(const QString &p_program, const QStringList &p_arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(p_program, p_arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(p_program), process.readAll().constData());
        return false;
    }
    process.readAll();
    return true;
}

// The sources: name, ffmpeg input and output arguments.
struct Source
{
    const char *name;
    QStringList arguments;
};

QStringList makeFiles(const QString &p_folder, const QString &p_ffmpeg)
{
    // A 30 s tone at 440 Hz from ffmpeg's lavfi source, shared by all five sources; the clip adds
    // a test picture and cuts both streams to 10 s.
    const QStringList sine{"-f", "lavfi", "-i", "sine=frequency=440:duration=30"};
    const QVector<Source> sources{
        {"song.mp3", sine + QStringList{"-c:a", "libmp3lame", "-b:a", "192k"}},
        {"song.flac", sine + QStringList{"-ac", "2", "-c:a", "flac"}},
        {"song.m4a", sine + QStringList{"-c:a", "aac"}},
        {"song.ogg", sine + QStringList{"-c:a", "libvorbis"}},
        {"clip.mkv",
         QStringList{"-f", "lavfi", "-i", "testsrc=duration=10:size=320x240:rate=25"} + sine +
             QStringList{"-t", "10", "-c:v", "mpeg4", "-c:a", "aac", "-metadata:s:a:0", "language=ger"}},
    };
    QStringList originals;
    for (const Source &source : sources) {
        const QString path = p_folder + "/original_" + source.name;
        // A failing ffmpeg run returns an empty list, which main catches through its count check.
        if (!runProgram(p_ffmpeg, QStringList{"-nostdin", "-hide_banner", "-v", "error", "-y"} +
                                      source.arguments + QStringList{path})) {
            return {};
        }
        originals << path;
    }
    QStringList files;
    for (int i = 0; i < fileCount; ++i) {
        // The originals are used in turn: file i copies original i mod 5, so file 7 copies the
        // third, song.m4a.
        const QString original = originals.at(i % originals.size());
        // Gives names such as "007 song.m4a": the index zero-padded to three digits, a space, then
        // the original's name after its last underscore.
        const QString path = QStringLiteral("%1/%2 %3")
                                 .arg(p_folder)
                                 .arg(i, 3, 10, QLatin1Char('0'))
                                 .arg(original.section('_', -1));
        // A failed copy returns an empty list.
        if (!QFile::copy(original, path)) {
            return {};
        }
        files << path;
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller chose one, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ZuApplication app(argc, argv);
    avdevice_register_all();
    // The probe looks channel layouts up in the catalogue, as in the running program.
    app.setFFCatalog(new ZuFFHelper::ZuFFCatalog);
    av_log_set_level(AV_LOG_ERROR);

    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        std::fprintf(stderr, "ffmpeg and ffprobe are needed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QStringList files = makeFiles(dir.path(), ffmpeg);
    if (files.size() != fileCount) {
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    int probed = 0;
    for (const QString &file : files) {
        QString error;
        // Each media object is created and destroyed inside the timed loop; a null result stops
        // the run and prints the error text.
        const std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(file, &error));
        if (!media) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error));
            return 1;
        }
        // Counts the files with at least one source stream; a file with none does not stop the
        // run.
        probed += media->sourceStreams().size() > 0 ? 1 : 0;
    }
    const double inProcessSeconds = timer.nsecsElapsed() / 1e9;

    // The ffprobe side's time includes starting one process per file.
    timer.restart();
    for (const QString &file : files) {
        if (!runProgram(ffprobe, {"-v", "error", "-show_format", "-show_streams", file})) {
            return 1;
        }
    }
    const double ffprobeSeconds = timer.nsecsElapsed() / 1e9;

    // The quotient of the two rates equals ffprobeSeconds / inProcessSeconds; for example, 50 s
    // against 2 s prints 25.0x.
    const double inProcessRate = fileCount / inProcessSeconds;
    const double ffprobeRate = fileCount / ffprobeSeconds;
    std::printf("files: %d (%d probed)\n", fileCount, probed);
    std::printf("in-process probe: %.3f s, %.0f files/s\n", inProcessSeconds, inProcessRate);
    std::printf("ffprobe per file: %.3f s, %.0f files/s\n", ffprobeSeconds, ffprobeRate);
    std::printf("ratio: %.1fx faster in-process (goal: at least 20x)\n", inProcessRate / ffprobeRate);
    return 0;
}
