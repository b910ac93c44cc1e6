#include "tools/ZuVideoEditingDialog.h"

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

void ZuVideoEditingDialog::updateEffectsPage()
{
    ControlsUpdate guard(this);
    auto set = [](auto *p_control, double p_value) { p_control->setValue(int(p_value)); };
    auto range = [](auto *p_control, auto p_mapping) {
        return p_mapping(p_control->minimum(), p_control->maximum());
    };
    const ZuVideoEditingSettings &s = settings;
    auto brightness = [&s](double p_min, double p_max) { return s.brightnessInRange(p_min, p_max); };
    auto contrast = [&s](double p_min, double p_max) { return s.contrastInRange(p_min, p_max); };
    auto saturation = [&s](double p_min, double p_max) { return s.saturationInRange(p_min, 0, p_max); };
    auto hue = [&s](double p_min, double p_max) { return s.hueInRange(p_min, p_max); };
    auto volume = [&s](double p_min, double p_max) { return s.volumeInRange(p_min, p_max); };
    set(ui->effects_brightness_slider, range(ui->effects_brightness_slider, brightness));
    set(ui->effects_brightness_spin, range(ui->effects_brightness_spin, brightness));
    set(ui->effects_contrast_slider, range(ui->effects_contrast_slider, contrast));
    set(ui->effects_contrast_spin, range(ui->effects_contrast_spin, contrast));
    set(ui->effects_saturation_slider, range(ui->effects_saturation_slider, saturation));
    set(ui->effects_saturation_spin, range(ui->effects_saturation_spin, saturation));
    set(ui->effects_hue_slider, range(ui->effects_hue_slider, hue));
    set(ui->effects_hue_spin, range(ui->effects_hue_spin, hue));
    set(ui->effects_volume_slider, range(ui->effects_volume_slider, volume));
    set(ui->effects_volume_spin, range(ui->effects_volume_spin, volume));
    ui->effects_deinterlace->setChecked(settings.isDeinterlaceEnabled());
    const bool video = outputHasVideo();
    ui->settings_effects_video1->setEnabled(video);
    ui->settings_effects_video2->setEnabled(video);
}

namespace {

// Clamps a control's value into its range before the record's mapping sees it.
double clampedValue(int p_value, int p_min, int p_max)
{
    return double(qBound(p_min, p_value, p_max));
}

} // namespace

void ZuVideoEditingDialog::on_effects_brightness_slider_sliderMoved(int p_position)
{
    if (updatingControls) {
        return;
    }
    QSlider *from = ui->effects_brightness_slider;
    QSpinBox *to = ui->effects_brightness_spin;
    settings.setBrightnessFromRange(clampedValue(p_position, from->minimum(), from->maximum()),
                                    from->minimum(), from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.brightnessInRange(to->minimum(), to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_brightness_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    QSpinBox *from = ui->effects_brightness_spin;
    QSlider *to = ui->effects_brightness_slider;
    settings.setBrightnessFromRange(clampedValue(p_value, from->minimum(), from->maximum()), from->minimum(),
                                    from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.brightnessInRange(to->minimum(), to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_contrast_slider_sliderMoved(int p_position)
{
    if (updatingControls) {
        return;
    }
    QSlider *from = ui->effects_contrast_slider;
    QSpinBox *to = ui->effects_contrast_spin;
    settings.setContrastFromRange(clampedValue(p_position, from->minimum(), from->maximum()), from->minimum(),
                                  from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.contrastInRange(to->minimum(), to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_contrast_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    QSpinBox *from = ui->effects_contrast_spin;
    QSlider *to = ui->effects_contrast_slider;
    settings.setContrastFromRange(clampedValue(p_value, from->minimum(), from->maximum()), from->minimum(),
                                  from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.contrastInRange(to->minimum(), to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_saturation_slider_sliderMoved(int p_position)
{
    if (updatingControls) {
        return;
    }
    QSlider *from = ui->effects_saturation_slider;
    QSpinBox *to = ui->effects_saturation_spin;
    settings.setSaturationFromRange(clampedValue(p_position, from->minimum(), from->maximum()),
                                    from->minimum(), 0, from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.saturationInRange(to->minimum(), 0, to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_saturation_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    QSpinBox *from = ui->effects_saturation_spin;
    QSlider *to = ui->effects_saturation_slider;
    settings.setSaturationFromRange(clampedValue(p_value, from->minimum(), from->maximum()), from->minimum(),
                                    0, from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.saturationInRange(to->minimum(), 0, to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_hue_slider_sliderMoved(int p_position)
{
    if (updatingControls) {
        return;
    }
    QSlider *from = ui->effects_hue_slider;
    QSpinBox *to = ui->effects_hue_spin;
    settings.setHueFromRange(clampedValue(p_position, from->minimum(), from->maximum()), from->minimum(),
                             from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.hueInRange(to->minimum(), to->maximum())));
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_effects_hue_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    QSpinBox *from = ui->effects_hue_spin;
    QSlider *to = ui->effects_hue_slider;
    settings.setHueFromRange(clampedValue(p_value, from->minimum(), from->maximum()), from->minimum(),
                             from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.hueInRange(to->minimum(), to->maximum())));
    }
    updateOutputVideoFilter();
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
    if (updatingControls) {
        return;
    }
    QSlider *from = ui->effects_volume_slider;
    QSpinBox *to = ui->effects_volume_spin;
    settings.setVolumeFromRange(clampedValue(p_position, from->minimum(), from->maximum()), from->minimum(),
                                from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.volumeInRange(to->minimum(), to->maximum())));
    }
    updateOutputAudioFilter();
}

void ZuVideoEditingDialog::on_effects_volume_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    QSpinBox *from = ui->effects_volume_spin;
    QSlider *to = ui->effects_volume_slider;
    settings.setVolumeFromRange(clampedValue(p_value, from->minimum(), from->maximum()), from->minimum(),
                                from->maximum());
    {
        ControlsUpdate guard(this);
        to->setValue(int(settings.volumeInRange(to->minimum(), to->maximum())));
    }
    updateOutputAudioFilter();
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
    showEnhanceSample(0);
}

void ZuVideoEditingDialog::showEnhanceSample(int p_index)
{
    const QString captions[4] = {tr("Sharpen image"), tr("Improve brightness and contrast"),
                                 tr("Reduce noise"), tr("Stabilise / Reduce shake")};
    ui->video_player_dst_fake_enhance_headline->setText(captions[p_index]);
    ui->video_player_dst_fake_enhance_img->setPixmap(QPixmap::fromImage(enhanceSampleImages[p_index]));
}

bool ZuVideoEditingDialog::eventFilter(QObject *p_object, QEvent *p_event)
{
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
    return QDialog::eventFilter(p_object, p_event);
}
