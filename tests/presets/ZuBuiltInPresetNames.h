/*
 * Gives the tests the names of the built-in presets as one list, built once on first call and
 * returned by reference for the rest of the program.
 */
#pragma once

#include <QStringList>

// The names of the shipped presets, in the order of the built-in file.
inline const QStringList &zuBuiltInPresetNames()
{
    // Sixteen names; the function-local static is built on first use, and the tests compare
    // against this order.
    static const QStringList names{"AU - Sun AU Format (*.au)",
                                   "WAV (*.wav)",
                                   "FLAC (*.flac)",
                                   "AIFF - Audio Interchange File Format (*.aiff)",
                                   "MP3 (*.mp3)",
                                   "OGG (*.ogg)",
                                   "MP2 - MPEG Layer-2 Audio (*.mp2)",
                                   "MKA - Matroska Audio (*.mka)",
                                   "AMR - Adaptive Multi-Rate Format (*.amr)",
                                   "M4A - MPEG-4 Audio (iPod) (*.m4a)",
                                   "AC3 - Dolby Digital AC-3 (*.ac3)",
                                   "AAC (*.aac)",
                                   "DTS - Digital Surround Audio (*.dts)",
                                   "WMA - Windows Media Audio (*.wma)",
                                   "WebM Audio - Google (*.webm)",
                                   "ASF - Audio Streaming (*.asf)"};
    return names;
}
