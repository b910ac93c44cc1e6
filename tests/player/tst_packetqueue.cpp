/*
 * Tests PacketQueue and FrameQueue. PacketQueue counts as aborted after init until start puts the
 * flush packet in and sets serial 1. It keeps counters of packets, bytes and duration, and each
 * later flush packet that is put advances the serial. Abort makes get return -1 and wakes a
 * blocked reader. FrameQueue is checked for its capacity cap, the keep-last bookkeeping of the
 * shown frame, whose position only counts under the packet queue's current serial, and for its
 * peeks returning null once the packet queue is aborted. The same flush packet object is passed to
 * start and as the second argument of every put.
 */
#include <memory>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/FrameQueue.h"
#include "player/PacketQueue.h"
#include "tests/support/ZuTestMain.h"

using ZuFFVideoPlayer::Frame;
using ZuFFVideoPlayer::FrameQueue;
using ZuFFVideoPlayer::PacketQueue;

namespace {
// A packet with a payload of the given size and duration.
ZuFFHelper::ZuAVPacketPtr makePacket(int p_size, int64_t p_duration)
{
    // av_new_packet allocates p_size payload bytes, which the queue's byte counter adds; its
    // result is not checked.
    ZuFFHelper::ZuAVPacketPtr packet(av_packet_alloc());
    av_new_packet(packet.get(), p_size);
    packet->duration = p_duration;
    return packet;
}
} // namespace

class tst_PacketQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SDL_Init(0) == 0); }
    void cleanupTestCase() { SDL_Quit(); }

    void getOnUnstartedQueueFails_data()
    {
        QTest::addColumn<bool>("block");
        QTest::newRow("blocking") << true;
        QTest::newRow("non-blocking") << false;
    }
    void getOnUnstartedQueueFails()
    {
        QFETCH(bool, block);
        PacketQueue queue;
        // init alone leaves the queue aborted. put then refuses with -1, and get returns -1 at
        // once, even in blocking mode, without waiting.
        QCOMPARE(queue.init(), 0);
        QVERIFY(queue.isAborted());
        auto packet = makePacket(10, 1);
        QCOMPARE(queue.put(packet.get(), nullptr), -1);
        QCOMPARE(packet->size, 0); // refused packets are released
        ZuFFHelper::ZuAVPacketPtr out(av_packet_alloc());
        QCOMPARE(queue.get(out.get(), block, nullptr), -1);
    }

    void countersFollowPutAndGet()
    {
        PacketQueue queue;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(queue.init(), 0);
        // start queues the flush packet, so the serial is 1 and one packet is already counted. The
        // flush packet has no payload, so nodeBytes is the per-node overhead alone.
        queue.start(flush.get());
        QCOMPARE(queue.serial(), 1);
        QCOMPARE(queue.packetCount(), 1);
        const int nodeBytes = queue.byteSize();
        QVERIFY(nodeBytes > 0);

        auto a = makePacket(100, 40);
        auto b = makePacket(50, 20);
        QCOMPARE(queue.put(a.get(), flush.get()), 0);
        QCOMPARE(queue.put(b.get(), flush.get()), 0);
        QCOMPARE(queue.packetCount(), 3);
        // Worked numbers: three nodes plus 100 + 50 payload bytes; duration 40 + 20 = 60, with the
        // flush packet adding none.
        QCOMPARE(queue.byteSize(), 3 * nodeBytes + 150);
        QCOMPARE(queue.totalDuration(), int64_t(60));

        ZuFFHelper::ZuAVPacketPtr out(av_packet_alloc());
        int serial = 0;
        bool isFlush = false;
        // get returns 1 for each packet it delivers. The flush packet comes out first and is
        // flagged; once the 100-byte packet is taken, only b's 20 of duration remains.
        QCOMPARE(queue.get(out.get(), false, &serial, &isFlush), 1);
        QVERIFY(isFlush);
        QCOMPARE(queue.get(out.get(), false, &serial, &isFlush), 1);
        QVERIFY(!isFlush);
        QCOMPARE(out->size, 100);
        QCOMPARE(serial, 1);
        // The caller owns what get moved into out and must unref it before reusing the packet.
        av_packet_unref(out.get());
        QCOMPARE(queue.totalDuration(), int64_t(20));

        queue.flush();
        QCOMPARE(queue.packetCount(), 0);
        QCOMPARE(queue.byteSize(), 0);
        QCOMPARE(queue.totalDuration(), int64_t(0));
        QCOMPARE(queue.serial(), 1); // a flush keeps the serial
        // A non-blocking get on an empty queue returns 0 rather than -1.
        QCOMPARE(queue.get(out.get(), false, &serial), 0);
    }

    void twoFlushPacketsGiveTwoSerials()
    {
        PacketQueue queue;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(queue.init(), 0);
        queue.start(flush.get());
        // Each flush packet put raises the serial: 1 after start, then 2, then 3. Every packet is
        // tagged with the serial in force when it went in, hence 1, 2, 3 and then 3 for the data
        // packet.
        QCOMPARE(queue.put(flush.get(), flush.get()), 0);
        QCOMPARE(queue.put(flush.get(), flush.get()), 0);
        QCOMPARE(queue.serial(), 3);
        auto packet = makePacket(8, 1);
        QCOMPARE(queue.put(packet.get(), flush.get()), 0);

        ZuFFHelper::ZuAVPacketPtr out(av_packet_alloc());
        QList<int> serials;
        int serial = 0;
        while (queue.get(out.get(), false, &serial) == 1) {
            serials << serial;
            av_packet_unref(out.get());
        }
        QCOMPARE(serials, (QList<int>{1, 2, 3, 3}));
    }

    void abortWakesBlockedGet()
    {
        PacketQueue queue;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(queue.init(), 0);
        queue.start(flush.get());
        ZuFFHelper::ZuAVPacketPtr out(av_packet_alloc());
        // Drains the initial flush packet so the queue is empty and the thread's blocking get
        // really waits.
        QCOMPARE(queue.get(out.get(), false, nullptr), 1);

        struct Waiter
        {
            PacketQueue *queue;
            AVPacket *out;
            // Starts at 2, a value none of the calls here expect get to return, so a stored result
            // shows the thread finished its call.
            std::atomic<int> result{2};
        } waiter{&queue, out.get()};
        SDL_Thread *thread = SDL_CreateThread(
            [](void *p_data) {
                auto *w = static_cast<Waiter *>(p_data);
                w->result = w->queue->get(w->out, true, nullptr);
                return 0;
            },
            "waiter", &waiter);
        QVERIFY(thread);
        // Abort may come before or after the thread blocks; either way get gives -1.
        queue.abort();
        // Joining before the checks keeps the stack-held Waiter alive for as long as the thread
        // uses it.
        SDL_WaitThread(thread, nullptr);
        QCOMPARE(waiter.result.load(), -1);
    }

    void frameQueueCapacity_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("capacity");
        // The capacity is capped at 16: asking for 20 gives 16, and smaller requests are kept as
        // asked.
        QTest::newRow("20 slots") << 20 << 16;
        QTest::newRow("16 slots") << 16 << 16;
        QTest::newRow("3 slots") << 3 << 3;
    }
    void frameQueueCapacity()
    {
        QFETCH(int, asked);
        QFETCH(int, capacity);
        PacketQueue packets;
        QCOMPARE(packets.init(), 0);
        FrameQueue frames;
        QCOMPARE(frames.init(&packets, asked, false), 0);
        QCOMPARE(frames.capacity(), capacity);
    }

    void keepLastKeepsShownFrame()
    {
        PacketQueue packets;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(packets.init(), 0);
        packets.start(flush.get());
        FrameQueue frames;
        // With keep-last on, lastPosition reports -1 until a frame has been shown.
        QCOMPARE(frames.init(&packets, 3, true), 0);
        QCOMPARE(frames.lastPosition(), int64_t(-1));

        Frame *slot = frames.peekWritable();
        QVERIFY(slot);
        slot->pos = 1234;
        // Copying the packet queue's serial makes the frame count as current; lastPosition ignores
        // frames of an older serial.
        slot->serial = packets.serial();
        frames.push();
        QCOMPARE(frames.remaining(), 1);
        QCOMPARE(frames.lastPosition(), int64_t(-1)); // nothing shown yet

        QCOMPARE(frames.peekReadable(), slot);
        // In keep-last mode the first next only marks the frame as shown (shownIndex 1) instead of
        // dropping it, so peekLast still returns it.
        frames.next();
        QCOMPARE(frames.remaining(), 0);
        QCOMPARE(frames.shownIndex(), 1);
        QCOMPARE(frames.peekLast(), slot);
        QCOMPARE(frames.lastPosition(), int64_t(1234));

        // A seek moves the packet queue on: the position shown belongs to the old serial.
        QCOMPARE(packets.put(flush.get(), flush.get()), 0);
        QCOMPARE(frames.lastPosition(), int64_t(-1));
    }

    void peekWritableEndsOnAbort()
    {
        PacketQueue packets;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(packets.init(), 0);
        packets.start(flush.get());
        FrameQueue frames;
        // With one slot, the single push fills the queue, and a further peekWritable would wait.
        // Abort plus signal wakes it with null; peekReadable also gives null although a frame is
        // queued.
        QCOMPARE(frames.init(&packets, 1, false), 0);
        QVERIFY(frames.peekWritable());
        frames.push();
        packets.abort();
        frames.signal();
        QCOMPARE(frames.peekWritable(), nullptr);
        QCOMPARE(frames.peekReadable(), nullptr);
    }
};

KELVARO_TEST_MAIN(tst_PacketQueue)
#include "tst_packetqueue.moc"
