#pragma once

#include <QString>
#include <QTranslator>

// One user-interface language found at start-up: its code (taken from the translation
// file's name), its English name, and the translators of the program's and of Qt's own
// texts with whether each loaded.
class ZuLanguageEntry
{
public:
    ZuLanguageEntry(const QString &p_code, const QString &p_name);
    ZuLanguageEntry(const ZuLanguageEntry &) = delete;
    ZuLanguageEntry &operator=(const ZuLanguageEntry &) = delete;

    // The code of a translation file name: the text between its last "_" and its last ".".
    static QString codeFromFileName(const QString &p_fileName);

    QString code;
    QString name;
    QTranslator programTranslator;
    QTranslator qtTranslator;
    bool programTranslatorLoaded = false;
    bool qtTranslatorLoaded = false;
};
