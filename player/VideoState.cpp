#include "player/VideoState.h"

namespace ZuFFVideoPlayer {

std::atomic<bool> VideoState::s_audioDeviceClaimExists{false};
std::atomic<const VideoState *> VideoState::s_audioDeviceOwner{nullptr};

void VideoState::createAudioDeviceMutex()
{
    s_audioDeviceClaimExists.store(true);
}

void VideoState::destroyAudioDeviceMutex()
{
    s_audioDeviceClaimExists.store(false);
    s_audioDeviceOwner.store(nullptr);
}

bool VideoState::audioDeviceMutexExists()
{
    return s_audioDeviceClaimExists.load();
}

bool VideoState::tryLockAudioDevice()
{
    if (!s_audioDeviceClaimExists.load()) {
        return false;
    }
    const VideoState *expected = nullptr;
    return s_audioDeviceOwner.compare_exchange_strong(expected, this) || expected == this;
}

void VideoState::unlockAudioDevice()
{
    const VideoState *expected = this;
    s_audioDeviceOwner.compare_exchange_strong(expected, nullptr);
}

bool VideoState::ownsAudioDevice() const
{
    return s_audioDeviceOwner.load() == this;
}

} // namespace ZuFFVideoPlayer
