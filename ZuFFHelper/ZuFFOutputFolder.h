#pragma once

#include <memory>

#include <QByteArray>
#include <QSet>
#include <QString>

#include "platform/ZuFileSystem.h"

namespace ZuFFHelper {

// The folder a conversion run writes into, held open from the run's planning to the end of
// its last output, with the names the run plans there. Every output is made, named, synced
// and removed through it (see ZuFFOutputFile), so a file gets its name in the folder it was
// made in, whatever becomes of the folder's path meanwhile, and nothing is ever written
// into a folder that a symbolic link put at that path leads to. A name an output takes late
// (its own was taken meanwhile) passes over every name the run has planned.
//
// Shared with the workers that put finished files in place: after the planning it is only
// read.
class ZuFFOutputFolder
{
public:
    ZuFFOutputFolder() = default;
    ~ZuFFOutputFolder();
    ZuFFOutputFolder(const ZuFFOutputFolder &) = delete;
    ZuFFOutputFolder &operator=(const ZuFFOutputFolder &) = delete;

    // Opens the folder at the path; false with the system's reason when it cannot.
    bool open(const QString &p_path, QString &p_error);
    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    // The absolute path it was opened by.
    const QString &path() const { return m_path; }
    // Where the folder is now: the path it was opened by while that still leads to it,
    // else where it went (a path of its own, links resolved; for showing, as a name that is
    // not UTF-8 cannot be held); empty once it was removed or when no path to it can be
    // found.
    QString currentPath() const;
    // Whether the folder has been removed (no name is left to it).
    bool isRemoved() const;
    // No path to the folder can be found, and no mount still attached shows it (a stick
    // detached during the run; a mount of another part of its file system does not lead
    // there): no path will lead to it again.
    bool isDetached() const;
    // Whether a file begun in the folder can still be reached. One begun in a detached folder
    // would go with the run's hold on it; false then, with the reason for the user. A folder
    // that a mount still shows (a bind mount of it was detached while the folder it bound
    // stays mounted, or its path cannot be found without /proc) counts as reachable.
    bool isReachable(QString &p_error) const;
    // The folder now at the path it was opened by, with the same reserved names: for an
    // output not yet begun after the user removed the folder and made it anew. Taken only
    // when the path leads there the way it led at the first opening: a symbolic link put at
    // the path or in place of a folder above it leads elsewhere, and nothing is written
    // there. Where /proc cannot be read, which would tell where a path leads, only a path
    // that holds no symbolic link is taken. Null, with the reason for the user, when no such
    // folder is there.
    std::shared_ptr<ZuFFOutputFolder> reopened(QString &p_error) const;
    // The longest file name, in bytes, that the run's names keep to in this folder.
    int maximumNameBytes() const;

    // A name an output of the run is to get. Names compare without regard to case, as FAT
    // and exFAT read them.
    void reserve(const QString &p_fileName);
    bool isReserved(const QString &p_fileName) const;

private:
    int m_descriptor = -1;
    QString m_path;
    // Where the path led at the first opening, links resolved; empty where /proc could not
    // be read.
    QByteArray m_realPath;
    // The mount it is reached through and where it lies in its file system.
    ZuFileSystem::Mount m_mount;
    QSet<QString> m_reserved;
};

} // namespace ZuFFHelper
