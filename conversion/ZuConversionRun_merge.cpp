// Merging of ZuConversionRun: the merged file's name, the concat demuxer's list file and the
// two merge command lines.

#include "conversion/ZuConversionRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>
#include <QtDebug>

#include "ZuFFHelper/ZuFFAsyncTask.h"
#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "ZuFFHelper/ZuFFChannelLayoutInfo.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFOutputFolder.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "conversion/ZuConversionRunAsker.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuRectFitter.h"

namespace {

// The stem of every merged file name: mergedFileName adds the extension to it, and fittedName and
// freeNumberedName build shortened or numbered variants from it.
const char kMergedBaseName[] = "Merged";

// The tail every merge command ends with; the format of the merged file is the tail's.
void addMergeOutput(ZuFFHelper::ZuFFCommandLine &p_command, int p_threads, const QString &p_path)
{
    // Every merge command ends with these options. "-strict experimental" lets ffmpeg use encoders
    // marked experimental. The large muxing queue leaves room for packets buffered while the muxer
    // waits for the other streams.
    p_command.add({QStringLiteral("-threads"), QString::number(p_threads), QStringLiteral("-strict"),
                   QStringLiteral("experimental"), QStringLiteral("-max_muxing_queue_size"),
                   QStringLiteral("9999")});
    p_command.addOutput(p_path);
}

// qobject_cast gives null for streams of other kinds, so this returns the first audio output
// stream in order, or null when the media has none.
const ZuAudioStreamInfo *firstAudioStream(const ZuMedia *p_media)
{
    for (const ZuMediaStreamInfo *stream : p_media->outputStreams()) {
        if (const auto *audio = qobject_cast<const ZuAudioStreamInfo *>(stream)) {
            return audio;
        }
    }
    return nullptr;
}

// The layout mask of the stream; for a source that names no layout (a plain WAV file) the
// usual layout of its channel count, which is what ffmpeg assumes when it reads it.
quint64 layoutMaskOf(const ZuAudioStreamInfo *p_stream)
{
    if (p_stream->channelLayout()) {
        return p_stream->channelLayout()->mask;
    }
    // A count of zero or less has no default layout; the 0 returned makes filterMergeCommand
    // refuse the audio.
    if (p_stream->channels() <= 0) {
        return 0;
    }
    // av_channel_layout_default fills in the standard layout for the count, for example stereo for
    // two channels.
    AVChannelLayout layout;
    av_channel_layout_default(&layout, p_stream->channels());
    // Only a native-order layout carries a bit mask. Any other order yields 0, which the filter
    // merge treats as unusable.
    const quint64 mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    // Frees whatever the default layout may have allocated; the mask was copied out before this.
    av_channel_layout_uninit(&layout);
    return mask;
}

QString durationText(const ZuMedia *p_media)
{
    // The duration each filler input is limited to with -t, so a filler lasts as long as the media
    // it stands in for.
    return ZuTimeValue::toString(p_media->outputDuration(true, true), true, true);
}

} // namespace

// Example: /v/it's.mp4 becomes file '/v/it'\''s.mp4' plus a line feed. One list line per part, so
// a line break inside a path would split the entry; checkListablePaths refuses such paths before
// this method is used.
QString ZuConversionRun::concatListLine(const QString &p_path)
{
    // Between single quotes everything is literal, the backslash included; a quote itself
    // closes the quoted part, is written escaped and opens a new one.
    QString escaped = p_path;
    escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QStringLiteral("file '%1'\n").arg(escaped);
}

bool ZuConversionRun::writeListFile(const QString &p_listPath, const QStringList &p_partPaths)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write never leaves a partial list behind.
    QSaveFile file(p_listPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text;
    for (const QString &path : p_partPaths) {
        // encodeName turns each line into the local 8-bit file-name encoding, the bytes the file
        // system uses for the path.
        text += QFile::encodeName(concatListLine(path));
    }
    // False when fewer bytes were written than built, or when the commit fails. Without a commit,
    // QSaveFile discards the temporary file.
    return file.write(text) == text.size() && file.commit();
}

// Builds only the output tail of a merge, with the real merged path in the output folder.
// checkMuxer then judges the extension's format from the same tail that the real command ends
// with.
bool ZuConversionRun::checkMergeFormat(const QString &p_extension)
{
    ZuFFHelper::ZuFFCommandLine tail;
    addMergeOutput(tail, m_settings->maxConvertThreadsPerTask(),
                   QDir(m_settings->outputFolder()).absoluteFilePath(mergedFileName(p_extension)));
    return checkMuxer(tail, mergedFileName(p_extension));
}

// Example: "mp4" gives "Merged.mp4". An empty extension gives plain "Merged", with no trailing
// dot.
QString ZuConversionRun::mergedFileName(const QString &p_extension)
{
    QString name = QLatin1String(kMergedBaseName);
    if (!p_extension.isEmpty()) {
        name += QLatin1Char('.') + p_extension;
    }
    return name;
}

// The conversion tasks must already be queued when this runs. Both merge methods read their inputs
// from the queue's tasks, and the new task depends only on the tasks queued at this moment.
bool ZuConversionRun::planMerge()
{
    if (!settleMergedPath()) {
        return false;
    }
    // Not among the user's files: a list left by a crash would stay there.
    const ZuApplication *app = ZuApplication::instance();
    // Uses the application's data folder when there is one, and the system temporary folder when
    // there is no application or its path is empty.
    const QString folder = app && !app->appDataPath().isEmpty() ? app->appDataPath() : QDir::tempPath();
    // A fresh UUID per run, so two runs never share a list file name.
    m_listFilePath =
        QDir::cleanPath(folder + QDir::separator() + QUuid::createUuid().toString() + QStringLiteral(".txt"));
    ZuFFHelper::ZuFFCommandLine command;
    // 0 is the concat demuxer with a list file and stream copy, and 1 is the filter graph. Any
    // other value abandons the merge without a message.
    switch (m_settings->mergeMethod()) {
    case 0:
        if (!checkListablePaths()) {
            return false;
        }
        m_mergeByList = true;
        command = demuxerMergeCommand();
        break;
    case 1:
        if (!filterMergeCommand(command)) {
            m_asker->showError(QCoreApplication::translate(
                "ZuMainWindow", "Unable to merge media files\nwith the filter based method."));
            return false;
        }
        break;
    default:
        return false;
    }
    // setMayReplaceOutput passes on whether placeOutput ruled that the existing merged file may be
    // replaced.
    auto *merge = new ZuFFHelper::ZuFFAsyncTask(command, m_mergeDuration, m_mergedFileName, m_mergedFilePath);
    merge->setMayReplaceOutput(m_mergedMayReplace);
    // Each task already in the queue becomes a dependency, so the merge waits for every part.
    // Tasks added after this call are not waited for.
    for (ZuFFHelper::ZuFFAsyncTask *task : m_queue->tasks()) {
        merge->addDependency(task);
    }
    m_queue->addTask(merge);
    m_folder->reserve(m_mergedFileName);
    return true;
}

// Takes the extension from the first planned media. A name too long for m_maximumNameBytes is
// shortened when fittedName manages it. If fittedName returns empty, the long name stays and
// checkNameFits rejects it.
bool ZuConversionRun::settleMergedPath()
{
    const QString extension = m_planned.first()->outputExtension();
    m_mergedFileName = mergedFileName(extension);
    if (!ZuFFHelper::ZuFFOutputNames::canWrite(m_mergedFileName, m_maximumNameBytes)) {
        const QString fitted = fittedName(QLatin1String(kMergedBaseName), QString(), extension);
        if (!fitted.isEmpty()) {
            m_mergedFileName = fitted;
        }
    }
    m_mergedFilePath = outputPath(m_mergedFileName);
    if (!checkNameFits(m_mergedFileName)) {
        return false;
    }

    // The merge must not write over one of its own parts or a source.
    const Placement placement = placeOutput(m_mergedFileName);
    m_mergedMayReplace = placement == Placement::Replace;
    // Only FreeName goes on to numbering. Every other placement ends here, and succeeds unless it
    // is Abandon.
    if (placement != Placement::FreeName) {
        return placement != Placement::Abandon;
    }
    QString ending;
    // An empty result means no free numbered name was found, and the merge is abandoned. The
    // ending it fills in is not used here.
    const QString name = freeNumberedName(QLatin1String(kMergedBaseName), extension, ending);
    if (name.isEmpty()) {
        return false;
    }
    m_mergedFileName = name;
    m_mergedFilePath = outputPath(name);
    return true;
}

// A CR or LF in any part's path would break its line in the list file. The first such path is
// reported, and the demuxer method is refused.
bool ZuConversionRun::checkListablePaths()
{
    for (const ZuFFHelper::ZuFFAsyncTask *task : m_queue->tasks()) {
        const QString &path = task->outputFilePath();
        if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) {
            m_asker->showError(QCoreApplication::translate(
                                   "ZuMainWindow", "The file \"%1\"\ncannot be merged by the demuxer based "
                                                   "method:\nits path holds a line break.\nRename it, or "
                                                   "choose the filter based method in the settings.")
                                   .arg(path));
            return false;
        }
    }
    return true;
}

// "-safe 0" lets the concat demuxer accept absolute paths and any characters in them. "-c copy"
// copies every mapped stream unchanged, so the parts must share codecs and stream parameters.
ZuFFHelper::ZuFFCommandLine ZuConversionRun::demuxerMergeCommand() const
{
    ZuFFHelper::ZuFFCommandLine command;
    command.add({QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
                 QStringLiteral("-noautorotate"), QStringLiteral("-i")});
    command.addQuoted(m_listFilePath);
    command.add({QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-c"), QStringLiteral("copy"),
                 QStringLiteral("-c:s"), QStringLiteral("copy")});
    addMergeOutput(command, m_settings->maxConvertThreadsPerTask(), m_mergedFilePath);
    return command;
}

// The first planned media is the reference: its size, aspect ratios, video bitrate, audio rate and
// layout become those of the merged file. The method returns false when the reference has video
// without positive sizes and aspects, or audio without a rate and layout mask.
bool ZuConversionRun::filterMergeCommand(ZuFFHelper::ZuFFCommandLine &p_command) const
{
    const ZuMedia *reference = m_planned.first();
    const int videoCount = reference->outputVideoStreamCount(true, false, true);
    const int audioCount = reference->outputAudioStreamCount(true, false, true);
    const int width = reference->outputWidth(true, true);
    const int height = reference->outputHeight(true, true);
    const QSize displayAspect = reference->outputDisplayAspectRatio(true, true);
    const QSize sampleAspect = reference->outputSampleAspectRatio(true);
    const int videoBitrate = reference->outputVideoBitrate(false);
    const bool video = videoCount > 0;
    const bool audio = audioCount > 0;

    if (video && (displayAspect.width() < 1 || displayAspect.height() < 1 || sampleAspect.width() < 1 ||
                  sampleAspect.height() < 1 || width < 1 || height < 1)) {
        return false;
    }
    int sampleRate = 0;
    quint64 layoutMask = 0;
    if (audio) {
        const ZuAudioStreamInfo *stream = firstAudioStream(reference);
        layoutMask = stream ? layoutMaskOf(stream) : 0;
        if (!stream || stream->sampleRate() <= 0 || layoutMask == 0) {
            return false;
        }
        sampleRate = stream->sampleRate();
    }

    ZuFFHelper::ZuFFCommandLine command;
    const std::vector<ZuFFHelper::ZuFFAsyncTask *> &tasks = m_queue->tasks();
    // Input i is the output of the i-th queued task. The code below treats it as the output of
    // m_planned[i].
    for (const ZuFFHelper::ZuFFAsyncTask *task : tasks) {
        command.add({QStringLiteral("-noautorotate"), QStringLiteral("-i")})
            .addQuoted(task->outputFilePath());
    }
    // Filler inputs are numbered after the task outputs. Example: with three tasks, a third media
    // without audio gets a silent input 3, and audioInput[2] becomes 3.
    int nextInput = static_cast<int>(tasks.size());
    const int count = m_planned.size();
    // The input of each media's picture and sound: its own output, or a filler.
    QVector<int> videoInput(count);
    QVector<int> audioInput(count);
    for (int k = 0; k < count; ++k) {
        videoInput[k] = audioInput[k] = k;
    }
    // Starts at 1 because media 0 is the reference, which has the stream kind whenever its flag is
    // set. Each later media lacking the kind gets a lavfi source of its own duration: black at the
    // reference size, or silence at the reference rate and layout. A negative duration fails.
    const auto addFillers = [&](bool p_forVideo) {
        for (int k = 1; k < count; ++k) {
            const ZuMedia *media = m_planned[k];
            const bool has = p_forVideo ? media->outputVideoStreamCount(true, false, true) > 0
                                        : media->outputAudioStreamCount(true, false, true) > 0;
            if (has) {
                continue;
            }
            if (media->outputDuration(true, true) < 0) {
                return false;
            }
            const QString source =
                p_forVideo ? QStringLiteral("color=s=%1x%2:c=black").arg(width).arg(height)
                           : QStringLiteral("anullsrc=r=%1:cl=%2").arg(sampleRate).arg(layoutMask);
            command.add({QStringLiteral("-t"), durationText(media), QStringLiteral("-f"),
                         QStringLiteral("lavfi"), QStringLiteral("-i"), source});
            (p_forVideo ? videoInput : audioInput)[k] = nextInput++;
        }
        return true;
    };
    // Video fillers are added before audio fillers, so they get the lower input numbers.
    if ((video && !addFillers(true)) || (audio && !addFillers(false))) {
        return false;
    }

    QString graph;
    if (video) {
        for (int k = 0; k < count; ++k) {
            const ZuMedia *media = m_planned[k];
            // setpts makes each part's timestamps start at zero before the parts are joined.
            graph += QStringLiteral("[%1:v]setpts=PTS-STARTPTS").arg(videoInput[k]);
            const int mediaWidth = media->outputWidth(true, true);
            const int mediaHeight = media->outputHeight(true, true);
            // Only real outputs whose size differs are scaled; a filler is already made at the
            // reference size. The fitted rectangle gives the scaled size and the pad offset, and
            // pad fills the rest with black up to the reference size.
            if (videoInput[k] == k && (mediaWidth != width || mediaHeight != height)) {
                const QRect fitted = ZuRectFitter::fitRect(QRect(0, 0, mediaWidth, mediaHeight),
                                                           QRect(0, 0, width, height), 1, true);
                graph += QStringLiteral(",scale=w=%1:h=%2,pad=w=%3:h=%4:x=%5:y=%6:color=black")
                             .arg(fitted.width())
                             .arg(fitted.height())
                             .arg(width)
                             .arg(height)
                             .arg(fitted.left())
                             .arg(fitted.top());
            }
            // Forces the reference's aspect ratios on every part, so all segments enter concat
            // with the same size and aspect. The result is labelled [vk].
            graph += QStringLiteral(",setsar=sar=%1/%2,setdar=dar=%3/%4[v%5];")
                         .arg(sampleAspect.width())
                         .arg(sampleAspect.height())
                         .arg(displayAspect.width())
                         .arg(displayAspect.height())
                         .arg(k);
        }
    }
    if (audio) {
        for (int k = 0; k < count; ++k) {
            graph += QStringLiteral("[%1:a]asetpts=PTS-STARTPTS[a%2];").arg(audioInput[k]).arg(k);
        }
    }
    // concat takes its segments in order, each with its video before its audio: [v0][a0][v1][a1]
    // and so on.
    for (int k = 0; k < count; ++k) {
        if (video) {
            graph += QStringLiteral("[v%1]").arg(k);
        }
        if (audio) {
            graph += QStringLiteral("[a%1]").arg(k);
        }
    }
    // Example: three parts with both kinds give concat=n=3:v=1:a=1[v][a].
    graph += QStringLiteral("concat=n=%1:v=%2:a=%3").arg(count).arg(video ? 1 : 0).arg(audio ? 1 : 0);
    if (video) {
        graph += QStringLiteral("[v]");
    }
    if (audio) {
        graph += QStringLiteral("[a]");
    }
    command.add(QStringLiteral("-filter_complex")).addQuoted(graph);
    if (video) {
        command.add(QStringLiteral("-map")).addQuoted(QStringLiteral("[v]"));
    }
    if (audio) {
        command.add(QStringLiteral("-map")).addQuoted(QStringLiteral("[a]"));
    }
    // A video bitrate is set only when the reference has a positive one; otherwise the encoder
    // picks. No audio bitrate is set.
    if (video && videoBitrate > 0) {
        command.add({QStringLiteral("-b:v"), QStringLiteral("%1k").arg(videoBitrate)});
    }
    addMergeOutput(command, m_settings->maxConvertThreadsPerTask(), m_mergedFilePath);
    // p_command is assigned only here, so every false return leaves it as it was.
    p_command = command;
    return true;
}
