#include "presets/ZuConversionSettingPresetCategory.h"

#include <QDomNodeList>
#include <QSet>

#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuSortedByName.h"

QList<ZuConversionSettingPreset *> ZuConversionSettingPresetCategory::sortedPresets() const
{
    return zuSortedByName(m_presets);
}

ZuConversionSettingPreset *ZuConversionSettingPresetCategory::preset(const QString &p_name) const
{
    for (ZuConversionSettingPreset *preset : m_presets) {
        if (preset->name() == p_name) {
            return preset;
        }
    }
    return nullptr;
}

bool ZuConversionSettingPresetCategory::addPreset(ZuConversionSettingPreset *p_preset, bool p_append)
{
    if (!p_preset || containsPreset(p_preset->name())) {
        return false;
    }
    if (p_append) {
        m_presets.append(p_preset);
    } else {
        m_presets.prepend(p_preset);
    }
    return true;
}

bool ZuConversionSettingPresetCategory::removePreset(ZuConversionSettingPreset *p_preset)
{
    return p_preset && m_presets.removeOne(p_preset);
}

void ZuConversionSettingPresetCategory::readFromXmlElement(
    const QDomElement &p_element, bool p_keep, const ZuConversionSettingPresetDatabase &p_database)
{
    if (!p_keep) {
        m_presets.clear();
    }
    readTexts(p_element, p_keep);
    // The names held are kept at hand, so a long list of references reads in linear time.
    QSet<QString> held;
    for (const ZuConversionSettingPreset *preset : qAsConst(m_presets)) {
        held.insert(preset->name());
    }
    const QDomNodeList references = p_element.elementsByTagName(QStringLiteral("PresetRef"));
    for (int i = 0; i < references.count(); ++i) {
        const QString name = references.item(i).toElement().attribute(QStringLiteral("Name"));
        if (name.isEmpty() || held.contains(name)) {
            continue;
        }
        if (ZuConversionSettingPreset *preset = p_database.preset(name)) {
            m_presets.append(preset);
            held.insert(name);
        }
    }
}

void ZuConversionSettingPresetCategory::writeToXmlElement(QDomDocument &p_document,
                                                          QDomElement &p_element) const
{
    writeTexts(p_element);
    for (const ZuConversionSettingPreset *preset : m_presets) {
        QDomElement reference = p_document.createElement(QStringLiteral("PresetRef"));
        reference.setAttribute(QStringLiteral("Name"), preset->name());
        p_element.appendChild(reference);
    }
}
