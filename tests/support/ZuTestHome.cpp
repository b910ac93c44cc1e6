/*
 * Gives a test process a temporary HOME with its own runtime folder and chooses headless drivers;
 * QTemporaryDir removes the folder when the object goes away.
 */
#include "tests/support/ZuTestHome.h"

#include <QDir>
#include <QFile>

// QTemporaryDir replaces the XXXXXX with random characters, so parallel test processes get
// separate homes.
ZuTestHome::ZuTestHome() : m_dir(QDir::tempPath() + QStringLiteral("/kelvaro-home-XXXXXX"))
{
    if (!m_dir.isValid()) {
        qFatal("cannot create a temporary HOME");
    }
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    // The XDG variables would take precedence over HOME.
    for (const char *name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        qunsetenv(name);
    }
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Owner-only access, as the XDG rules ask of a runtime folder.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

void ZuTestHome::prepareHeadlessEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SDL_VIDEODRIVER")) {
        qputenv("SDL_VIDEODRIVER", "dummy");
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
}

bool ZuTestHome::lacksDisplay()
{
    // Only an explicit xcb choice counts; with the platform unset, prepareHeadlessEnvironment
    // picks offscreen.
    return qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY");
}
