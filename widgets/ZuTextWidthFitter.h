#pragma once

#include <initializer_list>

#include <QPair>
#include <QPointer>
#include <QVector>
#include <QWidget>

// Widgets whose forms fix their widths for the English texts and for a narrower font than
// Linux desktops use: a longer translation ("Konvertieren") would be cut off. Each keeps
// the form's width unless its text needs more.
class ZuTextWidthFitter
{
public:
    // Remembers the widgets with the widths their forms gave them (their minimum widths).
    void add(std::initializer_list<QWidget *> p_widgets);
    void add(QWidget *p_widget);
    // Gives every widget the form's width, or its size hint where that is wider; again after
    // every change of the texts. A container added after its children grows with them.
    void fit() const;

private:
    QVector<QPair<QPointer<QWidget>, int>> m_formWidths;
};
