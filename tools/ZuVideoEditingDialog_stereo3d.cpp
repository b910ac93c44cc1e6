/*
 * Keeps the stereo 3D page, the working settings and the output preview in step. The mode values
 * fall into three contiguous groups: anaglyph types in a combo box, and split and special layouts
 * as radio buttons. updateStereo3DPage fills every control from the settings while the
 * ControlsUpdate guard is held, and every handler returns early while updatingControls is set.
 * Handlers remember the last mode chosen in each group and for enabling. Changing a mode rebuilds
 * the output filter and may lay out the output and watermark players again. updateInfo renders the
 * source and output summary as HTML.
 */
#include "tools/ZuVideoEditingDialog.h"

#include "media/ZuMedia.h"
#include "media/ZuVideoStreamInfo.h"
#include "presets/ZuConversionSettings.h"
#include "ui_ZuVideoEditingDialog.h"

void ZuVideoEditingDialog::updateStereo3DPage()
{
    ControlsUpdate guard(this);
    const int mode = settings.stereo3DMode();
    // Each group is a contiguous range of mode values, so testing the bounds classifies any mode.
    // A mode outside every range, such as Stereo3DOff, leaves all three groups unchecked.
    const bool anaglyph = mode >= Stereo3DAnaglyphRedCyanGray && mode <= Stereo3DAnaglyphRedGreenGray;
    const bool split = mode >= Stereo3DSideBySideHalf && mode <= Stereo3DAboveBelowFull;
    const bool special = mode >= Stereo3DAlternatingFrames && mode <= Stereo3DCheckerboard;
    ui->stereo3d_enable->setChecked(mode != Stereo3DOff);
    ui->stereo3d_anaglyph->setChecked(anaglyph);
    // The combo index is the mode minus 1, the inverse of the type handler, which selects mode
    // index + 1. An index of -1 shows no selection.
    ui->stereo3d_anaglyph_type->setCurrentIndex(anaglyph ? mode - 1 : -1);
    ui->stereo3d_anaglyph_type->setEnabled(anaglyph);
    QRadioButton *const splits[4] = {ui->stereo3d_side_by_side_half, ui->stereo3d_side_by_side_full,
                                     ui->stereo3d_above_below_half, ui->stereo3d_above_below_full};
    QRadioButton *const specials[4] = {ui->stereo3d_alternating_frames, ui->stereo3d_interleave_rows,
                                       ui->stereo3d_interleave_columns, ui->stereo3d_checkerboard};
    ui->stereo3d_split->setChecked(split);
    ui->stereo3d_special->setChecked(special);
    for (int i = 0; i < 4; ++i) {
        // Radio buttons of one group only ever switch on; a mode outside the group clears them.
        splits[i]->setAutoExclusive(false);
        splits[i]->setChecked(mode == Stereo3DSideBySideHalf + i);
        splits[i]->setAutoExclusive(true);
        splits[i]->setEnabled(split);
        specials[i]->setAutoExclusive(false);
        specials[i]->setChecked(mode == Stereo3DAlternatingFrames + i);
        specials[i]->setAutoExclusive(true);
        specials[i]->setEnabled(special);
    }
    // The group buttons are exclusive too, so they are set again with exclusivity off; otherwise
    // none of them could show as unchecked.
    for (QRadioButton *button : {ui->stereo3d_anaglyph, ui->stereo3d_split, ui->stereo3d_special}) {
        const bool checked = button->isChecked();
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setAutoExclusive(true);
    }
    ui->stereo3d_flipped->setChecked(settings.isStereo3DEyesSwapped());
    ui->stereo3d_depth_slider->setValue(settings.stereo3DDepth());
    ui->stereo3d_depth_spin->setValue(settings.stereo3DDepth());
    ui->settings_stereo3d_sub->setEnabled(mode != Stereo3DOff);
}

// Used when the choice stays within a group already shown. The clicked control already displays
// it, so the page controls are not refilled.
void ZuVideoEditingDialog::selectStereo3DMode(int p_mode)
{
    const int oldMode = settings.stereo3DMode();
    settings.setStereo3DMode(p_mode);
    updateOutputVideoFilter();
    stereo3DModeChanged(oldMode, settings.stereo3DMode());
}

// Used when enabling or changing group. The page controls are refilled so that the enabled
// sub-controls match the new group.
void ZuVideoEditingDialog::switchStereo3DMode(int p_mode)
{
    const int oldMode = settings.stereo3DMode();
    settings.setStereo3DMode(p_mode);
    updatePageControls();
    updateOutputVideoFilter();
    stereo3DModeChanged(oldMode, settings.stereo3DMode());
}

void ZuVideoEditingDialog::on_stereo3d_enable_clicked(bool p_checked)
{
    if (updatingControls) {
        return;
    }
    // When enabled again, the mode comes back as the last one chosen in any group.
    switchStereo3DMode(p_checked ? stereo3DModeOnEnable : int(Stereo3DOff));
}

void ZuVideoEditingDialog::on_stereo3d_anaglyph_clicked()
{
    if (updatingControls) {
        return;
    }
    stereo3DModeOnEnable = stereo3DAnaglyphMode;
    // The swap box keeps showing the record: the conversion swaps exactly when it says so.
    switchStereo3DMode(stereo3DAnaglyphMode);
}

void ZuVideoEditingDialog::on_stereo3d_split_clicked()
{
    if (updatingControls) {
        return;
    }
    stereo3DModeOnEnable = stereo3DSplitMode;
    switchStereo3DMode(stereo3DSplitMode);
}

void ZuVideoEditingDialog::on_stereo3d_special_clicked()
{
    if (updatingControls) {
        return;
    }
    stereo3DModeOnEnable = stereo3DSpecialMode;
    switchStereo3DMode(stereo3DSpecialMode);
}

void ZuVideoEditingDialog::on_stereo3d_anaglyph_type_currentIndexChanged(int p_index)
{
    // A negative index appears when the combo is cleared; it names no mode.
    if (updatingControls || p_index < 0) {
        return;
    }
    // Remembered both as the anaglyph choice and as the mode to restore on enable.
    stereo3DAnaglyphMode = stereo3DModeOnEnable = p_index + 1;
    selectStereo3DMode(p_index + 1);
}

void ZuVideoEditingDialog::on_stereo3d_side_by_side_half_clicked()
{
    if (!updatingControls) {
        // Each button remembers its mode for its group and for enabling before switching to it.
        stereo3DSplitMode = stereo3DModeOnEnable = Stereo3DSideBySideHalf;
        selectStereo3DMode(Stereo3DSideBySideHalf);
    }
}

void ZuVideoEditingDialog::on_stereo3d_side_by_side_full_clicked()
{
    if (!updatingControls) {
        stereo3DSplitMode = stereo3DModeOnEnable = Stereo3DSideBySideFull;
        selectStereo3DMode(Stereo3DSideBySideFull);
    }
}

void ZuVideoEditingDialog::on_stereo3d_above_below_half_clicked()
{
    if (!updatingControls) {
        stereo3DSplitMode = stereo3DModeOnEnable = Stereo3DAboveBelowHalf;
        selectStereo3DMode(Stereo3DAboveBelowHalf);
    }
}

void ZuVideoEditingDialog::on_stereo3d_above_below_full_clicked()
{
    if (!updatingControls) {
        stereo3DSplitMode = stereo3DModeOnEnable = Stereo3DAboveBelowFull;
        selectStereo3DMode(Stereo3DAboveBelowFull);
    }
}

void ZuVideoEditingDialog::on_stereo3d_alternating_frames_clicked()
{
    if (!updatingControls) {
        stereo3DSpecialMode = stereo3DModeOnEnable = Stereo3DAlternatingFrames;
        selectStereo3DMode(Stereo3DAlternatingFrames);
    }
}

void ZuVideoEditingDialog::on_stereo3d_interleave_rows_clicked()
{
    if (!updatingControls) {
        stereo3DSpecialMode = stereo3DModeOnEnable = Stereo3DInterleaveRows;
        selectStereo3DMode(Stereo3DInterleaveRows);
    }
}

void ZuVideoEditingDialog::on_stereo3d_interleave_columns_clicked()
{
    if (!updatingControls) {
        stereo3DSpecialMode = stereo3DModeOnEnable = Stereo3DInterleaveColumns;
        selectStereo3DMode(Stereo3DInterleaveColumns);
    }
}

void ZuVideoEditingDialog::on_stereo3d_checkerboard_clicked()
{
    if (!updatingControls) {
        stereo3DSpecialMode = stereo3DModeOnEnable = Stereo3DCheckerboard;
        selectStereo3DMode(Stereo3DCheckerboard);
    }
}

void ZuVideoEditingDialog::on_stereo3d_flipped_clicked(bool p_checked)
{
    if (updatingControls) {
        return;
    }
    settings.setStereo3DEyesSwapped(p_checked);
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_stereo3d_depth_slider_sliderMoved(int p_position)
{
    if (updatingControls) {
        return;
    }
    settings.setStereo3DDepth(p_position);
    {
        ControlsUpdate guard(this);
        // The partner control is set under the guard, so its own handler returns early instead of
        // applying the depth and rebuilding the filter a second time.
        ui->stereo3d_depth_spin->setValue(p_position);
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_stereo3d_depth_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    settings.setStereo3DDepth(p_value);
    {
        ControlsUpdate guard(this);
        ui->stereo3d_depth_slider->setValue(p_value);
    }
    updateOutputVideoFilter();
}

// A 1 × 1 size is run through the size adjustment for both modes. The players are laid out again
// only when the two factors differ and the conversion's video output is enabled, matching the
// cases where outputFrameSize applies stereo 3D.
void ZuVideoEditingDialog::stereo3DModeChanged(int p_oldMode, int p_newMode)
{
    const ZuConversionSettings *target = media ? media->convertSettings() : nullptr;
    if (p_oldMode != p_newMode && target && target->DstVideoMode == ZuConversionSettings::Enabled) {
        QSize oldFactor(1, 1);
        QSize newFactor(1, 1);
        ZuVideoEditingSettings::adjustSizeForStereo3D(p_oldMode, &oldFactor);
        ZuVideoEditingSettings::adjustSizeForStereo3D(p_newMode, &newFactor);
        if (oldFactor != newFactor && !isHidden()) {
            layoutOutputPlayer();
            if (!isHidden()) {
                layoutWatermarkPlayer();
            }
        }
    }
    // The info text is refreshed on every mode change, even when no layout was needed.
    updateInfo();
}

void ZuVideoEditingDialog::updateInfo()
{
    // Each value stays "-" unless the media yields a positive value for it.
    const QString missing = tr("-");
    QString sourceResolution = missing;
    QString sourceRatio = missing;
    QString sourceAudio = missing;
    QString outputResolution = missing;
    QString eyeResolution = missing;
    QString outputRatio = missing;
    QString outputAudio = missing;
    if (media) {
        // The output queries read the media's record, so the working copy stands in for it.
        const ZuVideoEditingSettings own = media->videoEditingSettings();
        media->setVideoEditingSettings(settings, false, false);
        if (media->width() > 0 && media->height() > 0) {
            sourceResolution = QString("%1x%2").arg(media->width()).arg(media->height());
        }
        // Only the first video stream's display aspect ratio is used, and the ratio is shown only
        // when both of its sides are positive.
        for (const ZuMediaStreamInfo *stream : media->sourceStreams()) {
            if (const auto *video = dynamic_cast<const ZuVideoStreamInfo *>(stream)) {
                const QSize ratio = video->displayAspectRatio();
                if (ratio.width() > 0 && ratio.height() > 0) {
                    sourceRatio = QString("%1:%2").arg(ratio.width()).arg(ratio.height());
                }
                break;
            }
        }
        if (media->audioStreamCount() >= 1) {
            sourceAudio = QString("%1").arg(media->audioStreamCount());
        }
        if (media->outputVideoStreamCount(true, true, true) > 0) {
            // The two output size queries differ only in their second argument; their results fill
            // the full-output row and the per-eye row respectively.
            const int width = media->outputWidth(false, true);
            const int height = media->outputHeight(false, true);
            if (width > 0 && height > 0) {
                outputResolution = QString("%1x%2").arg(width).arg(height);
            }
            const int eyeWidth = media->outputWidth(false, false);
            const int eyeHeight = media->outputHeight(false, false);
            if (eyeWidth > 0 && eyeHeight > 0) {
                eyeResolution = QString("%1x%2").arg(eyeWidth).arg(eyeHeight);
            }
            const QSize ratio = media->outputDisplayAspectRatio(false, false);
            if (ratio.width() >= 1 && ratio.height() >= 1) {
                outputRatio = QString("%1:%2").arg(ratio.width()).arg(ratio.height());
            }
        }
        const int audio = media->outputAudioStreamCount(true, false, true);
        if (audio >= 1) {
            outputAudio = QString("%1").arg(audio);
        }
        // The media's own record is put back by hand here. No early return lies between the swap
        // and this line.
        media->setVideoEditingSettings(own, false, false);
    }
    const QString indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    auto row = [&indent](const QString &p_label, const QString &p_value) {
        return indent + indent + p_label + ": " + p_value + "<br/>";
    };
    QString text = "&nbsp;" + tr("Information") + "<hr/>";
    text += indent + tr("Original") + "<br/>";
    text += row(tr("Resolution"), sourceResolution);
    text += row(tr("Aspect ratio"), sourceRatio);
    text += row(tr("Audio channels"), sourceAudio);
    text += "<br/>";
    text += indent + tr("Output") + "<br/>";
    text += row(tr("Resolution"), outputResolution);
    text += row(tr("Resolution left/right eye"), eyeResolution);
    text += row(tr("Aspect ratio"), outputRatio);
    text += row(tr("Audio channels"), outputAudio);
    text += "<br/>";
    ui->infos->setText(text);
}
