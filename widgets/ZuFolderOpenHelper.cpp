/*
 * Asks ZuFolderOpener to open the folder. When that fails, it shows a modal warning with the path
 * in native separators and returns false.
 */
#include "widgets/ZuFolderOpenHelper.h"

#include <QDir>
#include <QMessageBox>

#include "platform/ZuFolderOpener.h"

bool ZuFolderOpenHelper::open(QWidget *p_parent, const QString &p_folder)
{
    if (ZuFolderOpener::open(p_folder)) {
        return true;
    }
    QMessageBox::warning(p_parent, tr("Warning"),
                         tr("The folder \"%1\"\ncould not be opened: no program to show folders was found.")
                             .arg(QDir::toNativeSeparators(p_folder)),
                         QMessageBox::Ok);
    return false;
}
