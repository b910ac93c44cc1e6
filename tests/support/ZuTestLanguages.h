#pragma once

#include <QString>
#include <QStringList>

// Working folders with translation catalogues, for tests of the user-interface languages
// (the program reads "language" and "translations" beside itself, or else from the working
// folder; the test executables have none beside them).
class ZuTestLanguages
{
public:
    // The build folder, where the build puts "language" and "translations".
    static QString buildFolder();

    // Puts "language/texts_<code>.qm" into the folder for every code: the built German
    // catalogue for "de", a copy of the English one for any other code. With the flag, also
    // Qt's German catalogue with the catalogues it depends on. False when a copy failed.
    static bool fillWorkingFolder(const QString &p_folder, const QStringList &p_codes,
                                  bool p_withQtCatalogue);
};
