#pragma once

#include <QSet>
#include <QString>

#include "platform/ZuFileSystem.h"

namespace ZuFFHelper {

// The names a conversion run gives its files and the files it must never write over.
//
// Names: every name the run makes (an output, a free numbered name, an unfinished name)
// stays within 255 bytes of the system's encoding, within the folder's own limit where it
// is smaller, and within 255 UTF-16 units, which is what FAT and exFAT take whatever they
// report. A name made by the run that would be longer loses the end of its base name; the
// number, the marker and the extension stay whole.
//
// Files: the run's sources and the outputs it has planned. A path is taken when it leads
// to one of those files (a hard or symbolic link, another spelling), or when its name is
// one of theirs without regard to case, as FAT and exFAT read names; a source given
// through a symbolic link is known by the name it resolves to as well, since on those file
// systems, reached through FUSE, each spelling of a name has an inode number of its own.
class ZuFFOutputNames
{
public:
    static constexpr int kMaximumNameBytes = 255;
    static constexpr int kMaximumNameUnits = 255;

    // The longest name in bytes that a file in the folder can have.
    static int maximumNameBytes(const QString &p_folder);
    // The same for a folder held open (ZuFileSystem::openFolder).
    static int maximumNameBytes(int p_folder);
    // Whether the text names one file inside a folder: not empty, not "." or "..", without
    // a '/' (which would lead out of the folder) and without a NUL character.
    static bool isFileName(const QString &p_name);
    // Whether the file name fits into a folder that takes p_maximumBytes.
    static bool fits(const QString &p_fileName, int p_maximumBytes = kMaximumNameBytes);
    // p_base followed by p_rest, the base shortened at its end until the whole fits; empty
    // when p_rest alone does not fit.
    static QString fitted(QString p_base, const QString &p_rest, int p_maximumBytes = kMaximumNameBytes);
    // The free-name candidate p_number of a name: "Song_2.mp3" for the base "Song" and the
    // extension "mp3" (no dot when the extension is empty). An ending the program gave the
    // name ("_Clip 1") follows the base and stays whole like the number.
    static QString numberedName(const QString &p_base, const QString &p_extension, int p_number,
                                int p_maximumBytes = kMaximumNameBytes, const QString &p_ending = QString());
    // The same for a whole file name, split at its last dot; an ending the base ends with
    // stays whole.
    static QString numberedFileName(const QString &p_fileName, int p_number,
                                    int p_maximumBytes = kMaximumNameBytes,
                                    const QString &p_ending = QString());
    // The name ffmpeg writes a file under until it is complete: "Song.unfinished.mp3",
    // then "Song.unfinished-2.mp3", ... for the tries after the first.
    static QString unfinishedName(const QString &p_fileName, int p_number,
                                  int p_maximumBytes = kMaximumNameBytes);
    // Whether a run can write a file of this name: the name fits, and so does every
    // unfinished name it may be written under first.
    static bool canWrite(const QString &p_fileName, int p_maximumBytes = kMaximumNameBytes);
    // How the run compares names: the folder's canonical path and the file name, case folded.
    static QString nameKey(const QString &p_path);

    // A file that is read by the run: never written, never asked about.
    void protect(const QString &p_path);
    // A file the run is to write; no other output goes there.
    void take(const QString &p_path) { protect(p_path); }
    // Whether the path leads to, or is named like, a protected or taken file.
    bool isTaken(const QString &p_path) const;
    // Whether the file is a protected or taken one.
    bool isTaken(const ZuFileSystem::FileId &p_file) const
    {
        return p_file.valid && m_files.contains(p_file);
    }
    void clear();

private:
    QSet<ZuFileSystem::FileId> m_files;
    QSet<QString> m_names;
};

} // namespace ZuFFHelper
