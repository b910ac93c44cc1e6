#pragma once

#include <QString>

// Writes a whole text file as UTF-8 without a byte order mark, lines ended by a line feed.
// The text goes to a temporary file beside the target that replaces it only when every byte
// was written, so a failed write never leaves the previous file truncated.
class ZuTextFileWriter
{
public:
    // False when the file could not be opened, written or put in place; the reason goes to
    // p_errorText when given.
    static bool write(const QString &p_path, const QString &p_text, QString *p_errorText = nullptr);
};
