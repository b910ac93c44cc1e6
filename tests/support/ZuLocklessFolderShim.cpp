// Preloaded into a program to make its file locks fail in one folder, as a home on a
// network file system without its lock service does:
//   LD_PRELOAD=<this library> KELVARO_TEST_LOCKLESS_FOLDER=<folder> KELVARO_TEST_LOCK_ERROR=<errno>
// Locks on files elsewhere are taken as usual.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <sys/file.h>
#include <unistd.h>

extern "C" int flock(int p_descriptor, int p_operation) noexcept
{
    const char *folder = std::getenv("KELVARO_TEST_LOCKLESS_FOLDER");
    if (folder && *folder) {
        char path[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(p_descriptor);
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
        const size_t folderLength = std::strlen(folder);
        if (length > ssize_t(folderLength) && std::strncmp(path, folder, folderLength) == 0 &&
            path[folderLength] == '/') {
            const char *error = std::getenv("KELVARO_TEST_LOCK_ERROR");
            errno = error ? std::atoi(error) : ENOLCK;
            return -1;
        }
    }
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    return real(p_descriptor, p_operation);
}
