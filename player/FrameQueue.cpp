/*
 * Passes decoded frames from one thread to another through a ring of up to MaxSlots slots. When
 * the ring is full or empty, the waiting side blocks on the shared condition. The writer takes a
 * slot with peekWritable, fills it and publishes it with push. The reader waits in peekReadable
 * and releases the frame with next. With keepLast, the frame shown last stays at readIndex and
 * readIndexShown (0 or 1) moves reads past it.
 */
#include "player/FrameQueue.h"

#include <algorithm>

#include "player/MutexLocker.h"
#include "player/PacketQueue.h"

namespace ZuFFVideoPlayer {

FrameQueue::~FrameQueue()
{
    destroy();
}

int FrameQueue::init(PacketQueue *p_packetQueue, int p_maxSize, bool p_keepLast)
{
    const int result = createMutexAndCond(&mutex, &cond);
    if (result < 0) {
        return result;
    }
    packetQueue = p_packetQueue;
    // Clamped to 0..MaxSlots: 20 gives 16 and -3 gives 0. With 0 no frame is allocated, and both
    // blocking peeks return null.
    maxSize = std::max(0, std::min(p_maxSize, int(MaxSlots)));
    keepLast = p_keepLast;
    for (int i = 0; i < maxSize; ++i) {
        queueSlots[i].frame = av_frame_alloc();
        if (!queueSlots[i].frame) {
            // Frames allocated before the failure stay in their slots; destroy frees every
            // non-null one.
            return AVERROR(ENOMEM);
        }
    }
    return 0;
}

void FrameQueue::destroy()
{
    for (Frame &slot : queueSlots) {
        if (slot.frame) {
            unrefItem(&slot);
            av_frame_free(&slot.frame);
        }
    }
    if (mutex) {
        SDL_DestroyMutex(mutex);
        mutex = nullptr;
    }
    if (cond) {
        SDL_DestroyCond(cond);
        cond = nullptr;
    }
    size = 0;
    readIndex = 0;
    writeIndex = 0;
    readIndexShown = 0;
}

void FrameQueue::unrefItem(Frame *p_frame)
{
    av_frame_unref(p_frame->frame);
    avsubtitle_free(&p_frame->subtitle);
}

void FrameQueue::signal()
{
    if (!mutex) {
        return;
    }
    SDL_LockMutex(mutex);
    // Signalling under the lock means a waiter can't miss the wake between checking its condition
    // and sleeping. Waits end on abort only after this runs, because PacketQueue::abort wakes only
    // its own condition.
    SDL_CondSignal(cond);
    SDL_UnlockMutex(mutex);
}

Frame *FrameQueue::peek()
{
    // With keepLast and a shown frame, this skips past it. For example, readIndex 2,
    // readIndexShown 1 and maxSize 3 read slot 0.
    return &queueSlots[(readIndex + readIndexShown) % maxSize];
}

Frame *FrameQueue::peekNext()
{
    return &queueSlots[(readIndex + readIndexShown + 1) % maxSize];
}

Frame *FrameQueue::peekLast()
{
    return &queueSlots[readIndex];
}

Frame *FrameQueue::peekWritable()
{
    if (!mutex || maxSize <= 0) {
        return nullptr;
    }
    SDL_LockMutex(mutex);
    while (size >= maxSize && !packetQueue->isAborted()) {
        SDL_CondWait(cond, mutex);
    }
    SDL_UnlockMutex(mutex);
    if (packetQueue->isAborted()) {
        return nullptr;
    }
    return &queueSlots[writeIndex];
}

Frame *FrameQueue::peekReadable()
{
    if (!mutex || maxSize <= 0) {
        return nullptr;
    }
    SDL_LockMutex(mutex);
    while (size - readIndexShown <= 0 && !packetQueue->isAborted()) {
        SDL_CondWait(cond, mutex);
    }
    SDL_UnlockMutex(mutex);
    if (packetQueue->isAborted()) {
        return nullptr;
    }
    return peek();
}

void FrameQueue::push()
{
    // writeIndex belongs to the writer and moves outside the lock. Only size, which the waiting
    // reader checks, changes under it.
    if (++writeIndex == maxSize) {
        writeIndex = 0;
    }
    SDL_LockMutex(mutex);
    ++size;
    SDL_CondSignal(cond);
    SDL_UnlockMutex(mutex);
}

void FrameQueue::next()
{
    // With keepLast, the first advance only marks the frame shown and keeps it for peekLast. Later
    // advances free the slot at readIndex, which holds the frame shown before.
    if (keepLast && !readIndexShown) {
        readIndexShown = 1;
        return;
    }
    unrefItem(&queueSlots[readIndex]);
    readIndex = (readIndex + 1) % maxSize;
    SDL_LockMutex(mutex);
    --size;
    SDL_CondSignal(cond);
    SDL_UnlockMutex(mutex);
}

int FrameQueue::remaining() const
{
    return size - readIndexShown;
}

int64_t FrameQueue::lastPosition() const
{
    // Read from another thread than the consumer: the lock keeps the producer from
    // refilling the slot while it is read.
    if (!mutex || maxSize <= 0) {
        return -1;
    }
    int64_t position = -1;
    SDL_LockMutex(mutex);
    const Frame &slot = queueSlots[readIndex];
    // A seek raises the packet queue's serial, so a frame of the old serial reports -1 instead of
    // a stale position.
    if (readIndexShown && packetQueue && slot.serial == packetQueue->serial()) {
        position = slot.pos;
    }
    SDL_UnlockMutex(mutex);
    return position;
}

void FrameQueue::lock()
{
    SDL_LockMutex(mutex);
}

void FrameQueue::unlock()
{
    SDL_UnlockMutex(mutex);
}

} // namespace ZuFFVideoPlayer
