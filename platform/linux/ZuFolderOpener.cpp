#include "platform/ZuFolderOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QStringList>
#include <QtDebug>

#include "platform/ZuChildProcessControl.h"

namespace {

ZuFolderOpener::Handler &handler()
{
    static ZuFolderOpener::Handler s_handler;
    return s_handler;
}

} // namespace

bool ZuFolderOpener::open(const QString &p_folder)
{
    // A local-file URL keeps '#', '?' and '%' of a name in its path.
    const QUrl url = QUrl::fromLocalFile(QDir(p_folder).absolutePath());
    if (handler()) {
        return handler()(url);
    }
    // xdg-open hands the folder to the desktop's file manager, as Qt would; started here so
    // it gets none of this program's descriptors. It gets the path, which every desktop's
    // opener behind it takes as it is, rather than a URL its shell code has to decode; an
    // absolute path is never taken for an option.
    QString error;
    if (ZuChildProcessControl::startDetached(QStringLiteral("xdg-open"), QStringList{url.toLocalFile()},
                                             error)) {
        return true;
    }
    // Without xdg-open (a bare system, a sandbox where only the desktop's portal may open
    // folders) Qt tries the portal and the other openers it knows.
    if (QDesktopServices::openUrl(url)) {
        return true;
    }
    qWarning() << "xdg-open" << url.toLocalFile() << ":" << error;
    return false;
}

void ZuFolderOpener::setHandler(Handler p_handler)
{
    handler() = std::move(p_handler);
}
