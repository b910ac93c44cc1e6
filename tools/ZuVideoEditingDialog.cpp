/*
 * Edits the video settings of one media at a time, chosen from a tree of the media list. The
 * dialog holds `settings` as a working copy of that media's videoEditingSettings, next to a source
 * player, an output player and tool pages for crop and zoom, rotate and mirror, effects, enhance,
 * watermark and stereo 3D. Changes stay in the working copy until Apply, which writes them to this
 * media, or Apply to all, which writes them to every media in the tree. Switching media, Close,
 * the window's close button and Escape all ask about unapplied changes. While ControlsUpdate is
 * active, code can write controls without the tree's current-item slot reacting.
 */
#include "tools/ZuVideoEditingDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidgetItem>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "tools/ZuPreviewPositionMap.h"
#include "ui_ZuVideoEditingDialog.h"
#include "widgets/ZuMessagePopup.h"
#include "widgets/ZuTextWidthFitter.h"

// Saves the previous flag and puts it back on destruction, so nested guards, such as those in the
// recursive buildMediaTree, do not clear the flag too early.
ZuVideoEditingDialog::ControlsUpdate::ControlsUpdate(ZuVideoEditingDialog *p_dialog)
    : m_dialog(p_dialog), m_previous(p_dialog->updatingControls)
{
    m_dialog->updatingControls = true;
}

ZuVideoEditingDialog::ControlsUpdate::~ControlsUpdate()
{
    m_dialog->updatingControls = m_previous;
}

ZuVideoEditingDialog::ZuVideoEditingDialog(QWidget *p_parent, ZuMedia *p_media, int p_page,
                                           ZuMediaList *p_list)
    : QDialog(p_parent), ui(new Ui::ZuVideoEditingDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ZuApplication::decorateWindow(this);
    // Enter in a spin box or line edit must not press a button of the dialog.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    static const char *const sampleFiles[4] = {":/icons/enhance/sharpen.png", ":/icons/enhance/histeq.png",
                                               ":/icons/enhance/denoise.png",
                                               ":/icons/enhance/stabilise.png"};
    for (int i = 0; i < 4; ++i) {
        enhanceSampleImages[i].load(sampleFiles[i]);
    }
    // The dialog filters the events of the four enhance options and their descriptions; the
    // descriptions also receive hover events.
    for (QWidget *widget : {static_cast<QWidget *>(ui->enhance_sharpen),
                            static_cast<QWidget *>(ui->enhance_sharpen_description),
                            static_cast<QWidget *>(ui->enhance_optimize_brightness_contrast),
                            static_cast<QWidget *>(ui->enhance_optimize_brightness_contrast_description),
                            static_cast<QWidget *>(ui->enhance_denoise),
                            static_cast<QWidget *>(ui->enhance_denoise_description),
                            static_cast<QWidget *>(ui->enhance_deshake),
                            static_cast<QWidget *>(ui->enhance_deshake_description)}) {
        widget->installEventFilter(this);
    }
    for (QWidget *label : {static_cast<QWidget *>(ui->enhance_sharpen_description),
                           static_cast<QWidget *>(ui->enhance_optimize_brightness_contrast_description),
                           static_cast<QWidget *>(ui->enhance_denoise_description),
                           static_cast<QWidget *>(ui->enhance_deshake_description)}) {
        label->setAttribute(Qt::WA_Hover);
    }

    setSoundControls();
    if (ZuAppSettings *appSettings = ZuApplication::instance()->settings()) {
        m_connections << connect(appSettings, &ZuAppSettings::sAudioMutedChanged, ui->audio,
                                 &QPushButton::setChecked);
        m_connections << connect(appSettings, &ZuAppSettings::sAudioVolumeChanged, ui->volume,
                                 [this](double p_volume) {
                                     // The volume arrives as a fraction, scaled to the slider's
                                     // maximum, e.g. 0.5 with a maximum of 100 gives 50.
                                     ui->volume->setSliderPosition(int(ui->volume->maximum() * p_volume));
                                 });
    }
    // buildMediaTree must run before setMedia, because setMedia enables Previous and Next from the
    // tree's current item. showToolPage comes last, because the page it picks depends on the media
    // and its output streams.
    resetState();
    connectPlayers();
    setUpPages();
    fitTexts();
    ui->video_player_dst_watermark->setLogoVisible(false);

    buildMediaTree(p_list, nullptr, p_media);
    setMedia(p_media);
    showToolPage(p_page);
    // The form's layout fixed the window's content to the size of all pages side by side
    // while the frame was put around it; sized again now to the page shown, the window does
    // not first appear at twice its width, off the screen.
    for (QWidget *widget = ui->category_settings; widget != this; widget = widget->parentWidget()) {
        widget->updateGeometry();
    }
    ui->horizontalLayout_3->invalidate();
    ui->horizontalLayout_3->activate();
}

void ZuVideoEditingDialog::fitTexts()
{
    ZuTextWidthFitter fitter;
    QWidget *const pages[] = {ui->settings_empty,   ui->settings_crop_zoom, ui->settings_rotate_mirror,
                              ui->settings_effects, ui->settings_enhance,   ui->settings_watermark,
                              ui->settings_stereo3d};
    // The fixed-width labels and buttons first: the pages then grow with them.
    for (QWidget *page : pages) {
        fitter.addFixedWidthTexts(page);
    }
    fitter.add({ui->category_settings_reset_all, ui->category_settings_reset, ui->apply_to_all, ui->apply});
    for (QWidget *page : pages) {
        fitter.add(page);
    }
    fitter.fit();
}

ZuVideoEditingDialog::~ZuVideoEditingDialog()
{
    // The stored settings connections go first, so mute and volume signals cannot reach the form
    // while it is torn down.
    forgetPlaybackConnections();
    // The players stop before the form goes, so no signal reaches a half-destroyed dialog.
    ui->video_player_src->closeMedia();
    ui->video_player_dst->closeMedia();
    delete ui;
}

void ZuVideoEditingDialog::forgetPlaybackConnections()
{
    // Disconnects every stored connection and empties the list, so a second call does nothing.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections)) {
        disconnect(connection);
    }
    m_connections.clear();
}

// Fills the tree recursively; only the top call, with a null parent, clears it. Each media or
// group gets an item with its name and its list item pointer under Qt::UserRole; the current-item
// slot and applyToItem later read that pointer back. Any other list item is skipped together with
// its children. The guard keeps setCurrentItem on the selected media from triggering the
// current-item slot.
void ZuVideoEditingDialog::buildMediaTree(ZuMediaList *p_list, QTreeWidgetItem *p_parentItem,
                                          ZuMedia *p_selectedMedia)
{
    ControlsUpdate guard(this);
    if (!p_parentItem) {
        ui->media_tree_list->clear();
        ui->media_tree_list->setIconSize(QSize(32, 32));
    }
    if (!p_list) {
        return;
    }
    for (int i = 0; i < p_list->count(); ++i) {
        ZuMediaListItem *listItem = p_list->itemAt(i);
        auto *itemMedia = qobject_cast<ZuMedia *>(listItem);
        auto *group = qobject_cast<ZuMediaGroup *>(listItem);
        if (!itemMedia && !group) {
            continue;
        }
        auto *treeItem =
            p_parentItem ? new QTreeWidgetItem(p_parentItem) : new QTreeWidgetItem(ui->media_tree_list);
        QString text;
        if (itemMedia) {
            // A media's text is its base name, plus a dot and the suffix when it has one.
            text = itemMedia->suffix().isEmpty() ? itemMedia->baseName()
                                                 : itemMedia->baseName() + "." + itemMedia->suffix();
        } else {
            text = group->name();
        }
        treeItem->setText(0, text);
        treeItem->setToolTip(0, text);
        treeItem->setSizeHint(0, QSize(0, 32));
        if (listItem->hasPreviewImage()) {
            treeItem->setIcon(0, QIcon(QPixmap::fromImage(*listItem->previewImage())));
        }
        treeItem->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(listItem)));
        treeItem->setExpanded(true);
        if (itemMedia && itemMedia == p_selectedMedia) {
            treeItem->setSelected(true);
            ui->media_tree_list->setCurrentItem(treeItem);
        }
        buildMediaTree(&listItem->childList(), treeItem, p_selectedMedia);
    }
}

void ZuVideoEditingDialog::resetState()
{
    // Puts the working copy and the per-mode fields back to their starting values, and leaves the
    // position slider and transport buttons disabled, stopped and at zero.
    settings = ZuVideoEditingSettings();
    sourcePlaying = false;
    outputPlaying = false;
    toolPage = ToolPageNone;
    stereo3DModeOnEnable = 3;
    stereo3DAnaglyphMode = 3;
    stereo3DSplitMode = 15;
    stereo3DSpecialMode = 19;
    aspectRatioModeOnPreserve = 1;
    watermarkTypeOnEnable = 1;

    ui->position->setSliderPosition(0);
    ui->position->setEnabled(false);
    ui->position->setHighlightedRange(ui->position->minimum(), ui->position->maximum());
    for (QWidget *button : {ui->prev, ui->play, ui->pause, ui->next_frame, ui->stop, ui->next}) {
        button->setEnabled(false);
    }
    ui->play->setVisible(true);
    ui->pause->setVisible(false);
    const QString zero = ZuTimeValue::toString(0, false, false);
    ui->current->setText(zero);
    ui->end->setText(zero);
}

void ZuVideoEditingDialog::setMedia(ZuMedia *p_media)
{
    // Both players close before the working copy is replaced. A null media leaves the dialog reset
    // and empty.
    ui->video_player_src->closeMedia();
    ui->video_player_dst->closeMedia();
    resetState();
    media = p_media;

    if (media) {
        settings = media->videoEditingSettings();
        ui->end->setText(ZuTimeValue::toString(media->rangeDuration(), false, false));
        const ZuPreviewPositionMap map = ZuPreviewPositionMap::fromMedia(media);
        // When the media has a clip, the slider highlights that range and starts at its beginning.
        if (map.hasClip) {
            const QPair<int, int> highlight =
                map.clipHighlight(ui->position->minimum(), ui->position->maximum());
            ui->position->setHighlightedRange(highlight.first, highlight.second);
            ui->position->setSliderPosition(highlight.first);
        }
        ui->video_player_src->playMedia(
            ZuMedia::sourcePlayCommandLine(media, false, true, true).text().toStdWString());
        // The media's own record equals the working copy here, so its line shows the copy.
        ui->video_player_dst->playMedia(ZuMedia::commandLine(media, true, false).text().toStdWString());

        ControlsUpdate guard(this);
        ui->cutout_x->setRange(0, media->width());
        ui->cutout_width->setRange(0, media->width());
        ui->cutout_y->setRange(0, media->height());
        ui->cutout_height->setRange(0, media->height());
    }
    // Player layout waits until the dialog is shown; resizeEvent handles it after that.
    if (!isHidden()) {
        layoutSourcePlayer();
        layoutOutputPlayer();
        layoutWatermarkPlayer();
    }
    ui->prev->setEnabled(previousMediaItem() != nullptr);
    ui->next->setEnabled(nextMediaItem() != nullptr);
    updateInfo();
}

bool ZuVideoEditingDialog::outputHasVideo() const
{
    return media && media->outputVideoStreamCount(true, false, true) > 0;
}

bool ZuVideoEditingDialog::outputHasAudio() const
{
    return media && media->outputAudioStreamCount(true, false, true) > 0;
}

void ZuVideoEditingDialog::showToolPage(int p_page)
{
    // The page shown may differ from the one asked for, because shownPage is told whether there is
    // a media and whether the output has video and audio. toolPage then indexes the pages array,
    // so the array's order must match the page numbers.
    toolPage =
        ZuVideoEditingToolPages::shownPage(media != nullptr, outputHasVideo(), outputHasAudio(), p_page);
    QWidget *const pages[] = {ui->settings_empty,   ui->settings_crop_zoom, ui->settings_rotate_mirror,
                              ui->settings_effects, ui->settings_enhance,   ui->settings_watermark,
                              ui->settings_stereo3d};
    for (QWidget *page : pages) {
        page->setEnabled(false);
        page->setVisible(false);
    }
    pages[toolPage]->setEnabled(true);
    pages[toolPage]->setVisible(true);
    updateToolButtons();
    updatePageControls();
    updatePlayerViews();
}

void ZuVideoEditingDialog::updateToolButtons()
{
    const bool video = outputHasVideo();
    QPushButton *const buttons[] = {ui->tool_edit_crop,    ui->tool_edit_rotate_mirror, ui->tool_edit_effect,
                                    ui->tool_edit_enhance, ui->tool_edit_watermark,     ui->tool_edit_3d};
    // Button i stands for page i + 1, after the empty page. Without output video, only the effects
    // button can be enabled, and only when the output has audio.
    for (int i = 0; i < 6; ++i) {
        const int page = i + 1;
        buttons[i]->setEnabled(video || (page == ToolPageEffects && outputHasAudio()));
        buttons[i]->setChecked(page == toolPage);
    }
}

void ZuVideoEditingDialog::updatePageControls()
{
    // Each page writes its controls from the working copy here.
    ControlsUpdate guard(this);
    // The rotate and mirror page has no branch here.
    switch (toolPage) {
    case ToolPageCropZoom:
        updateCropZoomPage();
        break;
    case ToolPageEffects:
        updateEffectsPage();
        break;
    case ToolPageEnhance:
        updateEnhancePage();
        break;
    case ToolPageWatermark:
        updateWatermarkPage();
        break;
    case ToolPageStereo3D:
        updateStereo3DPage();
        break;
    default:
        break;
    }
}

void ZuVideoEditingDialog::on_tool_edit_crop_clicked()
{
    showToolPage(ToolPageCropZoom);
}

void ZuVideoEditingDialog::on_tool_edit_rotate_mirror_clicked()
{
    showToolPage(ToolPageRotateMirror);
}

void ZuVideoEditingDialog::on_tool_edit_effect_clicked()
{
    showToolPage(ToolPageEffects);
}

void ZuVideoEditingDialog::on_tool_edit_enhance_clicked()
{
    showToolPage(ToolPageEnhance);
}

void ZuVideoEditingDialog::on_tool_edit_watermark_clicked()
{
    showToolPage(ToolPageWatermark);
}

void ZuVideoEditingDialog::on_tool_edit_3d_clicked()
{
    showToolPage(ToolPageStereo3D);
}

// Steps only among siblings, e.g. the last child of a group gives null, so Next is disabled there
// instead of leaving the group.
QTreeWidgetItem *ZuVideoEditingDialog::nextMediaItem() const
{
    QTreeWidgetItem *current = ui->media_tree_list->currentItem();
    if (!current) {
        return nullptr;
    }
    if (QTreeWidgetItem *parent = current->parent()) {
        const int index = parent->indexOfChild(current);
        return index + 1 < parent->childCount() ? parent->child(index + 1) : nullptr;
    }
    const int index = ui->media_tree_list->indexOfTopLevelItem(current);
    return index + 1 < ui->media_tree_list->topLevelItemCount() ? ui->media_tree_list->topLevelItem(index + 1)
                                                                : nullptr;
}

QTreeWidgetItem *ZuVideoEditingDialog::previousMediaItem() const
{
    QTreeWidgetItem *current = ui->media_tree_list->currentItem();
    if (!current) {
        return nullptr;
    }
    if (QTreeWidgetItem *parent = current->parent()) {
        const int index = parent->indexOfChild(current);
        return index > 0 ? parent->child(index - 1) : nullptr;
    }
    const int index = ui->media_tree_list->indexOfTopLevelItem(current);
    return index > 0 ? ui->media_tree_list->topLevelItem(index - 1) : nullptr;
}

void ZuVideoEditingDialog::selectTreeItem(QTreeWidgetItem *p_item)
{
    if (!p_item) {
        return;
    }
    ui->media_tree_list->clearSelection();
    p_item->setSelected(true);
    // Making the item current triggers on_media_tree_list_currentItemChanged, which switches the
    // media or asks about unapplied changes.
    ui->media_tree_list->setCurrentItem(p_item);
}

void ZuVideoEditingDialog::on_prev_clicked()
{
    selectTreeItem(previousMediaItem());
}

void ZuVideoEditingDialog::on_next_clicked()
{
    selectTreeItem(nextMediaItem());
}

bool ZuVideoEditingDialog::hasUnappliedChanges() const
{
    // Unapplied means the working copy differs from the media's stored settings; with no media
    // this is false.
    return media && !(settings == media->videoEditingSettings());
}

int ZuVideoEditingDialog::askToApplyChanges()
{
    const int answer = QMessageBox::warning(
        this, tr("Warning"), tr("Some parameters have been changed.\nDo you want to apply the changes?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    // Focus returns to the dialog after the box. Yes applies here, and the answer is returned so
    // the caller decides whether to go on.
    setFocus(Qt::OtherFocusReason);
    if (answer == QMessageBox::Yes) {
        on_apply_clicked();
    }
    return answer;
}

void ZuVideoEditingDialog::on_media_tree_list_currentItemChanged(QTreeWidgetItem *p_current,
                                                                 QTreeWidgetItem *p_previous)
{
    // Ignored while the tree is being built or an item is being reselected under a guard.
    if (updatingControls) {
        return;
    }
    ZuMedia *newMedia = nullptr;
    if (p_current) {
        newMedia = qobject_cast<ZuMedia *>(
            static_cast<ZuMediaListItem *>(p_current->data(0, Qt::UserRole).value<void *>()));
    }
    if (newMedia == media) {
        return;
    }
    // On Cancel the tree has already moved on, so the previous item is reselected on a later
    // event-loop turn, under a guard so this slot does not run again. On No, setMedia reloads the
    // working copy, which drops the changes.
    if (hasUnappliedChanges() && askToApplyChanges() == QMessageBox::Cancel) {
        itemToReselect = p_previous;
        QTimer::singleShot(0, this, [this]() {
            QTreeWidgetItem *item = itemToReselect;
            itemToReselect = nullptr;
            if (item) {
                ControlsUpdate guard(this);
                selectTreeItem(item);
            }
        });
        return;
    }
    // The page number is kept across the switch, because setMedia resets toolPage.
    const int page = toolPage;
    setMedia(newMedia);
    showToolPage(page);
}

void ZuVideoEditingDialog::applyWorkingCopy()
{
    media->setVideoEditingSettings(settings, false, false);
}

void ZuVideoEditingDialog::on_apply_clicked()
{
    if (!media) {
        return;
    }
    applyWorkingCopy();
    showPopupMessage(tr("Settings applied"));
}

// Visits every item below p_item as well. Groups are not changed themselves, but the media inside
// them are.
void ZuVideoEditingDialog::applyToItem(QTreeWidgetItem *p_item, bool p_resetCutout)
{
    auto *listItem = static_cast<ZuMediaListItem *>(p_item->data(0, Qt::UserRole).value<void *>());
    if (auto *itemMedia = qobject_cast<ZuMedia *>(listItem)) {
        itemMedia->setVideoEditingSettings(settings, true, p_resetCutout);
    }
    for (int i = 0; i < p_item->childCount(); ++i) {
        applyToItem(p_item->child(i), p_resetCutout);
    }
}

void ZuVideoEditingDialog::on_apply_to_all_clicked()
{
    if (!media) {
        return;
    }
    // Whether the cutout covers the full frame is decided once, against the current media, and
    // that result is used for every item.
    const bool resetCutout = settings.isCutoutRectFullFrame(media);
    for (int i = 0; i < ui->media_tree_list->topLevelItemCount(); ++i) {
        applyToItem(ui->media_tree_list->topLevelItem(i), resetCutout);
    }
    showPopupMessage(tr("Settings applied to all"));
}

void ZuVideoEditingDialog::on_category_settings_reset_clicked()
{
    if (!playersRunning()) {
        return;
    }
    // Resets only the current page's part of the working copy. The media keeps its settings until
    // Apply, so Close still asks about the reset.
    switch (toolPage) {
    case ToolPageCropZoom:
        settings.resetCropAndZoom(media);
        updatePageControls();
        updateOutputVideoFilter();
        break;
    case ToolPageRotateMirror:
    case ToolPageStereo3D:
        if (toolPage == ToolPageRotateMirror) {
            settings.resetOrientation();
        } else {
            settings.resetStereo3D();
        }
        updatePageControls();
        updateOutputVideoFilter();
        if (!isHidden()) {
            layoutOutputPlayer();
            layoutWatermarkPlayer();
        }
        break;
    case ToolPageEffects:
        settings.resetEffects();
        updatePageControls();
        updateOutputVideoFilter();
        updateOutputAudioFilter();
        break;
    case ToolPageEnhance:
        settings.resetEnhancements();
        updatePageControls();
        updateOutputVideoFilter();
        break;
    case ToolPageWatermark:
        settings.resetWatermark();
        updatePageControls();
        updateOutputVideoFilter();
        break;
    default:
        break;
    }
    showPopupMessage(tr("Settings reset"));
}

void ZuVideoEditingDialog::on_category_settings_reset_all_clicked()
{
    if (!playersRunning()) {
        return;
    }
    settings.reset(media);
    updatePageControls();
    updateOutputVideoFilter();
    updateOutputAudioFilter();
    if (!isHidden()) {
        layoutOutputPlayer();
        layoutWatermarkPlayer();
    }
    showPopupMessage(tr("All settings reset"));
}

void ZuVideoEditingDialog::showPopupMessage(const QString &p_text)
{
    const QRect area = ui->video_player_views->rect();
    // Centred over the player views, 30 pixels above their middle.
    const QPoint centre(area.width() / 2, area.height() / 2 - 30);
    ZuMessagePopup::showMessage(this, 2000, p_text, ui->video_player_views->mapToGlobal(centre));
}

void ZuVideoEditingDialog::on_close_clicked()
{
    if (hasUnappliedChanges()) {
        // Yes has already applied the changes in askToApplyChanges; No closes without them; Cancel
        // keeps the dialog open.
        const int answer = askToApplyChanges();
        if (answer == QMessageBox::Yes) {
            accept();
        } else if (answer == QMessageBox::No) {
            QDialog::reject();
        }
        return;
    }
    QDialog::reject();
}

void ZuVideoEditingDialog::closeEvent(QCloseEvent *p_event)
{
    // The close is ignored here and left to on_close_clicked, so the window's close button also
    // asks about unapplied changes.
    p_event->ignore();
    on_close_clicked();
}

void ZuVideoEditingDialog::keyPressEvent(QKeyEvent *p_event)
{
    // Escape goes through Close, so unapplied changes are asked about, not lost.
    if (p_event->matches(QKeySequence::Cancel)) {
        p_event->accept();
        on_close_clicked();
        return;
    }
    QDialog::keyPressEvent(p_event);
}

void ZuVideoEditingDialog::resizeEvent(QResizeEvent *p_event)
{
    QDialog::resizeEvent(p_event);
    if (!isHidden()) {
        layoutPlayersAndSample();
    }
    // The dialog is centred again after every resize.
    centreOnScreen();
}

void ZuVideoEditingDialog::centreOnScreen()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // For example, an available area of 1920×1040 at (0,0) and a dialog of 1200×800 move it to
    // (360,120).
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void ZuVideoEditingDialog::showEvent(QShowEvent *p_event)
{
    QDialog::showEvent(p_event);
    updatePlayerViews();
}
