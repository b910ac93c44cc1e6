/*
 * Runs the cut tool: a preview player, a position slider with start and end markers, time edits,
 * clip rows, and OK and Cancel. The constructor builds the form with player controls disabled and
 * starts playing the media. When the player reports sMediaPlayed, onMediaPlayed enables the
 * controls and queues a stop. Player reports and slider moves go through a ZuPreviewPositionMap
 * built fresh from the media each time. Every way of closing passes through confirmClose.
 */
#include "tools/ZuVideoCutToolDialog.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuRectFitter.h"
#include "tools/ZuPreviewPositionMap.h"
#include "tools/ZuVideoCutToolClipWidget.h"
#include "ui_ZuVideoCutToolDialog.h"
#include "widgets/ZuTextWidthFitter.h"

namespace {

ZuAppSettings *cutToolSettings()
{
    // Null when there is no application instance; callers then fall back to full volume, unmuted,
    // and save nothing.
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->settings() : nullptr;
}

QString volumeToolTip(double p_volume)
{
    // Example: a volume of 0.5 shows 50%; the percentage is truncated, not rounded.
    return QStringLiteral("%1: %2%").arg(ZuVideoCutToolDialog::tr("Sound volume")).arg(int(p_volume * 100));
}

QString muteToolTip(bool p_muted)
{
    return p_muted ? ZuVideoCutToolDialog::tr("Unmute sound") : ZuVideoCutToolDialog::tr("Mute sound");
}

} // namespace

ZuVideoCutToolDialog::ZuVideoCutToolDialog(QWidget *p_parent, ZuMedia *p_media,
                                           const std::vector<const ZuMediaCutClip *> *p_clips)
    : QDialog(p_parent), ui(new Ui::ZuVideoCutToolDialog), m_media(p_media)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ZuApplication::decorateWindow(this);
    // Creates a vertical layout only when the form left the clip area without one.
    if (!ui->clips_contents->layout()) {
        auto *layout = new QVBoxLayout(ui->clips_contents);
        layout->setSpacing(2);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    // The resizable scroll area stretches its contents over the whole view; the rows stack
    // from the top instead of spreading over it.
    ui->clips_contents->layout()->setAlignment(Qt::AlignTop);
    QPalette palette = ui->video_player_area->palette();
    palette.setColor(QPalette::Base, QColor(203, 223, 231));
    palette.setColor(QPalette::Window, QColor(203, 223, 231));
    ui->video_player_area->setPalette(palette);
    ui->video_player_area->setAutoFillBackground(true);
    // Enter in a time edit would otherwise click the first auto-default button (Play).
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The edits cannot show a day or more; longer ranges keep them disabled.
    for (QTimeEdit *edit : {ui->time_start, ui->time_dur, ui->time_end}) {
        edit->setTimeRange(QTime(0, 0), QTime(23, 59, 59, 999));
    }

    ZuAppSettings *settings = cutToolSettings();
    const double volume = settings ? settings->audioVolume() : 1.0;
    const bool muted = settings && settings->audioMuted();
    // Volume fractions map linearly onto the slider. Example: a maximum of 100 and a volume of 0.5
    // give 50.
    ui->volume->setValue(int(ui->volume->maximum() * volume));
    ui->volume->setToolTip(volumeToolTip(volume));
    ui->audio->setChecked(muted);
    ui->audio->setToolTip(muteToolTip(muted));
    if (settings) {
        // These keep the controls in step when the settings change elsewhere. The tooltips are
        // refreshed only by this dialog's own handlers.
        m_connections << connect(settings, &ZuAppSettings::sAudioMutedChanged, ui->audio,
                                 &QPushButton::setChecked)
                      << connect(settings, &ZuAppSettings::sAudioVolumeChanged, this,
                                 [this](double p_volume) {
                                     ui->volume->setValue(int(ui->volume->maximum() * p_volume));
                                 });
    }
    QIcon audioIcon;
    // Unchecked (sound on) shows audio_on, checked (muted) shows audio_off.
    audioIcon.addFile(QStringLiteral(":/icons/videoplayer/audio_on.png"), QSize(), QIcon::Normal, QIcon::Off);
    audioIcon.addFile(QStringLiteral(":/icons/videoplayer/audio_off.png"), QSize(), QIcon::Normal, QIcon::On);
    ui->audio->setIcon(audioIcon);

    // Everything that drives the player stays disabled until onMediaPlayed; the player handlers
    // also check m_playerReady.
    ui->position->setValue(0);
    ui->position->setEnabled(false);
    ui->play->setEnabled(false);
    ui->play->show();
    ui->pause->setEnabled(false);
    ui->pause->hide();
    ui->next_frame->setEnabled(false);
    ui->stop->setEnabled(false);
    ui->current->setText(ZuTimeValue::toString(0, true));
    ui->end->setText(ZuTimeValue::toString(0, true));
    setPlayerControlsEnabled(false);
    ui->section_marker_start->setStartMarker(true);
    ui->section_marker_end->setStartMarker(false);

    // Both markers pass only their horizontal fraction on. Only the start marker's finished drag
    // is connected.
    m_connections << connect(ui->section_marker_start, &ZuCutClipSectionMarkerWidget::sMovedToInBounds, this,
                             [this](double p_x, double) { onStartMarkerMoved(p_x); })
                  << connect(ui->section_marker_start,
                             &ZuCutClipSectionMarkerWidget::sMovedToInBoundsFinished, this,
                             &ZuVideoCutToolDialog::onStartMarkerMoveFinished)
                  << connect(ui->section_marker_end, &ZuCutClipSectionMarkerWidget::sMovedToInBounds, this,
                             [this](double p_x, double) { onEndMarkerMoved(p_x); })
                  << connect(ui->video_player, &ZuFFVideoPlayerWidget::sMediaPlayed, this,
                             &ZuVideoCutToolDialog::onMediaPlayed)
                  << connect(ui->video_player, &ZuFFVideoPlayerWidget::sMediaClosed, this,
                             &ZuVideoCutToolDialog::stopLater)
                  << connect(ui->video_player, &ZuFFVideoPlayerWidget::sEndReached, this,
                             &ZuVideoCutToolDialog::stopLater)
                  << connect(ui->video_player, &ZuFFVideoPlayerWidget::sPauseChanged, this,
                             &ZuVideoCutToolDialog::updatePlayPauseButtons)
                  << connect(ui->video_player, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged, this,
                             &ZuVideoCutToolDialog::onRelPlayPositionChanged)
                  << connect(&m_snapshotHelper, &ZuFFHelper::ZuFFSnapshotHelper::sSnapshotTaken, this,
                             &ZuVideoCutToolDialog::onSnapshotTaken);

    // The fixed rows only: clip rows come and go with the clips.
    for (QWidget *area : {ui->time, ui->playback, ui->bot_area}) {
        ZuTextWidthFitter::fitFixedWidthTexts(area);
    }
    // A media with neither audio nor video streams is not played, so the controls stay disabled
    // and no clips are created.
    if (m_media && (m_media->audioStreamCount() > 0 || m_media->videoStreamCount() > 0)) {
        ui->end->setText(ZuTimeValue::toString(m_media->rangeDuration(), true));
        createInitialClips(p_clips);
        ui->video_player->playMedia(
            ZuMedia::sourcePlayCommandLine(m_media, false, false, false).text().toStdWString());
    }
    // Placing the player needs a shown dialog; showEvent and resizeEvent do it later otherwise.
    if (!isHidden()) {
        layoutVideoPlayer();
    }
}

ZuVideoCutToolDialog::~ZuVideoCutToolDialog()
{
    // The snapshot timer stops first. Then the rows go before the clips they show, and the dialog
    // deletes those clips itself.
    stopSnapshotTimer();
    removeAllClipWidgets();
    qDeleteAll(m_clips);
    m_clips.clear();
    m_clipIds.clear();
    for (const QMetaObject::Connection &connection : qAsConst(m_connections)) {
        disconnect(connection);
    }
    // The player goes with the form; it must not report into a half-destroyed dialog.
    ui->video_player->closeMedia();
    delete ui;
}

bool ZuVideoCutToolDialog::hasVideo() const
{
    return m_media && m_media->videoStreamCount() > 0;
}

void ZuVideoCutToolDialog::setPlayerControlsEnabled(bool p_enabled)
{
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui->new_clip, ui->cut, ui->set_start, ui->set_end,
                                          ui->section_marker_start, ui->section_marker_end}) {
        widget->setEnabled(p_enabled);
    }
    // Example: a range of 25 hours enables the buttons and markers but leaves the three time edits
    // disabled, since they cannot hold it.
    const bool editable =
        p_enabled && m_media &&
        m_media->rangeDuration() <= ZuTimeValue::microsecondsFromQTime(QTime(23, 59, 59, 999));
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->time_start, ui->time_dur, ui->time_end}) {
        widget->setEnabled(editable);
    }
}

void ZuVideoCutToolDialog::onMediaPlayed()
{
    if (!m_media) {
        return;
    }
    // From here on, layoutVideoPlayer uses the media's own size instead of the default shape.
    m_playerReady = true;
    if (!isHidden()) {
        layoutVideoPlayer();
    }
    if (const ZuAppSettings *settings = cutToolSettings()) {
        ui->video_player->setVolume(settings->audioVolume());
        ui->video_player->setMuted(settings->audioMuted());
    }
    updatePlayPauseButtons();
    ui->next_frame->setEnabled(hasVideo());
    ui->stop->setEnabled(true);
    ui->position->setEnabled(true);
    setPlayerControlsEnabled(true);
    updateCutButton();
    // Opening starts playback so the player can report in; the queued stop then leaves it paused
    // with the slider at 0.
    stopLater();
}

void ZuVideoCutToolDialog::stopLater()
{
    // A zero timeout queues the stop, so it runs from the event loop after the player's signal
    // that asked for it has returned.
    QTimer::singleShot(0, this, &ZuVideoCutToolDialog::on_stop_clicked);
}

void ZuVideoCutToolDialog::on_stop_clicked()
{
    if (!m_playerReady) {
        return;
    }
    ui->video_player->setPaused(true);
    const ZuPreviewPositionMap map = ZuPreviewPositionMap::fromMedia(m_media);
    if (map.hasPosition()) {
        ui->video_player->seekToRelPlayPosition(map.playerPosition(0));
        // The player's reports wait for the seek; until then it would show where it stopped.
        ui->position->setValue(0);
        ui->current->setText(ZuTimeValue::toString(0, true));
        updateCutButton();
    }
    // Any stop ends section playback, so later reports are mapped without the clip end.
    m_playingSection = false;
}

void ZuVideoCutToolDialog::updatePlayPauseButtons()
{
    ui->play->setEnabled(true);
    ui->pause->setEnabled(true);
    const bool paused = ui->video_player->isPaused();
    ui->play->setVisible(paused);
    ui->pause->setVisible(!paused);
}

void ZuVideoCutToolDialog::onRelPlayPositionChanged(double p_pos)
{
    // Reports are dropped while the slider is held or a seek is pending, so the handle does not
    // jump away from the cursor or back to the old place.
    if (!m_playerReady || !m_media || ui->position->isSliderDown() || ui->video_player->isSeeking()) {
        return;
    }
    ZuPreviewPositionMap map = ZuPreviewPositionMap::fromMedia(m_media);
    // The media's own cut clip does not end playback here; a played section does.
    map.hasClip = false;
    const ZuMediaCutClip *clip = selectedClip();
    // Only during play_section does the selected clip's end stop playback; its times replace the
    // media's clip in the map.
    if (m_playingSection && clip) {
        map.hasClip = true;
        map.clipStart = clip->start();
        map.clipEnd = clip->end();
        map.clipMediaDuration = clip->mediaDuration();
    }
    const ZuPreviewPositionMap::Position position = map.fromPlayer(p_pos, ui->position->maximum());
    if (!position.valid) {
        return;
    }
    ui->position->setValue(position.sliderValue);
    ui->current->setText(ZuTimeValue::toString(position.currentTime, true));
    updateCutButton();
    // Reaching the clip or range end queues the same stop as the Stop button.
    if (position.endReached) {
        stopLater();
    }
}

void ZuVideoCutToolDialog::on_position_sliderMoved(int p_position)
{
    if (!m_playerReady || !m_media) {
        return;
    }
    double playerPosition = 0;
    qint64 time = 0;
    // A slider move seeks at once and shows the time for the slider value without waiting for the
    // player's report.
    if (ZuPreviewPositionMap::fromMedia(m_media).toPlayer(p_position, ui->position->maximum(),
                                                          &playerPosition, &time)) {
        ui->video_player->seekToRelPlayPosition(playerPosition);
        ui->current->setText(ZuTimeValue::toString(time, true));
    }
    updateCutButton();
}

void ZuVideoCutToolDialog::on_play_clicked()
{
    if (!m_playerReady) {
        return;
    }
    ui->video_player->play();
    // Plain play clears section mode, so the clip end no longer stops playback.
    m_playingSection = false;
}

void ZuVideoCutToolDialog::on_pause_clicked()
{
    if (m_playerReady) {
        ui->video_player->pause();
    }
}

void ZuVideoCutToolDialog::on_next_frame_clicked()
{
    if (m_playerReady) {
        ui->video_player->stepToNextFrame();
    }
}

void ZuVideoCutToolDialog::on_play_section_clicked()
{
    const ZuMediaCutClip *clip = selectedClip();
    if (!m_playerReady || !clip) {
        return;
    }
    const ZuPreviewPositionMap map = ZuPreviewPositionMap::fromMedia(m_media);
    // A clip with an unknown media length has no start fraction to seek to.
    if (!map.hasPosition() || clip->mediaDuration() <= 0) {
        return;
    }
    // Example: clip start 30 with clipMediaDuration 120 gives the fraction 0.25, which the map
    // turns into a player position.
    ui->video_player->seekToRelPlayPosition(
        map.playerPosition(double(clip->start()) / double(clip->mediaDuration())));
    ui->video_player->play();
    m_playingSection = true;
}

void ZuVideoCutToolDialog::on_audio_clicked(bool p_checked)
{
    if (ZuAppSettings *settings = cutToolSettings()) {
        // Saved even before the player is ready; onMediaPlayed hands the settings to the player
        // later.
        settings->setAudioMuted(p_checked);
    }
    ui->audio->setToolTip(muteToolTip(p_checked));
    if (m_playerReady) {
        ui->video_player->setMuted(p_checked);
    }
}

void ZuVideoCutToolDialog::on_volume_sliderMoved(int p_position)
{
    // Example: position 75 of a maximum of 100 is a volume of 0.75.
    const double volume = double(p_position) / ui->volume->maximum();
    if (ZuAppSettings *settings = cutToolSettings()) {
        settings->setAudioVolume(volume);
    }
    ui->volume->setToolTip(volumeToolTip(volume));
    if (m_playerReady) {
        ui->video_player->setVolume(volume);
    }
}

double ZuVideoCutToolDialog::sliderFraction() const
{
    // The slider value as a fraction of its maximum, kept within 0..1.
    return qBound(0.0, double(ui->position->value()) / ui->position->maximum(), 1.0);
}

void ZuVideoCutToolDialog::layoutVideoPlayer()
{
    // 800x600 is the shape used until the player is ready with video; a media width or height of
    // zero keeps that side's default.
    QSize source(800, 600);
    if (m_playerReady && hasVideo()) {
        if (m_media->width() > 0) {
            source.setWidth(m_media->width());
        }
        if (m_media->height() > 0) {
            source.setHeight(m_media->height());
        }
    }
    const QRect placed =
        ZuRectFitter::fitRect(QRect(QPoint(0, 0), source), ui->video_player_area->rect(), 1, false);
    // Resized first and moved last: resizing the embedded SDL window may put it back where
    // SDL last placed it. The area repaints what the old place showed.
    ui->video_player->resize(placed.size());
    ui->video_player->move(placed.topLeft());
    ui->video_player_area->update();
}

void ZuVideoCutToolDialog::resizeEvent(QResizeEvent *p_event)
{
    QDialog::resizeEvent(p_event);
    if (!isHidden()) {
        layoutVideoPlayer();
    }
}

void ZuVideoCutToolDialog::showEvent(QShowEvent *p_event)
{
    QDialog::showEvent(p_event);
    if (isHidden()) {
        return;
    }
    layoutVideoPlayer();
    // The slider's place inside its row maps onto the marker area, which spans the same width.
    const int sliderX = ui->position->x();
    const int sliderWidth = ui->position->width();
    const int startWidth = ui->section_marker_start->width();
    const int startY = ui->section_marker_start->y();
    // Example: a slider at x 40 and 200 wide, with a start marker 9 wide, lets the start marker's
    // left go from 31 to 230. Its right edge then tracks the slider's left end, while the end
    // marker's left edge does. Top and bottom share one y, so the vertical fraction stays 0 and
    // the markers move only sideways.
    const int startLeft = sliderX - startWidth;
    ui->section_marker_start->setBounds(
        QRect(QPoint(startLeft, startY), QPoint(startLeft + sliderWidth - 1, startY)));
    const int endY = ui->section_marker_end->y();
    ui->section_marker_end->setBounds(QRect(QPoint(sliderX, endY), QPoint(sliderX + sliderWidth - 1, endY)));
    updateSectionMarkers();
}

QString ZuVideoCutToolDialog::firstEmptyClipName() const
{
    // Returns the first clip, in list order, whose length is not positive; returns an empty string
    // when every clip has a length.
    for (const ZuMediaCutClip *clip : m_clips) {
        if (clip->duration() <= 0) {
            return clip->name();
        }
    }
    return QString();
}

void ZuVideoCutToolDialog::on_ok_clicked()
{
    // Does nothing while m_snapshotTimer is set.
    if (m_snapshotTimer) {
        return;
    }
    // An empty clip would become a conversion that writes an unreadable file.
    const QString empty = firstEmptyClipName();
    if (!empty.isEmpty()) {
        QMessageBox::warning(
            this, tr("Warning"),
            tr("\"%1\" has no length.\nGive it a length or remove it before you apply the clips.")
                .arg(empty));
        setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

bool ZuVideoCutToolDialog::confirmClose()
{
    if (m_snapshotTimer) {
        return false;
    }
    // Closing without changes needs no question.
    if (!m_changed) {
        return true;
    }
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("Warning"), tr("Some parameters have been changed.\nDo you want to apply the changes?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    setFocus(Qt::OtherFocusReason);
    if (answer == QMessageBox::Yes) {
        // Yes tries to apply: on_ok_clicked accepts or warns about an empty clip. Returning false
        // keeps reject from also closing the dialog.
        on_ok_clicked();
        return false;
    }
    // No closes without applying; Cancel keeps the dialog open.
    return answer != QMessageBox::Cancel;
}

void ZuVideoCutToolDialog::on_cancel_clicked()
{
    reject();
}

// Escape comes here too, so it follows Cancel's rule.
void ZuVideoCutToolDialog::reject()
{
    if (confirmClose()) {
        QDialog::reject();
    }
}

void ZuVideoCutToolDialog::closeEvent(QCloseEvent *p_event)
{
    // The close is ignored and routed through Cancel, so the dialog closes only when confirmClose
    // lets QDialog::reject through.
    p_event->ignore();
    on_cancel_clicked();
}
