/*
 * Builds the file names a conversion run writes and records which files it must not overwrite.
 * Every name is kept within 255 UTF-16 units and within 255 bytes in the system's file-name
 * encoding, or the folder's smaller byte limit. fitted() trims a base from its end, and the
 * numbered and unfinished names are built through it. protect() and take() record a path by file
 * identity and by case-folded name key, and isTaken() matches a path against either set.
 */
#include "ZuFFHelper/ZuFFOutputNames.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ZuFFHelper/ZuFFOutputFile.h"

namespace ZuFFHelper {

namespace {

// The base of a file name and the rest from its last dot on; a leading dot is part of the base.
void splitName(const QString &p_fileName, QString &p_base, QString &p_extension)
{
    // "Song.tar.gz" gives "Song.tar" and ".gz"; ".bashrc" (dot at 0) and "Song" (no dot, -1) keep
    // the whole name as base with an empty extension.
    const int dot = p_fileName.lastIndexOf(QLatin1Char('.'));
    p_base = dot > 0 ? p_fileName.left(dot) : p_fileName;
    p_extension = dot > 0 ? p_fileName.mid(dot) : QString();
}

} // namespace

int ZuFFOutputNames::maximumNameBytes(const QString &p_folder)
{
    // A folder that reports more than 255 still gets 255.
    return std::min(ZuFileSystem::maximumNameLength(p_folder), kMaximumNameBytes);
}

int ZuFFOutputNames::maximumNameBytes(int p_folder)
{
    return std::min(ZuFileSystem::maximumNameLength(p_folder), kMaximumNameBytes);
}

bool ZuFFOutputNames::isFileName(const QString &p_name)
{
    return !p_name.isEmpty() && p_name != QLatin1String(".") && p_name != QLatin1String("..") &&
           !p_name.contains(QLatin1Char('/')) && !p_name.contains(QChar::Null);
}

bool ZuFFOutputNames::fits(const QString &p_fileName, int p_maximumBytes)
{
    // Both limits count, since 100 characters of 3 bytes each in UTF-8 are 300 bytes; a
    // p_maximumBytes above 255 is still capped at 255.
    return p_fileName.size() <= kMaximumNameUnits &&
           QFile::encodeName(p_fileName).size() <= std::min(p_maximumBytes, kMaximumNameBytes);
}

QString ZuFFOutputNames::fitted(QString p_base, const QString &p_rest, int p_maximumBytes)
{
    // Callers read the empty result as "cannot be named"; canWrite() relies on that.
    if (!fits(p_rest, p_maximumBytes)) {
        return QString();
    }
    while (!p_base.isEmpty() && !fits(p_base + p_rest, p_maximumBytes)) {
        // A character outside the basic plane goes whole.
        p_base.chop(p_base.size() >= 2 && p_base.at(p_base.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return p_base + p_rest;
}

QString ZuFFOutputNames::numberedName(const QString &p_base, const QString &p_extension, int p_number,
                                      int p_maximumBytes, const QString &p_ending)
{
    // Base "Song", ending "_Clip 1", number 2 and extension "mp3" give the rest "_Clip 1_2.mp3",
    // so only "Song" can be trimmed.
    QString rest = p_ending + QStringLiteral("_%1").arg(p_number);
    if (!p_extension.isEmpty()) {
        rest += QLatin1Char('.') + p_extension;
    }
    return fitted(p_base, rest, p_maximumBytes);
}

QString ZuFFOutputNames::numberedFileName(const QString &p_fileName, int p_number, int p_maximumBytes,
                                          const QString &p_ending)
{
    QString base;
    QString extension;
    splitName(p_fileName, base, extension);
    // The ending is kept whole only when the base really ends with it; otherwise none is passed
    // and the whole base can be trimmed. mid(1) drops the dot that numberedName() adds back.
    const bool hasEnding = !p_ending.isEmpty() && base.endsWith(p_ending);
    return numberedName(hasEnding ? base.chopped(p_ending.size()) : base, extension.mid(1), p_number,
                        p_maximumBytes, hasEnding ? p_ending : QString());
}

QString ZuFFOutputNames::unfinishedName(const QString &p_fileName, int p_number, int p_maximumBytes)
{
    QString base;
    QString extension;
    splitName(p_fileName, base, extension);
    // Try 1 gives "Song.unfinished.mp3" and try 3 gives "Song.unfinished-3.mp3"; the extension
    // from splitName keeps its dot.
    QString rest = QStringLiteral(".unfinished");
    if (p_number > 1) {
        rest += QStringLiteral("-%1").arg(p_number);
    }
    return fitted(base, rest + extension, p_maximumBytes);
}

// Because unfinishedName() trims the base, this fails only when the name itself is too long, or
// when ".unfinished-N" plus the extension alone is.
bool ZuFFOutputNames::canWrite(const QString &p_fileName, int p_maximumBytes)
{
    // The last unfinished name carries the longest number.
    return fits(p_fileName, p_maximumBytes) &&
           !unfinishedName(p_fileName, ZuFFOutputFile::kNameTries, p_maximumBytes).isEmpty();
}

QString ZuFFOutputNames::nameKey(const QString &p_path)
{
    const QFileInfo info(p_path);
    // The folder may be reached by another spelling, a symbolic link among them.
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist yet, so the cleaned absolute
    // path stands in for it.
    if (folder.isEmpty()) {
        folder = QDir::cleanPath(info.absolutePath());
    }
    return (folder + QLatin1Char('/') + info.fileName()).toCaseFolded();
}

void ZuFFOutputNames::protect(const QString &p_path)
{
    if (p_path.isEmpty()) {
        return;
    }
    // A path with no valid identity, such as an output not yet written, is known by its name key
    // alone.
    const ZuFileSystem::FileId file = ZuFileSystem::identity(p_path);
    if (file.valid) {
        m_files.insert(file);
    }
    m_names.insert(nameKey(p_path));
    // The name a link resolves to; on a FUSE FAT or exFAT folder its inode number is not
    // the one another spelling of that name gets.
    const QString resolved = QFileInfo(p_path).canonicalFilePath();
    if (!resolved.isEmpty()) {
        m_names.insert(nameKey(resolved));
    }
}

bool ZuFFOutputNames::isTaken(const QString &p_path) const
{
    // Either a match by identity or a match by name is enough.
    return isTaken(ZuFileSystem::identity(p_path)) || m_names.contains(nameKey(p_path));
}

void ZuFFOutputNames::clear()
{
    m_files.clear();
    m_names.clear();
}

} // namespace ZuFFHelper
