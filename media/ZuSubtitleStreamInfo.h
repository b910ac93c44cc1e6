#pragma once

#include "media/ZuMediaStreamInfo.h"

// A subtitle stream; it needs nothing beyond the common description.
class ZuSubtitleStreamInfo : public ZuMediaStreamInfo
{
    Q_OBJECT
public:
    ZuSubtitleStreamInfo() = default;
    ZuSubtitleStreamInfo(const ZuSubtitleStreamInfo &p_other);
};
