// The command lines of a media: the ffmpeg conversion line and the player's lines.

#include "media/ZuMedia.h"

#include <algorithm>
#include <memory>

#include <QStringList>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaFilterChains.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"
#include "presets/ZuConversionSettings.h"

using ZuFFHelper::ZuFFCommandLine;

namespace {

const QString kPlayerProgram = QStringLiteral("ffplay");

QString timeText(qint64 p_microseconds)
{
    return ZuTimeValue::toString(p_microseconds, true, false);
}

// The part of the input that is converted or played: a start and, for the conversion, a
// length. Neither is set when the whole input is used.
struct Range
{
    bool hasStart = false;
    qint64 start = 0;
    bool hasLength = false;
    qint64 length = 0;
};

bool isPartOfInput(const ZuMedia &p_media)
{
    return p_media.rangeStart() != 0 || p_media.rangeEnd() != p_media.duration();
}

Range conversionRange(const ZuMedia &p_media)
{
    Range range;
    if (const ZuMediaCutClip *clip = p_media.cutClip()) {
        range.hasStart = range.hasLength = true;
        range.start = p_media.rangeStart() + clip->start();
        range.length = clip->end() - clip->start();
    } else if (isPartOfInput(p_media)) {
        range.hasStart = range.hasLength = true;
        range.start = p_media.rangeStart();
        range.length = p_media.rangeEnd() - p_media.rangeStart();
    }
    return range;
}

// The start of a player line; with p_useClip a cut clip's start counts.
Range playerRange(const ZuMedia &p_media, bool p_useClip)
{
    Range range;
    if (p_useClip && p_media.cutClip()) {
        range.hasStart = true;
        range.start = p_media.rangeStart() + p_media.cutClip()->start();
    } else if (p_media.rangeStart() != 0) {
        range.hasStart = true;
        range.start = p_media.rangeStart();
    }
    return range;
}

QString streamSpecifier(int p_key, QChar p_kind)
{
    return QStringLiteral("%1:%2:%3")
        .arg(ZuMediaFilterChains::inputIndexOf(p_key))
        .arg(p_kind)
        .arg(ZuMediaFilterChains::fileTypeIndexOf(p_key));
}

QString outputLabel(const QString &p_prefix, int p_key)
{
    return QStringLiteral("[%1_%2_%3]")
        .arg(p_prefix)
        .arg(ZuMediaFilterChains::inputIndexOf(p_key))
        .arg(ZuMediaFilterChains::fileTypeIndexOf(p_key));
}

// The pieces "[in]chain[out]" of one kind joined by ";"; p_pieceSeparatorFirst puts a
// ";" in front of the first piece as well (the audio graph after a video graph).
QString filterGraph(const QMap<int, QString> &p_chains, QChar p_kind, const QString &p_outputPrefix,
                    bool p_separatorFirst)
{
    QString graph;
    for (auto it = p_chains.cbegin(); it != p_chains.cend(); ++it) {
        if (p_separatorFirst || !graph.isEmpty()) {
            graph += QLatin1Char(';');
        }
        graph += QLatin1Char('[') + streamSpecifier(it.key(), p_kind) + QLatin1Char(']') + it.value() +
                 outputLabel(p_outputPrefix, it.key());
    }
    return graph;
}

// The channel count of a catalogue layout, or 0 when it lists none.
int layoutChannels(const ZuFFHelper::ZuFFChannelLayoutInfo *p_layout)
{
    return p_layout ? p_layout->channelCount() : 0;
}

void addCodec(ZuFFCommandLine &p_line, const QString &p_option, const QString &p_codec)
{
    // An empty codec is the container's default: ffmpeg picks it when no codec is named.
    if (!p_codec.isEmpty()) {
        p_line.add(p_option).add(p_codec);
    }
}

void addVideoOptions(ZuFFCommandLine &p_line, const ZuMedia &p_media, bool p_hasVideo)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    if (!p_hasVideo || settings.DstVideoMode == ZuConversionSettings::Disabled) {
        p_line.add(QStringLiteral("-vn"));
    } else if (settings.DstVideoMode == ZuConversionSettings::Copy) {
        p_line.add({QStringLiteral("-c:v"), QStringLiteral("copy")});
    } else {
        addCodec(p_line, QStringLiteral("-c:v"), settings.DstVideoCodecName);
        if (settings.DstVideoBitrate == ZuConversionSettings::KeepOriginal) {
            for (const ZuVideoStreamInfo *stream :
                 ZuMediaFilterChains::enabledStreams<ZuVideoStreamInfo>(p_media, false)) {
                if (stream->bitRate() > 0) {
                    p_line.add(QStringLiteral("-b:v:%1").arg(stream->outputTypeIndex()))
                        .add(QString::number(stream->bitRate()));
                }
            }
        } else if (settings.DstVideoBitrate > 0) {
            p_line.add(QStringLiteral("-b:v")).add(QStringLiteral("%1k").arg(settings.DstVideoBitrate));
        }
    }
}

void addChannelOptions(ZuFFCommandLine &p_line, const ZuMedia &p_media)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    if (settings.DstAudioChannels == ZuConversionSettings::KeepOriginal) {
        for (const ZuAudioStreamInfo *stream :
             ZuMediaFilterChains::enabledStreams<ZuAudioStreamInfo>(p_media, false)) {
            if (const int channels = layoutChannels(stream->channelLayout())) {
                p_line.add(QStringLiteral("-ac:a:%1").arg(stream->outputTypeIndex()))
                    .add(QString::number(channels));
            }
        }
    } else if (settings.DstAudioChannels == ZuConversionSettings::ChannelLayoutFromBits) {
        const ZuApplication *app = ZuApplication::instance();
        const ZuFFHelper::ZuFFCatalog *catalog = app ? app->ffCatalog() : nullptr;
        int channels =
            catalog ? layoutChannels(catalog->channelLayout(settings.DstAudioChannelLayoutBits)) : 0;
        if (channels <= 0) {
            channels = av_popcount64(settings.DstAudioChannelLayoutBits);
        }
        if (channels > 0) {
            p_line.add(QStringLiteral("-ac:a")).add(QString::number(channels));
        }
    }
}

void addAudioOptions(ZuFFCommandLine &p_line, const ZuMedia &p_media, bool p_hasAudio)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    if (!p_hasAudio || settings.DstAudioMode == ZuConversionSettings::Disabled) {
        p_line.add(QStringLiteral("-an"));
        return;
    }
    if (settings.DstAudioMode == ZuConversionSettings::Copy) {
        p_line.add({QStringLiteral("-c:a"), QStringLiteral("copy")});
        return;
    }
    addCodec(p_line, QStringLiteral("-c:a"), settings.DstAudioCodecName);
    const QVector<const ZuAudioStreamInfo *> streams =
        ZuMediaFilterChains::enabledStreams<ZuAudioStreamInfo>(p_media, false);
    if (settings.DstAudioSampleRate == ZuConversionSettings::KeepOriginal) {
        for (const ZuAudioStreamInfo *stream : streams) {
            if (stream->sampleRate() > 0) {
                p_line.add(QStringLiteral("-ar:a:%1").arg(stream->outputTypeIndex()))
                    .add(QString::number(stream->sampleRate()));
            }
        }
    } else if (settings.DstAudioSampleRate > 0) {
        p_line.add(QStringLiteral("-ar:a")).add(QString::number(settings.DstAudioSampleRate));
    }
    addChannelOptions(p_line, p_media);
    if (settings.DstAudioBitrate == ZuConversionSettings::KeepOriginal) {
        for (const ZuAudioStreamInfo *stream : streams) {
            if (stream->bitRate() > 0) {
                p_line.add(QStringLiteral("-b:a:%1").arg(stream->outputTypeIndex()))
                    .add(QString::number(stream->bitRate()));
            }
        }
    } else if (settings.DstAudioBitrate > 0) {
        p_line.add(QStringLiteral("-b:a")).add(QStringLiteral("%1k").arg(settings.DstAudioBitrate));
    }
}

void addSubtitleOptions(ZuFFCommandLine &p_line, const ZuMedia &p_media, bool p_hasSubtitles)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    if (!p_hasSubtitles || settings.DstSubtitleMode == ZuConversionSettings::Disabled) {
        p_line.add(QStringLiteral("-sn"));
    } else if (settings.DstSubtitleMode == ZuConversionSettings::Copy) {
        p_line.add({QStringLiteral("-c:s"), QStringLiteral("copy")});
    } else {
        addCodec(p_line, QStringLiteral("-c:s"), settings.DstSubtitleCodecName);
    }
}

// Linux takes no argument over 128 KiB, and all of them with the environment only up to
// a quarter of the stack limit (2 MiB with the usual 8 MiB); a source's tags must not keep
// ffmpeg from starting, nor fill an output with megabytes. A tag this long is a picture in
// base64 (an old Ogg file's COVERART), not text.
constexpr int kLongestTag = 64 * 1024;
// All tags one output is given, on the line or copied by ffmpeg: room for the longest as
// the file's and again on its stream, and for the rest.
constexpr int kTagBudget = 2 * kLongestTag + 16 * 1024;
// For the options that take tags off the streams ffmpeg copies; past it, it copies none.
constexpr int kRemovalBudget = 16 * 1024;

// Tags that tell of the source file, not the recording: its pictures, its encoder's
// settings, and Opus's gains, which are relative to the source's own header gain.
const QStringList kSourceKeys{QStringLiteral("coverart"),
                              QStringLiteral("coverartmime"),
                              QStringLiteral("metadata_block_picture"),
                              QStringLiteral("encoder_options"),
                              QStringLiteral("r128_track_gain"),
                              QStringLiteral("r128_album_gain")};
// Never set (ffmpeg names its own encoder, and a clip is shorter than its source), but
// left on a stream ffmpeg copies, as always: it drops the encoder of a stream it encodes.
const QStringList kKeysLeftToFFmpeg{QStringLiteral("encoder"), QStringLiteral("duration")};
// A track's own, which with several tracks are not the file's.
const QStringList kTrackKeys{QStringLiteral("title"), QStringLiteral("language")};

// What an option and its value take of the program's arguments: their bytes, their ends
// and their pointers.
int argumentBytes(const QString &p_option, const QString &p_value)
{
    return p_option.toUtf8().size() + p_value.toUtf8().size() + 2 * int(1 + sizeof(char *));
}

// Left: neither set nor taken off (a key no option can name, as ffmpeg splits the option
// at the first "="; the encoder and the length). Removed: not set, and taken off a stream
// ffmpeg copies.
enum class TagUse
{
    Left,
    Removed,
    Carried
};

// Where one stream's tags go: the output's own tags, or an output stream's, which ffmpeg
// fills with the source stream's tags when it maps it straight from the input.
struct TagTarget
{
    QString option;
    const ZuMediaStreamInfo::Tags *tags = nullptr;
    bool copiedByFFmpeg = false;
    bool withoutTrackKeys = false;
    QVector<TagUse> uses;
};

// The one rule for every target: a tag is carried when an option can name it, it tells of
// the recording, it is not too long and it fits what is left of the budget, which goes to
// the shortest tags first, so that a few long ones cannot crowd out a title.
void chooseTags(QVector<TagTarget> &p_targets)
{
    struct Candidate
    {
        int target;
        int tag;
        int bytes;
    };
    QVector<Candidate> candidates;
    for (int t = 0; t < p_targets.size(); ++t) {
        TagTarget &target = p_targets[t];
        target.uses.clear();
        for (const auto &[key, value] : *target.tags) {
            const QString tag = key + QLatin1Char('=') + value;
            if (key.isEmpty() || key.contains(QLatin1Char('='))) {
                target.uses.append(TagUse::Left);
            } else if (tag.toUtf8().size() > kLongestTag) {
                target.uses.append(TagUse::Removed);
            } else if (kKeysLeftToFFmpeg.contains(key, Qt::CaseInsensitive)) {
                target.uses.append(TagUse::Left);
            } else if (kSourceKeys.contains(key, Qt::CaseInsensitive) ||
                       (target.withoutTrackKeys && kTrackKeys.contains(key, Qt::CaseInsensitive))) {
                target.uses.append(TagUse::Removed);
            } else {
                target.uses.append(TagUse::Carried);
            }
        }
        for (int i = 0; i < target.uses.size(); ++i) {
            if (target.uses.at(i) == TagUse::Carried) {
                const auto &[key, value] = target.tags->at(i);
                candidates.append({t, i, argumentBytes(target.option, key + QLatin1Char('=') + value)});
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &p_a, const Candidate &p_b) { return p_a.bytes < p_b.bytes; });
    int left = kTagBudget;
    for (const Candidate &candidate : qAsConst(candidates)) {
        if (candidate.bytes <= left) {
            left -= candidate.bytes;
        } else {
            p_targets[candidate.target].uses[candidate.tag] = TagUse::Removed;
        }
    }
}

// The streams ffmpeg copies from the input, by the kind's letter, given their tags again
// after "-map_metadata:s -1".
void copyStreamTagsBack(ZuFFCommandLine &p_line, const ZuMedia &p_media, const ZuMediaFilterChains &p_chains,
                        bool p_hasVideo, bool p_hasSubtitles)
{
    const auto copyBack = [&](const auto &p_streams, const QMap<int, QString> &p_kindChains, QChar p_kind) {
        for (const auto *stream : p_streams) {
            const int key = ZuMediaFilterChains::streamKey(stream);
            if (!p_kindChains.contains(key)) {
                p_line.add(QStringLiteral("-map_metadata:s:%1:%2").arg(p_kind).arg(stream->outputTypeIndex()))
                    .add(QStringLiteral("%1:s:%2:%3")
                             .arg(ZuMediaFilterChains::inputIndexOf(key))
                             .arg(p_kind)
                             .arg(ZuMediaFilterChains::fileTypeIndexOf(key)));
            }
        }
    };
    if (p_hasVideo) {
        copyBack(ZuMediaFilterChains::enabledStreams<ZuVideoStreamInfo>(p_media, false),
                 p_chains.videoChains(), QLatin1Char('v'));
    }
    if (p_hasSubtitles) {
        copyBack(ZuMediaFilterChains::enabledStreams<ZuSubtitleStreamInfo>(p_media, false), {},
                 QLatin1Char('s'));
    }
}

// ffmpeg gives the output the tags of the media's own file, and each output stream mapped
// straight from an input that stream's tags; one out of a filter graph gets none. An Ogg
// or Opus file keeps its title, artist and album on its audio stream only, whose tags MP3,
// FLAC and M4A do not write: where the file has no tags, the first mapped audio stream's
// become the output's, each set by itself, since "-map_metadata" from a stream would stop
// ffmpeg carrying every stream's own. With several tracks their titles and languages stay
// theirs: the Ogg muxer gives each stream every file tag it lacks. A filtered stream is
// given its tags; a copied one loses those not carried.
void addTags(ZuFFCommandLine &p_line, const ZuMedia &p_media, const ZuMediaFilterChains &p_chains,
             bool p_hasVideo, bool p_hasSubtitles)
{
    const QVector<const ZuAudioStreamInfo *> streams =
        ZuMediaFilterChains::enabledStreams<ZuAudioStreamInfo>(p_media, false);
    if (streams.isEmpty()) {
        return;
    }
    QVector<TagTarget> targets;
    if (!p_media.hasFileTags()) {
        targets.append(
            {QStringLiteral("-metadata"), &streams.first()->tags(), false, streams.size() > 1, {}});
    }
    for (const ZuAudioStreamInfo *stream : streams) {
        targets.append({QStringLiteral("-metadata:s:a:%1").arg(stream->outputTypeIndex()),
                        &stream->tags(),
                        !p_chains.audioChains().contains(ZuMediaFilterChains::streamKey(stream)),
                        false,
                        {}});
    }
    chooseTags(targets);

    int removalBytes = 0;
    for (const TagTarget &target : qAsConst(targets)) {
        for (int i = 0; target.copiedByFFmpeg && i < target.uses.size(); ++i) {
            if (target.uses.at(i) == TagUse::Removed) {
                removalBytes += argumentBytes(target.option, target.tags->at(i).first + QLatin1Char('='));
            }
        }
    }
    if (removalBytes > kRemovalBudget) {
        // Too many to take off one by one: ffmpeg copies no stream's tags, and the audio
        // streams are given theirs like filtered ones.
        p_line.add(QStringLiteral("-map_metadata:s")).add(QStringLiteral("-1"));
        copyStreamTagsBack(p_line, p_media, p_chains, p_hasVideo, p_hasSubtitles);
        for (TagTarget &target : targets) {
            target.copiedByFFmpeg = false;
        }
    }

    for (const TagTarget &target : qAsConst(targets)) {
        for (int i = 0; i < target.uses.size(); ++i) {
            const auto &[key, value] = target.tags->at(i);
            if (target.copiedByFFmpeg && target.uses.at(i) == TagUse::Removed) {
                p_line.add(target.option).add(key + QLatin1Char('='));
            } else if (!target.copiedByFFmpeg && target.uses.at(i) == TagUse::Carried) {
                p_line.add(target.option).add(key + QLatin1Char('=') + value);
            }
        }
    }
}

bool hasWatermarkInput(const ZuVideoEditingSettings &p_edits)
{
    return (p_edits.watermarkType() == WatermarkText && !p_edits.watermarkText().isEmpty()) ||
           (p_edits.watermarkType() == WatermarkImage && !p_edits.watermarkImagePath().isEmpty());
}

ZuFFCommandLine conversionLine(const ZuMedia &p_media, QString *p_videoFilter, QString *p_audioFilter)
{
    // Outside a started application (tools, tests) the default settings apply.
    const ZuApplication *app = ZuApplication::instance();
    std::unique_ptr<ZuAppSettings> defaults;
    if (!app || !app->settings()) {
        defaults = std::make_unique<ZuAppSettings>(QString());
    }
    const ZuAppSettings &user = defaults ? *defaults : *app->settings();

    const bool hasVideo = p_media.outputVideoStreamCount(true, false, true) > 0;
    const bool hasAudio = p_media.outputAudioStreamCount(true, false, true) > 0;
    const bool hasSubtitles = p_media.outputSubtitleStreamCount(true, false, true) > 0;
    const Range range = conversionRange(p_media);

    ZuFFCommandLine line;
    static const QStringList kHardwareModes{
        QStringLiteral("none"),  QStringLiteral("auto"),    QStringLiteral("cuda"), QStringLiteral("cuvid"),
        QStringLiteral("dxva2"), QStringLiteral("d3d11va"), QStringLiteral("qsv")};
    const int hardwareMode = user.hardwareAccelerationMode();
    if (hardwareMode >= 1 && hardwareMode <= kHardwareModes.size()) {
        line.add(QStringLiteral("-hwaccel")).add(kHardwareModes.at(hardwareMode - 1));
    }

    // Every input of the media, its own file first, then one per added track file. Each is
    // seeked to the range's start, so added tracks stay aligned with the media's own.
    int inputCount = 0;
    for (const ZuMediaStreamInfo *stream : p_media.outputStreams()) {
        if (stream->inputIndex() != inputCount) {
            continue;
        }
        if (range.hasStart) {
            line.add(QStringLiteral("-ss")).add(timeText(range.start));
        }
        line.add({QStringLiteral("-noautorotate"), QStringLiteral("-i")}).addQuoted(stream->location());
        ++inputCount;
    }
    int watermarkInput = -1;
    if (hasWatermarkInput(p_media.videoEditingSettings())) {
        watermarkInput = inputCount;
        line.add({QStringLiteral("-noautorotate"), QStringLiteral("-i")})
            .addQuoted(p_media.videoEditingSettings().watermarkImageFilePath());
    }

    const ZuMediaFilterChains chains(p_media, false, watermarkInput);
    const QString videoGraph =
        filterGraph(chains.videoChains(), QLatin1Char('v'), QStringLiteral("vout"), false);
    const QString audioGraph =
        filterGraph(chains.audioChains(), QLatin1Char('a'), QStringLiteral("aout"), !videoGraph.isEmpty());
    if (p_videoFilter) {
        *p_videoFilter = videoGraph;
    }
    if (p_audioFilter) {
        *p_audioFilter = audioGraph;
    }
    if (!videoGraph.isEmpty() || !audioGraph.isEmpty()) {
        line.add(QStringLiteral("-filter_complex")).add(videoGraph + audioGraph);
    }

    const auto addMaps = [&](const auto &p_streams, const QMap<int, QString> &p_chains, QChar p_kind,
                             const QString &p_outputPrefix) {
        for (const auto *stream : p_streams) {
            const int key = ZuMediaFilterChains::streamKey(stream);
            line.add(QStringLiteral("-map"));
            if (p_chains.contains(key)) {
                line.addQuoted(outputLabel(p_outputPrefix, key));
            } else {
                line.add(streamSpecifier(key, p_kind));
            }
        }
    };
    if (hasVideo) {
        addMaps(ZuMediaFilterChains::enabledStreams<ZuVideoStreamInfo>(p_media, false), chains.videoChains(),
                QLatin1Char('v'), QStringLiteral("vout"));
    }
    if (hasAudio) {
        addMaps(ZuMediaFilterChains::enabledStreams<ZuAudioStreamInfo>(p_media, false), chains.audioChains(),
                QLatin1Char('a'), QStringLiteral("aout"));
    }
    if (hasSubtitles) {
        addMaps(ZuMediaFilterChains::enabledStreams<ZuSubtitleStreamInfo>(p_media, false), {},
                QLatin1Char('s'), QString());
    }

    if (hasAudio) {
        addTags(line, p_media, chains, hasVideo, hasSubtitles);
    }

    line.add(QStringLiteral("-f")).add(p_media.convertFormat()->muxerName);
    addVideoOptions(line, p_media, hasVideo);
    addAudioOptions(line, p_media, hasAudio);
    addSubtitleOptions(line, p_media, hasSubtitles);
    line.add({QStringLiteral("-threads"), QString::number(user.maxConvertThreadsPerTask()),
              QStringLiteral("-strict"), QStringLiteral("experimental"),
              QStringLiteral("-max_muxing_queue_size"), QStringLiteral("9999")});
    if (range.hasLength) {
        line.add(QStringLiteral("-t")).add(timeText(range.length));
    }
    line.addOutput(p_media.outputFilePath());
    return line;
}

void addPlayerRange(ZuFFCommandLine &p_line, const ZuMedia &p_media, bool p_useClip)
{
    const Range range = playerRange(p_media, p_useClip);
    if (range.hasStart) {
        p_line.add(QStringLiteral("-ss")).add(timeText(range.start));
    }
    // Reading by bytes cannot seek into a part of an input (a DVD chapter): seek by time.
    if (isPartOfInput(p_media)) {
        p_line.add({QStringLiteral("-bytes"), QStringLiteral("0")});
    }
}

ZuFFCommandLine previewLine(const ZuMedia &p_media, bool p_autoExit, QString *p_videoFilter,
                            QString *p_audioFilter)
{
    const ZuConversionSettings &settings = *p_media.convertSettings();
    const bool hasVideo = p_media.outputVideoStreamCount(true, true, true) > 0;
    const bool hasAudio = p_media.outputAudioStreamCount(true, true, true) > 0;
    const bool hasSubtitles = p_media.outputSubtitleStreamCount(true, true, true) > 0;
    const ZuMediaFilterChains chains(p_media, true, -1);

    ZuFFCommandLine line(kPlayerProgram);
    const QString videoChain = chains.videoChains().value(chains.firstVideoKey());
    if (chains.firstVideoKey() >= 0 && !videoChain.isEmpty()) {
        line.add(QStringLiteral("-vf")).add(videoChain);
        if (p_videoFilter) {
            *p_videoFilter = videoChain;
        }
    }
    const QString audioChain = chains.audioChains().value(chains.firstAudioKey());
    if (chains.firstAudioKey() >= 0 && !audioChain.isEmpty()) {
        line.add(QStringLiteral("-af")).add(audioChain);
        if (p_audioFilter) {
            *p_audioFilter = audioChain;
        }
    }
    if (!hasVideo || settings.DstVideoMode == ZuConversionSettings::Disabled) {
        line.add(QStringLiteral("-vn"));
    }
    if (!hasAudio || settings.DstAudioMode == ZuConversionSettings::Disabled) {
        line.add(QStringLiteral("-an"));
    }
    if (!hasSubtitles || settings.DstSubtitleMode == ZuConversionSettings::Disabled) {
        line.add(QStringLiteral("-sn"));
    }
    if (hasAudio && !hasVideo) {
        line.add({QStringLiteral("-showmode"), QStringLiteral("waves")});
    }
    if (chains.firstVideoKey() >= 0) {
        line.add(QStringLiteral("-vst"))
            .add(QStringLiteral("v:%1").arg(ZuMediaFilterChains::fileTypeIndexOf(chains.firstVideoKey())));
    }
    if (chains.firstAudioKey() >= 0) {
        line.add(QStringLiteral("-ast"))
            .add(QStringLiteral("a:%1").arg(ZuMediaFilterChains::fileTypeIndexOf(chains.firstAudioKey())));
    }
    if (p_autoExit) {
        line.add(QStringLiteral("-autoexit"));
    }
    addPlayerRange(line, p_media, true);
    line.addQuoted(p_media.location());
    return line;
}

} // namespace

ZuFFCommandLine ZuMedia::commandLine(ZuMedia *p_media, bool p_preview, bool p_autoExit,
                                     QString *p_videoFilter, QString *p_audioFilter)
{
    if (p_videoFilter) {
        p_videoFilter->clear();
    }
    if (p_audioFilter) {
        p_audioFilter->clear();
    }
    if (!p_media || !p_media->convertSettings() || !p_media->convertFormat()) {
        return p_preview ? ZuFFCommandLine(kPlayerProgram) : ZuFFCommandLine();
    }
    p_media->updateOutputStreamIndices();
    return p_preview ? previewLine(*p_media, p_autoExit, p_videoFilter, p_audioFilter)
                     : conversionLine(*p_media, p_videoFilter, p_audioFilter);
}

ZuFFCommandLine ZuMedia::sourcePlayCommandLine(const ZuMedia *p_media, bool p_autoExit, bool p_noAudio,
                                               bool p_fromCutClip)
{
    ZuFFCommandLine line(kPlayerProgram);
    if (!p_media) {
        return line;
    }
    if (p_media->audioStreamCount() > 0 && p_media->videoStreamCount() == 0) {
        line.add({QStringLiteral("-showmode"), QStringLiteral("waves")});
    }
    if (p_autoExit) {
        line.add(QStringLiteral("-autoexit"));
    }
    if (p_noAudio) {
        line.add(QStringLiteral("-an"));
    }
    addPlayerRange(line, *p_media, p_fromCutClip);
    line.addQuoted(p_media->location());
    return line;
}
