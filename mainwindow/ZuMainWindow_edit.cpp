/*
 * Opens the video editing dialog for the one selected row: each tool button handler passes its
 * page to openVideoEditingDialog, which needs exactly one selected media with an output video or
 * audio stream.
 */
#include "mainwindow/ZuMainWindow.h"

#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "tools/ZuVideoEditingDialog.h"
#include "tools/ZuVideoEditingToolPage.h"

void ZuMainWindow::openVideoEditingDialog(int p_page)
{
    if (m_selectedWidgets.size() != 1) {
        return;
    }
    ZuMedia *media = m_selectedWidgets.first()->media();
    if (!media) {
        return;
    }
    const bool video = media->outputVideoStreamCount(true, false, true) > 0;
    if (!video && media->outputAudioStreamCount(true, false, true) <= 0) {
        return;
    }
    updateVideoPreview();
    // The page opened is chosen from the requested page, the page last left open and whether there
    // is video; the page shown at closing is kept for next time.
    const int page = ZuVideoEditingToolPages::launchPage(p_page, m_lastEditingPage, video);
    {
        // The scope ends the dialog before focus returns to the window.
        ZuVideoEditingDialog dialog(this, media, page, &m_mediaList);
        dialog.exec();
        m_lastEditingPage = dialog.currentToolPage();
    }
    takeFocusBack();
}

void ZuMainWindow::on_tool_edit_clicked()
{
    openVideoEditingDialog(ToolPageNone);
}

void ZuMainWindow::on_tool_edit_crop_clicked()
{
    openVideoEditingDialog(ToolPageCropZoom);
}

void ZuMainWindow::on_tool_edit_rotate_mirror_clicked()
{
    openVideoEditingDialog(ToolPageRotateMirror);
}

void ZuMainWindow::on_tool_edit_effect_clicked()
{
    openVideoEditingDialog(ToolPageEffects);
}

void ZuMainWindow::on_tool_edit_enhance_clicked()
{
    openVideoEditingDialog(ToolPageEnhance);
}

void ZuMainWindow::on_tool_edit_watermark_clicked()
{
    openVideoEditingDialog(ToolPageWatermark);
}

void ZuMainWindow::on_tool_edit_3d_clicked()
{
    openVideoEditingDialog(ToolPageStereo3D);
}
