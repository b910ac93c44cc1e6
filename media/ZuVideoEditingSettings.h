#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "media/ZuVideoOrientation.h"

class ZuMedia;

// How the cutout fills the output frame; the NoGrow modes never enlarge it.
enum ZuCutoutZoomMode
{
    ZoomScale = 0,
    ZoomLetterbox = 1,
    ZoomPanAndScan = 2,
    ZoomMedium = 3,
    ZoomLetterboxNoGrow = 4,
    ZoomPanAndScanNoGrow = 5,
    ZoomMediumNoGrow = 6
};

// Which ratio ties the cutout's shape while it is edited.
enum ZuCutoutAspectRatioMode
{
    AspectRatioFree = 0,
    AspectRatioFromVideo = 1,
    AspectRatioFromCutoutRect = 2,
    AspectRatioFixed = 3
};

// The corner or side of an edit rectangle that a drag holds.
enum ZuEditRectHandle
{
    HandleTopLeft = 0,
    HandleTop = 1,
    HandleTopRight = 2,
    HandleLeft = 3,
    HandleRight = 4,
    HandleBottomLeft = 5,
    HandleBottom = 6,
    HandleBottomRight = 7
};

// The pseudo 3D effect: each mode is one output format of FFmpeg's stereo3d filter.
enum ZuStereo3DMode
{
    Stereo3DOff = 0,
    Stereo3DAnaglyphRedCyanGray = 1,
    Stereo3DAnaglyphRedCyanHalfColor = 2,
    Stereo3DAnaglyphRedCyanColor = 3,
    Stereo3DAnaglyphRedCyanDubois = 4,
    Stereo3DAnaglyphGreenMagentaGray = 5,
    Stereo3DAnaglyphGreenMagentaHalfColor = 6,
    Stereo3DAnaglyphGreenMagentaColor = 7,
    Stereo3DAnaglyphGreenMagentaDubois = 8,
    Stereo3DAnaglyphYellowBlueGray = 9,
    Stereo3DAnaglyphYellowBlueHalfColor = 10,
    Stereo3DAnaglyphYellowBlueColor = 11,
    Stereo3DAnaglyphYellowBlueDubois = 12,
    Stereo3DAnaglyphRedBlueGray = 13,
    Stereo3DAnaglyphRedGreenGray = 14,
    Stereo3DSideBySideHalf = 15,
    Stereo3DSideBySideFull = 16,
    Stereo3DAboveBelowHalf = 17,
    Stereo3DAboveBelowFull = 18,
    Stereo3DAlternatingFrames = 19,
    Stereo3DInterleaveRows = 20,
    Stereo3DInterleaveColumns = 21,
    Stereo3DCheckerboard = 22
};

enum ZuWatermarkType
{
    WatermarkNone = 0,
    WatermarkText = 1,
    WatermarkImage = 2
};

// The per-media record of video edits (orientation, cutout and zoom, colour effects,
// volume, enhancements, watermark and pseudo 3D) and the FFmpeg filter texts that apply
// them. A plain value type; every builder returns an empty text for the defaults.
//
// The operations that depend on the source frame take the media; each also has a form
// that takes the frame size directly (an invalid QSize standing for "no media"), which
// the media forms forward to.
class ZuVideoEditingSettings
{
public:
    ZuVideoEditingSettings();

    // Equal in what takes effect: details of an inactive aspect mode, of 3D when it is off
    // and of any watermark kind but the active one are not compared.
    bool operator==(const ZuVideoEditingSettings &p_other) const;
    bool operator!=(const ZuVideoEditingSettings &p_other) const { return !(*this == p_other); }

    void reset(const ZuMedia *p_media);
    void reset(const QSize &p_frame);

    // Orientation: an index into the orientation table (ZuVideoOrientationIndex).
    int orientation() const { return m_orientation; }
    void resetOrientation() { m_orientation = 0; }
    void mirrorHorizontally();
    void mirrorVertically();
    void rotateClockwise();
    void rotateCounterclockwise();
    // Exchange width and height when the orientation (clamped to 0..7) turns the picture
    // by a quarter. Null pointers are ignored.
    static void adjustSizeForOrientation(int p_orientation, int *p_width, int *p_height);
    static void adjustSizeForOrientation(int p_orientation, QSize *p_size);
    QString transposeFilter() const;

    // Cutout and zoom, in unrotated source pixels with inclusive right and bottom edges.
    QRect &cutoutRect() { return m_cutoutRect; }
    const QRect &cutoutRect() const { return m_cutoutRect; }
    int cutoutZoomMode() const { return m_cutoutZoomMode; }
    void setCutoutZoomMode(int p_mode) { m_cutoutZoomMode = p_mode; }
    int cutoutAspectRatioMode() const { return m_cutoutAspectRatioMode; }
    QSize cutoutFixedAspectRatio() const { return m_cutoutFixedAspectRatio; }

    void resetCropAndZoom(const ZuMedia *p_media);
    void resetCropAndZoom(const QSize &p_frame);
    void resetCutoutRect(const ZuMedia *p_media);
    void resetCutoutRect(const QSize &p_frame);
    bool isCutoutRectFullFrame(const ZuMedia *p_media) const;
    bool isCutoutRectFullFrame(const QSize &p_frame) const;
    // The ratio in force (width : height), 0 x 0 when there is none.
    QSize cutoutAspectRatio(const ZuMedia *p_media) const;
    QSize cutoutAspectRatio(const QSize &p_frame) const;
    void setCutoutAspectRatioMode(int p_mode, const ZuMedia *p_media);
    void setCutoutAspectRatioMode(int p_mode, const QSize &p_frame);
    void setCutoutFixedAspectRatio(const QSize &p_ratio, const ZuMedia *p_media);
    void setCutoutFixedAspectRatio(const QSize &p_ratio, const QSize &p_frame);
    void constrainCutoutRect(const ZuMedia *p_media);
    void constrainCutoutRect(const QSize &p_frame);
    void moveCutoutRect(const QPoint &p_topLeft, const ZuMedia *p_media);
    void moveCutoutRect(const QPoint &p_topLeft, const QSize &p_frame);
    void resizeCutoutRect(const QSize &p_size, const ZuMedia *p_media);
    void resizeCutoutRect(const QSize &p_size, const QSize &p_frame);
    void moveCutoutRectHandle(int p_handle, const QPoint &p_pos, const ZuMedia *p_media);
    void moveCutoutRectHandle(int p_handle, const QPoint &p_pos, const QSize &p_frame);
    void moveCutoutRectHandleBy(int p_handle, double p_dx, double p_dy, const ZuMedia *p_media);
    void moveCutoutRectHandleBy(int p_handle, double p_dx, double p_dy, const QSize &p_frame);
    // Crops the cutout, zooms it into the source frame's size and pads the rest black.
    QString cropScalePadFilter(const ZuMedia *p_media) const;
    QString cropScalePadFilter(const QSize &p_frame) const;
    // 1 x 1 when the crop, scale and pad filter is in effect (it ends with setsar=1).
    QSize outputSampleAspectRatio(const ZuMedia *p_media, const QSize &p_sampleAspectRatio) const;
    QSize outputSampleAspectRatio(const QSize &p_frame, const QSize &p_sampleAspectRatio) const;

    // Colour effects and volume; the plain setters clamp into the value's range.
    int hue() const { return m_hue; }
    void setHue(int p_hue);
    double contrast() const { return m_contrast; }
    void setContrast(double p_contrast);
    double brightness() const { return m_brightness; }
    void setBrightness(double p_brightness);
    double saturation() const { return m_saturation; }
    void setSaturation(double p_saturation);
    double volume() const { return m_volume; }
    void setVolume(double p_volume);
    bool isDeinterlaceEnabled() const { return m_deinterlaceEnabled; }
    void setDeinterlaceEnabled(bool p_enabled) { m_deinterlaceEnabled = p_enabled; }
    void resetEffects();

    // Mappings to and from a user-interface control's range; a control value is clamped
    // into p_min..p_max first. A range of zero length changes nothing and maps to p_min.
    double hueInRange(double p_min, double p_max) const;
    void setHueFromRange(double p_value, double p_min, double p_max);
    double contrastInRange(double p_min, double p_max) const;
    void setContrastFromRange(double p_value, double p_min, double p_max);
    double brightnessInRange(double p_min, double p_max) const;
    void setBrightnessFromRange(double p_value, double p_min, double p_max);
    // The neutral saturation 1 sits at p_mid: below it the control covers 0..1, above 1..3.
    double saturationInRange(double p_min, double p_mid, double p_max) const;
    void setSaturationFromRange(double p_value, double p_min, double p_mid, double p_max);
    double saturationInLinearRange(double p_min, double p_max) const;
    void setSaturationFromLinearRange(double p_value, double p_min, double p_max);
    double volumeInRange(double p_min, double p_max) const;
    void setVolumeFromRange(double p_value, double p_min, double p_max);

    // Enhancements.
    bool isDeshakeEnabled() const { return m_deshakeEnabled; }
    void setDeshakeEnabled(bool p_enabled) { m_deshakeEnabled = p_enabled; }
    bool isDenoiseEnabled() const { return m_denoiseEnabled; }
    void setDenoiseEnabled(bool p_enabled) { m_denoiseEnabled = p_enabled; }
    bool isSharpenEnabled() const { return m_sharpenEnabled; }
    void setSharpenEnabled(bool p_enabled) { m_sharpenEnabled = p_enabled; }
    bool isOptimizeBrightnessContrastEnabled() const { return m_optimizeBrightnessContrastEnabled; }
    void setOptimizeBrightnessContrastEnabled(bool p_enabled)
    {
        m_optimizeBrightnessContrastEnabled = p_enabled;
    }
    void resetEnhancements();

    QString videoEffectsFilter() const;
    QString audioEffectsFilter() const;
    QString enhanceFilter() const;

    // Pseudo stereo 3D (ZuStereo3DMode).
    int stereo3DMode() const { return m_stereo3DMode; }
    // A mode outside 0..22 is ignored.
    void setStereo3DMode(int p_mode);
    bool isStereo3DEyesSwapped() const { return m_stereo3DEyesSwapped; }
    void setStereo3DEyesSwapped(bool p_swapped) { m_stereo3DEyesSwapped = p_swapped; }
    int stereo3DDepth() const { return m_stereo3DDepth; }
    void setStereo3DDepth(int p_depth);
    void resetStereo3D();
    // The output size of a 3D mode. Null pointers are ignored.
    static void adjustSizeForStereo3D(int p_mode, int *p_width, int *p_height);
    static void adjustSizeForStereo3D(int p_mode, QSize *p_size);
    // The filter graph fragment for video stream p_streamIndex of input p_inputIndex; it takes
    // the picture of the chain it is appended to and yields that chain's output. The size
    // form takes the media's output size with the orientation applied and without 3D.
    QString stereo3DFilter(const ZuMedia *p_media, int p_inputIndex, int p_streamIndex) const;
    QString stereo3DFilter(const QSize &p_outputSize, int p_inputIndex, int p_streamIndex) const;

    // Watermark (ZuWatermarkType), placed by a rectangle in fractions of the output frame.
    int watermarkType() const { return m_watermarkType; }
    void setWatermarkType(int p_type) { m_watermarkType = p_type; }
    QString watermarkText() const { return m_watermarkText; }
    void setWatermarkText(const QString &p_text) { m_watermarkText = p_text; }
    QFont watermarkFont() const { return m_watermarkFont; }
    void setWatermarkFont(const QFont &p_font) { m_watermarkFont = p_font; }
    QColor watermarkColor() const { return m_watermarkColor; }
    void setWatermarkColor(const QColor &p_color) { m_watermarkColor = p_color; }
    QString watermarkImagePath() const { return m_watermarkImagePath; }
    void setWatermarkImagePath(const QString &p_path) { m_watermarkImagePath = p_path; }
    double watermarkOpacity() const { return m_watermarkOpacity; }
    void setWatermarkOpacity(double p_opacity);
    QRectF &watermarkRect() { return m_watermarkRect; }
    const QRectF &watermarkRect() const { return m_watermarkRect; }
    // Stores the rectangle clipped into the unit square.
    void setWatermarkRect(const QRectF &p_rect);
    void moveWatermarkRect(const QPointF &p_topLeft);
    void resizeWatermarkRect(const QSizeF &p_size, const QSizeF &p_minSize);
    void moveWatermarkRectHandle(int p_handle, const QPointF &p_pos, const QSizeF &p_minSize);
    void moveWatermarkRectHandleBy(int p_handle, double p_dx, double p_dy, const QSizeF &p_minSize);
    void resetWatermark();

    // The temporary picture that a conversion reads as an extra input: "wmt_<address>.png"
    // in the application-data folder, distinct for every record alive. Empty while the
    // application has no application-data folder.
    QString watermarkImageFilePath() const;
    // Draws the text, or converts the chosen picture, into the temporary picture. False
    // when there is nothing to write or the picture could not be made or saved.
    bool writeWatermarkImageFile() const;
    void removeWatermarkImageFile() const;
    // The overlay fragment for video stream p_streamIndex of input p_inputIndex, with the
    // picture read as input p_watermarkInputIndex. The size form takes the media's output
    // size with the orientation applied and without 3D.
    QString watermarkOverlayFilter(const ZuMedia *p_media, int p_inputIndex, int p_streamIndex,
                                   int p_watermarkInputIndex) const;
    QString watermarkOverlayFilter(const QSize &p_outputSize, int p_inputIndex, int p_streamIndex,
                                   int p_watermarkInputIndex) const;

private:
    // The edges a ZuEditRectHandle drags, per axis: -1 the left or top edge, 1 the right or
    // bottom edge, 0 neither (the handle sits in the middle of that axis). False for a
    // value that is no handle.
    static bool handleEdges(int p_handle, int *p_horizontal, int *p_vertical);
    void applyCutoutAspectRatio(const QSize &p_frame);
    void fitCutoutIntoRoom(const QSize &p_frame);

    int m_orientation = 0;
    QRect m_cutoutRect;
    int m_cutoutZoomMode = ZoomLetterbox;
    int m_cutoutAspectRatioMode = AspectRatioFromVideo;
    QSize m_cutoutStoredSize{0, 0};
    QSize m_cutoutFixedAspectRatio{16, 9};
    int m_stereo3DMode = Stereo3DOff;
    bool m_stereo3DEyesSwapped = false;
    int m_stereo3DDepth = 8;
    int m_hue = 0;
    double m_contrast = 1.0;
    double m_brightness = 0.0;
    double m_saturation = 1.0;
    double m_volume = 1.0;
    bool m_deinterlaceEnabled = false;
    bool m_deshakeEnabled = false;
    bool m_denoiseEnabled = false;
    bool m_sharpenEnabled = false;
    bool m_optimizeBrightnessContrastEnabled = false;
    int m_watermarkType = WatermarkNone;
    QString m_watermarkText;
    QFont m_watermarkFont;
    QColor m_watermarkColor{255, 255, 255, 255};
    QString m_watermarkImagePath;
    QRectF m_watermarkRect{0.0, 0.0, 0.0, 0.0};
    double m_watermarkOpacity = 1.0;
};
