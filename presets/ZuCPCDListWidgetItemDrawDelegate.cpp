/*
 * Draws each row of the QListWidget that owns the delegate, and decides the row's tooltip. paint
 * and helpEvent both look up the QListWidgetItem by the index's row in the parent list. Both
 * derive the same text column from the row rectangle and from whether the item has an icon. Both
 * use the same bold 10-point name font and 7-point description font. rowWidth measures with those
 * fonts so that callers can size a list to fit. The description is read from the item's data at
 * Qt::UserRole + 1.
 */
#include "presets/ZuCPCDListWidgetItemDrawDelegate.h"

#include <QColor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QToolTip>

namespace {

const QColor SelectedColor(QStringLiteral("#ED611D"));
const QColor HoveredColor(QStringLiteral("#F7A442"));
const QColor NameColor(QStringLiteral("#222628"));
const QColor DescriptionColor(QStringLiteral("#3A5463"));
// These are pixel offsets: a 3-pixel text margin, a 35-pixel square for the icon, and text
// starting 41 pixels in when there is an icon (3 + 35 + 3).
constexpr int TextMargin = 3;
constexpr int IconBox = 35;
constexpr int IconTextLeft = 41;

QFont nameFont(const QFont &p_base)
{
    QFont font = p_base;
    font.setPointSize(10);
    font.setWeight(QFont::Bold);
    return font;
}

QFont descriptionFont(const QFont &p_base)
{
    QFont font = p_base;
    font.setPointSize(7);
    return font;
}

// Returns the item's own font when it set one, otherwise a default QFont. nameFont and
// descriptionFont resize this base.
QFont itemFont(const QListWidgetItem *p_item)
{
    const QVariant fontData = p_item->data(Qt::FontRole);
    return fontData.isValid() ? fontData.value<QFont>() : QFont();
}

struct TextColumn
{
    int left;
    int width;
};

// Example: for a 200-pixel row starting at x 0, with an icon the text runs from 41 for 156 pixels
// (200 - 41 - 3); without one it runs from 3 for 194 pixels.
TextColumn textColumn(const QRect &p_row, bool p_icon)
{
    return p_icon ? TextColumn{p_row.left() + IconTextLeft, p_row.width() - IconTextLeft - TextMargin}
                  : TextColumn{p_row.left() + TextMargin, p_row.width() - 2 * TextMargin};
}

QString itemDescription(const QListWidgetItem *p_item)
{
    return p_item->data(Qt::UserRole + 1).toString();
}

} // namespace

int ZuCPCDListWidgetItemDrawDelegate::rowWidth(const QString &p_name, const QString &p_description,
                                               bool p_icon)
{
    // The wider of the two lines decides. Example: a 100-pixel name with an icon needs 41 + 100 +
    // 3 + 2 = 146 pixels.
    const int textWidth = qMax(QFontMetrics(nameFont(QFont())).horizontalAdvance(p_name),
                               QFontMetrics(descriptionFont(QFont())).horizontalAdvance(p_description));
    // A pixel either side for the fractions that the painting's eliding counts and the
    // whole-pixel widths round away.
    return (p_icon ? IconTextLeft : TextMargin) + textWidth + TextMargin + 2;
}

ZuCPCDListWidgetItemDrawDelegate::ZuCPCDListWidgetItemDrawDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{}

void ZuCPCDListWidgetItemDrawDelegate::paint(QPainter *p_painter, const QStyleOptionViewItem &p_option,
                                             const QModelIndex &p_index) const
{
    // The item comes from the parent list, not from the model index's data. If the parent is not a
    // QListWidget, nothing is drawn.
    const auto *list = qobject_cast<const QListWidget *>(parent());
    const QListWidgetItem *item = list ? list->item(p_index.row()) : nullptr;
    if (!item) {
        return;
    }
    const QRect row = p_option.rect;
    const int height = row.height();

    p_painter->save();
    QColor background(Qt::transparent);
    // Hover is checked before selection, so a row that is both hovered and selected shows the
    // hover colour.
    if (p_option.state & QStyle::State_MouseOver) {
        background = HoveredColor;
    } else if (p_option.state & QStyle::State_Selected) {
        background = SelectedColor;
    }
    p_painter->fillRect(row, background);

    const QIcon icon = item->icon();
    if (!icon.isNull()) {
        // The icon is centred in a 35-pixel square at the row's top, one margin in from the left.
        icon.paint(p_painter, QRect(row.left() + TextMargin, row.top(), IconBox, IconBox), Qt::AlignCenter,
                   QIcon::Normal, QIcon::Off);
    }
    const auto [textLeft, textWidth] = textColumn(row, !icon.isNull());

    const QFont baseFont = itemFont(item);
    // The name gets the upper 60% of the row and the description the lower 40%. With the 35-pixel
    // RowHeight that is 21 and 14 pixels.
    const int nameHeight = int(0.6 * height);
    const int descriptionHeight = int(0.4 * height);

    const QFont name = nameFont(baseFont);
    p_painter->setFont(name);
    p_painter->setPen(NameColor);
    // Long names and descriptions end in "..." instead of running under the next column.
    const QRect nameBox(textLeft, row.top() - 1, textWidth, nameHeight);
    // The name sits on the bottom of a box that starts a pixel above the row. The description
    // hangs from the top of a box a pixel below the name's share. The two lines therefore meet
    // near the 60% mark with a small gap.
    p_painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignBottom,
                        QFontMetrics(name).elidedText(item->text(), Qt::ElideRight, textWidth));

    const QFont description = descriptionFont(baseFont);
    p_painter->setFont(description);
    p_painter->setPen(DescriptionColor);
    const QRect descriptionBox(textLeft, row.top() + nameHeight + 1, textWidth, descriptionHeight);
    p_painter->drawText(
        descriptionBox, Qt::AlignLeft | Qt::AlignTop,
        QFontMetrics(description).elidedText(itemDescription(item), Qt::ElideRight, textWidth));
    // Restoring gives the view back the font and pen it had before this row was drawn.
    p_painter->restore();
}

bool ZuCPCDListWidgetItemDrawDelegate::helpEvent(QHelpEvent *p_event, QAbstractItemView *p_view,
                                                 const QStyleOptionViewItem &p_option,
                                                 const QModelIndex &p_index)
{
    const auto *list = qobject_cast<const QListWidget *>(parent());
    // The index is checked before its row is used. An invalid index gives no item, and the base
    // class then handles the event.
    const QListWidgetItem *item = list && p_index.isValid() ? list->item(p_index.row()) : nullptr;
    // Events other than tooltips, and rows without an item, get the default handling.
    if (!p_event || p_event->type() != QEvent::ToolTip || !item) {
        return QAbstractItemDelegate::helpEvent(p_event, p_view, p_option, p_index);
    }
    const QString name = item->text();
    const QString description = itemDescription(item);
    // This is the same column width that paint uses, so a tip appears exactly when paint would
    // have cut a text short.
    const int textWidth = textColumn(p_option.rect, !item->icon().isNull()).width;
    const QFont baseFont = itemFont(item);
    const auto elided = [textWidth](const QFont &p_font, const QString &p_text) {
        return QFontMetrics(p_font).elidedText(p_text, Qt::ElideRight, textWidth) != p_text;
    };
    // When both texts fit, any tip still showing is hidden and the event counts as handled, so no
    // default tip appears.
    if (!elided(nameFont(baseFont), name) && !elided(descriptionFont(baseFont), description)) {
        QToolTip::hideText();
        return true;
    }
    // Rich text, so that a long description wraps instead of running off the screen.
    QString tip = QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped());
    if (!description.isEmpty()) {
        tip += QStringLiteral("<br>") + description.toHtmlEscaped();
    }
    // Passing the row rectangle lets Qt hide the tip once the mouse leaves that row.
    QToolTip::showText(p_event->globalPos(), tip, p_view, p_option.rect);
    return true;
}

QSize ZuCPCDListWidgetItemDrawDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The width is 0, so the list's own width decides; only the height is fixed.
    return QSize(0, RowHeight);
}
