#include "media/ZuMedia.h"

#include <QDir>
#include <QImage>
#include <QThread>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFOutputNames.h"
#include "ZuFFHelper/ZuFFPreviewImageHelper.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"
#include "presets/ZuConversionSettings.h"

namespace {

enum StreamKind
{
    KindUnknown = -1,
    KindVideo = 0,
    KindAudio = 1,
    KindSubtitle = 2
};

StreamKind streamKind(const ZuMediaStreamInfo *p_stream)
{
    if (qobject_cast<const ZuVideoStreamInfo *>(p_stream)) {
        return KindVideo;
    }
    if (qobject_cast<const ZuAudioStreamInfo *>(p_stream)) {
        return KindAudio;
    }
    if (qobject_cast<const ZuSubtitleStreamInfo *>(p_stream)) {
        return KindSubtitle;
    }
    return KindUnknown;
}

// A copy of the description's exact kind.
ZuMediaStreamInfo *copyStream(const ZuMediaStreamInfo *p_stream)
{
    if (const auto *video = qobject_cast<const ZuVideoStreamInfo *>(p_stream)) {
        return new ZuVideoStreamInfo(*video);
    }
    if (const auto *audio = qobject_cast<const ZuAudioStreamInfo *>(p_stream)) {
        return new ZuAudioStreamInfo(*audio);
    }
    if (const auto *subtitle = qobject_cast<const ZuSubtitleStreamInfo *>(p_stream)) {
        return new ZuSubtitleStreamInfo(*subtitle);
    }
    return new ZuMediaStreamInfo(*p_stream);
}

QVector<ZuMediaStreamInfo *> copyStreams(const QVector<ZuMediaStreamInfo *> &p_streams)
{
    QVector<ZuMediaStreamInfo *> copies;
    copies.reserve(p_streams.size());
    for (const ZuMediaStreamInfo *stream : p_streams) {
        copies.append(copyStream(stream));
    }
    return copies;
}

} // namespace

ZuMedia::ZuMedia() = default;

ZuMedia::~ZuMedia()
{
    delete m_cutClip;
    delete m_convertSettings;
    qDeleteAll(m_sourceStreams);
    qDeleteAll(m_outputStreams);
    deletePreviewImageHelper();
}

const ZuFFHelper::ZuFFCatalog *ZuMedia::catalog()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->ffCatalog() : nullptr;
}

QString ZuMedia::sourceFileName() const
{
    return m_state.suffix.isEmpty() ? m_state.baseName : m_state.baseName + QLatin1Char('.') + m_state.suffix;
}

ZuMedia *ZuMedia::clone(bool p_withPreviewImage) const
{
    auto *copy = new ZuMedia;
    if (p_withPreviewImage && previewImage()) {
        copy->setPreviewImageQuietly(new QImage(*previewImage()));
    } else if (m_previewState != PreviewStateNone) {
        copy->m_previewState = PreviewStatePending;
    }
    copy->m_state = m_state;
    copy->m_sourceStreams = copyStreams(m_sourceStreams);
    if (m_convertSettings) {
        copy->m_convertSettings = new ZuConversionSettings(*m_convertSettings);
    }
    copy->m_outputStreams = copyStreams(m_outputStreams);
    if (m_cutClip) {
        // The copy's clip points nowhere until the copy is given its own with setCutClip.
        copy->m_cutClip = m_cutClip->clone(false, false, true);
    }
    return copy;
}

void ZuMedia::setConvertPreset(const QString &p_presetName, const ZuConversionSettings *p_settings)
{
    if (p_settings) {
        m_state.convertPresetName = p_presetName;
        if (m_convertSettings) {
            *m_convertSettings = *p_settings;
        } else {
            m_convertSettings = new ZuConversionSettings(*p_settings);
        }
        const ZuFFHelper::ZuFFCatalog *ffCatalog = catalog();
        m_state.convertFormat = ffCatalog ? ffCatalog->format(m_convertSettings->DstFormatName) : nullptr;
        m_state.outputExtension = m_convertSettings->DstFilenameExtension.isEmpty()
                                      ? m_convertSettings->automaticFileExtension()
                                      : m_convertSettings->DstFilenameExtension;
    } else {
        m_state.convertPresetName.clear();
        delete m_convertSettings;
        m_convertSettings = nullptr;
        m_state.convertFormat = nullptr;
        m_state.outputExtension.clear();
    }
    emit sDstConvertParameterChanged();
}

bool ZuMedia::isValidOutputName(const QString &p_name)
{
    // Whether the name fits the folder is the conversion start's question: the extension
    // and the folder may change until then.
    return ZuFFHelper::ZuFFOutputNames::isFileName(p_name);
}

bool ZuMedia::setOutputName(const QString &p_name, bool p_typed)
{
    if (!isValidOutputName(p_name)) {
        return false;
    }
    m_state.outputName = p_name;
    m_state.outputNameTyped = p_typed;
    m_state.outputNameEndingLength = 0;
    return true;
}

bool ZuMedia::setMadeOutputName(const QString &p_base, const QString &p_ending)
{
    if (!setOutputName(p_base + p_ending)) {
        return false;
    }
    m_state.outputNameEndingLength = p_ending.size();
    return true;
}

QString ZuMedia::outputFileName(const QString &p_suffix) const
{
    QString name = m_state.outputName + p_suffix;
    if (!m_state.outputExtension.isEmpty()) {
        name += QLatin1Char('.') + m_state.outputExtension;
    }
    return name;
}

QString ZuMedia::outputFilePath(const QString &p_suffix) const
{
    const ZuApplication *app = ZuApplication::instance();
    const ZuAppSettings *settings = app ? app->settings() : nullptr;
    QString folder = settings ? settings->outputFolder() : QString();
    if (folder.isEmpty()) {
        // The conversion start refuses an empty folder; the path shown meanwhile still
        // points where the default folder would be.
        folder = app ? app->documentsFilePath(QStringLiteral("output")) : QString();
    }
    // Always absolute: a bare name beginning with "-" would read as an ffmpeg option.
    return QDir::cleanPath(QDir(folder).absoluteFilePath(outputFileName(p_suffix)));
}

bool ZuMedia::holdsVideoTarget() const
{
    return m_convertSettings && m_state.convertFormat && m_state.convertFormat->supportsVideo();
}

int ZuMedia::outputStreamCount(int p_kind, bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const
{
    int count = 0;
    if (p_enabledOnly) {
        for (const ZuMediaStreamInfo *stream : m_outputStreams) {
            if (streamKind(stream) == p_kind && stream->isEnabled() &&
                !(p_withoutAdded && stream->isExternal())) {
                ++count;
            }
        }
    } else {
        const int counts[] = {m_state.outputVideoStreamCount, m_state.outputAudioStreamCount,
                              m_state.outputSubtitleStreamCount};
        const int added[] = {m_state.addedVideoStreamCount, m_state.addedAudioStreamCount,
                             m_state.addedSubtitleStreamCount};
        count = counts[p_kind] - (p_withoutAdded ? added[p_kind] : 0);
    }
    if (!p_checkPreset) {
        return count;
    }
    if (!m_convertSettings || !m_state.convertFormat) {
        return 0;
    }
    bool supported = false;
    int mode = ZuConversionSettings::Disabled;
    switch (p_kind) {
    case KindVideo:
        supported = m_state.convertFormat->supportsVideo();
        mode = m_convertSettings->DstVideoMode;
        break;
    case KindAudio:
        supported = m_state.convertFormat->supportsAudio();
        mode = m_convertSettings->DstAudioMode;
        break;
    default:
        supported = m_state.convertFormat->supportsSubtitles();
        mode = m_convertSettings->DstSubtitleMode;
        break;
    }
    const bool written = mode == ZuConversionSettings::Enabled || mode == ZuConversionSettings::Copy;
    return supported && written ? count : 0;
}

int ZuMedia::outputVideoStreamCount(bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const
{
    return outputStreamCount(KindVideo, p_checkPreset, p_withoutAdded, p_enabledOnly);
}

int ZuMedia::outputAudioStreamCount(bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const
{
    return outputStreamCount(KindAudio, p_checkPreset, p_withoutAdded, p_enabledOnly);
}

int ZuMedia::outputSubtitleStreamCount(bool p_checkPreset, bool p_withoutAdded, bool p_enabledOnly) const
{
    return outputStreamCount(KindSubtitle, p_checkPreset, p_withoutAdded, p_enabledOnly);
}

const ZuVideoStreamInfo *ZuMedia::firstSourceVideoStream() const
{
    for (const ZuMediaStreamInfo *stream : m_sourceStreams) {
        if (const auto *video = qobject_cast<const ZuVideoStreamInfo *>(stream)) {
            return video;
        }
    }
    return nullptr;
}

// The width or the height the target gives, before orientation and 3D.
int ZuMedia::outputSize(bool p_width) const
{
    if (!holdsVideoTarget()) {
        return 0;
    }
    const int source = p_width ? m_state.width : m_state.height;
    switch (m_convertSettings->DstVideoMode) {
    case ZuConversionSettings::Copy:
        return source;
    case ZuConversionSettings::Enabled: {
        const int value =
            p_width ? m_convertSettings->DstVideoResolutionX : m_convertSettings->DstVideoResolutionY;
        return value == ZuConversionSettings::KeepOriginal || value == ZuConversionSettings::Automatic
                   ? source
                   : value;
    }
    default:
        return 0;
    }
}

QSize ZuMedia::outputPictureSize(bool p_applyOrientation, bool p_applyStereo3D) const
{
    int width = outputSize(true);
    int height = outputSize(false);
    // A copied stream keeps its picture whatever the edits say.
    if (!holdsVideoTarget() || m_convertSettings->DstVideoMode != ZuConversionSettings::Enabled) {
        return QSize(width, height);
    }
    if (p_applyOrientation) {
        ZuVideoEditingSettings::adjustSizeForOrientation(m_state.videoEditingSettings.orientation(), &width,
                                                         &height);
    }
    if (p_applyStereo3D) {
        ZuVideoEditingSettings::adjustSizeForStereo3D(m_state.videoEditingSettings.stereo3DMode(), &width,
                                                      &height);
    }
    return QSize(width, height);
}

int ZuMedia::outputWidth(bool p_applyOrientation, bool p_applyStereo3D) const
{
    return outputPictureSize(p_applyOrientation, p_applyStereo3D).width();
}

int ZuMedia::outputHeight(bool p_applyOrientation, bool p_applyStereo3D) const
{
    return outputPictureSize(p_applyOrientation, p_applyStereo3D).height();
}

QSize ZuMedia::outputDisplayAspectRatio(bool p_applyOrientation, bool p_applyStereo3D) const
{
    if (!holdsVideoTarget()) {
        return QSize(0, 0);
    }
    const ZuVideoStreamInfo *video = firstSourceVideoStream();
    const QSize sourceRatio = video ? video->displayAspectRatio() : QSize(0, 0);
    switch (m_convertSettings->DstVideoMode) {
    case ZuConversionSettings::Copy:
        return sourceRatio;
    case ZuConversionSettings::Enabled:
        break;
    default:
        return QSize(0, 0);
    }
    int numerator = m_convertSettings->DstVideoAspectRatioNum;
    int denominator = m_convertSettings->DstVideoAspectRatioDen;
    const bool special =
        (numerator == ZuConversionSettings::KeepOriginal &&
         denominator == ZuConversionSettings::KeepOriginal) ||
        (numerator == ZuConversionSettings::Automatic && denominator == ZuConversionSettings::Automatic);
    if (special) {
        numerator = sourceRatio.width();
        denominator = sourceRatio.height();
    }
    if (p_applyOrientation) {
        ZuVideoEditingSettings::adjustSizeForOrientation(m_state.videoEditingSettings.orientation(),
                                                         &numerator, &denominator);
    }
    if (p_applyStereo3D) {
        ZuVideoEditingSettings::adjustSizeForStereo3D(m_state.videoEditingSettings.stereo3DMode(), &numerator,
                                                      &denominator);
    }
    return QSize(numerator, denominator);
}

QSize ZuMedia::outputSampleAspectRatio(bool p_applyEdits) const
{
    if (!holdsVideoTarget() || m_convertSettings->DstVideoMode == ZuConversionSettings::Disabled) {
        return QSize(0, 0);
    }
    const ZuVideoStreamInfo *video = firstSourceVideoStream();
    const QSize ratio = video ? video->sampleAspectRatio() : QSize(0, 0);
    if (p_applyEdits && m_convertSettings->DstVideoMode == ZuConversionSettings::Enabled) {
        return m_state.videoEditingSettings.outputSampleAspectRatio(this, ratio);
    }
    return ratio;
}

int ZuMedia::outputVideoBitrate(bool p_automaticAsSource) const
{
    if (!holdsVideoTarget()) {
        return 0;
    }
    const int mode = m_convertSettings->DstVideoMode;
    const int bitrate = m_convertSettings->DstVideoBitrate;
    const bool keep = bitrate == ZuConversionSettings::KeepOriginal;
    const bool automatic = bitrate == ZuConversionSettings::Automatic;
    const ZuVideoStreamInfo *video = firstSourceVideoStream();
    if (!video) {
        return mode == ZuConversionSettings::Enabled && !keep && !automatic ? bitrate : 0;
    }
    const int sourceKbits = int(video->bitRate() / 1024);
    if (mode == ZuConversionSettings::Copy) {
        return sourceKbits;
    }
    if (mode != ZuConversionSettings::Enabled) {
        return 0;
    }
    if (keep || (automatic && p_automaticAsSource)) {
        return sourceKbits;
    }
    return automatic ? 0 : bitrate;
}

qint64 ZuMedia::outputDuration(bool p_useRange, bool p_useCutClip) const
{
    if (p_useCutClip && m_cutClip) {
        return m_cutClip->duration();
    }
    return p_useRange ? m_state.rangeDuration : m_state.duration;
}

void ZuMedia::setOutputStreamEnabled(int p_index, bool p_enabled)
{
    if (p_index < 0 || p_index >= m_outputStreams.size()) {
        return;
    }
    ZuMediaStreamInfo *stream = m_outputStreams.at(p_index);
    if (stream->isEnabled() == p_enabled) {
        return;
    }
    stream->setEnabled(p_enabled);
    emit sDstConvertParameterChanged();
}

void ZuMedia::setRange(qint64 p_start, qint64 p_end)
{
    m_state.rangeStart = p_start;
    m_state.rangeEnd = p_end;
    m_state.rangeDuration = p_end - p_start;
}

void ZuMedia::addExternalStream(ZuMediaStreamInfo *p_stream)
{
    if (!p_stream) {
        return;
    }
    p_stream->setListIndex(m_outputStreams.size());
    int *outputCount = nullptr;
    int *addedCount = nullptr;
    switch (streamKind(p_stream)) {
    case KindVideo:
        outputCount = &m_state.outputVideoStreamCount;
        addedCount = &m_state.addedVideoStreamCount;
        break;
    case KindAudio:
        outputCount = &m_state.outputAudioStreamCount;
        addedCount = &m_state.addedAudioStreamCount;
        break;
    case KindSubtitle:
        outputCount = &m_state.outputSubtitleStreamCount;
        addedCount = &m_state.addedSubtitleStreamCount;
        break;
    case KindUnknown:
        break;
    }
    if (outputCount) {
        p_stream->setMediaTypeIndex((*outputCount)++);
        ++*addedCount;
    }
    p_stream->setExternal(true);
    // Every added stream is an input of its own, even when several come from one file.
    p_stream->setInputIndex(m_state.nextInputIndex++);
    m_outputStreams.append(p_stream);
    emit sDstConvertParameterChanged();
}

void ZuMedia::updateOutputStreamIndices()
{
    for (ZuMediaStreamInfo *stream : qAsConst(m_outputStreams)) {
        stream->setOutputIndex(-1);
        stream->setOutputTypeIndex(-1);
    }
    int outputIndex = 0;
    for (const StreamKind kind : {KindVideo, KindAudio, KindSubtitle}) {
        int typeIndex = 0;
        for (ZuMediaStreamInfo *stream : qAsConst(m_outputStreams)) {
            if (stream->isEnabled() && streamKind(stream) == kind) {
                stream->setOutputIndex(outputIndex++);
                stream->setOutputTypeIndex(typeIndex++);
            }
        }
    }
}

void ZuMedia::setSubtitleStampEnabled(bool p_enabled)
{
    if (m_state.subtitleStampEnabled == p_enabled) {
        return;
    }
    m_state.subtitleStampEnabled = p_enabled;
    emit sDstConvertParameterChanged();
}

void ZuMedia::setCutClip(const ZuMediaCutClip *p_clip)
{
    // Copied before the old clip goes: the clip given may be this media's own (a clone's
    // bare clip is handed back to point it at its media).
    ZuMediaCutClip *copy = p_clip ? p_clip->clone(false, false, true) : nullptr;
    if (copy) {
        copy->setMedia(this);
    }
    delete m_cutClip;
    m_cutClip = copy;
    emit sDstConvertParameterChanged();
}

void ZuMedia::setVideoEditingSettings(const ZuVideoEditingSettings &p_settings, bool p_fitCutoutToFrame,
                                      bool p_resetCutout)
{
    m_state.videoEditingSettings = p_settings;
    if (p_resetCutout) {
        m_state.videoEditingSettings.resetCutoutRect(this);
    }
    if (p_fitCutoutToFrame) {
        m_state.videoEditingSettings.constrainCutoutRect(this);
    }
}

void ZuMedia::writeWatermarkImageFile() const
{
    m_state.videoEditingSettings.writeWatermarkImageFile();
}

void ZuMedia::removeWatermarkImageFile() const
{
    m_state.videoEditingSettings.removeWatermarkImageFile();
}

void ZuMedia::deletePreviewImageHelper()
{
    if (m_previewImageHelper) {
        disconnect(m_previewImageHelper, nullptr, this, nullptr);
        delete m_previewImageHelper;
        m_previewImageHelper = nullptr;
    }
}

void ZuMedia::moveToThreadDeep(QThread *p_thread)
{
    moveToThread(p_thread);
    childList().moveToThread(p_thread);
    // Source and output lists may share nothing, but a stream moved twice is harmless.
    for (ZuMediaStreamInfo *stream : m_sourceStreams) {
        stream->moveToThread(p_thread);
    }
    for (ZuMediaStreamInfo *stream : m_outputStreams) {
        stream->moveToThread(p_thread);
    }
    if (m_cutClip) {
        m_cutClip->moveToThread(p_thread);
    }
}

void ZuMedia::generatePreviewImage()
{
    if ((m_previewImageHelper && m_previewImageHelper->isBusy()) || m_previewState != PreviewStatePending) {
        return;
    }
    m_previewState = PreviewStateGenerating;
    deletePreviewImageHelper();
    m_previewImageHelper = new ZuFFHelper::ZuFFPreviewImageHelper;
    connect(m_previewImageHelper, &ZuFFHelper::ZuFFPreviewImageHelper::sPreviewTaken, this,
            &ZuMedia::onPreviewTaken);
    // A refused request answers at once, and the answer deletes the grabber: touch nothing after.
    m_previewImageHelper->takePreview(m_state.location, 100, 80, 25);
}

void ZuMedia::onPreviewTaken(bool p_success, QImage *p_image)
{
    m_previewState = PreviewStateDone;
    if (p_success && p_image && !p_image->isNull()) {
        setPreviewImage(p_image);
    } else {
        delete p_image;
    }
    deletePreviewImageHelper();
    emit sVideoPreviewGeneratingDone();
}
