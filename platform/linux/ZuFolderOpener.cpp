#include "platform/ZuFolderOpener.h"

#include <QDesktopServices>
#include <QUrl>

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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(p_folder));
}

void ZuFolderOpener::setHandler(Handler p_handler)
{
    handler() = std::move(p_handler);
}
