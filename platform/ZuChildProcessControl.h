#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the program needs of the operating system for its ffmpeg children: starting one
// cheaply from a large process, learning of its end, collecting it, holding it still and
// letting it go on (pause and resume of a conversion), and making sure no child outlives
// the program. Also starting the desktop's programs (a file manager, the power-off), which
// are left to themselves.
class ZuChildProcessControl
{
public:
    // A started child and the descriptors this process reads it through.
    struct Child
    {
        qint64 processId = 0;
        // Read ends of the child's output and error output, non-blocking.
        int outputDescriptor = -1;
        int errorDescriptor = -1;
        // Becomes readable once the child has ended; -1 where the system offers none, and
        // then the end has to be asked for with collect().
        int endDescriptor = -1;
    };

    // Starts the program with the arguments; its standard input is the null device, its
    // output and error output go into pipes, it gets no other descriptor of this process,
    // however it was opened, and it is ended when the starting thread dies, even by a
    // crash or a kill. The child shares this process's memory until it executes
    // the program, so starting costs the same however large this process is, and a
    // program that cannot be executed is known before this returns. False with a message
    // in p_error when it did not start. Children are started from the GUI thread.
    //
    // p_passed, when not -1, is a descriptor of this process that the child gets as
    // kPassedDescriptor, so the program can be told to use that very file
    // (kPassedDescriptorPath) whatever happens to its name meanwhile.
    static bool start(const QString &p_program, const QStringList &p_arguments, Child &p_child,
                      QString &p_error, int p_passed = -1);
    // Starts the program on its own: it is no child of this process, runs in a session of
    // its own and lives on after this process, which neither waits for it nor learns of its
    // end. Its standard input is the null device, its output and error output are this
    // process's; as with start(), it gets no other descriptor of this process, and a program
    // that cannot be executed is known before this returns.
    static bool startDetached(const QString &p_program, const QStringList &p_arguments, QString &p_error);
    static constexpr int kPassedDescriptor = 3;
    // The child's name of the passed descriptor; opening it opens that very file again.
    static QString passedDescriptorPath();
    // Whether a child can open a passed descriptor by that name: not where no /proc is
    // mounted (some containers and chroots).
    static bool canPassDescriptors();
    // Collects an ended child: true with its exit code, or the signal that ended it with
    // p_crashed set. False while it still runs; with p_wait it waits for the end.
    static bool collect(qint64 p_processId, bool p_wait, int &p_exitCode, bool &p_crashed);
    // Ends the child at once; it still has to be collected.
    static bool kill(qint64 p_processId);
    // Appends what can be read now to p_data; false once the writer has closed its end.
    static bool readAvailable(int p_descriptor, QByteArray &p_data);
    static void closeDescriptor(int p_descriptor);

    // Halts every thread of the process until it is resumed. Suspending a suspended
    // process changes nothing, so one resume always lets it go on. False when the
    // process could not be reached (gone, not ours, or an id of 0 or less).
    static bool suspend(qint64 p_processId);
    // Lets a suspended process run again; harmless for one that runs.
    static bool resume(qint64 p_processId);
    // True while the process is held by suspend().
    static bool isSuspended(qint64 p_processId);

    // For tests: starts children as on a kernel that cannot mark a range of descriptors
    // close-on-exec at once (before 5.11), where each descriptor is marked on its own.
    static void setRangeMarkingDisabled(bool p_disabled);
};
