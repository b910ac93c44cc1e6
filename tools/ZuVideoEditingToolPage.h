#pragma once

// The pages of the video editing dialog.
enum ZuVideoEditingToolPage
{
    ToolPageNone = 0,
    ToolPageCropZoom = 1,
    ToolPageRotateMirror = 2,
    ToolPageEffects = 3,
    ToolPageEnhance = 4,
    ToolPageWatermark = 5,
    ToolPageStereo3D = 6
};

namespace ZuVideoEditingToolPages {

// The page the dialog shows for a wished one: nothing to edit without a media, only the
// effects (volume) for an output without video, and crop and zoom when no page is wished.
int shownPage(bool p_hasMedia, bool p_outputHasVideo, bool p_outputHasAudio, int p_wishedPage);

// The page the main window opens the dialog on: 0 lets the window choose, preferring the
// page the last dialog was closed on.
int launchPage(int p_requestedPage, int p_lastPage, bool p_outputHasVideo);

} // namespace ZuVideoEditingToolPages
