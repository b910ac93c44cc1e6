#include "platform/ZuPowerOff.h"

#include <QProcess>
#include <QStringList>

namespace {

ZuPowerOff::Handler &handler()
{
    static ZuPowerOff::Handler s_handler;
    return s_handler;
}

} // namespace

bool ZuPowerOff::request()
{
    if (handler()) {
        return handler()();
    }
    // systemd asks logind, which lets a desktop user power off without a password.
    return QProcess::startDetached(QStringLiteral("systemctl"), QStringList{QStringLiteral("poweroff")});
}

void ZuPowerOff::setHandler(Handler p_handler)
{
    handler() = std::move(p_handler);
}
