#include "app/ZuApplication.h"
#include "platform/ZuDisplayPlatform.h"

int main(int argc, char **argv)
{
    ZuDisplayPlatform::preferX11();
    ZuApplication app(argc, argv);
    return app.run();
}
