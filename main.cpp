#include <cstdio>

#include <QCoreApplication>

#include "app/ZuApplication.h"
#include "mainwindow/ZuMainWindow.h"
#include "platform/ZuDisplayPlatform.h"
#include "platform/ZuStandardDescriptors.h"

int main(int argc, char **argv)
{
    // Before anything opens a file, which would otherwise take a closed standard number and
    // be handed to every ffmpeg child as its input or output.
    ZuStandardDescriptors::openMissing();
    // The folders, the settings and the single-instance lock follow this name, not the
    // executable's file name, so a renamed copy is still the same program.
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro"));
    if (!ZuDisplayPlatform::isDisplayAvailable(argc, argv)) {
        std::fputs("Kelvaro needs a graphical session: no display found. Run it on a desktop, or under "
                   "xvfb-run.\n",
                   stderr);
        return 1;
    }
    ZuDisplayPlatform::preferX11();
    ZuApplication app(argc, argv);
    if (!app.startUp()) {
        return -1;
    }
    int result = 0;
    {
        // The window and everything in it (the preview's SDL window among them) must be gone
        // before the shared objects and SDL are.
        ZuMainWindow window;
        window.show();
        result = app.exec();
    }
    app.shutDown();
    return result;
}
