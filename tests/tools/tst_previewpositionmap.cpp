/*
 * Tests ZuPreviewPositionMap, which turns a player position, given as a fraction of the whole
 * media, into a slider value and a time within a range. The range is the whole media or a chapter.
 * It also turns a slider value back into a player fraction. An optional clip marks part of the
 * media: reaching its end counts as the end, and it gives the slider a highlighted stretch.
 * Lengths of zero or below, or an empty range, give no position and leave the outputs untouched.
 */
#include <cmath>

#include "tests/support/ZuTestMain.h"
#include "tools/ZuPreviewPositionMap.h"

namespace {

// Times are in microseconds.
constexpr qint64 kSecond = 1000000;

ZuPreviewPositionMap map(qint64 p_duration, qint64 p_rangeStart, qint64 p_rangeEnd)
{
    ZuPreviewPositionMap result;
    result.duration = p_duration;
    result.rangeStart = p_rangeStart;
    result.rangeEnd = p_rangeEnd;
    // rangeDuration is derived here, so a range from 0 to 0 gives 0.
    result.rangeDuration = p_rangeEnd - p_rangeStart;
    return result;
}

} // namespace

class TestPreviewPositionMap : public QObject
{
    Q_OBJECT
private slots:
    void fromPlayer_data();
    void fromPlayer();
    void toPlayer_data();
    void toPlayer();
    void clipHighlight_data();
    void clipHighlight();
    void zeroLengthsHaveNoPosition_data();
    void zeroLengthsHaveNoPosition();
};

void TestPreviewPositionMap::fromPlayer_data()
{
    QTest::addColumn<qint64>("rangeStart");
    QTest::addColumn<qint64>("rangeEnd");
    QTest::addColumn<bool>("clip");
    QTest::addColumn<double>("player");
    QTest::addColumn<int>("slider");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("end");

    // A 10 s media; a clip from 25 % to 50 % of it.
    QTest::newRow("media start") << qint64(0) << 10 * kSecond << false << 0.0 << 0 << qint64(0) << false;
    QTest::newRow("media middle") << qint64(0) << 10 * kSecond << false << 0.5 << 500 << 5 * kSecond << false;
    QTest::newRow("media end") << qint64(0) << 10 * kSecond << false << 1.0 << 1000 << 10 * kSecond << true;
    // With the clip, 0.3 of 10 s is 3 s, inside 2.5 to 5 s. A fraction of 0.5 reaches the clip's
    // end at 5 s, so the end counts as reached before the media's end.
    QTest::newRow("clip inside") << qint64(0) << 10 * kSecond << true << 0.3 << 300 << 3 * kSecond << false;
    QTest::newRow("clip end") << qint64(0) << 10 * kSecond << true << 0.5 << 500 << 5 * kSecond << true;
    // A chapter from 2 s to 6 s of the title.
    QTest::newRow("range before") << 2 * kSecond << 6 * kSecond << false << 0.1 << 0 << qint64(0) << false;
    // Before the chapter, 0.1 (1 s) keeps slider and time at 0. Here 0.4 of 10 s is 4 s, which is
    // 2 s into the 2 to 6 s chapter: the slider is (4 - 2) / 4 * 1000 = 500, and the time is 2 s,
    // counted from the chapter's start.
    QTest::newRow("range half") << 2 * kSecond << 6 * kSecond << false << 0.4 << 500 << 2 * kSecond << false;
    // 0.6 is 6 s, the chapter's end: slider 1000, time 4 s, end reached.
    QTest::newRow("range end") << 2 * kSecond << 6 * kSecond << false << 0.6 << 1000 << 4 * kSecond << true;
}

void TestPreviewPositionMap::fromPlayer()
{
    QFETCH(qint64, rangeStart);
    QFETCH(qint64, rangeEnd);
    QFETCH(bool, clip);
    QFETCH(double, player);
    QFETCH(int, slider);
    QFETCH(qint64, time);
    QFETCH(bool, end);

    ZuPreviewPositionMap positions = map(10 * kSecond, rangeStart, rangeEnd);
    positions.hasClip = clip;
    // 25 * kSecond / 10 is 2.5 s; the clip fields are set on every row, but the media rows show
    // they count only where hasClip is true.
    positions.clipStart = 25 * kSecond / 10;
    positions.clipEnd = 5 * kSecond;
    positions.clipMediaDuration = 10 * kSecond;
    const ZuPreviewPositionMap::Position position = positions.fromPlayer(player, 1000);
    QVERIFY(position.valid);
    // Rounding may shift the slider by one step and the time by up to 1000 µs.
    QVERIFY(qAbs(position.sliderValue - slider) <= 1);
    QVERIFY2(qAbs(position.currentTime - time) <= 1000, qPrintable(QString::number(position.currentTime)));
    QCOMPARE(position.endReached, end);
}

void TestPreviewPositionMap::toPlayer_data()
{
    QTest::addColumn<qint64>("rangeStart");
    QTest::addColumn<qint64>("rangeEnd");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("player");
    QTest::addColumn<qint64>("time");

    QTest::newRow("media quarter") << qint64(0) << 10 * kSecond << 250 << 0.25 << 25 * kSecond / 10;
    // Slider 0 of the 2 to 6 s chapter is its start at 2 s: player 0.2, shown time 0.
    QTest::newRow("chapter start") << 2 * kSecond << 6 * kSecond << 0 << 0.2 << qint64(0);
    // Slider 500 is halfway, at 4 s: player 0.4, shown time 2 s.
    QTest::newRow("chapter half") << 2 * kSecond << 6 * kSecond << 500 << 0.4 << 2 * kSecond;
    // Slider 1500, beyond the maximum of 1000, clamps to the chapter's end at 6 s: player 0.6,
    // shown time 4 s.
    QTest::newRow("past the end clamps") << 2 * kSecond << 6 * kSecond << 1500 << 0.6 << 4 * kSecond;
}

void TestPreviewPositionMap::toPlayer()
{
    QFETCH(qint64, rangeStart);
    QFETCH(qint64, rangeEnd);
    QFETCH(int, slider);
    QFETCH(double, player);
    QFETCH(qint64, time);

    double position = -1;
    qint64 shown = -1;
    // The last two arguments receive the player fraction and the time shown from the range's
    // start.
    QVERIFY(map(10 * kSecond, rangeStart, rangeEnd).toPlayer(slider, 1000, &position, &shown));
    QVERIFY2(qAbs(position - player) < 1e-9, qPrintable(QString::number(position)));
    QCOMPARE(shown, time);
}

void TestPreviewPositionMap::clipHighlight_data()
{
    QTest::addColumn<bool>("clip");
    QTest::addColumn<qint64>("clipMediaDuration");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("no clip") << false << 10 * kSecond << 0 << 1000;
    // 2.5 to 5 s of 10 s gives 250 to 500 out of 1000.
    QTest::newRow("clip 25-50 %") << true << 10 * kSecond << 250 << 500;
    // With no clip length nothing is divided by zero: the highlight covers the whole 0 to 1000, as
    // with no clip at all.
    QTest::newRow("clip without length") << true << qint64(0) << 0 << 1000;
}

void TestPreviewPositionMap::clipHighlight()
{
    QFETCH(bool, clip);
    QFETCH(qint64, clipMediaDuration);
    QFETCH(int, first);
    QFETCH(int, last);

    ZuPreviewPositionMap positions = map(10 * kSecond, 0, 10 * kSecond);
    positions.hasClip = clip;
    positions.clipStart = 25 * kSecond / 10;
    positions.clipEnd = 5 * kSecond;
    positions.clipMediaDuration = clipMediaDuration;
    QCOMPARE(positions.clipHighlight(0, 1000), qMakePair(first, last));
}

void TestPreviewPositionMap::zeroLengthsHaveNoPosition_data()
{
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("rangeEnd");

    // A header-only WAV probes with a length of 0; a failed probe gives a negative one.
    QTest::newRow("no length") << qint64(0) << qint64(0);
    QTest::newRow("unknown length") << qint64(-1) << qint64(-1);
    QTest::newRow("empty range") << 10 * kSecond << qint64(0);
}

void TestPreviewPositionMap::zeroLengthsHaveNoPosition()
{
    QFETCH(qint64, duration);
    QFETCH(qint64, rangeEnd);

    ZuPreviewPositionMap positions = map(duration, 0, rangeEnd);
    positions.hasClip = true;
    QVERIFY(!positions.hasPosition());
    const ZuPreviewPositionMap::Position position = positions.fromPlayer(0.5, 1000);
    QVERIFY(!position.valid);
    QVERIFY(!position.endReached);
    // Even an invalid result carries a finite range fraction, neither NaN nor infinity.
    QVERIFY(std::isfinite(position.rangeFraction));
    double player = -7;
    // toPlayer fails, accepts a null time pointer, and leaves the player value at its -7.
    QVERIFY(!positions.toPlayer(500, 1000, &player, nullptr));
    QCOMPARE(player, -7.0);
}

KELVARO_TEST_MAIN(TestPreviewPositionMap)
#include "tst_previewpositionmap.moc"
