#pragma once

#include <QString>
#include <QVector>

#include "ZuFFHelper/ZuFFCodecInfo.h"
#include "ZuFFHelper/ZuFFFormatInfo.h"
#include "presets/ZuConversionSettings.h"

class ZuMedia;

// A small capability catalogue for tests. The product's scan keeps only audio, so tests of
// the video and subtitle paths give the application this catalogue instead.
class ZuTestCatalog
{
public:
    // A codec record that can encode and decode.
    static ZuFFHelper::ZuFFCodecInfo codec(int p_id, int p_type, const QString &p_name,
                                           const QString &p_longName = QString());

    // "mp3" (audio only), "matroska" (video mpeg4, audio mp3, subtitles srt; extensions mkv
    // and mka), "matroska2" (the matroska muxer for audio only, extension mka) and "3gp"
    // (video h263, the default, with fixed sizes and frame rates, and mpeg4, which takes
    // any frame rate; audio mp3).
    static QVector<ZuFFHelper::ZuFFFormatInfo> formats();

    // A matroska target of this catalogue that re-encodes video (mpeg4) and audio (mp3) with
    // automatic values and no subtitles.
    static ZuConversionSettings videoTarget();
    // Probes a file (without the row picture) and gives it the video target; null, with the
    // reason warned, when the probe fails.
    static ZuMedia *probeWithVideoTarget(const QString &p_path);
    // MP3 at 44100 Hz, stereo layout, 192 kbit/s.
    static ZuConversionSettings mp3Target();
};
