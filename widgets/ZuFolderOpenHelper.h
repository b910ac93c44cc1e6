#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Opens a folder in the desktop's file manager for a window's button or menu entry, and
// tells the user when no program could be asked to show it.
class ZuFolderOpenHelper
{
    Q_DECLARE_TR_FUNCTIONS(ZuFolderOpenHelper)

public:
    // False when the folder could not be opened; the user has then been told in a modal
    // warning over p_parent.
    static bool open(QWidget *p_parent, const QString &p_folder);
};
