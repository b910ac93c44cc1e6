#pragma once

#include <QDialog>
#include <QImage>
#include <QMetaObject>
#include <QVector>

#include "media/ZuVideoEditingSettings.h"
#include "player/ZuEditableRectPointOrSide.h"
#include "tools/ZuVideoEditingToolPage.h"

class QTreeWidgetItem;
class ZuFFVideoPlayerWidget;
class ZuMedia;
class ZuMediaList;

namespace Ui {
class ZuVideoEditingDialog;
}

// Edits the video edit record of the media of the list on a working copy: the source plays
// above, the output preview with the working copy's filters below, and only Apply, Apply to
// all and the Yes of the change question write into the media.
class ZuVideoEditingDialog : public QDialog
{
    Q_OBJECT

public:
    ZuVideoEditingDialog(QWidget *p_parent, ZuMedia *p_media, int p_page, ZuMediaList *p_list);
    ~ZuVideoEditingDialog() override;

    int currentToolPage() const { return toolPage; }

protected:
    void resizeEvent(QResizeEvent *p_event) override;
    void closeEvent(QCloseEvent *p_event) override;
    void showEvent(QShowEvent *p_event) override;
    void keyPressEvent(QKeyEvent *p_event) override;
    bool eventFilter(QObject *p_object, QEvent *p_event) override;

private slots:
    void on_prev_clicked();
    void on_next_clicked();
    void on_tool_edit_crop_clicked();
    void on_tool_edit_rotate_mirror_clicked();
    void on_tool_edit_effect_clicked();
    void on_tool_edit_enhance_clicked();
    void on_tool_edit_watermark_clicked();
    void on_tool_edit_3d_clicked();
    void on_category_settings_reset_clicked();
    void on_category_settings_reset_all_clicked();
    void on_apply_clicked();
    void on_apply_to_all_clicked();
    void on_close_clicked();
    void on_media_tree_list_currentItemChanged(QTreeWidgetItem *p_current, QTreeWidgetItem *p_previous);

    void on_play_clicked();
    void on_pause_clicked();
    void on_next_frame_clicked();
    void on_stop_clicked();
    void on_position_sliderMoved(int p_position);
    void on_audio_clicked(bool p_checked);
    void on_volume_sliderMoved(int p_position);

    // Crop and zoom page (ZuVideoEditingDialog_crop.cpp).
    void on_cutout_x_valueChanged(int p_value);
    void on_cutout_y_valueChanged(int p_value);
    void on_cutout_width_valueChanged(int p_value);
    void on_cutout_height_valueChanged(int p_value);
    void on_cutout_aspect_ratio_preserve_clicked(bool p_checked);
    void on_cutout_aspect_ratio_currentIndexChanged(int p_index);
    void on_cutout_zoom_mode_currentIndexChanged(int p_index);
    void on_cutout_zoom_can_grow_clicked(bool p_checked);

    // Rotate and mirror, effects and enhance pages (ZuVideoEditingDialog_effects.cpp).
    void on_rotate_90_cw_clicked();
    void on_rotate_90_ccw_clicked();
    void on_mirror_hori_clicked();
    void on_mirror_verti_clicked();
    void on_effects_brightness_slider_sliderMoved(int p_position);
    void on_effects_brightness_spin_valueChanged(int p_value);
    void on_effects_contrast_slider_sliderMoved(int p_position);
    void on_effects_contrast_spin_valueChanged(int p_value);
    void on_effects_saturation_slider_sliderMoved(int p_position);
    void on_effects_saturation_spin_valueChanged(int p_value);
    void on_effects_hue_slider_sliderMoved(int p_position);
    void on_effects_hue_spin_valueChanged(int p_value);
    void on_effects_deinterlace_clicked(bool p_checked);
    void on_effects_volume_slider_sliderMoved(int p_position);
    void on_effects_volume_spin_valueChanged(int p_value);
    void on_enhance_sharpen_clicked(bool p_checked);
    void on_enhance_optimize_brightness_contrast_clicked(bool p_checked);
    void on_enhance_denoise_clicked(bool p_checked);
    void on_enhance_deshake_clicked(bool p_checked);

    // Watermark page (ZuVideoEditingDialog_watermark.cpp).
    void on_watermark_enable_clicked(bool p_checked);
    void on_watermark_text_clicked();
    void on_watermark_image_clicked();
    void on_watermark_text_edit_textChanged(const QString &p_text);
    void on_watermark_text_font_clicked();
    void on_watermark_text_color_clicked();
    void on_watermark_image_browse_clicked();
    void on_watermark_x_valueChanged(int p_value);
    void on_watermark_y_valueChanged(int p_value);
    void on_watermark_width_valueChanged(int p_value);
    void on_watermark_height_valueChanged(int p_value);
    void on_watermark_alpha_slider_sliderMoved(int p_position);
    void on_watermark_alpha_spin_valueChanged(int p_value);

    // Stereo 3D page and information panel (ZuVideoEditingDialog_stereo3d.cpp).
    void on_stereo3d_enable_clicked(bool p_checked);
    void on_stereo3d_anaglyph_clicked();
    void on_stereo3d_split_clicked();
    void on_stereo3d_special_clicked();
    void on_stereo3d_anaglyph_type_currentIndexChanged(int p_index);
    void on_stereo3d_side_by_side_half_clicked();
    void on_stereo3d_side_by_side_full_clicked();
    void on_stereo3d_above_below_half_clicked();
    void on_stereo3d_above_below_full_clicked();
    void on_stereo3d_alternating_frames_clicked();
    void on_stereo3d_interleave_rows_clicked();
    void on_stereo3d_interleave_columns_clicked();
    void on_stereo3d_checkerboard_clicked();
    void on_stereo3d_flipped_clicked(bool p_checked);
    void on_stereo3d_depth_slider_sliderMoved(int p_position);
    void on_stereo3d_depth_spin_valueChanged(int p_value);

private:
    // Widens the pages and their labels and buttons where a translation needs more than the
    // form's widths.
    void fitTexts();
    // Sets the guard for the life of the scope and restores the previous value, so that
    // guarded writes may nest.
    class ControlsUpdate
    {
    public:
        explicit ControlsUpdate(ZuVideoEditingDialog *p_dialog);
        ~ControlsUpdate();
        ControlsUpdate(const ControlsUpdate &) = delete;
        ControlsUpdate &operator=(const ControlsUpdate &) = delete;

    private:
        ZuVideoEditingDialog *m_dialog;
        bool m_previous;
    };

    // Frame, tree and switching (ZuVideoEditingDialog.cpp).
    void buildMediaTree(ZuMediaList *p_list, QTreeWidgetItem *p_parentItem, ZuMedia *p_selectedMedia);
    void resetState();
    void setMedia(ZuMedia *p_media);
    void showToolPage(int p_page);
    void updateToolButtons();
    void updatePageControls();
    bool outputHasVideo() const;
    bool outputHasAudio() const;
    QTreeWidgetItem *nextMediaItem() const;
    QTreeWidgetItem *previousMediaItem() const;
    void selectTreeItem(QTreeWidgetItem *p_item);
    void applyToItem(QTreeWidgetItem *p_item, bool p_resetCutout);
    void applyWorkingCopy();
    // Asks whether to apply unapplied changes: Yes applies; the answer is returned.
    int askToApplyChanges();
    bool hasUnappliedChanges() const;
    void showPopupMessage(const QString &p_text);
    void centreOnScreen();
    void forgetPlaybackConnections();

    // Players, layouts and live filters (ZuVideoEditingDialog_players.cpp).
    void connectPlayers();
    void onSourcePlayed();
    void onOutputPlayed();
    void onOutputPosition(double p_position);
    void queueStopAction();
    void stopAction();
    bool playersRunning() const;
    void updatePlayerViews();
    void layoutPlayersAndSample();
    void layoutSourcePlayer();
    void layoutOutputPlayer();
    void layoutWatermarkPlayer();
    void layoutEnhanceSample();
    void layoutIn(QWidget *p_widget, QWidget *p_area, const QSize &p_reference);
    void outputFrameSize(int *p_width, int *p_height, bool p_orientation, bool p_stereo3D) const;
    // The working copy's filter texts, built with the copy put into the media for the moment.
    void buildPreviewFilters(QString *p_videoFilter, QString *p_audioFilter) const;
    void updateOutputVideoFilter();
    void updateOutputAudioFilter();
    void pausePlayers();
    void enablePlaybackControls();
    void updatePlayPauseButtons();
    void setSoundControls();

    // Set-up of the pages by the constructor, and the page's part of the player views, run
    // once the views have their places.
    void setUpPages();
    void updatePageViews();

    // Crop and zoom page.
    void updateCropZoomPage();
    void updateCutoutControls();
    void selectAspectRatioEntry();
    void fillAspectRatioList();
    void onSourceEditRectRequest(ZuEditableRectPointOrSide p_selectedEditableRectPointOrSide, double p_x,
                                 double p_y, double p_deltaX, double p_deltaY, double p_xOnLDown,
                                 double p_yOnLDown);
    static int editRectHandleFromPointOrSide(ZuEditableRectPointOrSide p_part);

    // Rotate and mirror, effects and enhance pages.
    void rotated();
    void updateEffectsPage();
    // The pair's moved control gives the record its value and the partner follows.
    void effectPairMoved(int p_pair, bool p_fromSlider, int p_value);
    void updateEnhancePage();
    void showEnhanceSample(int p_index);

    // Watermark page.
    void updateWatermarkPage();
    void updateWatermarkView();
    void updateWatermarkControls();
    void updateWatermarkTextTexture(bool p_fit);
    bool updateWatermarkImageTexture(bool p_fit);
    void fitWatermarkToTexture(const QSize &p_textureSize);
    void setWatermarkOpacityFromControl(int p_value, int p_maximum);
    void onWatermarkEditRectRequest(ZuEditableRectPointOrSide p_selectedEditableRectPointOrSide, double p_x,
                                    double p_y, double p_deltaX, double p_deltaY, double p_xOnLDown,
                                    double p_yOnLDown);

    // Stereo 3D page and information panel.
    void updateStereo3DPage();
    void selectStereo3DMode(int p_mode);
    // Selects the mode and writes the whole page again, for the choices that switch a group.
    void switchStereo3DMode(int p_mode);
    void stereo3DModeChanged(int p_oldMode, int p_newMode);
    void updateInfo();

    Ui::ZuVideoEditingDialog *ui;
    ZuMedia *media = nullptr;
    ZuVideoEditingSettings settings;
    bool sourcePlaying = false;
    bool outputPlaying = false;
    int toolPage = ToolPageNone;
    bool updatingControls = false;
    int stereo3DModeOnEnable = 3;
    int stereo3DAnaglyphMode = 3;
    int stereo3DSplitMode = 15;
    int stereo3DSpecialMode = 19;
    int aspectRatioModeOnPreserve = 1;
    int watermarkTypeOnEnable = 1;
    QTreeWidgetItem *itemToReselect = nullptr;
    QImage enhanceSampleImages[4];
    QVector<QMetaObject::Connection> m_connections;
};
