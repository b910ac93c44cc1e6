/*
 * Probes a media location with libavformat and turns what it finds into a ZuMedia with source and
 * output stream lists. createFromFile first refuses unsuitable local inputs. It then opens the
 * input and reads its stream info under a deadline and an optional cancel flag, which libavformat
 * polls through an interrupt callback, and reports a timeout apart from a format error. Each
 * decodable video, audio or subtitle stream becomes a stream info that records its position among
 * all streams of its type in the file and among the media's own streams. The output streams are
 * copies of the sources, with only the first video enabled.
 */
#include "media/ZuMedia.h"

#include <atomic>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QLocale>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuFilePathHelper.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuIso639Helper.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"

namespace {

// Milliseconds allowed for opening and probing one input, shared by every probe.
int s_probeTimeLimit = 15000;

// Passed to libavformat as the interrupt callback's opaque pointer, so it must stay alive for as
// long as the format context reads.
struct ProbeLimits
{
    QDeadlineTimer deadline;
    // When null, only the deadline can interrupt a read.
    const std::atomic<bool> *cancel = nullptr;
};

// Called by libavformat while it waits for input; a non-zero answer abandons the read.
int probeInterrupt(void *p_limits)
{
    const auto *limits = static_cast<const ProbeLimits *>(p_limits);
    return limits->deadline.hasExpired() || (limits->cancel && limits->cancel->load()) ? 1 : 0;
}

// A local input must be a readable regular file: opening a FIFO blocks until a writer comes,
// and devices or /proc files never end. Returns the reason to refuse it, or an empty text.
QString refusalOfLocalInput(const QString &p_location)
{
    const QByteArray url = p_location.toUtf8();
    // libavformat names the file protocol for a bare path without a scheme too, so plain paths
    // reach the regular-file checks below.
    const char *protocol = avio_find_protocol_name(url.constData());
    if (!protocol) {
        // An unknown protocol: libavformat refuses it without touching anything.
        return QString();
    }
    if (qstrcmp(protocol, "concat") == 0) {
        // A DVD title: every part is opened in turn, so every local part is checked.
        const QStringList parts =
            p_location.mid(int(qstrlen("concat:"))).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // For example, concat:/a/VTS_01_1.VOB|/a/VTS_01_2.VOB gives two parts, each checked in the
        // same way. The first refusal wins.
        for (const QString &part : parts) {
            const QString refusal = refusalOfLocalInput(part);
            if (!refusal.isEmpty()) {
                return refusal;
            }
        }
        return QString();
    }
    // Network and other protocols are left to libavformat to judge.
    if (qstrcmp(protocol, "file") != 0) {
        return QString();
    }
    QString path = p_location;
    // QFileInfo needs a bare path, so file:/x/y.mkv becomes /x/y.mkv.
    if (path.startsWith(QLatin1String("file:"))) {
        path.remove(0, 5);
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        // A name that was not valid UTF-8 arrives (dropped, say) with U+FFFD for the bytes
        // that could not be decoded, so it names no file; the file is there all the same.
        return path.contains(QChar::ReplacementCharacter) ? ZuMedia::undecodableNameReason()
                                                          : ZuMedia::tr("File not found.");
    }
    // Directories, FIFOs and devices stop here, before libavformat can block on them.
    if (!info.isFile()) {
        return ZuMedia::tr("Not a regular file.");
    }
    if (!info.isReadable()) {
        return ZuMedia::tr("File not readable.");
    }
    // A zero-byte file is refused here instead of surfacing later as a format error.
    if (info.size() == 0) {
        return ZuMedia::tr("Empty file.");
    }
    return QString();
}

QString dictionaryValue(const AVDictionary *p_dictionary, const char *p_key)
{
    // With flags 0 the key match is whole and case-insensitive. A missing key gives a null
    // QString.
    const AVDictionaryEntry *entry = av_dict_get(p_dictionary, p_key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

ZuMediaStreamInfo::Tags dictionaryEntries(const AVDictionary *p_dictionary)
{
    ZuMediaStreamInfo::Tags tags;
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // walks them in order until null.
    while ((entry = av_dict_get(p_dictionary, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        tags.append({QString::fromUtf8(entry->key), QString::fromUtf8(entry->value)});
    }
    return tags;
}

// The two-letter code of a stream's ISO 639-2/B language tag, when the locale library knows it.
QString streamLanguage(const AVStream *p_stream)
{
    const QString tag = dictionaryValue(p_stream->metadata, "language");
    // und is the ISO 639 code for undetermined, so it is treated like no tag.
    if (tag.isEmpty() || tag.compare(QLatin1String("und"), Qt::CaseInsensitive) == 0) {
        return QString();
    }
    const QString code = ZuIso639Helper::iso6391From2B(ZuIso639Helper::table(), tag);
    // A code that the locale resolves to the C locale's language counts as unknown.
    if (code.size() != 2 || QLocale(code).language() == QLocale::c().language()) {
        return QString();
    }
    return code;
}

// Microseconds; libavformat leaves the length unknown for some inputs (raw streams, live
// sources), then the longest stream decides, and 0 stands for unknown.
qint64 mediaDuration(const AVFormatContext *p_context)
{
    // AV_NOPTS_VALUE and non-positive values both mean the container gives no length.
    if (p_context->duration != AV_NOPTS_VALUE && p_context->duration > 0) {
        return p_context->duration;
    }
    qint64 longest = 0;
    for (unsigned int i = 0; i < p_context->nb_streams; ++i) {
        const AVStream *stream = p_context->streams[i];
        if (stream && stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
            // Each stream's length is rescaled from its own time base to microseconds. For
            // example, 900000 ticks at 1/90000 gives 10000000, which is ten seconds.
            longest =
                qMax<qint64>(longest, av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q));
        }
    }
    return longest;
}

void fillVideo(ZuVideoStreamInfo *p_info, AVFormatContext *p_context, AVStream *p_stream)
{
    const AVCodecParameters *parameters = p_stream->codecpar;
    p_info->setWidth(parameters->width);
    p_info->setHeight(parameters->height);
    p_info->setBitRate(parameters->bit_rate);
    // When either part of the ratio is not positive, no sample or display ratio is set.
    const AVRational sample = av_guess_sample_aspect_ratio(p_context, p_stream, nullptr);
    if (sample.num > 0 && sample.den > 0) {
        p_info->setSampleAspectRatio(QSize(sample.num, sample.den));
        int numerator = 0;
        int denominator = 0;
        // The display ratio is the sample ratio times the frame size, reduced with both terms kept
        // at most 1048576. For example, 720x576 with 16:15 gives 11520:8640, which reduces to 4:3.
        // The qint64 products keep large frames from overflowing.
        av_reduce(&numerator, &denominator, qint64(sample.num) * parameters->width,
                  qint64(sample.den) * parameters->height, 1048576);
        p_info->setDisplayAspectRatio(QSize(numerator, denominator));
    }
    const AVRational rate = p_stream->avg_frame_rate;
    // A rate with a zero part is unknown and is stored as 0.0.
    p_info->setFrameRate(rate.num >= 1 && rate.den >= 1 ? double(rate.num) / rate.den : 0.0);
}

void fillAudio(ZuAudioStreamInfo *p_info, const AVStream *p_stream, const ZuFFHelper::ZuFFCatalog *p_catalog)
{
    const AVCodecParameters *parameters = p_stream->codecpar;
    p_info->setSampleRate(parameters->sample_rate);
    p_info->setChannels(parameters->ch_layout.nb_channels);
    p_info->setBitRate(parameters->bit_rate);
    // Only a native-order layout is a mask; an unspecified one has a channel count alone.
    if (p_catalog && parameters->ch_layout.order == AV_CHANNEL_ORDER_NATIVE) {
        // The native mask is turned into a layout through the catalog. Without a catalog no layout
        // is set.
        p_info->setChannelLayout(p_catalog->channelLayout(parameters->ch_layout.u.mask));
    }
}

} // namespace

QString ZuMedia::undecodableNameReason()
{
    return tr("Rename it: the file name is not valid UTF-8.");
}

int ZuMedia::probeTimeLimit()
{
    return s_probeTimeLimit;
}

void ZuMedia::setProbeTimeLimit(int p_milliseconds)
{
    // The limit is clamped to at least 1 ms, because QDeadlineTimer treats a negative count as no
    // deadline at all.
    s_probeTimeLimit = qMax(1, p_milliseconds);
}

ZuMedia *ZuMedia::createFromFile(const QString &p_path, QString *p_errorText, bool p_noPreview,
                                 const std::atomic<bool> *p_cancel)
{
    QString ignored;
    // Callers may pass null. The text then goes into a local and is dropped, so every path below
    // can assign it without checks.
    QString &errorText = p_errorText ? *p_errorText : ignored;
    errorText.clear();

    if (p_path.isEmpty()) {
        errorText = tr("Empty media location.");
        return nullptr;
    }
    const QString refusal = refusalOfLocalInput(p_path);
    if (!refusal.isEmpty()) {
        errorText = refusal;
        return nullptr;
    }

    // Declared before the context, so it outlives every read that may ask it.
    ProbeLimits limits{QDeadlineTimer(s_probeTimeLimit), p_cancel};
    const QDeadlineTimer &deadline = limits.deadline;
    AVFormatContext *rawContext = avformat_alloc_context();
    if (!rawContext) {
        errorText = tr("Internal error (ff 1).");
        return nullptr;
    }
    // The callback is installed before opening, so even the first blocking read honours the
    // deadline and the cancel flag.
    rawContext->interrupt_callback.callback = probeInterrupt;
    rawContext->interrupt_callback.opaque = &limits;
    // On failure libavformat frees the context itself.
    if (avformat_open_input(&rawContext, p_path.toUtf8().constData(), nullptr, nullptr) != 0) {
        // An expired deadline means the interrupt cut the open short, so slowness is reported
        // instead of a format problem.
        errorText =
            deadline.hasExpired() ? tr("Reading the media took too long.") : tr("Unknown file format.");
        return nullptr;
    }
    ZuFFHelper::ZuAVFormatInputPtr context(rawContext);

    // unique_ptr deletes the half-built media on every early return, and release hands it to the
    // caller only at the end.
    std::unique_ptr<ZuMedia> media(new ZuMedia);
    media->m_state.location = p_path;
    media->m_state.originalLocation = p_path;
    QString folder;
    ZuFilePathHelper::splitPath(p_path, folder, media->m_state.baseName, media->m_state.suffix);
    media->m_state.outputName = media->m_state.baseName;

    const int found = avformat_find_stream_info(context.get(), nullptr);
    // The deadline is checked first, so a probe cut short by the interrupt is reported as a
    // timeout whatever count it returned.
    if (deadline.hasExpired()) {
        errorText = tr("Reading the media took too long.");
        return nullptr;
    }
    if (found < 0) {
        errorText = tr("File format not supported.");
        return nullptr;
    }

    // The range starts out spanning the whole length, which is in microseconds and 0 when unknown.
    media->m_state.duration = mediaDuration(context.get());
    media->m_state.rangeDuration = media->m_state.duration;
    media->m_state.rangeEnd = media->m_state.duration;
    media->m_state.rangeStart = 0;
    media->m_state.hasFileTags = av_dict_count(context->metadata) > 0;

    const ZuFFHelper::ZuFFCatalog *ffCatalog = catalog();
    int fileVideoCount = 0;
    int fileAudioCount = 0;
    int fileSubtitleCount = 0;
    for (unsigned int i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        if (!stream) {
            errorText = tr("Internal error (ff 2).");
            return nullptr;
        }
        const AVCodecParameters *parameters = stream->codecpar;
        if (!parameters) {
            errorText = tr("Internal error (ff 3).");
            return nullptr;
        }
        // fileCount numbers every stream of the type in the file, as ffmpeg's v:N, a:N and s:N
        // specifiers do. mediaCount numbers only the streams listed here.
        int *fileCount = nullptr;
        int *mediaCount = nullptr;
        switch (parameters->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            fileCount = &fileVideoCount;
            mediaCount = &media->m_state.videoStreamCount;
            break;
        case AVMEDIA_TYPE_AUDIO:
            fileCount = &fileAudioCount;
            mediaCount = &media->m_state.audioStreamCount;
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            fileCount = &fileSubtitleCount;
            mediaCount = &media->m_state.subtitleStreamCount;
            break;
        default:
            // Data, attachment and other stream types are neither counted nor listed.
            continue;
        }
        // Cover art is a video stream with the attached-picture flag: no stream to convert or
        // play, but ffmpeg's v:N specifiers count it.
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) {
            ++*fileCount;
            continue;
        }
        // A stream without a decoder is still counted in the file numbering but not listed. For
        // example, audio streams [undecodable, AAC] give the AAC stream file index 1 and media
        // index 0.
        const AVCodec *decoder = avcodec_find_decoder(parameters->codec_id);
        if (decoder) {
            ZuMediaStreamInfo *info = nullptr;
            if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
                auto *video = new ZuVideoStreamInfo;
                fillVideo(video, context.get(), stream);
                // The first listed video stream decides the media's frame size.
                if (media->m_state.videoStreamCount == 0) {
                    media->m_state.width = video->width();
                    media->m_state.height = video->height();
                }
                info = video;
            } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
                auto *audio = new ZuAudioStreamInfo;
                fillAudio(audio, stream, ffCatalog);
                info = audio;
            } else {
                info = new ZuSubtitleStreamInfo;
            }
            info->setLocation(p_path);
            info->setInputIndex(0);
            info->setExternal(false);
            info->setStreamIndex(int(i));
            info->setFileTypeIndex(*fileCount);
            // The list index is the stream's position in m_sourceStreams, read before the append.
            info->setListIndex(media->m_sourceStreams.size());
            info->setMediaTypeIndex((*mediaCount)++);
            info->setCodecName(QString::fromUtf8(decoder->name));
            info->setCodecLongName(decoder->long_name ? QString::fromUtf8(decoder->long_name) : QString());
            info->setLanguage(streamLanguage(stream));
            info->setTitle(dictionaryValue(stream->metadata, "title"));
            info->setTags(dictionaryEntries(stream->metadata));
            info->setEnabled(true);
            media->m_sourceStreams.append(info);
        }
        ++*fileCount;
    }

    // Only streams with a decoder were appended, so an empty list means nothing here can be
    // decoded.
    if (media->m_sourceStreams.isEmpty()) {
        errorText = tr("File format not decodable.");
        return nullptr;
    }

    // Only video marks the preview as pending. Audio-only and subtitle-only media keep just a
    // stock image.
    if (!p_noPreview) {
        QString placeholder;
        if (media->m_state.videoStreamCount > 0) {
            media->m_previewState = PreviewStatePending;
            placeholder = QStringLiteral(":/icons/preview/video.png");
        } else if (media->m_state.audioStreamCount > 0) {
            placeholder = QStringLiteral(":/icons/preview/audio.png");
        } else {
            placeholder = QStringLiteral(":/icons/preview/subtitle.png");
        }
        const QImage image(placeholder);
        // An image already present is kept, and a resource that fails to load sets none.
        if (!media->hasPreviewImage() && !image.isNull()) {
            media->setPreviewImageQuietly(new QImage(image));
        }
    }

    bool firstVideo = true;
    for (const ZuMediaStreamInfo *source : qAsConst(media->m_sourceStreams)) {
        ZuMediaStreamInfo *output = nullptr;
        // Output streams are independent copies, so editing them leaves the probed sources
        // untouched.
        if (const auto *video = qobject_cast<const ZuVideoStreamInfo *>(source)) {
            output = new ZuVideoStreamInfo(*video);
            // One picture per output unless the user asks for more.
            output->setEnabled(firstVideo);
            firstVideo = false;
        } else if (const auto *audio = qobject_cast<const ZuAudioStreamInfo *>(source)) {
            output = new ZuAudioStreamInfo(*audio);
        } else {
            // The source list holds only the three types, so anything not video or audio is a
            // subtitle info.
            output = new ZuSubtitleStreamInfo(*qobject_cast<const ZuSubtitleStreamInfo *>(source));
        }
        media->m_outputStreams.append(output);
    }
    // Output counts start equal to the source counts, even though only the first output video is
    // enabled.
    media->m_state.outputVideoStreamCount = media->m_state.videoStreamCount;
    media->m_state.outputAudioStreamCount = media->m_state.audioStreamCount;
    media->m_state.outputSubtitleStreamCount = media->m_state.subtitleStreamCount;

    media->m_state.videoEditingSettings.reset(media.get());
    return media.release();
}
