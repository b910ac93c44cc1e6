/*
 * Keeps the crop and zoom page's controls, the source player's edit rectangle and the output
 * preview in step with the working copy's cutout settings. The spin boxes, the aspect ratio and
 * zoom choices, and drags on the source view each write into settings. updateCutoutControls then
 * reads the record back into the spins and the edit rectangle, and updateOutputVideoFilter
 * rebuilds the preview. Writes made by the dialog run under ControlsUpdate, and each on_ slot
 * returns early while updatingControls is set, so these writes do not reach the record a second
 * time. fillAspectRatioList must fill the combo before selectAspectRatioEntry maps the record to
 * an entry.
 */
#include "tools/ZuVideoEditingDialog.h"

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "ui_ZuVideoEditingDialog.h"

namespace {

// Returns the catalog's aspect ratios, or an empty list when there is no application or catalog.
// The fallback is static because a reference is returned.
const QVector<ZuFFHelper::ZuFFAspectRatio> &aspectRatioList()
{
    static const QVector<ZuFFHelper::ZuFFAspectRatio> none;
    ZuApplication *app = ZuApplication::instance();
    ZuFFHelper::ZuFFCatalog *catalog = app ? app->ffCatalog() : nullptr;
    return catalog ? catalog->aspectRatios() : none;
}

} // namespace

void ZuVideoEditingDialog::fillAspectRatioList()
{
    // Entries 0 and 1 carry the markers -2 and -1. Each catalog ratio i follows at entry 2 + i
    // with i as its data, so the ratio at catalog index 3 sits at entry 5.
    ui->cutout_aspect_ratio->clear();
    ui->cutout_aspect_ratio->addItem(tr("From video"), -2);
    ui->cutout_aspect_ratio->addItem(tr("From cutout rect"), -1);
    const QVector<ZuFFHelper::ZuFFAspectRatio> &ratios = aspectRatioList();
    for (int i = 0; i < ratios.size(); ++i) {
        ui->cutout_aspect_ratio->addItem(QString("%1:%2").arg(ratios[i].num).arg(ratios[i].den), i);
    }
}

void ZuVideoEditingDialog::updateCutoutControls()
{
    const QRect &rect = settings.cutoutRect();
    // QRect's right and bottom are inclusive, hence the + 1: a rect running from x 10 to 109 has a
    // width of 100.
    const int values[4] = {rect.left(), rect.top(), rect.right() - rect.left() + 1,
                           rect.bottom() - rect.top() + 1};
    QSpinBox *const spins[4] = {ui->cutout_x, ui->cutout_y, ui->cutout_width, ui->cutout_height};
    for (int i = 0; i < 4; ++i) {
        // Only changed spins are written, so an unchanged value emits no valueChanged and runs no
        // slot.
        if (spins[i]->value() != values[i]) {
            spins[i]->setValue(values[i]);
        }
    }
    // The spins' slots may have corrected the record meanwhile.
    const QRect &now = settings.cutoutRect();
    ui->video_player_src->setEditRect(now.left(), now.top(), now.right() - now.left() + 1,
                                      now.bottom() - now.top() + 1);
}

void ZuVideoEditingDialog::selectAspectRatioEntry()
{
    // Entry 0, From video, also stands for the free mode and for a fixed ratio that the catalog
    // does not list.
    int entry = 0;
    switch (settings.cutoutAspectRatioMode()) {
    case AspectRatioFromCutoutRect:
        entry = 1;
        break;
    case AspectRatioFixed: {
        const QVector<ZuFFHelper::ZuFFAspectRatio> &ratios = aspectRatioList();
        const QSize fixed = settings.cutoutFixedAspectRatio();
        for (int i = 0; i < ratios.size(); ++i) {
            if (ratios[i].num == fixed.width() && ratios[i].den == fixed.height()) {
                entry = 2 + i;
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    // Falls back to entry 0 when the combo holds fewer entries than the computed index, for
    // example before it is filled.
    if (entry >= ui->cutout_aspect_ratio->count()) {
        entry = 0;
    }
    ui->cutout_aspect_ratio->setCurrentIndex(entry);
}

void ZuVideoEditingDialog::updateCropZoomPage()
{
    ControlsUpdate guard(this);
    updateCutoutControls();
    // Any mode other than free counts as preserving, and the ratio combo can be used only while
    // preserving.
    const bool preserve = settings.cutoutAspectRatioMode() != AspectRatioFree;
    ui->cutout_aspect_ratio_preserve->setChecked(preserve);
    selectAspectRatioEntry();
    ui->cutout_aspect_ratio->setEnabled(preserve);

    const int mode = settings.cutoutZoomMode();
    if (mode == ZoomScale) {
        ui->cutout_zoom_mode->setCurrentIndex(0);
        ui->cutout_zoom_can_grow->setChecked(false);
        ui->cutout_zoom_can_grow->setEnabled(false);
    } else if (mode >= ZoomLetterbox && mode <= ZoomMediumNoGrow) {
        // A growing mode shows its own number as the combo index, and a no-grow mode shows its
        // number minus 3. Mode 5 shows index 2 with can grow unchecked, and the zoom slots add the
        // 3 back. Modes outside both ranges leave the combo as it is.
        const bool canGrow = mode <= ZoomMedium;
        ui->cutout_zoom_mode->setCurrentIndex(canGrow ? mode : mode - 3);
        ui->cutout_zoom_can_grow->setChecked(canGrow);
        ui->cutout_zoom_can_grow->setEnabled(true);
    }
}

void ZuVideoEditingDialog::on_cutout_x_valueChanged(int p_value)
{
    if (updatingControls || !media) {
        return;
    }
    // Keeps the current top. The refresh that follows shows the values the record holds, not
    // necessarily the typed one.
    settings.moveCutoutRect(QPoint(p_value, settings.cutoutRect().top()), media);
    updateCutoutControls();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_y_valueChanged(int p_value)
{
    if (updatingControls || !media) {
        return;
    }
    settings.moveCutoutRect(QPoint(settings.cutoutRect().left(), p_value), media);
    updateCutoutControls();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_width_valueChanged(int p_value)
{
    if (updatingControls || !media) {
        return;
    }
    const QRect &rect = settings.cutoutRect();
    settings.resizeCutoutRect(QSize(p_value, rect.bottom() - rect.top() + 1), media);
    updateCutoutControls();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_height_valueChanged(int p_value)
{
    if (updatingControls || !media) {
        return;
    }
    const QRect &rect = settings.cutoutRect();
    settings.resizeCutoutRect(QSize(rect.right() - rect.left() + 1, p_value), media);
    updateCutoutControls();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_aspect_ratio_preserve_clicked(bool p_checked)
{
    if (updatingControls || !media) {
        return;
    }
    // Checking the box restores the mode last picked in the combo, which starts as 1. Unchecking
    // it sets the free mode.
    settings.setCutoutAspectRatioMode(p_checked ? aspectRatioModeOnPreserve : int(AspectRatioFree), media);
    ui->cutout_aspect_ratio->setEnabled(p_checked);
    updateCutoutControls();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_aspect_ratio_currentIndexChanged(int p_index)
{
    if (updatingControls || !media) {
        return;
    }
    // The entry's data, not its index, picks the mode: -2 is from video, -1 is from the cutout
    // rect, and anything else is a catalog index. Each choice is also remembered for the preserve
    // box. Data beyond the catalog changes nothing but still refreshes the controls.
    const int data = ui->cutout_aspect_ratio->itemData(p_index).toInt();
    const QVector<ZuFFHelper::ZuFFAspectRatio> &ratios = aspectRatioList();
    if (data == -2) {
        aspectRatioModeOnPreserve = AspectRatioFromVideo;
        settings.setCutoutAspectRatioMode(AspectRatioFromVideo, media);
    } else if (data == -1) {
        aspectRatioModeOnPreserve = AspectRatioFromCutoutRect;
        settings.setCutoutAspectRatioMode(AspectRatioFromCutoutRect, media);
    } else if (data >= 0 && data < ratios.size()) {
        aspectRatioModeOnPreserve = AspectRatioFixed;
        settings.setCutoutAspectRatioMode(AspectRatioFixed, media);
        settings.setCutoutFixedAspectRatio(QSize(ratios[data].num, ratios[data].den), media);
    }
    updateCutoutControls();
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_zoom_mode_currentIndexChanged(int p_index)
{
    if (updatingControls || !media) {
        return;
    }
    if (p_index == 0) {
        settings.setCutoutZoomMode(ZoomScale);
    } else if (p_index >= 1 && p_index <= 3) {
        settings.setCutoutZoomMode(ui->cutout_zoom_can_grow->isChecked() ? p_index : p_index + 3);
    }
    updateOutputVideoFilter();
}

void ZuVideoEditingDialog::on_cutout_zoom_can_grow_clicked(bool p_checked)
{
    if (updatingControls || !media) {
        return;
    }
    // The grow flag is combined with the current zoom entry by the same mapping. On scaling (index
    // 0) the flag has no effect.
    const int index = ui->cutout_zoom_mode->currentIndex();
    if (index == 0) {
        settings.setCutoutZoomMode(ZoomScale);
    } else if (index >= 1 && index <= 3) {
        settings.setCutoutZoomMode(p_checked ? index : index + 3);
    }
    updateOutputVideoFilter();
}

int ZuVideoEditingDialog::editRectHandleFromPointOrSide(ZuEditableRectPointOrSide p_part)
{
    // A side and the point in its middle drag the same edge. TopLeftPoint, and any part not
    // listed, fall to the top-left handle.
    switch (p_part) {
    case ZuEditableRectPointOrSide::TopSide:
    case ZuEditableRectPointOrSide::TopPoint:
        return HandleTop;
    case ZuEditableRectPointOrSide::LeftSide:
    case ZuEditableRectPointOrSide::LeftPoint:
        return HandleLeft;
    case ZuEditableRectPointOrSide::RightSide:
    case ZuEditableRectPointOrSide::RightPoint:
        return HandleRight;
    case ZuEditableRectPointOrSide::BottomSide:
    case ZuEditableRectPointOrSide::BottomPoint:
        return HandleBottom;
    case ZuEditableRectPointOrSide::TopRightPoint:
        return HandleTopRight;
    case ZuEditableRectPointOrSide::BottomLeftPoint:
        return HandleBottomLeft;
    case ZuEditableRectPointOrSide::BottomRightPoint:
        return HandleBottomRight;
    default:
        return HandleTopLeft;
    }
}

void ZuVideoEditingDialog::onSourceEditRectRequest(
    ZuEditableRectPointOrSide p_selectedEditableRectPointOrSide, double p_x, double p_y, double p_deltaX,
    double p_deltaY, double /*p_xOnLDown*/, double /*p_yOnLDown*/)
{
    // A drag counts only on the crop page, with the players running and a part picked.
    if (toolPage != ToolPageCropZoom || !playersRunning() ||
        p_selectedEditableRectPointOrSide == ZuEditableRectPointOrSide::None) {
        return;
    }
    if (p_selectedEditableRectPointOrSide == ZuEditableRectPointOrSide::Inside) {
        const QRect &rect = settings.cutoutRect();
        // An inside drag moves the rect by the delta, cut toward zero: a left of 100 plus 12.7
        // gives 112.
        settings.moveCutoutRect(QPoint(int(rect.left() + p_deltaX), int(rect.top() + p_deltaY)), media);
    } else {
        // Any other part moves its handle to the pointer's position.
        settings.moveCutoutRectHandle(editRectHandleFromPointOrSide(p_selectedEditableRectPointOrSide),
                                      QPoint(int(p_x), int(p_y)), media);
    }
    {
        // The guard stops each spin's slot from writing the record and rebuilding the filter
        // again; a single rebuild follows.
        ControlsUpdate guard(this);
        updateCutoutControls();
    }
    updateOutputVideoFilter();
}
