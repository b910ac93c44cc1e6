#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The inputs an add operation could not take: pairs of name (a path or a DVD title) and reason.
using ZuFailedItems = QList<QPair<QString, QString>>;

// The texts of the failed-media report, translated in the dialog's context.
class ZuFailedMediaLog
{
public:
    // "Failed to add: 3 files"; titles instead of files for a DVD import.
    static QString countText(int p_count, bool p_dvdTitles);
    // One line per item, in order: the name in double quotes, a blank, the reason in double
    // quotes, a line feed. Quotes inside are written as they are.
    static QString text(const ZuFailedItems &p_items);
};
