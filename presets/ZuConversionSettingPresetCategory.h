#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include "presets/ZuConversionSettingPreset.h"

class ZuConversionSettingPresetDatabase;

// A named group of presets for the preset chooser. It does not own its presets, and never
// holds two presets of the same name.
class ZuConversionSettingPresetCategory
{
public:
    using Translations = ZuConversionSettingPreset::Translations;

    explicit ZuConversionSettingPresetCategory(const QString &p_name);

    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &p_description) { m_description = p_description; }
    const Translations &nameTranslations() const { return m_nameTranslations; }
    void setNameTranslations(const Translations &p_translations) { m_nameTranslations = p_translations; }
    const Translations &descriptionTranslations() const { return m_descriptionTranslations; }
    void setDescriptionTranslations(const Translations &p_translations)
    {
        m_descriptionTranslations = p_translations;
    }

    QString localizedName(const QString &p_languageCode, bool p_emptyWhenMissing = false) const;
    QString localizedDescription(const QString &p_languageCode, bool p_emptyWhenMissing = false) const;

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
    QString m_name;
    QString m_description;
    Translations m_nameTranslations;
    Translations m_descriptionTranslations;
    QList<ZuConversionSettingPreset *> m_presets;
};
