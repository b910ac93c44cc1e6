#pragma once

#include <functional>
#include <initializer_list>

#include <QPointer>
#include <QVector>
#include <QWidget>

// Widgets whose forms fix their widths for the English texts and for a narrower font than
// Linux desktops use: a longer translation ("Konvertieren") would be cut off. Each keeps
// the form's width unless its text (a combo box: its longest entry) needs more.
class ZuTextWidthFitter
{
public:
    // Remembers the widgets with the widths their forms gave them (their minimum widths).
    void add(std::initializer_list<QWidget *> p_widgets);
    void add(QWidget *p_widget);
    // A widget that needs less than its size hint (a combo box whose longest entries are
    // read in its opened list only): p_neededWidth measures what it needs, at every fit.
    void add(QWidget *p_widget, std::function<int()> p_neededWidth);
    // Adds every label, button and combo box under the widget whose form fixed its width
    // (minimum and maximum alike) and that shows a text or has entries.
    void addFixedWidthTexts(QWidget *p_root);
    // Gives every widget the form's width, or its size hint where that is wider (for a
    // wrapping label: its longest word); again after every change of the texts. A container
    // added after its children grows with them.
    void fit() const;

    // Adds and fits at once, for a window whose texts do not change while it is open.
    static void fitFixedWidthTexts(QWidget *p_root);

private:
    struct Fitted
    {
        QPointer<QWidget> widget;
        int formWidth;
        std::function<int()> neededWidth;
    };
    QVector<Fitted> m_fitted;
};
