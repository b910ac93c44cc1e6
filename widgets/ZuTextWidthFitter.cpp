#include "widgets/ZuTextWidthFitter.h"

#include <utility>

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
    add(p_widget, nullptr);
}

void ZuTextWidthFitter::add(QWidget *p_widget, std::function<int()> p_neededWidth)
{
    m_fitted.append({p_widget, p_widget->minimumWidth(), std::move(p_neededWidth)});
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
    for (const Fitted &fitted : m_fitted) {
        QWidget *widget = fitted.widget;
        if (!widget) {
            continue;
        }
        // The size hints need the style sheet's fonts and paddings, hence the polish.
        widget->ensurePolished();
        // A label's size hint is at least its minimum width: measure at the form's width.
        widget->setFixedWidth(fitted.formWidth);
        const int needed = fitted.neededWidth ? fitted.neededWidth() : neededWidth(widget);
        widget->setFixedWidth(qMax(fitted.formWidth, needed));
    }
}

void ZuTextWidthFitter::fitFixedWidthTexts(QWidget *p_root)
{
    ZuTextWidthFitter fitter;
    fitter.addFixedWidthTexts(p_root);
    fitter.fit();
}
