// Stands in for libdvdcss in tests: it opens any existing path and calls it scrambled when
// the path has "scrambled" in it.
#include <cstdlib>
#include <cstring>

#include <unistd.h>

extern "C" {

__attribute__((visibility("default"))) void *dvdcss_open(const char *p_target)
{
    if (!p_target || access(p_target, F_OK) != 0) {
        return nullptr;
    }
    return strdup(p_target);
}

__attribute__((visibility("default"))) int dvdcss_is_scrambled(void *p_handle)
{
    return std::strstr(static_cast<const char *>(p_handle), "scrambled") ? 1 : 0;
}

__attribute__((visibility("default"))) int dvdcss_close(void *p_handle)
{
    std::free(p_handle);
    return 0;
}
}
