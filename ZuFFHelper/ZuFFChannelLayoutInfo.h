#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include "ZuFFHelper/ZuFFChannelInfo.h"

namespace ZuFFHelper {

// One standard channel layout with its speaker positions, lowest bit first.
struct ZuFFChannelLayoutInfo
{
    // How much of the channels toString shows after the name.
    enum Detail
    {
        NoDetail = 0,
        ChannelCount = 1,
        ChannelLines = 2
    };

    bool isValid() const;
    int channelCount() const { return channels.size(); }
    // The name; the 64-digit binary mask in braces with p_withMask; then nothing, the
    // channel count with the given singular or plural word, or one line per channel.
    QString toString(const QString &p_channelWord, const QString &p_channelsWord, int p_detail,
                     bool p_withMask) const;

    QVector<ZuFFChannelInfo> channels;
    QString name; // FFmpeg's text of the layout, for example 5.1(side)
    quint64 mask = 0;
};

} // namespace ZuFFHelper
