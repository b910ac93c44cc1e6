#include "media/ZuDVDInfo.h"

QString ZuDVDInfo::displayName() const
{
    return label.isEmpty() ? path : label + QStringLiteral(" (") + path + QLatin1Char(')');
}

QString ZuDVDInfo::debugText() const
{
    QString text = QStringLiteral("DVD %1\n  source kind: %2\n  label: %3\n  copy protected: %4\n")
                       .arg(path, QString::number(sourceKind), label,
                            copyProtected ? QStringLiteral("yes") : QStringLiteral("no"));
    for (const ZuDVDTitleInfo &title : titles) {
        text += title.debugText();
    }
    return text;
}
