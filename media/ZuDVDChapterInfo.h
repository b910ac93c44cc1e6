#pragma once

#include <QString>
#include <QtGlobal>

// One chapter of a DVD title. Times are microseconds from the title's start.
struct ZuDVDChapterInfo
{
    // Several lines for debugging.
    QString debugText() const;

    int number = -1; // from 1
    qint64 start = -1;
    qint64 end = -1;
    qint64 duration = -1;
};
