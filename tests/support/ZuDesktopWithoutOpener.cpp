/*
 * Hides every program opener from Qt while it lives. The constructor saves PATH, DEFAULT_BROWSER
 * and BROWSER, unsets them and points PATH at an empty temporary folder; it can also route file
 * URLs to open(), which collects them. The destructor undoes both.
 */
#include "tests/support/ZuDesktopWithoutOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QtDebug>

ZuDesktopWithoutOpener::ZuDesktopWithoutOpener(bool p_catchFileUrls) : m_catching(p_catchFileUrls)
{
    if (!m_emptyFolder.isValid()) {
        qWarning() << "no empty folder for the PATH";
    }
    // Qt looks for a browser named in these before the ones it knows by name.
    for (const char *name : {"PATH", "DEFAULT_BROWSER", "BROWSER"}) {
        m_saved.append({name, qgetenv(name)});
        qunsetenv(name);
    }
    qputenv("PATH", QFile::encodeName(m_emptyFolder.path()));
    if (m_catching) {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    }
}

ZuDesktopWithoutOpener::~ZuDesktopWithoutOpener()
{
    if (m_catching) {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    // The code takes a null saved value to mean the variable was unset, so it is unset again
    // rather than set to an empty value.
    for (const auto &[name, value] : m_saved) {
        if (value.isNull()) {
            qunsetenv(name.constData());
        } else {
            qputenv(name.constData(), value);
        }
    }
}

void ZuDesktopWithoutOpener::open(const QUrl &p_url)
{
    m_urls.append(p_url);
}
