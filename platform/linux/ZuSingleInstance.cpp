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

void warn(const char *p_what, const QString &p_path, int p_error)
{
    qWarning().noquote() << "instance lock:" << p_what << p_path << "-" << std::strerror(p_error);
}

bool isSameFile(int p_first, int p_second)
{
    struct stat first;
    struct stat second;
    return ::fstat(p_first, &first) == 0 && ::fstat(p_second, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Only for people and tests to read: the kernel's lock decides, not the content.
void writeProcessId(int p_descriptor, const QString &p_path)
{
    const QByteArray line = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(p_descriptor, 0) != 0) {
        warn("cannot empty", p_path, errno);
        return;
    }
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
    HeldLock &held = heldLock();
    const QString cleanFolder = QDir::cleanPath(folder);
    if (held.descriptor >= 0 && held.folder == cleanFolder) {
        return false;
    }

    if (!QDir().mkpath(cleanFolder)) {
        qWarning() << "cannot create" << cleanFolder << "for the instance lock";
        return false;
    }
    const QString path = cleanFolder + QLatin1Char('/') + lockFileName();
    // Close-on-exec, or a child (ffmpeg, a file manager) that outlives this process would keep
    // the lock. Non-blocking and no link followed, so an odd file put at the name cannot
    // hang the start or have a file made elsewhere.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0644);
    if (descriptor < 0) {
        warn("cannot open", path, errno);
        return false;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        qWarning().noquote() << "instance lock:" << path << "is not a regular file";
        ::close(descriptor);
        return false;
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
        const bool ours = held.descriptor >= 0 && isSameFile(descriptor, held.descriptor);
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return !ours;
        }
        warn("cannot lock", path, error);
        return false;
    }
    writeProcessId(descriptor, path);
    release();
    held.folder = cleanFolder;
    held.descriptor = descriptor;
    return false;
}
