#include "tests/support/ZuTestTextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTextDocument>

#include "widgets/ZuAutoTextShorteningComboBox.h"

namespace {

QString finding(const QWidget *p_widget, const QString &p_text, int p_has, int p_needs)
{
    return QStringLiteral("%1 \"%2\": %3 < %4")
        .arg(p_widget->objectName(), QString(p_text).replace(QLatin1Char('\n'), QLatin1Char(' ')))
        .arg(p_has)
        .arg(p_needs);
}

void checkLabel(const QLabel *p_label, QStringList *p_cut)
{
    const QString text = p_label->text();
    // Pictures, rich texts and the placeholders the program fills in are not measured.
    if (text.isEmpty() || !p_label->pixmap(Qt::ReturnByValue).isNull() || Qt::mightBeRichText(text) ||
        p_label->textFormat() == Qt::MarkdownText) {
        return;
    }
    if (p_label->wordWrap()) {
        // Lines may break between words, but no word may be cut, nor the last line.
        const int wordWidth = p_label->minimumSizeHint().width();
        const int needs = p_label->heightForWidth(p_label->width());
        if (p_label->width() < wordWidth) {
            p_cut->append(finding(p_label, text, p_label->width(), wordWidth));
        } else if (p_label->height() < needs) {
            p_cut->append(finding(p_label, text, p_label->height(), needs) + QStringLiteral(" (height)"));
        }
        return;
    }
    if (p_label->width() < p_label->sizeHint().width()) {
        p_cut->append(finding(p_label, text, p_label->width(), p_label->sizeHint().width()));
    }
}

void checkComboBox(const QComboBox *p_combo, QStringList *p_cut)
{
    if (p_combo->count() == 0) {
        return;
    }
    // The size hint of a combo box is made for its longest entry.
    QString longest;
    for (int i = 0; i < p_combo->count(); ++i) {
        if (p_combo->fontMetrics().horizontalAdvance(p_combo->itemText(i)) >
            p_combo->fontMetrics().horizontalAdvance(longest)) {
            longest = p_combo->itemText(i);
        }
    }
    int needs = p_combo->sizeHint().width();
    QString measured = longest;
    // Entries wider than the whole window (the catalogue's long format names) are read in
    // the opened list, which is as wide as they are; the box shows the chosen one whole.
    // So are the entries of a box that shortens the others (a track picker's titles).
    if (needs > p_combo->window()->width() || qobject_cast<const ZuAutoTextShorteningComboBox *>(p_combo)) {
        measured = p_combo->currentText();
        needs -= p_combo->fontMetrics().horizontalAdvance(longest) -
                 p_combo->fontMetrics().horizontalAdvance(measured);
    }
    if (p_combo->width() < needs) {
        p_cut->append(finding(p_combo, measured, p_combo->width(), needs));
    }
}

void checkHeader(const QHeaderView *p_header, QStringList *p_cut)
{
    const QAbstractItemModel *model = p_header->model();
    if (!model) {
        return;
    }
    for (int section = 0; section < p_header->count(); ++section) {
        if (p_header->isSectionHidden(section)) {
            continue;
        }
        const QString text = model->headerData(section, p_header->orientation(), Qt::DisplayRole).toString();
        const int has = p_header->sectionSize(section);
        const int needs =
            p_header->orientation() == Qt::Horizontal ? p_header->sectionSizeHint(section) : has;
        if (has < needs) {
            p_cut->append(finding(p_header, text, has, needs));
        }
    }
}

} // namespace

QStringList ZuTestTextFit::cutTexts(QWidget *p_window)
{
    QStringList cut;
    QList<QWidget *> widgets = p_window->findChildren<QWidget *>();
    widgets.prepend(p_window);
    for (const QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisible()) {
            continue;
        }
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            checkLabel(label, &cut);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width()) {
                cut.append(finding(button, button->text(), button->width(), button->sizeHint().width()));
            }
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            checkComboBox(combo, &cut);
        } else if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
            checkHeader(header, &cut);
        }
    }
    return cut;
}

QStringList ZuTestTextFit::cutChooserRows(QListWidget *p_list)
{
    QStringList cut;
    QFont nameFont;
    nameFont.setPointSize(10);
    nameFont.setWeight(QFont::Bold);
    QFont descriptionFont;
    descriptionFont.setPointSize(7);
    const int width = p_list->viewport()->width();
    for (int row = 0; row < p_list->count(); ++row) {
        const QListWidgetItem *item = p_list->item(row);
        // The text column: 3 pixels either side, and 41 on the left beside an icon.
        const int margins = item->icon().isNull() ? 6 : 44;
        const QString description = item->data(Qt::UserRole + 1).toString();
        const int needs = margins + qMax(QFontMetrics(nameFont).horizontalAdvance(item->text()),
                                         QFontMetrics(descriptionFont).horizontalAdvance(description));
        if (width < needs) {
            cut.append(finding(p_list, item->text() + QStringLiteral(" / ") + description, width, needs));
        }
    }
    return cut;
}
