/*
 * Hands compressed packets from a producer to a blocking consumer through a linked list guarded by
 * one SDL mutex and condition. After init the queue is aborted and refuses packets until start
 * clears the flag and queues a flush marker. abort sets the flag again. Each node records the
 * serial current when it was queued, and every flush raises that serial, so packets from before
 * and after a seek can be told apart. count, bytes and duration are atomics kept in step with the
 * list, for reads without the lock.
 */
#include "player/PacketQueue.h"

#include "player/MutexLocker.h"

namespace ZuFFVideoPlayer {

PacketQueue::~PacketQueue()
{
    destroy();
}

int PacketQueue::init()
{
    const int result = createMutexAndCond(&mutex, &cond);
    if (result < 0) {
        return result;
    }
    aborted = true;
    return 0;
}

// Callers hold the mutex. A flush node carries no packet and takes the raised serial: at serial 3,
// a flush gives the marker serial 4, and every later packet gets 4 too.
int PacketQueue::append(AVPacket *p_packet, bool p_flush)
{
    if (aborted) {
        return -1;
    }
    auto *node = new (std::nothrow) PacketNode;
    if (!node) {
        return -1;
    }
    if (!p_flush) {
        node->packet = av_packet_alloc();
        if (!node->packet) {
            delete node;
            return -1;
        }
        av_packet_move_ref(node->packet, p_packet);
    }
    node->flush = p_flush;
    if (p_flush) {
        ++currentSerial;
    }
    node->serial = currentSerial;
    if (!last) {
        first = node;
    } else {
        last->next = node;
    }
    last = node;
    ++count;
    // Each node costs its payload plus the node itself, so flush markers also count toward bytes.
    // get subtracts the same amount.
    bytes += (node->packet ? node->packet->size : 0) + int(sizeof(*node));
    duration += node->packet ? node->packet->duration : 0;
    SDL_CondSignal(cond);
    return 0;
}

int PacketQueue::put(AVPacket *p_packet, AVPacket *p_flushPacket)
{
    // The marker is recognised by address alone, never by its content.
    const bool isFlush = p_packet && p_packet == p_flushPacket;
    int result = -1;
    if (mutex && p_packet) {
        SDL_LockMutex(mutex);
        result = append(p_packet, isFlush);
        SDL_UnlockMutex(mutex);
    }
    // The marker's reference is never moved into the queue, so only a real packet is unreferenced
    // when put fails.
    if (result < 0 && p_packet && !isFlush) {
        av_packet_unref(p_packet);
    }
    return result;
}

int PacketQueue::putNullPacket(int p_streamIndex)
{
    ZuFFHelper::ZuAVPacketPtr packet(av_packet_alloc());
    if (!packet) {
        return -1;
    }
    packet->stream_index = p_streamIndex;
    return put(packet.get(), nullptr);
}

void PacketQueue::start(AVPacket *p_flushPacket)
{
    if (!mutex) {
        return;
    }
    SDL_LockMutex(mutex);
    aborted = false;
    append(p_flushPacket, true);
    SDL_UnlockMutex(mutex);
}

void PacketQueue::abort()
{
    if (!mutex) {
        return;
    }
    SDL_LockMutex(mutex);
    aborted = true;
    // Wakes a consumer blocked in get, which then sees the flag and returns -1.
    SDL_CondSignal(cond);
    SDL_UnlockMutex(mutex);
}

void PacketQueue::flush()
{
    if (mutex) {
        SDL_LockMutex(mutex);
    }
    for (PacketNode *node = first; node;) {
        PacketNode *next = node->next;
        // Flush nodes hold a null packet here, and their node is still deleted.
        av_packet_free(&node->packet);
        delete node;
        node = next;
    }
    first = last = nullptr;
    count = 0;
    bytes = 0;
    duration = 0;
    if (mutex) {
        SDL_UnlockMutex(mutex);
    }
}

void PacketQueue::destroy()
{
    // The list is freed while the mutex still exists, since flush locks it.
    flush();
    if (mutex) {
        SDL_DestroyMutex(mutex);
        mutex = nullptr;
    }
    if (cond) {
        SDL_DestroyCond(cond);
        cond = nullptr;
    }
}

int PacketQueue::get(AVPacket *p_out, bool p_block, int *p_serial, bool *p_isFlush)
{
    if (!mutex) {
        return -1;
    }
    int result = 0;
    SDL_LockMutex(mutex);
    for (;;) {
        // An aborted queue returns -1 even while packets are still queued.
        if (aborted) {
            result = -1;
            break;
        }
        PacketNode *node = first;
        if (node) {
            first = node->next;
            if (!first) {
                last = nullptr;
            }
            --count;
            bytes -= (node->packet ? node->packet->size : 0) + int(sizeof(*node));
            duration -= node->packet ? node->packet->duration : 0;
            if (node->packet) {
                // A flush node leaves p_out untouched.
                av_packet_move_ref(p_out, node->packet);
                av_packet_free(&node->packet);
            }
            if (p_serial) {
                *p_serial = node->serial;
            }
            if (p_isFlush) {
                *p_isFlush = node->flush;
            }
            delete node;
            result = 1;
            break;
        }
        if (!p_block) {
            result = 0;
            break;
        }
        // The wait releases the mutex and retakes it, and the loop then checks abort and the list
        // again.
        SDL_CondWait(cond, mutex);
    }
    SDL_UnlockMutex(mutex);
    return result;
}

} // namespace ZuFFVideoPlayer
