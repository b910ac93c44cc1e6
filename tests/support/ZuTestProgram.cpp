/*
 * Runs the built program as a separate process in a test home and inspects its instance lock from
 * outside: through the lock file's text, the kernel's list in /proc/locks, a trial flock and the
 * file's mode. startHoldingTheLock polls kernelLockHolder until the started program shows as
 * holder. secondInstanceIsRefused snapshots the home, runs a second instance through
 * secondInstanceEnds and compares, and endProgram sends SIGTERM. Each run reports an empty string
 * on success and otherwise a description, mostly from howItEnded.
 */
#include "tests/support/ZuTestProgram.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "platform/ZuSingleInstance.h"

namespace ZuTestProgram {

QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    // A runtime folder of the home's own, as a desktop gives each user one.
    const QString runtime = home + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_VIDEODRIVER", "dummy");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    return environment;
}

QString programLockFile(const QString &home)
{
    return home + "/.local/share/kelvaro/" + ZuSingleInstance::lockFileName();
}

QString runtimeLockFile(const QString &home)
{
    // Named after the data folder's real path, which the home's own gives before the program
    // has made the folder.
    return home + "/runtime/" +
           ZuSingleInstance::runtimeLockFileName(QDir(home).canonicalPath() + "/.local/share/kelvaro");
}

QString startHoldingTheLock(QProcess &program, const QString &home, const QStringList &command,
                            const QString &lockFile)
{
    if (program.processEnvironment().isEmpty()) {
        program.setProcessEnvironment(programEnvironment(home));
    }
    // The command's first entry is the program and the rest its arguments; the command must not be
    // empty.
    program.start(command.first(), command.mid(1));
    if (!program.waitForStarted()) {
        return "not started: " + program.errorString();
    }
    // Taken at once: processId() is 0 once the program has ended.
    const qint64 id = program.processId();
    const QString lock = lockFile.isEmpty() ? programLockFile(home) : lockFile;
    const bool settled = QTest::qWaitFor(
        [&] { return program.state() != QProcess::Running || kernelLockHolder(lock) == id; }, 20000);
    if (program.state() != QProcess::Running) {
        return howItEnded(program);
    }
    return settled ? QString()
                   : QString("%1 is held by %2, not by the program's %3")
                         .arg(lock)
                         .arg(kernelLockHolder(lock))
                         .arg(id);
}

QString secondInstanceIsRefused(const QString &home, const QStringList &command,
                                QProcessEnvironment environment)
{
    // The first instance has made its folders by then, so the home holds still.
    if (!QTest::qWaitFor([&] { return QFileInfo(home + "/Documents/kelvaro/output").isDir(); }, 20000)) {
        return "the first instance made no output folder";
    }
    const QStringList before = snapshotTree(home);
    const QString ended = secondInstanceEnds(home, command, environment);
    if (!ended.isEmpty()) {
        return ended;
    }
    // Sizes and modification times reveal any new, removed or rewritten entry, a folder's own time
    // included.
    return snapshotTree(home) == before ? QString() : QString("the second instance changed the home");
}

QString secondInstanceEnds(const QString &home, const QStringList &command, QProcessEnvironment environment)
{
    QProcess second;
    second.setProcessEnvironment(environment.isEmpty() ? programEnvironment(home) : environment);
    second.start(command.first(), command.mid(1));
    // Generous: a sanitizer build on a busy machine needs seconds just to start.
    if (!second.waitForFinished(20000)) {
        second.kill();
        second.waitForFinished(20000);
        return "the second instance runs";
    }
    // An exit status keeps eight bits, so main's -1 arrives as 255.
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 255) { // -1 from main
        return howItEnded(second);
    }
    return QString();
}

QString endProgram(QProcess &program)
{
    // terminate sends SIGTERM on Unix; after 20 seconds the program is killed and that is
    // reported.
    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(20000);
        return "the program did not end on SIGTERM";
    }
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 ? QString()
                                                                                   : howItEnded(program);
}

qint64 lockHolder(const QString &path)
{
    QFile lock(path);
    // A missing file or a first line that is not a number gives 0.
    return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
}

qint64 kernelLockHolder(const QString &path)
{
    struct stat status;
    QFile locks("/proc/locks");
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !locks.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the
    // number and holds nothing.
    const QString inode = ":" + QString::number(status.st_ino);
    // For inode 5678 the sixth field 08:01:5678 ends with :5678 and has two colons; the leading
    // colon keeps 15678 from matching, and the fifth field is the holder.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5).endsWith(inode) &&
            fields.at(5).count(':') == 2) {
            return fields.at(4).toLongLong();
        }
    }
    return 0;
}

int fileMode(const QString &path)
{
    struct stat status;
    // lstat reports a link itself, not its target; the mask keeps the permission, setuid, setgid
    // and sticky bits, and -1 means the file could not be examined.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

bool lockIsFree(const QString &path)
{
    // A missing or unreadable file counts as not free; O_CLOEXEC keeps the descriptor out of
    // processes started meanwhile.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // Non-blocking, so a held lock gives false at once; closing the descriptor releases a lock
    // taken here.
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

QString howItEnded(QProcess &program)
{
    // Reads only standard error, which the runs here keep apart from standard output.
    return QString("ended with %1 (%2): %3")
        .arg(program.exitCode())
        .arg(program.exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
        .arg(QString::fromLocal8Bit(program.readAllStandardError()));
}

QStringList snapshotTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QString("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorted, so the iterator's visiting order does not affect the comparison.
    entries.sort();
    return entries;
}

} // namespace ZuTestProgram
