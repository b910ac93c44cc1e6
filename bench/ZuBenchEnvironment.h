#pragma once

#include <QByteArray>
#include <QString>

// Runs a benchmark like the tests: a private HOME, and Qt's offscreen platform with SDL's
// dummy drivers unless a platform is chosen in the environment.
inline void prepareBenchEnvironment(const QString &p_home)
{
    qputenv("HOME", p_home.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("SDL_VIDEODRIVER", "dummy");
}
