/*
 * Lays out p/out and elsewhere/out under a base path, plus a linked folder in the "linked folder"
 * mode. remake() replaces the output folder in the way its mode string names. A mode not named
 * here ends as a file written at the folder's path.
 */
#include "tests/support/ZuRemadeFolder.h"

#include <QDir>
#include <QFile>

#include "tests/support/ZuTestFiles.h"

ZuRemadeFolder::ZuRemadeFolder(const QString &p_base, const QString &p_how)
    : m_how(p_how)
    , m_above(p_base + QStringLiteral("/p"))
    , m_folder(m_above + QStringLiteral("/out"))
    , m_elsewhere(p_base + QStringLiteral("/elsewhere"))
    , m_linked(p_base + QStringLiteral("/linked"))
{
    // Only the "linked folder" mode first makes p/out a symbolic link to linked; the mkpath of
    // p/out below then succeeds through that link.
    m_valid = p_how != QLatin1String("linked folder") ||
              (QDir().mkpath(m_linked) && QDir().mkpath(m_above) && QFile::link(m_linked, m_folder));
    m_valid = m_valid && QDir().mkpath(m_folder) && QDir().mkpath(elsewhere());
}

bool ZuRemadeFolder::remake()
{
    if (m_how == QLatin1String("linked folder")) {
        return QDir(m_linked).removeRecursively() && QDir().mkpath(m_linked);
    }
    if (m_how == QLatin1String("link above")) {
        // The link named p then leads to elsewhere, so p/out resolves to elsewhere/out, which the
        // constructor made.
        return QDir(m_above).removeRecursively() && QFile::link(m_elsewhere, m_above);
    }
    if (!QDir(m_folder).removeRecursively()) {
        return false;
    }
    if (m_how == QLatin1String("folder")) {
        return QDir().mkpath(m_folder);
    }
    if (m_how == QLatin1String("link")) {
        return QFile::link(elsewhere(), m_folder);
    }
    return ZuTestFiles::write(m_folder, "a file where the folder was");
}
