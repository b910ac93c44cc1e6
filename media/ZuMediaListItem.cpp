/*
 * Keeps an item's flags, picture and place in the tree. The enabled flag spreads up to the owner
 * of the parent list and, when asked, down to the children. Parent, top item and depth are found
 * by stepping from each parent list to its owner.
 */
#include "media/ZuMediaListItem.h"

#include <QImage>

ZuMediaListItem::ZuMediaListItem() : m_childList(this) {}

ZuMediaListItem::~ZuMediaListItem()
{
    delete m_previewImage;
    m_previewImage = nullptr;
}

void ZuMediaListItem::setEnabled(bool p_enabled, bool p_recursive)
{
    if (m_enabled != p_enabled) {
        m_enabled = p_enabled;
        if (ZuMediaListItem *parent = parentItem()) {
            parent->updateEnabledFromChild(this);
        }
        emit sEnabledChanged(m_enabled);
    }
    // The recursive pass runs even when this item's flag did not change, so children that are out
    // of step are still set.
    if (p_recursive) {
        for (int i = 0; i < m_childList.count(); ++i) {
            m_childList.itemAt(i)->setEnabled(p_enabled, true);
        }
    }
}

void ZuMediaListItem::updateEnabledFromChild(const ZuMediaListItem *p_child)
{
    // Only a direct child moves the flag, and an empty child list counts as enabled. Example:
    // disabling the last enabled one of three children disables the parent, which in turn updates
    // its own parent.
    if (p_child->parentList() != &m_childList) {
        return;
    }
    // A group takes part in a conversion as long as one of its children does.
    setEnabled(m_childList.isEmpty() || m_childList.hasEnabledItem(false), false);
}

void ZuMediaListItem::setSelected(bool p_selected)
{
    if (m_selected == p_selected) {
        return;
    }
    m_selected = p_selected;
    emit sSelectedChanged(m_selected);
}

void ZuMediaListItem::setParentList(ZuMediaList *p_list)
{
    // Once set, the parent list never changes, and insertItem relies on this to refuse items of
    // another list.
    if (!m_parentList && p_list) {
        m_parentList = p_list;
    }
}

void ZuMediaListItem::setPreviewImage(QImage *p_image)
{
    if (p_image == m_previewImage) {
        return;
    }
    if (m_previewImage) {
        // A row still drawing the old picture must let go of it before it is deleted.
        emit sPreviewImageChanged(nullptr);
        delete m_previewImage;
    }
    m_previewImage = p_image;
    emit sPreviewImageChanged(m_previewImage);
}

void ZuMediaListItem::setPreviewImageQuietly(QImage *p_image)
{
    if (p_image == m_previewImage) {
        return;
    }
    // Deletes the old picture with no signal, so it fits only a picture that no row has shown yet.
    delete m_previewImage;
    m_previewImage = p_image;
}

ZuMediaListItem *ZuMediaListItem::parentItem() const
{
    return m_parentList ? m_parentList->ownerItem() : nullptr;
}

ZuMediaListItem *ZuMediaListItem::topLevelItem()
{
    ZuMediaListItem *item = this;
    while (ZuMediaListItem *parent = item->parentItem()) {
        item = parent;
    }
    return item;
}

int ZuMediaListItem::depth() const
{
    int steps = 0;
    for (const ZuMediaListItem *item = parentItem(); item; item = item->parentItem()) {
        ++steps;
    }
    return steps;
}

void ZuMediaListItem::collectChildItems(bool p_recursive, QVector<ZuMediaListItem *> &p_items) const
{
    for (int i = 0; i < m_childList.count(); ++i) {
        ZuMediaListItem *child = m_childList.itemAt(i);
        p_items.append(child);
        if (p_recursive) {
            child->collectChildItems(true, p_items);
        }
    }
}
