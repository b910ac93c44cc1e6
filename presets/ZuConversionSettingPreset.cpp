/*
 * Moves one preset to and from its XML element: the texts go through the shared base, and the
 * settings are written as a Settings child.
 */
#include "presets/ZuConversionSettingPreset.h"

ZuConversionSettingPreset::ZuConversionSettingPreset(const QString &p_name, bool p_user)
    : ZuPresetTexts(p_name), m_user(p_user)
{}

void ZuConversionSettingPreset::readFromXmlElement(const ZuXmlElement &p_element, bool p_keep)
{
    if (!p_keep) {
        m_settings = ZuConversionSettings();
    }
    readTexts(p_element, p_keep);
    // A missing Default attribute reads as 0, and so does a value that is not a decimal number;
    // any other nonzero number, such as 2, sets the flag.
    m_default = p_element.attribute(QStringLiteral("Default"), QStringLiteral("0")).toInt(nullptr, 10) != 0;
}

void ZuConversionSettingPreset::writeToXmlElement(QDomDocument &p_document, QDomElement &p_element) const
{
    writeTexts(p_element);
    QDomElement settings = p_document.createElement(QStringLiteral("Settings"));
    m_settings.writeToXmlElement(settings);
    p_element.appendChild(settings);
}
