/*
 * Chooses which page of the editing dialog to show. shownPage limits a wished page to what the
 * media and its output allow. launchPage falls back from the requested page to the last page, then
 * to a default.
 */
#include "tools/ZuVideoEditingToolPage.h"

namespace ZuVideoEditingToolPages {

int shownPage(bool p_hasMedia, bool p_outputHasVideo, bool p_outputHasAudio, int p_wishedPage)
{
    if (!p_hasMedia) {
        return ToolPageNone;
    }
    if (!p_outputHasVideo) {
        return p_outputHasAudio ? ToolPageEffects : ToolPageNone;
    }
    // Out-of-range wishes, including ToolPageNone (0), fall back to crop and zoom: a wish of 0 or
    // 7 gives 1.
    if (p_wishedPage < ToolPageCropZoom || p_wishedPage > ToolPageStereo3D) {
        return ToolPageCropZoom;
    }
    return p_wishedPage;
}

int launchPage(int p_requestedPage, int p_lastPage, bool p_outputHasVideo)
{
    if (p_requestedPage != ToolPageNone) {
        return p_requestedPage;
    }
    if (p_lastPage != ToolPageNone) {
        return p_lastPage;
    }
    return p_outputHasVideo ? ToolPageCropZoom : ToolPageEffects;
}

} // namespace ZuVideoEditingToolPages
