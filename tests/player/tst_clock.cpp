/*
 * Checks the player Clock: its unset state, going unknown once its PacketQueue's serial passes the
 * one it was set with, pausing, an upper limit, speed changes without a jump, and the 10-second
 * rule of syncTo. SDL is started with no subsystems for the whole case and shut down at the end.
 */
#include <cmath>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/Clock.h"
#include "player/PacketQueue.h"
#include "tests/support/ZuTestMain.h"

using ZuFFVideoPlayer::Clock;
using ZuFFVideoPlayer::PacketQueue;

class tst_Clock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SDL_Init(0) == 0); }
    void cleanupTestCase() { SDL_Quit(); }

    void initialClockIsUnset()
    {
        Clock clock;
        // With no queue, a fresh clock reads NaN, serial -1 and speed 1.
        clock.init(nullptr);
        QVERIFY(std::isnan(clock.time()));
        QCOMPARE(clock.serial(), -1);
        QCOMPARE(clock.speed(), 1.0);
    }

    void serialChangeMakesClockUnknown()
    {
        PacketQueue queue;
        ZuFFHelper::ZuAVPacketPtr flush(av_packet_alloc());
        QCOMPARE(queue.init(), 0);
        queue.start(flush.get());
        Clock clock;
        clock.init(&queue);
        clock.setTime(5.0, queue.serial());
        QVERIFY(!std::isnan(clock.time()));
        // Putting the flush packet itself advances the queue's serial, so the time set under the
        // old serial reads NaN until it is set again with the new one.
        QCOMPARE(queue.put(flush.get(), flush.get()), 0);
        QVERIFY(std::isnan(clock.time()));
        clock.setTime(1.0, queue.serial());
        QVERIFY(!std::isnan(clock.time()));
    }

    void pausedClockStandsStill()
    {
        Clock clock;
        clock.init(nullptr);
        // Set one second in the past and still running, so the reading is about 3 + 1.
        clock.setTimeAt(3.0, 0, Clock::now() - 1.0);
        QVERIFY(clock.time() > 3.9);
        clock.setPaused(true);
        // Paused, the elapsed second no longer counts and the stored pts comes back exactly.
        QCOMPARE(clock.time(), 3.0);
    }

    // A clock set with the end of the sound the device holds stops there until it is set
    // again, instead of running ahead of a late audio callback.
    void clockStopsAtItsLimit()
    {
        Clock clock;
        clock.init(nullptr);
        // The limit 3.1 caps a reading that would otherwise be about 4.
        clock.setTimeAt(3.0, 0, Clock::now() - 1.0, 3.1);
        QCOMPARE(clock.time(), 3.1);
        clock.setTimeAt(3.0, 0, Clock::now() - 1.0);
        QVERIFY(clock.time() > 3.9);
    }

    void speedChangeIsContinuous()
    {
        Clock clock;
        clock.init(nullptr);
        const double start = Clock::now() - 2.0;
        clock.setTimeAt(10.0, 0, start);
        // Changed after 2 s at speed 1: the reading keeps the 12 reached and then grows at half
        // rate, hence the range below.
        clock.setSpeed(0.5);
        // Two seconds ran at full speed; the value continues from there.
        QVERIFY(clock.time() >= 12.0);
        QVERIFY(clock.time() < 12.5);
        QCOMPARE(clock.speed(), 0.5);
    }

    void syncTo_data()
    {
        QTest::addColumn<double>("own");
        QTest::addColumn<double>("other");
        QTest::addColumn<bool>("jumps");
        // Only a gap over 10 s, either way, or an unset own clock makes mine take the other's pts
        // and serial 7; an unset other never does.
        QTest::newRow("exactly 10 s apart") << 0.0 << 10.0 << false;
        QTest::newRow("beyond 10 s") << 0.0 << 10.5 << true;
        QTest::newRow("beyond 10 s behind") << 20.0 << 9.0 << true;
        QTest::newRow("close") << 5.0 << 6.0 << false;
        QTest::newRow("own unset") << double(NAN) << 4.0 << true;
        QTest::newRow("other unset") << 1.0 << double(NAN) << false;
    }
    void syncTo()
    {
        QFETCH(double, own);
        QFETCH(double, other);
        QFETCH(bool, jumps);
        Clock mine;
        Clock theirs;
        mine.init(nullptr);
        theirs.init(nullptr);
        // Paused clocks read their pts exactly.
        mine.setPaused(true);
        theirs.setPaused(true);
        mine.setTime(own, 0);
        theirs.setTime(other, 7);
        mine.syncTo(theirs);
        if (jumps) {
            QCOMPARE(mine.pts(), other);
            QCOMPARE(mine.serial(), 7);
        } else {
            QCOMPARE(mine.serial(), 0);
            QVERIFY(std::isnan(own) ? std::isnan(mine.pts()) : mine.pts() == own);
        }
    }
};

KELVARO_TEST_MAIN(tst_Clock)
#include "tst_clock.moc"
