#pragma once

#include <QByteArray>
#include <QString>

// Small files read and written whole, as tests compare and prepare them.
class ZuTestFiles
{
public:
    // The file's bytes; "(missing)" when it cannot be read, so that a comparison names it.
    static QByteArray contentOf(const QString &p_path);
    // Writes the bytes in place of what the file held; false when it could not.
    static bool write(const QString &p_path, const QByteArray &p_content);
};
