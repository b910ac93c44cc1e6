#include "platform/ZuDisplayPlatform.h"

#include <SDL.h>

#include <QtGlobal>

void ZuDisplayPlatform::preferX11()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (wayland) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

void ZuDisplayPlatform::configureSdl(const QString &qtPlatformName)
{
    // SDL's own handlers would swallow SIGTERM and SIGINT; the program handles them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (qtPlatformName == QLatin1String("xcb")) {
        // A normal-priority hint leaves an SDL_VIDEODRIVER set by the user in force.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
}

bool ZuDisplayPlatform::canEmbedSdlWindows(const QString &qtPlatformName)
{
    const char *driver = SDL_GetCurrentVideoDriver();
    return qtPlatformName == QLatin1String("xcb") && driver && qstrcmp(driver, "x11") == 0;
}
