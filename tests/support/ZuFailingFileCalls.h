#pragma once

// Calls of the file system that fail on request, as failing disks and some shares do.
// Include this header in one source of a test program: the library is linked into the
// program, so its calls reach the functions below first, and they pass on to the C
// library's own while nothing is asked of them. Outputs are put in place on worker
// threads, hence the atomics.

#include <atomic>
#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/types.h>

namespace ZuFailingFileCalls {

// The errors the calls give; 0 lets them through.
inline std::atomic<int> linkOpenFileError{0}; // linkat of an open file through /proc/self/fd
inline std::atomic<int> renameError{0};       // renameat2 and renameat
inline std::atomic<int> fileSyncError{0};     // fdatasync, which syncs files
inline std::atomic<int> folderSyncError{0};   // fsync, which syncs folders
inline std::atomic<int> procLinkError{0};     // readlink in /proc/self/fd, which tells where a folder is
// How many of the next removals of an unfinished name fail with EIO.
inline std::atomic<int> unlinkUnfinishedFailures{0};

inline void reset()
{
    linkOpenFileError = 0;
    renameError = 0;
    fileSyncError = 0;
    folderSyncError = 0;
    procLinkError = 0;
    unlinkUnfinishedFailures = 0;
}

template <typename Function> Function real(const char *p_name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, p_name));
}

// Sets errno and gives the failure, or passes on.
inline bool fails(int p_error)
{
    if (p_error == 0) {
        return false;
    }
    errno = p_error;
    return true;
}

} // namespace ZuFailingFileCalls

extern "C" int linkat(int p_fromFolder, const char *p_from, int p_toFolder, const char *p_to,
                      int p_flags) noexcept
{
    if (std::strncmp(p_from, "/proc/self/fd/", 14) == 0 &&
        ZuFailingFileCalls::fails(ZuFailingFileCalls::linkOpenFileError)) {
        return -1;
    }
    static const auto real =
        ZuFailingFileCalls::real<int (*)(int, const char *, int, const char *, int)>("linkat");
    return real(p_fromFolder, p_from, p_toFolder, p_to, p_flags);
}

extern "C" int unlinkat(int p_folder, const char *p_name, int p_flags) noexcept
{
    if (std::strstr(p_name, ".unfinished") && ZuFailingFileCalls::unlinkUnfinishedFailures.fetch_sub(1) > 0) {
        errno = EIO;
        return -1;
    }
    static const auto real = ZuFailingFileCalls::real<int (*)(int, const char *, int)>("unlinkat");
    return real(p_folder, p_name, p_flags);
}

extern "C" int renameat2(int p_fromFolder, const char *p_from, int p_toFolder, const char *p_to,
                         unsigned int p_flags) noexcept
{
    if (ZuFailingFileCalls::fails(ZuFailingFileCalls::renameError)) {
        return -1;
    }
    static const auto real =
        ZuFailingFileCalls::real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(p_fromFolder, p_from, p_toFolder, p_to, p_flags);
}

extern "C" int renameat(int p_fromFolder, const char *p_from, int p_toFolder, const char *p_to) noexcept
{
    if (ZuFailingFileCalls::fails(ZuFailingFileCalls::renameError)) {
        return -1;
    }
    static const auto real =
        ZuFailingFileCalls::real<int (*)(int, const char *, int, const char *)>("renameat");
    return real(p_fromFolder, p_from, p_toFolder, p_to);
}

extern "C" int fdatasync(int p_descriptor)
{
    if (ZuFailingFileCalls::fails(ZuFailingFileCalls::fileSyncError)) {
        return -1;
    }
    static const auto real = ZuFailingFileCalls::real<int (*)(int)>("fdatasync");
    return real(p_descriptor);
}

extern "C" int fsync(int p_descriptor)
{
    if (ZuFailingFileCalls::fails(ZuFailingFileCalls::folderSyncError)) {
        return -1;
    }
    static const auto real = ZuFailingFileCalls::real<int (*)(int)>("fsync");
    return real(p_descriptor);
}

extern "C" ssize_t readlink(const char *p_path, char *p_buffer, size_t p_size) noexcept
{
    if (std::strncmp(p_path, "/proc/self/fd/", 14) == 0 &&
        ZuFailingFileCalls::fails(ZuFailingFileCalls::procLinkError)) {
        return -1;
    }
    static const auto real = ZuFailingFileCalls::real<ssize_t (*)(const char *, char *, size_t)>("readlink");
    return real(p_path, p_buffer, p_size);
}
