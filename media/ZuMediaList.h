#pragma once

#include <QObject>
#include <QVector>

class ZuMediaListItem;

// An ordered list of media tree items that owns them. Every item carries a child list of
// its own, so the lists form the tree of files, groups and the media inside groups.
class ZuMediaList : public QObject
{
    Q_OBJECT
public:
    explicit ZuMediaList(ZuMediaListItem *p_ownerItem);
    ~ZuMediaList() override;

    // The item whose child list this is; null for the main window's top-level list.
    ZuMediaListItem *ownerItem() const { return m_ownerItem; }

    int count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    ZuMediaListItem *itemAt(int p_index) const;

    // A negative index or one not below the count appends. Refuses null, items the list
    // already holds and items of another list.
    bool insertItem(ZuMediaListItem *p_item, int p_index);
    // Deletes the item at once; refuses items that are not removable.
    bool removeAt(int p_index);
    // Removes every removable item and reports once; false when an item had to stay.
    bool clear();
    // A target below the count exchanges the two items; the count itself moves the item to
    // the end. The movable flag is the caller's concern.
    bool moveItem(int p_from, int p_to);

    // Whether an item of a kind or state is present; recursive looks into the child lists.
    bool hasMedia(bool p_recursive) const;
    bool hasGroup(bool p_recursive) const;
    bool hasSelectedItem(bool p_recursive) const;
    bool hasSelectedMedia(bool p_recursive) const;
    bool hasSelectedGroup(bool p_recursive) const;
    bool hasEnabledItem(bool p_recursive) const;
    bool hasEnabledMedia(bool p_recursive) const;
    bool hasEnabledGroup(bool p_recursive) const;

signals:
    void sItemOrderChanged();
    void sItemCountChanged();

private:
    template <typename Test> bool hasItem(bool p_recursive, Test p_test) const;
    void renumber(int p_first, int p_last);

    ZuMediaListItem *m_ownerItem = nullptr;
    QVector<ZuMediaListItem *> m_items;
    bool m_signalsOn = true;
};
