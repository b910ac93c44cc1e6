#pragma once

#include <atomic>
#include <cstdint>

#include <SDL.h>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFVideoPlayer {

class PacketQueue;

// One slot of a frame queue: a decoded picture, audio samples or subtitle.
struct Frame
{
    AVFrame *frame = nullptr;
    AVSubtitle subtitle{};
    int serial = 0;
    double pts = 0.0;
    double duration = 0.0;
    int64_t pos = 0;
    int width = 0;
    int height = 0;
    int format = 0;
    AVRational sampleAspectRatio{0, 1};
    int uploaded = 0;
    int flipVertical = 0;
};

// A fixed ring of decoded frames between one producer (a decoder thread) and one
// consumer (the audio callback or the refresh). Only `size` is shared under the lock;
// the read side owns readIndex, the write side writeIndex.
class FrameQueue
{
public:
    static constexpr int MaxSlots = 16;

    FrameQueue() = default;
    ~FrameQueue();
    FrameQueue(const FrameQueue &) = delete;
    FrameQueue &operator=(const FrameQueue &) = delete;

    int init(PacketQueue *p_packetQueue, int p_maxSize, bool p_keepLast);
    void destroy();
    void signal();

    Frame *peek();
    Frame *peekNext();
    Frame *peekLast();
    // Block until a slot is free or a frame is ready; null once the packet queue aborts.
    Frame *peekWritable();
    Frame *peekReadable();
    void push();
    void next();
    int remaining() const;
    int64_t lastPosition() const;
    int shownIndex() const { return readIndexShown.load(); }
    int capacity() const { return maxSize; }
    void lock();
    void unlock();

    static void unrefItem(Frame *p_frame);

private:
    Frame queueSlots[MaxSlots];
    std::atomic<int> readIndex{0};
    int writeIndex = 0;
    std::atomic<int> size{0};
    int maxSize = 0;
    bool keepLast = false;
    std::atomic<int> readIndexShown{0};
    SDL_mutex *mutex = nullptr;
    SDL_cond *cond = nullptr;
    PacketQueue *packetQueue = nullptr;
};

} // namespace ZuFFVideoPlayer
