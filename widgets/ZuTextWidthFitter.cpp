#include "widgets/ZuTextWidthFitter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace {

int neededWidth(const QWidget *p_widget)
{
    const auto *label = qobject_cast<const QLabel *>(p_widget);
    // A wrapping label needs room for its longest word; its size hint would take a whole line.
    return label && label->wordWrap() ? label->minimumSizeHint().width() : p_widget->sizeHint().width();
}

} // namespace

void ZuTextWidthFitter::add(std::initializer_list<QWidget *> p_widgets)
{
    for (QWidget *widget : p_widgets) {
        add(widget);
    }
}

void ZuTextWidthFitter::add(QWidget *p_widget)
{
    m_formWidths.append({p_widget, p_widget->minimumWidth()});
}

void ZuTextWidthFitter::addFixedWidthTexts(QWidget *p_root)
{
    const QList<QWidget *> widgets = p_root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->minimumWidth() != widget->maximumWidth()) {
            continue;
        }
        const auto *label = qobject_cast<const QLabel *>(widget);
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        const auto *combo = qobject_cast<const QComboBox *>(widget);
        if ((label && !label->text().isEmpty()) || (button && !button->text().isEmpty()) ||
            (combo && combo->count() > 0)) {
            add(widget);
        }
    }
}

void ZuTextWidthFitter::fit() const
{
    for (const QPair<QPointer<QWidget>, int> &fitted : m_formWidths) {
        QWidget *widget = fitted.first;
        if (!widget) {
            continue;
        }
        // The size hints need the style sheet's fonts and paddings, hence the polish.
        widget->ensurePolished();
        // A label's size hint is at least its minimum width: measure at the form's width.
        widget->setFixedWidth(fitted.second);
        widget->setFixedWidth(qMax(fitted.second, neededWidth(widget)));
    }
}

void ZuTextWidthFitter::fitFixedWidthTexts(QWidget *p_root)
{
    ZuTextWidthFitter fitter;
    fitter.addFixedWidthTexts(p_root);
    fitter.fit();
}
