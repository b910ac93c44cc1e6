#include "conversion/ZuConversionRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtDebug>

#include "ZuFFHelper/ZuFFAsyncTask.h"
#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFFormatInfo.h"
#include "ZuFFHelper/ZuFFOutputFolder.h"
#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionRunAsker.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "media/ZuMediaStreamInfo.h"
#include "platform/ZuChildProcessControl.h"
#include "platform/ZuFileSystem.h"

namespace {

// The start's messages belong to the main window, whose Convert button starts it.
// The callers mark their texts with QT_TRANSLATE_NOOP so that lupdate finds them, or with
// QT_TRANSLATE_N_NOOP and a count for a text whose words follow the number.
QString trWindow(const char *p_text, int p_count = -1)
{
    return QCoreApplication::translate("ZuMainWindow", p_text, nullptr, p_count);
}

// The chapters of a DVD title media: the media of the chapters group that is its first child.
QVector<ZuMedia *> dvdChaptersOf(const ZuMedia *p_title)
{
    QVector<ZuMedia *> chapters;
    if (p_title->mediaType() != MediaTypeDvdTitle || p_title->childList().isEmpty()) {
        return chapters;
    }
    const auto *group = qobject_cast<const ZuMediaGroup *>(p_title->childList().itemAt(0));
    if (!group || group->groupType() != MediaGroupDvdChapters) {
        return chapters;
    }
    for (int i = 0; i < group->childList().count(); ++i) {
        auto *chapter = qobject_cast<ZuMedia *>(group->childList().itemAt(i));
        if (chapter && chapter->mediaType() == MediaTypeDvdChapter) {
            chapters.append(chapter);
        }
    }
    return chapters;
}

// The DVD titles with chapters of the top level, in list order.
QVector<ZuMedia *> dvdTitlesWithChapters(const ZuMediaList &p_list)
{
    QVector<ZuMedia *> titles;
    for (int i = 0; i < p_list.count(); ++i) {
        const auto *dvd = qobject_cast<const ZuMediaGroup *>(p_list.itemAt(i));
        if (!dvd || dvd->groupType() != MediaGroupDvdTitles) {
            continue;
        }
        for (int j = 0; j < dvd->childList().count(); ++j) {
            auto *title = qobject_cast<ZuMedia *>(dvd->childList().itemAt(j));
            if (title && !dvdChaptersOf(title).isEmpty()) {
                titles.append(title);
            }
        }
    }
    return titles;
}

bool allEnabled(const QVector<ZuMedia *> &p_media)
{
    return std::all_of(p_media.begin(), p_media.end(),
                       [](const ZuMedia *media) { return media->isEnabled(); });
}

void markSkipped(ZuMedia *p_media)
{
    p_media->setConversionFlags(p_media->conversionFlags() | ConversionFlagSkipNextRun);
}

bool isToBePlanned(const ZuMedia *p_media)
{
    return p_media && p_media->isEnabled() && !(p_media->conversionFlags() & ConversionFlagSkipNextRun);
}

// The part of a media's output name that came from its source, without the ending the
// program added.
QString madeBase(const ZuMedia *p_media)
{
    return p_media->outputName().chopped(p_media->outputNameEnding().size());
}

} // namespace

ZuConversionRun::ZuConversionRun(const ZuAppSettings *p_settings, ZuConversionRunAsker *p_asker)
    : m_settings(p_settings), m_asker(p_asker)
{}

ZuConversionRun::~ZuConversionRun() = default;

bool ZuConversionRun::checkList(const ZuMediaList &p_list)
{
    if (!p_list.hasMedia(true)) {
        m_asker->showError(trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "Add some media files first.")));
        return false;
    }
    if (!p_list.hasEnabledMedia(true)) {
        m_asker->showError(trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "No media files are enabled.")));
        return false;
    }
    if (!m_settings->outputFolderExists()) {
        m_asker->showError(trWindow(QT_TRANSLATE_NOOP(
            "ZuMainWindow", "The current output folder does not exist.\nSet a valid folder first.")));
        return false;
    }
    return true;
}

bool ZuConversionRun::checkProc()
{
    // Every task hands ffmpeg its output file as /proc/self/fd/N; without /proc each would
    // only fail with "No such file or directory".
    if (ZuChildProcessControl::canPassDescriptors()) {
        return true;
    }
    m_asker->showError(trWindow(QT_TRANSLATE_NOOP(
        "ZuMainWindow", "The output files cannot be handed to ffmpeg: it opens them through /proc, and no "
                        "/proc is mounted here.\nMount the proc file system on /proc first.")));
    return false;
}

bool ZuConversionRun::chooseAndMarkDvdItems(const ZuMediaList &p_list)
{
    const QVector<ZuMedia *> titles = dvdTitlesWithChapters(p_list);
    if (m_settings->showDvdConversionModeChooseDialogBeforeConvert()) {
        for (const ZuMedia *title : titles) {
            if (allEnabled(dvdChaptersOf(title))) {
                if (!m_asker->chooseDvdConversionMode()) {
                    return false;
                }
                break;
            }
        }
    }
    for (ZuMedia *title : titles) {
        const QVector<ZuMedia *> chapters = dvdChaptersOf(title);
        if (!allEnabled(chapters)) {
            markSkipped(title);
            continue;
        }
        switch (m_settings->dvdConversionMode()) {
        case 1:
            for (ZuMedia *chapter : chapters) {
                markSkipped(chapter);
            }
            break;
        case 2:
            markSkipped(title);
            break;
        default:
            break;
        }
    }
    return true;
}

bool ZuConversionRun::checkPresets(const QVector<ZuMedia *> &p_rows)
{
    // Without a target a task would only fail with a bare "Error" in the progress window.
    for (const ZuMedia *media : p_rows) {
        if (isToBePlanned(media) && (!media->convertSettings() || !media->convertFormat())) {
            m_asker->showError(trWindow(
                QT_TRANSLATE_NOOP("ZuMainWindow", "Some enabled media files have no conversion preset.\n"
                                                  "Choose a preset for them first.")));
            return false;
        }
    }
    return true;
}

bool ZuConversionRun::checkFormats(const QVector<ZuMedia *> &p_rows, bool p_merge)
{
    // Before the first question: no answer makes such a format writable.
    const ZuMedia *first = nullptr;
    int count = 0;
    for (ZuMedia *media : p_rows) {
        if (!isToBePlanned(media)) {
            continue;
        }
        if (!checkMuxer(ZuMedia::commandLine(media, false), media->outputFileName())) {
            return false;
        }
        if (!first) {
            first = media;
        }
        ++count;
    }
    return !p_merge || count < 2 || checkMergeFormat(first->outputExtension());
}

bool ZuConversionRun::checkAudioTracks(const QVector<ZuMedia *> &p_rows)
{
    // ffmpeg would fail such a row with its own words only after the others converted, or
    // (raw formats) write the tracks into one stream that plays as noise.
    static const int kNamesShown = 10;
    QStringList names;
    int count = 0;
    for (const ZuMedia *media : p_rows) {
        if (!isToBePlanned(media) || !media->convertFormat() ||
            !ZuFFHelper::ZuFFFormatInfo::holdsOneAudioStream(media->convertFormat()->muxerName) ||
            media->outputAudioStreamCount(true, false, true) < 2) {
            continue;
        }
        if (++count <= kNamesShown) {
            names << trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "%1 as %2"))
                         .arg(media->sourceFileName(), media->outputFileName());
        }
    }
    if (count == 0) {
        return true;
    }
    if (count > kNamesShown) {
        names << trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "and %1 more")).arg(count - kNamesShown);
    }
    m_asker->showError(
        trWindow(QT_TRANSLATE_N_NOOP("ZuMainWindow", "These files have more than one audio track chosen, but "
                                                     "the format of their preset holds only one:\n\n%1\n\n"
                                                     "Choose one audio track in the row of each."),
                 count)
            .arg(names.join(QLatin1Char('\n'))));
    return false;
}

bool ZuConversionRun::openOutputFolder()
{
    // Held before anything is asked: an answer is about the files of this very folder, and
    // the outputs go there even when another folder or a link is put at its path meanwhile.
    auto folder = std::make_shared<ZuFFHelper::ZuFFOutputFolder>();
    QString error;
    if (!folder->open(m_settings->outputFolder(), error)) {
        m_asker->showError(
            trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "The output folder cannot be opened:\n%1"))
                .arg(error));
        return false;
    }
    m_folder = folder;
    m_maximumNameBytes = m_folder->maximumNameBytes();
    return true;
}

bool ZuConversionRun::plan(const ZuMediaList &p_list, const QVector<ZuMedia *> &p_rows, bool p_merge)
{
    if (!checkList(p_list) || !checkProc() || !chooseAndMarkDvdItems(p_list)) {
        return false;
    }
    if (!checkPresets(p_rows) || !checkFormats(p_rows, p_merge) || !checkAudioTracks(p_rows) ||
        !openOutputFolder()) {
        abandon(p_rows);
        return false;
    }
    m_queue =
        std::make_unique<ZuFFHelper::ZuFFAsyncTaskQueue>(m_settings->maxSimultanousRunningConvertTasks());
    m_merging = p_merge;
    m_planned.clear();
    m_names.clear();
    m_mergeDuration = 0;
    m_mergedFileName.clear();
    m_mergedFilePath.clear();
    m_mergedMayReplace = false;
    m_listFilePath.clear();
    m_mergeByList = false;

    // Every input of the list is protected, the rows passed over included.
    for (const ZuMedia *media : p_rows) {
        if (!media) {
            continue;
        }
        if (!media->location().isEmpty()) {
            m_names.protect(media->location());
        }
        for (const ZuMediaStreamInfo *stream : media->outputStreams()) {
            if (!stream->location().isEmpty()) {
                m_names.protect(stream->location());
            }
        }
    }

    for (ZuMedia *media : p_rows) {
        if (!media || !media->isEnabled()) {
            continue;
        }
        const int flags = media->conversionFlags();
        media->setConversionFlags(flags & ~ConversionFlagSkipNextRun);
        if (flags & ConversionFlagSkipNextRun) {
            continue;
        }
        if (!planMedia(media)) {
            abandon(p_rows);
            return false;
        }
    }

    if (m_planned.isEmpty()) {
        m_asker->showError(trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "No media files are enabled.")));
        abandon(p_rows);
        return false;
    }
    if (m_merging && m_planned.size() >= 2) {
        if (!planMerge()) {
            abandon(p_rows);
            return false;
        }
    } else {
        m_merging = false;
    }
    return true;
}

QString ZuConversionRun::outputPath(const QString &p_fileName) const
{
    return QDir::cleanPath(m_folder->path() + QLatin1Char('/') + p_fileName);
}

bool ZuConversionRun::existsInFolder(const QString &p_fileName) const
{
    // A dangling link counts: the name is not free.
    return ZuFileSystem::entryIdentity(m_folder->descriptor(), p_fileName).valid;
}

bool ZuConversionRun::isTaken(const QString &p_fileName) const
{
    // The folder's path may lead elsewhere by now: what the held folder has under the name
    // counts as well.
    return m_folder->isReserved(p_fileName) || m_names.isTaken(outputPath(p_fileName)) ||
           m_names.isTaken(ZuFileSystem::entryIdentity(m_folder->descriptor(), p_fileName));
}

ZuConversionRun::Placement ZuConversionRun::placeOutput(const QString &p_fileName)
{
    // A source or an output of this run is never written over, and never asked about.
    if (isTaken(p_fileName)) {
        return Placement::FreeName;
    }
    if (!existsInFolder(p_fileName)) {
        return Placement::New;
    }
    switch (m_asker->askOverwrite(p_fileName)) {
    case ZuConversionRunAsker::Yes:
        return Placement::Replace;
    case ZuConversionRunAsker::No:
        return Placement::FreeName;
    default:
        return Placement::Abandon;
    }
}

bool ZuConversionRun::checkNameFits(const QString &p_fileName)
{
    if (ZuFFHelper::ZuFFOutputNames::canWrite(p_fileName, m_maximumNameBytes)) {
        return true;
    }
    m_asker->showError(trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "The file name \"%1\"\nis too long for the "
                                                                  "output folder.\nShorten it first."))
                           .arg(p_fileName));
    return false;
}

QString ZuConversionRun::fittedName(const QString &p_base, const QString &p_ending,
                                    const QString &p_extension) const
{
    const QString rest = p_extension.isEmpty() ? p_ending : p_ending + QLatin1Char('.') + p_extension;
    const QString name = ZuFFHelper::ZuFFOutputNames::fitted(p_base, rest, m_maximumNameBytes);
    // Without any of its base the name would be a hidden file named after the extension.
    if (name.size() <= rest.size() || !ZuFFHelper::ZuFFOutputNames::canWrite(name, m_maximumNameBytes)) {
        return QString();
    }
    return name;
}

bool ZuConversionRun::renameOutput(ZuMedia *p_media, const QString &p_fileName, const QString &p_ending)
{
    const QString extension = p_media->outputExtension();
    const QString name = extension.isEmpty() ? p_fileName : p_fileName.chopped(extension.size() + 1);
    if (!name.endsWith(p_ending) || !p_media->setMadeOutputName(name.chopped(p_ending.size()), p_ending)) {
        return false;
    }
    m_asker->outputNameChanged(p_media);
    return true;
}

bool ZuConversionRun::fitOutputName(ZuMedia *p_media)
{
    const QString fileName = p_media->outputFileName();
    if (ZuFFHelper::ZuFFOutputNames::canWrite(fileName, m_maximumNameBytes)) {
        return true;
    }
    if (!p_media->isOutputNameTyped()) {
        const QString ending = p_media->outputNameEnding();
        const QString name = fittedName(madeBase(p_media), ending, p_media->outputExtension());
        if (!name.isEmpty() && renameOutput(p_media, name, ending)) {
            return true;
        }
    }
    return checkNameFits(fileName);
}

bool ZuConversionRun::checkMuxer(const ZuFFHelper::ZuFFCommandLine &p_command, const QString &p_fileName)
{
    const QString muxer = ZuFFHelper::ZuFFAsyncTask::outputMuxerName(p_command);
    if (ZuFFHelper::ZuFFAsyncTask::writesHandedFile(muxer)) {
        return true;
    }
    m_asker->showError(
        trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "The format \"%1\" cannot write the file\n\"%2\":\n"
                                                   "it makes files of its own, or none.\n"
                                                   "Choose a preset with another format."))
            .arg(muxer, p_fileName));
    return false;
}

QString ZuConversionRun::freeNumberedName(const QString &p_base, const QString &p_extension,
                                          QString &p_ending) const
{
    for (int number = 1; number <= kFreeNameLimit; ++number) {
        const QString name = ZuFFHelper::ZuFFOutputNames::numberedName(p_base, p_extension, number,
                                                                       m_maximumNameBytes, p_ending);
        if (name.isEmpty()) {
            // Not even the number and the extension fit; a larger number fits less.
            return QString();
        }
        if (!existsInFolder(name) && !isTaken(name)) {
            p_ending = ZuFFHelper::ZuFFOutputNames::numberedName(QString(), QString(), number,
                                                                 m_maximumNameBytes, p_ending);
            return name;
        }
    }
    return QString();
}

bool ZuConversionRun::planMedia(ZuMedia *p_media)
{
    if (!fitOutputName(p_media)) {
        return false;
    }
    const Placement placement = placeOutput(p_media->outputFileName());
    if (placement == Placement::Abandon) {
        return false;
    }
    if (placement == Placement::FreeName) {
        QString ending = p_media->outputNameEnding();
        const QString name = freeNumberedName(madeBase(p_media), p_media->outputExtension(), ending);
        if (name.isEmpty()) {
            return false;
        }
        renameOutput(p_media, name, ending);
    }
    const ZuFFHelper::ZuFFCommandLine command = ZuMedia::commandLine(p_media, false);

    m_planned.append(p_media);
    m_names.take(p_media->outputFilePath());
    m_folder->reserve(p_media->outputFileName());
    const qint64 duration = p_media->outputDuration(true, true);
    auto *task = new ZuFFHelper::ZuFFAsyncTask(command, duration, p_media->outputFileName(),
                                               p_media->outputFilePath());
    task->setMayReplaceOutput(placement == Placement::Replace);
    task->setOutputNameEnding(p_media->outputNameEnding());
    m_queue->addTask(task);
    if (m_merging) {
        m_mergeDuration += duration;
    }
    return true;
}

void ZuConversionRun::abandon(const QVector<ZuMedia *> &p_rows)
{
    m_queue.reset();
    m_folder.reset();
    m_planned.clear();
    m_merging = false;
    m_mergedFileName.clear();
    m_mergedFilePath.clear();
    m_mergedMayReplace = false;
    m_listFilePath.clear();
    m_mergeByList = false;
    // Marks of rows not reached would otherwise leave media out of the next start.
    for (ZuMedia *media : p_rows) {
        if (media) {
            media->setConversionFlags(media->conversionFlags() & ~ConversionFlagSkipNextRun);
        }
    }
}

namespace {

// Runs once at the end of a run, or when its queue goes without ending. It keeps copies of
// what it needs, since the queue's tasks are gone by the time the queue's children are.
// While the run goes on, it points the merge at the files its parts were put under, which
// may be other names than planned, and writes the merge's list when the last part has
// ended: the queue relays a task's end before it starts the next task.
class ZuConversionRunCleanUp : public QObject
{
public:
    ZuConversionRunCleanUp(ZuFFHelper::ZuFFAsyncTaskQueue *p_queue, const QVector<ZuMedia *> &p_planned,
                           bool p_merging, const QString &p_listFilePath, bool p_mergeByList)
        : QObject(p_queue), m_merging(p_merging), m_listFilePath(p_listFilePath), m_mergeByList(p_mergeByList)
    {
        for (ZuMedia *media : p_planned) {
            m_planned.append(media);
        }
        if (m_merging) {
            const std::vector<ZuFFHelper::ZuFFAsyncTask *> &tasks = p_queue->tasks();
            for (size_t i = 0; i + 1 < tasks.size(); ++i) {
                m_parts.append(tasks[i]);
                m_plannedPaths.append(tasks[i]->outputFilePath());
            }
            m_merge = tasks.empty() ? nullptr : tasks.back();
            connect(p_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskFinished, this,
                    &ZuConversionRunCleanUp::onTaskFinished);
        }
        connect(p_queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished, this, [this] { run(); });
    }
    ~ZuConversionRunCleanUp() override { run(); }

private:
    void onTaskFinished(ZuFFHelper::ZuFFAsyncTask *p_task, bool p_success)
    {
        if (p_task == m_merge) {
            m_mergeSucceeded = p_success;
            return;
        }
        const int part = m_parts.indexOf(p_task);
        if (part < 0 || !p_success) {
            return;
        }
        ++m_partsSucceeded;
        if (m_merge && p_task->outputFilePath() != m_plannedPaths[part]) {
            m_merge->replaceInput(m_plannedPaths[part], p_task->outputFilePath());
        }
        if (m_mergeByList && m_partsSucceeded == m_parts.size()) {
            QStringList paths;
            for (const QPointer<ZuFFHelper::ZuFFAsyncTask> &each : qAsConst(m_parts)) {
                paths << (each ? each->outputFilePath() : QString());
            }
            if (!ZuConversionRun::writeListFile(m_listFilePath, paths)) {
                // The merge then fails when it runs and says why; the parts stay.
                qWarning() << "cannot write the merge list" << m_listFilePath;
            }
        }
    }

    void run()
    {
        if (m_done) {
            return;
        }
        m_done = true;
        if (m_merging) {
            if (!m_listFilePath.isEmpty()) {
                QFile::remove(m_listFilePath);
            }
            // A failed or stopped merge leaves the parts as the run's only result. A part
            // goes only while it is the file its task put in place.
            if (m_mergeSucceeded) {
                for (const QPointer<ZuFFHelper::ZuFFAsyncTask> &part : qAsConst(m_parts)) {
                    if (part) {
                        part->removeFinishedOutput();
                    }
                }
            }
        }
        for (const QPointer<ZuMedia> &media : qAsConst(m_planned)) {
            if (media) {
                media->removeWatermarkImageFile();
            }
        }
    }

    QVector<QPointer<ZuMedia>> m_planned;
    bool m_merging = false;
    QString m_listFilePath;
    bool m_mergeByList = false;
    QVector<QPointer<ZuFFHelper::ZuFFAsyncTask>> m_parts;
    // The paths the parts were planned under, which the merge's line names.
    QStringList m_plannedPaths;
    QPointer<ZuFFHelper::ZuFFAsyncTask> m_merge;
    int m_partsSucceeded = 0;
    bool m_mergeSucceeded = false;
    bool m_done = false;
};

} // namespace

void ZuConversionRun::holdOutputFolder()
{
    for (ZuFFHelper::ZuFFAsyncTask *task : m_queue->tasks()) {
        task->setOutputFolder(m_folder);
    }
    // From here on the tasks hold it, and let it go when the run has ended; this object
    // lives as long as the run's window.
    m_folder.reset();
}

ZuFFHelper::ZuFFAsyncTaskQueue *ZuConversionRun::takeQueue()
{
    if (!m_queue) {
        return nullptr;
    }
    for (const ZuMedia *media : m_planned) {
        media->writeWatermarkImageFile();
    }
    holdOutputFolder();
    new ZuConversionRunCleanUp(m_queue.get(), m_planned, m_merging, m_listFilePath, m_mergeByList);
    return m_queue.release();
}
