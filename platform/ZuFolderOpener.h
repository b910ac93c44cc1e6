#pragma once

#include <functional>

#include <QString>

// Shows a folder in the desktop's file manager.
class ZuFolderOpener
{
public:
    // False when the desktop could not be asked.
    static bool open(const QString &p_folder);

    // For tests: what open() does instead; an empty handler restores the desktop's.
    using Handler = std::function<bool(const QString &p_folder)>;
    static void setHandler(Handler p_handler);
};
