/*
 * Implements the comparison, handle lookup, full reset and orientation edits of the editing
 * record. The orientation is kept as a plain index. Every rotate or mirror builds a
 * ZuVideoOrientation from that index, runs the matching member through orientationAfter and stores
 * the new index, so the record holds no orientation object. reset(QSize) runs the reset of each
 * group, and only the cutout group uses the frame size. The size helpers are static and touch no
 * record.
 */
#include "media/ZuVideoEditingSettings.h"

#include <utility>

#include <QtGlobal>

ZuVideoEditingSettings::ZuVideoEditingSettings() = default;

bool ZuVideoEditingSettings::operator==(const ZuVideoEditingSettings &p_other) const
{
    if (m_orientation != p_other.m_orientation || m_cutoutRect != p_other.m_cutoutRect ||
        m_cutoutZoomMode != p_other.m_cutoutZoomMode ||
        m_cutoutAspectRatioMode != p_other.m_cutoutAspectRatioMode) {
        return false;
    }
    // Only the detail of the active aspect mode is compared: the stored size for
    // AspectRatioFromCutoutRect, the ratio for AspectRatioFixed, and nothing for the other two; an
    // aspect mode outside the enum returns false.
    switch (m_cutoutAspectRatioMode) {
    case AspectRatioFree:
    case AspectRatioFromVideo:
        break;
    case AspectRatioFromCutoutRect:
        if (m_cutoutStoredSize != p_other.m_cutoutStoredSize) {
            return false;
        }
        break;
    case AspectRatioFixed:
        if (m_cutoutFixedAspectRatio != p_other.m_cutoutFixedAspectRatio) {
            return false;
        }
        break;
    default:
        return false;
    }

    if (m_stereo3DMode != p_other.m_stereo3DMode) {
        return false;
    }
    // The modes already match, so testing this record's mode is enough; eye swap and depth count
    // only while a 3D mode is on.
    if (m_stereo3DMode != Stereo3DOff && (m_stereo3DEyesSwapped != p_other.m_stereo3DEyesSwapped ||
                                          m_stereo3DDepth != p_other.m_stereo3DDepth)) {
        return false;
    }

    // Exact comparisons: the filter texts differ as soon as the stored values do.
    if (m_hue != p_other.m_hue || m_contrast != p_other.m_contrast || m_brightness != p_other.m_brightness ||
        m_saturation != p_other.m_saturation || m_volume != p_other.m_volume ||
        m_deinterlaceEnabled != p_other.m_deinterlaceEnabled ||
        m_deshakeEnabled != p_other.m_deshakeEnabled || m_denoiseEnabled != p_other.m_denoiseEnabled ||
        m_sharpenEnabled != p_other.m_sharpenEnabled ||
        m_optimizeBrightnessContrastEnabled != p_other.m_optimizeBrightnessContrastEnabled) {
        return false;
    }

    if (m_watermarkType != p_other.m_watermarkType) {
        return false;
    }
    // The types are equal here, so both records have no watermark and nothing after this matters.
    if (m_watermarkType == WatermarkNone) {
        return true;
    }
    const QRectF &a = m_watermarkRect;
    const QRectF &b = p_other.m_watermarkRect;
    // Placement is compared with qFuzzyCompare, component by component, while the opacity must
    // match exactly.
    if (!qFuzzyCompare(a.x(), b.x()) || !qFuzzyCompare(a.y(), b.y()) ||
        !qFuzzyCompare(a.width(), b.width()) || !qFuzzyCompare(a.height(), b.height()) ||
        m_watermarkOpacity != p_other.m_watermarkOpacity) {
        return false;
    }
    // A text watermark compares text, colour and font, and an image one only its path, so the
    // other kind's leftover fields never count.
    switch (m_watermarkType) {
    case WatermarkText:
        return m_watermarkText == p_other.m_watermarkText && m_watermarkColor == p_other.m_watermarkColor &&
               m_watermarkFont == p_other.m_watermarkFont;
    case WatermarkImage:
        return m_watermarkImagePath == p_other.m_watermarkImagePath;
    default:
        return false;
    }
}

bool ZuVideoEditingSettings::handleEdges(int p_handle, int *p_horizontal, int *p_vertical)
{
    // The range check guards the table read below; for example HandleRight, 4, yields 1 and 0: it
    // drags the right edge and neither the top nor the bottom.
    if (p_handle < HandleTopLeft || p_handle > HandleBottomRight) {
        return false;
    }
    // The handles run row by row: top-left, top, top-right, left, right, bottom-left, ...
    static const int s_edges[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    *p_horizontal = s_edges[p_handle][0];
    *p_vertical = s_edges[p_handle][1];
    return true;
}

void ZuVideoEditingSettings::reset(const QSize &p_frame)
{
    resetOrientation();
    resetCropAndZoom(p_frame);
    resetStereo3D();
    resetEffects();
    resetEnhancements();
    resetWatermark();
}

namespace {

template <typename Operation> int orientationAfter(int p_orientation, Operation p_operation)
{
    // The operation is a pointer to a ZuVideoOrientation member, called on a temporary built from
    // the index; the record keeps only the index it returns.
    ZuVideoOrientation orientation = ZuVideoOrientation::fromIndex(p_orientation);
    (orientation.*p_operation)();
    return orientation.index();
}

} // namespace

void ZuVideoEditingSettings::mirrorHorizontally()
{
    m_orientation = orientationAfter(m_orientation, &ZuVideoOrientation::mirrorHorizontally);
}

void ZuVideoEditingSettings::mirrorVertically()
{
    m_orientation = orientationAfter(m_orientation, &ZuVideoOrientation::mirrorVertically);
}

void ZuVideoEditingSettings::rotateClockwise()
{
    m_orientation = orientationAfter(m_orientation, &ZuVideoOrientation::rotateClockwise);
}

void ZuVideoEditingSettings::rotateCounterclockwise()
{
    m_orientation = orientationAfter(m_orientation, &ZuVideoOrientation::rotateCounterclockwise);
}

void ZuVideoEditingSettings::adjustSizeForOrientation(int p_orientation, int *p_width, int *p_height)
{
    // Both pointers must be non-null; a quarter turn swaps the values, so 1920 by 1080 becomes
    // 1080 by 1920.
    if (p_width && p_height && ZuVideoOrientation::fromIndex(p_orientation).swapsWidthAndHeight()) {
        std::swap(*p_width, *p_height);
    }
}

void ZuVideoEditingSettings::adjustSizeForOrientation(int p_orientation, QSize *p_size)
{
    if (p_size && ZuVideoOrientation::fromIndex(p_orientation).swapsWidthAndHeight()) {
        p_size->transpose();
    }
}

QString ZuVideoEditingSettings::transposeFilter() const
{
    return ZuVideoOrientation::fromIndex(m_orientation).transposeFilter();
}
