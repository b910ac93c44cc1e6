/*
 * Gives a new group the built-in placeholder picture of its type, set quietly because nothing
 * listens to a new item yet.
 */
#include "media/ZuMediaGroup.h"

#include <QImage>

ZuMediaGroup::ZuMediaGroup(const QString &p_name, int p_groupType, bool p_removedWhenEmpty)
    : m_name(p_name), m_groupType(p_groupType), m_removedWhenEmpty(p_removedWhenEmpty)
{
    QString picture;
    switch (p_groupType) {
    case MediaGroupCut:
        picture = QStringLiteral(":/icons/preview/cut_group.png");
        break;
    case MediaGroupDvdTitles:
        picture = QStringLiteral(":/icons/preview/dvd_group.png");
        break;
    case MediaGroupDvdChapters:
        picture = QStringLiteral(":/icons/preview/dvd_chapters_group.png");
        break;
    // Any other type keeps no picture, and a resource that fails to load also leaves the preview
    // empty.
    default:
        return;
    }
    QImage image(picture);
    if (!image.isNull()) {
        setPreviewImageQuietly(new QImage(image));
    }
}
