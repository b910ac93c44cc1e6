#pragma once

#include <QDomElement>
#include <QHash>
#include <QString>

#include "app/ZuXmlElement.h"
#include "app/ZuXmlFile.h"

// The key name, the description and their translations that presets and categories
// share. The name is the key: compared exactly, case included, and never changed.
class ZuPresetTexts
{
public:
    // Language code to text; an empty text counts as missing.
    using Translations = QHash<QString, QString>;

    explicit ZuPresetTexts(const QString &p_name) : m_name(p_name) {}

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
    // Sets what is given and leaves the rest.
    void setTexts(const QString *p_description, const Translations *p_nameTranslations,
                  const Translations *p_descriptionTranslations);

    // The translation for the language code when there is a non-empty one; otherwise ""
    // when p_emptyWhenMissing is set, else the untranslated text.
    QString localizedName(const QString &p_languageCode, bool p_emptyWhenMissing = false) const;
    QString localizedDescription(const QString &p_languageCode, bool p_emptyWhenMissing = false) const;

    // Name, Description and every translation, empty ones included, as they are written.
    ZuXmlFile::Attributes textAttributes() const;

protected:
    // The Description attribute ("" when missing) and the Name_<code> and
    // Description_<code> attributes; without p_keep the held translations go first.
    void readTexts(const ZuXmlElement &p_element, bool p_keep);
    void writeTexts(QDomElement &p_element) const;

private:
    QString m_name;
    QString m_description;
    Translations m_nameTranslations;
    Translations m_descriptionTranslations;
};
