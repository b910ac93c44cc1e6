#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuPresetTexts.h"

class ZuConversionSettingPresetDatabase;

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
    void clear() { m_presets.clear(); }

    // Reads description, translations and the PresetRef children, which name presets of
    // the database; unknown names are dropped. With p_keep the held presets and the
    // translations of other languages stay.
    void readFromXmlElement(const QDomElement &p_element, bool p_keep,
                            const ZuConversionSettingPresetDatabase &p_database);
    void writeToXmlElement(QDomDocument &p_document, QDomElement &p_element) const;

private:
    QList<ZuConversionSettingPreset *> m_presets;
};
