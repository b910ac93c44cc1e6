#include "platform/ZuFolderOpener.h"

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
    if (handler()) {
        return handler()(p_folder);
    }
    // xdg-open hands the folder to the desktop's file manager, as Qt would; started here so
    // it gets none of this program's descriptors. An absolute path is never taken for an
    // option.
    const QString folder = QDir(p_folder).absolutePath();
    QString error;
    if (!ZuChildProcessControl::startDetached(QStringLiteral("xdg-open"), QStringList{folder}, error)) {
        qWarning() << "xdg-open" << folder << ":" << error;
        return false;
    }
    return true;
}

void ZuFolderOpener::setHandler(Handler p_handler)
{
    handler() = std::move(p_handler);
}
