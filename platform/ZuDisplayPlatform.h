#pragma once

#include <QString>

// The choice of windowing system. The embedded player draws with SDL into the native
// window of a Qt widget, which works only when Qt and SDL both speak X11.
class ZuDisplayPlatform
{
public:
    // Must run before the application object exists: in a Wayland session with no
    // platform chosen by the user, Qt is told to use xcb (XWayland).
    static void preferX11();

    // Whether Qt will find a display: DISPLAY or WAYLAND_DISPLAY is set, or a platform is
    // chosen (QT_QPA_PLATFORM, or "-platform" among the arguments). Without one, Qt's xcb
    // platform would abort the process.
    static bool isDisplayAvailable(int argc, char **argv);

    // SDL hints that must be set before SDL_Init, for the Qt platform in use.
    static void configureSdl(const QString &qtPlatformName);

    // Whether SDL can make windows from the native windows of Qt widgets. Only with Qt on
    // xcb and SDL on its x11 driver: any other pairing ends in a fatal X error. SDL's video
    // subsystem must be initialised.
    static bool canEmbedSdlWindows(const QString &qtPlatformName);
};
