#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Helpers for tests that run the built program as a user starts it, each in a home of its
// own, and watch its instance lock.
namespace ZuTestProgram {

// The environment the program runs in: the home, a runtime folder of the home's own (as a
// desktop gives each user one), Qt's offscreen platform and SDL's dummy drivers.
QProcessEnvironment programEnvironment(const QString &home);
// The instance lock file in the home's data folder.
QString programLockFile(const QString &home);
// The instance lock file for the home's data folder in the home's runtime folder.
QString runtimeLockFile(const QString &home);

// Starts the program in the home and waits until it holds the instance lock (the one in
// the home unless another is named); empty when it does, else what happened instead.
// The program runs in the environment the process was given, else in programEnvironment.
QString startHoldingTheLock(QProcess &program, const QString &home,
                            const QStringList &command = {KELVARO_EXECUTABLE},
                            const QString &lockFile = QString());
// Runs the program in the home as a second instance, in the environment given (else
// programEnvironment), once the first has made its folders; empty when it ended with -1
// and changed nothing in the home, else what happened instead.
QString secondInstanceIsRefused(const QString &home, const QStringList &command = {KELVARO_EXECUTABLE},
                                QProcessEnvironment environment = QProcessEnvironment());
// Runs the program in the home as a second instance at once; empty when it ended with -1,
// else what happened instead.
QString secondInstanceEnds(const QString &home, const QStringList &command = {KELVARO_EXECUTABLE},
                           QProcessEnvironment environment = QProcessEnvironment());
// Ends the program with SIGTERM, as the end of a session does; empty when it ended
// normally with 0, else how it ended.
QString endProgram(QProcess &program);
QString howItEnded(QProcess &program);

// The process id on the lock file's first line; 0 when there is none.
qint64 lockHolder(const QString &path);
// The process the kernel lists as holding a lock on the file; 0 when none does. Asking
// takes no lock, so it may be asked while a program is taking one.
qint64 kernelLockHolder(const QString &path);
// Takes the lock and lets it go at once: never ask while a program may be taking it.
bool lockIsFree(const QString &path);
int fileMode(const QString &path);
// Every entry under the folder with its size and modification time, sorted.
QStringList snapshotTree(const QString &root);

} // namespace ZuTestProgram
