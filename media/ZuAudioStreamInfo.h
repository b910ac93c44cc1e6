#pragma once

#include "media/ZuMediaStreamInfo.h"

namespace ZuFFHelper {
struct ZuFFChannelLayoutInfo;
}

// An audio stream.
class ZuAudioStreamInfo : public ZuMediaStreamInfo
{
    Q_OBJECT
public:
    ZuAudioStreamInfo() = default;
    // The channel layout entry is the catalogue's and is shared, not copied.
    ZuAudioStreamInfo(const ZuAudioStreamInfo &p_other);

    // The base text followed by the layout with its channel count, or the count alone.
    QString descriptionText() const override;

    int sampleRate() const { return m_sampleRate; }
    void setSampleRate(int p_rate) { m_sampleRate = p_rate; }
    int channels() const { return m_channels; }
    void setChannels(int p_channels) { m_channels = p_channels; }
    // The catalogue's entry for the stream's layout mask; null when the catalogue lacks it.
    const ZuFFHelper::ZuFFChannelLayoutInfo *channelLayout() const { return m_channelLayout; }
    void setChannelLayout(const ZuFFHelper::ZuFFChannelLayoutInfo *p_layout) { m_channelLayout = p_layout; }
    // Bits per second; 0 when unknown.
    qint64 bitRate() const { return m_bitRate; }
    void setBitRate(qint64 p_bitRate) { m_bitRate = p_bitRate; }

private:
    int m_sampleRate = 0;
    int m_channels = 0;
    const ZuFFHelper::ZuFFChannelLayoutInfo *m_channelLayout = nullptr;
    qint64 m_bitRate = 0;
};
