/*
 * Converts between a microsecond count, the clock fields, QTime and hh:mm:ss text.
 * fromMicroseconds does the splitting for toQTime and toString, while toMicroseconds and
 * microsecondsFromQTime add the fields back with the unit constants below. parse fills the fields
 * from text directly, truncating fractional seconds into milliseconds and microseconds.
 */
#include "app/ZuTimeValue.h"

#include <cmath>
#include <limits>

#include <QStringList>

namespace {

// Being qint64, these make every product with a qint32 field run in 64 bits.
constexpr qint64 kPerHour = 3600000000LL;
constexpr qint64 kPerMinute = 60000000LL;
constexpr qint64 kPerSecond = 1000000LL;
constexpr qint64 kPerMillisecond = 1000LL;

QString padded(qint64 value, int width)
{
    // Zero-padded to at least width digits; a wider value keeps all its digits, so 123 hours
    // prints "123".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

qint64 ZuTimeValue::toMicroseconds() const
{
    return hours * kPerHour + minutes * kPerMinute + seconds * kPerSecond + milliseconds * kPerMillisecond +
           microseconds;
}

ZuTimeValue ZuTimeValue::fromMicroseconds(qint64 n)
{
    ZuTimeValue value;
    // Hours are not wrapped at 24, so long durations keep their full hour count.
    value.hours = static_cast<qint32>(n / kPerHour);
    // Each field is the count in its unit minus what the larger units already hold: 3723004005
    // gives 1 h, 62 - 60 = 2 min, 3723 - 3720 = 3 s, 4 ms and 5 µs.
    value.minutes = static_cast<qint32>(n / kPerMinute - (n / kPerHour) * 60);
    value.seconds = static_cast<qint32>(n / kPerSecond - (n / kPerMinute) * 60);
    value.milliseconds = static_cast<qint32>(n / kPerMillisecond - (n / kPerSecond) * 1000);
    value.microseconds = static_cast<qint32>(n % 1000);
    return value;
}

ZuTimeValue ZuTimeValue::fromQTime(const QTime &p_time)
{
    ZuTimeValue value;
    value.hours = p_time.hour();
    value.minutes = p_time.minute();
    value.seconds = p_time.second();
    // The microseconds stay 0, since QTime holds milliseconds at most.
    value.milliseconds = p_time.msec();
    return value;
}

QTime ZuTimeValue::toQTime(qint64 p_microseconds)
{
    const ZuTimeValue value = fromMicroseconds(p_microseconds);
    return QTime(value.hours, value.minutes, value.seconds, value.milliseconds);
}

qint64 ZuTimeValue::microsecondsFromQTime(const QTime &p_time)
{
    return p_time.msec() * kPerMillisecond + p_time.second() * kPerSecond + p_time.minute() * kPerMinute +
           p_time.hour() * kPerHour;
}

QString ZuTimeValue::toString(qint64 p_microseconds, bool p_withMilliseconds, bool p_withMicroseconds)
{
    const ZuTimeValue value = fromMicroseconds(p_microseconds);
    QString text = padded(value.hours, 2) + QLatin1Char(':') + padded(value.minutes, 2) + QLatin1Char(':') +
                   padded(value.seconds, 2);
    if (p_withMilliseconds) {
        text += QLatin1Char('.') + padded(value.milliseconds, 3);
        if (p_withMicroseconds) {
            // No separator before the microseconds: 3723004005 prints "01:02:03.004005".
            text += padded(value.microseconds, 3);
        }
    }
    return text;
}

bool ZuTimeValue::parse(const QString &p_text, ZuTimeValue &p_value)
{
    const QStringList parts = p_text.split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return false;
    }
    bool hoursOk = false;
    bool minutesOk = false;
    bool secondsOk = false;
    // Hours and minutes are not range-checked, so "1:75:00" parses with 75 minutes.
    const int hours = parts[0].toInt(&hoursOk, 10);
    const int minutes = parts[1].toInt(&minutesOk, 10);
    const double x = parts[2].toDouble(&secondsOk);
    if (!hoursOk || !minutesOk || !secondsOk) {
        return false;
    }
    // The text comes from a child process: "inf", "nan" or a huge number of seconds would
    // not fit the integer fields.
    const double whole = std::trunc(x);
    if (!std::isfinite(x) || whole < std::numeric_limits<qint32>::min() ||
        whole > std::numeric_limits<qint32>::max()) {
        return false;
    }
    // "00:00:01.2345" gives whole 1 and 234 ms, and the remainder, near 0.5 ms, truncates to 500
    // µs. Negative seconds give negative fields, since trunc rounds toward zero.
    const double g = (x - whole) * 1000.0;
    const double millis = std::trunc(g);

    p_value.hours = hours;
    p_value.minutes = minutes;
    p_value.seconds = static_cast<qint32>(whole);
    p_value.milliseconds = static_cast<qint32>(millis);
    p_value.microseconds = static_cast<qint32>(std::trunc((g - millis) * 1000.0));
    return true;
}
