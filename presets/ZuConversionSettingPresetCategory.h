#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>

#include "app/ZuXmlElement.h"
#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuPresetTexts.h"

// A named, translatable group of presets for the preset chooser. It does not own its presets, and never
// holds two presets of the same name.
class ZuConversionSettingPresetCategory : public ZuPresetTexts
{
public:
    explicit ZuConversionSettingPresetCategory(const QString &p_name) : ZuPresetTexts(p_name) {}

    const QList<ZuConversionSettingPreset *> &presets() const { return m_presets; }
    // The presets stable-sorted by name, letter case ignored.
    QList<ZuConversionSettingPreset *> sortedPresets() const;
    // The first preset of exactly this name, or null.
    ZuConversionSettingPreset *preset(const QString &p_name) const;
    bool containsPreset(const QString &p_name) const { return preset(p_name) != nullptr; }
    // Refuses null and a name the category already holds; appends or puts it in front.
    bool addPreset(ZuConversionSettingPreset *p_preset, bool p_append = true);
    // Removes this very entry; the preset itself stays where it is owned.
    bool removePreset(ZuConversionSettingPreset *p_preset);
    void clear();

    // Reads description and translations; without p_keep the held presets and the
    // translations of other languages go. The file's reader adds the presets that the
    // PresetRef elements below it name as it meets them.
    void readFromXmlElement(const ZuXmlElement &p_element, bool p_keep);
    void writeToXmlElement(QDomDocument &p_document, QDomElement &p_element) const;

private:
    QList<ZuConversionSettingPreset *> m_presets;
    // The same presets by name, so that a long list is searched in constant time.
    QHash<QString, ZuConversionSettingPreset *> m_presetsByName;
};
