/*
 * A row counts as valid only when all four numbers are positive. 1280, 720, 16, 9 with the hint
 * "HD 720p" read "1280x720 (16:9) [HD 720p]" in detail.
 */
#include "ZuFFHelper/ZuFFScreenResolution.h"

namespace ZuFFHelper {

bool ZuFFScreenResolution::isValid() const
{
    return width > 0 && height > 0 && aspectNum > 0 && aspectDen > 0;
}

QString ZuFFScreenResolution::toString(bool p_detailed) const
{
    QString text = QStringLiteral("%1x%2").arg(width).arg(height);
    if (p_detailed) {
        text += QStringLiteral(" (%1:%2)").arg(aspectNum).arg(aspectDen);
        if (!hint.isEmpty()) {
            text += QStringLiteral(" [") + hint + QLatin1Char(']');
        }
    }
    return text;
}

} // namespace ZuFFHelper
