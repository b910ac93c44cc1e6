#pragma once

#include <QString>

// Keeps a second copy of the program from running for the same user.
class ZuSingleInstance
{
public:
    // Takes the instance lock on a file in the given folder (both created when missing) and
    // keeps it for the rest of the process; the system lets it go however the process ends.
    // Returns true only when a running instance holds the lock, and then creates and changes
    // nothing. A lock file no running instance holds is taken over whatever it contains. A
    // file that is the lock alone (this user's, with no second name) is kept to its owner and
    // names this process's id on its first line, for people to read; any other file keeps
    // its bytes and its mode, and one that cannot be written is locked all the same. Where
    // no lock can be had in the folder (no locks on its file system, something other than a
    // file at the name, a file that cannot be opened), the same lock in the user's runtime
    // folder stands in; only when that fails too does this instance run unchecked. Calling
    // it again in the holding process returns false.
    static bool isHeldByAnotherInstance(const QString &folder);

    // Gives the lock up and leaves the file in place; the application object does so when
    // it ends.
    static void release();

    // The name of the lock file inside that folder.
    static QString lockFileName();
};
