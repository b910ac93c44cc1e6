/*
 * Connects the edit-rectangle requests of the source and watermark players to the dialog, and
 * refreshes the views of the current page. Only the crop/zoom and watermark pages get a view
 * update here.
 */
#include "tools/ZuVideoEditingDialog.h"

#include "player/ZuFFVideoPlayerWidget.h"
#include "ui_ZuVideoEditingDialog.h"

void ZuVideoEditingDialog::setUpPages()
{
    fillAspectRatioList();
    m_connections << connect(ui->video_player_src, &ZuFFVideoPlayerWidget::sEditRectRequest, this,
                             &ZuVideoEditingDialog::onSourceEditRectRequest);
    m_connections << connect(ui->video_player_dst_watermark, &ZuFFVideoPlayerWidget::sEditRectRequest, this,
                             &ZuVideoEditingDialog::onWatermarkEditRectRequest);
}

void ZuVideoEditingDialog::updatePageViews()
{
    // On the crop/zoom page the source player shows its edit rectangle, and the cutout controls
    // are refilled while a ControlsUpdate guard is held.
    if (toolPage == ToolPageCropZoom) {
        ui->video_player_src->setEditRectVisible(true);
        ControlsUpdate guard(this);
        updateCutoutControls();
    } else if (toolPage == ToolPageWatermark) {
        updateWatermarkView();
    }
}
