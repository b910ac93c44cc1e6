#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The entries of a folder whose names the program cannot hold. Qt decodes file names as
// UTF-8 and cannot give back bytes that are not; a name in another encoding (Latin-1 from
// an old archive) is left out of QDir's listings, and no path Qt builds reaches it.
class ZuUndecodableNames
{
public:
    enum Kind
    {
        File,
        Folder,
        // Anything else: a device, a pipe, a link that leads nowhere.
        Other
    };
    struct Entry
    {
        // For showing only: each byte that cannot be decoded becomes U+FFFD.
        QString shownName;
        // What the entry is, links followed.
        Kind kind = Other;
    };

    // In the order the file system lists them; none when the folder cannot be read.
    static QVector<Entry> inFolder(const QString &p_folder);
    // What is at a path given by its bytes, links followed; Other when nothing is there.
    static Kind kindAt(const QByteArray &p_path);
};
