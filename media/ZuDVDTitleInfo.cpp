#include "media/ZuDVDTitleInfo.h"

QString ZuDVDTitleInfo::concatUrl() const
{
    return QStringLiteral("concat:") + vobFiles.join(QLatin1Char('|'));
}

QString ZuDVDTitleInfo::debugText() const
{
    QString text = QStringLiteral("Title %1\n  duration: %2 us\n").arg(number).arg(duration);
    for (const QString &file : vobFiles) {
        text += QStringLiteral("  VOB: %1\n").arg(file);
    }
    for (const ZuDVDChapterInfo &chapter : chapters) {
        text += chapter.debugText();
    }
    return text;
}
