#include "platform/ZuSingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

namespace {

const char lockBaseName[] = "Kelvaro7d3a91c4-5e2b-4f80-a6d1-0b9c83e4f257";

struct HeldLock
{
    QString folder;
    int homeDescriptor = -1;
    int runtimeDescriptor = -1;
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

// A lock taken and not yet claimed: its file is named and narrowed only once the start is
// known to go on.
struct TakenLock
{
    QString path;
    int descriptor = -1;
    bool writable = false;
    bool alone = false;
    mode_t mode = 0;
};

QString systemReason(int p_error)
{
    return QString::fromLocal8Bit(std::strerror(p_error));
}

void warn(const char *p_what, const QString &p_path, int p_error)
{
    qWarning().noquote() << "instance lock:" << p_what << p_path << "-" << systemReason(p_error);
}

void closeLock(int &p_descriptor)
{
    if (p_descriptor >= 0) {
        ::close(p_descriptor);
    }
    p_descriptor = -1;
}

bool isSameFile(int p_first, int p_second)
{
    struct stat first;
    struct stat second;
    return p_second >= 0 && ::fstat(p_first, &first) == 0 && ::fstat(p_second, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A file that is the lock and nothing else: a second name (a hard link made to some file of
// the user's) or another user's file must keep its bytes and its mode.
bool isLockAlone(const struct stat &p_status)
{
    return S_ISREG(p_status.st_mode) && p_status.st_nlink == 1 && p_status.st_uid == ::geteuid();
}

// Only for people and tests to read: the kernel's lock decides, not the content. The line
// goes first and the rest is cut off after it, so a file that named an earlier holder never
// reads empty. A file just made is empty until the start holds both locks, and one made by
// a start that was refused stays empty.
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

void claim(const TakenLock &p_lock)
{
    if (p_lock.descriptor < 0 || !p_lock.alone) {
        return;
    }
    if ((p_lock.mode & 077) != 0 && ::fchmod(p_lock.descriptor, p_lock.mode & 0700) != 0) {
        warn("cannot keep to its owner", p_lock.path, errno);
    }
    if (p_lock.writable) {
        writeProcessId(p_lock.descriptor, p_lock.path);
    }
}

// Takes the lock on the file of that name in the folder, made when missing. The descriptor
// of a lock taken is handed out and stays open for as long as the lock is held.
Attempt lockIn(const QString &p_folder, const QString &p_fileName, TakenLock &p_lock, QString &p_reason)
{
    if (!QDir().mkpath(p_folder)) {
        p_reason = QStringLiteral("%1 cannot be created").arg(p_folder);
        return Attempt::Unusable;
    }
    const QString path = p_folder + QLatin1Char('/') + p_fileName;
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
        const HeldLock &held = heldLock();
        const bool ours =
            isSameFile(descriptor, held.homeDescriptor) || isSameFile(descriptor, held.runtimeDescriptor);
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return ours ? Attempt::HeldHere : Attempt::HeldElsewhere;
        }
        p_reason = QStringLiteral("%1 cannot be locked: %2").arg(path, systemReason(error));
        return Attempt::Unusable;
    }
    p_lock.path = path;
    p_lock.descriptor = descriptor;
    p_lock.writable = writable;
    p_lock.alone = isLockAlone(status);
    p_lock.mode = status.st_mode;
    return Attempt::Taken;
}

} // namespace

QString ZuSingleInstance::lockFileName()
{
    return QLatin1String(lockBaseName) + QStringLiteral(".lock");
}

QString ZuSingleInstance::runtimeLockFileName(const QString &folder)
{
    // Named after the real path of the folder's parent and the folder's own name: the name
    // stays the same whichever way the folder is reached, when it is removed and made
    // again, and when it is a symbolic link (settings kept elsewhere) that is removed or
    // made anew, which changes where the folder's own real path leads. Only a parent that
    // cannot be found is named by its clean path.
    const QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    QByteArray parent = QFile::encodeName(info.path());
    if (char *real = ::realpath(parent.constData(), nullptr)) {
        parent = real;
        std::free(real);
    }
    if (!parent.endsWith('/')) {
        parent += '/';
    }
    const QByteArray path = parent + QFile::encodeName(info.fileName());
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1-%2.lock").arg(QLatin1String(lockBaseName), QLatin1String(hash));
}

void ZuSingleInstance::release()
{
    HeldLock &held = heldLock();
    // Closing lets the lock go. The files stay: removing one while another process has it
    // open would let two processes each lock a file of their own.
    closeLock(held.homeDescriptor);
    closeLock(held.runtimeDescriptor);
    held = HeldLock();
}

bool ZuSingleInstance::isHeldByAnotherInstance(const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    const HeldLock &held = heldLock();
    if ((held.homeDescriptor >= 0 || held.runtimeDescriptor >= 0) && held.folder == cleanFolder) {
        return false;
    }
    TakenLock home;
    QString homeReason;
    const Attempt atHome = lockIn(cleanFolder, lockFileName(), home, homeReason);
    if (atHome == Attempt::HeldElsewhere) {
        return true;
    }
    if (atHome == Attempt::HeldHere) {
        return false;
    }
    // The home's lock alone lets a second instance in once the file or its folder is removed
    // and made again, or where one start cannot lock at the home and another can. The runtime
    // folder serves every home of the user, so its lock is named after this one. A home
    // without locks started with two different runtime folders (from two machines) stays
    // beyond what one machine can guard.
    TakenLock runtime;
    QString runtimeReason = QStringLiteral("there is no runtime folder");
    Attempt atRuntime = Attempt::Unusable;
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtimeFolder.isEmpty()) {
        atRuntime =
            lockIn(QDir::cleanPath(runtimeFolder), runtimeLockFileName(cleanFolder), runtime, runtimeReason);
    }
    if (atRuntime == Attempt::HeldElsewhere || atRuntime == Attempt::HeldHere) {
        closeLock(home.descriptor);
        return atRuntime == Attempt::HeldElsewhere;
    }
    if (atHome == Attempt::Unusable && atRuntime == Attempt::Unusable) {
        qWarning().noquote() << "instance lock:" << homeReason << "and" << runtimeReason
                             << "- running without a check for a second instance";
        return false;
    }
    if (atHome == Attempt::Unusable) {
        qWarning().noquote() << "instance lock:" << homeReason << "- the lock in the runtime folder"
                             << runtimeFolder << "stands in";
    } else if (atRuntime == Attempt::Unusable) {
        qWarning().noquote() << "instance lock:" << runtimeReason << "- the lock in" << cleanFolder
                             << "guards alone";
    }
    release();
    HeldLock &holding = heldLock();
    holding.folder = cleanFolder;
    holding.homeDescriptor = home.descriptor;
    holding.runtimeDescriptor = runtime.descriptor;
    // Both locks are this instance's: only now are their files named and narrowed.
    claim(home);
    claim(runtime);
    return false;
}
