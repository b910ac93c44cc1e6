#pragma once

#include <QtGlobal>

// What the program needs of the operating system for its ffmpeg children beyond starting
// and ending them: holding a child still and letting it go on (pause and resume of a
// conversion), and making sure no child outlives the program.
class ZuChildProcessControl
{
public:
    // Halts every thread of the process until it is resumed. Suspending a suspended
    // process changes nothing, so one resume always lets it go on. False when the
    // process could not be reached (gone, not ours, or an id of 0 or less).
    static bool suspend(qint64 p_processId);
    // Lets a suspended process run again; harmless for one that runs.
    static bool resume(qint64 p_processId);
    // True while the process is held by suspend().
    static bool isSuspended(qint64 p_processId);

    // Runs inside a newly created child before it executes its program: the child is
    // ended when its creator dies, even by a crash or a kill. On Linux the creator is the
    // thread that started the child, so children are started from the GUI thread. Only
    // async-signal-safe work is done here. p_parentProcessId is the creator's process id,
    // taken before the child was created.
    static void endWithParent(qint64 p_parentProcessId);
    // The id of the calling process.
    static qint64 currentProcessId();
};
