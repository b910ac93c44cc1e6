/*
 * Drives the dialog's two preview players: the source player and the output player. The output
 * player also has a watermark twin, and there is an enhance sample beside it. Both players report
 * sMediaPlayed; only when both have done so does playersRunning() hold, and the play, pause, step,
 * seek and filter actions work. Slider position and stop handling go through ZuPreviewPositionMap,
 * which converts between slider values, times and the players' relative play positions. Each
 * player area is fitted to the frame size the media will produce. Preview filters are built from
 * the dialog's working settings, which are lent to the media for the duration of the call.
 */
#include "tools/ZuVideoEditingDialog.h"

#include <QDebug>
#include <QPushButton>
#include <QTimer>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "app/ZuApplication.h"
#include "app/ZuAppSettings.h"
#include "app/ZuTimeValue.h"
#include "media/ZuMedia.h"
#include "media/ZuRectFitter.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "presets/ZuConversionSettings.h"
#include "tools/ZuPreviewPositionMap.h"
#include "ui_ZuVideoEditingDialog.h"

namespace {

// Puts a record into a media for the life of the scope and gives the media its own record
// back on every way out.
class ZuBorrowedEditingSettings
{
public:
    // The media is dereferenced at once, so it must not be null. Its own record is copied before
    // the borrowed one replaces it, so the destructor can put it back.
    ZuBorrowedEditingSettings(ZuMedia *p_media, const ZuVideoEditingSettings &p_settings)
        : m_media(p_media), m_own(p_media->videoEditingSettings())
    {
        m_media->setVideoEditingSettings(p_settings, false, false);
    }
    ~ZuBorrowedEditingSettings() { m_media->setVideoEditingSettings(m_own, false, false); }
    // Copying is removed so that exactly one object restores the media's record.
    ZuBorrowedEditingSettings(const ZuBorrowedEditingSettings &) = delete;
    ZuBorrowedEditingSettings &operator=(const ZuBorrowedEditingSettings &) = delete;

private:
    ZuMedia *m_media;
    // The media's record as it stood when the guard was built.
    ZuVideoEditingSettings m_own;
};

// Frame size used for layout when no real width or height is known yet.
const QSize kIdleReference(800, 600);

// Null when no application instance exists; every caller checks the result before using it.
ZuAppSettings *appSettings()
{
    return ZuApplication::instance() ? ZuApplication::instance()->settings() : nullptr;
}

} // namespace

// End-of-media and close go through queueStopAction, so stopAction runs from the event loop rather
// than inside the player's own signal emission.
void ZuVideoEditingDialog::connectPlayers()
{
    ZuFFVideoPlayerWidget *source = ui->video_player_src;
    ZuFFVideoPlayerWidget *output = ui->video_player_dst;
    m_connections << connect(source, &ZuFFVideoPlayerWidget::sMediaPlayed, this,
                             &ZuVideoEditingDialog::onSourcePlayed);
    m_connections << connect(output, &ZuFFVideoPlayerWidget::sMediaPlayed, this,
                             &ZuVideoEditingDialog::onOutputPlayed);
    m_connections << connect(output, &ZuFFVideoPlayerWidget::sPauseChanged, this,
                             &ZuVideoEditingDialog::updatePlayPauseButtons);
    m_connections << connect(output, &ZuFFVideoPlayerWidget::sEndReached, this,
                             &ZuVideoEditingDialog::queueStopAction);
    m_connections << connect(output, &ZuFFVideoPlayerWidget::sMediaClosed, this,
                             &ZuVideoEditingDialog::queueStopAction);
    m_connections << connect(output, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged, this,
                             &ZuVideoEditingDialog::onOutputPosition);
}

// True only after both players have emitted sMediaPlayed for the current media.
bool ZuVideoEditingDialog::playersRunning() const
{
    return media && sourcePlaying && outputPlaying;
}

// Whichever of the two players reports second enables the playback controls, so they never come up
// with only one player ready.
void ZuVideoEditingDialog::onSourcePlayed()
{
    if (!media) {
        return;
    }
    sourcePlaying = true;
    // Layout is skipped while the dialog is hidden; updatePlayerViews lays the players out again
    // once it is shown.
    if (!isHidden()) {
        layoutSourcePlayer();
    }
    if (outputPlaying) {
        enablePlaybackControls();
    }
}

void ZuVideoEditingDialog::onOutputPlayed()
{
    if (!media) {
        return;
    }
    outputPlaying = true;
    if (!isHidden()) {
        layoutOutputPlayer();
    }
    // The watermark page shown before the output frame was known gets its ranges and picture now.
    if (toolPage == ToolPageWatermark) {
        if (!isHidden()) {
            layoutWatermarkPlayer();
        }
        updatePageViews();
    }
    // The stored volume and mute state reach the output player only here, because the sound
    // controls change the player only after outputPlaying is set.
    if (ZuAppSettings *app = appSettings()) {
        ui->video_player_dst->setVolume(app->audioVolume());
        ui->video_player_dst->setMuted(app->audioMuted());
    }
    if (sourcePlaying) {
        enablePlaybackControls();
    }
}

void ZuVideoEditingDialog::enablePlaybackControls()
{
    updatePlayPauseButtons();
    // Frame stepping is offered only when the output has at least one video stream.
    ui->next_frame->setEnabled(media && media->outputVideoStreamCount(true, true, true) > 0);
    ui->stop->setEnabled(true);
    ui->position->setEnabled(true);
}

void ZuVideoEditingDialog::updatePlayPauseButtons()
{
    ui->play->setEnabled(true);
    ui->pause->setEnabled(true);
    // Both buttons stay enabled, and exactly one is visible: play while paused, pause while
    // playing.
    const bool paused = ui->video_player_dst->isPaused();
    ui->play->setVisible(paused);
    ui->pause->setVisible(!paused);
}

void ZuVideoEditingDialog::pausePlayers()
{
    ui->video_player_src->pause();
    ui->video_player_dst->pause();
}

// Volume is a fraction from 0 to 1 that is scaled onto the slider range. For example, 0.75 with a
// maximum of 100 gives position 75 and the tooltip "75%". Without application settings the
// controls show full volume, unmuted.
void ZuVideoEditingDialog::setSoundControls()
{
    ZuAppSettings *app = appSettings();
    const double volume = app ? app->audioVolume() : 1.0;
    const bool muted = app && app->audioMuted();
    ui->volume->setSliderPosition(int(ui->volume->maximum() * volume));
    ui->volume->setToolTip(QString("%1: %2%").arg(tr("Sound volume")).arg(int(volume * 100)));
    ui->audio->setChecked(muted);
    ui->audio->setToolTip(muted ? tr("Unmute sound") : tr("Mute sound"));
}

// The zero-delay single shot defers stopAction to the next turn of the event loop.
void ZuVideoEditingDialog::queueStopAction()
{
    QTimer::singleShot(0, this, &ZuVideoEditingDialog::stopAction);
}

// Pauses both players and seeks them back to the start of the previewed range, plus the clip start
// when there is a clip. For example, rangeStart 2000, clipStart 1000 and duration 10000 give the
// relative position 0.3.
void ZuVideoEditingDialog::stopAction()
{
    if (!playersRunning()) {
        return;
    }
    const ZuPreviewPositionMap map = ZuPreviewPositionMap::fromMedia(media);
    pausePlayers();
    // A media without a length has no position to return to.
    if (map.duration <= 0) {
        return;
    }
    const double start = double(map.rangeStart + (map.hasClip ? map.clipStart : 0)) / double(map.duration);
    ui->video_player_src->seekToRelPlayPosition(start);
    ui->video_player_dst->seekToRelPlayPosition(start);
}

// Updates are ignored while the user holds the slider or the output is seeking, so the slider does
// not jump back under the user's hand.
void ZuVideoEditingDialog::onOutputPosition(double p_position)
{
    if (!outputPlaying || !media || ui->position->isSliderDown() || ui->video_player_dst->isSeeking()) {
        return;
    }
    const ZuPreviewPositionMap::Position position =
        ZuPreviewPositionMap::fromMedia(media).fromPlayer(p_position, ui->position->maximum());
    if (!position.valid) {
        return;
    }
    ui->position->setSliderPosition(position.sliderValue);
    ui->current->setText(ZuTimeValue::toString(position.currentTime, false, false));
    if (position.endReached) {
        queueStopAction();
    }
}

void ZuVideoEditingDialog::on_play_clicked()
{
    if (!playersRunning()) {
        return;
    }
    ui->video_player_src->play();
    ui->video_player_dst->play();
}

void ZuVideoEditingDialog::on_pause_clicked()
{
    if (!playersRunning()) {
        return;
    }
    pausePlayers();
}

void ZuVideoEditingDialog::on_next_frame_clicked()
{
    if (!playersRunning()) {
        return;
    }
    ui->video_player_src->stepToNextFrame();
    ui->video_player_dst->stepToNextFrame();
}

void ZuVideoEditingDialog::on_stop_clicked()
{
    stopAction();
}

// The map turns the slider value into a relative player position and a time. When the conversion
// fails, neither the label nor the players change.
void ZuVideoEditingDialog::on_position_sliderMoved(int p_position)
{
    if (!playersRunning()) {
        return;
    }
    double target = 0;
    qint64 time = 0;
    if (!ZuPreviewPositionMap::fromMedia(media).toPlayer(p_position, ui->position->maximum(), &target,
                                                         &time)) {
        return;
    }
    ui->current->setText(ZuTimeValue::toString(time, false, false));
    ui->video_player_src->seekToRelPlayPosition(target);
    ui->video_player_dst->seekToRelPlayPosition(target);
}

// The mute choice is always stored, but the player changes only once output is playing. Before
// that, onOutputPlayed applies the stored value.
void ZuVideoEditingDialog::on_audio_clicked(bool p_checked)
{
    if (ZuAppSettings *app = appSettings()) {
        app->setAudioMuted(p_checked);
    }
    ui->audio->setToolTip(p_checked ? tr("Unmute sound") : tr("Mute sound"));
    if (outputPlaying) {
        ui->video_player_dst->setMuted(p_checked);
    }
}

// A zero maximum gives silence instead of a division by zero. For example, position 40 of 200
// gives volume 0.2 and the tooltip "20%".
void ZuVideoEditingDialog::on_volume_sliderMoved(int p_position)
{
    const int maximum = ui->volume->maximum();
    const double volume = maximum > 0 ? double(p_position) / maximum : 0.0;
    if (ZuAppSettings *app = appSettings()) {
        app->setAudioVolume(volume);
    }
    ui->volume->setToolTip(QString("%1: %2%").arg(tr("Sound volume")).arg(int(100 * volume)));
    if (outputPlaying) {
        ui->video_player_dst->setVolume(volume);
    }
}

void ZuVideoEditingDialog::updatePlayerViews()
{
    // Edit rectangles start hidden on all three players; updatePageViews shows the one the current
    // page needs.
    for (ZuFFVideoPlayerWidget *player :
         {ui->video_player_src, ui->video_player_dst, ui->video_player_dst_watermark}) {
        player->setEditRectVisible(false);
    }
    // The widget is touched only when its own visibility flag (ancestors ignored) or its enabled
    // state differs from the wanted state. Both are set together.
    auto show = [](QWidget *p_widget, bool p_shown) {
        if (p_widget->isVisibleTo(p_widget->parentWidget()) != p_shown || p_widget->isEnabled() != p_shown) {
            p_widget->setEnabled(p_shown);
            p_widget->setVisible(p_shown);
        }
    };
    // The watermark and enhance pages show a still output area without playback controls, so
    // playback is paused first.
    if (toolPage == ToolPageWatermark || toolPage == ToolPageEnhance) {
        if (playersRunning()) {
            pausePlayers();
        }
        const bool watermark = toolPage == ToolPageWatermark;
        show(ui->video_player_controls, false);
        show(ui->video_player_view_src, false);
        show(ui->video_player_dst, false);
        show(ui->video_player_dst_fake_enhance, !watermark);
        show(ui->video_player_dst_watermark, watermark);
        show(ui->video_player_view_dst_headline, watermark);
        show(ui->video_player_view_dst, true);
    } else {
        show(ui->video_player_dst_watermark, false);
        show(ui->video_player_dst_fake_enhance, false);
        show(ui->video_player_controls, true);
        show(ui->video_player_view_src, true);
        show(ui->video_player_view_dst, true);
        show(ui->video_player_dst, true);
        show(ui->video_player_view_dst_headline, true);
    }
    // The areas have their new sizes only once the layouts ran.
    QTimer::singleShot(0, this, [this]() {
        if (!isHidden()) {
            layoutPlayersAndSample();
        }
        updatePageViews();
    });
}

// Lays out all four preview widgets, each against the reference size it uses.
void ZuVideoEditingDialog::layoutPlayersAndSample()
{
    layoutSourcePlayer();
    layoutOutputPlayer();
    layoutWatermarkPlayer();
    layoutEnhanceSample();
}

// The widget gets the rectangle that ZuRectFitter::fitRect computes for the reference size inside
// the area, in the area's own coordinates.
void ZuVideoEditingDialog::layoutIn(QWidget *p_widget, QWidget *p_area, const QSize &p_reference)
{
    const QRect target(QPoint(0, 0), p_area->size());
    p_widget->setGeometry(ZuRectFitter::fitRect(QRect(QPoint(0, 0), p_reference), target, 1, false));
}

void ZuVideoEditingDialog::layoutSourcePlayer()
{
    // Width and height each fall back to 800 or 600 separately. A media with a width but no height
    // is laid out as width × 600.
    QSize reference = kIdleReference;
    if (media && sourcePlaying && media->videoStreamCount() > 0) {
        if (media->width() > 0) {
            reference.setWidth(media->width());
        }
        if (media->height() > 0) {
            reference.setHeight(media->height());
        }
    }
    layoutIn(ui->video_player_src, ui->video_player_area_src, reference);
}

void ZuVideoEditingDialog::layoutOutputPlayer()
{
    QSize reference = kIdleReference;
    int width = 0;
    int height = 0;
    // Includes both the orientation and the stereo 3D size changes, so the output area matches the
    // frame the conversion writes.
    outputFrameSize(&width, &height, true, true);
    if (width > 0) {
        reference.setWidth(width);
    }
    if (height > 0) {
        reference.setHeight(height);
    }
    layoutIn(ui->video_player_dst, ui->video_player_area_dst, reference);
}

void ZuVideoEditingDialog::layoutWatermarkPlayer()
{
    QSize reference = kIdleReference;
    int width = 0;
    int height = 0;
    // Orientation is applied but stereo 3D is not, so the watermark is placed within a frame
    // before the stereo 3D size change.
    outputFrameSize(&width, &height, true, false);
    if (width > 0) {
        reference.setWidth(width);
    }
    if (height > 0) {
        reference.setHeight(height);
    }
    layoutIn(ui->video_player_dst_watermark, ui->video_player_area_dst, reference);
    {
        // The spin ranges are set under the guard, so the clamping they may cause is not handled
        // as a user edit. Before the frame size is known, every range is 0 to 0.
        ControlsUpdate guard(this);
        ui->watermark_x->setRange(0, width);
        ui->watermark_width->setRange(0, width);
        ui->watermark_y->setRange(0, height);
        ui->watermark_height->setRange(0, height);
    }
    ui->video_player_dst_watermark->setEditRectReferenceSize(width, height);
}

// The enhance sample is fitted as a square.
void ZuVideoEditingDialog::layoutEnhanceSample()
{
    layoutIn(ui->video_player_dst_fake_enhance, ui->video_player_area_dst, QSize(400, 400));
}

// Both sizes are 0 unless output is playing with at least one output video stream. Orientation and
// stereo 3D adjustments use the dialog's working settings, and they apply only when the conversion
// settings have DstVideoMode Enabled. Either out-pointer may be null.
void ZuVideoEditingDialog::outputFrameSize(int *p_width, int *p_height, bool p_orientation,
                                           bool p_stereo3D) const
{
    int width = 0;
    int height = 0;
    if (outputPlaying && media && media->outputVideoStreamCount(true, true, true) > 0) {
        width = media->outputWidth(false, false);
        height = media->outputHeight(false, false);
        const ZuConversionSettings *target = media->convertSettings();
        if (target && target->DstVideoMode == ZuConversionSettings::Enabled) {
            if (p_orientation) {
                ZuVideoEditingSettings::adjustSizeForOrientation(settings.orientation(), &width, &height);
            }
            if (p_stereo3D) {
                ZuVideoEditingSettings::adjustSizeForStereo3D(settings.stereo3DMode(), &width, &height);
            }
        }
    }
    if (p_width) {
        *p_width = width;
    }
    if (p_height) {
        *p_height = height;
    }
}

void ZuVideoEditingDialog::buildPreviewFilters(QString *p_videoFilter, QString *p_audioFilter) const
{
    // The media must be non-null; callers make sure of this through playersRunning(). The working
    // settings are used only for the commandLine call, and the media's own record returns when the
    // guard leaves scope.
    ZuBorrowedEditingSettings borrowed(media, settings);
    ZuMedia::commandLine(media, true, false, p_videoFilter, p_audioFilter);
}

void ZuVideoEditingDialog::updateOutputVideoFilter()
{
    if (!playersRunning()) {
        return;
    }
    QString videoFilter;
    buildPreviewFilters(&videoFilter, nullptr);
    qDebug().noquote() << "Output preview video filter:" << videoFilter;
    // The filter string is converted to std::string for the player.
    ui->video_player_dst->setVideoFilterGraph(videoFilter.toStdString());
    // Every change also ends a pause, so the user sees it move.
    ui->video_player_src->play();
    ui->video_player_dst->play();
}

void ZuVideoEditingDialog::updateOutputAudioFilter()
{
    if (!playersRunning()) {
        return;
    }
    QString audioFilter;
    buildPreviewFilters(nullptr, &audioFilter);
    ui->video_player_dst->setAudioFilterGraph(audioFilter.toStdString());
}
