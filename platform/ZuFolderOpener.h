#pragma once

#include <functional>

#include <QString>
#include <QUrl>

// Shows a folder in the desktop's file manager.
class ZuFolderOpener
{
public:
    // Starts xdg-open on the folder, or where that cannot be started, hands the folder's URL
    // to Qt's desktop services. False when neither could be asked; true once xdg-open has
    // started, whether or not a file manager behind it shows the folder.
    static bool open(const QString &p_folder);

    // For tests: what open() does instead with the folder's URL, as it would hand it to the
    // desktop; an empty handler restores the desktop's.
    using Handler = std::function<bool(const QUrl &p_url)>;
    static void setHandler(Handler p_handler);
};
