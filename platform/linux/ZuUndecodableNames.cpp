/*
 * Lists the entries of a folder whose byte names do not survive a round trip through Qt's
 * file-name decoding, each with its kind: folder, regular file or other. inFolder reads the folder
 * through a stream on an opened descriptor and asks kindOf, which trusts the entry's own type and
 * calls fstatat only for links and unknown types. kindAt gives the same kinds for a single path by
 * calling stat.
 */
#include "platform/ZuUndecodableNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

bool isDecodable(const char *p_name)
{
    // Most names are plain ASCII, which every encoding Qt uses keeps as it is.
    const char *byte = p_name;
    while (*byte && static_cast<unsigned char>(*byte) < 0x80) {
        ++byte;
    }
    if (!*byte) {
        return true;
    }
    const QByteArray name(p_name);
    // A name counts as decodable only when decoding it and encoding it again gives back exactly
    // the same bytes.
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

ZuUndecodableNames::Kind kindOf(int p_folder, const dirent *p_entry)
{
    if (p_entry->d_type == DT_DIR) {
        return ZuUndecodableNames::Folder;
    }
    if (p_entry->d_type == DT_REG) {
        return ZuUndecodableNames::File;
    }
    if (p_entry->d_type != DT_LNK && p_entry->d_type != DT_UNKNOWN) {
        return ZuUndecodableNames::Other;
    }
    struct stat status;
    // Flag 0 follows links, so a link to a folder counts as a folder, while a broken link or a
    // failed stat gives Other.
    if (fstatat(p_folder, p_entry->d_name, &status, 0) != 0) {
        return ZuUndecodableNames::Other;
    }
    if (S_ISDIR(status.st_mode)) {
        return ZuUndecodableNames::Folder;
    }
    return S_ISREG(status.st_mode) ? ZuUndecodableNames::File : ZuUndecodableNames::Other;
}

} // namespace

QVector<ZuUndecodableNames::Entry> ZuUndecodableNames::inFolder(const QString &p_folder)
{
    QVector<Entry> entries;
    const int descriptor = open(QFile::encodeName(p_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return entries;
    }
    // The stream owns the descriptor from here on.
    DIR *folder = fdopendir(descriptor);
    if (!folder) {
        close(descriptor);
        return entries;
    }
    // The dot entries are plain ASCII, so they are skipped here along with every other decodable
    // name.
    while (const dirent *entry = readdir(folder)) {
        if (isDecodable(entry->d_name)) {
            continue;
        }
        entries.append({QFile::decodeName(QByteArray(entry->d_name)), kindOf(dirfd(folder), entry)});
    }
    closedir(folder);
    return entries;
}

ZuUndecodableNames::Kind ZuUndecodableNames::kindAt(const QByteArray &p_path)
{
    struct stat status;
    if (p_path.isEmpty() || stat(p_path.constData(), &status) != 0) {
        return Other;
    }
    if (S_ISDIR(status.st_mode)) {
        return Folder;
    }
    return S_ISREG(status.st_mode) ? File : Other;
}
