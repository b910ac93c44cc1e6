#pragma once

#include <QObject>
#include <QVector>

#include "media/ZuMediaList.h"

class QImage;
class QWidget;

// What every entry of the media tree shares: the enabled and selected flags, its place in
// the list that holds it, its children and the picture of its row. The tree draws nothing;
// the main window keeps the row widget of an item in it as a plain pointer.
class ZuMediaListItem : public QObject
{
    Q_OBJECT
public:
    ZuMediaListItem();
    // Deletes the picture, then every child, without signals.
    ~ZuMediaListItem() override;

    bool isEnabled() const { return m_enabled; }
    // A changed flag makes the parent item follow its children, then is signalled; recursive
    // passes the value on to every child afterwards.
    void setEnabled(bool p_enabled, bool p_recursive);

    bool isSelected() const { return m_selected; }
    void setSelected(bool p_selected);

    int row() const { return m_row; }
    void setRow(int p_row) { m_row = p_row; }
    bool isRemovable() const { return m_removable; }
    void setRemovable(bool p_removable) { m_removable = p_removable; }
    bool isMovable() const { return m_movable; }
    void setMovable(bool p_movable) { m_movable = p_movable; }

    ZuMediaList *parentList() const { return m_parentList; }
    // Only the first list that takes the item becomes its parent list.
    void setParentList(ZuMediaList *p_list);
    ZuMediaList &childList() { return m_childList; }
    const ZuMediaList &childList() const { return m_childList; }

    QWidget *widget() const { return m_widget; }
    void setWidget(QWidget *p_widget) { m_widget = p_widget; }

    QImage *previewImage() const { return m_previewImage; }
    bool hasPreviewImage() const { return m_previewImage != nullptr; }
    // Takes ownership. Listeners learn of the old picture's end (null) before it is deleted.
    void setPreviewImage(QImage *p_image);

    // The owner of the parent list; null at top level or outside any list.
    ZuMediaListItem *parentItem() const;
    ZuMediaListItem *topLevelItem();
    int depth() const;
    bool hasChildren() const { return !m_childList.isEmpty(); }

    bool hasMedia(bool p_recursive) const { return m_childList.hasMedia(p_recursive); }
    bool hasGroup(bool p_recursive) const { return m_childList.hasGroup(p_recursive); }
    bool hasSelectedItem(bool p_recursive) const { return m_childList.hasSelectedItem(p_recursive); }
    bool hasSelectedMedia(bool p_recursive) const { return m_childList.hasSelectedMedia(p_recursive); }
    bool hasSelectedGroup(bool p_recursive) const { return m_childList.hasSelectedGroup(p_recursive); }
    bool hasEnabledItem(bool p_recursive) const { return m_childList.hasEnabledItem(p_recursive); }
    bool hasEnabledMedia(bool p_recursive) const { return m_childList.hasEnabledMedia(p_recursive); }
    bool hasEnabledGroup(bool p_recursive) const { return m_childList.hasEnabledGroup(p_recursive); }

    // Appends the children in row order; recursive puts each child's descendants right after it.
    void collectChildItems(bool p_recursive, QVector<ZuMediaListItem *> &p_items) const;

signals:
    void sSelectedChanged(bool p_selected);
    void sEnabledChanged(bool p_enabled);
    void sPreviewImageChanged(QImage *p_image);

protected:
    // For the placeholder picture a new item gets before anyone listens.
    void setPreviewImageQuietly(QImage *p_image);

private:
    void updateEnabledFromChild(const ZuMediaListItem *p_child);

    bool m_enabled = true;
    bool m_selected = false;
    int m_row = -1;
    bool m_removable = true;
    bool m_movable = true;
    ZuMediaList *m_parentList = nullptr;
    ZuMediaList m_childList;
    QWidget *m_widget = nullptr;
    QImage *m_previewImage = nullptr;
};
