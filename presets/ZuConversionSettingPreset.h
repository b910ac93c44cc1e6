#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include "app/ZuXmlElement.h"
#include "presets/ZuConversionSettings.h"
#include "presets/ZuPresetTexts.h"

// A named, translatable conversion target, built-in or the user's own.
class ZuConversionSettingPreset : public ZuPresetTexts
{
public:
    ZuConversionSettingPreset(const QString &p_name, bool p_user);

    bool isUser() const { return m_user; }
    void setUser(bool p_user) { m_user = p_user; }
    bool isDefault() const { return m_default; }
    const ZuConversionSettings &settings() const { return m_settings; }
    void setSettings(const ZuConversionSettings &p_settings) { m_settings = p_settings; }

    // Reads description, default flag and translations. Without p_keep the held translations
    // go first and the settings go back to the default record; the file's reader hands them
    // the Settings child when it meets it.
    void readFromXmlElement(const ZuXmlElement &p_element, bool p_keep);
    // Fills the element: name, description, every translation (empty ones too) and a
    // Settings child. The default flag is not written.
    void writeToXmlElement(QDomDocument &p_document, QDomElement &p_element) const;

private:
    bool m_user = false;
    bool m_default = false;
    ZuConversionSettings m_settings;
};
