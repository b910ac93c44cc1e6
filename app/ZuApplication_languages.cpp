/*
 * Builds the list of user-interface languages from the translation files on disk and switches the
 * application's translators between them. loadTranslations replaces any earlier list, then
 * installs the stored code, the system language, English or the first entry, in that order.
 * setLanguage removes the current entry's translators before installing the new one. The accessors
 * read only m_currentLanguageIndex, which is -1 while nothing is installed.
 */
#include "app/ZuApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "app/ZuAppSettings.h"
#include "app/ZuLanguageEntry.h"

namespace {

// The language part of the system locale's name ("de" of "de_DE"), empty without a "_".
QString systemLanguageCode()
{
    const QString name = QLocale::system().name();
    const int underscore = name.indexOf(QLatin1Char('_'));
    // For "de_DE" the underscore is at 2, so "de" is returned; a name with no underscore gives an
    // empty code, which loadTranslations skips.
    return underscore < 0 ? QString() : name.left(underscore);
}

// The folder of that name beside the program when there is one, else the one in the working
// folder: a desktop launcher or a shell may start the program from any folder.
QString translationFolderPath(const QString &p_name)
{
    const QString besideProgram = ZuApplication::applicationFolderFilePath(p_name);
    return QFileInfo(besideProgram).isDir() ? besideProgram : ZuApplication::currentFolderFilePath(p_name);
}

} // namespace

int ZuApplication::languageIndexOf(const QString &p_code) const
{
    for (int i = 0; i < m_languages.size(); ++i) {
        if (m_languages.at(i)->code == p_code) {
            return i;
        }
    }
    return -1;
}

void ZuApplication::installLanguage(int p_index)
{
    ZuLanguageEntry *entry = m_languages.at(p_index);
    // The index is set before the translators go in, so anything reacting to the change already
    // reads the new language from currentLanguageCode.
    m_currentLanguageIndex = p_index;
    if (entry->programTranslatorLoaded) {
        installTranslator(&entry->programTranslator);
    }
    if (entry->qtTranslatorLoaded) {
        installTranslator(&entry->qtTranslator);
    }
}

void ZuApplication::loadTranslations()
{
    // Deleting the old entries also takes their translators out of the application, so the index
    // is reset to match the emptied list.
    freeLanguages();
    m_currentLanguageIndex = -1;
    const QDir programFolder(translationFolderPath(QStringLiteral("language")));
    const QDir qtFolder(translationFolderPath(QStringLiteral("translations")));
    // Only program files named texts_*.qm create languages; without the folder the list stays
    // empty and no language is installed. The listing is unsorted, so which entry is first depends
    // on the file system.
    const QStringList names = programFolder.exists() ? programFolder.entryList({QStringLiteral("texts_*.qm")},
                                                                               QDir::Files, QDir::Unsorted)
                                                     : QStringList();
    for (const QString &fileName : names) {
        const QString code = ZuLanguageEntry::codeFromFileName(fileName);
        auto *entry = new ZuLanguageEntry(code, QLocale::languageToString(QLocale(code).language()));
        entry->programTranslatorLoaded =
            entry->programTranslator.load(fileName, programFolder.canonicalPath());
        // Qt's catalogue is optional: a language with only the program file still appears, with
        // qtTranslatorLoaded false.
        entry->qtTranslatorLoaded =
            qtFolder.exists() &&
            entry->qtTranslator.load(QStringLiteral("qt_%1.qm").arg(code), qtFolder.canonicalPath());
        m_languages.append(entry);
    }

    int chosen = -1;
    const QString stored = m_settings ? m_settings->languageCode() : QString();
    if (!stored.isEmpty()) {
        chosen = languageIndexOf(stored);
    }
    const QString system = systemLanguageCode();
    if (chosen < 0 && !system.isEmpty()) {
        chosen = languageIndexOf(system);
    }
    if (chosen < 0) {
        chosen = languageIndexOf(QStringLiteral("en"));
    }
    if (chosen < 0 && !m_languages.isEmpty()) {
        chosen = 0;
    }
    if (chosen >= 0) {
        installLanguage(chosen);
        QLocale::setDefault(QLocale(m_languages.at(chosen)->code));
    }
}

void ZuApplication::setLanguage(const QString &p_code)
{
    if (m_settings) {
        // The code is saved before it is looked up, so at the next start loadTranslations finds no
        // match for it and falls back to the system language.
        m_settings->setLanguageCode(p_code);
    }
    const QString code = p_code.isEmpty() ? systemLanguageCode() : p_code;
    const int found = languageIndexOf(code);
    if (found < 0) {
        // An unknown code leaves the installed translators and the default locale untouched.
        return;
    }
    if (m_currentLanguageIndex >= 0 && m_currentLanguageIndex < m_languages.size()) {
        ZuLanguageEntry *current = m_languages.at(m_currentLanguageIndex);
        if (current->programTranslatorLoaded) {
            removeTranslator(&current->programTranslator);
        }
        if (current->qtTranslatorLoaded) {
            removeTranslator(&current->qtTranslator);
        }
    }
    // Uses the resolved code, so an empty request sets the locale of the system language.
    QLocale::setDefault(QLocale(code));
    // Installing again the language that is current makes every window retranslate.
    installLanguage(found);
}

QString ZuApplication::currentLanguageCode() const
{
    if (m_currentLanguageIndex < 0 || m_currentLanguageIndex >= m_languages.size()) {
        return QString();
    }
    return m_languages.at(m_currentLanguageIndex)->code;
}

QString ZuApplication::presetTextLanguageCode() const
{
    const QString code = currentLanguageCode();
    return code.isEmpty() ? QStringLiteral("en") : code;
}

QString ZuApplication::currentLanguageName() const
{
    if (m_currentLanguageIndex < 0 || m_currentLanguageIndex >= m_languages.size()) {
        return QString();
    }
    return m_languages.at(m_currentLanguageIndex)->name;
}

void ZuApplication::freeLanguages()
{
    // A deleted translator leaves the application's translator list by itself.
    qDeleteAll(m_languages);
    m_languages.clear();
}
