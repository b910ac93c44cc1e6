/*
 * Copies a subtitle stream by copying its common stream description.
 */
#include "media/ZuSubtitleStreamInfo.h"

ZuSubtitleStreamInfo::ZuSubtitleStreamInfo(const ZuSubtitleStreamInfo &p_other) : ZuMediaStreamInfo(p_other)
{}
