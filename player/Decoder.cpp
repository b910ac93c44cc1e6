/*
 * Runs one stream's decoding. init takes over a codec context and a packet queue. start opens the
 * queue with a flush packet and launches the thread, which calls decodeFrame repeatedly.
 * decodeFrame alternates between draining output from the codec and feeding it the next packet
 * whose serial matches the queue's, and it flushes the codec at each flush marker. abort stops the
 * queue, wakes the frame queue, joins the thread and empties the queue; destroy frees the pending
 * packet and the codec context.
 */
#include "player/Decoder.h"

#include "player/FrameQueue.h"
#include "player/PacketQueue.h"

namespace ZuFFVideoPlayer {

Decoder::~Decoder()
{
    destroy();
}

int Decoder::init(AVCodecContext *p_codecContext, PacketQueue *p_queue, SDL_cond *p_emptyQueueCond)
{
    // Frees any earlier pending packet and codec context first, so init may be called again on the
    // same decoder.
    destroy();
    m_pendingPacket = av_packet_alloc();
    m_codecContext = p_codecContext;
    m_queue = p_queue;
    m_emptyQueueCond = p_emptyQueueCond;
    m_startPts = AV_NOPTS_VALUE;
    m_startPtsTimeBase = AVRational{0, 0};
    m_nextPts = 0;
    m_nextPtsTimeBase = AVRational{0, 0};
    m_packetSerial = -1;
    m_finished = 0;
    m_packetPending = false;
    // When allocation fails, the other fields are still set, and the null pending packet makes
    // decodeFrame return -1.
    return m_pendingPacket ? 0 : AVERROR(ENOMEM);
}

int Decoder::start(int (*p_function)(void *), const char *p_threadName, void *p_argument,
                   AVPacket *p_flushPacket)
{
    m_queue->start(p_flushPacket);
    m_thread = SDL_CreateThread(p_function, p_threadName, p_argument);
    // On failure the queue stays started with no thread to read it, and isRunning reports false.
    if (!m_thread) {
        av_log(nullptr, AV_LOG_ERROR, "SDL_CreateThread(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    return 0;
}

void Decoder::abort(FrameQueue &p_frames)
{
    if (m_queue) {
        m_queue->abort();
    }
    // The frame queue is signalled before the join, so a decoder thread blocked on it can wake and
    // see the abort.
    p_frames.signal();
    if (m_thread) {
        SDL_WaitThread(m_thread, nullptr);
        m_thread = nullptr;
    }
    // The queue is flushed only after the join, so no packet is taken from it while it is being
    // emptied.
    if (m_queue) {
        m_queue->flush();
    }
}

void Decoder::destroy()
{
    av_packet_free(&m_pendingPacket);
    m_packetPending = false;
    avcodec_free_context(&m_codecContext);
}

int Decoder::receive(int p_decoderReorderPts, AVFrame *p_frame)
{
    int result = AVERROR(EAGAIN);
    do {
        if (m_queue->isAborted()) {
            return -1;
        }
        switch (m_codecContext->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            result = avcodec_receive_frame(m_codecContext, p_frame);
            if (result >= 0) {
                if (p_decoderReorderPts == -1) {
                    p_frame->pts = p_frame->best_effort_timestamp;
                } else if (p_decoderReorderPts == 0) {
                    p_frame->pts = p_frame->pkt_dts;
                }
            }
            break;
        case AVMEDIA_TYPE_AUDIO:
            result = avcodec_receive_frame(m_codecContext, p_frame);
            if (result >= 0 && p_frame->sample_rate > 0) {
                const AVRational timeBase{1, p_frame->sample_rate};
                if (p_frame->pts != AV_NOPTS_VALUE) {
                    // Audio pts move to a 1/sample_rate base: pts 90000 at a packet base of
                    // 1/90000 becomes 48000 at 48 kHz.
                    p_frame->pts = av_rescale_q(p_frame->pts, m_codecContext->pkt_timebase, timeBase);
                } else if (m_nextPts != AV_NOPTS_VALUE && m_nextPtsTimeBase.den > 0) {
                    p_frame->pts = av_rescale_q(m_nextPts, m_nextPtsTimeBase, timeBase);
                }
                if (p_frame->pts != AV_NOPTS_VALUE) {
                    // A frame of 1024 samples at pts 48000 predicts 49024 for a following frame
                    // that arrives without a pts.
                    m_nextPts = p_frame->pts + p_frame->nb_samples;
                    m_nextPtsTimeBase = timeBase;
                }
            }
            break;
        default:
            // Subtitles: the result of the previous decode call stands.
            return AVERROR(EAGAIN);
        }
        if (result == AVERROR_EOF) {
            // The end is recorded as the serial of the packets that led to it. Flushing afterwards
            // lets the codec accept packets again.
            m_finished = m_packetSerial.load();
            avcodec_flush_buffers(m_codecContext);
            return 0;
        }
        if (result >= 0) {
            return 1;
        }
    } while (result != AVERROR(EAGAIN));
    return AVERROR(EAGAIN);
}

int Decoder::decodeFrame(int p_decoderReorderPts, AVFrame *p_frame, AVSubtitle *p_subtitle)
{
    if (!m_codecContext || !m_queue || !m_pendingPacket) {
        return -1;
    }
    ZuFFHelper::ZuAVPacketPtr packet(av_packet_alloc());
    if (!packet) {
        return -1;
    }
    int subtitleResult = AVERROR(EAGAIN);
    for (;;) {
        // Output is taken only while the last packet fed belongs to the queue's current serial;
        // otherwise packets are read first.
        if (m_queue->serial() == m_packetSerial) {
            if (m_codecContext->codec_type == AVMEDIA_TYPE_SUBTITLE) {
                if (m_queue->isAborted()) {
                    return -1;
                }
                if (subtitleResult == AVERROR_EOF) {
                    m_finished = m_packetSerial.load();
                    avcodec_flush_buffers(m_codecContext);
                    return 0;
                }
                if (subtitleResult >= 0) {
                    return 1;
                }
            } else {
                const int result = receive(p_decoderReorderPts, p_frame);
                if (result != AVERROR(EAGAIN)) {
                    return result;
                }
            }
        }

        bool isFlush = false;
        do {
            // Signals a waiter on the condition whenever the queue has run dry.
            if (m_queue->packetCount() == 0 && m_emptyQueueCond) {
                SDL_CondSignal(m_emptyQueueCond);
            }
            if (m_packetPending) {
                av_packet_move_ref(packet.get(), m_pendingPacket);
                m_packetPending = false;
                isFlush = false;
            } else {
                int serial = 0;
                if (m_queue->get(packet.get(), true, &serial, &isFlush) < 0) {
                    return -1;
                }
                m_packetSerial = serial;
            }
            // Packets from an earlier serial are dropped here, so only the current serial reaches
            // the codec.
            if (m_queue->serial() == m_packetSerial) {
                break;
            }
            av_packet_unref(packet.get());
        } while (true);

        if (isFlush) {
            avcodec_flush_buffers(m_codecContext);
            m_finished = 0;
            // After a flush, audio timestamps predict again from the start pts given through
            // setStartPts.
            m_nextPts = m_startPts;
            m_nextPtsTimeBase = m_startPtsTimeBase;
            subtitleResult = AVERROR(EAGAIN);
            continue;
        }

        if (m_codecContext->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            int gotSubtitle = 0;
            const int result =
                avcodec_decode_subtitle2(m_codecContext, p_subtitle, &gotSubtitle, packet.get());
            if (result < 0) {
                subtitleResult = AVERROR(EAGAIN);
            } else {
                if (gotSubtitle && !packet->data) {
                    // An empty packet drains: keep feeding it while subtitles come out.
                    m_packetPending = true;
                    av_packet_move_ref(m_pendingPacket, packet.get());
                }
                // No subtitle from a real packet asks for more input, while no subtitle from an
                // empty packet means the decoder is drained, hence EOF.
                subtitleResult = gotSubtitle ? 0 : (packet->data ? AVERROR(EAGAIN) : AVERROR_EOF);
            }
        } else {
            // A refused packet is kept for the next round instead of being lost; that round calls
            // receive first, which should free room in the codec.
            if (avcodec_send_packet(m_codecContext, packet.get()) == AVERROR(EAGAIN)) {
                av_log(m_codecContext, AV_LOG_ERROR,
                       "Receive_frame and send_packet both returned EAGAIN, which is an API violation.\n");
                m_packetPending = true;
                av_packet_move_ref(m_pendingPacket, packet.get());
            }
        }
        // The packet may already be empty after a move above, and unreferencing an empty packet
        // does nothing.
        av_packet_unref(packet.get());
    }
}

} // namespace ZuFFVideoPlayer
