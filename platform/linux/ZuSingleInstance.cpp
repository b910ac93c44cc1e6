#include "platform/ZuSingleInstance.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>

namespace {

struct HeldLock
{
    QString folder;
    int descriptor = -1;
};

HeldLock &heldLock()
{
    static HeldLock held;
    return held;
}

enum class Attempt
{
    Taken,         // this process holds the lock now
    HeldElsewhere, // another running instance holds it
    HeldHere,      // this process held it already, reached through another spelling
    Unusable       // no lock can be had there; the reason says why
};

QString systemReason(int p_error)
{
    return QString::fromLocal8Bit(std::strerror(p_error));
}

void warn(const char *p_what, const QString &p_path, int p_error)
{
    qWarning().noquote() << "instance lock:" << p_what << p_path << "-" << systemReason(p_error);
}

bool isSameFile(int p_first, int p_second)
{
    struct stat first;
    struct stat second;
    return ::fstat(p_first, &first) == 0 && ::fstat(p_second, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A file that is the lock and nothing else: a second name (a hard link made to some file of
// the user's) or another user's file must keep its bytes and its mode.
bool isLockAlone(const struct stat &p_status)
{
    return S_ISREG(p_status.st_mode) && p_status.st_nlink == 1 && p_status.st_uid == ::geteuid();
}

// Only for people and tests to read: the kernel's lock decides, not the content. The line
// goes first and the rest is cut off after it, so a reader never meets an empty file.
void writeProcessId(int p_descriptor, const QString &p_path)
{
    const QByteArray line = QByteArray::number(qint64(::getpid())) + '\n';
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t result =
            ::pwrite(p_descriptor, line.constData() + written, line.size() - written, written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            warn("cannot write", p_path, result < 0 ? errno : EIO);
            return;
        }
        written += result;
    }
    if (::ftruncate(p_descriptor, line.size()) != 0) {
        warn("cannot cut", p_path, errno);
    }
}

// Takes the lock on the file of that name in the folder, made when missing. The descriptor
// of a lock taken is handed out and stays open for as long as the lock is held.
Attempt lockIn(const QString &p_folder, int &p_descriptor, QString &p_reason)
{
    if (!QDir().mkpath(p_folder)) {
        p_reason = QStringLiteral("%1 cannot be created").arg(p_folder);
        return Attempt::Unusable;
    }
    const QString path = p_folder + QLatin1Char('/') + ZuSingleInstance::lockFileName();
    const QByteArray name = QFile::encodeName(path);
    // Close-on-exec, or a child (ffmpeg, a file manager) that outlives this process would keep
    // the lock. Non-blocking and no link followed, so an odd file put at the name cannot
    // hang the start or have a file made elsewhere. Only the owner may open it: whoever can
    // open the file can hold the lock and keep the owner from starting.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY;
    int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
    bool writable = true;
    if (descriptor < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A lock needs no right to write: a read-only file, one left by a run as root, or a
        // home mounted read-only still guard the start.
        descriptor = ::open(name.constData(), O_RDONLY | flags);
        writable = false;
    }
    if (descriptor < 0) {
        p_reason = QStringLiteral("%1 cannot be opened: %2").arg(path, systemReason(errno));
        return Attempt::Unusable;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        p_reason = QStringLiteral("%1 is not a regular file").arg(path);
        return Attempt::Unusable;
    }
    // The kernel lets this lock go however the holder ends, so a lock file left by a crash
    // or a power cut is free again whatever it contains.
    int result;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        // The same file reached through another spelling of the folder is ours already;
        // a second open of it cannot take the lock this process holds.
        const int held = heldLock().descriptor;
        const bool ours = held >= 0 && isSameFile(descriptor, held);
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return ours ? Attempt::HeldHere : Attempt::HeldElsewhere;
        }
        p_reason = QStringLiteral("%1 cannot be locked: %2").arg(path, systemReason(error));
        return Attempt::Unusable;
    }
    if (isLockAlone(status)) {
        if ((status.st_mode & 077) != 0 && ::fchmod(descriptor, status.st_mode & 0700) != 0) {
            warn("cannot keep to its owner", path, errno);
        }
        if (writable) {
            writeProcessId(descriptor, path);
        }
    }
    p_descriptor = descriptor;
    return Attempt::Taken;
}

} // namespace

QString ZuSingleInstance::lockFileName()
{
    return QStringLiteral("Kelvaro7d3a91c4-5e2b-4f80-a6d1-0b9c83e4f257.lock");
}

void ZuSingleInstance::release()
{
    HeldLock &held = heldLock();
    // Closing lets the lock go. The file stays: removing it while another process has it
    // open would let two processes each lock a file of their own.
    if (held.descriptor >= 0) {
        ::close(held.descriptor);
    }
    held = HeldLock();
}

bool ZuSingleInstance::isHeldByAnotherInstance(const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    if (heldLock().descriptor >= 0 && heldLock().folder == cleanFolder) {
        return false;
    }
    QString reason;
    int descriptor = -1;
    Attempt attempt = lockIn(cleanFolder, descriptor, reason);
    if (attempt == Attempt::Unusable) {
        // A home on a network file system without its lock service, or a name taken by
        // something else: every instance of this user meets the same and locks here instead.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QString runtimeReason = QStringLiteral("there is no runtime folder");
        if (!runtime.isEmpty()) {
            attempt = lockIn(QDir::cleanPath(runtime), descriptor, runtimeReason);
        }
        if (attempt == Attempt::Unusable) {
            qWarning().noquote() << "instance lock:" << reason << "and" << runtimeReason
                                 << "- running without a check for a second instance";
            return false;
        }
        qWarning().noquote() << "instance lock:" << reason << "- the lock in the runtime folder" << runtime
                             << "stands in";
    }
    switch (attempt) {
    case Attempt::HeldElsewhere:
        return true;
    case Attempt::HeldHere:
    case Attempt::Unusable:
        return false;
    case Attempt::Taken:
        break;
    }
    release();
    heldLock().folder = cleanFolder;
    heldLock().descriptor = descriptor;
    return false;
}
