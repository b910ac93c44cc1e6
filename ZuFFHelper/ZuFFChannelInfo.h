#pragma once

#include <QString>
#include <QtGlobal>

namespace ZuFFHelper {

// One speaker position within a channel layout.
struct ZuFFChannelInfo
{
    bool isValid() const;
    // The short name; with the detail the index, the 64-digit binary mask and the
    // description are added.
    QString toString(bool p_detailed) const;

    QString name;        // FFmpeg's short name, for example FL
    QString description; // for example front left
    qint32 index = -1;   // position within its layout
    quint64 mask = 0;    // the channel's single bit
};

} // namespace ZuFFHelper
