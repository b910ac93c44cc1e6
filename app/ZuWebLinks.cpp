/*
 * Returns the publisher's fixed web addresses, turning the Latin-1 constants into a QString on
 * each call.
 */
#include "app/ZuWebLinks.h"

namespace {

const char *const kWebsite = "https://kelvaro.velmor.example/";
const char *const kHelpGerman = "https://kelvaro.velmor.example/hilfe/";
const char *const kHelp = "https://kelvaro.velmor.example/help/";

} // namespace

QString ZuWebLinks::website()
{
    return QString::fromLatin1(kWebsite);
}

QString ZuWebLinks::onlineHelp(const QString &p_languageCode)
{
    // A regional code such as "de-AT" is not equal to "de", so it gets the English help.
    return QString::fromLatin1(
        p_languageCode.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0 ? kHelpGerman : kHelp);
}
