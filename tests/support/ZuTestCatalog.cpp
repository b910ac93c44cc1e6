/*
 * Builds a small fixed catalog of codecs and formats for tests, plus two ready conversion targets.
 * codec() fills an entry that both encodes and decodes. formats() returns four formats whose codec
 * lists point at function statics. probeWithVideoTarget() opens a file as media and applies the
 * matroska video target to it under the preset name "video".
 */
#include "tests/support/ZuTestCatalog.h"

#include <QDebug>

#include "media/ZuMedia.h"

using ZuFFHelper::ZuFFCodecInfo;
using ZuFFHelper::ZuFFFormatInfo;

ZuFFCodecInfo ZuTestCatalog::codec(int p_id, int p_type, const QString &p_name, const QString &p_longName)
{
    ZuFFCodecInfo info;
    info.id = p_id;
    info.mediaType = p_type;
    info.name = p_name;
    // An empty long name falls back to the short one, so codec(1, Audio, "mp3") has the longName
    // "mp3".
    info.longName = p_longName.isEmpty() ? p_name : p_longName;
    info.hasEncoder = true;
    info.hasDecoder = true;
    return info;
}

QVector<ZuFFFormatInfo> ZuTestCatalog::formats()
{
    // The formats point at these; they live as long as the process.
    static const ZuFFCodecInfo mp3Codec = codec(1, ZuFFCodecInfo::Audio, "mp3");
    // mpeg4 has id 1, as mp3 and srt do, and only h263 has 2, so within this catalog an id is
    // unique only within one media type.
    static const ZuFFCodecInfo mpeg4Codec = [] {
        ZuFFCodecInfo info = codec(1, ZuFFCodecInfo::Video, "mpeg4");
        info.anyFrameRate = true;
        return info;
    }();
    // Like FFmpeg's h263 encoder: five fixed sizes; the frame rates are a short list here.
    static const ZuFFCodecInfo h263Codec = [] {
        ZuFFCodecInfo info = codec(2, ZuFFCodecInfo::Video, "h263");
        info.anySize = false;
        info.sizes = {QSize(128, 96), QSize(176, 144), QSize(352, 288), QSize(704, 576), QSize(1408, 1152)};
        // 30000/1001 is the NTSC rate, about 29.97 frames per second.
        info.frameRates = {25.0, 30000.0 / 1001.0};
        return info;
    }();
    static const ZuFFCodecInfo srtCodec = codec(1, ZuFFCodecInfo::Subtitle, "srt");

    ZuFFFormatInfo mp3;
    mp3.name = mp3.muxerName = "mp3";
    mp3.longName = "MP3 (MPEG audio layer 3)";
    mp3.extensions = QStringList{"mp3"};
    mp3.defaultExtension = "mp3";
    mp3.defaultAudioCodec = &mp3Codec;
    mp3.audioCodecs = {&mp3Codec};

    ZuFFFormatInfo matroska;
    matroska.name = matroska.muxerName = "matroska";
    matroska.longName = "Matroska";
    matroska.extensions = QStringList{"mkv", "mka"};
    matroska.defaultExtension = "mkv";
    matroska.defaultVideoCodec = &mpeg4Codec;
    matroska.videoCodecs = {&mpeg4Codec};
    matroska.defaultAudioCodec = &mp3Codec;
    matroska.audioCodecs = {&mp3Codec};
    matroska.defaultSubtitleCodec = &srtCodec;
    matroska.subtitleCodecs = {&srtCodec};

    ZuFFFormatInfo matroskaAudio;
    // matroska2 has its own name but the muxer matroska, so two entries write the same container.
    // One allows all three stream kinds and defaults to mkv; the other is audio only and defaults
    // to mka.
    matroskaAudio.name = "matroska2";
    matroskaAudio.muxerName = "matroska";
    matroskaAudio.longName = "Matroska";
    matroskaAudio.extensions = QStringList{"mka"};
    matroskaAudio.defaultExtension = "mka";
    matroskaAudio.defaultAudioCodec = &mp3Codec;
    matroskaAudio.audioCodecs = {&mp3Codec};

    ZuFFFormatInfo threeGp;
    threeGp.name = threeGp.muxerName = "3gp";
    threeGp.longName = "3GP (3GPP file format)";
    threeGp.extensions = QStringList{"3gp"};
    threeGp.defaultExtension = "3gp";
    threeGp.defaultVideoCodec = &h263Codec;
    threeGp.videoCodecs = {&h263Codec, &mpeg4Codec};
    threeGp.defaultAudioCodec = &mp3Codec;
    threeGp.audioCodecs = {&mp3Codec};
    // The order of this list is the catalog order, and mka is an extension of both matroska
    // entries.
    return {mp3, matroska, matroskaAudio, threeGp};
}

ZuConversionSettings ZuTestCatalog::mp3Target()
{
    // Fields not set here keep the defaults of ZuConversionSettings.
    ZuConversionSettings settings;
    settings.DstFormatName = "mp3";
    settings.DstAudioCodecName = "mp3";
    settings.DstAudioSampleRate = 44100;
    settings.DstAudioChannels = ZuConversionSettings::ChannelLayoutFromBits;
    settings.DstAudioChannelLayoutBits = 3;
    settings.DstAudioBitrate = 192;
    return settings;
}

ZuConversionSettings ZuTestCatalog::videoTarget()
{
    ZuConversionSettings settings;
    settings.DstFormatName = "matroska";
    settings.DstVideoCodecName = "mpeg4";
    settings.DstAudioCodecName = "mp3";
    // The video target leaves rate, size, aspect, bitrates and sample rate Automatic. It fixes
    // only the container and the two codec names, and turns subtitles off.
    settings.DstVideoFrameRate = ZuConversionSettings::Automatic;
    settings.DstVideoResolutionX = settings.DstVideoResolutionY = ZuConversionSettings::Automatic;
    settings.DstVideoAspectRatioNum = settings.DstVideoAspectRatioDen = ZuConversionSettings::Automatic;
    settings.DstVideoBitrate = settings.DstAudioBitrate = ZuConversionSettings::Automatic;
    settings.DstAudioSampleRate = ZuConversionSettings::Automatic;
    settings.DstSubtitleMode = ZuConversionSettings::Disabled;
    return settings;
}

ZuMedia *ZuTestCatalog::probeWithVideoTarget(const QString &p_path)
{
    QString error;
    // On failure the path and the error text are logged and null is returned, so callers must
    // check the result before use.
    ZuMedia *media = ZuMedia::createFromFile(p_path, &error, true);
    if (!media) {
        qWarning() << p_path << error;
        return nullptr;
    }
    const ZuConversionSettings target = videoTarget();
    media->setConvertPreset("video", &target);
    return media;
}
