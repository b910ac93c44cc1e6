/*
 * Checks ZuTimeValue, which splits a signed count of microseconds into hours, minutes, seconds,
 * milliseconds and microseconds and joins them back. The tests cover formatting with optional
 * fractions, the split and join round trip, conversion to and from QTime, and parsing of "h:m:s"
 * text. They include which texts are refused and that a refused parse leaves the target untouched.
 */
#include <limits>

#include "app/ZuTimeValue.h"
#include "tests/support/ZuTestMain.h"

class TestTimeValue : public QObject
{
    Q_OBJECT
private slots:
    void toString_data();
    void toString();
    void roundTrip_data();
    void roundTrip();
    void negativeCountsTruncateTowardZero();
    void qtimeConversions();
    void parseAccepts_data();
    void parseAccepts();
    void parseRejects_data();
    void parseRejects();
};

namespace {
// 1 h 2 min 3 s 4 ms 5 µs, that is 3723004005 microseconds; the rows below share this mixed value.
constexpr qint64 k1h2m3s4ms5us = 3600000000LL + 2 * 60000000LL + 3 * 1000000LL + 4000 + 5;
}

void TestTimeValue::toString_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("millis");
    QTest::addColumn<bool>("micros");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << k1h2m3s4ms5us << false << false << "01:02:03";
    QTest::newRow("millis") << k1h2m3s4ms5us << true << false << "01:02:03.004";
    QTest::newRow("micros") << k1h2m3s4ms5us << true << true << "01:02:03.004005";
    // Microseconds are shown only together with milliseconds, so the micros flag alone adds
    // nothing.
    QTest::newRow("micros need millis") << k1h2m3s4ms5us << false << true << "01:02:03";
    QTest::newRow("zero") << qint64(0) << false << false << "00:00:00";
    // Hours neither wrap at 24 nor stop at two digits, so durations longer than a day keep their
    // full hour count.
    QTest::newRow("100 hours") << 100 * 3600000000LL << false << false << "100:00:00";
    QTest::newRow("hours not wrapped") << 25 * 3600000000LL + 999999 << true << true << "25:00:00.999999";
}

void TestTimeValue::toString()
{
    QFETCH(qint64, count);
    QFETCH(bool, millis);
    QFETCH(bool, micros);
    QFETCH(QString, text);
    QCOMPARE(ZuTimeValue::toString(count, millis, micros), text);
}

void TestTimeValue::roundTrip_data()
{
    QTest::addColumn<qint64>("count");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("one microsecond") << qint64(1);
    QTest::newRow("mixed") << k1h2m3s4ms5us;
    QTest::newRow("just below a minute") << qint64(59999999);
    QTest::newRow("1000 hours") << 1000 * 3600000000LL + 59 * 60000000LL + 999999;
}

void TestTimeValue::roundTrip()
{
    QFETCH(qint64, count);
    const ZuTimeValue value = ZuTimeValue::fromMicroseconds(count);
    QCOMPARE(value.toMicroseconds(), count);
    // After fromMicroseconds every field below hours lies in its own range, which is what lets the
    // join give back the same count.
    QVERIFY(value.microseconds >= 0 && value.microseconds < 1000);
    QVERIFY(value.milliseconds >= 0 && value.milliseconds < 1000);
    QVERIFY(value.seconds >= 0 && value.seconds < 60);
    QVERIFY(value.minutes >= 0 && value.minutes < 60);
}

void TestTimeValue::negativeCountsTruncateTowardZero()
{
    // 61002005 µs splits as 1 min, 1 s, 2 ms and 5 µs, and each field takes the minus sign because
    // the division truncates toward zero instead of borrowing.
    const ZuTimeValue value = ZuTimeValue::fromMicroseconds(-(61 * 1000000LL + 2005));
    QCOMPARE(value.hours, 0);
    QCOMPARE(value.minutes, -1);
    QCOMPARE(value.seconds, -1);
    QCOMPARE(value.milliseconds, -2);
    QCOMPARE(value.microseconds, -5);
}

void TestTimeValue::qtimeConversions()
{
    const QTime time(1, 2, 3, 4);
    // QTime holds only milliseconds, so the 5 µs are lost in this direction and dropped by toQTime
    // in the other.
    QCOMPARE(ZuTimeValue::fromQTime(time).toMicroseconds(), k1h2m3s4ms5us - 5);
    QCOMPARE(ZuTimeValue::microsecondsFromQTime(time), k1h2m3s4ms5us - 5);
    QCOMPARE(ZuTimeValue::toQTime(k1h2m3s4ms5us), time);
    // QTime covers a single day, so a full 24 hours gives an invalid time.
    QVERIFY(!ZuTimeValue::toQTime(24 * 3600000000LL).isValid());
}

void TestTimeValue::parseAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("millis");
    QTest::addColumn<int>("micros");
    // ".5" is half a second, so the fraction is read as a decimal part of the seconds, not as a
    // count of milliseconds.
    QTest::newRow("fraction") << "00:00:10.5" << 0 << 0 << 10 << 500 << 0;
    // Minutes are not limited to 59; each part is taken as it stands.
    QTest::newRow("minutes unchecked") << "1:75:3" << 1 << 75 << 3 << 0 << 0;
    // The fraction is truncated after a floating-point step, so .345678 yields 345 ms and 677 µs,
    // not 678.
    QTest::newRow("ffmpeg progress") << "00:01:02.345678" << 0 << 1 << 2 << 345 << 677;
    QTest::newRow("inexact fraction, one microsecond short")
        << "00:00:10.123456" << 0 << 0 << 10 << 123 << 455;
    // Each part may carry surrounding blanks and its own sign.
    QTest::newRow("white space and sign") << " 1 : -2 : 3 " << 1 << -2 << 3 << 0 << 0;
}

void TestTimeValue::parseAccepts()
{
    QFETCH(QString, text);
    ZuTimeValue value;
    QVERIFY(ZuTimeValue::parse(text, value));
    QTEST(value.hours, "hours");
    QTEST(value.minutes, "minutes");
    QTEST(value.seconds, "seconds");
    QTEST(value.milliseconds, "millis");
    QTEST(value.microseconds, "micros");
}

void TestTimeValue::parseRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two parts") << "00:10";
    QTest::newRow("four parts") << "00:00:10:00";
    QTest::newRow("hours not a number") << "a:00:00";
    QTest::newRow("empty seconds") << "00:00:";
    QTest::newRow("empty") << "";
    // Texts that convert to infinity, not-a-number or a number outside int are refused rather than
    // clamped.
    QTest::newRow("inf seconds") << "00:00:inf";
    QTest::newRow("nan seconds") << "00:00:nan";
    QTest::newRow("seconds beyond int") << "00:00:3000000000";
    QTest::newRow("negative seconds beyond int") << "00:00:-3000000000";
    QTest::newRow("hours beyond int") << "99999999999:00:00";
}

void TestTimeValue::parseRejects()
{
    QFETCH(QString, text);
    ZuTimeValue value;
    // Fields preset to values that a successful parse would overwrite show that a refused text
    // changes nothing; minutes keep their default of zero.
    value.hours = 7;
    value.seconds = 8;
    QVERIFY(!ZuTimeValue::parse(text, value));
    QCOMPARE(value.hours, 7);
    QCOMPARE(value.minutes, 0);
    QCOMPARE(value.seconds, 8);
}

KELVARO_TEST_MAIN(TestTimeValue)
#include "tst_timevalue.moc"
