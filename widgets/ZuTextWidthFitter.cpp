#include "widgets/ZuTextWidthFitter.h"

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
        widget->setFixedWidth(qMax(fitted.second, widget->sizeHint().width()));
    }
}
