/*
 * Adds a DVD's titles to the media list. addDvd reads the disc from a drive, a folder or a single
 * IFO file, warns and stops on a failed or copy-protected read, then hands the result to
 * addDvdTitles. That method builds one media per title under a modal, cancellable progress dialog.
 * If any were built, it puts them in one new group at the end of the top-level list, and it lists
 * the titles that failed afterwards.
 */
#include <memory>

#include <QMessageBox>
#include <QProgressDialog>

#include "mainwindow/ZuFailedMediaToAddDialog.h"
#include "mainwindow/ZuMainWindow.h"
#include "media/ZuDVDIfoParser.h"
#include "media/ZuDVDInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "ui_ZuMainWindow.h"

void ZuMainWindow::addDvd(const QString &p_source, int p_kind)
{
    if (p_source.isEmpty()) {
        return;
    }
    QString message;
    // Owns the parsed disc for the rest of this call; addDvdTitles gets a plain pointer, and the
    // info is destroyed when addDvd returns.
    std::unique_ptr<ZuDVDInfo> dvd;
    switch (p_kind) {
    case DvdSourceDrive:
        dvd.reset(ZuDVDIfoParser::readDrive(p_source, &message));
        break;
    case DvdSourceFolder:
        dvd.reset(ZuDVDIfoParser::readFolder(p_source, &message));
        break;
    case DvdSourceIfoFile:
        dvd.reset(ZuDVDIfoParser::readIfoFile(p_source, &message));
        break;
    default:
        // An unknown kind returns without any message.
        return;
    }
    // A null result shows the parser's own message; a disc that parsed but is marked copy
    // protected shows a fixed text instead.
    if (!dvd || dvd->copyProtected) {
        QMessageBox::warning(nullptr, tr("Error"),
                             dvd ? tr("Failed to read DVD. DVD is copy protected.") : message,
                             QMessageBox::Ok);
        takeFocusBack();
        return;
    }
    addDvdTitles(dvd.get());
}

void ZuMainWindow::addDvdTitles(ZuDVDInfo *p_dvd)
{
    deselectAll();
    if (!p_dvd || p_dvd->titles.isEmpty()) {
        return;
    }
    ui->first_steps->hide();
    ui->medialist->show();

    QProgressDialog progress(this);
    progress.setLabelText(QString());
    progress.setCancelButtonText(tr("Cancel"));
    progress.setRange(0, p_dvd->titles.size());
    progress.setWindowTitle(tr("Add DVD titles"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    progress.setFixedWidth(400);
    // With auto-reset and auto-close off, reaching the maximum leaves the dialog up through the
    // failure report; close is called at the end.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.show();

    QVector<ZuMedia *> built;
    ZuFailedItems failures;
    for (int i = 0; i < p_dvd->titles.size(); ++i) {
        const ZuDVDTitleInfo &title = p_dvd->titles.at(i);
        progress.setValue(i);
        const QString label = tr("Title") + QLatin1Char(' ') + QString::number(title.number);
        progress.setLabelText(label);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QString error;
        if (ZuMedia *media = ZuMedia::createFromDvdTitle(p_dvd, &title, &error)) {
            built.append(media);
        } else {
            failures.append({label, error});
        }
        // Cancel is checked after the title is built, so that title is kept or reported before the
        // loop stops.
        if (progress.wasCanceled()) {
            break;
        }
    }
    if (!built.isEmpty()) {
        auto *group = new ZuMediaGroup(tr("DVD"), MediaGroupDvdTitles, false);
        for (ZuMedia *media : built) {
            group->childList().insertItem(media, -1);
        }
        // No anchor is given, so the group goes after the last top-level entry, and true applies
        // the clipboard preset to each of its media; on failure nothing else holds the group, so
        // it is deleted here.
        if (!insertMediaListItem(group, nullptr, true)) {
            delete group;
        }
    }
    progress.setValue(p_dvd->titles.size());
    takeFocusBack();
    refreshAfterMediaListChange();
    updateToolButtons();
    if (!failures.isEmpty()) {
        ZuFailedMediaToAddDialog dialog(this);
        dialog.setFailedItems(failures, true);
        dialog.exec();
        takeFocusBack();
    }
    progress.close();
}
