#pragma once

#include <QWidget>

#include "ZuFFHelper/ZuFFSnapshotHelper.h"

class ZuMedia;
class ZuMediaListItem;
namespace Ui {
class ZuVideoPreviewWidget;
}

// The preview panel beside the media list: the selected media in an embedded player, a
// position slider over the media's range (or its cut clip), the transport buttons and the
// shared volume and mute settings. It never starts playing by itself.
class ZuVideoPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZuVideoPreviewWidget(QWidget *p_parent = nullptr);
    ~ZuVideoPreviewWidget() override;

    // With p_play the media starts playing; otherwise it is shown idle. The list item
    // decides whether Previous and Next are offered.
    void setMedia(ZuMedia *p_media, bool p_play, ZuMediaListItem *p_listItem);
    ZuMedia *media() const { return m_media; }
    bool isPlayed() const { return m_played; }
    void placePlayerIfVisible();

signals:
    void sSelectNextRequest();
    void sSelectPrevRequest();

protected:
    void resizeEvent(QResizeEvent *p_event) override;
    void showEvent(QShowEvent *p_event) override;
    void changeEvent(QEvent *p_event) override;

public slots:
    void on_audio_clicked(bool p_checked);
    void on_volume_sliderMoved(int p_position);
    void on_snapshot_folder_clicked();
    void on_play_clicked();
    void on_pause_clicked();
    void on_next_frame_clicked();
    void on_stop_clicked();
    void on_prev_clicked();
    void on_next_clicked();
    void on_position_sliderMoved(int p_position);
    void on_snapshot_clicked();

public:
    // Not named after a form widget, so it is connected by hand.
    void on_snapshot_taken();

private:
    void resetControls();
    void placePlayer();
    void playCurrentMedia();
    bool hasVideoOutput() const;
    void onMediaPlayed();
    void onMediaClosed();
    void updatePlayPauseButtons();
    void onRelPlayPositionChanged(double p_pos);
    void updateVolumeToolTip(double p_volume);
    void updateMuteToolTip(bool p_muted);
    bool snapshotFolderExists();
    void retranslate();

    Ui::ZuVideoPreviewWidget *form;
    ZuMedia *m_media = nullptr;
    bool m_played = false;
    ZuFFHelper::ZuFFSnapshotHelper m_snapshotHelper;
    QVector<QMetaObject::Connection> m_connections;
};
