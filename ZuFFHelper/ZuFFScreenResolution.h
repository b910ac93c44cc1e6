#pragma once

#include <QString>
#include <QtGlobal>

namespace ZuFFHelper {

// One row of the screen resolution list.
struct ZuFFScreenResolution
{
    bool isValid() const;
    // "WxH"; the detail adds " (N:D)" and " [hint]" when there is a hint.
    QString toString(bool p_detailed) const;

    QString hint; // for example HD 720p; empty for most rows
    qint32 width = 0;
    qint32 height = 0;
    qint32 aspectNum = 0;
    qint32 aspectDen = 0;
};

} // namespace ZuFFHelper
