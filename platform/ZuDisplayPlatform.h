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

    // SDL hints that must be set before SDL_Init, for the Qt platform in use.
    static void configureSdl(const QString &qtPlatformName);
};
