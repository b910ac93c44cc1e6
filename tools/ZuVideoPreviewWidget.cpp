/*
 * Shows one media in an embedded player and keeps the transport buttons, position slider, time
 * labels and volume and mute controls in step with it. setMedia closes the player and resets the
 * controls, then either starts playback or only enables Play. The player's sMediaPlayed signal
 * sets m_played, and every transport slot checks it before acting. Volume and mute are kept in the
 * application settings, so changes made here and changes made elsewhere both pass through them.
 * Slider values and player positions are converted through a ZuPreviewPositionMap built from the
 * current media each time.
 */
#include "tools/ZuVideoPreviewWidget.h"

#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"
#include "media/ZuMediaListItem.h"
#include "media/ZuRectFitter.h"
#include "tools/ZuPreviewPositionMap.h"
#include "ui_ZuVideoPreviewWidget.h"
#include "widgets/ZuFolderOpenHelper.h"
#include "widgets/ZuTextWidthFitter.h"

namespace {

// Null while no application object exists; the helpers below then fall back to full volume and not
// muted.
ZuAppSettings *appSettings()
{
    return ZuApplication::instance() ? ZuApplication::instance()->settings() : nullptr;
}

double audioVolume()
{
    const ZuAppSettings *settings = appSettings();
    return settings ? settings->audioVolume() : 1.0;
}

bool audioMuted()
{
    const ZuAppSettings *settings = appSettings();
    return settings && settings->audioMuted();
}

} // namespace

ZuVideoPreviewWidget::ZuVideoPreviewWidget(QWidget *p_parent)
    : QWidget(p_parent), form(new Ui::ZuVideoPreviewWidget)
{
    form->setupUi(this);

    // The snapshot controls and their separators start hidden and disabled; onMediaPlayed only
    // enables the snapshot button, it never shows it.
    form->snapshot->hide();
    form->snapshot->setEnabled(false);
    form->snapshot_folder->hide();
    form->snapshot_folder->setEnabled(false);
    form->vline->hide();
    form->vline2->hide();
    form->playback_space->show();

    const double volume = audioVolume();
    // The setting is a fraction from 0 to 1 scaled onto the slider: with maximum 100 and volume
    // 0.75 the slider sits at 75, and int() truncates.
    form->volume->setValue(int(form->volume->maximum() * volume));
    updateVolumeToolTip(volume);
    const bool muted = audioMuted();
    form->audio->setChecked(muted);
    updateMuteToolTip(muted);

    // Settings changes are mirrored into the controls. setChecked and setValue emit neither
    // clicked nor sliderMoved, so the mirrored values are not written back to the settings.
    if (ZuAppSettings *settings = appSettings()) {
        m_connections << connect(settings, &ZuAppSettings::sAudioMutedChanged, this,
                                 [this](bool p_muted) { form->audio->setChecked(p_muted); });
        m_connections << connect(
            settings, &ZuAppSettings::sAudioVolumeChanged, this,
            [this](double p_volume) { form->volume->setValue(int(form->volume->maximum() * p_volume)); });
    }

    // Every transport control starts disabled until a media is set.
    resetControls();
    ZuTextWidthFitter::fitFixedWidthTexts(this);

    ZuFFVideoPlayerWidget *player = form->video_player;
    m_connections << connect(player, &ZuFFVideoPlayerWidget::sMediaPlayed, this,
                             &ZuVideoPreviewWidget::onMediaPlayed);
    m_connections << connect(player, &ZuFFVideoPlayerWidget::sMediaClosed, this,
                             &ZuVideoPreviewWidget::onMediaClosed);
    m_connections << connect(player, &ZuFFVideoPlayerWidget::sPauseChanged, this,
                             &ZuVideoPreviewWidget::updatePlayPauseButtons);
    // The end of playback is detected in onRelPlayPositionChanged instead, so this signal does
    // nothing.
    m_connections << connect(player, &ZuFFVideoPlayerWidget::sEndReached, this, [] {});
    m_connections << connect(player, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged, this,
                             &ZuVideoPreviewWidget::onRelPlayPositionChanged);
    m_connections << connect(&m_snapshotHelper, &ZuFFHelper::ZuFFSnapshotHelper::sSnapshotTaken, this,
                             [this](bool, QImage *p_image, void *) {
                                 // The picture is in the snapshot folder; the image is ours to drop.
                                 delete p_image;
                                 on_snapshot_taken();
                             });
}

ZuVideoPreviewWidget::~ZuVideoPreviewWidget()
{
    // The connections are cut before form is deleted, so no later signal reaches a lambda that
    // dereferences the freed form.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections)) {
        disconnect(connection);
    }
    delete form;
}

void ZuVideoPreviewWidget::resetControls()
{
    // Clearing m_played makes the transport slots ignore clicks until the player reports
    // sMediaPlayed again.
    m_played = false;
    form->position->setValue(0);
    form->position->setEnabled(false);
    // With no clip, the whole slider is highlighted.
    form->position->setHighlightedRange(form->position->minimum(), form->position->maximum());
    form->prev->setEnabled(false);
    form->play->setEnabled(false);
    form->play->show();
    form->pause->setEnabled(false);
    form->pause->hide();
    form->next_frame->setEnabled(false);
    form->stop->setEnabled(false);
    form->next->setEnabled(false);
    form->snapshot->setEnabled(false);
    form->current->setText(ZuTimeValue::toString(0));
    form->end->setText(ZuTimeValue::toString(0));
}

void ZuVideoPreviewWidget::setMedia(ZuMedia *p_media, bool p_play, ZuMediaListItem *p_listItem)
{
    // The player is closed on a new media, after playback (on_stop_clicked passes the same media
    // to rewind it) or when play is requested. Reselecting an idle media keeps its controls as
    // they are.
    if (p_media != m_media || m_played || p_play) {
        form->video_player->closeMedia();
        resetControls();
    }
    m_media = p_media;

    if (m_media) {
        form->end->setText(ZuTimeValue::toString(m_media->rangeDuration()));
        const ZuPreviewPositionMap map = ZuPreviewPositionMap::fromMedia(m_media);
        // For a cut clip, the highlight covers only the clip and the handle starts at the clip's
        // start.
        if (map.hasClip) {
            const QPair<int, int> range =
                map.clipHighlight(form->position->minimum(), form->position->maximum());
            form->position->setHighlightedRange(range.first, range.second);
            form->position->setValue(range.first);
        }
        if (p_play) {
            playCurrentMedia();
        } else {
            form->play->setEnabled(true);
        }
    }

    // Placement needs the area's real size, so a hidden widget is placed later by showEvent.
    if (!isHidden()) {
        placePlayer();
    }

    // Previous is offered unless the item is first, and Next unless it is last. Row 2 of 3 enables
    // only Previous. With no parent list, count is 0 and Next stays off.
    if (p_listItem) {
        const ZuMediaList *list = p_listItem->parentList();
        const int count = list ? list->count() : 0;
        form->prev->setEnabled(p_listItem->row() > 0);
        form->next->setEnabled(p_listItem->row() < count - 1);
    } else {
        form->prev->setEnabled(false);
        form->next->setEnabled(false);
    }
}

void ZuVideoPreviewWidget::playCurrentMedia()
{
    // A media without conversion settings has no preview line: the user hears its source
    // as it is, from its clip's start when it has one.
    ZuFFHelper::ZuFFCommandLine line = ZuMedia::commandLine(m_media, true, true);
    if (line.isEmpty()) {
        line = ZuMedia::sourcePlayCommandLine(m_media, true, false, true);
    }
    // m_played becomes true only once the player signals sMediaPlayed, not here.
    form->video_player->playMedia(line.text().toStdWString());
}

bool ZuVideoPreviewWidget::hasVideoOutput() const
{
    // Audio-only outputs give false, which keeps frame stepping and snapshots disabled.
    return m_media && m_media->outputVideoStreamCount(true, true, true) > 0;
}

void ZuVideoPreviewWidget::placePlayer()
{
    // 800 by 600 gives the aspect until the media plays with a known output size; fitRect then
    // fits that aspect into the area.
    QSize source(800, 600);
    if (m_played && hasVideoOutput()) {
        const int width = m_media->outputWidth(true, true);
        const int height = m_media->outputHeight(true, true);
        if (width > 0 && height > 0) {
            source = QSize(width, height);
        }
    }
    const QWidget *area = form->video_player_area;
    form->video_player->setGeometry(ZuRectFitter::fitRect(
        QRect(QPoint(0, 0), source), QRect(0, 0, area->width(), area->height()), 1, false));
}

void ZuVideoPreviewWidget::placePlayerIfVisible()
{
    if (!isHidden()) {
        placePlayer();
    }
}

void ZuVideoPreviewWidget::resizeEvent(QResizeEvent *p_event)
{
    QWidget::resizeEvent(p_event);
    placePlayerIfVisible();
}

void ZuVideoPreviewWidget::showEvent(QShowEvent *p_event)
{
    QWidget::showEvent(p_event);
    placePlayerIfVisible();
}

void ZuVideoPreviewWidget::changeEvent(QEvent *p_event)
{
    if (p_event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void ZuVideoPreviewWidget::retranslate()
{
    // The form's texts include the times; the shown media's times stay.
    const QString current = form->current->text();
    const QString end = form->end->text();
    form->retranslateUi(this);
    form->current->setText(current);
    form->end->setText(end);
    // The tool tips are built with tr(), so they are rebuilt from the current settings in the new
    // language.
    updateVolumeToolTip(audioVolume());
    updateMuteToolTip(audioMuted());
}

void ZuVideoPreviewWidget::updateVolumeToolTip(double p_volume)
{
    // A volume of 0.5 gives "Sound volume: 50%"; int() truncates, so 0.999 shows as 99%.
    form->volume->setToolTip(QStringLiteral("%1: %2%").arg(tr("Sound volume")).arg(int(p_volume * 100)));
}

void ZuVideoPreviewWidget::updateMuteToolTip(bool p_muted)
{
    form->audio->setToolTip(p_muted ? tr("Unmute sound") : tr("Mute sound"));
}

void ZuVideoPreviewWidget::on_play_clicked()
{
    // Before the first sMediaPlayed, Play starts the media anew; after it, Play resumes the paused
    // player.
    if (m_played) {
        form->video_player->play();
    } else if (m_media) {
        playCurrentMedia();
    }
}

void ZuVideoPreviewWidget::on_pause_clicked()
{
    if (m_played) {
        form->video_player->pause();
    }
}

void ZuVideoPreviewWidget::on_next_frame_clicked()
{
    if (m_played) {
        form->video_player->stepToNextFrame();
    }
}

void ZuVideoPreviewWidget::on_stop_clicked()
{
    if (m_played) {
        // Stopping reuses setMedia with the same media: m_played forces a close and reset, and
        // p_play false leaves the media idle with Play enabled.
        setMedia(m_media, false, nullptr);
    }
}

void ZuVideoPreviewWidget::on_prev_clicked()
{
    emit sSelectPrevRequest();
}

void ZuVideoPreviewWidget::on_next_clicked()
{
    emit sSelectNextRequest();
}

void ZuVideoPreviewWidget::onMediaPlayed()
{
    // A played signal that arrives after the media was cleared is ignored.
    if (!m_media) {
        return;
    }
    m_played = true;
    if (!isHidden()) {
        placePlayer();
    }
    // The player receives the shared volume and mute only now, once it has a media.
    form->video_player->setVolume(audioVolume());
    form->video_player->setMuted(audioMuted());
    updatePlayPauseButtons();
    const bool video = hasVideoOutput();
    form->next_frame->setEnabled(video);
    form->stop->setEnabled(true);
    // Without a known length the slider could not map onto the media.
    form->position->setEnabled(ZuPreviewPositionMap::fromMedia(m_media).hasPosition());
    form->snapshot->setEnabled(video);
}

void ZuVideoPreviewWidget::updatePlayPauseButtons()
{
    // Play and Pause share one spot, and only the one that matches the paused state is shown.
    form->play->setEnabled(true);
    form->pause->setEnabled(true);
    const bool paused = form->video_player->isPaused();
    form->play->setVisible(paused);
    form->pause->setVisible(!paused);
}

void ZuVideoPreviewWidget::onMediaClosed()
{
    // The player is inside its own signal; stop once it has returned.
    QTimer::singleShot(0, this, &ZuVideoPreviewWidget::on_stop_clicked);
}

void ZuVideoPreviewWidget::onRelPlayPositionChanged(double p_pos)
{
    // Player updates are ignored while the user drags the slider or a seek is pending, so the
    // handle does not jump back under the mouse.
    if (!m_played || !m_media || form->position->isSliderDown() || form->video_player->isSeeking()) {
        return;
    }
    const ZuPreviewPositionMap::Position position =
        ZuPreviewPositionMap::fromMedia(m_media).fromPlayer(p_pos, form->position->maximum());
    if (!position.valid) {
        return;
    }
    form->position->setValue(position.sliderValue);
    form->current->setText(ZuTimeValue::toString(position.currentTime));
    if (position.endReached) {
        // Stopping is deferred until the player's signal has returned, as in onMediaClosed.
        QTimer::singleShot(0, this, &ZuVideoPreviewWidget::on_stop_clicked);
    }
}

void ZuVideoPreviewWidget::on_position_sliderMoved(int p_position)
{
    if (!m_played || !m_media) {
        return;
    }
    double target = 0;
    qint64 time = 0;
    // The map turns the slider value into the player's relative position and the shown time. A
    // false return leaves the player where it is.
    if (!ZuPreviewPositionMap::fromMedia(m_media).toPlayer(p_position, form->position->maximum(), &target,
                                                           &time)) {
        return;
    }
    form->video_player->seekToRelPlayPosition(target);
    form->current->setText(ZuTimeValue::toString(time));
}

void ZuVideoPreviewWidget::on_volume_sliderMoved(int p_position)
{
    const int maximum = form->volume->maximum();
    // A zero maximum gives volume 0 instead of dividing by zero; position 30 of 100 gives 0.3.
    const double volume = maximum > 0 ? double(p_position) / maximum : 0.0;
    if (ZuAppSettings *settings = appSettings()) {
        // The settings' sAudioVolumeChanged then also moves this slider through the constructor's
        // connection.
        settings->setAudioVolume(volume);
    }
    updateVolumeToolTip(volume);
    if (m_played) {
        form->video_player->setVolume(volume);
    }
}

void ZuVideoPreviewWidget::on_audio_clicked(bool p_checked)
{
    if (ZuAppSettings *settings = appSettings()) {
        settings->setAudioMuted(p_checked);
    }
    updateMuteToolTip(p_checked);
    if (m_played) {
        form->video_player->setMuted(p_checked);
    }
}

bool ZuVideoPreviewWidget::snapshotFolderExists()
{
    const ZuAppSettings *settings = appSettings();
    const QString folder = settings ? settings->snapshotFolder() : QString();
    // For an empty or missing folder, a warning is shown and focus returns to this widget.
    if (!folder.isEmpty() && QDir(folder).exists()) {
        return true;
    }
    QMessageBox::warning(this, tr("Warning"),
                         tr("The current video snapshot folder does not exist.\nGo to settings and set a "
                            "valid folder first."),
                         QMessageBox::Ok);
    setFocus();
    return false;
}

void ZuVideoPreviewWidget::on_snapshot_clicked()
{
    // A snapshot still in progress blocks a new one before the folder is checked.
    if (m_snapshotHelper.isBusy() || !snapshotFolderExists()) {
        return;
    }
    if (!m_played || !hasVideoOutput()) {
        return;
    }
    // The button stays disabled until on_snapshot_taken re-enables it.
    form->snapshot->setEnabled(false);
    const int maximum = form->position->maximum();
    // The time comes from the slider, not the player. With range start 10000, duration 20000 and
    // slider 250 of 1000, the fraction is 0.25 and the time is 10000 + 5000 = 15000.
    const double fraction = maximum > 0 ? qBound(0.0, double(form->position->value()) / maximum, 1.0) : 0.0;
    const qint64 time = m_media->rangeStart() + qint64(double(m_media->rangeDuration()) * fraction);
    // Settings exist here, because without them the folder is empty and snapshotFolderExists
    // returned false.
    m_snapshotHelper.takeSnapshot(false, m_media->location(), time, -1, -1, appSettings()->snapshotFormat(),
                                  nullptr);
}

void ZuVideoPreviewWidget::on_snapshot_taken()
{
    // Re-enabled only while a video output is still being played.
    form->snapshot->setEnabled(m_played && hasVideoOutput());
}

void ZuVideoPreviewWidget::on_snapshot_folder_clicked()
{
    if (snapshotFolderExists()) {
        // Settings exist here, for the same reason as in on_snapshot_clicked.
        ZuFolderOpenHelper::open(this, appSettings()->snapshotFolder());
    }
}
