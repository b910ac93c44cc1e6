/*
 * Holds one output folder open by its descriptor and answers through ZuFileSystem where that
 * folder is now. open() records the cleaned absolute path, the real path it resolved to and its
 * mount. currentPath(), isRemoved(), isDetached() and isReachable() then question the descriptor,
 * not the path. reopened() builds a new object for the same path, only when that path resolves as
 * it did before, and carries the reserved names over. Reserved names are case-folded both when
 * stored and when looked up.
 */
#include "ZuFFHelper/ZuFFOutputFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "ZuFFHelper/ZuFFOutputNames.h"
#include "platform/ZuFileSystem.h"

namespace ZuFFHelper {

ZuFFOutputFolder::~ZuFFOutputFolder()
{
    ZuFileSystem::closeFile(m_descriptor);
}

bool ZuFFOutputFolder::open(const QString &p_path, QString &p_error)
{
    // Cleaning gives m_path the one form that currentPath() compares and reopened() opens again;
    // for example, "out/../out" becomes the absolute path ending in "/out".
    const QString path = QDir::cleanPath(QDir(p_path).absolutePath());
    QString error;
    const int descriptor = ZuFileSystem::openFolder(path, error);
    if (descriptor < 0) {
        p_error = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    // The old descriptor is closed only after the new one opened, so an open() that fails leaves
    // the object as it was.
    ZuFileSystem::closeFile(m_descriptor);
    m_descriptor = descriptor;
    m_path = path;
    m_realPath = ZuFileSystem::folderPath(descriptor);
    m_mount = ZuFileSystem::mountOf(descriptor);
    return true;
}

bool ZuFFOutputFolder::isRemoved() const
{
    return ZuFileSystem::isRemoved(m_descriptor);
}

bool ZuFFOutputFolder::isDetached() const
{
    // Both conditions must hold: an unknown path alone still counts as reachable while some
    // attached mount shows the folder.
    return currentPath().isEmpty() && ZuFileSystem::isShownByNoMount(m_descriptor, m_mount);
}

bool ZuFFOutputFolder::isReachable(QString &p_error) const
{
    // A folder whose path cannot be found while a mount still shows it (a bind mount of it
    // was detached while the folder it bound stays mounted, or it was moved where /proc
    // cannot be read) is reached through that mount: the file goes into it, as it always did.
    if (!isDetached()) {
        return true;
    }
    p_error = QCoreApplication::translate("ZuFFHelper::ZuFFOutputFolder",
                                          "The output folder \"%1\" can no longer be reached: no path leads "
                                          "to it any more (its drive may have been unmounted). Nothing was "
                                          "written.")
                  .arg(m_path);
    return false;
}

std::shared_ptr<ZuFFOutputFolder> ZuFFOutputFolder::reopened(QString &p_error) const
{
    QString error;
    int descriptor = ZuFileSystem::openFolder(m_path, error);
    QByteArray realPath = ZuFileSystem::folderPath(descriptor);
    bool linked = false;
    // When either real path is unknown, the two cannot be compared, so the path is opened again
    // refusing symbolic links, and the path's own text then stands as where it leads.
    if (descriptor >= 0 && (realPath.isEmpty() || m_realPath.isEmpty())) {
        // Where /proc cannot be read nothing tells where a path leads, but a path that holds
        // no symbolic link leads where it says.
        ZuFileSystem::closeFile(descriptor);
        descriptor = ZuFileSystem::openFolderWithoutLinks(m_path, error, linked);
        realPath = descriptor >= 0 ? QFile::encodeName(m_path) : QByteArray();
    }
    if (linked) {
        p_error =
            QCoreApplication::translate("ZuFFHelper::ZuFFOutputFolder",
                                        "The output folder \"%1\" was removed during the run, and its "
                                        "path holds a symbolic link; without a readable /proc it cannot "
                                        "be told where that leads.")
                .arg(m_path);
        return nullptr;
    }
    if (descriptor < 0) {
        p_error = QCoreApplication::translate("ZuFFHelper::ZuFFOutputFolder",
                                              "The output folder \"%1\" was removed during the run, and no "
                                              "folder can be opened at its path: %2")
                      .arg(m_path, error);
        return nullptr;
    }
    // With no recorded real path the comparison is skipped; that case was already limited to a
    // path without symbolic links.
    if (!m_realPath.isEmpty() && realPath != m_realPath) {
        ZuFileSystem::closeFile(descriptor);
        p_error = QCoreApplication::translate("ZuFFHelper::ZuFFOutputFolder",
                                              "The output folder \"%1\" was removed during the run, and its "
                                              "path now leads to another folder, \"%2\".")
                      .arg(m_path, QFile::decodeName(realPath));
        return nullptr;
    }
    auto folder = std::make_shared<ZuFFOutputFolder>();
    folder->m_descriptor = descriptor;
    folder->m_path = m_path;
    folder->m_realPath = m_realPath;
    // The mount is read from the new descriptor, since the folder made anew may lie on another
    // mount than the removed one.
    folder->m_mount = ZuFileSystem::mountOf(descriptor);
    folder->m_reserved = m_reserved;
    return folder;
}

QString ZuFFOutputFolder::currentPath() const
{
    // Matching the identity found at the path against that of the open folder tells whether the
    // opened path still leads here; otherwise the descriptor's own resolved path is decoded, which
    // is empty when none can be found.
    if (ZuFileSystem::identity(m_path) == ZuFileSystem::openFileIdentity(m_descriptor)) {
        return m_path;
    }
    return QFile::decodeName(ZuFileSystem::folderPath(m_descriptor));
}

int ZuFFOutputFolder::maximumNameBytes() const
{
    return ZuFFOutputNames::maximumNameBytes(m_descriptor);
}

void ZuFFOutputFolder::reserve(const QString &p_fileName)
{
    // Folding makes "Song.MP3" and "song.mp3" one entry, so isReserved() matches either spelling.
    m_reserved.insert(p_fileName.toCaseFolded());
}

bool ZuFFOutputFolder::isReserved(const QString &p_fileName) const
{
    return m_reserved.contains(p_fileName.toCaseFolded());
}

} // namespace ZuFFHelper
