#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include "media/ZuMedia.h"
#include "media/ZuMediaStreamInfo.h"

// The FFmpeg filter chains that turn a media's source streams into what its conversion
// settings and video edit record ask for: one chain per output stream that needs one,
// keyed by the stream's input index * 10000 + its file type index. Built afresh for every
// command line.
class ZuMediaFilterChains
{
public:
    // p_watermarkInputIndex is the input number of the watermark picture in a conversion
    // line, or -1 when the line has none. In preview mode streams of added track files are
    // left out and neither the enhancement filter nor the watermark is applied.
    ZuMediaFilterChains(const ZuMedia &p_media, bool p_preview, int p_watermarkInputIndex);

    static int streamKey(int p_inputIndex, int p_fileTypeIndex)
    {
        return p_inputIndex * 10000 + p_fileTypeIndex;
    }
    static int streamKey(const ZuMediaStreamInfo *p_stream)
    {
        return streamKey(p_stream->inputIndex(), p_stream->fileTypeIndex());
    }
    static int inputIndexOf(int p_key) { return p_key / 10000; }
    static int fileTypeIndexOf(int p_key) { return p_key % 10000; }

    const QMap<int, QString> &videoChains() const { return m_video; }
    const QMap<int, QString> &audioChains() const { return m_audio; }
    // The key of the first enabled output stream of the kind, or -1 when the output has
    // none of that kind or its mode is not Enabled.
    int firstVideoKey() const { return m_firstVideoKey; }
    int firstAudioKey() const { return m_firstAudioKey; }

    // The enabled output streams of one kind, in list order; p_withoutAdded leaves out the
    // streams of added track files.
    template <typename StreamType>
    static QVector<const StreamType *> enabledStreams(const ZuMedia &p_media, bool p_withoutAdded)
    {
        QVector<const StreamType *> streams;
        for (const ZuMediaStreamInfo *stream : p_media.outputStreams()) {
            const auto *typed = qobject_cast<const StreamType *>(stream);
            if (typed && typed->isEnabled() && !(p_withoutAdded && typed->isExternal())) {
                streams.append(typed);
            }
        }
        return streams;
    }

    // The subtitles filter's file name, escaped for the option parser and then for the
    // graph parser, so it needs no quotes.
    static QString escapedSubtitlePath(const QString &p_path);

private:
    void buildVideo(const ZuMedia &p_media, bool p_preview, int p_watermarkInputIndex);
    void buildAudio(const ZuMedia &p_media, bool p_preview);

    QMap<int, QString> m_video;
    QMap<int, QString> m_audio;
    int m_firstVideoKey = -1;
    int m_firstAudioKey = -1;
};
