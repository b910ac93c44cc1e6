#pragma once

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFVideoPlayer {

// An audio format: of decoded frames, of a filter graph's input or of the device.
struct AudioParams
{
    AudioParams() = default;
    ~AudioParams() { av_channel_layout_uninit(&channelLayout); }
    AudioParams(const AudioParams &p_other) { *this = p_other; }
    AudioParams &operator=(const AudioParams &p_other)
    {
        if (this != &p_other) {
            frequency = p_other.frequency;
            sampleFormat = p_other.sampleFormat;
            frameSize = p_other.frameSize;
            bytesPerSecond = p_other.bytesPerSecond;
            av_channel_layout_uninit(&channelLayout);
            av_channel_layout_copy(&channelLayout, &p_other.channelLayout);
        }
        return *this;
    }

    int channels() const { return channelLayout.nb_channels; }

    int frequency = 0;
    // An unspecified order with only a channel count when the layout is unknown.
    AVChannelLayout channelLayout{};
    int sampleFormat = 0;
    int frameSize = 0;
    int bytesPerSecond = 0;
};

} // namespace ZuFFVideoPlayer
