/*
 * Asks the system to power off. A handler given to setHandler replaces the default, which starts
 * "systemctl poweroff" detached. The result tells only whether that start succeeded.
 */
#include "platform/ZuPowerOff.h"

#include <QStringList>
#include <QtDebug>

#include "platform/ZuChildProcessControl.h"

namespace {

ZuPowerOff::Handler &handler()
{
    static ZuPowerOff::Handler s_handler;
    return s_handler;
}

} // namespace

bool ZuPowerOff::request()
{
    // An empty handler, which is the default, falls through to systemctl.
    if (handler()) {
        return handler()();
    }
    // systemd asks logind, which lets a desktop user power off without a password.
    QString error;
    if (!ZuChildProcessControl::startDetached(QStringLiteral("systemctl"),
                                              QStringList{QStringLiteral("poweroff")}, error)) {
        qWarning() << "systemctl poweroff:" << error;
        return false;
    }
    return true;
}

void ZuPowerOff::setHandler(Handler p_handler)
{
    handler() = std::move(p_handler);
}
