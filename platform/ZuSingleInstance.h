#pragma once

#include <QString>

// Keeps a second copy of the program from running for the same user.
class ZuSingleInstance
{
public:
    // Takes the instance lock on a file in the given folder (both created when missing) and
    // keeps it for the rest of the process; the system lets it go however the process ends.
    // Returns true only when a running instance holds the lock, and then creates and changes
    // nothing. A lock file no running instance holds is taken over whatever it contains, and
    // then names this process's id on its first line, for people to read. Any other failure
    // to lock (the folder or file cannot be made or opened, something other than a file has
    // its name, the file system has no locks) lets this instance run. Calling it again in the
    // holding process returns false.
    static bool isHeldByAnotherInstance(const QString &folder);

    // Gives the lock up and leaves the file in place; the application object does so when
    // it ends.
    static void release();

    // The name of the lock file inside that folder.
    static QString lockFileName();
};
