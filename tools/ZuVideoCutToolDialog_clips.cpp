/*
 * Keeps the cut tool's ordered clip list in step with its rows: m_clips, m_clipIds and the row
 * widgets in the clips_contents layout share one order, and every add, remove and move changes all
 * three together. The selected row drives the start, end and duration edits, the two section
 * markers with the slider's highlighted range, and the Cut button. Edits made through the buttons,
 * the markers or the time edits change the selected clip and then refresh those controls through
 * updateAfterClipEdit. Adding, removing or moving a clip sets m_changed and renumbers the names;
 * adding or removing also refreshes the totals. For video media, a clip whose start changes gets a
 * new picture request.
 */
#include "tools/ZuVideoCutToolDialog.h"

#include <algorithm>
#include <cmath>

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ZuTimeValue.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "tools/ZuVideoCutToolClipWidget.h"
#include "ui_ZuVideoCutToolDialog.h"

namespace {

// A fraction of a clip's upper bound as a time; an unknown bound gives 0.
qint64 timeOfFraction(double p_fraction, const ZuMediaCutClip *p_clip)
{
    // Truncates toward zero, e.g. a fraction of 0.5 of a mediaDuration of 10,000,001 gives
    // 5,000,000.
    return qint64(std::trunc(p_fraction * double(p_clip->mediaDuration())));
}

// The inverse of timeOfFraction, e.g. 2,500,000 of 10,000,000 gives 0.25; a duration of zero or
// less gives 0, so the markers sit at the left edge instead of dividing by zero.
double fractionOfTime(qint64 p_time, const ZuMediaCutClip *p_clip)
{
    return p_clip->mediaDuration() > 0 ? double(p_time) / double(p_clip->mediaDuration()) : 0.0;
}

// The edits show at most a day less a millisecond.
QTime editTime(qint64 p_microseconds)
{
    const QTime last(23, 59, 59, 999);
    if (p_microseconds >= ZuTimeValue::microsecondsFromQTime(last)) {
        return last;
    }
    // Negative times show as zero.
    return ZuTimeValue::toQTime(std::max<qint64>(0, p_microseconds));
}

} // namespace

// Copies the caller's clips, or starts with one clip when there are none. Null entries are
// skipped, and a copy whose row could not be made is deleted, because the dialog owns only the
// clips held in m_clips. The first row that was added becomes the selection.
void ZuVideoCutToolDialog::createInitialClips(const std::vector<const ZuMediaCutClip *> *p_clips)
{
    if (p_clips && !p_clips->empty()) {
        ZuVideoCutToolClipWidget *first = nullptr;
        for (const ZuMediaCutClip *existing : *p_clips) {
            if (!existing) {
                continue;
            }
            ZuMediaCutClip *copy = existing->clone(false, false, false);
            ZuVideoCutToolClipWidget *widget = addClipWidget(copy, -1);
            if (!widget) {
                delete copy;
            } else if (!first) {
                first = widget;
            }
        }
        if (first) {
            selectClipWidget(first);
        }
        // addClipWidget set the flag for each copy, but loading the caller's clips is not an edit
        // by the user.
        m_changed = false;
        return;
    }
    // With no clips given, the single clip spans from 0 to its whole mediaDuration.
    auto *clip = new ZuMediaCutClip(m_media->rangeDuration(), 0);
    clip->setEnd(clip->mediaDuration());
    clip->setStart(0);
    if (ZuVideoCutToolClipWidget *widget = addClipWidget(clip, -1)) {
        selectClipWidget(widget);
    } else {
        delete clip;
    }
}

// Returns null and takes no ownership when the layout is not a QVBoxLayout, the clip is null or
// there is no media, so every caller deletes the clip in that case. A negative or out-of-range
// index appends. For example, with three clips an index of 1 puts the clip, its id and its row all
// at position 1.
ZuVideoCutToolClipWidget *ZuVideoCutToolDialog::addClipWidget(ZuMediaCutClip *p_clip, int p_index)
{
    auto *layout = qobject_cast<QVBoxLayout *>(ui->clips_contents->layout());
    if (!layout || !p_clip || !m_media) {
        return nullptr;
    }
    const bool append = p_index < 0 || p_index >= int(m_clips.size());
    if (append) {
        m_clips.push_back(p_clip);
        // Each clip gets a fresh id, and no id is ever handed out twice, so a late picture result
        // cannot be matched to a newer clip.
        m_clipIds.push_back(m_nextClipId++);
    } else {
        m_clips.insert(m_clips.begin() + p_index, p_clip);
        m_clipIds.insert(m_clipIds.begin() + p_index, m_nextClipId++);
    }
    auto *widget = new ZuVideoCutToolClipWidget(ui->clips_contents, p_clip);
    if (append) {
        layout->addWidget(widget);
    } else {
        // The clip index is also used as the layout index, so rows and m_clips stay in the same
        // order only while the layout holds nothing but clip rows.
        layout->insertWidget(p_index, widget);
    }
    for (QPushButton *button : widget->findChildren<QPushButton *>()) {
        // The row's buttons never become the dialog's default button, so Enter in a time edit does
        // not press them.
        button->setAutoDefault(false);
    }
    connect(widget, &ZuVideoCutToolClipWidget::sSelectRequest, this, &ZuVideoCutToolDialog::selectClipWidget);
    connect(widget, &ZuVideoCutToolClipWidget::sRemoveRequest, this,
            &ZuVideoCutToolDialog::onClipRemoveRequest);
    connect(widget, &ZuVideoCutToolClipWidget::sMoveUpRequest, this,
            &ZuVideoCutToolDialog::onClipMoveUpRequest);
    connect(widget, &ZuVideoCutToolClipWidget::sMoveDownRequest, this,
            &ZuVideoCutToolDialog::onClipMoveDownRequest);
    ui->clips_contents->updateGeometry();

    // Video media gets a picture request; audio-only media gets a fixed audio icon; media with
    // neither gets no picture.
    if (hasVideo()) {
        requestSnapshot(p_clip);
    } else if (m_media->audioStreamCount() > 0) {
        p_clip->setSnapshotImage(new QImage(QStringLiteral(":/icons/preview/audio.png")));
    }
    m_changed = true;
    updateClipNames();
    updateClipTotals();
    scrollToClipWidget(widget);
    return widget;
}

// No event processing here: user input must not run inside the caller (the constructor
// runs before the dialog is modal). The layout is settled now and the scroll is queued.
void ZuVideoCutToolDialog::scrollToClipWidget(ZuVideoCutToolClipWidget *p_widget)
{
    // The layout is settled now so the scroll target has its real place. The QPointer drops the
    // queued scroll if the row is deleted before it runs, and the timer's context drops it if the
    // dialog is destroyed first.
    ui->clips_contents->layout()->activate();
    QPointer<ZuVideoCutToolClipWidget> widget(p_widget);
    QTimer::singleShot(0, this, [this, widget] {
        if (widget) {
            ui->clips_contents->layout()->activate();
            ui->clips->ensureWidgetVisible(widget, 50, 50);
        }
    });
}

// p_force ignores the row's remove-enabled flag, which updateClipNames clears when only one clip
// is left; removeAllClipWidgets relies on this. A clip that is not in m_clips is left untouched.
void ZuVideoCutToolDialog::removeClipWidget(ZuVideoCutToolClipWidget *p_widget, bool p_force)
{
    auto *layout = qobject_cast<QVBoxLayout *>(ui->clips_contents->layout());
    if (!p_widget || !p_widget->clip() || (!p_force && !p_widget->isRemoveEnabled()) || !layout) {
        return;
    }
    ZuMediaCutClip *clip = p_widget->clip();
    const int index = clipIndex(clip);
    if (index < 0) {
        return;
    }
    if (p_widget == m_currentClipWidget) {
        // The pointer is cleared before the deletion, so the later selectClipWidget never calls
        // setSelected on the freed clip.
        m_currentClipWidget = nullptr;
    }
    layout->removeWidget(p_widget);
    disconnect(p_widget, nullptr, this, nullptr);
    delete p_widget;
    // The row is deleted before its clip, so the row never points at freed memory. The clip's id
    // goes with it, so a grab still running for the clip finds no match when it ends.
    delete clip;
    m_clips.erase(m_clips.begin() + index);
    m_clipIds.erase(m_clipIds.begin() + index);
    ui->clips_contents->updateGeometry();
    // When the selected row was removed, the first remaining row in layout order becomes the
    // selection.
    if (!m_currentClipWidget) {
        for (int i = 0; i < layout->count(); ++i) {
            auto *row = qobject_cast<ZuVideoCutToolClipWidget *>(layout->itemAt(i)->widget());
            if (row && row->clip()) {
                selectClipWidget(row);
                break;
            }
        }
    }
    m_changed = true;
    updateClipNames();
    updateClipTotals();
}

void ZuVideoCutToolDialog::removeAllClipWidgets()
{
    QLayout *layout = ui->clips_contents->layout();
    if (!layout) {
        return;
    }
    // Removal runs back to front, so the indexes still to be visited stay valid. Items that are
    // not clip rows cast to null, and removeClipWidget ignores them.
    for (int i = layout->count() - 1; i >= 0; --i) {
        removeClipWidget(qobject_cast<ZuVideoCutToolClipWidget *>(layout->itemAt(i)->widget()), true);
    }
}

// Moves the selected flag from the old clip to the new one, then rewrites every control from the
// new clip. Choosing the row that is already selected does nothing.
void ZuVideoCutToolDialog::selectClipWidget(ZuVideoCutToolClipWidget *p_widget)
{
    if (p_widget == m_currentClipWidget) {
        return;
    }
    if (m_currentClipWidget && m_currentClipWidget->clip()) {
        m_currentClipWidget->clip()->setSelected(false);
    }
    if (p_widget && p_widget->clip()) {
        p_widget->clip()->setSelected(true);
        m_currentClipWidget = p_widget;
    }
    updateSelectedClipControls();
}

ZuMediaCutClip *ZuVideoCutToolDialog::selectedClip() const
{
    return m_currentClipWidget ? m_currentClipWidget->clip() : nullptr;
}

int ZuVideoCutToolDialog::clipIndex(const ZuMediaCutClip *p_clip) const
{
    const auto found = std::find(m_clips.begin(), m_clips.end(), p_clip);
    // Searches by address and returns -1 when the clip is not in the list.
    return found == m_clips.end() ? -1 : int(found - m_clips.begin());
}

void ZuVideoCutToolDialog::updateSelectedClipControls()
{
    updateTimeEdits();
    updateSectionMarkers();
    updateCutButton();
    // Section playback ends when the selection changes, because the bounds being played belonged
    // to the old clip.
    m_playingSection = false;
}

// Unlike updateSelectedClipControls, this keeps section playback running and refreshes the totals,
// because a length may have changed.
void ZuVideoCutToolDialog::updateAfterClipEdit()
{
    updateTimeEdits();
    updateSectionMarkers();
    updateCutButton();
    updateClipTotals();
}

void ZuVideoCutToolDialog::updateTimeEdits()
{
    const ZuMediaCutClip *clip = selectedClip();
    if (!clip) {
        return;
    }
    // The flag makes the userTimeChanged slots return, so writing the edits here does not feed
    // back into the clip.
    m_updatingTimeEdits = true;
    ui->time_start->setTime(editTime(clip->start()));
    ui->time_end->setTime(editTime(clip->end()));
    ui->time_dur->setTime(editTime(clip->duration()));
    m_updatingTimeEdits = false;
}

void ZuVideoCutToolDialog::updateSectionMarkers()
{
    const ZuMediaCutClip *clip = selectedClip();
    if (!clip) {
        return;
    }
    const double start = fractionOfTime(clip->start(), clip);
    const double end = fractionOfTime(clip->end(), clip);
    ui->section_marker_start->moveToRel(start, 0, false);
    ui->section_marker_end->moveToRel(end, 0, false);
    const int maximum = ui->position->maximum();
    // The highlight is scaled to the slider maximum and truncated, e.g. a fraction of 0.2505 with
    // a maximum of 1000 gives 250.
    ui->position->setHighlightedRange(int(start * maximum), int(end * maximum));
}

void ZuVideoCutToolDialog::updateCutButton()
{
    const ZuMediaCutClip *clip = selectedClip();
    if (!clip) {
        return;
    }
    // Same computation as on_cut_clicked, so the button is enabled exactly when a cut would
    // happen. For example, a slider of 0..1000 at 500 with a mediaDuration of 60,000,000 gives
    // 30,000,000. A clip running from 10,000,000 to 40,000,000 then enables Cut, and the end
    // itself is excluded.
    const int span = ui->position->maximum() - ui->position->minimum();
    const double fraction = span > 0 ? double(ui->position->value() - ui->position->minimum()) / span : 0.0;
    const qint64 position = timeOfFraction(fraction, clip);
    ui->cut->setEnabled(m_playerReady && clip->start() <= position && position < clip->end());
}

void ZuVideoCutToolDialog::on_new_clip_clicked()
{
    if (!m_playerReady || !m_media) {
        return;
    }
    auto *clip = new ZuMediaCutClip(m_media->rangeDuration(), 0);
    // The new clip copies the selected clip's bounds; it is then appended and selected.
    if (const ZuMediaCutClip *selected = selectedClip()) {
        clip->setEnd(selected->end());
        clip->setStart(selected->start());
    }
    if (ZuVideoCutToolClipWidget *widget = addClipWidget(clip, -1)) {
        selectClipWidget(widget);
    } else {
        delete clip;
    }
}

// Splits the selected clip at the slider's position. The clip keeps its start up to that position,
// and a new piece from the position to the old end goes straight after it and is selected. For
// example, 10 s..40 s cut at 30 s gives 10..30 and 30..40. A cut exactly at the start leaves the
// first piece with zero length.
void ZuVideoCutToolDialog::on_cut_clicked()
{
    ZuMediaCutClip *clip = selectedClip();
    if (!m_playerReady || !clip) {
        return;
    }
    const int span = ui->position->maximum() - ui->position->minimum();
    const double fraction = span > 0 ? double(ui->position->value() - ui->position->minimum()) / span : 0.0;
    const qint64 position = timeOfFraction(fraction, clip);
    if (position < clip->start() || position >= clip->end()) {
        return;
    }
    // The old end is saved before setEnd overwrites it, because the new piece needs it.
    const qint64 oldEnd = clip->end();
    clip->setEnd(position);
    const int index = clipIndex(clip);
    auto *piece = new ZuMediaCutClip(m_media->rangeDuration(), 0);
    piece->setEnd(oldEnd);
    piece->setStart(position);
    if (ZuVideoCutToolClipWidget *widget = addClipWidget(piece, index + 1)) {
        selectClipWidget(widget);
    } else {
        delete piece;
    }
}

void ZuVideoCutToolDialog::on_set_start_clicked()
{
    ZuMediaCutClip *clip = selectedClip();
    if (!m_playerReady || !m_media || !clip) {
        return;
    }
    // The clip's picture shows its start frame, so a new start needs a new picture, while a new
    // end does not.
    clip->setStart(timeOfFraction(sliderFraction(), clip));
    if (hasVideo()) {
        requestSnapshot(clip);
    }
    m_changed = true;
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::on_set_end_clicked()
{
    ZuMediaCutClip *clip = selectedClip();
    if (!m_playerReady || !clip) {
        return;
    }
    clip->setEnd(timeOfFraction(sliderFraction(), clip));
    m_changed = true;
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::onStartMarkerMoved(double p_xRel)
{
    ZuMediaCutClip *clip = selectedClip();
    if (!clip) {
        return;
    }
    // No picture is requested while dragging; onStartMarkerMoveFinished asks for one when the drag
    // ends.
    clip->setStart(timeOfFraction(p_xRel, clip));
    m_changed = true;
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::onEndMarkerMoved(double p_xRel)
{
    ZuMediaCutClip *clip = selectedClip();
    if (!clip) {
        return;
    }
    clip->setEnd(timeOfFraction(p_xRel, clip));
    m_changed = true;
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::onStartMarkerMoveFinished()
{
    ZuMediaCutClip *clip = selectedClip();
    if (m_media && clip && hasVideo()) {
        requestSnapshot(clip);
    }
}

void ZuVideoCutToolDialog::on_time_start_userTimeChanged(QTime p_time)
{
    ZuMediaCutClip *clip = selectedClip();
    if (m_updatingTimeEdits || !clip || !m_media) {
        return;
    }
    // Editing the start moves the picture's frame, so it is requested again.
    clip->setStartTime(ZuTimeValue::fromQTime(p_time));
    if (hasVideo()) {
        requestSnapshot(clip);
    }
    m_changed = true;
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::on_time_dur_userTimeChanged(QTime p_time)
{
    ZuMediaCutClip *clip = selectedClip();
    if (m_updatingTimeEdits || !clip) {
        return;
    }
    clip->setDurationTime(ZuTimeValue::fromQTime(p_time));
    m_changed = true;
    // The edits are rewritten from the clip afterwards, so they show the values the clip actually
    // holds.
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::on_time_end_userTimeChanged(QTime p_time)
{
    ZuMediaCutClip *clip = selectedClip();
    if (m_updatingTimeEdits || !clip) {
        return;
    }
    clip->setEndTime(ZuTimeValue::fromQTime(p_time));
    m_changed = true;
    updateAfterClipEdit();
}

void ZuVideoCutToolDialog::onClipRemoveRequest(ZuVideoCutToolClipWidget *p_widget)
{
    removeClipWidget(p_widget, false);
}

void ZuVideoCutToolDialog::onClipMoveUpRequest(ZuVideoCutToolClipWidget *p_widget)
{
    moveClip(p_widget, -1);
}

void ZuVideoCutToolDialog::onClipMoveDownRequest(ZuVideoCutToolClipWidget *p_widget)
{
    moveClip(p_widget, 1);
}

// The id is swapped along with its clip, so a running grab still finds the right clip. For
// example, moving row 2 up swaps entries 2 and 1 and puts the row back in at layout index 1. A
// step past either end moves nothing but still marks the list changed.
void ZuVideoCutToolDialog::moveClip(ZuVideoCutToolClipWidget *p_widget, int p_step)
{
    auto *layout = qobject_cast<QVBoxLayout *>(ui->clips_contents->layout());
    if (!p_widget || !layout) {
        return;
    }
    const int index = clipIndex(p_widget->clip());
    const int target = index + p_step;
    if (index >= 0 && target >= 0 && target < int(m_clips.size())) {
        std::swap(m_clips[size_t(index)], m_clips[size_t(target)]);
        std::swap(m_clipIds[size_t(index)], m_clipIds[size_t(target)]);
        layout->removeWidget(p_widget);
        layout->insertWidget(target, p_widget);
        ui->clips_contents->updateGeometry();
    }
    m_changed = true;
    updateClipNames();
}

void ZuVideoCutToolDialog::updateClipNames()
{
    for (size_t i = 0; i < m_clips.size(); ++i) {
        // Names follow list position, so they are rewritten after every add, remove and move, e.g.
        // "Clip 1", "Clip 2".
        m_clips[i]->setName(QStringLiteral("%1 %2").arg(tr("Clip")).arg(i + 1));
    }
    QLayout *layout = ui->clips_contents->layout();
    const int count = layout ? layout->count() : 0;
    for (int i = 0; i < count; ++i) {
        auto *row = qobject_cast<ZuVideoCutToolClipWidget *>(layout->itemAt(i)->widget());
        if (!row) {
            continue;
        }
        // A lone clip cannot be removed by its row; the first row cannot move up and the last
        // cannot move down.
        row->setRemoveEnabled(m_clips.size() >= 2);
        row->setMoveUpEnabled(i > 0);
        row->setMoveDownEnabled(i < count - 1);
    }
}

void ZuVideoCutToolDialog::updateClipTotals()
{
    // Sums the durations of every clip and shows that total with the clip count.
    qint64 total = 0;
    for (const ZuMediaCutClip *clip : m_clips) {
        total += clip->duration();
    }
    ui->clips_count->setText(QStringLiteral("%1: %2").arg(tr("Count clips")).arg(m_clips.size()));
    ui->clips_dur_total->setText(
        QStringLiteral("%1: %2").arg(tr("Total duration"), ZuTimeValue::toString(total, true)));
}
