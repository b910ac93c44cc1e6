#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QVector>

#include "ZuFFHelper/ZuFFOutputNames.h"

class ZuAppSettings;
class ZuConversionRunAsker;
class ZuMedia;
class ZuMediaList;
namespace ZuFFHelper {
class ZuFFAsyncTaskQueue;
class ZuFFCommandLine;
class ZuFFOutputFolder;
} // namespace ZuFFHelper

// Turns the enabled media of the main window's list into one conversion run: it refuses a
// run that cannot start, marks the DVD titles or chapters to leave out, settles every
// output name (asking before an existing file is overwritten, giving numbered names where
// needed), creates one conversion task per media in row order and, when asked, the task
// that merges their outputs. The merge by the concat demuxer reads its parts from a list
// file in the application-data folder, written when the last part has ended (with the
// paths the parts were put under). After the run, a clean-up removes that list file, the
// merged parts once the merge succeeded, and the temporary watermark pictures.
//
// No two tasks of a run write one file, and no task writes over an input of the run: an
// output path that names a source or an output planned before gets a free numbered name
// without a question. Which files are taken, and how long a name may be, is the rule of
// ZuFFHelper::ZuFFOutputNames: a link or another spelling of a source is that source,
// names that differ in case only are one name, and a numbered name is shortened at the end
// of its base to fit the folder. So is a name the program made (from the source, a DVD item,
// a clip), while a name the user typed that does not fit refuses the start. The endings the
// program adds ("_Clip 2", "(1)", "_1") stay whole: only the source's part is shortened.
//
// The output folder is held open from the start of the planning: what is asked about, and
// where the outputs go, is that folder, whatever is put at its path while a question is open.
//
// ffmpeg writes each output into a file the task hands over open; a media or merge whose
// muxer opens files of its own or writes none (hls, dash, null, ...) refuses the start
// before anything is asked, and so does a system without /proc, through which ffmpeg opens
// that file, and a media with several audio tracks chosen for a format that holds one
// (MP3, WAV, FLAC, ...).
//
// The Convert button of the main window runs it so:
//
//     ZuConversionMessageAsker asker(this);
//     ZuConversionRun run(settings, &asker);
//     if (!run.plan(list, rowMedia, mergeTicked)) {
//         return;
//     }
//     ZuFFHelper::ZuFFAsyncTaskQueue *queue = run.takeQueue();
//     deselectAll();
//     ZuConversionProgressDialog::runModal(queue, this); // the dialog deletes the queue
class ZuConversionRun
{
public:
    // Both must outlive the planning; the asker is not used afterwards.
    ZuConversionRun(const ZuAppSettings *p_settings, ZuConversionRunAsker *p_asker);
    // Deletes a queue that was not taken, with its tasks.
    ~ZuConversionRun();
    ZuConversionRun(const ZuConversionRun &) = delete;
    ZuConversionRun &operator=(const ZuConversionRun &) = delete;

    // p_list is the main window's top-level list; p_rows the media of its rows in the order
    // shown, top to bottom (header rows left out). False when the run was refused (the asker
    // has shown why) or abandoned; output names that got a number or were shortened keep
    // it either way.
    bool plan(const ZuMediaList &p_list, const QVector<ZuMedia *> &p_rows, bool p_merge);

    // The planned run; valid after a successful plan() until takeQueue().
    ZuFFHelper::ZuFFAsyncTaskQueue *queue() const { return m_queue.get(); }
    const QVector<ZuMedia *> &plannedMedia() const { return m_planned; }
    bool isMerging() const { return m_merging; }
    QString mergedFilePath() const { return m_mergedFilePath; }
    // Empty unless merging; the file exists only from the end of the last part to the clean-up.
    QString listFilePath() const { return m_listFilePath; }

    // Writes the planned media's watermark pictures and arranges the clean-up for the end of
    // the queue (or its deletion, when it never ends); the caller owns the queue afterwards.
    ZuFFHelper::ZuFFAsyncTaskQueue *takeQueue();

    // One line of the concat demuxer's list file for a file given by its absolute path.
    static QString concatListLine(const QString &p_path);
    // Writes the concat demuxer's list of the parts, in order; false when it cannot.
    static bool writeListFile(const QString &p_listPath, const QStringList &p_partPaths);

    // The highest number a free-name search tries.
    static constexpr int kFreeNameLimit = 1000000;

private:
    bool checkList(const ZuMediaList &p_list);
    // ffmpeg can open the files the tasks hand it (a /proc is mounted).
    bool checkProc();
    bool chooseAndMarkDvdItems(const ZuMediaList &p_list);
    // Every media about to be planned has a preset whose format is known.
    bool checkPresets(const QVector<ZuMedia *> &p_rows);
    // Every media about to be planned, and the merge, writes into the file it is handed.
    bool checkFormats(const QVector<ZuMedia *> &p_rows, bool p_merge);
    bool checkMergeFormat(const QString &p_extension);
    // No media about to be planned maps more audio tracks than its format holds; the
    // refusal names every such media at once.
    bool checkAudioTracks(const QVector<ZuMedia *> &p_rows);
    // Holds the output folder for the planning and the run; refuses the start when it cannot.
    bool openOutputFolder();
    // Where an output goes: a new file at its path, over the existing file there (the user
    // agreed), or a free numbered name; or the start is abandoned.
    enum class Placement
    {
        New,
        Replace,
        FreeName,
        Abandon
    };
    Placement placeOutput(const QString &p_fileName);
    // The path of a file in the output folder.
    QString outputPath(const QString &p_fileName) const;
    // Whether the held output folder has an entry of the name, a dangling link included.
    bool existsInFolder(const QString &p_fileName) const;
    // Whether the name in the output folder is a source of the run or planned for an output.
    bool isTaken(const QString &p_fileName) const;
    // Whether the output folder takes a file of this name (and the unfinished names it is
    // written under first); when not, the start is refused with the reason.
    bool checkNameFits(const QString &p_fileName);
    // A media's output name that does not fit the output folder: the end of the base goes
    // when the program made it; a name the user typed refuses the start.
    bool fitOutputName(ZuMedia *p_media);
    // Gives the media the output file name the planning chose (its extension stays), which
    // ends with p_ending before the extension, and tells the asker; false when the name is
    // no valid output name.
    bool renameOutput(ZuMedia *p_media, const QString &p_fileName, const QString &p_ending);
    // The name shortened at the end of its base (the ending stays whole) so that the run
    // can write it in the output folder; empty when not even the ending, the extension and
    // the unfinished marker leave room.
    QString fittedName(const QString &p_base, const QString &p_ending, const QString &p_extension) const;
    // Whether a task can hand the line's output to ffmpeg as an open file; when not, the
    // start is refused with the reason.
    bool checkMuxer(const ZuFFHelper::ZuFFCommandLine &p_command, const QString &p_fileName);
    // The first free numbered name ("Song_1.mp3", "Song_Clip 1_1.mp3", shortened to fit the
    // folder) in the output folder: nothing there, and not taken by the run. Empty when every
    // number is used. p_ending, kept whole, becomes the name's ending with the number.
    QString freeNumberedName(const QString &p_base, const QString &p_extension, QString &p_ending) const;
    bool planMedia(ZuMedia *p_media);
    // Hands the held output folder to the tasks: every output is made and named in it, and a
    // name an output takes late passes over the planned ones.
    void holdOutputFolder();
    void abandon(const QVector<ZuMedia *> &p_rows);

    // Merging (ZuConversionRun_merge.cpp).
    bool planMerge();
    static QString mergedFileName(const QString &p_extension);
    bool settleMergedPath();
    // The demuxer way reads the parts from a list: a line break in a path would end a line.
    bool checkListablePaths();
    ZuFFHelper::ZuFFCommandLine demuxerMergeCommand() const;
    bool filterMergeCommand(ZuFFHelper::ZuFFCommandLine &p_command) const;

    const ZuAppSettings *m_settings = nullptr;
    ZuConversionRunAsker *m_asker = nullptr;
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> m_queue;
    QVector<ZuMedia *> m_planned;
    // The run's sources and the outputs planned so far.
    ZuFFHelper::ZuFFOutputNames m_names;
    // Open from the start of the planning; the planned names are reserved in it.
    std::shared_ptr<ZuFFHelper::ZuFFOutputFolder> m_folder;
    // The longest file name the output folder takes, in bytes.
    int m_maximumNameBytes = ZuFFHelper::ZuFFOutputNames::kMaximumNameBytes;
    bool m_merging = false;
    qint64 m_mergeDuration = 0;
    QString m_mergedFileName;
    QString m_mergedFilePath;
    bool m_mergedMayReplace = false;
    QString m_listFilePath;
    // The merge reads its parts from the list file, written when the last part has ended.
    bool m_mergeByList = false;
};
