#pragma once

#include <atomic>

#include <QSize>
#include <QString>
#include <QVector>

#include "media/ZuMediaListItem.h"
#include "media/ZuVideoEditingSettings.h"

class QImage;
class QThread;
class ZuConversionSettings;
struct ZuDVDInfo;
struct ZuDVDTitleInfo;
class ZuMediaCutClip;
class ZuMediaStreamInfo;
class ZuVideoStreamInfo;
namespace ZuFFHelper {
class ZuFFCatalog;
class ZuFFCommandLine;
struct ZuFFFormatInfo;
class ZuFFPreviewImageHelper;
} // namespace ZuFFHelper

// What a media stands for.
enum ZuMediaType
{
    MediaTypeFile = 0,
    // A media of a cut group: one clip of a file.
    MediaTypeCutClip = 1,
    MediaTypeDvdTitle = 2,
    MediaTypeDvdChapter = 3
};

// The thumbnail of a media's row.
enum ZuMediaPreviewState
{
    // No thumbnail wanted.
    PreviewStateNone = 0,
    PreviewStatePending = 1,
    PreviewStateGenerating = 2,
    // Ended, with or without a picture.
    PreviewStateDone = 3
};

// The bits of ZuMedia::conversionFlags.
enum ZuMediaConversionFlag
{
    // Leave the media out of the next conversion run.
    ConversionFlagSkipNextRun = 1
};

// One input the program can convert: a file, a clip of a file, a DVD title or chapter.
// It knows its input (paths, durations, the part that is converted, its decodable
// streams), the target the user chose for it, its output name, which streams go into the
// output, an optional cut clip and its video edit record, and computes everything about
// the output except the command-line text.
class ZuMedia : public ZuMediaListItem
{
    Q_OBJECT
public:
    ZuMedia();
    ~ZuMedia() override;

    // Probes a file (or a protocol input such as a DVD title's "concat:" list) with
    // libavformat. Returns a new media owned by the caller, or null with a one-sentence
    // reason in p_errorText. p_noPreview leaves out the row picture and the thumbnail.
    // Safe on any thread; a set p_cancel abandons the reading (the media then has this
    // thread's affinity, see moveToThreadDeep).
    static ZuMedia *createFromFile(const QString &p_path, QString *p_errorText = nullptr,
                                   bool p_noPreview = false, const std::atomic<bool> *p_cancel = nullptr);
    // Hands the media and the objects it holds by value or owns without a Qt parent (its
    // child list, its streams) to another thread; called on the media's own thread.
    void moveToThreadDeep(QThread *p_thread);
    // Why a file whose name is not in the file names' encoding cannot be added, and what the
    // user can do about it.
    static QString undecodableNameReason();
    // The longest a probe may take before it is abandoned (milliseconds).
    static int probeTimeLimit();
    static void setProbeTimeLimit(int p_milliseconds);

    // The media of one DVD title, with a group of its chapters when it has any; null with
    // the probe's reason when the title cannot be read.
    static ZuMedia *createFromDvdTitle(const ZuDVDInfo *p_dvd, const ZuDVDTitleInfo *p_title,
                                       QString *p_errorText);
    // A deep copy without the item flags, the children, the row widget and the grabber.
    ZuMedia *clone(bool p_withPreviewImage) const;

    int previewState() const { return m_previewState; }
    int mediaType() const { return m_state.mediaType; }
    void setMediaType(int p_type) { m_state.mediaType = p_type; }
    int videoStreamCount() const { return m_state.videoStreamCount; }
    int audioStreamCount() const { return m_state.audioStreamCount; }
    int subtitleStreamCount() const { return m_state.subtitleStreamCount; }
    // What ffmpeg and the player read: the file path, or a DVD item's "concat:" list.
    QString location() const { return m_state.location; }
    // What the user added.
    QString originalLocation() const { return m_state.originalLocation; }
    QString baseName() const { return m_state.baseName; }
    QString suffix() const { return m_state.suffix; }
    // The base name with the suffix.
    QString sourceFileName() const;
    int width() const { return m_state.width; }
    int height() const { return m_state.height; }
    // Microseconds; the range is the part of the input that is converted.
    qint64 duration() const { return m_state.duration; }
    qint64 rangeDuration() const { return m_state.rangeDuration; }
    qint64 rangeStart() const { return m_state.rangeStart; }
    qint64 rangeEnd() const { return m_state.rangeEnd; }
    // Limits the conversion to a part of the input, as a DVD chapter does.
    void setRange(qint64 p_start, qint64 p_end);
    const QVector<ZuMediaStreamInfo *> &sourceStreams() const { return m_sourceStreams; }
    // The probe saw tags on the file itself (an MP3's, a FLAC's), which ffmpeg carries to
    // the output; an Ogg or Opus file keeps its tags on its streams only.
    bool hasFileTags() const { return m_state.hasFileTags; }

    QString convertPresetName() const { return m_state.convertPresetName; }
    const ZuConversionSettings *convertSettings() const { return m_convertSettings; }
    const ZuFFHelper::ZuFFFormatInfo *convertFormat() const { return m_state.convertFormat; }
    // Takes a copy of the settings; null drops the target. Always signals.
    void setConvertPreset(const QString &p_presetName, const ZuConversionSettings *p_settings);

    QString outputName() const { return m_state.outputName; }
    // Refuses (false, the old name kept) an empty name, "." and "..", and a name with a
    // '/', which would put the output outside the output folder. p_typed: the user typed
    // it in the row's name field. The conversion start shortens a name the program made
    // (from the source, a DVD item, a clip, a de-duplication) to fit the output folder,
    // but refuses a typed one that does not fit.
    bool setOutputName(const QString &p_name, bool p_typed = false);
    bool isOutputNameTyped() const { return m_state.outputNameTyped; }
    // A name the program made: the part taken from the source and the ending the program
    // added to it ("_Clip 2", "(1)", "_1"), which the start keeps whole when it shortens
    // the name.
    bool setMadeOutputName(const QString &p_base, const QString &p_ending);
    // The ending of a made name; empty for a typed name and for one without an ending.
    QString outputNameEnding() const { return m_state.outputName.right(m_state.outputNameEndingLength); }
    static bool isValidOutputName(const QString &p_name);
    QString outputExtension() const { return m_state.outputExtension; }
    // The output name, the suffix and the extension with its dot.
    QString outputFileName(const QString &p_suffix = QString()) const;
    // The absolute path of the file in the output folder of the user settings (in the
    // default output folder while the setting is empty).
    QString outputFilePath(const QString &p_suffix = QString()) const;

    // The streams of a kind in the output list. p_checkPreset gives 0 unless the target's
    // container holds the kind and its mode is Enabled or Copy.
    int outputVideoStreamCount(bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const;
    int outputAudioStreamCount(bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const;
    int outputSubtitleStreamCount(bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const;
    int outputWidth(bool p_applyOrientation, bool p_applyStereo3D) const;
    int outputHeight(bool p_applyOrientation, bool p_applyStereo3D) const;
    // Ratios are numerator (width) and denominator (height); 0:0 when there is none.
    QSize outputDisplayAspectRatio(bool p_applyOrientation, bool p_applyStereo3D) const;
    QSize outputSampleAspectRatio(bool p_applyEdits) const;
    // kbit/s.
    int outputVideoBitrate(bool p_automaticAsSource) const;
    // Microseconds: the clip's length, else the range's, else the whole input's.
    qint64 outputDuration(bool p_useRange, bool p_useCutClip) const;

    // The source streams' copies, then the streams of added track files.
    const QVector<ZuMediaStreamInfo *> &outputStreams() const { return m_outputStreams; }
    void setOutputStreamEnabled(int p_index, bool p_enabled);
    // Takes ownership; the stream becomes the next input of the command line.
    void addExternalStream(ZuMediaStreamInfo *p_stream);
    // Numbers the enabled output streams: video first, then audio, then subtitles.
    void updateOutputStreamIndices();

    // Burn the first enabled subtitle stream into the video.
    bool isSubtitleStampEnabled() const { return m_state.subtitleStampEnabled; }
    void setSubtitleStampEnabled(bool p_enabled);

    const ZuMediaCutClip *cutClip() const { return m_cutClip; }
    // Keeps a bare copy (times, bounds, minimum length) that points back to this media.
    void setCutClip(const ZuMediaCutClip *p_clip);

    const ZuVideoEditingSettings &videoEditingSettings() const { return m_state.videoEditingSettings; }
    void setVideoEditingSettings(const ZuVideoEditingSettings &p_settings, bool p_fitCutoutToFrame,
                                 bool p_resetCutout);
    void writeWatermarkImageFile() const;
    void removeWatermarkImageFile() const;

    int conversionFlags() const { return m_state.conversionFlags; }
    void setConversionFlags(int p_flags) { m_state.conversionFlags = p_flags; }

    // Asks the thumbnail grabber for the row picture when one is pending; the end comes as
    // sVideoPreviewGeneratingDone.
    void generatePreviewImage();

    // The ffmpeg conversion line of a media or, with p_preview, the player's preview line;
    // empty without conversion settings or a known container format. Numbers the output
    // streams first. The filter texts, when asked for, receive the video and audio graphs.
    static ZuFFHelper::ZuFFCommandLine commandLine(ZuMedia *p_media, bool p_preview, bool p_autoExit = false,
                                                   QString *p_videoFilter = nullptr,
                                                   QString *p_audioFilter = nullptr);
    // The player's line for the source as it is, without filters or stream choice.
    static ZuFFHelper::ZuFFCommandLine sourcePlayCommandLine(const ZuMedia *p_media, bool p_autoExit,
                                                             bool p_noAudio, bool p_fromCutClip);

signals:
    void sDstConvertParameterChanged();
    void sVideoPreviewGeneratingDone();

private:
    void onPreviewTaken(bool p_success, QImage *p_image);
    void deletePreviewImageHelper();
    bool holdsVideoTarget() const;
    int outputStreamCount(int p_kind, bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const;
    int outputSize(bool p_width) const;
    QSize outputPictureSize(bool p_applyOrientation, bool p_applyStereo3D) const;
    const ZuVideoStreamInfo *firstSourceVideoStream() const;
    // The application's capability catalogue; null outside a started application.
    static const ZuFFHelper::ZuFFCatalog *catalog();

    ZuFFHelper::ZuFFPreviewImageHelper *m_previewImageHelper = nullptr;
    int m_previewState = PreviewStateNone;
    // Everything a clone takes over as it is. A field added here is copied by clone()
    // without further work; owned objects (streams, settings, cut clip) stay outside and
    // are copied deeply.
    struct State
    {
        int mediaType = MediaTypeFile;
        int videoStreamCount = 0;
        int audioStreamCount = 0;
        int subtitleStreamCount = 0;
        QString location;
        QString originalLocation;
        QString baseName;
        QString suffix;
        int width = 0;
        int height = 0;
        qint64 duration = 0;
        qint64 rangeDuration = 0;
        qint64 rangeStart = 0;
        qint64 rangeEnd = 0;
        bool hasFileTags = false;
        QString convertPresetName;
        const ZuFFHelper::ZuFFFormatInfo *convertFormat = nullptr;
        QString outputName;
        bool outputNameTyped = false;
        int outputNameEndingLength = 0;
        QString outputExtension;
        int outputVideoStreamCount = 0;
        int outputAudioStreamCount = 0;
        int outputSubtitleStreamCount = 0;
        int addedVideoStreamCount = 0;
        int addedAudioStreamCount = 0;
        int addedSubtitleStreamCount = 0;
        int nextInputIndex = 1;
        bool subtitleStampEnabled = false;
        ZuVideoEditingSettings videoEditingSettings;
        int conversionFlags = 0;
    };

    State m_state;
    QVector<ZuMediaStreamInfo *> m_sourceStreams;
    ZuConversionSettings *m_convertSettings = nullptr;
    QVector<ZuMediaStreamInfo *> m_outputStreams;
    ZuMediaCutClip *m_cutClip = nullptr;
};
