#pragma once

#include <atomic>
#include <cstdint>

#include <SDL.h>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFVideoPlayer {

class FrameQueue;
class PacketQueue;

// One stream's codec context, the thread that decodes it and the packet bookkeeping
// around it: packets of an old serial are dropped, a flush marker flushes the codec.
class Decoder
{
public:
    Decoder() = default;
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // Takes ownership of the codec context.
    int init(AVCodecContext *p_codecContext, PacketQueue *p_queue, SDL_cond *p_emptyQueueCond);
    int start(int (*p_function)(void *), const char *p_threadName, void *p_argument, AVPacket *p_flushPacket);
    void abort(FrameQueue &p_frames);
    void destroy();
    // 1 with a frame or subtitle, 0 at the end of the stream, -1 when the queue aborted.
    // p_decoderReorderPts: -1 best-effort timestamp, 0 packet dts, other values keep the pts.
    int decodeFrame(int p_decoderReorderPts, AVFrame *p_frame, AVSubtitle *p_subtitle);

    int finished() const { return m_finished.load(); }
    void setFinished(int p_serial) { m_finished = p_serial; }
    void setStartPts(int64_t p_pts) { m_startPts = p_pts; }
    void setStartPtsTimeBase(AVRational p_timeBase) { m_startPtsTimeBase = p_timeBase; }
    int packetSerial() const { return m_packetSerial.load(); }
    AVCodecContext *codecContext() const { return m_codecContext; }
    bool isRunning() const { return m_thread != nullptr; }

private:
    int receive(int p_decoderReorderPts, AVFrame *p_frame);

    AVPacket *m_pendingPacket = nullptr;
    PacketQueue *m_queue = nullptr;
    AVCodecContext *m_codecContext = nullptr;
    std::atomic<int> m_packetSerial{-1};
    std::atomic<int> m_finished{0};
    bool m_packetPending = false;
    SDL_cond *m_emptyQueueCond = nullptr;
    int64_t m_startPts = AV_NOPTS_VALUE;
    AVRational m_startPtsTimeBase{0, 0};
    int64_t m_nextPts = 0;
    AVRational m_nextPtsTimeBase{0, 0};
    SDL_Thread *m_thread = nullptr;
};

} // namespace ZuFFVideoPlayer
