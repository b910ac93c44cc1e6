#pragma once

#include <QStringList>

class QListWidget;
class QWidget;

// Finds the texts a window shows cut: a label, button, check box or radio button narrower
// (or, wrapped, lower) than its text needs, a combo box narrower than its longest entry,
// a header section narrower than its title. Only widgets that are shown are measured; each
// finding names the widget, its text and both widths.
class ZuTestTextFit
{
public:
    static QStringList cutTexts(QWidget *p_window);
    // The rows of a preset chooser's list, whose names and descriptions its delegate paints.
    static QStringList cutChooserRows(QListWidget *p_list);
};
