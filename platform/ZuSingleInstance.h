#pragma once

#include <QString>

// Keeps a second copy of the program from running on the same application-data folder.
class ZuSingleInstance
{
public:
    // Takes two locks and keeps them for the rest of the process; the system lets them go
    // however the process ends: the lock on a file in the given folder (both created when
    // missing), then the one on a file in the user's runtime folder whose name stands for
    // that folder. Returns true only when a running instance holds either; then it writes
    // nothing into either file and holds neither. A lock file no running instance holds is
    // taken over whatever it contains. A file that is the lock alone (this user's, with no
    // second name) is kept to its owner and, once both locks are held, names this process's
    // id on its first line, for people to read; any other file keeps its bytes and its mode,
    // and one that cannot be written is locked all the same. Where no lock can be had in one
    // of the two places (no locks on its file system, something other than a file at the
    // name, a file that cannot be opened), the other guards alone; only when both fail does
    // this instance run unchecked. Calling it again in the holding process returns false.
    static bool isHeldByAnotherInstance(const QString &folder);

    // Gives both locks up and leaves the files in place; the application object does so
    // when it ends.
    static void release();

    // The name of the lock file inside that folder.
    static QString lockFileName();
    // The name of the lock file in the runtime folder that stands for that folder.
    static QString runtimeLockFileName(const QString &folder);
};
