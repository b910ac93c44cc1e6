/*
 * Builds the two texts of the failed-media report, the count line and the saved log, as static
 * functions shared by the dialog's label and its save action.
 */
#include "mainwindow/ZuFailedMediaLog.h"

#include <QCoreApplication>

QString ZuFailedMediaLog::countText(int p_count, bool p_dvdTitles)
{
    // Zero counts as singular: 0 gives "Failed to add: 0 file".
    const bool single = p_count == 0 || p_count == 1;
    QString noun;
    if (p_dvdTitles) {
        noun = single ? QCoreApplication::translate("ZuFailedMediaToAddDialog", "title")
                      : QCoreApplication::translate("ZuFailedMediaToAddDialog", "titles");
    } else {
        noun = single ? QCoreApplication::translate("ZuFailedMediaToAddDialog", "file")
                      : QCoreApplication::translate("ZuFailedMediaToAddDialog", "files");
    }
    return QStringLiteral("%1: %2 %3")
        .arg(QCoreApplication::translate("ZuFailedMediaToAddDialog", "Failed to add"),
             QString::number(p_count), noun);
}

QString ZuFailedMediaLog::text(const ZuFailedItems &p_items)
{
    QString text;
    // Example: ("/a/b.avi", "No stream") gives "/a/b.avi" "No stream" followed by a line feed. An
    // empty list gives an empty text.
    for (const auto &item : p_items) {
        text +=
            QLatin1Char('"') + item.first + QStringLiteral("\" \"") + item.second + QStringLiteral("\"\n");
    }
    return text;
}
