#pragma once

#include <QString>

// A tmpfs mounted on a folder (made when missing) for one test: a small disk, or a stick's
// file system to detach. Or another folder bound there (a bind mount), whose file system
// stays mounted where it is when the binding is detached. Mounting needs root. Detached
// again however the test ends.
class ZuTmpfsFolder
{
public:
    // p_size as mount takes it: "64k", "1m".
    ZuTmpfsFolder(const QString &p_path, const QString &p_size);
    struct Bound
    {
        QString source;
    };
    ZuTmpfsFolder(const QString &p_path, const Bound &p_bound);
    ~ZuTmpfsFolder();
    ZuTmpfsFolder(const ZuTmpfsFolder &) = delete;
    ZuTmpfsFolder &operator=(const ZuTmpfsFolder &) = delete;

    bool isMounted() const { return m_mounted; }
    // Why no tmpfs could be mounted; empty when one is.
    const QString &error() const { return m_error; }
    // Detaches the file system lazily, as a stick unmounted while files are open there: what
    // holds the folder open keeps it, and no path leads there any more.
    bool detach();

private:
    QString m_path;
    QString m_error;
    bool m_mounted = false;
};
