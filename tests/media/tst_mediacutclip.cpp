/*
 * Checks how a cut clip over a media of known length keeps its start and end inside the media and
 * a minimum length apart, and which setters emit change signals. The data-driven clamping test
 * first puts the start and end on a fresh clip. It then calls one setter and compares the clamped
 * times, and the single sTimesChanged emission, against the row. Other tests cover the time-value
 * setters, the name and selection signals, the snapshot picture, and what clone carries across
 * with its three flags.
 */
#include <QImage>
#include <QSignalSpy>

#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "tests/support/ZuTestMain.h"

namespace {
// One second in the clip's time unit; the toMicroseconds comparisons below show that unit is
// microseconds.
constexpr qint64 kSecond = 1000000;
}

class TestMediaCutClip : public QObject
{
    Q_OBJECT
private slots:
    void clamping_data();
    void clamping();
    void timeValues();
    void nameAndSelectionSignalOnChange();
    void snapshotOwnership();
    void clone();
};

void TestMediaCutClip::clamping_data()
{
    QTest::addColumn<qint64>("mediaDuration");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("expectedStart");
    QTest::addColumn<qint64>("expectedEnd");
    QTest::addColumn<int>("signalled");

    const qint64 s = kSecond;
    // Media 10 s, minimum 1 s, end 10 s: asking for a start of 9.5 s gives 9 s, the latest start
    // that leaves the minimum before the end. The last column is the integer the times signal must
    // carry: 3 in start rows that signal, 6 in end and duration rows that signal.
    QTest::newRow("start kept a minimum before the end")
        << 10 * s << s << qint64(0) << 10 * s << "start" << 9 * s + s / 2 << 9 * s << 10 * s << 3;
    QTest::newRow("start beyond the media")
        << 10 * s << s << qint64(0) << 10 * s << "start" << 12 * s << 9 * s << 10 * s << 3;
    QTest::newRow("negative start") << 10 * s << s << 2 * s << 10 * s << "start" << -s << qint64(0) << 10 * s
                                    << 3;
    // The row expects the lower bound of 0 to win: start stays 0 although end is 0, so the minimum
    // cannot be kept, and no signal follows.
    QTest::newRow("zero wins over the minimum")
        << 10 * s << s << qint64(0) << qint64(0) << "start" << 5 * s << qint64(0) << qint64(0) << 0;
    QTest::newRow("end kept a minimum after the start")
        << 10 * s << s << qint64(0) << qint64(0) << "end" << s / 2 << qint64(0) << s << 6;
    QTest::newRow("end below start plus minimum")
        << 10 * s << s << 5 * s << 10 * s << "end" << 3 * s << 5 * s << 6 * s << 6;
    QTest::newRow("end beyond the media")
        << 10 * s << s << qint64(0) << 2 * s << "end" << 12 * s << qint64(0) << 10 * s << 6;
    // The media is only 0.5 s long, so an end of 2 s is cut to 0.5 s even though that leaves less
    // than the 1 s minimum.
    QTest::newRow("media bound wins over the minimum")
        << s / 2 << s << qint64(0) << qint64(0) << "end" << 2 * s << qint64(0) << s / 2 << 6;
    // A minimum of -1 s behaves as 1 s, so an end of 0.5 s after a start of 0 is pushed to 1 s.
    QTest::newRow("negative minimum acts as its size")
        << 10 * s << -s << qint64(0) << qint64(0) << "end" << s / 2 << qint64(0) << s << 6;
    // Duration rows keep the start and move the end: a length of 0 from 2 s becomes the 1 s
    // minimum, ending at 3 s, while a length of 20 s stops at the media end, 10 s.
    QTest::newRow("length zero gives the minimum")
        << 10 * s << s << 2 * s << 8 * s << "duration" << qint64(0) << 2 * s << 3 * s << 6;
    QTest::newRow("length beyond the media")
        << 10 * s << s << 2 * s << 8 * s << "duration" << 20 * s << 2 * s << 10 * s << 6;
    // Setting the times a clip already has emits nothing.
    QTest::newRow("same length is silent")
        << 10 * s << s << 2 * s << 8 * s << "duration" << 6 * s << 2 * s << 8 * s << 0;
    QTest::newRow("same start is silent")
        << 10 * s << s << 2 * s << 8 * s << "start" << 2 * s << 2 * s << 8 * s << 0;
}

void TestMediaCutClip::clamping()
{
    QFETCH(qint64, mediaDuration);
    QFETCH(qint64, minimum);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QString, setter);
    QFETCH(qint64, value);
    QFETCH(int, signalled);

    ZuMediaCutClip clip(mediaDuration, minimum);
    // The stored minimum is the magnitude of the one passed in, so a negative minimum counts as
    // its size.
    QCOMPARE(clip.minimumDuration(), qAbs(minimum));
    // A fresh clip runs from 0 to 0; only the times that differ are set.
    if (end != 0) {
        // End goes first: with a fresh end of 0, setting start first would clamp it back to 0 as
        // in the "zero wins" row, and the setup checks below would fail.
        clip.setEnd(end);
    }
    if (start != 0) {
        clip.setStart(start);
    }
    QCOMPARE(clip.start(), start);
    QCOMPARE(clip.end(), end);

    // Created only after setup so the count covers just the setter under test.
    QSignalSpy spy(&clip, &ZuMediaCutClip::sTimesChanged);
    if (setter == "start") {
        clip.setStart(value);
    } else if (setter == "end") {
        clip.setEnd(value);
    } else {
        clip.setDuration(value);
    }
    QTEST(clip.start(), "expectedStart");
    QTEST(clip.end(), "expectedEnd");
    // Duration must equal end minus start after every kind of setter.
    QCOMPARE(clip.duration(), clip.end() - clip.start());
    if (signalled == 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        // Exactly one emission, whose first argument must match the row's signalled value.
        QCOMPARE(spy.first().first().toInt(), signalled);
    }
}

void TestMediaCutClip::timeValues()
{
    ZuMediaCutClip clip(3600 * kSecond, kSecond);
    ZuTimeValue end;
    end.minutes = 2;
    end.seconds = 3;
    end.milliseconds = 400;
    clip.setEndTime(end);
    // 2 min 3 s 400 ms is 123.4 s, or 123400000 µs.
    QCOMPARE(clip.end(), 123400000);
    ZuTimeValue start;
    start.seconds = 1;
    clip.setStartTime(start);
    // Start 1 s against end 123.4 s leaves 122.4 s.
    QCOMPARE(clip.durationTime().toMicroseconds(), 122400000);
    clip.setDurationTime(start);
    // Setting a 1 s duration keeps start at 1 s and moves end to 2 s.
    QCOMPARE(clip.endTime().toMicroseconds(), 2 * kSecond);
}

void TestMediaCutClip::nameAndSelectionSignalOnChange()
{
    ZuMediaCutClip clip(10 * kSecond, kSecond);
    QSignalSpy names(&clip, &ZuMediaCutClip::sNameChanged);
    QSignalSpy selections(&clip, &ZuMediaCutClip::sSelectedChanged);
    clip.setName("Intro");
    // A repeated name is silent, but the case-only change to "intro" counts as new, giving two
    // name signals.
    clip.setName("Intro");
    clip.setName("intro");
    // A fresh clip is not selected, so only the first setSelected(true) signals.
    clip.setSelected(false);
    clip.setSelected(true);
    clip.setSelected(true);
    QCOMPARE(names.count(), 2);
    QCOMPARE(names.at(1).first().toString(), QString("intro"));
    QCOMPARE(selections.count(), 1);
}

void TestMediaCutClip::snapshotOwnership()
{
    ZuMediaCutClip clip(10 * kSecond, kSecond);
    QSignalSpy spy(&clip, &ZuMediaCutClip::sSnapshotImageChanged);
    auto *picture = new QImage(16, 9, QImage::Format_RGB32);
    clip.setSnapshotImage(picture);
    // Passing the same pointer again emits nothing; clearing to null emits a second time.
    clip.setSnapshotImage(picture);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(clip.snapshotImage(), picture);
    clip.setSnapshotImage(nullptr);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(clip.snapshotImage(), nullptr);
}

void TestMediaCutClip::clone()
{
    ZuMedia media;
    ZuMediaCutClip clip(10 * kSecond, 2 * kSecond);
    clip.setEnd(7 * kSecond);
    clip.setStart(3 * kSecond);
    clip.setName("Part");
    clip.setSelected(true);
    clip.setSnapshotPending(true);
    clip.setSnapshotImage(new QImage(4, 4, QImage::Format_RGB32));
    clip.setMedia(&media);

    // With flags (false, false, true) only the times, media length and minimum carry over; name,
    // selection, pending flag, picture and media come back empty.
    std::unique_ptr<ZuMediaCutClip> bare(clip.clone(false, false, true));
    QCOMPARE(bare->start(), 3 * kSecond);
    QCOMPARE(bare->end(), 7 * kSecond);
    QCOMPARE(bare->mediaDuration(), 10 * kSecond);
    QCOMPARE(bare->minimumDuration(), 2 * kSecond);
    QCOMPARE(bare->name(), QString());
    QVERIFY(!bare->isSelected());
    QVERIFY(!bare->isSnapshotPending());
    QCOMPARE(bare->snapshotImage(), nullptr);
    QCOMPARE(bare->media(), nullptr);

    // With (true, true, false) these also carry over, and the picture is a separate QImage with
    // equal pixels rather than the same pointer.
    std::unique_ptr<ZuMediaCutClip> full(clip.clone(true, true, false));
    QCOMPARE(full->name(), QString("Part"));
    QVERIFY(full->isSelected());
    QVERIFY(full->isSnapshotPending());
    QCOMPARE(full->media(), &media);
    QVERIFY(full->snapshotImage());
    QVERIFY(full->snapshotImage() != clip.snapshotImage());
    QCOMPARE(*full->snapshotImage(), *clip.snapshotImage());
}

KELVARO_TEST_MAIN(TestMediaCutClip)
#include "tst_mediacutclip.moc"
