#pragma once

#include <QString>

// The calling thread sees no /proc while this lives, as on a system where none is mounted
// (some containers and chroots): it gets a mount namespace of its own without it, and goes
// back to the process's one at the end. Other threads keep /proc. Needs root.
class ZuWithoutProc
{
public:
    ZuWithoutProc();
    ~ZuWithoutProc();
    ZuWithoutProc(const ZuWithoutProc &) = delete;
    ZuWithoutProc &operator=(const ZuWithoutProc &) = delete;

    bool isActive() const { return m_active; }
    // Why /proc could not be taken away; empty when it was.
    const QString &error() const { return m_error; }

private:
    void fail(const char *p_call);
    void restore();

    int m_namespace = -1;
    int m_folder = -1;
    bool m_unshared = false;
    bool m_active = false;
    QString m_error;
};
