// Colour effects, volume, enhancements and pseudo stereo 3D of ZuVideoEditingSettings.

#include "media/ZuVideoEditingSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QStringList>
#include <QtGlobal>

namespace {

// Stereo3DCheckerboard is taken as the highest mode value. setStereo3DMode rejects modes above it,
// and stereo3DFilter returns nothing for them. The static_assert below ties the format table's
// length to it.
constexpr int s_maxStereo3DMode = Stereo3DCheckerboard;

// The stereo3d output format of every mode, by mode value.
const char *const s_stereo3DFormats[] = {"",     "arcg", "arch", "arcc", "arcd", "agmg", "agmh", "agmc",
                                         "agmd", "aybg", "aybh", "aybc", "aybd", "arbg", "argg", "sbs2l",
                                         "sbsl", "ab2l", "abl",  "al",   "irl",  "icl",  "chl"};
// The table is indexed directly by mode value, so slot 0 holds the entry for Stereo3DOff and the
// count must be the highest mode plus one. A missing or extra entry fails at compile time instead
// of reading past the array.
static_assert(sizeof(s_stereo3DFormats) / sizeof(s_stereo3DFormats[0]) == s_maxStereo3DMode + 1,
              "one output format per 3D mode");

// Rounds to steps of 1 / p_scale. For example, 1.23456 with scale 100 gives qRound(123.456) = 123,
// which becomes 1.23.
double roundedTo(double p_value, double p_scale)
{
    return qRound(p_value * p_scale) / p_scale;
}

// The 'g' format with 6 significant digits drops trailing zeros, so 1.5 prints as "1.5" and not
// "1.500000".
QString number(double p_value)
{
    return QString::number(p_value, 'g', 6);
}

// The control value clamped into its range, as a fraction 0..1 of the range; none for a
// range of zero length.
std::optional<double> fractionInRange(double p_value, double p_min, double p_max)
{
    // A zero-length range would divide by zero. Callers treat the missing value as "leave the
    // setting unchanged".
    if (p_max == p_min) {
        return std::nullopt;
    }
    // Clamping between the smaller and the larger bound lets a reversed range work too. For
    // example, 75 in the range 100..0 gives (75 - 100) / (0 - 100) = 0.25.
    return (std::clamp(p_value, std::min(p_min, p_max), std::max(p_min, p_max)) - p_min) / (p_max - p_min);
}

// The inverse of fractionInRange: fraction 0 gives p_min and 1 gives p_max. For example, 0.5 in
// 0..100 gives 50.
double mappedToRange(double p_fraction, double p_min, double p_max)
{
    return (p_max - p_min) * p_fraction + p_min;
}

} // namespace

void ZuVideoEditingSettings::setHue(int p_hue)
{
    // -180..180 is the span that hueInRange and setHueFromRange spread over the whole control.
    m_hue = std::clamp(p_hue, -180, 180);
}

void ZuVideoEditingSettings::setContrast(double p_contrast)
{
    m_contrast = std::clamp(p_contrast, 0.0, 2.0);
}

void ZuVideoEditingSettings::setBrightness(double p_brightness)
{
    m_brightness = std::clamp(p_brightness, -1.0, 1.0);
}

void ZuVideoEditingSettings::setSaturation(double p_saturation)
{
    m_saturation = std::clamp(p_saturation, 0.0, 3.0);
}

void ZuVideoEditingSettings::setVolume(double p_volume)
{
    m_volume = std::clamp(p_volume, 0.0, 2.0);
}

void ZuVideoEditingSettings::resetEffects()
{
    // Each value here is the one that videoEffectsFilter and audioEffectsFilter test for, so after
    // this reset both return empty strings.
    m_hue = 0;
    m_contrast = 1.0;
    m_brightness = 0.0;
    m_saturation = 1.0;
    m_volume = 1.0;
    m_deinterlaceEnabled = false;
}

void ZuVideoEditingSettings::resetEnhancements()
{
    // With every flag off, enhanceFilter returns an empty string.
    m_deshakeEnabled = false;
    m_denoiseEnabled = false;
    m_sharpenEnabled = false;
    m_optimizeBrightnessContrastEnabled = false;
}

double ZuVideoEditingSettings::hueInRange(double p_min, double p_max) const
{
    // Hue -180 maps to fraction 0 and 180 to fraction 1. For example, hue 90 gives 270 / 360 =
    // 0.75, which is 75 on a 0..100 control.
    return mappedToRange((m_hue + 180) / 360.0, p_min, p_max);
}

void ZuVideoEditingSettings::setHueFromRange(double p_value, double p_min, double p_max)
{
    if (const std::optional<double> fraction = fractionInRange(p_value, p_min, p_max)) {
        // int() truncates toward zero. For example, 25 on 0..100 gives 0.25 * 360 - 180 = -90, and
        // -89.6 would become -89.
        setHue(int(*fraction * 360 - 180));
    }
}

double ZuVideoEditingSettings::contrastInRange(double p_min, double p_max) const
{
    // Contrast 0..2 fills the whole control, so the neutral 1.0 sits at its middle.
    return mappedToRange(m_contrast / 2, p_min, p_max);
}

void ZuVideoEditingSettings::setContrastFromRange(double p_value, double p_min, double p_max)
{
    if (const std::optional<double> fraction = fractionInRange(p_value, p_min, p_max)) {
        setContrast(*fraction * 2);
    }
}

double ZuVideoEditingSettings::brightnessInRange(double p_min, double p_max) const
{
    // Brightness -1..1 becomes (1 + b) / 2, so 0 sits at the middle and -1 at p_min.
    return mappedToRange((1 + m_brightness) / 2, p_min, p_max);
}

void ZuVideoEditingSettings::setBrightnessFromRange(double p_value, double p_min, double p_max)
{
    if (const std::optional<double> fraction = fractionInRange(p_value, p_min, p_max)) {
        setBrightness(*fraction * 2 - 1);
    }
}

// The control is piecewise. Saturation 0..1 maps to p_min..p_mid and 1..3 maps to p_mid..p_max, so
// neutral 1 is always at p_mid. For example, with 0/50/100, saturation 2 gives 50 * 0.5 + 50 = 75.
double ZuVideoEditingSettings::saturationInRange(double p_min, double p_mid, double p_max) const
{
    if (m_saturation < 1.0) {
        return (p_mid - p_min) * m_saturation + p_min;
    }
    return (p_max - p_mid) * ((m_saturation - 1) / 2) + p_mid;
}

void ZuVideoEditingSettings::setSaturationFromRange(double p_value, double p_min, double p_mid, double p_max)
{
    if (p_max == p_min) {
        return;
    }
    const double v = std::clamp(p_value, std::min(p_min, p_max), std::max(p_min, p_max));
    // Each half of the control has its own scale; an empty half is never reached.
    if (v < p_mid) {
        // For example, with 0/50/100, v = 25 gives 0.5.
        setSaturation((v - p_min) / (p_mid - p_min));
    } else if (p_max != p_mid) {
        // For example, with 0/50/100, v = 75 gives 25 / 50 * 2 + 1 = 2.
        setSaturation((v - p_mid) / (p_max - p_mid) * 2 + 1);
    } else {
        // Here p_max equals p_mid and v is not below p_mid, so the control sits at its mid and
        // saturation becomes neutral.
        setSaturation(1.0);
    }
}

double ZuVideoEditingSettings::saturationInLinearRange(double p_min, double p_max) const
{
    // Unlike saturationInRange, 0..3 is spread evenly, so neutral 1 lies a third of the way along.
    return mappedToRange(m_saturation / 3, p_min, p_max);
}

void ZuVideoEditingSettings::setSaturationFromLinearRange(double p_value, double p_min, double p_max)
{
    if (const std::optional<double> fraction = fractionInRange(p_value, p_min, p_max)) {
        setSaturation(*fraction * 3);
    }
}

double ZuVideoEditingSettings::volumeInRange(double p_min, double p_max) const
{
    // Volume 0..2 fills the control, so the unchanged volume 1.0 sits at its middle.
    return mappedToRange(m_volume / 2, p_min, p_max);
}

void ZuVideoEditingSettings::setVolumeFromRange(double p_value, double p_min, double p_max)
{
    if (const std::optional<double> fraction = fractionInRange(p_value, p_min, p_max)) {
        setVolume(*fraction * 2);
    }
}

// Builds a comma-joined FFmpeg filter chain in a fixed order: hue, then one eq with
// colon-separated options, then yadif. Contrast is rounded to 2 decimals and the others to 4. For
// example, hue 30, contrast 1.234 and saturation 0.5 give
// "hue=h=30,eq=contrast=1.23:saturation=0.5". All neutral values give an empty string.
QString ZuVideoEditingSettings::videoEffectsFilter() const
{
    QStringList parts;
    if (m_hue != 0) {
        parts << QStringLiteral("hue=h=%1").arg(m_hue);
    }
    // Exact tests: a value that merely rounds to neutral still writes its item.
    QStringList eq;
    if (m_contrast != 1.0) {
        eq << QStringLiteral("contrast=") + number(roundedTo(m_contrast, 100));
    }
    if (m_brightness != 0.0) {
        eq << QStringLiteral("brightness=") + number(roundedTo(m_brightness, 10000));
    }
    if (m_saturation != 1.0) {
        eq << QStringLiteral("saturation=") + number(roundedTo(m_saturation, 10000));
    }
    if (!eq.isEmpty()) {
        parts << QStringLiteral("eq=") + eq.join(QLatin1Char(':'));
    }
    if (m_deinterlaceEnabled) {
        parts << QStringLiteral("yadif=1");
    }
    return parts.join(QLatin1Char(','));
}

QString ZuVideoEditingSettings::audioEffectsFilter() const
{
    // An empty string means no audio filter at all. For example, 0.5 gives "volume=0.5".
    if (m_volume == 1.0) {
        return QString();
    }
    return QStringLiteral("volume=") + number(roundedTo(m_volume, 10000));
}

QString ZuVideoEditingSettings::enhanceFilter() const
{
    // The filters are always listed in the order deshake, nlmeans, unsharp, histeq, whatever order
    // the flags were set in. The first three use their default options.
    QStringList parts;
    if (m_deshakeEnabled) {
        parts << QStringLiteral("deshake");
    }
    if (m_denoiseEnabled) {
        parts << QStringLiteral("nlmeans");
    }
    if (m_sharpenEnabled) {
        parts << QStringLiteral("unsharp");
    }
    if (m_optimizeBrightnessContrastEnabled) {
        parts << QStringLiteral("histeq=antibanding=weak");
    }
    return parts.join(QLatin1Char(','));
}

void ZuVideoEditingSettings::setStereo3DMode(int p_mode)
{
    // A mode out of range is ignored rather than clamped, so the previous mode stays.
    if (p_mode >= Stereo3DOff && p_mode <= s_maxStereo3DMode) {
        m_stereo3DMode = p_mode;
    }
}

void ZuVideoEditingSettings::setStereo3DDepth(int p_depth)
{
    // The depth is used as a crop offset in output pixels. stereo3DFilter further limits it to the
    // frame width.
    m_stereo3DDepth = std::clamp(p_depth, 0, 64);
}

void ZuVideoEditingSettings::resetStereo3D()
{
    m_stereo3DMode = Stereo3DOff;
    m_stereo3DEyesSwapped = false;
    m_stereo3DDepth = 8;
}

void ZuVideoEditingSettings::adjustSizeForStereo3D(int p_mode, int *p_width, int *p_height)
{
    if (!p_width || !p_height) {
        return;
    }
    // Side by side full, column interleave and checkerboard double the width; above/below full and
    // row interleave double the height. Any other mode keeps the size. For example, 1920x1080 in
    // side by side full becomes 3840x1080.
    switch (p_mode) {
    case Stereo3DSideBySideFull:
    case Stereo3DInterleaveColumns:
    case Stereo3DCheckerboard:
        *p_width *= 2;
        break;
    case Stereo3DAboveBelowFull:
    case Stereo3DInterleaveRows:
        *p_height *= 2;
        break;
    default:
        break;
    }
}

void ZuVideoEditingSettings::adjustSizeForStereo3D(int p_mode, QSize *p_size)
{
    // A null size is left alone. Otherwise the width and height go through the pointer overload
    // and are written back.
    if (p_size) {
        int width = p_size->width();
        int height = p_size->height();
        adjustSizeForStereo3D(p_mode, &width, &height);
        *p_size = QSize(width, height);
    }
}

// Splits the stream into two and crops each copy to w - depth wide: the left copy from x = depth,
// the right from x = 0. Both are scaled back to w x h and hstacked as a side-by-side-left pair,
// which stereo3d converts into the mode's format. The labels carry the input and stream index, so
// several such chains can share one graph.
QString ZuVideoEditingSettings::stereo3DFilter(const QSize &p_outputSize, int p_inputIndex,
                                               int p_streamIndex) const
{
    const int w = p_outputSize.width();
    const int h = p_outputSize.height();
    if (m_stereo3DMode <= Stereo3DOff || m_stereo3DMode > s_maxStereo3DMode || w <= 0 || h <= 0) {
        return QString();
    }
    // For example, w = 1920 and depth 8 give two crops 1912 wide, the left one starting at x = 8.
    const int depth = std::min(m_stereo3DDepth, w);
    const QString format = QLatin1String(s_stereo3DFormats[m_stereo3DMode]);
    // QString::arg fills the lowest-numbered remaining %n each time, so the .arg calls below
    // follow %1, %2, ... and not the order the markers appear in the text.
    QString first = QStringLiteral("L");
    QString second = QStringLiteral("R");
    if (m_stereo3DEyesSwapped) {
        // Swapping changes which shifted crop hstack places on the left half.
        std::swap(first, second);
    }
    // Two crops shifted against each other stand in for the two eyes' views.
    return QStringLiteral("split[s3d_tmp_inL_%1_%2][s3d_tmp_inR_%1_%2];"
                          "[s3d_tmp_inL_%1_%2]crop=w=%5:h=%6:x=%3:y=%4,scale=w=%7:h=%8[s3d_tmp_shftL_%1_%2];")
               .arg(p_inputIndex)
               .arg(p_streamIndex)
               .arg(depth)
               .arg(0)
               .arg(w - depth)
               .arg(h)
               .arg(w)
               .arg(h) +
           QStringLiteral("[s3d_tmp_inR_%1_%2]crop=w=%5:h=%6:x=%3:y=%4,scale=w=%7:h=%8[s3d_tmp_shftR_%1_%2];")
               .arg(p_inputIndex)
               .arg(p_streamIndex)
               .arg(0)
               .arg(0)
               .arg(w - depth)
               .arg(h)
               .arg(w)
               .arg(h) +
           QStringLiteral("[s3d_tmp_shft%3_%1_%2][s3d_tmp_shft%4_%1_%2]hstack,stereo3d=in=sbsl:out=%5")
               .arg(p_inputIndex)
               .arg(p_streamIndex)
               .arg(first, second, format);
}
