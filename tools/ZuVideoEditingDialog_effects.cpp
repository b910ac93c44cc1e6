/*
 * Handles the rotate and mirror, effects and enhance pages. Rotating and mirroring write the
 * working copy and rebuild the output video filter. The five slider and spin-box pairs of the
 * effects page share one table, effectPairs, and each slot passes its pair's index in that table
 * to effectPairMoved. A moved control writes the record, its partner is set from the record under
 * ControlsUpdate, and the audio or video filter is rebuilt. The enhance check boxes only write the
 * record, and hovering a box or its description swaps the sample picture.
 */
#include "tools/ZuVideoEditingDialog.h"

#include <algorithm>

#include <QEvent>
#include <QPixmap>

#include "media/ZuMedia.h"
#include "ui_ZuVideoEditingDialog.h"

void ZuVideoEditingDialog::rotated()
{
    updateOutputVideoFilter();
    // A quarter turn swaps the output's sides.
    if (!isHidden()) {
        layoutOutputPlayer();
        if (!isHidden()) {
            layoutWatermarkPlayer();
        }
    }
}

void ZuVideoEditingDialog::on_rotate_90_cw_clicked()
{
    if (updatingControls) {
        return;
    }
    settings.rotateClockwise();
    rotated();
}

void ZuVideoEditingDialog::on_rotate_90_ccw_clicked()
{
    if (updatingControls) {
        return;
    }
    settings.rotateCounterclockwise();
    rotated();
}

void ZuVideoEditingDialog::on_mirror_hori_clicked()
{
    if (updatingControls) {
        return;
    }
    settings.mirrorHorizontally();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_mirror_verti_clicked()
{
    if (updatingControls) {
        return;
    }
    settings.mirrorVertically();
    updateOutputVideoFilter();
}

namespace {

// One slider and spin-box pair of the effects page and the record's mapping of its field.
struct EffectPair
{
    QSlider *slider;
    QSpinBox *spin;
    // Writes the record from a control value and that control's minimum and maximum. It is null
    // for saturation, which applyPair sends to setSaturation instead.
    void (ZuVideoEditingSettings::*set)(double, double, double);
    // Reads the record back, scaled into a control's range. It is null for saturation, whose value
    // comes from saturation() instead.
    double (ZuVideoEditingSettings::*get)(double, double) const;
    // True when the pair drives the audio filter rather than the video filter.
    bool audio;
};

// The saturation pair has its neutral value at the control's zero.
void setSaturation(ZuVideoEditingSettings &p_settings, double p_value, double p_min, double p_max)
{
    p_settings.setSaturationFromRange(p_value, p_min, 0, p_max);
}

double saturation(const ZuVideoEditingSettings &p_settings, double p_min, double p_max)
{
    return p_settings.saturationInRange(p_min, 0, p_max);
}

void applyPair(ZuVideoEditingSettings &p_settings, const EffectPair &p_pair, double p_value, double p_min,
               double p_max)
{
    if (p_pair.set) {
        (p_settings.*p_pair.set)(p_value, p_min, p_max);
    } else {
        setSaturation(p_settings, p_value, p_min, p_max);
    }
}

template <typename Control>
int pairValue(const ZuVideoEditingSettings &p_settings, const EffectPair &p_pair, const Control *p_control)
{
    // Each control uses its own minimum and maximum, so a slider and a spin with different ranges
    // still show the same record value. int() cuts any fraction toward zero.
    const double min = p_control->minimum();
    const double max = p_control->maximum();
    return int(p_pair.get ? (p_settings.*p_pair.get)(min, max) : saturation(p_settings, min, max));
}

void effectPairs(Ui::ZuVideoEditingDialog *p_ui, EffectPair *p_pairs)
{
    // The table is rebuilt on each call from the current ui pointers. Its order is the pair number
    // the slots pass: 0 brightness, 1 contrast, 2 saturation, 3 hue, 4 volume.
    const EffectPair pairs[5] = {
        {p_ui->effects_brightness_slider, p_ui->effects_brightness_spin,
         &ZuVideoEditingSettings::setBrightnessFromRange, &ZuVideoEditingSettings::brightnessInRange, false},
        {p_ui->effects_contrast_slider, p_ui->effects_contrast_spin,
         &ZuVideoEditingSettings::setContrastFromRange, &ZuVideoEditingSettings::contrastInRange, false},
        {p_ui->effects_saturation_slider, p_ui->effects_saturation_spin, nullptr, nullptr, false},
        {p_ui->effects_hue_slider, p_ui->effects_hue_spin, &ZuVideoEditingSettings::setHueFromRange,
         &ZuVideoEditingSettings::hueInRange, false},
        {p_ui->effects_volume_slider, p_ui->effects_volume_spin, &ZuVideoEditingSettings::setVolumeFromRange,
         &ZuVideoEditingSettings::volumeInRange, true}};
    std::copy(pairs, pairs + 5, p_pairs);
}

} // namespace

void ZuVideoEditingDialog::effectPairMoved(int p_pair, bool p_fromSlider, int p_value)
{
    if (updatingControls) {
        return;
    }
    EffectPair pairs[5];
    effectPairs(ui, pairs);
    // p_pair must lie in 0 to 4, the size of the table.
    const EffectPair &pair = pairs[p_pair];
    // Uses the range of the control that moved and clamps the value to it: 150 from a control with
    // a maximum of 100 is applied as 100.
    const int min = p_fromSlider ? pair.slider->minimum() : pair.spin->minimum();
    const int max = p_fromSlider ? pair.slider->maximum() : pair.spin->maximum();
    applyPair(settings, pair, qBound(min, p_value, max), min, max);
    {
        // The partner is set under the guard so that its own slot does not write its truncated
        // value back into the record.
        ControlsUpdate guard(this);
        if (p_fromSlider) {
            pair.spin->setValue(pairValue(settings, pair, pair.spin));
        } else {
            pair.slider->setValue(pairValue(settings, pair, pair.slider));
        }
    }
    // Volume is the only pair marked as audio.
    if (pair.audio) {
        updateOutputAudioFilter();
    } else {
        updateOutputVideoFilter();
    }
}

void ZuVideoEditingDialog::updateEffectsPage()
{
    ControlsUpdate guard(this);
    // Writes both controls of every pair from the record, each scaled to its own range.
    EffectPair pairs[5];
    effectPairs(ui, pairs);
    for (const EffectPair &pair : pairs) {
        pair.slider->setValue(pairValue(settings, pair, pair.slider));
        pair.spin->setValue(pairValue(settings, pair, pair.spin));
    }
    ui->effects_deinterlace->setChecked(settings.isDeinterlaceEnabled());
    // The video-only effect groups are enabled only when the output has video.
    const bool video = outputHasVideo();
    ui->settings_effects_video1->setEnabled(video);
    ui->settings_effects_video2->setEnabled(video);
}

void ZuVideoEditingDialog::on_effects_brightness_slider_sliderMoved(int p_position)
{
    effectPairMoved(0, true, p_position);
}

void ZuVideoEditingDialog::on_effects_brightness_spin_valueChanged(int p_value)
{
    effectPairMoved(0, false, p_value);
}

void ZuVideoEditingDialog::on_effects_contrast_slider_sliderMoved(int p_position)
{
    effectPairMoved(1, true, p_position);
}

void ZuVideoEditingDialog::on_effects_contrast_spin_valueChanged(int p_value)
{
    effectPairMoved(1, false, p_value);
}

void ZuVideoEditingDialog::on_effects_saturation_slider_sliderMoved(int p_position)
{
    effectPairMoved(2, true, p_position);
}

void ZuVideoEditingDialog::on_effects_saturation_spin_valueChanged(int p_value)
{
    effectPairMoved(2, false, p_value);
}

void ZuVideoEditingDialog::on_effects_hue_slider_sliderMoved(int p_position)
{
    effectPairMoved(3, true, p_position);
}

void ZuVideoEditingDialog::on_effects_hue_spin_valueChanged(int p_value)
{
    effectPairMoved(3, false, p_value);
}

void ZuVideoEditingDialog::on_effects_deinterlace_clicked(bool p_checked)
{
    if (updatingControls) {
        return;
    }
    settings.setDeinterlaceEnabled(p_checked);
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_volume_slider_sliderMoved(int p_position)
{
    effectPairMoved(4, true, p_position);
}

void ZuVideoEditingDialog::on_effects_volume_spin_valueChanged(int p_value)
{
    effectPairMoved(4, false, p_value);
}

// The enhance boxes edit the record only: the players stay paused behind the sample picture.
void ZuVideoEditingDialog::on_enhance_sharpen_clicked(bool p_checked)
{
    if (!updatingControls) {
        settings.setSharpenEnabled(p_checked);
    }
}

void ZuVideoEditingDialog::on_enhance_optimize_brightness_contrast_clicked(bool p_checked)
{
    if (!updatingControls) {
        settings.setOptimizeBrightnessContrastEnabled(p_checked);
    }
}

void ZuVideoEditingDialog::on_enhance_denoise_clicked(bool p_checked)
{
    if (!updatingControls) {
        settings.setDenoiseEnabled(p_checked);
    }
}

void ZuVideoEditingDialog::on_enhance_deshake_clicked(bool p_checked)
{
    if (!updatingControls) {
        settings.setDeshakeEnabled(p_checked);
    }
}

void ZuVideoEditingDialog::updateEnhancePage()
{
    ControlsUpdate guard(this);
    ui->enhance_denoise->setChecked(settings.isDenoiseEnabled());
    ui->enhance_deshake->setChecked(settings.isDeshakeEnabled());
    ui->enhance_sharpen->setChecked(settings.isSharpenEnabled());
    ui->enhance_optimize_brightness_contrast->setChecked(settings.isOptimizeBrightnessContrastEnabled());
    // The page opens showing the first sample, sharpen.
    showEnhanceSample(0);
}

void ZuVideoEditingDialog::showEnhanceSample(int p_index)
{
    // Indexes 0 to 3 follow the order of enhanceSampleImages and of the rows in eventFilter, and
    // p_index must lie in that range.
    const QString captions[4] = {tr("Sharpen image"), tr("Improve brightness and contrast"),
                                 tr("Reduce noise"), tr("Stabilise / Reduce shake")};
    ui->video_player_dst_fake_enhance_headline->setText(captions[p_index]);
    ui->video_player_dst_fake_enhance_img->setPixmap(QPixmap::fromImage(enhanceSampleImages[p_index]));
}

bool ZuVideoEditingDialog::eventFilter(QObject *p_object, QEvent *p_event)
{
    // Hovering a check box or its description shows that row's sample, and returning true ends the
    // hover event there.
    if (p_event->type() == QEvent::HoverEnter) {
        const QObject *const rows[4][2] = {
            {ui->enhance_sharpen, ui->enhance_sharpen_description},
            {ui->enhance_optimize_brightness_contrast, ui->enhance_optimize_brightness_contrast_description},
            {ui->enhance_denoise, ui->enhance_denoise_description},
            {ui->enhance_deshake, ui->enhance_deshake_description}};
        for (int i = 0; i < 4; ++i) {
            if (p_object == rows[i][0] || p_object == rows[i][1]) {
                showEnhanceSample(i);
                return true;
            }
        }
    }
    // All other objects and events go to the base class.
    return QDialog::eventFilter(p_object, p_event);
}
