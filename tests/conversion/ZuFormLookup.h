#pragma once

#include <QPushButton>
#include <QWidget>

// Finds a widget of a form by its object name.
template <typename T> T *formChild(const QWidget *p_parent, const char *p_name)
{
    return p_parent->findChild<T *>(QString::fromLatin1(p_name));
}

// A button of a dialog's bottom row, not the title bar's button of the same name.
inline QPushButton *formButton(const QWidget *p_dialog, const char *p_name)
{
    return formChild<QWidget>(p_dialog, "bot_area")->findChild<QPushButton *>(QString::fromLatin1(p_name));
}
