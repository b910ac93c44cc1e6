/*
 * Closes the chosen standard descriptors by first copying each to a free number of 100 or more and
 * then closing the originals. restore() puts each copy back onto its number with dup2 and closes
 * the copy, and the destructor calls it. Every copy is made before any original is closed.
 * linkTarget and descriptorTarget read /proc/self/fd links to tell what a descriptor names.
 */
#include "tests/support/ZuClosedStandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

ZuClosedStandardDescriptors::ZuClosedStandardDescriptors(const QVector<int> &p_descriptors)
{
    for (int descriptor : p_descriptors) {
        // Well above the standard numbers, so nothing opened meanwhile can take its place.
        const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 100);
        if (copy < 0) {
            m_valid = false;
            break;
        }
        m_saved.append({descriptor, copy});
    }
    // A copy failed, so the copies made so far are closed and the list is emptied; no original was
    // closed, and restore() later does nothing.
    if (!m_valid) {
        for (const Saved &saved : qAsConst(m_saved)) {
            ::close(saved.copy);
        }
        m_saved.clear();
        return;
    }
    for (const Saved &saved : qAsConst(m_saved)) {
        ::close(saved.descriptor);
    }
}

ZuClosedStandardDescriptors::~ZuClosedStandardDescriptors()
{
    restore();
}

void ZuClosedStandardDescriptors::restore()
{
    for (const Saved &saved : qAsConst(m_saved)) {
        ::dup2(saved.copy, saved.descriptor);
        ::close(saved.copy);
    }
    m_saved.clear();
}

QString ZuClosedStandardDescriptors::linkTarget(const QString &p_link)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(p_link).constData(), target, sizeof target);
    // readlink does not end the text with a zero, so only length bytes are taken; a failed read
    // gives a null string, and a longer target is cut at 4096 bytes.
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, static_cast<int>(length)));
}

QString ZuClosedStandardDescriptors::descriptorTarget(int p_descriptor)
{
    return linkTarget(QStringLiteral("/proc/self/fd/%1").arg(p_descriptor));
}
