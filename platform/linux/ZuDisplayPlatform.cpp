/*
 * Decides how Qt and SDL reach the display on Linux. preferX11 steers a Wayland session to Qt's
 * xcb platform unless QT_QPA_PLATFORM is already set, so it only takes effect before the Qt
 * application is created. isDisplayAvailable judges from the environment and the arguments whether
 * any display can be used. configureSdl and canEmbedSdlWindows then match SDL's video driver to
 * Qt's platform, allowing embedding only when both use X11.
 */
#include "platform/ZuDisplayPlatform.h"

#include <cstring>

#include <SDL.h>

#include <QtGlobal>

void ZuDisplayPlatform::preferX11()
{
    // A platform the user chose is left as it is.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (wayland) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

bool ZuDisplayPlatform::isDisplayAvailable(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        // Both the separate and the '=' forms count, so "--platform=offscreen" gives true with no
        // display variable set.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
            std::strncmp(argv[i], "-platform=", 10) == 0 || std::strncmp(argv[i], "--platform=", 11) == 0) {
            return true;
        }
    }
    return false;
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
    // A null driver, as before SDL's video is started, counts as not embeddable.
    return qtPlatformName == QLatin1String("xcb") && driver && qstrcmp(driver, "x11") == 0;
}
