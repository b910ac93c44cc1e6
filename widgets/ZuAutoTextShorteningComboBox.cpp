#include "widgets/ZuAutoTextShorteningComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QtMath>

namespace {

// Styles draw the text a pixel in from either side of the field.
constexpr int kTextMargins = 2;

} // namespace

ZuAutoTextShorteningComboBox::ZuAutoTextShorteningComboBox(QWidget *parent) : QComboBox(parent) {}

int ZuAutoTextShorteningComboBox::widthFor(const QStringList &p_texts) const
{
    // The size hints need the style sheet's fonts and paddings.
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    int textWidth = 0;
    for (const QString &text : p_texts) {
        textWidth = qMax(textWidth, metrics.horizontalAdvance(text));
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Measured as a combo box measures itself for its entries.
    const QSize contents(textWidth + kTextMargins, qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
}

QString ZuAutoTextShorteningComboBox::shortened(const QString &p_text,
                                                const QStyleOptionComboBox &p_option) const
{
    int width =
        style()->subControlRect(QStyle::CC_ComboBox, &p_option, QStyle::SC_ComboBoxEditField, this).width() -
        kTextMargins;
    if (!p_option.currentIcon.isNull()) {
        width -= p_option.iconSize.width() + 4;
    }
    return fontMetrics().elidedText(p_text, Qt::ElideRight, qMax(0, width));
}

QString ZuAutoTextShorteningComboBox::displayedText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return shortened(option.currentText, option);
}

int ZuAutoTextShorteningComboBox::listWidth() const
{
    const QAbstractItemView *list = view();
    int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) {
        width += list->verticalScrollBar()->sizeHint().width();
    }
    return width;
}

void ZuAutoTextShorteningComboBox::showPopup()
{
    // The popup is made as wide as the closed box; its container grows to the list's minimum.
    view()->setMinimumWidth(listWidth());
    QComboBox::showPopup();
}

void ZuAutoTextShorteningComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the text shortened to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText,
                                option.palette.brush(QPalette::ButtonText).color().lighter());
        option.currentText = placeholderText();
    }
    option.currentText = shortened(option.currentText, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
