/*
 * Keeps the watermark page, the working settings and the watermark preview player in step. The
 * watermark rectangle is stored as fractions of the output frame; outputFrameSize converts it to
 * pixels for the spin boxes and the player's edit rectangle. Edits from the spins, the mouse and
 * the texture-fitting code all change the settings first, then call updateWatermarkControls to
 * push the pixel values back out. Text and image overlays are rendered as textures on the
 * watermark player's renderer and handed to that player. Nothing changes until the frame size is
 * known.
 */
#include "tools/ZuVideoEditingDialog.h"

#include <cmath>

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QImageReader>
#include <QMessageBox>

#include "media/ZuMedia.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "player/ZuImageHelper.h"
#include "player/ZuTextImageHelper.h"
#include "ui_ZuVideoEditingDialog.h"

namespace {

// Rounds half up. For example, 1920 × 0.25 gives 480, and 1000 × 0.1234 = 123.4 gives 123.
int roundedPixels(double p_size, double p_fraction)
{
    return int(std::floor(p_size * p_fraction + 0.5));
}

// Returns 0 × 0 for a null texture or a failed query.
QSize textureSize(SDL_Texture *p_texture)
{
    int width = 0;
    int height = 0;
    if (!p_texture || SDL_QueryTexture(p_texture, nullptr, nullptr, &width, &height) != 0) {
        return QSize(0, 0);
    }
    return QSize(width, height);
}

} // namespace

void ZuVideoEditingDialog::updateWatermarkPage()
{
    ControlsUpdate guard(this);
    const int type = settings.watermarkType();
    ui->watermark_enable->setChecked(type != WatermarkNone);
    ui->watermark_text->setChecked(type == WatermarkText);
    ui->watermark_text_edit->setText(settings.watermarkText());
    ui->watermark_text_sub->setEnabled(type == WatermarkText);
    ui->watermark_image->setChecked(type == WatermarkImage);
    ui->watermark_image_edit->setText(settings.watermarkImagePath());
    ui->watermark_image_sub->setEnabled(type == WatermarkImage);
    updateWatermarkControls();
    // The spin and slider show transparency, not opacity, each scaled to its own maximum. For
    // example, opacity 0.75 with a maximum of 100 gives 25.
    const int transparency = int((1.0 - settings.watermarkOpacity()) * ui->watermark_alpha_spin->maximum());
    ui->watermark_alpha_spin->setValue(transparency);
    ui->watermark_alpha_slider->setValue(
        int((1.0 - settings.watermarkOpacity()) * ui->watermark_alpha_slider->maximum()));
    ui->settings_watermark_sub->setEnabled(type != WatermarkNone);
}

// Runs once the watermark player has its place: the frame size may be known only now.
void ZuVideoEditingDialog::updateWatermarkView()
{
    if (toolPage != ToolPageWatermark) {
        return;
    }
    // The overlay texture is rebuilt without fitting, so the stored rectangle is kept.
    ui->video_player_dst_watermark->setEditRectVisible(settings.watermarkType() != WatermarkNone);
    {
        ControlsUpdate guard(this);
        updateWatermarkControls();
    }
    ui->video_player_dst_watermark->setEditRectOverlayOpacity(settings.watermarkOpacity());
    switch (settings.watermarkType()) {
    case WatermarkText:
        updateWatermarkTextTexture(false);
        break;
    case WatermarkImage:
        updateWatermarkImageTexture(false);
        break;
    default:
        ui->video_player_dst_watermark->setEditRectOverlayTexture(nullptr);
        break;
    }
}

// Does nothing without media or a frame size. For example, a 1920 × 1080 frame with the rectangle
// (0.5, 0.25, 0.1, 0.1) gives x 960, y 270, width 192 and height 108.
void ZuVideoEditingDialog::updateWatermarkControls()
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (!media || width < 1 || height < 1) {
        return;
    }
    const QRectF &rect = settings.watermarkRect();
    const int values[4] = {roundedPixels(width, rect.x()), roundedPixels(height, rect.y()),
                           roundedPixels(width, rect.width()), roundedPixels(height, rect.height())};
    QSpinBox *const spins[4] = {ui->watermark_x, ui->watermark_y, ui->watermark_width, ui->watermark_height};
    for (int i = 0; i < 4; ++i) {
        // Only spins whose value differs are set, so a spin already matching emits no change.
        if (spins[i]->value() != values[i]) {
            spins[i]->setValue(values[i]);
        }
    }
    // The rectangle is read again after the spins are set. Without a guard, their change handlers
    // can alter it.
    const QRectF &now = settings.watermarkRect();
    ui->video_player_dst_watermark->setEditRect(roundedPixels(width, now.x()), roundedPixels(height, now.y()),
                                                roundedPixels(width, now.width()),
                                                roundedPixels(height, now.height()));
}

// Keeps the top-left corner and sizes the rectangle to the texture's pixels. For example, a 192 ×
// 108 texture in a 1920 × 1080 frame gives the size 0.1 × 0.1.
void ZuVideoEditingDialog::fitWatermarkToTexture(const QSize &p_textureSize)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (width <= 0 || height <= 0) {
        return;
    }
    const QPointF topLeft = settings.watermarkRect().topLeft();
    settings.setWatermarkRect(QRectF(
        topLeft, QSizeF(double(p_textureSize.width()) / width, double(p_textureSize.height()) / height)));
    ControlsUpdate guard(this);
    updateWatermarkControls();
}

void ZuVideoEditingDialog::updateWatermarkTextTexture(bool p_fit)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (width <= 0 || height <= 0) {
        return;
    }
    // Stays null when the player has no renderer, and the overlay is then cleared.
    ZuSDLTexturePtr texture;
    if (SDL_Renderer *renderer = ui->video_player_dst_watermark->sdlRenderer()) {
        texture = ZuTextImageHelper().renderTextTexture(renderer, settings.watermarkText(),
                                                        settings.watermarkFont(), settings.watermarkColor());
    }
    // Only text and font changes refit, because they change the texture's size; a colour change
    // keeps the rectangle.
    if (p_fit) {
        fitWatermarkToTexture(textureSize(texture.get()));
    }
    // release() hands the texture to the player, so the smart pointer no longer frees it.
    ui->video_player_dst_watermark->setEditRectOverlayTexture(texture.release());
}

// Returns false when there is no frame size yet, no renderer, or the image cannot be loaded as a
// texture.
bool ZuVideoEditingDialog::updateWatermarkImageTexture(bool p_fit)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (width <= 0 || height <= 0) {
        return false;
    }
    ZuSDLTexturePtr texture;
    if (SDL_Renderer *renderer = ui->video_player_dst_watermark->sdlRenderer()) {
        texture = ZuImageHelper().loadTexture(renderer, settings.watermarkImagePath());
    }
    const bool made = texture != nullptr;
    if (p_fit) {
        fitWatermarkToTexture(textureSize(texture.get()));
    }
    ui->video_player_dst_watermark->setEditRectOverlayTexture(texture.release());
    return made;
}

void ZuVideoEditingDialog::on_watermark_enable_clicked(bool p_checked)
{
    if (updatingControls) {
        return;
    }
    // When enabled again, the type comes back as the last one chosen.
    settings.setWatermarkType(p_checked ? watermarkTypeOnEnable : int(WatermarkNone));
    ui->video_player_dst_watermark->setEditRectVisible(p_checked);
    updatePageControls();
    // updatePlayerViews schedules the layout and updatePageViews, which rebuilds the overlay for
    // the new type.
    updatePlayerViews();
}

void ZuVideoEditingDialog::on_watermark_text_clicked()
{
    if (updatingControls) {
        return;
    }
    watermarkTypeOnEnable = WatermarkText;
    settings.setWatermarkType(WatermarkText);
    updatePageControls();
    updatePlayerViews();
}

void ZuVideoEditingDialog::on_watermark_image_clicked()
{
    if (updatingControls) {
        return;
    }
    watermarkTypeOnEnable = WatermarkImage;
    settings.setWatermarkType(WatermarkImage);
    updatePageControls();
    updatePlayerViews();
}

void ZuVideoEditingDialog::on_watermark_text_edit_textChanged(const QString &p_text)
{
    if (updatingControls) {
        return;
    }
    settings.setWatermarkText(p_text);
    updateWatermarkTextTexture(true);
}

void ZuVideoEditingDialog::on_watermark_text_font_clicked()
{
    bool accepted = false;
    // Parented to this dialog so that it stacks above the frameless modal dialog on X11.
    const QFont font = QFontDialog::getFont(&accepted, settings.watermarkFont(), this);
    if (accepted) {
        settings.setWatermarkFont(font);
        updateWatermarkTextTexture(true);
    }
    setFocus(Qt::OtherFocusReason);
}

void ZuVideoEditingDialog::on_watermark_text_color_clicked()
{
    // An invalid colour means the dialog was cancelled.
    const QColor color = QColorDialog::getColor(settings.watermarkColor(), this);
    if (color.isValid()) {
        settings.setWatermarkColor(color);
        updateWatermarkTextTexture(false);
    }
    setFocus(Qt::OtherFocusReason);
}

void ZuVideoEditingDialog::on_watermark_image_browse_clicked()
{
    if (updatingControls) {
        return;
    }
    const QList<QPair<QString, QStringList>> entries = {{tr("Image files"), {"png", "jpg", "jpeg", "bmp"}},
                                                        {tr("All files"), {"*"}}};
    QStringList filters;
    for (const auto &entry : entries) {
        QStringList patterns;
        for (const QString &extension : entry.second) {
            // "*.*" would hide names without a dot.
            patterns << (extension == "*" ? QString("*") : "*." + extension);
        }
        filters << entry.first + " (" + patterns.join(" ") + ")";
    }
    QString selected = filters.first();
    // An empty path means the dialog was cancelled.
    const QString path = QFileDialog::getOpenFileName(this, QString(), settings.watermarkImagePath(),
                                                      filters.join(";;"), &selected);
    if (path.isEmpty()) {
        return;
    }
    {
        ControlsUpdate guard(this);
        ui->watermark_image_edit->setText(path);
    }
    settings.setWatermarkImagePath(path);
    if (updateWatermarkImageTexture(true)) {
        return;
    }
    // Before the output frame size is known no texture can be made; the page makes it once the
    // frame is there, so only a file that cannot be read as a picture is refused.
    QImageReader reader(path);
    if (reader.canRead() && reader.size().isValid()) {
        return;
    }
    {
        ControlsUpdate guard(this);
        ui->watermark_image_edit->clear();
    }
    settings.setWatermarkImagePath(QString());
    QMessageBox::warning(this, tr("Error"), tr("Unable to load the image."), QMessageBox::Ok);
    setFocus(Qt::OtherFocusReason);
}

void ZuVideoEditingDialog::on_watermark_x_valueChanged(int p_value)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (updatingControls || width <= 0 || height <= 0) {
        return;
    }
    // Converts the pixel value into a fraction of the frame. For example, 960 in a 1920-wide frame
    // gives 0.5. The call runs without a guard, so the spins set by updateWatermarkControls may
    // run their own handlers.
    settings.moveWatermarkRect(QPointF(double(p_value) / width, settings.watermarkRect().y()));
    updateWatermarkControls();
}

void ZuVideoEditingDialog::on_watermark_y_valueChanged(int p_value)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (updatingControls || width <= 0 || height <= 0) {
        return;
    }
    settings.moveWatermarkRect(QPointF(settings.watermarkRect().x(), double(p_value) / height));
    updateWatermarkControls();
}

void ZuVideoEditingDialog::on_watermark_width_valueChanged(int p_value)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (updatingControls || width <= 0 || height <= 0) {
        return;
    }
    // The second size passed is two pixels in each direction, expressed as fractions of the frame.
    settings.resizeWatermarkRect(QSizeF(double(p_value) / width, settings.watermarkRect().height()),
                                 QSizeF(2.0 / width, 2.0 / height));
    updateWatermarkControls();
}

void ZuVideoEditingDialog::on_watermark_height_valueChanged(int p_value)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    if (updatingControls || width <= 0 || height <= 0) {
        return;
    }
    settings.resizeWatermarkRect(QSizeF(settings.watermarkRect().width(), double(p_value) / height),
                                 QSizeF(2.0 / width, 2.0 / height));
    updateWatermarkControls();
}

void ZuVideoEditingDialog::setWatermarkOpacityFromControl(int p_value, int p_maximum)
{
    // A zero maximum gives full opacity. For example, value 25 of 100 gives opacity 0.75.
    settings.setWatermarkOpacity(p_maximum > 0 ? 1.0 - double(p_value) / p_maximum : 1.0);
    ui->video_player_dst_watermark->setEditRectOverlayOpacity(settings.watermarkOpacity());
}

void ZuVideoEditingDialog::on_watermark_alpha_slider_sliderMoved(int p_position)
{
    if (updatingControls) {
        return;
    }
    setWatermarkOpacityFromControl(p_position, ui->watermark_alpha_slider->maximum());
    // Not guarded, so the spin's handler also runs; it applies the same opacity and sets the
    // slider to the value it already has.
    ui->watermark_alpha_spin->setValue(p_position);
}

void ZuVideoEditingDialog::on_watermark_alpha_spin_valueChanged(int p_value)
{
    if (updatingControls) {
        return;
    }
    setWatermarkOpacityFromControl(p_value, ui->watermark_alpha_spin->maximum());
    ui->watermark_alpha_slider->setValue(p_value);
}

void ZuVideoEditingDialog::onWatermarkEditRectRequest(
    ZuEditableRectPointOrSide p_selectedEditableRectPointOrSide, double p_x, double p_y, double p_deltaX,
    double p_deltaY, double /*p_xOnLDown*/, double /*p_yOnLDown*/)
{
    int width = 0;
    int height = 0;
    outputFrameSize(&width, &height, true, false);
    // Mouse edits count only on the watermark page, with both players running, a selected point or
    // side, and a known frame size.
    if (toolPage != ToolPageWatermark || !playersRunning() ||
        p_selectedEditableRectPointOrSide == ZuEditableRectPointOrSide::None || width <= 0 || height <= 0) {
        return;
    }
    const QRectF &rect = settings.watermarkRect();
    if (p_selectedEditableRectPointOrSide == ZuEditableRectPointOrSide::Inside) {
        // Dragging inside the rectangle moves it by the pixel delta converted into fractions of
        // the frame.
        settings.moveWatermarkRect(QPointF(rect.x() + p_deltaX / width, rect.y() + p_deltaY / height));
    } else {
        // Dragging a corner or side moves that handle to the pointer position, converted into
        // fractions of the frame, with the same two-pixel size passed as for the spin edits.
        settings.moveWatermarkRectHandle(editRectHandleFromPointOrSide(p_selectedEditableRectPointOrSide),
                                         QPointF(p_x / width, p_y / height),
                                         QSizeF(2.0 / width, 2.0 / height));
    }
    ControlsUpdate guard(this);
    updateWatermarkControls();
}
