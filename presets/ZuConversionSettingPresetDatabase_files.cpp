#include "presets/ZuConversionSettingPresetDatabase.h"

#include <memory>
#include <utility>
#include <vector>

#include <QDomDocument>
#include <QFileInfo>
#include <QHash>
#include <QVector>
#include <QtDebug>

#include "app/ZuApplication.h"
#include "app/ZuXmlFile.h"

const QString ZuConversionSettingPresetDatabase::BuiltInFilePath =
    QStringLiteral(":/convert_presets_app_audio_only.xml");
const QString ZuConversionSettingPresetDatabase::UserFileName = QStringLiteral("convert_presets.xml");

namespace {

const QString DeveloperFileName = QStringLiteral("convert_presets_app.xml");
const QString RootElement = QStringLiteral("ConversionSettingPresetDatabase");
const QString PresetElement = QStringLiteral("Preset");
const QString SettingsElement = QStringLiteral("Settings");
const QString CategoryElement = QStringLiteral("Category");
const QString ReferenceElement = QStringLiteral("PresetRef");
const QString NameAttribute = QStringLiteral("Name");

// The editor writes each user preset as three elements: the preset with its Name and
// Description, its Settings with the record's attributes, and its reference with a Name in
// "User defined".
constexpr int ElementsPerPreset = 3;
constexpr int AttributesPerPreset = 2 + ZuConversionSettings::XmlAttributeCount + 1;
// Beyond the presets: the root, the two categories, the recently used references, the
// built-in presets the user's file changes, translations.
constexpr int ExtraElements = 1024;
constexpr int ExtraAttributes = 4096;
// A preset or category has a Name, a Description and a Default flag, and a name and a
// description in each language; room for 16 languages, and for attributes a later version
// may add.
constexpr int Languages = 16;
constexpr int AttributesPerElement = 2 * (3 + 2 * Languages);
static_assert(AttributesPerElement >= ZuConversionSettings::XmlAttributeCount, "a Settings element fits");
// A text of 65 536 characters, whatever they are, as the writer escapes them.
constexpr int ValueBytes = 6 * 65536;

} // namespace

// The one description of the user's file: the bytes read, what was read from them as the
// writer would set it out, and every file written are held to it. 20 000 presets as the
// editor saves them take 11 MB with names of 20 characters; 16 MB leave room for names of
// about 100. Reading a file at all these limits takes well under a second and 100 MB
// (bench/bench_presetfile).
const ZuXmlFile::Limits ZuConversionSettingPresetDatabase::FileLimits{
    16 * 1024 * 1024,
    8,
    PresetCapacity *ElementsPerPreset + ExtraElements,
    AttributesPerElement,
    PresetCapacity *AttributesPerPreset + ExtraAttributes,
    ValueBytes};

ZuConversionSettingPresetDatabase::ZuConversionSettingPresetDatabase()
{
    const ZuApplication *app = ZuApplication::instance();
    m_builtInFilePath = BuiltInFilePath;
    if (app && !app->appDataPath().isEmpty()) {
        m_userFilePath = app->appDataFilePath(UserFileName);
        if (app->isDeveloperMode()) {
            // The developer edits the built-in presets in a file of their own.
            const QString developerFile = app->appDataFilePath(DeveloperFileName);
            if (QFileInfo::exists(developerFile)) {
                m_builtInFilePath = developerFile;
            }
            m_builtInSaveFilePath = developerFile;
        }
    }
    load();
}

ZuConversionSettingPresetDatabase::ZuConversionSettingPresetDatabase(const QString &p_builtInFilePath,
                                                                     const QString &p_userFilePath)
    : m_builtInFilePath(p_builtInFilePath), m_userFilePath(p_userFilePath)
{
    load();
}

void ZuConversionSettingPresetDatabase::load()
{
    for (const QString &name : {RecentlyUsedCategory, AllCategory, UserDefinedCategory}) {
        addCategory(name);
    }

    // Presets of both files first, so a category of either file can name presets of both.
    // The user file is read once for both passes: the only category it brings, "Recently
    // used", is one the built-in file never brings, so taking it before the built-in
    // categories changes nothing.
    loadPasses(m_builtInFilePath, false, true, false);
    if (!m_userFilePath.isEmpty() && !loadUserFile()) {
        const QFileInfo info(m_userFilePath);
        if (info.exists() || info.isSymLink()) {
            // The user's presets must survive a file that cannot be read: it goes aside
            // before the new file is written at the end, or, when it cannot, is never
            // overwritten.
            m_userFileProtected = !ZuXmlFile::setAside(m_userFilePath);
        }
    }
    loadPasses(m_builtInFilePath, false, false, true);

    ZuConversionSettingPresetCategory *all = category(AllCategory);
    ZuConversionSettingPresetCategory *userDefined = category(UserDefinedCategory);
    for (ZuConversionSettingPreset *preset : qAsConst(m_presets)) {
        all->addPreset(preset);
        if (preset->isUser()) {
            userDefined->addPreset(preset);
        }
    }
}

bool ZuConversionSettingPresetDatabase::loadUserFile()
{
    if (!loadPasses(m_userFilePath, true, true, true)) {
        return false;
    }
    // What was read must be written back at the end: a file that holds more, as the writer
    // sets it out, than a file may is not taken.
    QString reason;
    if (ZuXmlFile::fits(userFileTally(), FileLimits, &reason)) {
        return true;
    }
    qWarning() << "cannot read the preset file" << m_userFilePath << ": what it holds, written back, would be"
               << reason;
    clear();
    for (const QString &name : {RecentlyUsedCategory, AllCategory, UserDefinedCategory}) {
        addCategory(name);
    }
    loadPasses(m_builtInFilePath, false, true, false);
    return false;
}

bool ZuConversionSettingPresetDatabase::loadFile(const QString &p_path, bool p_userFile, int p_pass)
{
    return loadPasses(p_path, p_userFile, p_pass == 0, p_pass == 1);
}

bool ZuConversionSettingPresetDatabase::loadPasses(const QString &p_path, bool p_userFile, bool p_presets,
                                                   bool p_categories)
{
    // What the file changes is read into copies and applied once the whole file has been
    // read: a file found unreadable half-way changes nothing.
    std::vector<std::unique_ptr<ZuConversionSettingPreset>> createdPresets;
    std::vector<std::pair<ZuConversionSettingPreset *, std::unique_ptr<ZuConversionSettingPreset>>>
        updatedPresets;
    QHash<QString, ZuConversionSettingPreset *> presets;
    // Of two elements of one preset the later in the document gives the settings, even when
    // it lies inside the earlier one.
    QHash<ZuConversionSettingPreset *, int> settingsOrdinal;
    struct ReadCategory
    {
        ZuConversionSettingPresetCategory *target; // null for a new one
        std::unique_ptr<ZuConversionSettingPresetCategory> copy;
        // Named presets are looked up once the presets of the file are in place.
        QStringList references;
    };
    std::vector<ReadCategory> categories;
    QHash<QString, int> categoryIndex;
    // Every element still open, by depth: the preset or category it stands for, if any, and
    // its place in the document. A reference belongs to every category around it.
    struct Open
    {
        ZuConversionSettingPreset *preset;
        int category;
        int ordinal;
        bool settingsRead;
    };
    QVector<Open> open;
    int ordinal = 0;

    const auto readPreset = [&](const ZuXmlElement &p_element) -> ZuConversionSettingPreset * {
        const QString name = p_element.attribute(NameAttribute);
        if (name.isEmpty()) {
            return nullptr;
        }
        ZuConversionSettingPreset *preset = presets.value(name);
        const bool known = preset || m_presetsByName.contains(name);
        if (!preset) {
            if (ZuConversionSettingPreset *existing = m_presetsByName.value(name)) {
                updatedPresets.emplace_back(existing, std::make_unique<ZuConversionSettingPreset>(*existing));
                preset = updatedPresets.back().second.get();
            } else {
                createdPresets.push_back(std::make_unique<ZuConversionSettingPreset>(name, p_userFile));
                preset = createdPresets.back().get();
            }
            presets.insert(name, preset);
        }
        preset->readFromXmlElement(p_element, known);
        return preset;
    };
    const auto readSettings = [&](const ZuXmlElement &p_element, Open &p_parent) {
        if (!p_parent.preset || p_parent.settingsRead) {
            return;
        }
        p_parent.settingsRead = true;
        int &last = settingsOrdinal[p_parent.preset];
        if (p_parent.ordinal > last) {
            last = p_parent.ordinal;
            ZuConversionSettings settings;
            settings.readFromXmlElement(p_element);
            p_parent.preset->setSettings(settings);
        }
    };
    const auto readCategory = [&](const ZuXmlElement &p_element) {
        const QString name = p_element.attribute(NameAttribute);
        if (name.isEmpty() || !isCategoryNameAccepted(name, p_userFile)) {
            return -1;
        }
        int index = categoryIndex.value(name, -1);
        ZuConversionSettingPresetCategory *existing = index < 0 ? category(name) : nullptr;
        const bool known = index >= 0 || existing;
        if (index < 0) {
            index = int(categories.size());
            categoryIndex.insert(name, index);
            categories.push_back({existing,
                                  existing ? std::make_unique<ZuConversionSettingPresetCategory>(*existing)
                                           : std::make_unique<ZuConversionSettingPresetCategory>(name),
                                  {}});
        }
        categories[index].copy->readFromXmlElement(p_element, known);
        return index;
    };

    const auto visit = [&](const ZuXmlElement &p_element, int p_depth) {
        open.resize(p_depth);
        Open current{nullptr, -1, ++ordinal, false};
        if (p_depth == 0) {
            // The root's name is not checked, and it is neither a preset nor a category.
        } else if (p_presets && p_element.name() == PresetElement) {
            current.preset = readPreset(p_element);
        } else if (p_presets && p_depth > 1 && p_element.name() == SettingsElement) {
            readSettings(p_element, open[p_depth - 1]);
        } else if (p_categories && p_element.name() == CategoryElement) {
            current.category = readCategory(p_element);
        } else if (p_categories && p_element.name() == ReferenceElement) {
            const QString name = p_element.attribute(NameAttribute);
            for (const Open &around : qAsConst(open)) {
                if (around.category >= 0 && !name.isEmpty()) {
                    categories[around.category].references << name;
                }
            }
        }
        open.append(current);
    };
    QString error;
    if (!ZuXmlFile::read(p_path, FileLimits, visit, &error)) {
        if (QFileInfo::exists(p_path)) {
            qWarning() << "cannot read the preset file" << p_path << ":" << error;
        }
        return false;
    }

    for (auto &update : updatedPresets) {
        *update.first = *update.second;
    }
    for (auto &preset : createdPresets) {
        m_presetsByName.insert(preset->name(), preset.get());
        m_presets.append(preset.release());
    }
    for (ReadCategory &read : categories) {
        // Unknown names are dropped; a category refuses a name it holds.
        for (const QString &name : qAsConst(read.references)) {
            read.copy->addPreset(m_presetsByName.value(name));
        }
        if (read.target) {
            *read.target = *read.copy;
        } else {
            m_categories.append(read.copy.release());
        }
    }
    return true;
}

bool ZuConversionSettingPresetDatabase::saveFile(const QString &p_path, bool p_userFile,
                                                 QString *p_error) const
{
    if (p_path.isEmpty()) {
        return false;
    }
    QDomElement root;
    QDomDocument document = ZuXmlFile::create(RootElement, root);
    for (const ZuConversionSettingPreset *preset : m_presets) {
        if (preset->isUser() == p_userFile) {
            QDomElement element = document.createElement(PresetElement);
            preset->writeToXmlElement(document, element);
            root.appendChild(element);
        }
    }
    for (const ZuConversionSettingPresetCategory *category : m_categories) {
        if (isCategoryNameSaved(category->name(), p_userFile)) {
            QDomElement element = document.createElement(CategoryElement);
            category->writeToXmlElement(document, element);
            root.appendChild(element);
        }
    }
    return ZuXmlFile::write(document, p_path, FileLimits, p_error);
}

bool ZuConversionSettingPresetDatabase::save(QString *p_error) const
{
    bool saved = true;
    if (!m_userFilePath.isEmpty()) {
        if (m_userFileProtected) {
            if (p_error) {
                *p_error = tr("The file there could not be read and is kept as it is.");
            }
            saved = false;
        } else {
            saved = saveFile(m_userFilePath, true, p_error);
        }
    }
    if (!m_builtInSaveFilePath.isEmpty()) {
        saved = saveFile(m_builtInSaveFilePath, false) && saved;
    }
    return saved;
}

ZuXmlFile::Tally
ZuConversionSettingPresetDatabase::userFileTally(const ZuConversionSettingPreset *p_candidate) const
{
    // The file as saveFile() sets it out for the user kind.
    ZuXmlFile::Tally tally;
    tally.addElement(RootElement, 0, {});
    const auto addPreset = [&tally](const ZuConversionSettingPreset &p_preset) {
        tally.addElement(PresetElement, 1, p_preset.textAttributes());
        tally.addElement(SettingsElement, 2, p_preset.settings().xmlAttributes());
    };
    const auto addReference = [&tally](const QString &p_name) {
        tally.addElement(ReferenceElement, 2, {{NameAttribute, p_name}});
    };
    const QString replaced = p_candidate ? p_candidate->name() : QString();
    const bool added = p_candidate && !(preset(replaced) && preset(replaced)->isUser());
    for (const ZuConversionSettingPreset *preset : m_presets) {
        if (preset->isUser()) {
            addPreset(p_candidate && preset->name() == replaced ? *p_candidate : *preset);
        }
    }
    if (added) {
        addPreset(*p_candidate);
    }
    for (const ZuConversionSettingPresetCategory *category : m_categories) {
        if (!isCategoryNameSaved(category->name(), true)) {
            continue;
        }
        tally.addElement(CategoryElement, 1, category->textAttributes());
        if (category->name() == UserDefinedCategory) {
            // It holds every user preset: it is filled from their flags once the files are
            // read, and follows them from then on.
            for (const ZuConversionSettingPreset *preset : m_presets) {
                if (preset->isUser()) {
                    addReference(preset->name());
                }
            }
            if (added) {
                addReference(replaced);
            }
            continue;
        }
        for (const ZuConversionSettingPreset *preset : category->presets()) {
            addReference(preset->name());
        }
        // The saved preset is chosen and so joins "Recently used".
        if (p_candidate && !category->containsPreset(replaced)) {
            addReference(replaced);
        }
    }
    return tally;
}

bool ZuConversionSettingPresetDatabase::userFileHasRoomFor(const QString &p_name,
                                                           const ZuConversionSettings &p_settings,
                                                           const QString *p_description,
                                                           const Translations *p_nameTranslations,
                                                           const Translations *p_descriptionTranslations,
                                                           QString *p_error) const
{
    // The preset as addOrUpdatePreset() would leave it.
    const ZuConversionSettingPreset *existing = preset(p_name);
    ZuConversionSettingPreset candidate = existing ? *existing : ZuConversionSettingPreset(p_name, true);
    candidate.setUser(true);
    candidate.setSettings(p_settings);
    candidate.setTexts(p_description, p_nameTranslations, p_descriptionTranslations);
    return ZuXmlFile::fits(userFileTally(&candidate), FileLimits, p_error);
}

bool ZuConversionSettingPresetDatabase::userPresetCanBeWritten(
    const QString &p_name, const ZuConversionSettings &p_settings, const QString *p_description,
    const Translations *p_nameTranslations, const Translations *p_descriptionTranslations, QString *p_error)
{
    // The smallest user file that holds it: the preset and its two references.
    ZuConversionSettingPreset candidate(p_name, true);
    candidate.setSettings(p_settings);
    candidate.setTexts(p_description, p_nameTranslations, p_descriptionTranslations);
    ZuXmlFile::Tally tally;
    tally.addElement(RootElement, 0, {});
    tally.addElement(PresetElement, 1, candidate.textAttributes());
    tally.addElement(SettingsElement, 2, candidate.settings().xmlAttributes());
    for (const QString &category : {RecentlyUsedCategory, UserDefinedCategory}) {
        tally.addElement(CategoryElement, 1, ZuPresetTexts(category).textAttributes());
        tally.addElement(ReferenceElement, 2, {{NameAttribute, p_name}});
    }
    return ZuXmlFile::fits(tally, FileLimits, p_error);
}
