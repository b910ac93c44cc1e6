/*
 * Copies a video stream description: the base part through ZuMediaStreamInfo's copy constructor,
 * then each video field one by one.
 */
#include "media/ZuVideoStreamInfo.h"

ZuVideoStreamInfo::ZuVideoStreamInfo(const ZuVideoStreamInfo &p_other)
    : ZuMediaStreamInfo(p_other)
    , m_width(p_other.m_width)
    , m_height(p_other.m_height)
    , m_displayAspectRatio(p_other.m_displayAspectRatio)
    , m_frameRate(p_other.m_frameRate)
    , m_bitRate(p_other.m_bitRate)
    , m_sampleAspectRatio(p_other.m_sampleAspectRatio)
{}
