/*
 * Validates and formats a codec entry: it is valid only with a nonzero id, both names, an encoder,
 * a decoder and a video, audio or subtitle type.
 */
#include "ZuFFHelper/ZuFFCodecInfo.h"

namespace ZuFFHelper {

bool ZuFFCodecInfo::isValid() const
{
    return id != 0 && !name.isEmpty() && !longName.isEmpty() && hasEncoder && hasDecoder &&
           (mediaType == Video || mediaType == Audio || mediaType == Subtitle);
}

QString ZuFFCodecInfo::toString(bool p_withTypeLetter) const
{
    QString letter;
    if (p_withTypeLetter) {
        switch (mediaType) {
        case Video:
            letter = QStringLiteral("V");
            break;
        case Audio:
            letter = QStringLiteral("A");
            break;
        case Subtitle:
            letter = QStringLiteral("S");
            break;
        default:
            letter = QStringLiteral("_");
            break;
        }
    }
    // Without the letter the text starts right at the name, since an empty letter fills %1 with
    // nothing.
    return QStringLiteral("%1%2 [%3]").arg(letter, name, longName);
}

} // namespace ZuFFHelper
