#pragma once

#include <atomic>

namespace ZuFFVideoPlayer {

// The state of one playing media. There is one audio device for the whole process: a
// player must claim it before opening it and give it back after closing it, so that two
// players never fight over it.
class VideoState
{
public:
    // Makes the process-wide claim available (after SDL_Init); does nothing when it is.
    static void createAudioDeviceMutex();
    // Withdraws the claim (before SDL_Quit); does nothing when there is none.
    static void destroyAudioDeviceMutex();
    static bool audioDeviceMutexExists();

    // True when this state now owns the audio device; false when another one does or the
    // claim does not exist. Claiming twice from the same state succeeds.
    bool tryLockAudioDevice();
    void unlockAudioDevice();
    bool ownsAudioDevice() const;

private:
    // An atomic owner rather than an SDL mutex: the claim is tested from the GUI thread
    // while SDL's audio callback may run, and it must never block either of them.
    static std::atomic<bool> s_audioDeviceClaimExists;
    static std::atomic<const VideoState *> s_audioDeviceOwner;
};

} // namespace ZuFFVideoPlayer
