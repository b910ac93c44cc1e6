#include "platform/ZuFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

QString systemError(int p_error)
{
    return QString::fromLocal8Bit(std::strerror(p_error));
}

ZuFileSystem::FileId idOf(const struct statx &p_stat)
{
    ZuFileSystem::FileId id;
    id.device = (static_cast<quint64>(p_stat.stx_dev_major) << 32) | p_stat.stx_dev_minor;
    id.inode = p_stat.stx_ino;
    id.hasBirth = (p_stat.stx_mask & STATX_BTIME) != 0;
    if (id.hasBirth) {
        id.birthNs = static_cast<qint64>(p_stat.stx_btime.tv_sec) * 1000000000 + p_stat.stx_btime.tv_nsec;
    }
    id.valid = true;
    return id;
}

// The id of a path, or with an empty path of the open descriptor; p_isFile tells a plain file.
ZuFileSystem::FileId idAt(int p_descriptor, const QByteArray &p_path, int p_flags, bool *p_isFile = nullptr)
{
    struct statx info;
    const char *path = p_path.isEmpty() ? "" : p_path.constData();
    const int flags = p_flags | (p_path.isEmpty() ? AT_EMPTY_PATH : 0);
    if (::statx(p_descriptor, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &info) != 0) {
        return ZuFileSystem::FileId();
    }
    if (p_isFile) {
        *p_isFile = S_ISREG(info.stx_mode);
    }
    return idOf(info);
}

// Without the flag that refuses to replace (file systems that do not know it): a hard
// link fails on an existing name as well; where links are not offered either (FAT), the
// last check and the move leave a short window in which a new file could be replaced.
bool renameWithoutReplacing(const QByteArray &p_from, const QByteArray &p_to, int &p_error)
{
    if (::renameat2(AT_FDCWD, p_from.constData(), AT_FDCWD, p_to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        p_error = errno;
        return false;
    }
    if (::link(p_from.constData(), p_to.constData()) == 0) {
        if (::unlink(p_from.constData()) == 0) {
            return true;
        }
        // Both names would hold the file; the move is undone and reported as failed.
        p_error = errno;
        ::unlink(p_to.constData());
        return false;
    }
    if (errno == EEXIST) {
        p_error = EEXIST;
        return false;
    }
    struct stat existing;
    if (::lstat(p_to.constData(), &existing) == 0) {
        p_error = EEXIST;
        return false;
    }
    if (::rename(p_from.constData(), p_to.constData()) == 0) {
        return true;
    }
    p_error = errno;
    return false;
}

} // namespace

ZuFileSystem::FileId ZuFileSystem::identity(const QString &p_path)
{
    return p_path.isEmpty() ? FileId() : idAt(AT_FDCWD, QFile::encodeName(p_path), 0);
}

ZuFileSystem::FileId ZuFileSystem::entryIdentity(const QString &p_path)
{
    return p_path.isEmpty() ? FileId() : idAt(AT_FDCWD, QFile::encodeName(p_path), AT_SYMLINK_NOFOLLOW);
}

bool ZuFileSystem::createNewFile(const QString &p_path, FileId &p_id, QString &p_error, int *p_descriptor)
{
    p_id = FileId();
    const QByteArray path = QFile::encodeName(p_path);
    // O_EXCL also refuses a symbolic link at the path, dangling or not.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        p_error = systemError(errno);
        return false;
    }
    p_id = idAt(descriptor, QByteArray(), 0);
    const int statError = errno;
    if (!p_id.valid) {
        ::close(descriptor);
        ::unlink(path.constData());
        p_error = systemError(statError);
        return false;
    }
    if (p_descriptor) {
        *p_descriptor = descriptor;
    } else {
        ::close(descriptor);
    }
    return true;
}

void ZuFileSystem::closeFile(int p_descriptor)
{
    if (p_descriptor >= 0) {
        ::close(p_descriptor);
    }
}

ZuFileSystem::FileId ZuFileSystem::openFileIdentity(int p_descriptor)
{
    return p_descriptor < 0 ? FileId() : idAt(p_descriptor, QByteArray(), 0);
}

bool ZuFileSystem::linkOpenFile(int p_descriptor, const QString &p_to, QString &p_error, bool &p_taken,
                                bool &p_unsupported)
{
    p_taken = false;
    p_unsupported = false;
    // The descriptor's entry in /proc leads to the open file itself, not to a name.
    const QByteArray from = QStringLiteral("/proc/self/fd/%1").arg(p_descriptor).toLocal8Bit();
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(p_to).constData(),
                 AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    const int error = errno;
    p_taken = error == EEXIST;
    // FAT and exFAT have no links (EPERM); neither do some other file systems.
    p_unsupported = error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV ||
                    error == EMLINK || error == ENOENT;
    p_error = systemError(error);
    return false;
}

bool ZuFileSystem::syncFile(int p_descriptor, QString &p_error)
{
    int result = 0;
    do {
        result = ::fdatasync(p_descriptor);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        p_error = systemError(errno);
        return false;
    }
    return true;
}

bool ZuFileSystem::syncFolder(const QString &p_folder, QString &p_error)
{
    const int descriptor =
        ::open(QFile::encodeName(p_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        p_error = systemError(errno);
        return false;
    }
    int result = 0;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(descriptor);
    // Some file systems (FUSE ones among them) cannot sync a folder; their entries are as
    // safe as they get.
    if (result != 0 && error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
        p_error = systemError(error);
        return false;
    }
    return true;
}

bool ZuFileSystem::rename(const QString &p_from, const QString &p_to, bool p_replace, QString &p_error,
                          bool *p_taken)
{
    const QByteArray from = QFile::encodeName(p_from);
    const QByteArray to = QFile::encodeName(p_to);
    int error = 0;
    if (p_replace) {
        if (::rename(from.constData(), to.constData()) == 0) {
            return true;
        }
        error = errno;
    } else if (renameWithoutReplacing(from, to, error)) {
        return true;
    }
    if (p_taken) {
        *p_taken = !p_replace && error == EEXIST;
    }
    p_error = systemError(error);
    return false;
}

bool ZuFileSystem::removeIfSame(const QString &p_path, const FileId &p_id)
{
    if (!p_id.valid) {
        return false;
    }
    const QByteArray path = QFile::encodeName(p_path);
    bool isFile = false;
    if (idAt(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, &isFile) != p_id || !isFile) {
        return false;
    }
    return ::unlink(path.constData()) == 0;
}

int ZuFileSystem::maximumNameLength(const QString &p_folder)
{
    const long length = ::pathconf(QFile::encodeName(p_folder).constData(), _PC_NAME_MAX);
    return length > 0 ? static_cast<int>(length) : 255;
}
