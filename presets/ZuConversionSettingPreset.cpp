#include "presets/ZuConversionSettingPreset.h"

#include <QDomNamedNodeMap>

namespace {

const QString NamePrefix = QStringLiteral("Name_");
const QString DescriptionPrefix = QStringLiteral("Description_");

} // namespace

ZuConversionSettingPreset::ZuConversionSettingPreset(const QString &p_name, bool p_user)
    : m_name(p_name), m_user(p_user)
{}

QString ZuConversionSettingPreset::localized(const Translations &p_translations,
                                             const QString &p_languageCode, const QString &p_plain,
                                             bool p_emptyWhenMissing)
{
    const QString text = p_translations.value(p_languageCode);
    if (!text.isEmpty()) {
        return text;
    }
    return p_emptyWhenMissing ? QString() : p_plain;
}

QString ZuConversionSettingPreset::localizedName(const QString &p_languageCode, bool p_emptyWhenMissing) const
{
    return localized(m_nameTranslations, p_languageCode, m_name, p_emptyWhenMissing);
}

QString ZuConversionSettingPreset::localizedDescription(const QString &p_languageCode,
                                                        bool p_emptyWhenMissing) const
{
    return localized(m_descriptionTranslations, p_languageCode, m_description, p_emptyWhenMissing);
}

void ZuConversionSettingPreset::readTranslations(const QDomElement &p_element, Translations &p_names,
                                                 Translations &p_descriptions)
{
    const QDomNamedNodeMap attributes = p_element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        if (name.startsWith(NamePrefix) && name.size() > NamePrefix.size()) {
            p_names.insert(name.mid(NamePrefix.size()), attribute.value());
        } else if (name.startsWith(DescriptionPrefix) && name.size() > DescriptionPrefix.size()) {
            p_descriptions.insert(name.mid(DescriptionPrefix.size()), attribute.value());
        }
    }
}

void ZuConversionSettingPreset::writeTranslations(QDomElement &p_element, const Translations &p_names,
                                                  const Translations &p_descriptions)
{
    for (auto it = p_names.cbegin(); it != p_names.cend(); ++it) {
        p_element.setAttribute(NamePrefix + it.key(), it.value());
    }
    for (auto it = p_descriptions.cbegin(); it != p_descriptions.cend(); ++it) {
        p_element.setAttribute(DescriptionPrefix + it.key(), it.value());
    }
}

void ZuConversionSettingPreset::readFromXmlElement(const QDomElement &p_element, bool p_keep)
{
    if (!p_keep) {
        m_nameTranslations.clear();
        m_descriptionTranslations.clear();
        m_settings = ZuConversionSettings();
    }
    m_description = p_element.attribute(QStringLiteral("Description"));
    m_default = p_element.attribute(QStringLiteral("Default"), QStringLiteral("0")).toInt(nullptr, 10) != 0;
    readTranslations(p_element, m_nameTranslations, m_descriptionTranslations);
    const QDomElement settings = p_element.firstChildElement(QStringLiteral("Settings"));
    if (!settings.isNull()) {
        m_settings.readFromXmlElement(settings);
    }
}

void ZuConversionSettingPreset::writeToXmlElement(QDomDocument &p_document, QDomElement &p_element) const
{
    p_element.setAttribute(QStringLiteral("Name"), m_name);
    p_element.setAttribute(QStringLiteral("Description"), m_description);
    writeTranslations(p_element, m_nameTranslations, m_descriptionTranslations);
    QDomElement settings = p_document.createElement(QStringLiteral("Settings"));
    m_settings.writeToXmlElement(settings);
    p_element.appendChild(settings);
}
