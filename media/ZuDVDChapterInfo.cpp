/*
 * Formats a chapter's number and its start, end and duration in microseconds as indented debugging
 * lines.
 */
#include "media/ZuDVDChapterInfo.h"

QString ZuDVDChapterInfo::debugText() const
{
    return QStringLiteral("Chapter %1\n  start: %2 us\n  end: %3 us\n  duration: %4 us\n")
        .arg(number)
        .arg(start)
        .arg(end)
        .arg(duration);
}
