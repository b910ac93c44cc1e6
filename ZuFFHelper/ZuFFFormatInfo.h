#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct AVOutputFormat;

namespace ZuFFHelper {

struct ZuFFCodecInfo;

// One container format that libavformat can write, with the codecs it accepts per kind.
struct ZuFFFormatInfo
{
    bool isValid() const;

    // A kind is supported when the format has a default codec and accepted codecs of it.
    bool supportsVideo() const;
    bool supportsAudio() const;
    bool supportsSubtitles() const;

    // The first accepted codec of that kind with exactly this name; always null without a
    // default codec of the kind.
    const ZuFFCodecInfo *videoCodec(const QString &p_name) const;
    const ZuFFCodecInfo *audioCodec(const QString &p_name) const;
    const ZuFFCodecInfo *subtitleCodec(const QString &p_name) const;

    // Whether the muxer of this name writes one audio stream only: it refuses a second one,
    // or writes the packets of all of them into one stream that plays as noise.
    static bool holdsOneAudioStream(const QString &p_muxerName);

    // "name [long name] (*.ext1 *.ext2 )"; the detail adds the default and accepted codecs.
    QString toString(bool p_detailed) const;

    const AVOutputFormat *muxer = nullptr;
    QString name;      // the key in the catalogue, unique ("matroska2" for the second matroska)
    QString muxerName; // the muxer's own name, as the ffmpeg program knows it
    QString longName;
    bool extensionFromName = false; // the muxer lists no extension; its name serves as one
    QString defaultExtension;
    QStringList extensions;
    const ZuFFCodecInfo *defaultVideoCodec = nullptr;
    const ZuFFCodecInfo *defaultAudioCodec = nullptr;
    const ZuFFCodecInfo *defaultSubtitleCodec = nullptr;
    QVector<const ZuFFCodecInfo *> videoCodecs;
    QVector<const ZuFFCodecInfo *> audioCodecs;
    QVector<const ZuFFCodecInfo *> subtitleCodecs;
};

} // namespace ZuFFHelper
