/*
 * Opens the cut tool on the single selected row and turns the accepted clips into a cut group of
 * media copies. The group is placed after the media, or in place of the cut group being edited.
 * Selecting a media inside a cut group, or the cut group itself, reopens the tool with that
 * group's clips, and the old group is then replaced.
 */
#include "mainwindow/ZuMainWindow.h"

#include <memory>

#include <QMessageBox>
#include <QTimer>

#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "tools/ZuVideoCutToolDialog.h"
#include "ui_ZuMainWindow.h"

namespace {

// Null, or a media with neither audio nor video streams, gives false, which sends
// on_tool_cut_clicked to its group branch.
bool hasStreams(const ZuMedia *p_media)
{
    return p_media && (p_media->audioStreamCount() > 0 || p_media->videoStreamCount() > 0);
}

// Only the direct parent counts; any other kind of parent, or none, gives null.
ZuMediaGroup *cutGroupOf(const ZuMediaListItem *p_item)
{
    auto *group = dynamic_cast<ZuMediaGroup *>(p_item ? p_item->parentItem() : nullptr);
    return group && group->groupType() == MediaGroupCut ? group : nullptr;
}

} // namespace

void ZuMainWindow::on_tool_cut_clicked()
{
    if (m_selectedWidgets.size() != 1) {
        return;
    }
    ZuMediaListItemWidget *row = m_selectedWidgets.first();
    ZuMedia *media = row->media();
    ZuMediaGroup *oldGroup = nullptr;
    // A media with streams is cut itself; when it sits in a cut group, that group is the one
    // replaced.
    if (hasStreams(media)) {
        oldGroup = cutGroupOf(media);
    } else if (ZuMediaGroup *group = row->mediaGroup()) {
        if (group->groupType() != MediaGroupCut || !group->hasMedia(false)) {
            return;
        }
        oldGroup = group;
        media = dynamic_cast<ZuMedia *>(group->childList().itemAt(0));
        if (!media) {
            return;
        }
    } else {
        return;
    }
    updateVideoPreview();
    // Every position of the tool is a fraction of the length.
    if (media->duration() <= 0 || media->rangeDuration() <= 0) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("The length of this media is unknown, so it cannot be cut."));
        takeFocusBack();
        return;
    }

    // The old group's clips, in list order, preload the dialog; members without a clip are
    // skipped.
    std::vector<const ZuMediaCutClip *> existing;
    if (oldGroup) {
        const ZuMediaList &members = oldGroup->childList();
        for (int i = 0; i < members.count(); ++i) {
            const auto *member = dynamic_cast<const ZuMedia *>(members.itemAt(i));
            if (member && member->cutClip()) {
                existing.push_back(member->cutClip());
            }
        }
    }
    auto dialog = std::make_unique<ZuVideoCutToolDialog>(this, media, oldGroup ? &existing : nullptr);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (accepted) {
        // The old group goes only after the dialog, which still holds its media (clip links,
        // player, a running grab), has gone; the clips are copied out first.
        std::vector<std::unique_ptr<ZuMediaCutClip>> copies;
        for (const ZuMediaCutClip *clip : dialog->clips()) {
            copies.emplace_back(clip->clone(true, true, false));
        }
        dialog.reset();
        // Raw pointers into copies, which keeps them alive through applyCutResult.
        std::vector<const ZuMediaCutClip *> clips;
        for (const auto &copy : copies) {
            clips.push_back(copy.get());
        }
        applyCutResult(media, clips, oldGroup);
    }
    // After a rejection the dialog is destroyed here; after an acceptance it is already gone.
    dialog.reset();
    takeFocusBack();
}

ZuMediaGroup *ZuMainWindow::applyCutResult(ZuMedia *p_media,
                                           const std::vector<const ZuMediaCutClip *> &p_clips,
                                           ZuMediaGroup *p_oldGroup)
{
    if (!p_media) {
        return nullptr;
    }
    // With "Cut" untranslated and base name "holiday", the group is named "Cut-holiday".
    auto *group = new ZuMediaGroup(tr("Cut") + QLatin1Char('-') + p_media->baseName(), MediaGroupCut, true);
    for (const ZuMediaCutClip *clip : p_clips) {
        const ZuMedia *source = clip->media() ? clip->media() : p_media;
        ZuMedia *copy = source->clone(true);
        copy->setMediaType(MediaTypeCutClip);
        // The ending is cut off the output name and the clip name follows it: output "holiday_1"
        // with ending "_1" and clip "A" gives base "holiday" and ending "_1_A".
        const QString ending = source->outputNameEnding();
        copy->setMadeOutputName(source->outputName().chopped(ending.size()),
                                ending + QLatin1Char('_') + clip->name());
        // A refused copy is deleted and its clip skipped, so the group may hold fewer copies than
        // clips.
        if (!group->childList().insertItem(copy, -1)) {
            delete copy;
            continue;
        }
        if (const QImage *picture = clip->snapshotImage()) {
            copy->setPreviewImage(new QImage(*picture));
        }
        copy->setCutClip(clip);
    }
    // The old group is removed only after the new group is in, so a failed insert leaves the list
    // as it was.
    ZuMediaListItem *after = p_oldGroup ? static_cast<ZuMediaListItem *>(p_oldGroup) : p_media;
    if (!insertMediaListItem(group, after, false)) {
        delete group;
        return nullptr;
    }
    if (p_oldGroup) {
        removeMediaListItemWidget(qobject_cast<ZuMediaListItemWidget *>(p_oldGroup->widget()));
    }
    if (auto *row = qobject_cast<ZuMediaListItemWidget *>(group->widget())) {
        selectMediaListItemWidget(row, false, false, false);
    }
    // Deferred to the event loop so the new rows are laid out before scrolling.
    QTimer::singleShot(0, this, &ZuMainWindow::ensureSelectedVisible);
    generateNextPreviewImage();
    return group;
}

void ZuMainWindow::ensureSelectedVisible()
{
    if (m_selectedWidgets.size() == 1) {
        // Keeps a 50-pixel margin around the row on each side.
        ui->medialist->ensureWidgetVisible(m_selectedWidgets.first(), 50, 50);
    }
}
