/*
 * Keeps a category's presets twice, as an ordered list and a name hash, and every change here
 * updates both so that order and lookups agree. The XML side writes only one PresetRef per preset,
 * naming it in list order, never the preset itself.
 */
#include "presets/ZuConversionSettingPresetCategory.h"

#include "presets/ZuSortedByName.h"

QList<ZuConversionSettingPreset *> ZuConversionSettingPresetCategory::sortedPresets() const
{
    return zuSortedByName(m_presets);
}

ZuConversionSettingPreset *ZuConversionSettingPresetCategory::preset(const QString &p_name) const
{
    return m_presetsByName.value(p_name);
}

bool ZuConversionSettingPresetCategory::addPreset(ZuConversionSettingPreset *p_preset, bool p_append)
{
    // A duplicate name is refused even when it belongs to another preset object, so the hash keeps
    // exactly one entry per name.
    if (!p_preset || containsPreset(p_preset->name())) {
        return false;
    }
    if (p_append) {
        m_presets.append(p_preset);
    } else {
        m_presets.prepend(p_preset);
    }
    m_presetsByName.insert(p_preset->name(), p_preset);
    return true;
}

bool ZuConversionSettingPresetCategory::removePreset(ZuConversionSettingPreset *p_preset)
{
    // Only the very object stored under its name is removed; a different preset that merely shares
    // the name leaves both containers untouched.
    if (!p_preset || m_presetsByName.value(p_preset->name()) != p_preset) {
        return false;
    }
    m_presetsByName.remove(p_preset->name());
    return m_presets.removeOne(p_preset);
}

void ZuConversionSettingPresetCategory::clear()
{
    m_presets.clear();
    m_presetsByName.clear();
}

void ZuConversionSettingPresetCategory::readFromXmlElement(const ZuXmlElement &p_element, bool p_keep)
{
    if (!p_keep) {
        clear();
    }
    readTexts(p_element, p_keep);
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
