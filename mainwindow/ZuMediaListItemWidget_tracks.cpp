/*
 * Builds and drives the row's audio and subtitle track pickers and its output-name editor. Each
 * picker is a combo box whose model is a QListWidget of checkable entries: one per output stream
 * of that kind, then an "all" entry only when such a stream exists, then a "none" entry.
 * TrackPicker carries what differs between the two pickers, so one set of methods fills, clears,
 * refreshes, presses and adds tracks for both. A press on an entry switches streams on the media,
 * and refreshTrackStates then recomputes every check and the row the closed combo box shows. The
 * name editor swaps the label for a line edit and back, writing the name only when it changed and
 * then asking for a uniqueness check.
 */
#include "mainwindow/ZuMediaListItemWidget.h"

#include <memory>

#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/ZuFilePathHelper.h"
#include "mainwindow/ZuFailedMediaToAddDialog.h"
#include "mainwindow/ZuOutputNameValidator.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "ui_ZuMediaListItemWidget.h"
#include "widgets/ZuAutoTextShorteningComboBox.h"

namespace {

// Roles of a picker entry: its kind and the stream it stands for.
constexpr int kKindRole = Qt::UserRole;
// Holds the entry's stream as a QObject pointer; the summary entries hold null, so streamOf gives
// null for them.
constexpr int kStreamRole = Qt::UserRole + 1;
// refreshTrackStates and pressTrackEntry tell the entries apart only by these kind strings.
const QString kKindTrack = QStringLiteral("track");
const QString kKindAll = QStringLiteral("all");
const QString kKindNone = QStringLiteral("none");

// qobject_cast gives null for a stream of another type or a null stream, so both count as not of
// this kind.
template <typename T> bool isKind(const ZuMediaStreamInfo *p_stream)
{
    return qobject_cast<const T *>(p_stream) != nullptr;
}

// Called only on streams that isKind has accepted for the same type.
template <typename T> ZuMediaStreamInfo *copyOf(const ZuMediaStreamInfo *p_stream)
{
    return new T(*qobject_cast<const T *>(p_stream));
}

// Entries are only enabled, not user-checkable, so a click never flips a box by itself; every
// check state comes from refreshTrackStates.
QListWidgetItem *addEntry(QListWidget *p_list, const QString &p_text, const QString &p_toolTip,
                          const QString &p_kind, bool p_checked, ZuMediaStreamInfo *p_stream)
{
    auto *item = new QListWidgetItem(p_text, p_list);
    item->setToolTip(p_toolTip);
    item->setFlags(Qt::ItemIsEnabled);
    item->setCheckState(p_checked ? Qt::Checked : Qt::Unchecked);
    item->setData(kKindRole, p_kind);
    item->setData(kStreamRole, QVariant::fromValue(static_cast<QObject *>(p_stream)));
    return item;
}

ZuMediaStreamInfo *streamOf(const QListWidgetItem *p_item)
{
    return qobject_cast<ZuMediaStreamInfo *>(p_item->data(kStreamRole).value<QObject *>());
}

// "[name.ext] " for a stream of an added track file.
QString addedFilePrefix(const ZuMediaStreamInfo *p_stream)
{
    QString folder;
    QString baseName;
    QString suffix;
    // For a location split into base name "movie" and suffix "srt" this gives "[movie.srt] "; with
    // an empty suffix it gives "[movie] ".
    ZuFilePathHelper::splitPath(p_stream->location(), folder, baseName, suffix);
    return QLatin1Char('[') + baseName + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix) +
           QStringLiteral("] ");
}

} // namespace

// list is a pointer to the row's own field, so clearing and filling replace that field; pressSlot
// is the member that fillTracks connects to itemPressed and clearTracks disconnects.
struct ZuMediaListItemWidget::TrackPicker
{
    QListWidget *ZuMediaListItemWidget::*list;
    ZuAutoTextShorteningComboBox *combo;
    bool (*isKind)(const ZuMediaStreamInfo *);
    ZuMediaStreamInfo *(*copy)(const ZuMediaStreamInfo *);
    int (ZuMedia::*sourceCount)() const;
    void (ZuMediaListItemWidget::*pressSlot)(QListWidgetItem *);
    QString allText;
    QString allToolTip;
    QString noneText;
    QString noneToolTip;
    QString noTracksReason;
};

// Reads ui, so a picker can be made only once the controls exist.
ZuMediaListItemWidget::TrackPicker ZuMediaListItemWidget::audioPicker()
{
    return {&ZuMediaListItemWidget::m_audioTrackList,
            ui->audio_tracks,
            &isKind<ZuAudioStreamInfo>,
            &copyOf<ZuAudioStreamInfo>,
            &ZuMedia::audioStreamCount,
            &ZuMediaListItemWidget::on_audio_track_list_item_clicked,
            tr("All audio tracks"),
            tr("Enable all audio tracks"),
            tr("No audio tracks"),
            tr("Disable all audio tracks"),
            QStringLiteral("Media has no audio tracks.")};
}

ZuMediaListItemWidget::TrackPicker ZuMediaListItemWidget::subtitlePicker()
{
    return {&ZuMediaListItemWidget::m_subtitleTrackList,
            ui->subtitle_tracks,
            &isKind<ZuSubtitleStreamInfo>,
            &copyOf<ZuSubtitleStreamInfo>,
            &ZuMedia::subtitleStreamCount,
            &ZuMediaListItemWidget::on_subtitle_track_list_item_clicked,
            tr("All subtitle tracks"),
            tr("Enable all subtitle tracks"),
            tr("No subtitle tracks"),
            tr("Disable all subtitle tracks"),
            QStringLiteral("Media has no subtitle tracks.")};
}

void ZuMediaListItemWidget::addTrackPickerWidths()
{
    // A closed picker shows a summary ("All audio tracks") or one track's title, shortened:
    // a long title must not widen it, or it pushes every row's buttons out of the list. The
    // titles are read in the opened list, which is as wide as they are.
    for (TrackPicker (ZuMediaListItemWidget::*picker)() :
         {&ZuMediaListItemWidget::audioPicker, &ZuMediaListItemWidget::subtitlePicker}) {
        // The fitter calls this later, and each call builds the picker anew, so the summaries are
        // measured in their current translation.
        m_trackPickerWidths.add((this->*picker)().combo, [this, picker] {
            const TrackPicker summaries = (this->*picker)();
            return summaries.combo->widthFor({summaries.allText, summaries.noneText});
        });
    }
}

// Output-name editor.

void ZuMediaListItemWidget::openOutputNameEditor()
{
    // Group rows have no media and so no output name to edit.
    if (!m_media) {
        return;
    }
    // A name the program made may be longer than the user may type; shown cut, it would be
    // taken cut by a Return. The validator holds what is typed to the limit.
    ui->convert_dst_name_input->setMaxLength(qMax(m_nameInputLimit, m_media->outputName().size()));
    m_nameValidator->setOpeningText(m_media->outputName());
    ui->convert_dst_name_input->setText(m_media->outputName());
    ui->convert_dst_name->hide();
    ui->convert_dst_name_input->setEnabled(true);
    ui->convert_dst_name_input->show();
    ui->convert_dst_name_input->setFocus(Qt::OtherFocusReason);
    // Disabled while the editor is open, so it cannot be opened a second time over itself.
    ui->convert_dst_name_edit->setEnabled(false);
    ui->convert_dst_name_edit->hide();
}

void ZuMediaListItemWidget::on_convert_dst_name_edit_clicked()
{
    openOutputNameEditor();
}

void ZuMediaListItemWidget::on_convert_dst_name_double_clicked()
{
    openOutputNameEditor();
}

void ZuMediaListItemWidget::on_convert_dst_name_input_editingFinished()
{
    if (!m_media) {
        return;
    }
    // A name left as it was stays the program's, which the start may still shorten.
    const QString typed = ui->convert_dst_name_input->text();
    if (typed != m_media->outputName()) {
        m_media->setOutputName(typed, true);
    }
    // Restores the label and the edit button whether or not the name changed, and the check is
    // asked for in both cases.
    updateDestinationName();
    ui->convert_dst_name->show();
    ui->convert_dst_name_input->setEnabled(false);
    ui->convert_dst_name_input->hide();
    ui->convert_dst_name_edit->setEnabled(true);
    ui->convert_dst_name_edit->show();
    emit sConvertDstNameUniquenessValidationRequest(this);
}

void ZuMediaListItemWidget::on_convert_preset_clicked()
{
    emit sChooseConvertPresetRequest(this, ui->convert_preset);
}

// Track pickers.

void ZuMediaListItemWidget::fillAudioTracks()
{
    fillTracks(audioPicker());
}

void ZuMediaListItemWidget::fillSubtitleTracks()
{
    fillTracks(subtitlePicker());
}

void ZuMediaListItemWidget::clearAudioTracks()
{
    clearTracks(audioPicker());
}

void ZuMediaListItemWidget::clearSubtitleTracks()
{
    clearTracks(subtitlePicker());
}

void ZuMediaListItemWidget::refreshAudioTrackStates()
{
    refreshTrackStates(audioPicker());
}

void ZuMediaListItemWidget::refreshSubtitleTrackStates()
{
    refreshTrackStates(subtitlePicker());
}

void ZuMediaListItemWidget::clearTracks(const TrackPicker &p_picker)
{
    // A reference, so setting it to null below also clears the row's field.
    QListWidget *&list = this->*p_picker.list;
    if (!list) {
        return;
    }
    disconnect(list, &QListWidget::itemPressed, this, p_picker.pressSlot);
    // Emptying the combo box would refresh the states of streams that may be gone already.
    const QSignalBlocker blocker(p_picker.combo);
    p_picker.combo->clear();
    list->clear();
    delete list;
    list = nullptr;
}

void ZuMediaListItemWidget::fillTracks(const TrackPicker &p_picker)
{
    // Starts from nothing, so a second fill neither keeps the old list nor connects the press slot
    // twice.
    clearTracks(p_picker);
    if (!m_media) {
        return;
    }
    // Clears the combo box also on a first fill, when clearTracks returned early because no list
    // existed yet.
    p_picker.combo->clear();
    QListWidget *list = new QListWidget;
    this->*p_picker.list = list;
    // For a media with two audio streams the rows are 0 and 1 for the tracks, 2 for "all" and 3
    // for "none"; with none, "none" alone is row 0.
    bool found = false;
    for (ZuMediaStreamInfo *stream : m_media->outputStreams()) {
        if (!p_picker.isKind(stream)) {
            continue;
        }
        const QString text =
            (stream->isExternal() ? addedFilePrefix(stream) : QString()) + stream->descriptionText();
        // The check given here is provisional; refreshTrackStates below sets the real one.
        addEntry(list, text, text, kKindTrack, true, stream);
        found = true;
    }
    if (found) {
        addEntry(list, p_picker.allText, p_picker.allToolTip, kKindAll, true, nullptr);
    }
    addEntry(list, p_picker.noneText, p_picker.noneToolTip, kKindNone, false, nullptr);
    p_picker.combo->setModel(list->model());
    // The list becomes the popup's view when the popup is first asked for: a view makes the
    // combo box build its popup frame, which would cost more than the rest of a row.
    connect(list, &QListWidget::itemPressed, this, p_picker.pressSlot);
    refreshTrackStates(p_picker);
    // A rebuilt picker may need another width, so the widths are fitted again.
    m_trackPickerWidths.fit();
}

void ZuMediaListItemWidget::refreshTrackStates(const TrackPicker &p_picker)
{
    QListWidget *list = this->*p_picker.list;
    // With no list or no media the closed picker shows no entry.
    if (!list || !m_media) {
        p_picker.combo->setCurrentIndex(-1);
        return;
    }
    // With no stream of this kind both flags stay true, so the "none" entry is checked and shown.
    bool allEnabled = true;
    bool noneEnabled = true;
    for (const ZuMediaStreamInfo *stream : m_media->outputStreams()) {
        if (p_picker.isKind(stream)) {
            allEnabled = allEnabled && stream->isEnabled();
            noneEnabled = noneEnabled && !stream->isEnabled();
        }
    }
    int allRow = -1;
    int noneRow = -1;
    int firstEnabledRow = -1;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const QString kind = item->data(kKindRole).toString();
        bool checked = false;
        if (kind == kKindTrack) {
            const ZuMediaStreamInfo *stream = streamOf(item);
            checked = stream && stream->isEnabled();
            if (checked && firstEnabledRow < 0) {
                firstEnabledRow = row;
            }
        } else if (kind == kKindAll) {
            checked = allEnabled;
            allRow = row;
        } else if (kind == kKindNone) {
            checked = noneEnabled;
            noneRow = row;
        }
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Both flags are true only when the kind has no streams; "none" is preferred then. For enabled
    // states {true, false} neither holds and the first track row, 0, is shown.
    if (noneEnabled) {
        p_picker.combo->setCurrentIndex(noneRow);
    } else if (allEnabled) {
        p_picker.combo->setCurrentIndex(allRow);
    } else {
        p_picker.combo->setCurrentIndex(firstEnabledRow);
    }
}

void ZuMediaListItemWidget::pressTrackEntry(const TrackPicker &p_picker, QListWidgetItem *p_item)
{
    if (!m_media || !p_item) {
        return;
    }
    // The entry's kind decides between switching every stream of this kind and toggling only the
    // entry's stream.
    const QString kind = p_item->data(kKindRole).toString();
    // The media's list may change under a receiver of its signals: walk a copy.
    const QVector<ZuMediaStreamInfo *> streams = m_media->outputStreams();
    if (kind == kKindAll || kind == kKindNone) {
        for (int i = 0; i < streams.size(); ++i) {
            if (p_picker.isKind(streams.at(i))) {
                // i is the stream's position in all output streams, not among those of this kind,
                // which is what setOutputStreamEnabled takes.
                m_media->setOutputStreamEnabled(i, kind == kKindAll);
            }
        }
    } else if (kind == kKindTrack) {
        ZuMediaStreamInfo *stream = streamOf(p_item);
        // The stream is found by pointer; an entry whose stream is no longer in the media's list
        // changes nothing.
        const int index = streams.indexOf(stream);
        if (index >= 0) {
            m_media->setOutputStreamEnabled(index, !stream->isEnabled());
        }
    }
    // Entries are not user-checkable, so the boxes show the new states only after this refresh.
    refreshTrackStates(p_picker);
}

void ZuMediaListItemWidget::on_audio_track_list_item_clicked(QListWidgetItem *p_item)
{
    pressTrackEntry(audioPicker(), p_item);
}

void ZuMediaListItemWidget::on_subtitle_track_list_item_clicked(QListWidgetItem *p_item)
{
    pressTrackEntry(subtitlePicker(), p_item);
}

void ZuMediaListItemWidget::on_audio_tracks_currentIndexChanged(int)
{
    // Choosing an entry in the closed combo box changes no stream; the refresh puts the shown row
    // back to the one the states call for.
    refreshAudioTrackStates();
}

void ZuMediaListItemWidget::on_subtitle_tracks_currentIndexChanged(int)
{
    refreshSubtitleTrackStates();
}

void ZuMediaListItemWidget::attachTrackView(const TrackPicker &p_picker)
{
    QListWidget *list = this->*p_picker.list;
    // A list without a parent has not yet been handed to the combo box, which takes it as its own;
    // later events leave it as it is.
    if (list && !list->parentWidget()) {
        p_picker.combo->setView(list);
    }
}

bool ZuMediaListItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two track pickers are watched; every other object's events pass on unchanged.
    if (watched != ui->audio_tracks && watched != ui->subtitle_tracks) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel:
        // The wheel scrolls the media list instead of flipping through the tracks.
        event->ignore();
        // Returning true keeps the wheel from the combo box, while the ignored state lets it
        // travel on to the parents.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // What may open the popup: give it the picker's list first.
        attachTrackView(watched == ui->audio_tracks ? audioPicker() : subtitlePicker());
        // Returns false so the combo box still handles the press or key and opens its popup with
        // the list now in place.
        return false;
    default:
        return false;
    }
}

void ZuMediaListItemWidget::on_audio_tracks_add_clicked()
{
    addTracksFromFiles(audioPicker());
}

void ZuMediaListItemWidget::on_subtitle_tracks_add_clicked()
{
    addTracksFromFiles(subtitlePicker());
}

void ZuMediaListItemWidget::addTracksFromFiles(const TrackPicker &p_picker)
{
    if (!m_media) {
        return;
    }
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::Detail);
    // A cancelled dialog gives no files, and then only the focus is restored.
    const QStringList files = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    if (!files.isEmpty()) {
        ZuFailedItems failures;
        for (const QString &file : files) {
            QString error;
            // The probed media is freed at the end of each pass; only copies of its streams are
            // kept.
            std::unique_ptr<ZuMedia> probed(ZuMedia::createFromFile(file, &error, true));
            if (!probed) {
                failures.append({file, error});
            } else if ((probed.get()->*p_picker.sourceCount)() < 1) {
                failures.append({file, p_picker.noTracksReason});
            } else {
                for (const ZuMediaStreamInfo *stream : probed->sourceStreams()) {
                    if (p_picker.isKind(stream)) {
                        // Every stream of this kind in the file is added, each as a copy the media
                        // receives.
                        m_media->addExternalStream(p_picker.copy(stream));
                    }
                }
            }
        }
        // All failures are gathered over the whole loop and shown together in one dialog.
        if (!failures.isEmpty()) {
            ZuFailedMediaToAddDialog failed(this);
            failed.setFailedItems(failures, false);
            failed.exec();
        }
        // Rebuilt once after all files, even when every file failed.
        fillTracks(p_picker);
    }
    // Gives the focus back to the row once the dialogs have closed.
    setFocus(Qt::OtherFocusReason);
}

void ZuMediaListItemWidget::on_subtitle_tracks_stamp_clicked(bool p_checked)
{
    // Only media rows have a stamp setting to change.
    if (m_media) {
        m_media->setSubtitleStampEnabled(p_checked);
    }
}
