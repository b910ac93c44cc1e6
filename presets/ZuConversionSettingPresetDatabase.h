#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/ZuXmlFile.h"
#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuConversionSettingPresetCategory.h"

// Every preset of the process, built-in and the user's own, and the categories that group
// them. It loads the built-in file and the user's "convert_presets.xml" when it is built
// and writes the user's presets back when it is destroyed; the editor has it write them
// at once when the user saves or deletes one. Pointers handed out stay valid until that
// preset or category is removed; keep names, not pointers, across changes.
class ZuConversionSettingPresetDatabase
{
    Q_DECLARE_TR_FUNCTIONS(ZuConversionSettingPresetDatabase)

public:
    using Translations = ZuPresetTexts::Translations;

    static const QString RecentlyUsedCategory;
    static const QString AllCategory;
    static const QString UserDefinedCategory;
    static const QString BuiltInFilePath;
    static const QString UserFileName;
    // How many user presets, as the editor saves them, the user's file has room for.
    static constexpr int PresetCapacity = 20000;
    // What a preset file may hold, read or written: a file beyond is not read, and a user
    // file whose content would be beyond once written back is not read either.
    static const ZuXmlFile::Limits FileLimits;

    // The application's files: the built-in resource and "convert_presets.xml" in the
    // application-data folder (no user file while that folder is unknown).
    ZuConversionSettingPresetDatabase();
    // Other files, for tests; an empty user path means no user file is read or written.
    ZuConversionSettingPresetDatabase(const QString &p_builtInFilePath, const QString &p_userFilePath);
    ~ZuConversionSettingPresetDatabase();
    ZuConversionSettingPresetDatabase(const ZuConversionSettingPresetDatabase &) = delete;
    ZuConversionSettingPresetDatabase &operator=(const ZuConversionSettingPresetDatabase &) = delete;

    static bool isBuiltInCategoryName(const QString &p_name);
    // Which categories a file of the kind may bring, and which it receives.
    static bool isCategoryNameAccepted(const QString &p_name, bool p_userFile);
    static bool isCategoryNameSaved(const QString &p_name, bool p_userFile);

    const QList<ZuConversionSettingPreset *> &presets() const { return m_presets; }
    const QList<ZuConversionSettingPresetCategory *> &categories() const { return m_categories; }
    // Copies sorted by name, letter case ignored, equal names in list order.
    QList<ZuConversionSettingPreset *> sortedPresets() const;
    QList<ZuConversionSettingPresetCategory *> sortedCategories() const;

    // The first preset or category of exactly this name, or null.
    ZuConversionSettingPreset *preset(const QString &p_name) const;
    ZuConversionSettingPresetCategory *category(const QString &p_name) const;
    bool containsPreset(const QString &p_name) const { return preset(p_name) != nullptr; }
    bool containsCategory(const QString &p_name) const { return category(p_name) != nullptr; }
    // Whether a preset of this name exists and its settings equal the given ones.
    bool isPresetEqual(const QString &p_name, const ZuConversionSettings &p_settings) const;

    // Adds a preset or replaces the settings (and, when given, the texts) of the one of
    // that name. A user preset goes to "User defined", a built-in one to the named
    // categories, which are created when missing; either way to the end of "All". An
    // updated preset leaves every other category, "Recently used" included. Refuses an
    // empty name and a built-in preset without categories.
    bool addOrUpdatePreset(const QString &p_name, const ZuConversionSettings &p_settings, bool p_user,
                           const QStringList *p_categoryNames, const QString *p_description = nullptr,
                           const Translations *p_nameTranslations = nullptr,
                           const Translations *p_descriptionTranslations = nullptr);
    bool addOrUpdateCategory(const QString &p_name, const QString *p_description = nullptr,
                             const Translations *p_nameTranslations = nullptr,
                             const Translations *p_descriptionTranslations = nullptr);
    // Removes the first preset of that name and user flag from the database and every
    // category.
    bool removePreset(const QString &p_name, bool p_user);
    // Built-in categories are never removed; the presets of a removed category stay.
    bool removeCategory(const QString &p_name);
    // Puts the preset in front of "Recently used", which keeps at most 10 writable ones;
    // those this FFmpeg cannot write stay among them uncounted. The list never grows past
    // what the user's file has room for.
    void markPresetRecentlyUsed(const QString &p_name);
    void clear();

    // Reads the presets (pass 0) or the categories (pass 1) of one file; false when it
    // cannot be opened or parsed, and nothing changes then.
    bool loadFile(const QString &p_path, bool p_userFile, int p_pass);
    // Writes the presets and categories of the kind; false when nothing could be written,
    // and the previous file stays then. A file that would be too large to be read back is
    // not written either. The reason in p_error when given.
    bool saveFile(const QString &p_path, bool p_userFile, QString *p_error = nullptr) const;
    // Writes the user's file now (and, in the developer mode, the built-in kind to the
    // developer's file); false with a reason the user can read when the user's file could
    // not be written. True when there is no user file.
    bool save(QString *p_error = nullptr) const;

    // What the user's file will hold, counted without writing it: as the database is, or
    // with p_candidate added to the user presets in place of the preset of its name.
    ZuXmlFile::Tally userFileTally(const ZuConversionSettingPreset *p_candidate = nullptr) const;
    // Whether the user's file stays within FileLimits, so that the next start reads it back,
    // once the user preset is saved as addOrUpdatePreset() would; the reason when not.
    bool userFileHasRoomFor(const QString &p_name, const ZuConversionSettings &p_settings,
                            const QString *p_description = nullptr,
                            const Translations *p_nameTranslations = nullptr,
                            const Translations *p_descriptionTranslations = nullptr,
                            QString *p_error = nullptr) const;

    // Whether a user preset with these texts can be written at all, whatever else the file
    // holds: none of its texts too long, no character an XML file cannot carry.
    static bool userPresetCanBeWritten(const QString &p_name, const ZuConversionSettings &p_settings,
                                       const QString *p_description = nullptr,
                                       const Translations *p_nameTranslations = nullptr,
                                       const Translations *p_descriptionTranslations = nullptr,
                                       QString *p_error = nullptr);

    // Where the user's presets are read from and written to ("" for none).
    QString userFilePath() const { return m_userFilePath; }

private:
    void load();
    // Reads the user's file for both passes; what it brings is dropped again when the file
    // could not be written back.
    bool loadUserFile();
    // Reads the presets, the categories or both of one file in one go.
    bool loadPasses(const QString &p_path, bool p_userFile, bool p_presets, bool p_categories);
    ZuConversionSettingPresetCategory *addCategory(const QString &p_name);

    QString m_builtInFilePath;
    QString m_userFilePath;
    // Developer mode only: where the built-in kind is written at the end.
    QString m_builtInSaveFilePath;
    // Set when a user file that could not be read is still in place: writing would destroy it.
    bool m_userFileProtected = false;
    QList<ZuConversionSettingPreset *> m_presets;
    // The same presets by name: names are unique, and thousands are looked up at a start.
    QHash<QString, ZuConversionSettingPreset *> m_presetsByName;
    QList<ZuConversionSettingPresetCategory *> m_categories;
};
