#include "platform/ZuFileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QList>

namespace {

QString systemError(int p_error)
{
    return QString::fromLocal8Bit(std::strerror(p_error));
}

quint64 deviceNumber(quint64 p_major, quint64 p_minor)
{
    return (p_major << 32) | p_minor;
}

ZuFileSystem::FileId idOf(const struct statx &p_stat)
{
    ZuFileSystem::FileId id;
    id.device = deviceNumber(p_stat.stx_dev_major, p_stat.stx_dev_minor);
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

// The descriptor's entry in /proc, which leads to the open file or folder itself.
QByteArray procPathOf(int p_descriptor)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(p_descriptor);
}

// The lines of this process's mount table; none where /proc cannot be read.
QList<QByteArray> mountTable()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) {
        return QList<QByteArray>();
    }
    QList<QByteArray> lines = table.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// A line of the mount table: "mount id" "parent id" "major:minor" "root" "mount point" ...
struct MountEntry
{
    quint64 id = 0;
    // The file system it mounts ("8:1"); 0 when the line names none.
    quint64 device = 0;
    // Where the mount's root lies inside that file system, and where it is mounted.
    QByteArray root;
    QByteArray point;
};

// The table writes a space, tab, newline or backslash in a path as a backslash and three
// octal digits; every other byte stands as it is.
QByteArray unescaped(const QByteArray &p_field)
{
    const auto isOctal = [](char p_byte) { return p_byte >= '0' && p_byte <= '7'; };
    QByteArray bytes;
    bytes.reserve(p_field.size());
    for (int i = 0; i < p_field.size(); ++i) {
        if (p_field.at(i) == '\\' && i + 3 < p_field.size() && isOctal(p_field.at(i + 1)) &&
            isOctal(p_field.at(i + 2)) && isOctal(p_field.at(i + 3))) {
            bytes += static_cast<char>(((p_field.at(i + 1) - '0') << 6) | ((p_field.at(i + 2) - '0') << 3) |
                                       (p_field.at(i + 3) - '0'));
            i += 3;
        } else {
            bytes += p_field.at(i);
        }
    }
    return bytes;
}

MountEntry entryOf(const QByteArray &p_line)
{
    const QList<QByteArray> fields = p_line.split(' ');
    MountEntry entry;
    if (fields.size() < 5) {
        return entry;
    }
    const QList<QByteArray> numbers = fields.at(2).split(':');
    bool majorOk = false;
    bool minorOk = false;
    const quint64 major = numbers.value(0).toULongLong(&majorOk);
    const quint64 minor = numbers.value(1).toULongLong(&minorOk);
    if (numbers.size() == 2 && majorOk && minorOk) {
        entry.device = deviceNumber(major, minor);
    }
    entry.id = fields.at(0).toULongLong();
    entry.root = unescaped(fields.at(3));
    entry.point = unescaped(fields.at(4));
    return entry;
}

// Whether the path is the folder or lies below it, by whole names: "/o" holds no "/out".
bool isWithin(const QByteArray &p_path, const QByteArray &p_folder)
{
    if (p_folder == "/") {
        return p_path.startsWith('/');
    }
    return p_path.startsWith(p_folder) &&
           (p_path.size() == p_folder.size() || p_path.at(p_folder.size()) == '/');
}

// A path from a mount's root ("/" or empty for the root itself) as a path inside the file
// system, given where the mount's root lies in it.
QByteArray joined(const QByteArray &p_root, const QByteArray &p_below)
{
    if (p_below.isEmpty() || p_below == "/") {
        return p_root;
    }
    return p_root == "/" ? p_below : p_root + p_below;
}

// Where /proc names the held descriptor; empty where it cannot be read.
QByteArray linkOf(int p_descriptor)
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink(procPathOf(p_descriptor).constData(), path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path) || path[0] != '/') {
        return QByteArray();
    }
    return QByteArray(path, static_cast<int>(length));
}

// The held folder's path inside its file system once the mount it is reached through is
// detached: the kernel then names it from that mount's root. Taken now, since the folder may
// have been moved inside its file system during the run. Empty where it cannot be told.
QByteArray folderInDetachedMount(int p_folder, const ZuFileSystem::Mount &p_mount)
{
    if (p_mount.folder.isEmpty() || ZuFileSystem::isRemoved(p_folder)) {
        return QByteArray();
    }
    const QByteArray below = linkOf(p_folder);
    if (below.isEmpty()) {
        return p_mount.folder;
    }
    // A folder moved out from below the mount's root is named "/", as that root is: where it
    // went cannot be told.
    if (below == "/" && p_mount.folder != p_mount.root) {
        return QByteArray();
    }
    return joined(p_mount.root, below);
}

// Without the flag that refuses to replace (file systems that do not know it): a hard
// link fails on an existing name as well; where links are not offered either (FAT), the
// last check and the move leave a short window in which a new file could be replaced.
bool renameWithoutReplacing(int p_folder, const QByteArray &p_from, const QByteArray &p_to, int &p_error)
{
    if (::renameat2(p_folder, p_from.constData(), p_folder, p_to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        p_error = errno;
        return false;
    }
    if (::linkat(p_folder, p_from.constData(), p_folder, p_to.constData(), 0) == 0) {
        if (::unlinkat(p_folder, p_from.constData(), 0) == 0) {
            return true;
        }
        // Both names would hold the file; the move is undone and reported as failed.
        p_error = errno;
        ::unlinkat(p_folder, p_to.constData(), 0);
        return false;
    }
    if (errno == EEXIST) {
        p_error = EEXIST;
        return false;
    }
    struct stat existing;
    if (::fstatat(p_folder, p_to.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        p_error = EEXIST;
        return false;
    }
    if (::renameat(p_folder, p_from.constData(), p_folder, p_to.constData()) == 0) {
        return true;
    }
    p_error = errno;
    return false;
}

// The folder opened one part of the path after the other, none followed if it is a symbolic
// link: for kernels without openat2 (before 5.6). Errors in errno, ELOOP for a link.
int openFolderPartByPart(const QByteArray &p_path)
{
    constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    int folder = ::open(p_path.startsWith('/') ? "/" : ".", kFlags);
    const QList<QByteArray> parts = p_path.split('/');
    for (const QByteArray &part : parts) {
        if (folder < 0) {
            break;
        }
        if (part.isEmpty()) {
            continue;
        }
        // A link opened with O_NOFOLLOW is no folder; only a look at the entry tells it.
        const int next = ::openat(folder, part.constData(), kFlags | O_NOFOLLOW);
        int error = errno;
        struct stat entry;
        if (next < 0 && ::fstatat(folder, part.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(entry.st_mode)) {
            error = ELOOP;
        }
        ::close(folder);
        folder = next;
        errno = error;
    }
    return folder;
}

bool syncDescriptor(int p_descriptor, bool p_dataOnly, int &p_error)
{
    int result = 0;
    do {
        result = p_dataOnly ? ::fdatasync(p_descriptor) : ::fsync(p_descriptor);
    } while (result != 0 && errno == EINTR);
    p_error = result == 0 ? 0 : errno;
    return result == 0;
}

} // namespace

ZuFileSystem::FileId ZuFileSystem::identity(const QString &p_path)
{
    return p_path.isEmpty() ? FileId() : idAt(AT_FDCWD, QFile::encodeName(p_path), 0);
}

ZuFileSystem::FileId ZuFileSystem::entryIdentity(const QString &p_path)
{
    return entryIdentity(AT_FDCWD, p_path);
}

int ZuFileSystem::openFolder(const QString &p_path, QString &p_error)
{
    // O_PATH asks only for the right to search the folder, not to list it; it serves the
    // *at() calls, statx and fpathconf. Syncing needs a descriptor of its own (syncFolder).
    const int descriptor = ::open(QFile::encodeName(p_path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        p_error = systemError(errno);
    }
    return descriptor;
}

int ZuFileSystem::openFolderWithoutLinks(const QString &p_path, QString &p_error, bool &p_linked)
{
    const QByteArray path = QFile::encodeName(p_path);
    struct open_how how = {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    int descriptor = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how));
    // Container filters that refuse calls they do not know answer EPERM.
    if (descriptor < 0 && (errno == ENOSYS || errno == EPERM)) {
        descriptor = openFolderPartByPart(path);
    }
    const int error = errno;
    p_linked = descriptor < 0 && error == ELOOP;
    if (descriptor < 0) {
        p_error = systemError(error);
    }
    return descriptor;
}

bool ZuFileSystem::isRemoved(int p_folder)
{
    struct statx info;
    return p_folder >= 0 && ::statx(p_folder, "", AT_EMPTY_PATH, STATX_NLINK, &info) == 0 &&
           info.stx_nlink == 0;
}

QByteArray ZuFileSystem::folderPath(int p_folder)
{
    // A removed folder keeps no link; its entry in /proc would only append " (deleted)".
    if (p_folder < 0 || isRemoved(p_folder)) {
        return QByteArray();
    }
    // After a lazy unmount the kernel names the folder relative to the detached file
    // system ("/out"), a path that leads elsewhere or nowhere. The bytes are compared as
    // they are: a name that is not UTF-8 would not survive a trip through QString.
    const QByteArray found = linkOf(p_folder);
    return !found.isEmpty() && idAt(AT_FDCWD, found, 0) == openFileIdentity(p_folder) ? found : QByteArray();
}

ZuFileSystem::Mount ZuFileSystem::mountOf(int p_folder)
{
    Mount mount;
    struct statx info;
    if (p_folder < 0 || ::statx(p_folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &info) != 0) {
        return mount;
    }
    mount.fileSystem = deviceNumber(info.stx_dev_major, info.stx_dev_minor);
    if (!(info.stx_mask & STATX_MNT_ID)) {
        return mount;
    }
    for (const QByteArray &line : mountTable()) {
        const MountEntry entry = entryOf(line);
        if (entry.id != info.stx_mnt_id) {
            continue;
        }
        mount.id = entry.id;
        // Some file systems (btrfs) give each subvolume a device number the mount table does
        // not hold; the table's line of the mount names the one it does.
        if (entry.device != 0) {
            mount.fileSystem = entry.device;
        }
        mount.root = entry.root;
        const QByteArray path = folderPath(p_folder);
        if (!path.isEmpty() && isWithin(path, entry.point)) {
            mount.folder = joined(entry.root, entry.point == "/" ? path : path.mid(entry.point.size()));
        }
        break;
    }
    return mount;
}

bool ZuFileSystem::isShownByNoMount(int p_folder, const Mount &p_mount)
{
    const QList<QByteArray> table = mountTable();
    if (p_mount.fileSystem == 0 || table.isEmpty()) {
        return false;
    }
    QList<MountEntry> entries;
    for (const QByteArray &line : table) {
        entries << entryOf(line);
        // The mount the folder is reached through is still attached: the folder is there,
        // though another mount may cover it for now. Its id is not given to another mount
        // while the folder is held.
        if (p_mount.id != 0 && entries.last().id == p_mount.id) {
            return false;
        }
    }
    const QByteArray folder = folderInDetachedMount(p_folder, p_mount);
    for (const MountEntry &entry : entries) {
        if (entry.device == p_mount.fileSystem && (folder.isEmpty() || isWithin(folder, entry.root))) {
            return false;
        }
    }
    return true;
}

ZuFileSystem::FileId ZuFileSystem::entryIdentity(int p_folder, const QString &p_name)
{
    return p_name.isEmpty() ? FileId() : idAt(p_folder, QFile::encodeName(p_name), AT_SYMLINK_NOFOLLOW);
}

bool ZuFileSystem::createNewFile(int p_folder, const QString &p_name, FileId &p_id, QString &p_error,
                                 int &p_descriptor)
{
    p_id = FileId();
    p_descriptor = -1;
    const QByteArray name = QFile::encodeName(p_name);
    // O_EXCL also refuses a symbolic link at the name, dangling or not.
    const int descriptor =
        ::openat(p_folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        p_error = systemError(errno);
        return false;
    }
    p_id = idAt(descriptor, QByteArray(), 0);
    const int statError = errno;
    if (!p_id.valid) {
        ::close(descriptor);
        ::unlinkat(p_folder, name.constData(), 0);
        p_error = systemError(statError);
        return false;
    }
    p_descriptor = descriptor;
    return true;
}

void ZuFileSystem::closeFile(int p_descriptor)
{
    if (p_descriptor >= 0) {
        ::close(p_descriptor);
    }
}

qint64 ZuFileSystem::fileSize(int p_descriptor)
{
    struct stat info;
    return p_descriptor >= 0 && ::fstat(p_descriptor, &info) == 0 ? static_cast<qint64>(info.st_size) : -1;
}

ZuFileSystem::FileId ZuFileSystem::openFileIdentity(int p_descriptor)
{
    return p_descriptor < 0 ? FileId() : idAt(p_descriptor, QByteArray(), 0);
}

bool ZuFileSystem::linkOpenFile(int p_descriptor, int p_folder, const QString &p_to, QString &p_error,
                                bool &p_taken)
{
    // Through /proc: the open file itself, not a name of it.
    if (::linkat(AT_FDCWD, procPathOf(p_descriptor).constData(), p_folder,
                 QFile::encodeName(p_to).constData(), AT_SYMLINK_FOLLOW) == 0) {
        p_taken = false;
        return true;
    }
    const int error = errno;
    p_taken = error == EEXIST;
    p_error = systemError(error);
    return false;
}

bool ZuFileSystem::syncFile(int p_descriptor, QString &p_error)
{
    int error = 0;
    if (!syncDescriptor(p_descriptor, true, error)) {
        p_error = systemError(error);
        return false;
    }
    return true;
}

bool ZuFileSystem::syncFolder(int p_folder, QString &p_error)
{
    // The held descriptor only names the folder; fsync needs one opened for reading, which
    // a folder that may not be listed refuses to its user. Nothing more can be done there.
    const int readable = ::openat(p_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) {
        if (errno == EACCES || errno == EPERM) {
            return true;
        }
        p_error = systemError(errno);
        return false;
    }
    int error = 0;
    // Some file systems (FUSE ones among them) cannot sync a folder; their entries are as
    // safe as they get.
    const bool synced =
        syncDescriptor(readable, false, error) || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
    ::close(readable);
    if (!synced) {
        p_error = systemError(error);
    }
    return synced;
}

bool ZuFileSystem::syncFolder(const QString &p_folder, QString &p_error)
{
    const int folder = openFolder(p_folder, p_error);
    if (folder < 0) {
        return false;
    }
    const bool synced = syncFolder(folder, p_error);
    ::close(folder);
    return synced;
}

bool ZuFileSystem::rename(int p_folder, const QString &p_from, const QString &p_to, bool p_replace,
                          QString &p_error, bool *p_taken)
{
    const QByteArray from = QFile::encodeName(p_from);
    const QByteArray to = QFile::encodeName(p_to);
    int error = 0;
    if (p_replace) {
        if (::renameat(p_folder, from.constData(), p_folder, to.constData()) == 0) {
            return true;
        }
        error = errno;
    } else if (renameWithoutReplacing(p_folder, from, to, error)) {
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
    return removeIfSame(AT_FDCWD, p_path, p_id);
}

bool ZuFileSystem::removeIfSame(int p_folder, const QString &p_name, const FileId &p_id)
{
    if (!p_id.valid || p_name.isEmpty()) {
        return false;
    }
    const QByteArray name = QFile::encodeName(p_name);
    bool isFile = false;
    if (idAt(p_folder, name, AT_SYMLINK_NOFOLLOW, &isFile) != p_id || !isFile) {
        return false;
    }
    return ::unlinkat(p_folder, name.constData(), 0) == 0;
}

int ZuFileSystem::maximumNameLength(const QString &p_folder)
{
    const long length = ::pathconf(QFile::encodeName(p_folder).constData(), _PC_NAME_MAX);
    return length > 0 ? static_cast<int>(length) : 255;
}

int ZuFileSystem::maximumNameLength(int p_folder)
{
    const long length = ::fpathconf(p_folder, _PC_NAME_MAX);
    return length > 0 ? static_cast<int>(length) : 255;
}
