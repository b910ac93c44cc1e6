/*
 * Checks the player Decoder taking packets from a PacketQueue into a real FFmpeg PCM decoder whose
 * packets carry no timestamps. Frames after a flush take their timestamps from a configured start
 * pts. Packets queued under an old serial are skipped, and an unstarted queue ends decoding. Each
 * case builds its own queue, flush packet, codec context and decoder.
 */
#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/Decoder.h"
#include "player/PacketQueue.h"
#include "tests/support/ZuTestMain.h"

using ZuFFVideoPlayer::Decoder;
using ZuFFVideoPlayer::PacketQueue;

namespace {
// 8000 samples a second, so a 2 s start falls on sample 16000.
constexpr int SampleRate = 8000;

// A PCM decoder for 16-bit mono samples, whose packets carry no timestamps of their own.
AVCodecContext *openPcmDecoder()
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_PCM_S16LE);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    context->sample_rate = SampleRate;
    av_channel_layout_default(&context->ch_layout, 1);
    // One tick per sample, so frame pts and nb_samples share a unit.
    context->pkt_timebase = AVRational{1, SampleRate};
    // avcodec_free_context sets context to null, so a failed open returns null, which each caller
    // checks with QVERIFY.
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
    }
    return context;
}

void putSamples(PacketQueue &p_queue, AVPacket *p_flush, int p_samples)
{
    ZuFFHelper::ZuAVPacketPtr packet(av_packet_alloc());
    // Two bytes per 16-bit mono sample: 80 samples make a 160-byte packet, zeroed to silence.
    av_new_packet(packet.get(), p_samples * 2);
    memset(packet->data, 0, size_t(packet->size));
    p_queue.put(packet.get(), p_flush);
}
} // namespace

class tst_Decoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SDL_Init(0) == 0); }
    void cleanupTestCase() { SDL_Quit(); }

    void frameAfterFlushTakesStartPts_data()
    {
        QTest::addColumn<bool>("withStartPts");
        QTest::newRow("start pts set") << true;
        QTest::newRow("no start pts") << false;
    }
    void frameAfterFlushTakesStartPts()
    {
        QFETCH(bool, withStartPts);
        PacketQueue queue;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(queue.init(), 0);
        AVCodecContext *context = openPcmDecoder();
        QVERIFY(context);
        Decoder decoder;
        QCOMPARE(decoder.init(context, &queue, nullptr), 0);
        if (withStartPts) {
            decoder.setStartPts(2000);
            // 2000 in 1/1000 s is 2 s, which in the 1/8000 packet time base is the 16000 checked
            // below.
            decoder.setStartPtsTimeBase(AVRational{1, 1000}); // 2 s
        }
        queue.start(flush.get());
        // Two seeks in a row: two flushes, the packets behind them still count.
        QCOMPARE(queue.put(flush.get(), flush.get()), 0);
        putSamples(queue, flush.get(), 80);
        putSamples(queue, flush.get(), 80);
        // The null packet ends the stream, so the third decodeFrame returns 0.
        QCOMPARE(queue.putNullPacket(0), 0);
        // start and the flush put after it each advance the serial, giving 2.
        QCOMPARE(queue.serial(), 2);

        ZuFFHelper::ZuAVFramePtr frame(av_frame_alloc());
        QCOMPARE(decoder.decodeFrame(-1, frame.get(), nullptr), 1);
        QCOMPARE(frame->nb_samples, 80);
        if (withStartPts) {
            QCOMPARE(frame->pts, int64_t(2 * SampleRate));
        } else {
            // Without a start pts nothing supplies a timestamp, so the frame keeps AV_NOPTS_VALUE.
            QCOMPARE(frame->pts, AV_NOPTS_VALUE);
        }
        av_frame_unref(frame.get());
        QCOMPARE(decoder.decodeFrame(-1, frame.get(), nullptr), 1);
        QCOMPARE(frame->nb_samples, 80);
        if (withStartPts) {
            QCOMPARE(frame->pts, int64_t(2 * SampleRate + 80)); // continues from the first frame
        }
        av_frame_unref(frame.get());
        QCOMPARE(decoder.decodeFrame(-1, frame.get(), nullptr), 0);
        // finished() holds the serial at which the end of stream was reached.
        QCOMPARE(decoder.finished(), 2);
        QCOMPARE(decoder.packetSerial(), 2);
    }

    void packetsOfOldSerialAreDropped()
    {
        PacketQueue queue;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(queue.init(), 0);
        AVCodecContext *context = openPcmDecoder();
        QVERIFY(context);
        Decoder decoder;
        QCOMPARE(decoder.init(context, &queue, nullptr), 0);
        queue.start(flush.get());
        putSamples(queue, flush.get(), 40);
        ZuFFHelper::ZuAVFramePtr frame(av_frame_alloc());
        QCOMPARE(decoder.decodeFrame(-1, frame.get(), nullptr), 1);
        av_frame_unref(frame.get());

        // Queued before the seek, taken after it: stale.
        putSamples(queue, flush.get(), 40);
        QCOMPARE(queue.put(flush.get(), flush.get()), 0);
        // The 40-sample packet put before the flush belongs to serial 1 and is dropped, so the
        // next frame holds the 120 samples queued after the flush.
        putSamples(queue, flush.get(), 120);
        QCOMPARE(decoder.decodeFrame(-1, frame.get(), nullptr), 1);
        QCOMPARE(frame->nb_samples, 120);
        QCOMPARE(decoder.packetSerial(), 2);
    }

    void abortedQueueEndsDecoding()
    {
        PacketQueue queue;
        QCOMPARE(queue.init(), 0);
        AVCodecContext *context = openPcmDecoder();
        QVERIFY(context);
        Decoder decoder;
        QCOMPARE(decoder.init(context, &queue, nullptr), 0);
        ZuFFHelper::ZuAVFramePtr frame(av_frame_alloc());
        // The queue was never started, so decodeFrame returns -1 instead of a frame or an end of
        // stream.
        QCOMPARE(decoder.decodeFrame(-1, frame.get(), nullptr), -1);
    }
};

KELVARO_TEST_MAIN(tst_Decoder)
#include "tst_decoder.moc"
