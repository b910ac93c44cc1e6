/*
 * Checks and formats a channel layout. A layout is valid only with a name, a nonzero mask and at
 * least one channel, and every channel must be valid too.
 */
#include "ZuFFHelper/ZuFFChannelLayoutInfo.h"

#include <algorithm>

namespace ZuFFHelper {

bool ZuFFChannelLayoutInfo::isValid() const
{
    return !name.isEmpty() && mask != 0 && !channels.isEmpty() &&
           std::all_of(channels.cbegin(), channels.cend(),
                       [](const ZuFFChannelInfo &channel) { return channel.isValid(); });
}

QString ZuFFChannelLayoutInfo::toString(const QString &p_channelWord, const QString &p_channelsWord,
                                        int p_detail, bool p_withMask) const
{
    QString text = name;
    if (p_withMask) {
        text += QStringLiteral(" {%1}").arg(mask, 64, 2, QLatin1Char('0'));
    }
    // p_detail is compared with the Detail values, so NoDetail or any unknown number adds nothing;
    // the singular word is used for any count below two.
    if (p_detail == ChannelCount) {
        const int count = channelCount();
        text += QStringLiteral(" (%1 %2)").arg(count).arg(count < 2 ? p_channelWord : p_channelsWord);
    } else if (p_detail == ChannelLines) {
        for (const ZuFFChannelInfo &channel : channels) {
            text += QLatin1Char('\n') + channel.toString(p_withMask);
        }
    }
    return text;
}

} // namespace ZuFFHelper
