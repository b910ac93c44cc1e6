#include "ZuFFHelper/ZuFFOutputFile.h"

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>

#include "ZuFFHelper/ZuFFOutputNames.h"

namespace ZuFFHelper {

ZuFFOutputFile::ZuFFOutputFile(const QString &p_finalPath, bool p_mayReplace)
    : m_finalPath(p_finalPath), m_mayReplace(p_mayReplace)
{}

bool ZuFFOutputFile::create(QString &p_error)
{
    const QFileInfo info(m_finalPath);
    const QString folder = info.absolutePath();
    const int limit = ZuFFOutputNames::maximumNameBytes(folder);
    for (int number = 1; number <= kNameTries; ++number) {
        const QString path =
            folder + QLatin1Char('/') + ZuFFOutputNames::unfinishedName(info.fileName(), number, limit);
        ZuFileSystem::FileId id;
        QString error;
        if (ZuFileSystem::createNewFile(path, id, error)) {
            m_unfinishedPath = path;
            m_id = id;
            return true;
        }
        // Only a taken name is worth another try.
        if (!ZuFileSystem::entryIdentity(path).valid) {
            p_error = QStringLiteral("%1: %2").arg(path, error);
            return false;
        }
    }
    p_error = QStringLiteral("%1/%2: no free name")
                  .arg(folder, ZuFFOutputNames::unfinishedName(info.fileName(), 1, limit));
    return false;
}

bool ZuFFOutputFile::isIntact() const
{
    return !m_unfinishedPath.isEmpty() && ZuFileSystem::entryIdentity(m_unfinishedPath) == m_id;
}

bool ZuFFOutputFile::finish(QString &p_error)
{
    if (!isIntact()) {
        p_error =
            QStringLiteral("%1: %2").arg(m_unfinishedPath, QString::fromLocal8Bit(std::strerror(ENOENT)));
        return false;
    }
    QString error;
    if (!ZuFileSystem::rename(m_unfinishedPath, m_finalPath, m_mayReplace, error)) {
        p_error = QStringLiteral("%1 -> %2: %3").arg(m_unfinishedPath, m_finalPath, error);
        return false;
    }
    m_finished = true;
    return true;
}

bool ZuFFOutputFile::discard()
{
    if (m_unfinishedPath.isEmpty() || m_finished) {
        return false;
    }
    const bool written = QFileInfo(m_unfinishedPath).size() > 0;
    return ZuFileSystem::removeIfSame(m_unfinishedPath, m_id) && written;
}

bool ZuFFOutputFile::removeFinished()
{
    return m_finished && ZuFileSystem::removeIfSame(m_finalPath, m_id);
}

} // namespace ZuFFHelper
