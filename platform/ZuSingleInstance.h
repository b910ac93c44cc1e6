#pragma once

#include <QString>

// Keeps a second copy of the program from running for the same user.
class ZuSingleInstance
{
public:
    // Takes the instance lock in the given folder (created when missing) and keeps it for
    // the rest of the process. Returns true only when a running instance holds the lock;
    // a lock left behind by a crashed instance is taken over, and any other failure to lock
    // lets this instance run. Calling it again in the holding process returns false.
    static bool isHeldByAnotherInstance(const QString &folder);

    // Gives the lock up; the application object does so when it ends.
    static void release();

    // The name of the lock file inside that folder.
    static QString lockFileName();
};
