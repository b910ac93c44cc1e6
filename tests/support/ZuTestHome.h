#pragma once

#include <QTemporaryDir>

// A private, temporary HOME for one test process, so that no test reads or writes the
// user's own settings, presets or documents. It must exist before the application object
// (the platform folders are resolved from HOME) and outlive it.
class ZuTestHome
{
public:
    ZuTestHome();

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

    // Offscreen Qt and SDL's dummy drivers, unless the test run chose others.
    static void prepareHeadlessEnvironment();
    // True for a test that runs on Qt's xcb platform without an X display (Qt would abort):
    // such a test exits with 77, which counts as skipped.
    static bool lacksDisplay();

private:
    QTemporaryDir m_dir;
};
