#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include "mainwindow/ZuFailedMediaToAddDialog.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "platform/ZuUndecodableNames.h"
#include "widgets/ZuLayoutBatch.h"
#include "ui_ZuMainWindow.h"

namespace {

// Rows are built on the GUI thread; this much of it per turn, with the layout and painting
// that follow, keeps the window answering well within a tenth of a second.
constexpr int kInsertSliceMilliseconds = 20;
constexpr int kLabelLength = 60;

// Whether a dropped local path is a folder. A file manager drops a name that is not valid
// UTF-8 with its bytes percent-encoded; decoded, they become U+FFFD and the path names
// nothing, so the bytes themselves tell what is there.
bool isDroppedFolder(const QUrl &p_url, const QString &p_location)
{
    const QFileInfo info(p_location);
    if (info.isDir()) {
        return true;
    }
    if (!p_url.isLocalFile() || info.exists() || !p_location.contains(QChar::ReplacementCharacter)) {
        return false;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(p_url.path(QUrl::FullyEncoded).toLatin1());
    return ZuUndecodableNames::kindAt(bytes) == ZuUndecodableNames::Folder;
}

} // namespace

void ZuMainWindow::on_add_media_file_clicked()
{
    openAddMediaFilesDialog();
}

void ZuMainWindow::on_mediaListContextMenu_action_add_file_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    openAddMediaFilesDialog();
}

void ZuMainWindow::on_mediaListContextMenu_action_add_file_triggered()
{
    openAddMediaFilesDialog();
}

void ZuMainWindow::on_add_media_folder_clicked()
{
    openAddMediaFolderDialog();
}

void ZuMainWindow::on_mediaListContextMenu_action_add_folder_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    openAddMediaFolderDialog();
}

void ZuMainWindow::on_mediaListContextMenu_action_add_folder_triggered()
{
    openAddMediaFolderDialog();
}

void ZuMainWindow::openAddMediaFilesDialog()
{
    QFileDialog dialog(this, QString(), QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::Detail);
    QVector<MediaEntry> entries;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString &file : dialog.selectedFiles()) {
            entries.append({file, MediaEntry::File});
        }
    }
    takeFocusBack();
    if (!entries.isEmpty()) {
        addMedia(entries);
    }
}

void ZuMainWindow::openAddMediaFolderDialog()
{
    QFileDialog dialog(this, QString(), QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setViewMode(QFileDialog::Detail);
    QVector<MediaEntry> entries;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        entries.append({dialog.selectedFiles().first(), MediaEntry::Folder});
    }
    takeFocusBack();
    if (!entries.isEmpty()) {
        addMedia(entries);
    }
}

void ZuMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        (event->possibleActions() & Qt::MoveAction)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void ZuMainWindow::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls() || event->mimeData()->urls().isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    QVector<MediaEntry> entries;
    for (const QUrl &url : event->mimeData()->urls()) {
        // A local URL becomes its decoded absolute path; anything else goes whole to the probe.
        const QString location = url.isLocalFile() ? url.toLocalFile() : url.toString();
        entries.append({location, isDroppedFolder(url, location) ? MediaEntry::Folder : MediaEntry::File});
    }
    // The drag source waits for the drop to return: add from the event loop.
    QTimer::singleShot(0, this, [this, entries] { addMedia(entries); });
}

void ZuMainWindow::expandMediaEntries(const QVector<MediaEntry> &p_entries, QVector<MediaEntry> &p_files)
{
    QSet<QString> visited;
    ZuMediaAdder::expand(p_entries, visited,
                         [&p_files](const MediaEntry &p_file) { p_files.append(p_file); });
}

QString ZuMainWindow::progressLabelText(const QString &p_location)
{
    return p_location.size() > kLabelLength ? QStringLiteral("...") + p_location.right(kLabelLength)
                                            : p_location;
}

void ZuMainWindow::addMedia(const QVector<MediaEntry> &p_entries)
{
    // One road at a time; a second request (a drop during a road) waits for none and is
    // refused, which the user sees as nothing happening.
    if (m_adder || p_entries.isEmpty()) {
        return;
    }
    deselectAll();
    m_addFailures.clear();
    m_closing = false;

    ZuMediaAdder adder;
    if (m_probeThreadCount > 0) {
        adder.setProbeThreadCount(m_probeThreadCount);
    }
    m_adder = &adder;

    QProgressDialog progress(this);
    progress.setLabelText(QString());
    progress.setCancelButtonText(tr("Cancel"));
    progress.setRange(0, 0);
    progress.setWindowTitle(tr("Add media files"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    progress.setMinimumWidth(400);
    progress.setMaximumWidth(400);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(0);
    m_addProgress = &progress;

    QEventLoop loop;
    // The Cancel button, and Escape or a close, which reject the dialog.
    connect(&progress, &QProgressDialog::canceled, &adder, &ZuMediaAdder::cancel);
    connect(&progress, &QProgressDialog::rejected, &adder, &ZuMediaAdder::cancel);
    connect(&adder, &ZuMediaAdder::sFound, &progress, [&progress](int p_count) {
        if (p_count > progress.maximum()) {
            progress.setMaximum(p_count);
        }
    });
    connect(&adder, &ZuMediaAdder::sResultsReady, this, &ZuMainWindow::insertAddedResults);
    connect(&adder, &ZuMediaAdder::sFinished, &loop, &QEventLoop::quit);
    adder.start(p_entries);
    // Shown before the walk has found anything, so a slow folder never looks frozen.
    progress.show();
    if (!adder.isFinished()) {
        loop.exec();
    }
    m_adder = nullptr;
    finishAdding();
    m_addProgress = nullptr;
}

void ZuMainWindow::insertAddedResults()
{
    if (!m_adder || m_adder->isCancelled()) {
        return;
    }
    // The progress dialog's setValue processes events, which may bring more results here
    // while this runs: they are taken on the next turn.
    if (m_inserting) {
        m_insertPending = true;
        return;
    }
    m_insertPending = false;
    m_inserting = true;
    QElapsedTimer slice;
    slice.start();
    bool more = false;
    QString lastLocation;
    {
        // The rows of the whole slice are laid out once, when it ends.
        const ZuLayoutBatch batch(ui->medialist_contents->layout());
        m_rowControlsWhenShown = true;
        while (m_adder && !m_adder->isCancelled()) {
            if (slice.elapsed() >= kInsertSliceMilliseconds) {
                more = true;
                break;
            }
            const QVector<ZuMediaAdder::Result> results = m_adder->takeReady(1);
            if (results.isEmpty()) {
                break;
            }
            const ZuMediaAdder::Result &result = results.first();
            lastLocation = result.location;
            if (ui->medialist->isHidden()) {
                ui->first_steps->hide();
                ui->medialist->show();
            }
            QString reason = result.reason;
            if (!result.media || !insertProbedMedia(result.media, &reason)) {
                m_addFailures.append({result.location, reason});
            }
        }
        m_rowControlsWhenShown = false;
    }
    buildRowsInView();
    // Once per slice: a modal progress dialog processes events in setValue, and a relayout
    // of every row after each new one would make adding quadratic.
    if (m_addProgress && m_adder && !lastLocation.isEmpty()) {
        m_addProgress->setLabelText(progressLabelText(lastLocation));
        m_addProgress->setValue(m_adder->takenCount());
    }
    m_inserting = false;
    // More may be waiting: go on after the window has painted and taken input.
    if ((more || m_insertPending) && m_adder) {
        QTimer::singleShot(0, m_adder, [this] { insertAddedResults(); });
    }
}

void ZuMainWindow::finishAdding()
{
    if (m_addProgress) {
        m_addProgress->setValue(m_addProgress->maximum());
        // A finished progress window left up would stand behind the failure dialog, which
        // bears the same title.
        m_addProgress->hide();
    }
    takeFocusBack();
    refreshAfterMediaListChange();
    updateToolButtons();
    if (!m_addFailures.isEmpty() && !m_closing) {
        ZuFailedMediaToAddDialog dialog(this);
        dialog.setFailedItems(m_addFailures, false);
        dialog.exec();
        takeFocusBack();
    }
    m_addFailures.clear();
}

bool ZuMainWindow::addMediaFile(const MediaEntry &p_entry, QString *p_reason)
{
    if (p_reason) {
        p_reason->clear();
    }
    if (p_entry.type != MediaEntry::File) {
        if (p_reason) {
            *p_reason = tr("Media type must be file.");
        }
        return false;
    }
    ZuMedia *media = ZuMedia::createFromFile(p_entry.location, p_reason, false);
    return media && insertProbedMedia(media, p_reason);
}

bool ZuMainWindow::insertProbedMedia(ZuMedia *p_media, QString *p_reason)
{
    if (insertMediaListItem(p_media, nullptr, true)) {
        return true;
    }
    if (p_reason) {
        *p_reason = tr("Could not add media to list.");
    }
    delete p_media;
    return false;
}

void ZuMainWindow::generateNextPreviewImage()
{
    for (ZuMediaListItemWidget *row : rowWidgets()) {
        ZuMedia *media = row->media();
        if (!media) {
            continue;
        }
        if (media->previewState() == PreviewStateGenerating) {
            return;
        }
        if (media->previewState() == PreviewStatePending) {
            media->generatePreviewImage();
            return;
        }
    }
}
