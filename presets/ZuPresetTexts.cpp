#include "presets/ZuPresetTexts.h"

#include "app/ZuXmlFile.h"

namespace {

const QString NamePrefix = QStringLiteral("Name_");
const QString DescriptionPrefix = QStringLiteral("Description_");

QString localized(const ZuPresetTexts::Translations &p_translations, const QString &p_languageCode,
                  const QString &p_plain, bool p_emptyWhenMissing)
{
    const QString text = p_translations.value(p_languageCode);
    if (!text.isEmpty()) {
        return text;
    }
    return p_emptyWhenMissing ? QString() : p_plain;
}

} // namespace

void ZuPresetTexts::setTexts(const QString *p_description, const Translations *p_nameTranslations,
                             const Translations *p_descriptionTranslations)
{
    if (p_description) {
        m_description = *p_description;
    }
    if (p_nameTranslations) {
        m_nameTranslations = *p_nameTranslations;
    }
    if (p_descriptionTranslations) {
        m_descriptionTranslations = *p_descriptionTranslations;
    }
}

QString ZuPresetTexts::localizedName(const QString &p_languageCode, bool p_emptyWhenMissing) const
{
    return localized(m_nameTranslations, p_languageCode, m_name, p_emptyWhenMissing);
}

QString ZuPresetTexts::localizedDescription(const QString &p_languageCode, bool p_emptyWhenMissing) const
{
    return localized(m_descriptionTranslations, p_languageCode, m_description, p_emptyWhenMissing);
}

void ZuPresetTexts::readTexts(const QDomElement &p_element, bool p_keep)
{
    if (!p_keep) {
        m_nameTranslations.clear();
        m_descriptionTranslations.clear();
    }
    m_description = p_element.attribute(QStringLiteral("Description"));
    for (const QString &name : ZuXmlFile::attributeNames(p_element)) {
        // "Name_" or "Description_" alone names no language.
        if (name.startsWith(NamePrefix) && name.size() > NamePrefix.size()) {
            m_nameTranslations.insert(name.mid(NamePrefix.size()), p_element.attribute(name));
        } else if (name.startsWith(DescriptionPrefix) && name.size() > DescriptionPrefix.size()) {
            m_descriptionTranslations.insert(name.mid(DescriptionPrefix.size()), p_element.attribute(name));
        }
    }
}

void ZuPresetTexts::writeTexts(QDomElement &p_element) const
{
    p_element.setAttribute(QStringLiteral("Name"), m_name);
    p_element.setAttribute(QStringLiteral("Description"), m_description);
    for (auto it = m_nameTranslations.cbegin(); it != m_nameTranslations.cend(); ++it) {
        p_element.setAttribute(NamePrefix + it.key(), it.value());
    }
    for (auto it = m_descriptionTranslations.cbegin(); it != m_descriptionTranslations.cend(); ++it) {
        p_element.setAttribute(DescriptionPrefix + it.key(), it.value());
    }
}
