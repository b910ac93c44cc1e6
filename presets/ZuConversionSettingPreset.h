#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QString>

#include "presets/ZuConversionSettings.h"

// A named, translatable conversion target. The name is the preset's key: it is compared
// exactly, case included, and never changes.
class ZuConversionSettingPreset
{
public:
    using Translations = QHash<QString, QString>;

    ZuConversionSettingPreset(const QString &p_name, bool p_user);

    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &p_description) { m_description = p_description; }
    bool isUser() const { return m_user; }
    void setUser(bool p_user) { m_user = p_user; }
    bool isDefault() const { return m_default; }
    const ZuConversionSettings &settings() const { return m_settings; }
    void setSettings(const ZuConversionSettings &p_settings) { m_settings = p_settings; }
    const Translations &nameTranslations() const { return m_nameTranslations; }
    void setNameTranslations(const Translations &p_translations) { m_nameTranslations = p_translations; }
    const Translations &descriptionTranslations() const { return m_descriptionTranslations; }
    void setDescriptionTranslations(const Translations &p_translations)
    {
        m_descriptionTranslations = p_translations;
    }

    // The translation for the language code when there is a non-empty one; otherwise ""
    // when p_emptyWhenMissing is set, else the untranslated text.
    QString localizedName(const QString &p_languageCode, bool p_emptyWhenMissing = false) const;
    QString localizedDescription(const QString &p_languageCode, bool p_emptyWhenMissing = false) const;

    // Reads description, default flag, translations and the Settings child. With p_keep the
    // translations of other languages and, without a Settings child, the settings stay.
    void readFromXmlElement(const QDomElement &p_element, bool p_keep);
    // Fills the element: name, description, every translation (empty ones too) and a
    // Settings child. The default flag is not written.
    void writeToXmlElement(QDomDocument &p_document, QDomElement &p_element) const;

    // Shared by presets and categories: the translated text for a code, or the fallback.
    static QString localized(const Translations &p_translations, const QString &p_languageCode,
                             const QString &p_plain, bool p_emptyWhenMissing);
    // Reads the Name_<code> and Description_<code> attributes into the two hashes.
    static void readTranslations(const QDomElement &p_element, Translations &p_names,
                                 Translations &p_descriptions);
    static void writeTranslations(QDomElement &p_element, const Translations &p_names,
                                  const Translations &p_descriptions);

private:
    QString m_name;
    QString m_description;
    Translations m_nameTranslations;
    Translations m_descriptionTranslations;
    bool m_user = false;
    bool m_default = false;
    ZuConversionSettings m_settings;
};
