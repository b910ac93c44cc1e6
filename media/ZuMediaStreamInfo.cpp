/*
 * Copies a stream description field by field into a new object with no parent. It also builds the
 * short blank-separated text that names a stream from its title, language and codec.
 */
#include "media/ZuMediaStreamInfo.h"

#include <QLocale>
#include <QStringList>

// QObject cannot be copied, so the copy starts with no parent and no connections and takes only
// the listed fields.
ZuMediaStreamInfo::ZuMediaStreamInfo(const ZuMediaStreamInfo &p_other)
    : QObject(nullptr)
    , m_location(p_other.m_location)
    , m_external(p_other.m_external)
    , m_inputIndex(p_other.m_inputIndex)
    , m_streamIndex(p_other.m_streamIndex)
    , m_fileTypeIndex(p_other.m_fileTypeIndex)
    , m_listIndex(p_other.m_listIndex)
    , m_mediaTypeIndex(p_other.m_mediaTypeIndex)
    , m_outputIndex(p_other.m_outputIndex)
    , m_outputTypeIndex(p_other.m_outputTypeIndex)
    , m_codecName(p_other.m_codecName)
    , m_codecLongName(p_other.m_codecLongName)
    , m_language(p_other.m_language)
    , m_title(p_other.m_title)
    , m_tags(p_other.m_tags)
    , m_enabled(p_other.m_enabled)
{}

QString ZuMediaStreamInfo::descriptionText() const
{
    QStringList pieces;
    if (!m_title.isEmpty()) {
        pieces << m_title;
    }
    if (!m_language.isEmpty()) {
        // English names, whatever the user-interface language is.
        pieces << QLocale::languageToString(QLocale(m_language).language());
    }
    if (!m_codecName.isEmpty()) {
        pieces << m_codecName;
    }
    // Example: title Commentary, language de and codec aac give "Commentary German aac".
    return pieces.join(QLatin1Char(' '));
}
