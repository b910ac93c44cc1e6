#pragma once

#include <QtGlobal>

namespace ZuFFHelper {

// A display aspect ratio of the value list, for example 16:9.
struct ZuFFAspectRatio
{
    qint32 num = 0;
    qint32 den = 0;
};

} // namespace ZuFFHelper
