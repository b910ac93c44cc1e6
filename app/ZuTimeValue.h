#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

// A time split into its clock fields. Times travel through the program as signed 64-bit
// counts of microseconds; this type prints them as the text every time display and every
// ffmpeg time option uses, and parses the hours:minutes:seconds text ffmpeg reports.
class ZuTimeValue
{
public:
    qint32 microseconds = 0;
    qint32 milliseconds = 0;
    qint32 seconds = 0;
    qint32 minutes = 0;
    qint32 hours = 0;

    qint64 toMicroseconds() const;

    // Divisions truncate toward zero, so a negative count gives fields that are zero or negative.
    static ZuTimeValue fromMicroseconds(qint64 p_microseconds);
    static ZuTimeValue fromQTime(const QTime &p_time);
    // Invalid for 24 hours or more; the microseconds are dropped.
    static QTime toQTime(qint64 p_microseconds);
    static qint64 microsecondsFromQTime(const QTime &p_time);

    // "HH:MM:SS", "HH:MM:SS.mmm" or "HH:MM:SS.mmmuuu"; the microseconds only with the milliseconds.
    static QString toString(qint64 p_microseconds, bool p_withMilliseconds = false,
                            bool p_withMicroseconds = false);

    // Parses "hours:minutes:seconds" where the seconds may carry a fraction. On failure the
    // target is left unchanged and false is returned.
    static bool parse(const QString &p_text, ZuTimeValue &p_value);
};
