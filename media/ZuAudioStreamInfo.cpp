/*
 * Holds an audio stream's data. The copy constructor copies each field and shares the catalogue's
 * layout pointer. The description appends a channel text to the base description.
 */
#include "media/ZuAudioStreamInfo.h"

#include "ZuFFHelper/ZuFFCatalog.h"

ZuAudioStreamInfo::ZuAudioStreamInfo(const ZuAudioStreamInfo &p_other)
    : ZuMediaStreamInfo(p_other)
    , m_sampleRate(p_other.m_sampleRate)
    , m_channels(p_other.m_channels)
    , m_channelLayout(p_other.m_channelLayout)
    , m_bitRate(p_other.m_bitRate)
{}

// A known layout wins over the count. Without a layout, 1 channel gives "(1 channel)" and 6 give
// "(6 channels)". With no layout and a count of zero or less, the base text is returned as it is.
// A space is added only when the base text is not empty.
QString ZuAudioStreamInfo::descriptionText() const
{
    QString channelsText;
    if (m_channelLayout) {
        channelsText = m_channelLayout->toString(tr("channel"), tr("channels"), 1, false);
    } else if (m_channels > 0) {
        channelsText =
            QStringLiteral("(%1 %2)").arg(m_channels).arg(m_channels < 2 ? tr("channel") : tr("channels"));
    }
    QString text = ZuMediaStreamInfo::descriptionText();
    if (!channelsText.isEmpty()) {
        if (!text.isEmpty()) {
            text += QLatin1Char(' ');
        }
        text += channelsText;
    }
    return text;
}
