/*
 * Copies a media's length, range and optional cut clip into a plain value. It then converts
 * between player positions, slider values and shown times using only that copy. fromMedia on a
 * null media leaves every field zero, so hasPosition is false and the converters return an invalid
 * Position, false, or the whole slider.
 */
#include "tools/ZuPreviewPositionMap.h"

#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"

ZuPreviewPositionMap ZuPreviewPositionMap::fromMedia(const ZuMedia *p_media)
{
    ZuPreviewPositionMap map;
    if (!p_media) {
        return map;
    }
    map.duration = p_media->duration();
    map.rangeStart = p_media->rangeStart();
    map.rangeEnd = p_media->rangeEnd();
    map.rangeDuration = p_media->rangeDuration();
    // Only a media with a cut clip fills the clip fields; otherwise hasClip stays false.
    if (const ZuMediaCutClip *clip = p_media->cutClip()) {
        map.hasClip = true;
        map.clipStart = clip->start();
        map.clipEnd = clip->end();
        map.clipMediaDuration = clip->mediaDuration();
    }
    return map;
}

ZuPreviewPositionMap::Position ZuPreviewPositionMap::fromPlayer(double p_playerPosition,
                                                                int p_sliderMaximum) const
{
    Position position;
    if (!hasPosition()) {
        return position;
    }
    const double total = double(duration);
    position.valid = true;
    // The range start and length are turned into fractions of the whole input first. Example:
    // duration 100, rangeStart 20, rangeDuration 50 and player 0.45 give (0.45 - 0.2) / 0.5 = 0.5.
    position.rangeFraction =
        (p_playerPosition - double(rangeStart) / total) / (double(rangeDuration) / total);
    const double clamped = qBound(0.0, position.rangeFraction, 1.0);
    // Slider and time use the clamped fraction, so a player before the range shows 0 and one past
    // it shows the slider maximum.
    position.sliderValue = int(p_sliderMaximum * clamped);
    position.currentTime = qint64(double(rangeDuration) * clamped);
    if (hasClip && clipMediaDuration > 0 &&
        position.rangeFraction * double(clipMediaDuration) >= double(clipEnd)) {
        position.endReached = true;
    }
    // Passing the range end ends playback even without a clip.
    if (p_playerPosition >= double(rangeEnd) / total) {
        position.endReached = true;
    }
    return position;
}

bool ZuPreviewPositionMap::toPlayer(int p_sliderValue, int p_sliderMaximum, double *p_playerPosition,
                                    qint64 *p_time) const
{
    if (!hasPosition() || p_sliderMaximum <= 0) {
        return false;
    }
    // Example: slider 250 of 1000 with duration 100, rangeStart 20 and rangeDuration 50 gives
    // fraction 0.25. The player position is then 0.5 * 0.25 + 0.2 = 0.325, and the time is 12.
    const double fraction = qBound(0.0, double(p_sliderValue) / p_sliderMaximum, 1.0);
    const double total = double(duration);
    if (p_playerPosition) {
        *p_playerPosition = double(rangeDuration) / total * fraction + double(rangeStart) / total;
    }
    if (p_time) {
        *p_time = qint64(double(rangeDuration) * fraction);
    }
    return true;
}

QPair<int, int> ZuPreviewPositionMap::clipHighlight(int p_sliderMinimum, int p_sliderMaximum) const
{
    if (!hasClip || clipMediaDuration <= 0) {
        return {p_sliderMinimum, p_sliderMaximum};
    }
    const double span = double(p_sliderMaximum - p_sliderMinimum);
    // Example: slider 0..1000 with clipStart 10, clipEnd 30 and clipMediaDuration 100 gives {100,
    // 300}.
    return {p_sliderMinimum + int(double(clipStart) / double(clipMediaDuration) * span),
            p_sliderMinimum + int(double(clipEnd) / double(clipMediaDuration) * span)};
}
