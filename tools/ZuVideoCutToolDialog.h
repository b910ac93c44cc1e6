#pragma once

#include <vector>

#include <QDialog>
#include <QTime>

#include "ZuFFHelper/ZuFFSnapshotHelper.h"

class QTimer;
class ZuMedia;
class ZuMediaCutClip;
class ZuVideoCutToolClipWidget;

namespace Ui {
class ZuVideoCutToolDialog;
}

// The modal cut tool: it plays one media, keeps an ordered list of clips of it with one row
// each, and lets the user cut, edit, reorder and remove them. The caller reads clips()
// after an accepted run, before destroying the dialog.
class ZuVideoCutToolDialog : public QDialog
{
    Q_OBJECT
public:
    // The existing clips (null or empty for a media not yet cut) are copied; the caller's
    // clips are never changed or kept.
    ZuVideoCutToolDialog(QWidget *p_parent, ZuMedia *p_media,
                         const std::vector<const ZuMediaCutClip *> *p_clips);
    ~ZuVideoCutToolDialog() override;

    // Owned by the dialog, valid until it is destroyed.
    const std::vector<ZuMediaCutClip *> &clips() const { return m_clips; }

    ZuVideoCutToolClipWidget *currentClipWidget() const { return m_currentClipWidget; }
    bool isPlayerReady() const { return m_playerReady; }
    bool isChanged() const { return m_changed; }
    bool isSnapshotScheduled() const { return m_snapshotTimer != nullptr; }

    // The first empty clip's name, or an empty text when every clip has a length.
    QString firstEmptyClipName() const;

public slots:
    void reject() override;

private slots:
    void on_play_clicked();
    void on_pause_clicked();
    void on_next_frame_clicked();
    void on_stop_clicked();
    void on_play_section_clicked();
    void on_position_sliderMoved(int p_position);
    void on_audio_clicked(bool p_checked);
    void on_volume_sliderMoved(int p_position);
    void on_ok_clicked();
    void on_cancel_clicked();
    void on_set_start_clicked();
    void on_set_end_clicked();
    void on_new_clip_clicked();
    void on_cut_clicked();
    void on_time_start_userTimeChanged(QTime p_time);
    void on_time_dur_userTimeChanged(QTime p_time);
    void on_time_end_userTimeChanged(QTime p_time);

protected:
    void resizeEvent(QResizeEvent *p_event) override;
    void showEvent(QShowEvent *p_event) override;
    void closeEvent(QCloseEvent *p_event) override;

private:
    // Frame and playback.
    void onMediaPlayed();
    void stopLater();
    void updatePlayPauseButtons();
    void onRelPlayPositionChanged(double p_pos);
    void layoutVideoPlayer();
    void setPlayerControlsEnabled(bool p_enabled);
    bool hasVideo() const;
    // The slider's position as a fraction 0..1.
    double sliderFraction() const;
    // Asks the change question; false when the dialog stays open.
    bool confirmClose();

    // Clip list.
    void createInitialClips(const std::vector<const ZuMediaCutClip *> *p_clips);
    ZuVideoCutToolClipWidget *addClipWidget(ZuMediaCutClip *p_clip, int p_index);
    void removeClipWidget(ZuVideoCutToolClipWidget *p_widget, bool p_force);
    void removeAllClipWidgets();
    void selectClipWidget(ZuVideoCutToolClipWidget *p_widget);
    ZuMediaCutClip *selectedClip() const;
    int clipIndex(const ZuMediaCutClip *p_clip) const;
    void moveClip(ZuVideoCutToolClipWidget *p_widget, int p_step);
    void updateSelectedClipControls();
    void updateTimeEdits();
    void updateSectionMarkers();
    void updateCutButton();
    void updateClipNames();
    void updateClipTotals();
    // The four updates after a clip edit.
    void updateAfterClipEdit();
    void onClipRemoveRequest(ZuVideoCutToolClipWidget *p_widget);
    void onClipMoveUpRequest(ZuVideoCutToolClipWidget *p_widget);
    void onClipMoveDownRequest(ZuVideoCutToolClipWidget *p_widget);
    void onStartMarkerMoved(double p_xRel);
    void onEndMarkerMoved(double p_xRel);
    void onStartMarkerMoveFinished();
    void scrollToClipWidget(ZuVideoCutToolClipWidget *p_widget);

    // Clip pictures.
    void requestSnapshot(ZuMediaCutClip *p_clip);
    void scheduleSnapshot();
    void startSnapshotTimer();
    void stopSnapshotTimer();
    void onSnapshotTimer();
    void onSnapshotTaken(bool p_success, QImage *p_image, void *p_userData);

    Ui::ZuVideoCutToolDialog *ui;
    ZuMedia *m_media = nullptr;
    std::vector<ZuMediaCutClip *> m_clips;
    // Each clip's identity for picture requests: a number never given twice, since a new
    // clip may take the address of a removed one while its grab runs.
    std::vector<quint64> m_clipIds;
    quint64 m_nextClipId = 1;
    ZuVideoCutToolClipWidget *m_currentClipWidget = nullptr;
    bool m_playerReady = false;
    bool m_updatingTimeEdits = false;
    bool m_playingSection = false;
    ZuFFHelper::ZuFFSnapshotHelper m_snapshotHelper;
    QTimer *m_snapshotTimer = nullptr;
    bool m_changed = false;
    QList<QMetaObject::Connection> m_connections;
};
