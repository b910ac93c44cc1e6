/*
 * Keeps the list's row widgets in step with the m_mediaList tree and handles selection on them.
 * insertMediaListItem puts an item into the model and puts one ZuMediaListItemWidget for it, and
 * for each descendant, into the vertical layout as one consecutive run; moveRow and the remove
 * methods change layout and model together, so an item's rows stay together in the layout.
 * Selected rows are kept in m_selectedWidgets, with m_shiftAnchor as the start of Shift ranges,
 * and each change ends in onSelectionChanged, which refreshes the preview, editors and tool
 * buttons. Row controls may be built late by buildRowsInView as rows come into view.
 */
#include <algorithm>
#include <optional>

#include <QMouseEvent>
#include <QSet>
#include <QVBoxLayout>

#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "widgets/ZuLayoutBatch.h"
#include "ui_ZuMainWindow.h"

namespace {

// Whether p_media writes to p_fileName, compared piece by piece without building its file
// name: every row added asks this of every other row.
bool writesTo(const ZuMedia *p_media, const QString &p_fileName)
{
    const QString name = p_media->outputName();
    // The prefix test rejects most rows before the extension is fetched.
    if (!p_fileName.startsWith(name)) {
        return false;
    }
    const QString extension = p_media->outputExtension();
    const QStringRef rest = p_fileName.midRef(name.size());
    // For name 'clip' and extension 'mp4', 'clip.mp4' leaves rest '.mp4'; its length is 4 = 3 + 1,
    // it starts with a dot and it ends in 'mp4', so it matches. 'clip(1).mp4' fails the length
    // test. With no extension, only the bare name matches.
    return extension.isEmpty() ? rest.isEmpty()
                               : rest.size() == extension.size() + 1 && rest.startsWith(QLatin1Char('.')) &&
                                     rest.endsWith(extension);
}

} // namespace

// Returns false without changes when the item is null, when the container's layout is not a
// QVBoxLayout or when the model refuses the item; on success every new row is shown and named
// uniquely.
bool ZuMainWindow::insertMediaListItem(ZuMediaListItem *p_item, ZuMediaListItem *p_after, bool p_applyPreset)
{
    auto *rows = qobject_cast<QVBoxLayout *>(ui->medialist_contents->layout());
    if (!p_item || !rows) {
        return false;
    }
    // The new item joins the top-level list, so the place is found there: after the
    // top-level entry that holds p_after.
    int position = rows->count();
    // Unless a following row is found below, the rows go at the layout's end and -1 is passed to
    // the model as the index.
    int index = -1;
    ZuMediaListItem *anchor = p_after ? p_after->topLevelItem() : nullptr;
    if (anchor && anchor->parentList() == &m_mediaList && anchor->widget()) {
        const int r = anchor->row();
        // Inserting before the next top-level entry's row places the new rows after all of the
        // anchor's descendant rows. For example, with the anchor at model row 2, its rows at
        // layout 2 to 5 and the next entry's row at 6, position is 6 and index is 3. When the
        // anchor is last, the defaults stand.
        ZuMediaListItem *following = m_mediaList.itemAt(r + 1);
        if (following && following->widget()) {
            const int found = rows->indexOf(following->widget());
            if (found >= 0) {
                position = found;
                index = r + 1;
            }
        }
    }
    if (!m_mediaList.insertItem(p_item, index)) {
        return false;
    }

    // The item comes first, then what collectChildItems gathers, and position rises by one per
    // row, so the layout order matches this list.
    QVector<ZuMediaListItem *> items{p_item};
    p_item->collectChildItems(true, items);
    // Held for the whole loop, like the batch in buildRowsInView, so all insertions are laid out
    // together.
    const ZuLayoutBatch batch(rows);
    for (ZuMediaListItem *item : items) {
        // When m_rowControlsWhenShown is set, the row's controls wait for buildRowsInView.
        auto *row =
            new ZuMediaListItemWidget(ui->medialist_contents, item,
                                      m_rowControlsWhenShown ? ZuMediaListItemWidget::Controls::WhenShown
                                                             : ZuMediaListItemWidget::Controls::Now);
        item->setWidget(row);
        row->bindMediaListItem();
        connectMediaListItemWidget(row);
        // qMin keeps the position inside the layout.
        rows->insertWidget(qMin(position, rows->count()), row);
        // Shown where the list ends until the layout places it: shown at the top, it would
        // make the rows in view paint again.
        row->move(0, ui->medialist_contents->height());
        row->show();
        ++position;
        // Each media in the block gets the clipboard preset, not only the top item.
        if (auto *media = qobject_cast<ZuMedia *>(item); media && p_applyPreset) {
            media->setConvertPreset(m_clipboardConvertPresetName, m_clipboardConvertSettings.get());
        }
        // Runs after the preset is set, so the name check sees the settings the row ends with.
        makeConvertDstNameUnique(row);
    }
    ui->medialist_contents->updateGeometry();
    auto *own = static_cast<ZuMediaListItemWidget *>(p_item->widget());
    // Sets the new rows' visibility from the top item's expanded state.
    onExpandRequest(own, own->isExpanded());
    return true;
}

// Every signal a row sends lands on one handler here; disconnectMediaListItemWidget drops them all
// at once.
void ZuMainWindow::connectMediaListItemWidget(ZuMediaListItemWidget *p_widget)
{
    connect(p_widget, &ZuMediaListItemWidget::sRemoveRequest, this, &ZuMainWindow::onRemoveRequest);
    connect(p_widget, &ZuMediaListItemWidget::sMoveUpRequest, this, &ZuMainWindow::onMoveUpRequest);
    connect(p_widget, &ZuMediaListItemWidget::sMoveDownRequest, this, &ZuMainWindow::onMoveDownRequest);
    connect(p_widget, &ZuMediaListItemWidget::sExpandRequest, this, &ZuMainWindow::onExpandRequest);
    connect(p_widget, &ZuMediaListItemWidget::sSelectRequest, this, &ZuMainWindow::selectMediaListItemWidget);
    connect(p_widget, &ZuMediaListItemWidget::sConvertDstNameUniquenessValidationRequest, this,
            &ZuMainWindow::makeConvertDstNameUnique);
    connect(p_widget, &ZuMediaListItemWidget::sDstConvertConvertParameterChanged, this,
            &ZuMainWindow::onDstConvertParameterChanged);
    connect(p_widget, &ZuMediaListItemWidget::sVideoPreviewGeneratingDone, this,
            &ZuMainWindow::generateNextPreviewImage);
    connect(p_widget, &ZuMediaListItemWidget::sChooseConvertPresetRequest, this,
            &ZuMainWindow::onChooseConvertPresetRequest);
}

void ZuMainWindow::disconnectMediaListItemWidget(ZuMediaListItemWidget *p_widget)
{
    // A null signal and a null slot remove every connection from the row to this window.
    disconnect(p_widget, nullptr, this, nullptr);
}

int ZuMainWindow::layoutPosition(const ZuMediaListItemWidget *p_widget) const
{
    return ui->medialist_contents->layout()->indexOf(const_cast<ZuMediaListItemWidget *>(p_widget));
}

void ZuMainWindow::selectMediaListItemWidget(ZuMediaListItemWidget *p_widget, bool p_ctrl, bool p_shift,
                                             bool p_rightClick)
{
    if (!p_widget || layoutPosition(p_widget) < 0) {
        return;
    }
    // A right click is a plain click, except that it leaves a selection that already holds the row
    // untouched, so the context menu acts on all selected rows.
    if (p_rightClick) {
        p_ctrl = false;
        p_shift = false;
    } else if (p_ctrl && p_shift) {
        return;
    }
    const bool selected = m_selectedWidgets.contains(p_widget);
    // Ctrl toggles the row; with nothing selected, Ctrl acts as a plain click and so also sets the
    // anchor.
    if (p_ctrl && !m_selectedWidgets.isEmpty()) {
        if (selected) {
            p_widget->mediaListItem()->setSelected(false);
            m_selectedWidgets.removeAll(p_widget);
            if (m_selectedWidgets.isEmpty()) {
                // The anchor is cleared only when the selection empties; otherwise it may stay on
                // a row just deselected.
                m_shiftAnchor = nullptr;
            }
        } else {
            p_widget->mediaListItem()->setSelected(true);
            m_selectedWidgets.append(p_widget);
        }
        onSelectionChanged();
        return;
    }
    // Shift replaces the selection with all rows between the anchor and the clicked row by layout
    // position, both included, and keeps the anchor: anchor at 2 and a click at 5 selects 2, 3, 4
    // and 5; a click at 0 then selects 0, 1 and 2.
    if (p_shift && m_shiftAnchor) {
        for (ZuMediaListItemWidget *row : m_selectedWidgets) {
            row->mediaListItem()->setSelected(false);
        }
        m_selectedWidgets.clear();
        const int a = layoutPosition(m_shiftAnchor);
        const int b = layoutPosition(p_widget);
        const QVector<ZuMediaListItemWidget *> rows = rowWidgets();
        for (int i = qMin(a, b); i <= qMax(a, b); ++i) {
            rows[i]->mediaListItem()->setSelected(true);
            m_selectedWidgets.append(rows[i]);
        }
        onSelectionChanged();
        return;
    }
    if (p_rightClick && selected) {
        return;
    }
    // A plain click selects only this row and makes it the anchor.
    for (ZuMediaListItemWidget *row : m_selectedWidgets) {
        row->mediaListItem()->setSelected(false);
    }
    m_selectedWidgets = {p_widget};
    p_widget->mediaListItem()->setSelected(true);
    m_shiftAnchor = p_widget;
    onSelectionChanged();
}

void ZuMainWindow::deselectMediaListItemWidget(ZuMediaListItemWidget *p_widget)
{
    if (!m_selectedWidgets.contains(p_widget)) {
        return;
    }
    if (m_shiftAnchor == p_widget) {
        m_shiftAnchor = nullptr;
    }
    p_widget->mediaListItem()->setSelected(false);
    m_selectedWidgets.removeAll(p_widget);
    onSelectionChanged();
}

void ZuMainWindow::deselectAll()
{
    // The anchor is cleared in any case; onSelectionChanged runs only if something was selected.
    m_shiftAnchor = nullptr;
    if (m_selectedWidgets.isEmpty()) {
        return;
    }
    for (ZuMediaListItemWidget *row : m_selectedWidgets) {
        row->mediaListItem()->setSelected(false);
    }
    m_selectedWidgets.clear();
    onSelectionChanged();
}

void ZuMainWindow::selectAll()
{
    m_shiftAnchor = nullptr;
    for (ZuMediaListItemWidget *row : m_selectedWidgets) {
        row->mediaListItem()->setSelected(false);
    }
    m_selectedWidgets.clear();
    for (ZuMediaListItemWidget *row : rowWidgets()) {
        row->mediaListItem()->setSelected(true);
        m_selectedWidgets.append(row);
    }
    // The first row in layout order becomes the anchor, or null when the list is empty.
    m_shiftAnchor = m_selectedWidgets.value(0);
    onSelectionChanged();
}

bool ZuMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Presses on the empty background below the rows are left unhandled by the rows'
    // container and the viewport and so reach the scroll area.
    if (watched == ui->medialist && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        deselectAll();
        // Returning true stops the scroll area from handling the press further.
        return true;
    }
    // Rows come into view by scrolling, by resizing and by changes of the list above them;
    // the container's layout has placed the rows before its filters hear of a request.
    if ((watched == ui->medialist_contents &&
         (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
          event->type() == QEvent::LayoutRequest)) ||
        (watched == ui->medialist->viewport() && event->type() == QEvent::Resize)) {
        buildRowsInView();
    }
    return false;
}

void ZuMainWindow::buildRowsInView()
{
    // With the container scrolled 300 px up, pos is (0, -300); a 500 px high viewport then gives
    // view rows 300 to 799, as a QRect's bottom is top + height - 1.
    const QWidget *contents = ui->medialist_contents;
    // The part of the rows' container the viewport shows, in the container's coordinates.
    const QRect view(-contents->pos(), ui->medialist->viewport()->size());
    QLayout *rows = contents->layout();
    // Each control shown under a shown row would lay out the whole list again, and with a
    // row only partly shown rows below would move down and up: the list is laid out once,
    // when the rows are complete.
    std::optional<ZuLayoutBatch> batch;
    for (int i = 0; i < rows->count(); ++i) {
        auto *row = qobject_cast<ZuMediaListItemWidget *>(rows->itemAt(i)->widget());
        // Hidden rows, such as children of a collapsed group, get no controls until they are
        // shown.
        if (!row || row->isHidden()) {
            continue;
        }
        // Rows lie in layout order from the top down.
        if (row->y() > view.bottom()) {
            // A row below the view ends the scan, since no later row can be in view.
            break;
        }
        if (!row->hasControls() && row->geometry().intersects(view)) {
            if (!batch) {
                // The batch starts with the first row that needs controls, so a pass that builds
                // nothing leaves the layout alone; the batch ends when the function returns.
                batch.emplace(rows);
            }
            row->buildControls();
        }
    }
}

void ZuMainWindow::onSelectionChanged()
{
    updateVideoPreview();
    updateConvertSettingsButtons();
    const bool selectedMedia = m_mediaList.hasSelectedMedia(true);
    for (ZuConversionSettingsEditDialog *editor : editableEditors()) {
        editor->setApplyToSelectedMode(selectedMedia);
    }
    updateToolButtons();
}

void ZuMainWindow::updateVideoPreview()
{
    // The current preset follows a single selected media.
    if (ZuMedia *media = singleSelectedMedia()) {
        setClipboardConvertPreset(media->convertPresetName(), media->convertSettings(), false, false);
    }
    // A selected media is previewed together with its item, and a selected group as an item alone;
    // with no rows or several rows selected, the preview is cleared.
    ZuMediaListItem *item =
        m_selectedWidgets.size() == 1 ? m_selectedWidgets.first()->mediaListItem() : nullptr;
    if (!item) {
        ui->video_preview->setMedia(nullptr, false, nullptr);
    } else if (auto *media = qobject_cast<ZuMedia *>(item)) {
        ui->video_preview->setMedia(media, false, item);
    } else {
        ui->video_preview->setMedia(nullptr, false, item);
    }
}

void ZuMainWindow::onDstConvertParameterChanged(ZuMediaListItemWidget *p_widget)
{
    // Only a change on the row the preview shows needs a refresh.
    if (m_selectedWidgets.size() == 1 && m_selectedWidgets.first() == p_widget) {
        updateVideoPreview();
    }
}

void ZuMainWindow::selectNextMediaListItem()
{
    if (m_selectedWidgets.size() != 1) {
        return;
    }
    ZuMediaListItem *item = m_selectedWidgets.first()->mediaListItem();
    if (ZuMediaList *list = item->parentList()) {
        // Steps within the parent list only; with no next sibling that has a row, the selection
        // stays.
        ZuMediaListItem *next = list->itemAt(item->row() + 1);
        if (next && next->widget()) {
            selectMediaListItemWidget(static_cast<ZuMediaListItemWidget *>(next->widget()), false, false,
                                      false);
        }
    }
    if (m_selectedWidgets.size() == 1) {
        // Scrolled into view even when the selection did not move, keeping 50 px of margin.
        ui->medialist->ensureWidgetVisible(m_selectedWidgets.first(), 50, 50);
    }
}

void ZuMainWindow::selectPreviousMediaListItem()
{
    if (m_selectedWidgets.size() != 1) {
        return;
    }
    ZuMediaListItem *item = m_selectedWidgets.first()->mediaListItem();
    if (ZuMediaList *list = item->parentList()) {
        ZuMediaListItem *previous = list->itemAt(item->row() - 1);
        // The previous sibling must be a media with a row; otherwise the selection stays.
        if (qobject_cast<ZuMedia *>(previous) && previous->widget()) {
            selectMediaListItemWidget(static_cast<ZuMediaListItemWidget *>(previous->widget()), false, false,
                                      false);
        }
    }
    if (m_selectedWidgets.size() == 1) {
        ui->medialist->ensureWidgetVisible(m_selectedWidgets.first(), 50, 50);
    }
}

void ZuMainWindow::onExpandRequest(ZuMediaListItemWidget *p_widget, bool p_expanded)
{
    if (!p_widget || !p_widget->mediaListItem()) {
        return;
    }
    const ZuMediaList &children = p_widget->mediaListItem()->childList();
    for (int i = 0; i < children.count(); ++i) {
        auto *row = static_cast<ZuMediaListItemWidget *>(children.itemAt(i)->widget());
        if (!row) {
            continue;
        }
        row->setVisible(p_expanded);
        if (!p_expanded) {
            deselectMediaListItemWidget(row);
        }
        // Recursion shows a deeper row only when every row above it is expanded, and on collapse
        // it hides and deselects all descendants.
        onExpandRequest(row, p_expanded && row->isExpanded());
    }
}

void ZuMainWindow::onMoveUpRequest(ZuMediaListItemWidget *p_widget)
{
    moveRow(p_widget, true);
}

void ZuMainWindow::onMoveDownRequest(ZuMediaListItemWidget *p_widget)
{
    moveRow(p_widget, false);
}

void ZuMainWindow::moveRow(ZuMediaListItemWidget *p_widget, bool p_up)
{
    ZuMediaListItem *item = p_widget ? p_widget->mediaListItem() : nullptr;
    if (!item || !item->parentList() || !item->isMovable()) {
        return;
    }
    const QVector<ZuMediaListItemWidget *> all = rowWidgets();
    // p is the row's layout position; the depth scan below walks layout order.
    const int p = all.indexOf(p_widget);
    if (p < 0) {
        return;
    }
    const int depth = item->depth();
    QVector<ZuMediaListItem *> block{item};
    // The block is the item and its descendants, which fill the rows from p down.
    item->collectChildItems(true, block);

    // Where the block's first row goes: up, to the previous sibling's row; down, right after
    // the next sibling's rows. Deeper rows are passed over; the edge of the group stops.
    int destination = -1;
    // Moving up targets the nearest earlier row at the same depth; meeting a shallower row first
    // means the item is first in its group. For example, with siblings at rows 4 and 7 and
    // children between them, moving 7 up puts its block at 4, ahead of the sibling's block.
    if (p_up) {
        for (int i = p - 1; i >= 0 && destination < 0; --i) {
            const int d = all[i]->mediaListItem()->depth();
            if (d < depth) {
                return;
            }
            if (d == depth) {
                destination = i;
            }
        }
    } else {
        // Moving down scans past the next sibling's whole block to end, the first later row that
        // is shallower or is a further sibling; the block then ends where the sibling's block
        // ended. A 2-row block at 3 and 4, with a sibling at 5, its child at 6 and a further
        // sibling at 7, gives end 7 and destination 5. After removal, the sibling's rows take 3
        // and 4 and the block takes 5 and 6.
        bool siblingPassed = false;
        int end = all.size();
        for (int i = p + 1; i < all.size(); ++i) {
            const int d = all[i]->mediaListItem()->depth();
            if (d < depth || (d == depth && siblingPassed)) {
                end = i;
                break;
            }
            siblingPassed = siblingPassed || d == depth;
        }
        if (siblingPassed) {
            destination = end - block.size();
        }
    }
    if (destination < 0) {
        return;
    }
    auto *rows = static_cast<QVBoxLayout *>(ui->medialist_contents->layout());
    // The whole block leaves first, so destination counts positions among the remaining rows; when
    // moving up, the target lies before the block and is not shifted.
    for (ZuMediaListItem *member : block) {
        rows->removeWidget(member->widget());
    }
    for (int i = 0; i < block.size(); ++i) {
        rows->insertWidget(qMin(destination + i, rows->count()), block[i]->widget());
    }
    ui->medialist_contents->updateGeometry();
    // The model moves the item one place among its siblings, matching the rows moved above.
    item->parentList()->moveItem(item->row(), p_up ? item->row() - 1 : item->row() + 1);
}

void ZuMainWindow::destroyRow(ZuMediaListItemWidget *p_widget)
{
    if (m_selectedWidgets.contains(p_widget)) {
        deselectMediaListItemWidget(p_widget);
    }
    // A Ctrl-click may have left the anchor on a row that is no longer selected.
    if (m_shiftAnchor == p_widget) {
        m_shiftAnchor = nullptr;
    }
    ui->medialist_contents->layout()->removeWidget(p_widget);
    disconnectMediaListItemWidget(p_widget);
    if (p_widget->mediaListItem()) {
        // The item's pointer to the row is cleared before the row is deleted.
        p_widget->mediaListItem()->setWidget(nullptr);
    }
    delete p_widget;
}

void ZuMainWindow::removeMediaListItemWidget(ZuMediaListItemWidget *p_widget)
{
    ZuMediaListItem *item = p_widget ? p_widget->mediaListItem() : nullptr;
    if (!item || !item->parentList() || !item->isRemovable()) {
        return;
    }
    deselectMediaListItemWidget(p_widget);
    QVector<ZuMediaListItem *> items{item};
    item->collectChildItems(true, items);
    // Back to front, so descendants go before the item's own row, which is last.
    for (int i = items.size() - 1; i >= 0; --i) {
        if (auto *row = static_cast<ZuMediaListItemWidget *>(items[i]->widget())) {
            destroyRow(row);
        }
    }
    ui->medialist_contents->updateGeometry();
    // The model entry goes after its rows and is found by the item's current row in its parent.
    item->parentList()->removeAt(item->row());
    refreshAfterMediaListChange();
    updateToolButtons();
}

void ZuMainWindow::removeEmptyCutGroups()
{
    const QVector<ZuMediaListItemWidget *> rows = rowWidgets();
    // A copy of the row list is walked from the end; each removed group is empty, so no other row
    // in the copy is destroyed.
    for (int i = rows.size() - 1; i >= 0; --i) {
        auto *group = rows[i]->mediaGroup();
        if (group && group->isRemovedWhenEmpty() && !group->hasChildren()) {
            removeMediaListItemWidget(rows[i]);
        }
    }
}

void ZuMainWindow::onRemoveRequest(ZuMediaListItemWidget *p_widget)
{
    removeMediaListItemWidget(p_widget);
    // Removing a row can leave a cut group empty, so emptied groups are swept afterwards.
    removeEmptyCutGroups();
}

void ZuMainWindow::on_mediaListContextMenu_action_remove_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    on_mediaListContextMenu_action_remove_triggered();
}

void ZuMainWindow::on_mediaListContextMenu_action_remove_triggered()
{
    // Collected first because each removal deselects rows and so changes m_selectedWidgets.
    QVector<ZuMediaListItemWidget *> doomed;
    for (ZuMediaListItemWidget *row : m_selectedWidgets) {
        if (row->mediaListItem() && row->mediaListItem()->isRemovable()) {
            doomed.append(row);
        }
    }
    // Children before the groups that hold them, so no row is deleted twice.
    std::stable_sort(doomed.begin(), doomed.end(), [](ZuMediaListItemWidget *a, ZuMediaListItemWidget *b) {
        return a->mediaListItem()->depth() > b->mediaListItem()->depth();
    });
    for (ZuMediaListItemWidget *row : doomed) {
        removeMediaListItemWidget(row);
    }
    removeEmptyCutGroups();
}

void ZuMainWindow::on_mediaListContextMenu_action_remove_all_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    removeAllMediaListItems();
}

void ZuMainWindow::on_mediaListContextMenu_action_remove_all_triggered()
{
    removeAllMediaListItems();
}

void ZuMainWindow::on_mediaListContextMenu_action_select_all_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    selectAll();
}

void ZuMainWindow::on_mediaListContextMenu_action_select_all_triggered()
{
    selectAll();
}

void ZuMainWindow::on_mediaListContextMenu_action_deselect_all_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    deselectAll();
}

void ZuMainWindow::on_mediaListContextMenu_action_deselect_all_triggered()
{
    deselectAll();
}

void ZuMainWindow::removeAllMediaListItems()
{
    deselectAll();
    const QVector<ZuMediaListItemWidget *> rows = rowWidgets();
    // Last row first; the model is cleared in one step after all rows are gone.
    for (int i = rows.size() - 1; i >= 0; --i) {
        destroyRow(rows[i]);
    }
    ui->medialist_contents->updateGeometry();
    m_mediaList.clear();
    refreshAfterMediaListChange();
    updateToolButtons();
}

void ZuMainWindow::makeConvertDstNameUnique(ZuMediaListItemWidget *p_widget)
{
    ZuMedia *media = p_widget ? p_widget->media() : nullptr;
    if (!media) {
        return;
    }
    const QString base = media->outputName();
    const QString extension = media->outputExtension();
    const auto fileName = [&](const QString &p_name) {
        return extension.isEmpty() ? p_name : p_name + QLatin1Char('.') + extension;
    };
    const QVector<ZuMediaListItemWidget *> rows = rowWidgets();
    // Each added row asks this, so the usual case, a free name, is settled without hashing
    // the names of all other rows.
    const QString wanted = fileName(base);
    const bool clash = std::any_of(rows.cbegin(), rows.cend(), [&](const ZuMediaListItemWidget *p_row) {
        return p_row != p_widget && p_row->media() && writesTo(p_row->media(), wanted);
    });
    if (!clash) {
        return;
    }
    QSet<QString> taken;
    for (ZuMediaListItemWidget *row : rows) {
        if (row != p_widget && row->media()) {
            taken.insert(row->media()->outputFileName());
        }
    }
    QString ending;
    // Trace with 'clip.mp4' and 'clip(1).mp4' taken: the empty ending is taken, so it becomes
    // '(1)'; that is taken, so it becomes '(2)'; 'clip(2).mp4' is free and the loop stops.
    for (int n = 1; taken.contains(fileName(base + ending)); ++n) {
        ending = QStringLiteral("(%1)").arg(n);
    }
    // Stays empty when the full names show no clash after all, and then nothing is renamed.
    if (!ending.isEmpty()) {
        // "(n)" follows an ending the name has already ("_Clip 1"); the start keeps both whole.
        const QString before = media->outputNameEnding();
        // The old ending is cut off the name to leave the start: 'Movie_Clip 1' with ending '_Clip
        // 1' gives start 'Movie' and new ending '_Clip 1(1)'.
        media->setMadeOutputName(base.chopped(before.size()), before + ending);
        p_widget->updateDestinationName();
    }
}

void ZuMainWindow::refreshAfterMediaListChange()
{
    // An empty top-level list shows the first-steps page in place of the list.
    const bool empty = m_mediaList.count() == 0;
    ui->first_steps->setVisible(empty);
    ui->medialist->setVisible(!empty);
    generateNextPreviewImage();
    const bool hasMedia = m_mediaList.hasMedia(true);
    for (ZuConversionSettingsEditDialog *editor : editableEditors()) {
        editor->setApplyToAllEnabled(hasMedia);
    }
    updateConvertSettingsButtons();
}

void ZuMainWindow::updateToolButtons()
{
    bool cut = false;
    bool video = false;
    bool audio = false;
    // Unless exactly one row is selected, every tool stays disabled.
    if (m_selectedWidgets.size() == 1) {
        const ZuMediaListItemWidget *row = m_selectedWidgets.first();
        if (const ZuMedia *media = row->media()) {
            // Cutting needs any source stream; editing counts output streams with the same
            // arguments openVideoEditingDialog checks.
            cut = media->audioStreamCount() > 0 || media->videoStreamCount() > 0;
            video = media->outputVideoStreamCount(true, false, true) > 0;
            audio = media->outputAudioStreamCount(true, false, true) > 0;
        } else if (const ZuMediaGroup *group = row->mediaGroup()) {
            // A group can be cut only if it is a cut group holding media.
            cut = group->groupType() == MediaGroupCut && group->hasMedia(false);
        }
    }
    ui->tool_cut->setEnabled(cut);
    // The editing tools stay hidden in this product; their state follows all the same.
    ui->tool_edit->setEnabled(video || audio);
    ui->tool_edit_effect->setEnabled(video || audio);
    for (QWidget *tool :
         {static_cast<QWidget *>(ui->tool_edit_crop), static_cast<QWidget *>(ui->tool_edit_rotate_mirror),
          static_cast<QWidget *>(ui->tool_edit_enhance), static_cast<QWidget *>(ui->tool_edit_watermark),
          static_cast<QWidget *>(ui->tool_edit_3d)}) {
        // The picture tools need video; edit and effects also accept audio alone.
        tool->setEnabled(video);
    }
}
