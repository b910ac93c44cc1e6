/*
 * Splits a path by plain string search on its last '/' and, within the name, its last '.'.
 */
#include "app/ZuFilePathHelper.h"

bool ZuFilePathHelper::splitPath(const QString &p_path, QString &p_folder, QString &p_baseName,
                                 QString &p_suffix)
{
    p_folder.clear();
    p_baseName.clear();
    p_suffix.clear();
    if (p_path.isEmpty()) {
        return true;
    }
    const int separator = p_path.lastIndexOf(QLatin1Char('/'));
    const QString name = separator < 0 ? p_path : p_path.mid(separator + 1);
    if (separator >= 0) {
        p_folder = p_path.left(separator);
    }
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "/a/b.tar.gz" gives folder "/a", base "b.tar" and suffix "gz"; ".bashrc" gives an empty base
    // and suffix "bashrc".
    if (dot < 0) {
        p_baseName = name;
    } else {
        p_baseName = name.left(dot);
        p_suffix = name.mid(dot + 1);
    }
    return true;
}
