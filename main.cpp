#include <cstdio>

#include <QCoreApplication>

#include "app/ZuApplication.h"
#include "platform/ZuDisplayPlatform.h"

int main(int argc, char **argv)
{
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
    return app.run();
}
