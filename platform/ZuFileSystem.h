#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

// What the conversion needs of the file system to keep the user's files safe whatever
// the file system: telling whether two paths name one file (hard links, symbolic links
// and other spellings of a path included), creating a file that nobody else has, and
// putting a finished file in place under its final name in one step.
class ZuFileSystem
{
public:
    // One file of one file system; two paths name the same file when their ids are equal.
    // Where the file system tells when a file was made, that time is part of the id, so a
    // new file that got the inode number of a removed one is another file. An invalid id
    // (nothing there) equals no id, not even another invalid one.
    struct FileId
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 birthNs = 0;
        bool hasBirth = false;
        bool valid = false;

        bool operator==(const FileId &p_other) const
        {
            return valid && p_other.valid && device == p_other.device && inode == p_other.inode &&
                   (!hasBirth || !p_other.hasBirth || birthNs == p_other.birthNs);
        }
        bool operator!=(const FileId &p_other) const { return !(*this == p_other); }
    };

    // The file the path leads to, symbolic links followed; invalid when nothing is there.
    static FileId identity(const QString &p_path);
    // The directory entry itself: a symbolic link is not followed.
    static FileId entryIdentity(const QString &p_path);

    // A folder held open (-1 when it cannot be opened; close it with closeFile()). What is
    // done through it happens in that very folder, whatever becomes of its path meanwhile:
    // renamed, moved away, replaced by another folder or by a symbolic link. The functions
    // below take a file name inside such a folder. Being allowed to write into it is enough:
    // a folder that may not be listed (a drop box) opens too.
    static int openFolder(const QString &p_path, QString &p_error);
    // The same, where no part of the path is a symbolic link: such a path leads where it
    // says, also where folderPath() cannot tell where a folder is. p_linked tells that the
    // folder was refused for a link.
    static int openFolderWithoutLinks(const QString &p_path, QString &p_error, bool &p_linked);
    // Where the held folder is now, as the bytes of its path: a name need not be UTF-8, and
    // only its bytes lead there. Empty once it has been removed, when no path leads to it any
    // more (its file system was detached, or the mount it was reached through), or when /proc
    // cannot be read.
    static QByteArray folderPath(int p_folder);
    // Where a held folder lies, taken when it is opened: the mount it is reached through, the
    // file system as the mount table names it (it stays the same while mounts of that file
    // system come and go), the root of that mount inside the file system, and the folder's
    // path inside the file system, as bytes. What cannot be told stays 0 or empty.
    struct Mount
    {
        quint64 id = 0;
        quint64 fileSystem = 0;
        QByteArray root;
        QByteArray folder;
    };
    static Mount mountOf(int p_folder);
    // Whether no mount still attached shows the held folder: the mount it is reached through
    // was detached (a stick unmounted while files on it were open), and no other mount of its
    // file system has as its root the folder or a folder above it (a mount of another part of
    // that file system does not lead there), so no path will lead to it again. Where the
    // folder's path inside its file system cannot be told, any mount of the file system
    // counts. False where the mount table cannot be read.
    static bool isShownByNoMount(int p_folder, const Mount &p_mount);
    // Whether the held folder has been removed: it has no name left.
    static bool isRemoved(int p_folder);
    // The entry of the name in the folder, a symbolic link not followed.
    static FileId entryIdentity(int p_folder, const QString &p_name);

    // Creates a new empty file, readable and writable as the user's files are; fails when
    // anything is at the name already, a dangling symbolic link included. p_id is the new
    // file's. The file stays open for writing, close-on-exec, in p_descriptor, and the
    // caller closes it with closeFile().
    static bool createNewFile(int p_folder, const QString &p_name, FileId &p_id, QString &p_error,
                              int &p_descriptor);
    static void closeFile(int p_descriptor);
    // The size of an open file, -1 when it cannot be told.
    static qint64 fileSize(int p_descriptor);

    // Gives a file in the folder another name there in one step. With p_replace an entry at
    // p_to is replaced (a symbolic link there is replaced, not followed); without it the
    // move fails when anything is at p_to, and p_taken then says so.
    static bool rename(int p_folder, const QString &p_from, const QString &p_to, bool p_replace,
                       QString &p_error, bool *p_taken = nullptr);
    // Gives the open file a further name in the folder, never replacing anything: whatever
    // has become of its other names, the new one names that very file. False where the file
    // system refuses (it may have no such links) or something is at p_to (p_taken).
    static bool linkOpenFile(int p_descriptor, int p_folder, const QString &p_to, QString &p_error,
                             bool &p_taken);
    // The identity of an open file.
    static FileId openFileIdentity(int p_descriptor);

    // Writes what the file holds to the disk, so that it survives a power cut.
    static bool syncFile(int p_descriptor, QString &p_error);
    // The same for a folder's entries: a new or renamed name in it survives a power cut.
    // A folder that may be written but not read (a drop box) cannot be synced by its user;
    // that is no failure.
    static bool syncFolder(int p_folder, QString &p_error);
    static bool syncFolder(const QString &p_folder, QString &p_error);

    // Removes the entry at the path, or at the name in the folder, when it is the file p_id
    // names (a plain file, never a link or folder). False when something else is there or
    // nothing.
    static bool removeIfSame(const QString &p_path, const FileId &p_id);
    static bool removeIfSame(int p_folder, const QString &p_name, const FileId &p_id);

    // The longest file name, in bytes of the system's encoding, a folder takes.
    static int maximumNameLength(const QString &p_folder);
    static int maximumNameLength(int p_folder);
};

// Ids that are equal hash alike: the time of making is left out, as equality may ignore it.
inline uint qHash(const ZuFileSystem::FileId &p_id, uint p_seed = 0)
{
    return ::qHash(p_id.device, p_seed) ^ ::qHash(p_id.inode, p_seed);
}
