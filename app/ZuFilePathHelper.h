#pragma once

#include <QString>

// Splits a file path into folder, base name and suffix without touching the file system.
class ZuFilePathHelper
{
public:
    // The folder is the text before the last '/', the name the text after it; the suffix is
    // the name's text after its last dot. A backslash is an ordinary character of a Linux
    // file name, so it never separates. Always returns true.
    static bool splitPath(const QString &p_path, QString &p_folder, QString &p_baseName, QString &p_suffix);
};
