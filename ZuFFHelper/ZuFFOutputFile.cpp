#include "ZuFFHelper/ZuFFOutputFile.h"

#include <QFileInfo>

#include "ZuFFHelper/ZuFFOutputNames.h"

namespace ZuFFHelper {

ZuFFOutputFile::ZuFFOutputFile(const QString &p_finalPath, bool p_mayReplace)
    : m_finalPath(p_finalPath), m_mayReplace(p_mayReplace)
{}

ZuFFOutputFile::~ZuFFOutputFile()
{
    close();
}

void ZuFFOutputFile::close()
{
    ZuFileSystem::closeFile(m_descriptor);
    m_descriptor = -1;
}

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
        int descriptor = -1;
        if (ZuFileSystem::createNewFile(path, id, error, &descriptor)) {
            close();
            m_unfinishedPath = path;
            m_id = id;
            m_descriptor = descriptor;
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

ZuFFOutputFile::Place ZuFFOutputFile::placeAt(const QString &p_path, bool &p_linksWork, QString &p_error)
{
    QString error;
    if (p_linksWork && !m_mayReplace) {
        // A new name for the open file itself: what the unfinished name leads to by now
        // plays no part, and nothing is ever replaced.
        bool taken = false;
        bool unsupported = false;
        if (ZuFileSystem::linkOpenFile(m_descriptor, p_path, error, taken, unsupported)) {
            // The unfinished name goes while it is still this file's; when it cannot go,
            // both names would hold the file, and the finished one is taken back.
            if (!ZuFileSystem::removeIfSame(m_unfinishedPath, m_id) && isIntact()) {
                ZuFileSystem::removeIfSame(p_path, m_id);
                p_error = QStringLiteral("%1: cannot be removed").arg(m_unfinishedPath);
                return Place::Failed;
            }
            return Place::Done;
        }
        if (taken) {
            return Place::Taken;
        }
        if (!unsupported) {
            p_error = QStringLiteral("%1: %2").arg(p_path, error);
            return Place::Failed;
        }
        p_linksWork = false;
    }
    if (!isIntact()) {
        return Place::Gone;
    }
    bool taken = false;
    if (!ZuFileSystem::rename(m_unfinishedPath, p_path, m_mayReplace, error, &taken)) {
        if (taken) {
            return Place::Taken;
        }
        p_error = QStringLiteral("%1 -> %2: %3").arg(m_unfinishedPath, p_path, error);
        return Place::Failed;
    }
    return Place::Done;
}

ZuFFOutputFile::Finish ZuFFOutputFile::finish(QString &p_error)
{
    if (m_descriptor < 0 || m_finished) {
        p_error = QStringLiteral("%1: not open").arg(m_unfinishedPath);
        return Finish::Failed;
    }
    QString error;
    if (!ZuFileSystem::syncFile(m_descriptor, error)) {
        p_error = QStringLiteral("%1: %2").arg(m_unfinishedPath, error);
        return Finish::NotWritten;
    }
    const QFileInfo info(m_finalPath);
    const QString folder = info.absolutePath();
    const int limit = ZuFFOutputNames::maximumNameBytes(folder);
    bool linksWork = true;
    QString path = m_finalPath;
    for (int number = 1;; ++number) {
        const Place place = placeAt(path, linksWork, p_error);
        if (place == Place::Gone) {
            return Finish::Gone;
        }
        if (place == Place::Failed) {
            return Finish::Failed;
        }
        if (place == Place::Done) {
            break;
        }
        const QString name = ZuFFOutputNames::numberedFileName(info.fileName(), number, limit);
        if (number > kNameTries || name.isEmpty()) {
            p_error = QStringLiteral("%1: no free name").arg(m_finalPath);
            return Finish::Failed;
        }
        path = folder + QLatin1Char('/') + name;
    }
    m_placedPath = path;
    m_finished = true;
    close();
    if (!ZuFileSystem::syncFolder(folder, error)) {
        // The file is complete and named; only a power cut now could still lose the name.
        p_error = QStringLiteral("%1: %2").arg(folder, error);
    }
    return Finish::Placed;
}

bool ZuFFOutputFile::discard()
{
    if (m_unfinishedPath.isEmpty() || m_finished) {
        return false;
    }
    close();
    const bool written = QFileInfo(m_unfinishedPath).size() > 0;
    return ZuFileSystem::removeIfSame(m_unfinishedPath, m_id) && written;
}

bool ZuFFOutputFile::removeFinished()
{
    return m_finished && ZuFileSystem::removeIfSame(m_placedPath, m_id);
}

} // namespace ZuFFHelper
