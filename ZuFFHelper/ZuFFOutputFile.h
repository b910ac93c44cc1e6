#pragma once

#include <memory>

#include <QString>

#include "ZuFFHelper/ZuFFOutputFolder.h"
#include "platform/ZuFileSystem.h"

namespace ZuFFHelper {

// The file one task writes. ffmpeg never writes under the final name: it writes a new file
// of the task's own beside it ("Song.unfinished.mp3" for "Song.mp3"; the extension stays,
// so the format does not change), and only a finished file is put in place. So a stop, a
// failure or the death of this program leaves nothing under the final name, and an earlier
// file there stays until the finished one replaces it.
//
// The file stays open from its creation on, and ffmpeg is handed that open file rather than
// its name, so it writes into the very file created here whatever becomes of the name
// meanwhile (a symbolic link put in its place writes nowhere). Its folder is held open as
// well, and every later step (naming, removing, syncing) happens in that folder: a folder
// renamed or replaced meanwhile keeps the file, and a symbolic link put at the folder's path
// leads nowhere. The finished file reaches the disk before it gets its final name, and its
// folder after, so a name survives a power cut only with the whole file behind it. A file
// that was never finished goes with this object; one that is complete on the disk is never
// removed, also when it cannot be given its name: it then stays under its unfinished name.
class ZuFFOutputFile
{
public:
    // How finish() ended.
    enum class Finish
    {
        Placed,     // under the final name, or under a free numbered one (placedPath())
        Gone,       // the file was removed while it was written
        NotWritten, // it could not be written to the disk; see the error
        Failed      // it could not be given a name; see the error
    };

    ZuFFOutputFile() = default;
    // p_mayReplace: the user agreed that an existing file at the final path goes; without
    // it the finished file never replaces anything, not even a file that appeared meanwhile.
    // p_folder: the run's output folder, when the final path lies in it; without it the
    // file holds its folder on its own from create() on.
    // p_madeEnding: the ending the program gave the final name ("_Clip 2"); a free numbered
    // name that finish() takes keeps it whole, as the run's own numbered names do.
    ZuFFOutputFile(const QString &p_finalPath, bool p_mayReplace,
                   std::shared_ptr<const ZuFFOutputFolder> p_folder = nullptr,
                   const QString &p_madeEnding = QString());
    ~ZuFFOutputFile();
    ZuFFOutputFile(const ZuFFOutputFile &) = delete;
    ZuFFOutputFile &operator=(const ZuFFOutputFile &) = delete;

    const QString &finalPath() const { return m_finalPath; }
    // In every state but Planned (see State below).
    QString unfinishedPath() const;
    // The open file while Created, and while Complete within finish(); -1 otherwise: once
    // ffmpeg has ended nothing writes it, and an open file would keep its file system busy
    // (a stick could not be unmounted) and a removed one its space on the disk.
    int descriptor() const { return m_descriptor; }

    // Creates the unfinished file under the first free name and keeps it open; false with
    // the reason when none could be created (a folder that is gone, that no path leads to
    // any more, or that is not writable). The reasons of this class name the file and give
    // the system's message.
    bool create(QString &p_error);
    // The unfinished file is still there under its name, the one create() made. False while
    // Planned.
    bool isIntact() const;
    // Writes the file to the disk and gives it its final name. When that name is taken by
    // then (another program wrote it, or the folder counts two spellings as one name) and
    // may not be replaced, the file goes under the first free numbered name that the run
    // has not planned for another output. It blocks on the disk, so it may run on another
    // thread; nothing else may use this object meanwhile. Only a Created file is finished.
    // Unless it is placed, the unfinished file stays for discard(). A file placed whose
    // folder could not be synced afterwards is Placed with that reason in p_error.
    Finish finish(QString &p_error);
    // The file reached the disk whole: finish() got past writing it, placed or not
    // (Complete, Kept, Lost, Placed, Unfound, Stranded).
    bool isComplete() const;
    // Where the finished file is, Placed, Unfound or Stranded: its folder as it is now (it
    // may have been renamed or moved meanwhile) and the name finish() gave it.
    const QString &placedPath() const { return m_placedPath; }
    // Placed, in a folder that is no longer at the path it had when the file was made.
    bool folderMoved() const;
    // Unfound or Stranded: no path to the folder can be found; the placed path then names
    // the folder by the path the file was made in.
    bool folderUnreachable() const { return m_state == State::Unfound || m_state == State::Stranded; }
    // Stranded: no path will lead to the folder again (the mount it was reached through was
    // detached, and no other mount shows it).
    bool folderDetached() const { return m_state == State::Stranded; }
    // Placed, Unfound or Stranded: the unfinished name that could not be removed once the
    // file had its final name, a second name of the same file. Empty when there is none.
    const QString &leftoverPath() const { return m_leftoverPath; }
    // Kept: where the complete file that could not be given its name stays, its unfinished
    // name in the folder as it is now. Empty in every other state.
    QString keptPath() const;
    // Removes the unfinished file while Created, Written or Unwritten (then Discarded); true
    // when it held something, that is, when ffmpeg had begun to write it. A complete file
    // is never removed.
    bool discard();
    // Placed, Unfound or Stranded: removes the finished file when the file under its name
    // is still the one finish() put there.
    bool removeFinished();
    // Lets the folder go: nothing is made, named or removed through this object any more.
    // Not while finish() runs.
    void releaseFolder();

    // The most names create() and finish() try.
    static constexpr int kNameTries = 1000;

private:
    // Where the file is in its life. create() leads from Planned to Created, finish() from
    // Created to Complete and on to Placed, Unfound, Stranded, Kept or Lost (or, when the disk fails,
    // to Written or Unwritten), discard() from an unfinished state to Discarded. The getters
    // above name the states they tell something in; in the others they give nothing (an
    // empty path, false).
    enum class State
    {
        Planned,   // nothing made yet
        Created,   // the unfinished file is made and open: ffmpeg writes it
        Written,   // closed before it was complete, holding what ffmpeg wrote
        Unwritten, // closed before it was complete, empty
        Discarded, // discard() removed the unfinished file
        Complete,  // on the disk whole; finish() is giving it its name
        Kept,      // complete, but it could not be given a name: under its unfinished name
        Lost,      // complete, but removed while it was written (Finish::Gone)
        Placed,    // under its final or a numbered name
        Unfound,   // placed, in a folder no path can be found to, that a mount still shows
        Stranded   // placed, in a folder that no mount still attached shows
    };

    enum class Place
    {
        Done,
        Taken,
        Gone,
        Failed
    };
    Place placeAt(const QString &p_name, bool &p_linksWork, QString &p_error);
    Finish place(QString &p_error);
    int folder() const { return m_folder ? m_folder->descriptor() : -1; }
    void close();

    QString m_finalPath;
    QString m_finalName;
    QString m_madeEnding;
    bool m_mayReplace = false;
    std::shared_ptr<const ZuFFOutputFolder> m_folder;
    // The path of the folder the file is made in, kept when the folder is let go.
    QString m_folderPath;
    QString m_unfinishedName;
    QString m_placedName;
    QString m_placedPath;
    QString m_leftoverPath;
    ZuFileSystem::FileId m_id;
    int m_descriptor = -1;
    State m_state = State::Planned;
};

} // namespace ZuFFHelper
