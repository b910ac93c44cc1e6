/*
 * Copies built translation catalogues into a working folder so that a test can run the program's
 * language choice from there. A failed copy stops the filling at once and leaves the copies
 * already made.
 */
#include "tests/support/ZuTestLanguages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool copyFile(const QString &p_from, const QString &p_to)
{
    // Makes the target's folder first; QFile::copy refuses to overwrite, so filling the same
    // folder twice fails.
    return QDir().mkpath(QFileInfo(p_to).path()) && QFile::copy(p_from, p_to);
}

} // namespace

QString ZuTestLanguages::buildFolder()
{
    return QFileInfo(QStringLiteral(KELVARO_EXECUTABLE)).path();
}

bool ZuTestLanguages::fillWorkingFolder(const QString &p_folder, const QStringList &p_codes,
                                        bool p_withQtCatalogue)
{
    for (const QString &code : p_codes) {
        // For the code "fr", texts_en.qm is copied to <folder>/language/texts_fr.qm.
        const QString source =
            buildFolder() + (code == QLatin1String("de") ? QStringLiteral("/language/texts_de.qm")
                                                         : QStringLiteral("/language/texts_en.qm"));
        if (!copyFile(source, p_folder + QStringLiteral("/language/texts_") + code + QStringLiteral(".qm"))) {
            return false;
        }
    }
    if (p_withQtCatalogue) {
        for (const char *name : {"qt", "qtbase", "qtscript", "qtmultimedia", "qtxmlpatterns"}) {
            const QString file = QStringLiteral("/translations/%1_de.qm").arg(QLatin1String(name));
            if (!copyFile(buildFolder() + file, p_folder + file)) {
                return false;
            }
        }
    }
    return true;
}
