#include "presets/ZuConversionSettingPresetDatabase.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QFileInfo>
#include <QHash>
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
const QString CategoryElement = QStringLiteral("Category");
const QString NameAttribute = QStringLiteral("Name");

// A preset is an element and its settings, a category an element and its references, a few
// dozen short attributes each (two per language). Far beyond that, a file is not one of
// ours, and loading it would only hold up the start.
const ZuXmlFile::Limits kFileLimits{16 * 1024 * 1024, 8, 10000, 256, 10000 * 256, 65536};

template <typename T> QHash<QString, T *> byName(const QList<T *> &p_list)
{
    QHash<QString, T *> names;
    for (T *item : p_list) {
        if (!names.contains(item->name())) {
            names.insert(item->name(), item);
        }
    }
    return names;
}

} // namespace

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
    loadFile(m_builtInFilePath, false, 0);
    bool userFileRead = false;
    if (!m_userFilePath.isEmpty()) {
        userFileRead = loadFile(m_userFilePath, true, 0);
        const QFileInfo info(m_userFilePath);
        if (!userFileRead && (info.exists() || info.isSymLink())) {
            // The user's presets must survive a file that cannot be read: it goes aside
            // before the new file is written at the end, or, when it cannot, is never
            // overwritten.
            m_userFileProtected = !ZuXmlFile::setAside(m_userFilePath);
        }
    }
    loadFile(m_builtInFilePath, false, 1);
    if (userFileRead) {
        loadFile(m_userFilePath, true, 1);
    }

    ZuConversionSettingPresetCategory *all = category(AllCategory);
    ZuConversionSettingPresetCategory *userDefined = category(UserDefinedCategory);
    for (ZuConversionSettingPreset *preset : qAsConst(m_presets)) {
        all->addPreset(preset);
        if (preset->isUser()) {
            userDefined->addPreset(preset);
        }
    }
}

bool ZuConversionSettingPresetDatabase::loadFile(const QString &p_path, bool p_userFile, int p_pass)
{
    QDomDocument document;
    QString error;
    if (!ZuXmlFile::read(p_path, kFileLimits, document, &error)) {
        if (QFileInfo::exists(p_path)) {
            qWarning() << "cannot read the preset file" << p_path << ":" << error;
        }
        return false;
    }
    const QDomElement root = document.firstChildElement();

    // Looked up by name, so that a file of many presets loads in linear time.
    if (p_pass == 0) {
        QHash<QString, ZuConversionSettingPreset *> presets = byName(m_presets);
        const QDomNodeList elements = root.elementsByTagName(PresetElement);
        for (int i = 0; i < elements.count(); ++i) {
            const QDomElement element = elements.item(i).toElement();
            const QString name = element.attribute(NameAttribute);
            if (name.isEmpty()) {
                continue;
            }
            if (ZuConversionSettingPreset *existing = presets.value(name)) {
                existing->readFromXmlElement(element, true);
            } else {
                auto *created = new ZuConversionSettingPreset(name, p_userFile);
                created->readFromXmlElement(element, false);
                m_presets.append(created);
                presets.insert(name, created);
            }
        }
    } else {
        QHash<QString, ZuConversionSettingPresetCategory *> categories = byName(m_categories);
        const QDomNodeList elements = root.elementsByTagName(CategoryElement);
        for (int i = 0; i < elements.count(); ++i) {
            const QDomElement element = elements.item(i).toElement();
            const QString name = element.attribute(NameAttribute);
            if (name.isEmpty() || !isCategoryNameAccepted(name, p_userFile)) {
                continue;
            }
            if (ZuConversionSettingPresetCategory *existing = categories.value(name)) {
                existing->readFromXmlElement(element, true, *this);
            } else {
                ZuConversionSettingPresetCategory *created = addCategory(name);
                created->readFromXmlElement(element, false, *this);
                categories.insert(name, created);
            }
        }
    }
    return true;
}

bool ZuConversionSettingPresetDatabase::saveFile(const QString &p_path, bool p_userFile) const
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
    return ZuXmlFile::write(document, p_path, kFileLimits);
}
