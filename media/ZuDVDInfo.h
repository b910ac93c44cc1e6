#pragma once

#include <QString>
#include <QVector>

#include "media/ZuDVDTitleInfo.h"

// Where a DVD was read from.
enum ZuDVDSourceKind
{
    DvdSourceNone = 0,
    // A mounted disc.
    DvdSourceDrive = 1,
    // A folder holding VIDEO_TS.
    DvdSourceFolder = 2,
    // One title set's IFO or BUP file.
    DvdSourceIfoFile = 3
};

// What was read of one video DVD. The reader hands it to its caller, who deletes it.
struct ZuDVDInfo
{
    // The label and the path in brackets, or the path alone when the disc has no label.
    QString displayName() const;

    // Several lines for debugging, the titles included.
    QString debugText() const;

    // The mount point or folder read, or the cleaned path of the IFO or BUP file.
    QString path;
    int sourceKind = DvdSourceNone;
    QString label;
    // A scrambled disc is marked and not read: it has no titles.
    bool copyProtected = false;
    QVector<ZuDVDTitleInfo> titles; // in title-number order
};
