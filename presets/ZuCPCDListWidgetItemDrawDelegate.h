#pragma once

#include <QAbstractItemDelegate>

// Paints a row of the preset chooser's lists: the name in bold over a smaller
// description, the icon on the left when there is one, and orange for the current and
// the hovered row. It reads the row from the QListWidget that is its parent. A row whose
// texts end in "..." shows them whole as its tooltip.
class ZuCPCDListWidgetItemDrawDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 35;

    explicit ZuCPCDListWidgetItemDrawDelegate(QObject *parent);

    // The width a row needs to show its name and description whole.
    static int rowWidth(const QString &p_name, const QString &p_description, bool p_icon);

    void paint(QPainter *p_painter, const QStyleOptionViewItem &p_option,
               const QModelIndex &p_index) const override;
    QSize sizeHint(const QStyleOptionViewItem &p_option, const QModelIndex &p_index) const override;
    bool helpEvent(QHelpEvent *p_event, QAbstractItemView *p_view, const QStyleOptionViewItem &p_option,
                   const QModelIndex &p_index) override;
};
