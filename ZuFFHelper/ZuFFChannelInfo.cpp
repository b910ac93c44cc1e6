#include "ZuFFHelper/ZuFFChannelInfo.h"

namespace ZuFFHelper {

bool ZuFFChannelInfo::isValid() const
{
    return mask != 0 && !name.isEmpty() && !description.isEmpty() && index >= 0;
}

QString ZuFFChannelInfo::toString(bool p_detailed) const
{
    if (!p_detailed) {
        return name;
    }
    // One substitution pass, so a percent sign inside FFmpeg's texts stays as it is.
    return QStringLiteral("[%1] %2 {%3} (%4)")
        .arg(QString::number(index), name, QStringLiteral("%1").arg(mask, 64, 2, QLatin1Char('0')),
             description);
}

} // namespace ZuFFHelper
