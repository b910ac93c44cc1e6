/*
 * Builds a language entry and derives its code from a file name.
 */
#include "app/ZuLanguageEntry.h"

ZuLanguageEntry::ZuLanguageEntry(const QString &p_code, const QString &p_name) : code(p_code), name(p_name) {}

QString ZuLanguageEntry::codeFromFileName(const QString &p_fileName)
{
    QString code = p_fileName;
    const int dot = code.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        code.truncate(dot);
    }
    // "texts_pt_BR.qm" gives "BR"; a name without "_" keeps its whole stem.
    return code.mid(code.lastIndexOf(QLatin1Char('_')) + 1);
}
