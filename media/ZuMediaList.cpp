/*
 * Keeps an owning, ordered vector of tree items and their row numbers in step. Every insert,
 * removal or move renumbers the rows from the first changed index. Count and order changes are
 * signalled, except while clear or the destructor has signals switched off. The recursive queries
 * walk the child list that each item carries, depth first.
 */
#include "media/ZuMediaList.h"

#include <algorithm>

#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaListItem.h"

ZuMediaList::ZuMediaList(ZuMediaListItem *p_ownerItem) : m_ownerItem(p_ownerItem) {}

ZuMediaList::~ZuMediaList()
{
    // Signals go off and the vector is emptied before anything is deleted, so nothing reached
    // during the deletions finds these items still listed.
    m_signalsOn = false;
    const QVector<ZuMediaListItem *> items = m_items;
    m_items.clear();
    qDeleteAll(items);
}

ZuMediaListItem *ZuMediaList::itemAt(int p_index) const
{
    return p_index >= 0 && p_index < m_items.size() ? m_items.at(p_index) : nullptr;
}

// Keeps each item's row equal to its vector position. p_last must be below the count, and a range
// with first above last does nothing, as after removing the last item.
void ZuMediaList::renumber(int p_first, int p_last)
{
    for (int i = p_first; i <= p_last; ++i) {
        m_items.at(i)->setRow(i);
    }
}

bool ZuMediaList::insertItem(ZuMediaListItem *p_item, int p_index)
{
    // An item of another list would be owned, and deleted, by both lists.
    if (!p_item || m_items.contains(p_item) || (p_item->parentList() && p_item->parentList() != this)) {
        return false;
    }
    p_item->setParentList(this);
    // Example: with 3 items, index -1 or 5 appends at row 3, while index 1 inserts there and
    // renumbers rows 1 to 3.
    if (p_index < 0 || p_index >= m_items.size()) {
        m_items.append(p_item);
        p_item->setRow(m_items.size() - 1);
    } else {
        m_items.insert(p_index, p_item);
        renumber(p_index, m_items.size() - 1);
    }
    if (m_signalsOn) {
        emit sItemCountChanged();
    }
    return true;
}

bool ZuMediaList::removeAt(int p_index)
{
    ZuMediaListItem *item = itemAt(p_index);
    if (!item || !item->isRemovable()) {
        return false;
    }
    // The item leaves the vector before it is deleted, and the rows after it then shift down by
    // one.
    m_items.removeAt(p_index);
    delete item;
    renumber(p_index, m_items.size() - 1);
    if (m_signalsOn) {
        emit sItemCountChanged();
    }
    return true;
}

bool ZuMediaList::clear()
{
    m_signalsOn = false;
    bool allRemoved = true;
    // Going backwards keeps the indices of unvisited items valid. An unremovable item stays and
    // makes the result false, and the one count signal is still sent even when nothing changed.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        allRemoved = removeAt(i) && allRemoved;
    }
    m_signalsOn = true;
    emit sItemCountChanged();
    return allRemoved;
}

bool ZuMediaList::moveItem(int p_from, int p_to)
{
    const int count = m_items.size();
    if (p_from < 0 || p_from >= count || p_to < 0 || p_to > count) {
        return false;
    }
    if (p_from == p_to) {
        return true;
    }
    // Example: with 4 items, moving 0 to 2 swaps them and renumbers rows 0 to 2, while moving 1 to
    // 4 appends item 1 and renumbers rows 1 to 3.
    if (p_to < count) {
        std::swap(m_items[p_from], m_items[p_to]);
    } else {
        m_items.append(m_items.takeAt(p_from));
    }
    renumber(std::min(p_from, p_to), std::max(p_from, std::min(p_to, count - 1)));
    if (m_signalsOn) {
        emit sItemOrderChanged();
    }
    return true;
}

// Tests each item before descending into its children, so the search goes depth first in row order
// and stops at the first match.
template <typename Test> bool ZuMediaList::hasItem(bool p_recursive, Test p_test) const
{
    for (const ZuMediaListItem *item : m_items) {
        if (p_test(item)) {
            return true;
        }
        if (p_recursive && item->childList().hasItem(true, p_test)) {
            return true;
        }
    }
    return false;
}

namespace {

bool isMedia(const ZuMediaListItem *p_item)
{
    return qobject_cast<const ZuMedia *>(p_item) != nullptr;
}

bool isGroup(const ZuMediaListItem *p_item)
{
    return qobject_cast<const ZuMediaGroup *>(p_item) != nullptr;
}

} // namespace

bool ZuMediaList::hasMedia(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return isMedia(p); });
}

bool ZuMediaList::hasGroup(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return isGroup(p); });
}

bool ZuMediaList::hasSelectedItem(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return p->isSelected(); });
}

bool ZuMediaList::hasSelectedMedia(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return p->isSelected() && isMedia(p); });
}

bool ZuMediaList::hasSelectedGroup(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return p->isSelected() && isGroup(p); });
}

bool ZuMediaList::hasEnabledItem(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return p->isEnabled(); });
}

bool ZuMediaList::hasEnabledMedia(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return p->isEnabled() && isMedia(p); });
}

bool ZuMediaList::hasEnabledGroup(bool p_recursive) const
{
    return hasItem(p_recursive, [](const ZuMediaListItem *p) { return p->isEnabled() && isGroup(p); });
}
