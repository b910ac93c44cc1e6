/*
 * Reads and writes whole files with QFile; opening for writing truncates the file, and a write
 * counts only when every byte was written.
 */
#include "tests/support/ZuTestFiles.h"

#include <QFile>

QByteArray ZuTestFiles::contentOf(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool ZuTestFiles::write(const QString &p_path, const QByteArray &p_content)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly) && file.write(p_content) == p_content.size();
}
