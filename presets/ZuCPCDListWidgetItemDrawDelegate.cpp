#include "presets/ZuCPCDListWidgetItemDrawDelegate.h"

#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QListWidget>
#include <QPainter>

namespace {

const QColor SelectedColor(QStringLiteral("#ED611D"));
const QColor HoveredColor(QStringLiteral("#F7A442"));
const QColor NameColor(QStringLiteral("#222628"));
const QColor DescriptionColor(QStringLiteral("#3A5463"));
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

} // namespace

int ZuCPCDListWidgetItemDrawDelegate::rowWidth(const QString &p_name, const QString &p_description,
                                               bool p_icon)
{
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
    const auto *list = qobject_cast<const QListWidget *>(parent());
    const QListWidgetItem *item = list ? list->item(p_index.row()) : nullptr;
    if (!item) {
        return;
    }
    const QRect row = p_option.rect;
    const int height = row.height();
    const int width = row.width();

    p_painter->save();
    QColor background(Qt::transparent);
    if (p_option.state & QStyle::State_MouseOver) {
        background = HoveredColor;
    } else if (p_option.state & QStyle::State_Selected) {
        background = SelectedColor;
    }
    p_painter->fillRect(row, background);

    int textLeft = row.left() + TextMargin;
    int textWidth = width - 2 * TextMargin;
    const QIcon icon = item->icon();
    if (!icon.isNull()) {
        icon.paint(p_painter, QRect(row.left() + TextMargin, row.top(), IconBox, IconBox), Qt::AlignCenter,
                   QIcon::Normal, QIcon::Off);
        textLeft = row.left() + IconTextLeft;
        textWidth = width - IconTextLeft - TextMargin;
    }

    const QVariant fontData = item->data(Qt::FontRole);
    const QFont baseFont = fontData.isValid() ? fontData.value<QFont>() : QFont();
    const int nameHeight = int(0.6 * height);
    const int descriptionHeight = int(0.4 * height);

    const QFont name = nameFont(baseFont);
    p_painter->setFont(name);
    p_painter->setPen(NameColor);
    // Long names and descriptions end in "..." instead of running under the next column.
    const QRect nameBox(textLeft, row.top() - 1, textWidth, nameHeight);
    p_painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignBottom,
                        QFontMetrics(name).elidedText(item->text(), Qt::ElideRight, textWidth));

    const QFont description = descriptionFont(baseFont);
    p_painter->setFont(description);
    p_painter->setPen(DescriptionColor);
    const QRect descriptionBox(textLeft, row.top() + nameHeight + 1, textWidth, descriptionHeight);
    p_painter->drawText(descriptionBox, Qt::AlignLeft | Qt::AlignTop,
                        QFontMetrics(description)
                            .elidedText(item->data(Qt::UserRole + 1).toString(), Qt::ElideRight, textWidth));
    p_painter->restore();
}

QSize ZuCPCDListWidgetItemDrawDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(0, RowHeight);
}
