#include "presets/ZuPresetTexts.h"

#include <QDomNamedNodeMap>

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
    const QDomNamedNodeMap attributes = p_element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        // "Name_" or "Description_" alone names no language.
        if (name.startsWith(NamePrefix) && name.size() > NamePrefix.size()) {
            m_nameTranslations.insert(name.mid(NamePrefix.size()), attribute.value());
        } else if (name.startsWith(DescriptionPrefix) && name.size() > DescriptionPrefix.size()) {
            m_descriptionTranslations.insert(name.mid(DescriptionPrefix.size()), attribute.value());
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
