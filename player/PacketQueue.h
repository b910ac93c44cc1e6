#pragma once

#include <atomic>
#include <cstdint>

#include <SDL.h>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFVideoPlayer {

// One queued packet. The flush marker travels as a flag: the player's flush packet is
// never moved into the queue, so its identity survives any number of seeks.
struct PacketNode
{
    AVPacket *packet = nullptr;
    PacketNode *next = nullptr;
    int serial = 0;
    bool flush = false;
};

// Compressed packets of one stream, handed from the read thread to a decoder thread.
// Every flush packet starts a new serial; consumers drop what carries an old one.
class PacketQueue
{
public:
    PacketQueue() = default;
    ~PacketQueue();
    PacketQueue(const PacketQueue &) = delete;
    PacketQueue &operator=(const PacketQueue &) = delete;

    int init();
    // Takes over the packet's data reference (the flush packet itself is only marked).
    // On failure the packet is unreferenced, unless it is the flush packet.
    int put(AVPacket *p_packet, AVPacket *p_flushPacket);
    int putNullPacket(int p_streamIndex);
    void start(AVPacket *p_flushPacket);
    void abort();
    void flush();
    void destroy();
    // 1 with a packet, 0 when empty and not blocking, -1 when aborted. *p_isFlush tells
    // whether the packet taken is the flush marker (then `out` stays empty).
    int get(AVPacket *p_out, bool p_block, int *p_serial, bool *p_isFlush = nullptr);

    bool isAborted() const { return aborted.load(); }
    int serial() const { return currentSerial.load(); }
    int packetCount() const { return count.load(); }
    int byteSize() const { return bytes.load(); }
    int64_t totalDuration() const { return duration.load(); }

private:
    int append(AVPacket *p_packet, bool p_flush);

    PacketNode *first = nullptr;
    PacketNode *last = nullptr;
    // Read without the lock by the read thread's buffering decisions.
    std::atomic<int> count{0};
    std::atomic<int> bytes{0};
    std::atomic<int64_t> duration{0};
    std::atomic<bool> aborted{false};
    std::atomic<int> currentSerial{0};
    SDL_mutex *mutex = nullptr;
    SDL_cond *cond = nullptr;
};

} // namespace ZuFFVideoPlayer
