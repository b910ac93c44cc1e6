// The media forms of ZuVideoEditingSettings: the source frame is the media's picture size,
// the output size its output size with the orientation applied and without 3D.

#include "media/ZuVideoEditingSettings.h"

#include "media/ZuMedia.h"

namespace {

// An invalid size stands for "no media"; a media without video has a 0 x 0 frame.
QSize frameOf(const ZuMedia *p_media)
{
    // The size is read from the media on every call, so each wrapper below sees the media's
    // current picture size.
    return p_media ? QSize(p_media->width(), p_media->height()) : QSize();
}

QSize outputSizeOf(const ZuMedia *p_media)
{
    // stereo3DFilter and watermarkOverlayFilter use this size rather than the frame, so their
    // crops and overlay positions are in output pixels.
    return p_media ? QSize(p_media->outputWidth(true, false), p_media->outputHeight(true, false)) : QSize();
}

} // namespace

void ZuVideoEditingSettings::reset(const ZuMedia *p_media)
{
    // Each media overload only turns the media into its frame and forwards to the QSize overload
    // of the same name. A null media arrives there as an invalid size.
    reset(frameOf(p_media));
}

void ZuVideoEditingSettings::resetCropAndZoom(const ZuMedia *p_media)
{
    resetCropAndZoom(frameOf(p_media));
}

void ZuVideoEditingSettings::resetCutoutRect(const ZuMedia *p_media)
{
    resetCutoutRect(frameOf(p_media));
}

bool ZuVideoEditingSettings::isCutoutRectFullFrame(const ZuMedia *p_media) const
{
    return isCutoutRectFullFrame(frameOf(p_media));
}

QSize ZuVideoEditingSettings::cutoutAspectRatio(const ZuMedia *p_media) const
{
    return cutoutAspectRatio(frameOf(p_media));
}

void ZuVideoEditingSettings::setCutoutAspectRatioMode(int p_mode, const ZuMedia *p_media)
{
    setCutoutAspectRatioMode(p_mode, frameOf(p_media));
}

void ZuVideoEditingSettings::setCutoutFixedAspectRatio(const QSize &p_ratio, const ZuMedia *p_media)
{
    setCutoutFixedAspectRatio(p_ratio, frameOf(p_media));
}

void ZuVideoEditingSettings::constrainCutoutRect(const ZuMedia *p_media)
{
    constrainCutoutRect(frameOf(p_media));
}

void ZuVideoEditingSettings::moveCutoutRect(const QPoint &p_topLeft, const ZuMedia *p_media)
{
    moveCutoutRect(p_topLeft, frameOf(p_media));
}

void ZuVideoEditingSettings::resizeCutoutRect(const QSize &p_size, const ZuMedia *p_media)
{
    resizeCutoutRect(p_size, frameOf(p_media));
}

void ZuVideoEditingSettings::moveCutoutRectHandle(int p_handle, const QPoint &p_pos, const ZuMedia *p_media)
{
    moveCutoutRectHandle(p_handle, p_pos, frameOf(p_media));
}

void ZuVideoEditingSettings::moveCutoutRectHandleBy(int p_handle, double p_dx, double p_dy,
                                                    const ZuMedia *p_media)
{
    moveCutoutRectHandleBy(p_handle, p_dx, p_dy, frameOf(p_media));
}

// Works on the source frame, unlike the two filters at the end of the file, which use the output
// size.
QString ZuVideoEditingSettings::cropScalePadFilter(const ZuMedia *p_media) const
{
    return cropScalePadFilter(frameOf(p_media));
}

QSize ZuVideoEditingSettings::outputSampleAspectRatio(const ZuMedia *p_media,
                                                      const QSize &p_sampleAspectRatio) const
{
    return outputSampleAspectRatio(frameOf(p_media), p_sampleAspectRatio);
}

QString ZuVideoEditingSettings::stereo3DFilter(const ZuMedia *p_media, int p_inputIndex,
                                               int p_streamIndex) const
{
    // For a null media, QSize() is -1 x -1, so the width check in stereo3DFilter returns an empty
    // string.
    return stereo3DFilter(outputSizeOf(p_media), p_inputIndex, p_streamIndex);
}

QString ZuVideoEditingSettings::watermarkOverlayFilter(const ZuMedia *p_media, int p_inputIndex,
                                                       int p_streamIndex, int p_watermarkInputIndex) const
{
    // As with stereo3DFilter, a null media yields a negative size and therefore an empty filter.
    return watermarkOverlayFilter(outputSizeOf(p_media), p_inputIndex, p_streamIndex, p_watermarkInputIndex);
}
