#pragma once

#include <QPair>
#include <QtGlobal>

class ZuMedia;

// Maps between the player's position (a fraction of the whole input), the position slider
// of a preview (a fraction of the media's range) and the time shown. A media without a
// known length, or with an empty range, has no position: nothing seeks and nothing stops
// by itself, instead of dividing by zero.
struct ZuPreviewPositionMap
{
    // What the player reports, mapped onto the range.
    struct Position
    {
        bool valid = false;
        // Unclamped fraction of the range, and clamped onto the slider.
        double rangeFraction = 0;
        int sliderValue = 0;
        qint64 currentTime = 0;
        // The end of the cut clip or of the range is reached.
        bool endReached = false;
    };

    static ZuPreviewPositionMap fromMedia(const ZuMedia *p_media);

    bool hasPosition() const { return duration > 0 && rangeDuration > 0; }
    Position fromPlayer(double p_playerPosition, int p_sliderMaximum) const;
    // The player position for a slider value, and the time shown for it; false without a
    // position.
    bool toPlayer(int p_sliderValue, int p_sliderMaximum, double *p_playerPosition, qint64 *p_time) const;
    // The slider values of the cut clip; the whole slider without a clip or its length.
    QPair<int, int> clipHighlight(int p_sliderMinimum, int p_sliderMaximum) const;

    qint64 duration = 0;
    qint64 rangeStart = 0;
    qint64 rangeEnd = 0;
    qint64 rangeDuration = 0;
    bool hasClip = false;
    qint64 clipStart = 0;
    qint64 clipEnd = 0;
    qint64 clipMediaDuration = 0;
};
