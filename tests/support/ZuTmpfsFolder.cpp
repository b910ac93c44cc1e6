/*
 * Mounts a tmpfs of the given size, or binds another folder, onto a path it creates first, and
 * keeps the strerror text when the mount fails; detach, which the destructor also calls, lazily
 * unmounts what was mounted.
 */
#include "tests/support/ZuTmpfsFolder.h"

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

#include <QDir>
#include <QFile>

ZuTmpfsFolder::ZuTmpfsFolder(const QString &p_path, const QString &p_size) : m_path(p_path)
{
    QDir().mkpath(m_path);
    const QByteArray options = "size=" + p_size.toLatin1();
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
}

ZuTmpfsFolder::ZuTmpfsFolder(const QString &p_path, const Bound &p_bound) : m_path(p_path)
{
    QDir().mkpath(m_path);
    m_mounted = ::mount(QFile::encodeName(p_bound.source).constData(), QFile::encodeName(m_path).constData(),
                        nullptr, MS_BIND, nullptr) == 0;
    if (!m_mounted) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
}

ZuTmpfsFolder::~ZuTmpfsFolder()
{
    detach();
}

bool ZuTmpfsFolder::detach()
{
    const bool detached = m_mounted && ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH) == 0;
    // The flag is cleared even when the unmount fails, so neither a second detach nor the
    // destructor tries again.
    m_mounted = false;
    return detached;
}
