#pragma once

#include <QString>

#include "media/ZuMediaListItem.h"

// What a group holds.
enum ZuMediaGroupType
{
    // The clips of one media made by the cut tool.
    MediaGroupCut = 1,
    // The titles of one DVD.
    MediaGroupDvdTitles = 2,
    // The chapters of one DVD title.
    MediaGroupDvdChapters = 3
};

// An entry of the media tree that only holds other entries.
class ZuMediaGroup : public ZuMediaListItem
{
    Q_OBJECT
public:
    ZuMediaGroup(const QString &p_name, int p_groupType, bool p_removedWhenEmpty);

    QString name() const { return m_name; }
    int groupType() const { return m_groupType; }
    // The main window removes such a group as soon as its last child is gone.
    bool isRemovedWhenEmpty() const { return m_removedWhenEmpty; }

private:
    QString m_name;
    int m_groupType = 0;
    bool m_removedWhenEmpty = false;
};
