#include "platform/ZuStandardDescriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void ZuStandardDescriptors::openMissing()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // Not close-on-exec: these are the standard streams that children inherit.
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // The lower numbers are open by now, so the null device normally lands right here.
        if (opened >= 0 && opened != descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
}
