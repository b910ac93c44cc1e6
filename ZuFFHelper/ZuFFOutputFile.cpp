#include "ZuFFHelper/ZuFFOutputFile.h"

#include <QFileInfo>

#include "ZuFFHelper/ZuFFOutputNames.h"

namespace ZuFFHelper {

ZuFFOutputFile::ZuFFOutputFile(const QString &p_finalPath, bool p_mayReplace,
                               std::shared_ptr<const ZuFFOutputFolder> p_folder, const QString &p_madeEnding)
    : m_finalPath(p_finalPath)
    , m_finalName(QFileInfo(p_finalPath).fileName())
    , m_madeEnding(p_madeEnding)
    , m_mayReplace(p_mayReplace)
    , m_folder(std::move(p_folder))
{}

ZuFFOutputFile::~ZuFFOutputFile()
{
    // Nobody finishes it any more: a task that went while its file was being placed, and
    // the placing failed.
    discard();
    close();
}

void ZuFFOutputFile::close()
{
    if (m_descriptor >= 0) {
        if (m_state == State::Created) {
            m_state = ZuFileSystem::fileSize(m_descriptor) > 0 ? State::Written : State::Unwritten;
        }
        ZuFileSystem::closeFile(m_descriptor);
        m_descriptor = -1;
    }
}

QString ZuFFOutputFile::unfinishedPath() const
{
    return m_unfinishedName.isEmpty() ? QString() : m_folderPath + QLatin1Char('/') + m_unfinishedName;
}

QString ZuFFOutputFile::keptPath() const
{
    if (m_state != State::Kept) {
        return QString();
    }
    const QString folderNow = m_folder ? m_folder->currentPath() : QString();
    return (folderNow.isEmpty() ? m_folderPath : folderNow) + QLatin1Char('/') + m_unfinishedName;
}

bool ZuFFOutputFile::create(QString &p_error)
{
    if (!m_folder) {
        auto own = std::make_shared<ZuFFOutputFolder>();
        if (!own->open(QFileInfo(m_finalPath).absolutePath(), p_error)) {
            return false;
        }
        m_folder = std::move(own);
    } else if (m_folder->isRemoved()) {
        // The user removed the output folder and made it anew before this file was begun:
        // it goes into the folder now at that path, when that path leads there as it did.
        std::shared_ptr<ZuFFOutputFolder> fresh = m_folder->reopened(p_error);
        if (!fresh) {
            return false;
        }
        m_folder = std::move(fresh);
    } else if (!m_folder->isReachable(p_error)) {
        return false;
    }
    m_folderPath = m_folder->path();
    const int limit = m_folder->maximumNameBytes();
    for (int number = 1; number <= kNameTries; ++number) {
        const QString name = ZuFFOutputNames::unfinishedName(m_finalName, number, limit);
        ZuFileSystem::FileId id;
        QString error;
        int descriptor = -1;
        if (ZuFileSystem::createNewFile(folder(), name, id, error, descriptor)) {
            close();
            m_unfinishedName = name;
            m_id = id;
            m_descriptor = descriptor;
            m_state = State::Created;
            return true;
        }
        // Only a taken name is worth another try.
        if (!ZuFileSystem::entryIdentity(folder(), name).valid) {
            p_error = QStringLiteral("%1/%2: %3").arg(m_folderPath, name, error);
            return false;
        }
    }
    p_error = QStringLiteral("%1/%2: no free name")
                  .arg(m_folderPath, ZuFFOutputNames::unfinishedName(m_finalName, 1, limit));
    return false;
}

bool ZuFFOutputFile::isIntact() const
{
    return !m_unfinishedName.isEmpty() && ZuFileSystem::entryIdentity(folder(), m_unfinishedName) == m_id;
}

ZuFFOutputFile::Place ZuFFOutputFile::placeAt(const QString &p_name, bool &p_linksWork, QString &p_error)
{
    QString error;
    bool taken = false;
    if (p_linksWork && !m_mayReplace) {
        // A new name for the open file itself: what the unfinished name leads to by now
        // plays no part, and nothing is ever replaced.
        if (ZuFileSystem::linkOpenFile(m_descriptor, folder(), p_name, error, taken)) {
            // The unfinished name goes while it is still this file's; when it cannot go, it
            // stays as a second name of the complete file, which keeps its final name.
            ZuFileSystem::removeIfSame(folder(), m_unfinishedName, m_id);
            return Place::Done;
        }
        if (taken) {
            return Place::Taken;
        }
        // FAT and exFAT have no links, and some shares refuse them for reasons of their
        // own; a rename may still do.
        p_linksWork = false;
    }
    if (!isIntact()) {
        return Place::Gone;
    }
    if (!ZuFileSystem::rename(folder(), m_unfinishedName, p_name, m_mayReplace, error, &taken)) {
        if (taken) {
            return Place::Taken;
        }
        p_error = QStringLiteral("%1 -> %2: %3").arg(unfinishedPath(), p_name, error);
        return Place::Failed;
    }
    return Place::Done;
}

ZuFFOutputFile::Finish ZuFFOutputFile::finish(QString &p_error)
{
    // However it ends, ffmpeg is done with the file.
    const Finish finish = place(p_error);
    close();
    return finish;
}

ZuFFOutputFile::Finish ZuFFOutputFile::place(QString &p_error)
{
    if (m_state != State::Created) {
        p_error = QStringLiteral("%1: not open").arg(unfinishedPath());
        return Finish::Failed;
    }
    QString error;
    if (!ZuFileSystem::syncFile(m_descriptor, error)) {
        p_error = QStringLiteral("%1: %2").arg(unfinishedPath(), error);
        return Finish::NotWritten;
    }
    // From here on the file is the conversion, whatever becomes of its names.
    m_state = State::Complete;
    const int limit = m_folder->maximumNameBytes();
    bool linksWork = true;
    QString name = m_finalName;
    int number = 0;
    for (;;) {
        const Place place = placeAt(name, linksWork, p_error);
        if (place == Place::Gone) {
            m_state = State::Lost;
            return Finish::Gone;
        }
        if (place == Place::Failed) {
            m_state = State::Kept;
            return Finish::Failed;
        }
        if (place == Place::Done) {
            break;
        }
        // The next number, past the names other outputs of the run are still to get.
        do {
            ++number;
            name = ZuFFOutputNames::numberedFileName(m_finalName, number, limit, m_madeEnding);
        } while (!name.isEmpty() && number <= kNameTries && m_folder->isReserved(name));
        if (number > kNameTries || name.isEmpty()) {
            p_error = QStringLiteral("%1: no free name").arg(m_finalPath);
            m_state = State::Kept;
            return Finish::Failed;
        }
    }
    m_placedName = name;
    const QString folderNow = m_folder->currentPath();
    if (!folderNow.isEmpty()) {
        m_state = State::Placed;
    } else {
        m_state = m_folder->isDetached() ? State::Stranded : State::Unfound;
    }
    const QString folderPath = folderNow.isEmpty() ? m_folderPath : folderNow;
    m_placedPath = folderPath + QLatin1Char('/') + name;
    if (isIntact()) {
        m_leftoverPath = folderPath + QLatin1Char('/') + m_unfinishedName;
    }
    if (!ZuFileSystem::syncFolder(folder(), error)) {
        // The file is complete and named; only a power cut now could still lose the name.
        p_error = QStringLiteral("%1: %2").arg(folderPath, error);
    }
    return Finish::Placed;
}

bool ZuFFOutputFile::isComplete() const
{
    switch (m_state) {
    case State::Complete:
    case State::Kept:
    case State::Lost:
    case State::Placed:
    case State::Unfound:
    case State::Stranded:
        return true;
    case State::Planned:
    case State::Created:
    case State::Written:
    case State::Unwritten:
    case State::Discarded:
        break;
    }
    return false;
}

bool ZuFFOutputFile::folderMoved() const
{
    return m_state == State::Placed && QFileInfo(m_placedPath).absolutePath() != m_folderPath;
}

bool ZuFFOutputFile::discard()
{
    const bool unfinished =
        m_state == State::Created || m_state == State::Written || m_state == State::Unwritten;
    if (!unfinished || !m_folder) {
        return false;
    }
    close();
    // A removal that failed is tried again by a later call.
    if (!ZuFileSystem::removeIfSame(folder(), m_unfinishedName, m_id)) {
        return false;
    }
    const bool written = m_state == State::Written;
    m_state = State::Discarded;
    return written;
}

bool ZuFFOutputFile::removeFinished()
{
    return (m_state == State::Placed || m_state == State::Unfound || m_state == State::Stranded) &&
           m_folder && ZuFileSystem::removeIfSame(folder(), m_placedName, m_id);
}

void ZuFFOutputFile::releaseFolder()
{
    m_folder.reset();
}

} // namespace ZuFFHelper
