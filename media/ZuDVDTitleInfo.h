#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "media/ZuDVDChapterInfo.h"

// One title of a DVD: the VOB files that hold it and its chapters.
struct ZuDVDTitleInfo
{
    // The title as one FFmpeg input: "concat:" and the VOB files joined by "|".
    QString concatUrl() const;

    // Several lines for debugging, the chapters included.
    QString debugText() const;

    int number = -1;      // from 1
    qint64 duration = -1; // microseconds
    QStringList vobFiles; // cleaned paths, in playing order
    QVector<ZuDVDChapterInfo> chapters;
};
