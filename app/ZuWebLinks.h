#pragma once

#include <QString>

// The publisher's addresses on the web: its site and the online help.
class ZuWebLinks
{
public:
    static QString website();
    // The German help for the language code "de" in any letter case, the English otherwise.
    static QString onlineHelp(const QString &p_languageCode);
};
