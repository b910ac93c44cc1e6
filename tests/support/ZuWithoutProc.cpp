#include "tests/support/ZuWithoutProc.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QtGlobal>

ZuWithoutProc::ZuWithoutProc()
{
    m_namespace = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    m_folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_namespace < 0 || m_folder < 0) {
        fail("open");
        return;
    }
    // A mount namespace is the calling thread's own once it is unshared.
    if (::unshare(CLONE_NEWNS) != 0) {
        fail("unshare");
        return;
    }
    m_unshared = true;
    // Private first: the unmount must not reach the process's own /proc.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        fail("mount");
        return;
    }
    if (::umount2("/proc", MNT_DETACH) != 0) {
        fail("umount /proc");
        return;
    }
    m_active = true;
}

ZuWithoutProc::~ZuWithoutProc()
{
    restore();
}

void ZuWithoutProc::fail(const char *p_call)
{
    m_error =
        QStringLiteral("%1: %2").arg(QLatin1String(p_call), QString::fromLocal8Bit(std::strerror(errno)));
    restore();
}

void ZuWithoutProc::restore()
{
    // Joining a mount namespace moves the thread to its root; the working folder goes back.
    if (m_unshared && (::setns(m_namespace, CLONE_NEWNS) != 0 || ::fchdir(m_folder) != 0)) {
        qFatal("cannot give the thread its mount namespace back: %s", std::strerror(errno));
    }
    m_unshared = false;
    m_active = false;
    for (int *descriptor : {&m_namespace, &m_folder}) {
        if (*descriptor >= 0) {
            ::close(*descriptor);
            *descriptor = -1;
        }
    }
}
