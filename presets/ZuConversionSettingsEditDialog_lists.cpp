/*
 * Fills the window's combo boxes from the FFmpeg catalogue and turns the user's choices back into
 * fields of m_settings. Each fill asks ZuConversionSettingsValueLists for a List built from the
 * catalogue and the current record and puts it in with applyList, whose final selection fires the
 * box's handler, so the record takes what the list shows. Each handler ignores disabled boxes and
 * index -1, decodes the item's data (a value, an index into a catalogue table, or -1/-2 for keep
 * original/automatic) into the record, and restarts the change timer. updateGroups and updateGroup
 * enable the video, audio and subtitle groups by what the format supports and by each mode, and
 * refill a group's lists only when it is active.
 */
#include "presets/ZuConversionSettingsEditDialog.h"

#include <QSignalBlocker>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "ui_ZuConversionSettingsEditDialog.h"

using ZuFFHelper::ZuFFCatalog;
using ZuFFHelper::ZuFFCodecInfo;
using ZuFFHelper::ZuFFFormatInfo;
using Lists = ZuConversionSettingsValueLists;

namespace {

// Background of an editable list whose typed text does not parse.
const QColor InvalidColor(247, 220, 185);

} // namespace

const ZuFFCatalog *ZuConversionSettingsEditDialog::catalog()
{
    const ZuApplication *app = ZuApplication::instance();
    // Null when no application object exists.
    return app ? app->ffCatalog() : nullptr;
}

const ZuFFFormatInfo *ZuConversionSettingsEditDialog::selectedFormat() const
{
    const ZuFFCatalog *formats = catalog();
    // The format list stores an index into the catalogue's format table as item data; a missing,
    // negative or out-of-range index gives null. While the format handler has not yet stored the
    // new name, this can differ from recordFormat.
    const QVariant index = ui->output_formats->currentData();
    if (!formats || !index.isValid() || index.toInt() < 0 || index.toInt() >= formats->formats().size()) {
        return nullptr;
    }
    return &formats->formats().at(index.toInt());
}

const ZuFFFormatInfo *ZuConversionSettingsEditDialog::recordFormat() const
{
    const ZuFFCatalog *formats = catalog();
    return formats ? formats->format(m_settings.DstFormatName) : nullptr;
}

void ZuConversionSettingsEditDialog::applyList(QComboBox *p_box, const Lists::List &p_list)
{
    {
        // The entries go in silently: a handler that saw the first entry become current
        // would write a value the record never held, and a codec handler would refill the
        // frame rates for a codec that is not the chosen one.
        const QSignalBlocker blocker(p_box);
        // Inside the blocker, clear and the first addItem would make row 0 current without telling
        // the handler; setting -1 silently afterwards makes the later selection of any row, row 0
        // included, a real change that fires the handler.
        p_box->clear();
        p_box->setEditable(p_list.editable);
        if (p_list.editable) {
            // Editable lists get no completer and never add typed text as an item, so typed values
            // stay text for the parse handlers.
            p_box->setCompleter(nullptr);
            p_box->setInsertPolicy(QComboBox::NoInsert);
        }
        for (const Lists::Entry &entry : p_list.entries) {
            p_box->addItem(entry.text, entry.value);
            if (!entry.toolTip.isEmpty()) {
                p_box->setItemData(p_box->count() - 1, entry.toolTip, Qt::ToolTipRole);
            }
        }
        // When the list gives neither a row nor a text, the box is left with no selection.
        if (p_list.currentRow >= 0 || p_list.editText.isEmpty()) {
            p_box->setCurrentIndex(-1);
        }
    }
    // Outside the blocker, so the handler runs: a row fires currentIndexChanged, a text fires
    // editTextChanged.
    if (p_list.currentRow >= 0) {
        p_box->setCurrentIndex(p_list.currentRow);
    } else if (!p_list.editText.isEmpty()) {
        p_box->setEditText(p_list.editText);
    }
}

void ZuConversionSettingsEditDialog::fillOutputFormats()
{
    if (const ZuFFCatalog *formats = catalog()) {
        applyList(ui->output_formats, Lists::outputFormats(*formats, m_settings));
    }
}

void ZuConversionSettingsEditDialog::fillFileExtensions()
{
    if (const ZuFFCatalog *formats = catalog()) {
        applyList(ui->file_extensions, Lists::fileExtensions(*formats, m_settings));
    }
}

void ZuConversionSettingsEditDialog::updateFileExtensionHint()
{
    // Example: an empty extension with an automatic extension of "mkv" shows "= *.mkv"; a chosen
    // extension clears the hint.
    if (!m_settings.DstFilenameExtension.isEmpty()) {
        ui->file_extensions_extra->clear();
    } else {
        ui->file_extensions_extra->setText(QStringLiteral("= *.%1").arg(m_settings.automaticFileExtension()));
    }
}

void ZuConversionSettingsEditDialog::fillWith(QComboBox *p_box, ListBuilder p_builder)
{
    // Shared by the value lists whose builder needs only the catalogue and the record; nothing
    // happens without a catalogue.
    if (const ZuFFCatalog *formats = catalog()) {
        applyList(p_box, p_builder(*formats, m_settings));
    }
}

void ZuConversionSettingsEditDialog::fillVideoResolutions()
{
    fillWith(ui->video_resolution, &Lists::videoResolutions);
}

void ZuConversionSettingsEditDialog::fillVideoFrameRates()
{
    fillWith(ui->video_frame_rate, &Lists::videoFrameRates);
}

void ZuConversionSettingsEditDialog::fillVideoAspectRatios()
{
    fillWith(ui->video_aspect_ratio, &Lists::videoAspectRatios);
}

void ZuConversionSettingsEditDialog::fillVideoBitrates()
{
    fillWith(ui->video_bitrate, &Lists::videoBitrates);
}

void ZuConversionSettingsEditDialog::fillAudioBitrates()
{
    fillWith(ui->audio_bitrate, &Lists::audioBitrates);
}

void ZuConversionSettingsEditDialog::fillAudioSampleRates()
{
    fillWith(ui->audio_sample_rate, &Lists::audioSampleRates);
}

void ZuConversionSettingsEditDialog::fillAudioChannels()
{
    fillWith(ui->audio_channels, &Lists::audioChannels);
}

void ZuConversionSettingsEditDialog::fillVideoCodecs()
{
    if (const ZuFFCatalog *formats = catalog()) {
        // Codec lists need the stream kind as well, so they do not go through fillWith.
        applyList(ui->video_codec, Lists::codecs(*formats, m_settings, Lists::Video));
    }
}

void ZuConversionSettingsEditDialog::fillAudioCodecs()
{
    if (const ZuFFCatalog *formats = catalog()) {
        applyList(ui->audio_codec, Lists::codecs(*formats, m_settings, Lists::Audio));
    }
}

void ZuConversionSettingsEditDialog::fillSubtitleCodecs()
{
    if (const ZuFFCatalog *formats = catalog()) {
        applyList(ui->subtitle_codec, Lists::codecs(*formats, m_settings, Lists::Subtitle));
    }
}

void ZuConversionSettingsEditDialog::updateGroup(const GroupWidgets &p_group, qint32 p_mode, bool p_supported,
                                                 bool p_modeEnabled)
{
    // The box, mode list and mode label follow support alone; the value widgets also need the
    // Enabled mode.
    p_group.box->setEnabled(p_supported);
    p_group.mode->setEnabled(p_supported);
    p_group.modeLabel->setEnabled(p_supported);
    for (QWidget *widget : p_group.values) {
        widget->setEnabled(p_supported && p_modeEnabled);
    }
    {
        // The record already holds this mode; its handler would only repeat this update.
        const QSignalBlocker blocker(p_group.mode);
        // The mode list's row is the Mode value itself (Enabled 0, Copy 1, Disabled 2), as
        // modeChanged stores the row as the mode; an unsupported kind shows no mode.
        p_group.mode->setCurrentIndex(p_supported ? p_mode : -1);
    }
    if (p_supported && p_modeEnabled) {
        // In an active group the fills run in the listed order, so the codec is chosen and stored
        // before the lists that depend on it are built.
        for (void (ZuConversionSettingsEditDialog::*fill)() : p_group.fills) {
            (this->*fill)();
        }
        return;
    }
    // Inactive groups lose their selections; their handlers ignore the -1 index, so the record
    // keeps its values.
    for (QComboBox *list : p_group.lists) {
        list->setCurrentIndex(-1);
    }
}

void ZuConversionSettingsEditDialog::updateVideoGroup(bool p_supported, bool p_modeEnabled)
{
    // The values list holds both the lists and their labels, so labels grey with their lists; the
    // codec fill comes first because the frame rate and resolution handlers read the stored codec.
    const GroupWidgets group{ui->groupbox_video,
                             ui->video_mode,
                             ui->label_video_mode,
                             {ui->video_codec, ui->video_frame_rate, ui->video_resolution,
                              ui->video_aspect_ratio, ui->video_bitrate, ui->label_video_codec,
                              ui->label_video_frame_rate, ui->label_video_resolution,
                              ui->label_video_aspect_ratio, ui->label_video_bitrate},
                             {ui->video_codec, ui->video_frame_rate, ui->video_resolution,
                              ui->video_aspect_ratio, ui->video_bitrate},
                             {&ZuConversionSettingsEditDialog::fillVideoCodecs,
                              &ZuConversionSettingsEditDialog::fillVideoFrameRates,
                              &ZuConversionSettingsEditDialog::fillVideoResolutions,
                              &ZuConversionSettingsEditDialog::fillVideoAspectRatios,
                              &ZuConversionSettingsEditDialog::fillVideoBitrates}};
    updateGroup(group, m_settings.DstVideoMode, p_supported, p_modeEnabled);
}

void ZuConversionSettingsEditDialog::updateAudioGroup(bool p_supported, bool p_modeEnabled)
{
    const GroupWidgets group{ui->groupbox_audio,
                             ui->audio_mode,
                             ui->label_audio_mode,
                             {ui->audio_codec, ui->audio_sample_rate, ui->audio_bitrate, ui->audio_channels,
                              ui->label_audio_codec, ui->label_audio_sample_rate, ui->label_audio_bitrate,
                              ui->label_audio_channels},
                             {ui->audio_codec, ui->audio_sample_rate, ui->audio_bitrate, ui->audio_channels},
                             {&ZuConversionSettingsEditDialog::fillAudioCodecs,
                              &ZuConversionSettingsEditDialog::fillAudioSampleRates,
                              &ZuConversionSettingsEditDialog::fillAudioBitrates,
                              &ZuConversionSettingsEditDialog::fillAudioChannels}};
    updateGroup(group, m_settings.DstAudioMode, p_supported, p_modeEnabled);
}

void ZuConversionSettingsEditDialog::updateSubtitleGroup(bool p_supported, bool p_modeEnabled)
{
    const GroupWidgets group{ui->groupbox_subtitle,   ui->subtitle_mode,
                             ui->label_subtitle_mode, {ui->subtitle_codec, ui->label_subtitle_codec},
                             {ui->subtitle_codec},    {&ZuConversionSettingsEditDialog::fillSubtitleCodecs}};
    updateGroup(group, m_settings.DstSubtitleMode, p_supported, p_modeEnabled);
}

void ZuConversionSettingsEditDialog::updateGroups(const ZuFFFormatInfo *p_format, bool p_forceEnabled)
{
    // p_forceEnabled activates every supported group whatever its stored mode; a null format
    // disables all three groups.
    updateVideoGroup(p_format && p_format->supportsVideo(),
                     p_forceEnabled || m_settings.DstVideoMode == ZuConversionSettings::Enabled);
    updateAudioGroup(p_format && p_format->supportsAudio(),
                     p_forceEnabled || m_settings.DstAudioMode == ZuConversionSettings::Enabled);
    updateSubtitleGroup(p_format && p_format->supportsSubtitles(),
                        p_forceEnabled || m_settings.DstSubtitleMode == ZuConversionSettings::Enabled);
}

void ZuConversionSettingsEditDialog::on_output_formats_currentIndexChanged(int p_index)
{
    // Skipped while loadSettings refills the list with the box disabled, and for the -1 index a
    // clear produces.
    if (!ui->output_formats->isEnabled() || p_index < 0) {
        return;
    }
    // Another format leaves the preset.
    setPresetItem(QString(), QString());
    m_shownPresetName.clear();
    m_proposedSaveName.clear();
    ui->preset_delete->setEnabled(false);

    const ZuFFFormatInfo *format = selectedFormat();
    if (!format) {
        return;
    }
    // A new format resets the extension to automatic, drops the codec names and sets all three
    // modes to Enabled; the numeric fields are kept and the lists are rebuilt around them.
    m_settings.DstFormatName = format->name;
    m_settings.DstFilenameExtension.clear();
    m_settings.DstVideoCodecName.clear();
    m_settings.DstAudioCodecName.clear();
    m_settings.DstSubtitleCodecName.clear();
    m_settings.DstVideoMode = ZuConversionSettings::Enabled;
    m_settings.DstAudioMode = ZuConversionSettings::Enabled;
    m_settings.DstSubtitleMode = ZuConversionSettings::Enabled;
    fillFileExtensions();
    updateGroups(format, true);
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::on_file_extensions_currentIndexChanged(int index)
{
    if (!ui->file_extensions->isEnabled() || index < 0) {
        return;
    }
    const ZuFFFormatInfo *format = recordFormat();
    if (!format) {
        return;
    }
    // Data -1 stands for the automatic extension (empty field); other values index the format's
    // extension list, and anything out of range leaves the record unchanged. Example: data 1 with
    // extensions {"mp4", "m4v"} stores "m4v".
    const int value = ui->file_extensions->itemData(index).toInt();
    if (value == -1) {
        m_settings.DstFilenameExtension.clear();
    } else if (value >= 0 && value < format->extensions.size()) {
        m_settings.DstFilenameExtension = format->extensions.at(value);
    } else {
        return;
    }
    updateFileExtensionHint();
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::modeChanged(Kind p_kind, QComboBox *p_list, int p_index)
{
    if (!p_list->isEnabled() || p_index < 0) {
        return;
    }
    const ZuFFFormatInfo *format = recordFormat();
    if (!format) {
        return;
    }
    // Support comes from the format the record names; only the Enabled mode activates the value
    // widgets and refills the group's lists.
    const bool supported = Lists::supports(*format, p_kind);
    if (p_kind == Lists::Video) {
        m_settings.DstVideoMode = p_index;
        updateVideoGroup(supported, p_index == ZuConversionSettings::Enabled);
    } else if (p_kind == Lists::Audio) {
        m_settings.DstAudioMode = p_index;
        updateAudioGroup(supported, p_index == ZuConversionSettings::Enabled);
    } else {
        m_settings.DstSubtitleMode = p_index;
        updateSubtitleGroup(supported, p_index == ZuConversionSettings::Enabled);
    }
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::on_video_mode_currentIndexChanged(int index)
{
    modeChanged(Lists::Video, ui->video_mode, index);
}

void ZuConversionSettingsEditDialog::on_audio_mode_currentIndexChanged(int index)
{
    modeChanged(Lists::Audio, ui->audio_mode, index);
}

void ZuConversionSettingsEditDialog::on_subtitle_mode_currentIndexChanged(int index)
{
    modeChanged(Lists::Subtitle, ui->subtitle_mode, index);
}

void ZuConversionSettingsEditDialog::codecChanged(Kind p_kind, QComboBox *p_list, int p_index,
                                                  const ZuFFFormatInfo *p_format)
{
    if (!p_list->isEnabled() || p_index < 0 || !p_format) {
        return;
    }
    // Item data indexes the format's accepted codecs for this kind, not the catalogue's full codec
    // table; a missing or out-of-range value changes nothing.
    const QVector<const ZuFFCodecInfo *> &accepted = Lists::acceptedCodecs(*p_format, p_kind);
    bool ok = false;
    const int value = p_list->itemData(p_index).toInt(&ok);
    if (!ok || value < 0 || value >= accepted.size()) {
        return;
    }
    const ZuFFCodecInfo *codec = accepted.at(value);
    p_list->setToolTip(codec->toString(false));
    if (p_kind == Lists::Video) {
        // Stored before the frame rates are rebuilt, since their list builder reads the codec from
        // the record.
        m_settings.DstVideoCodecName = codec->name;
        // The automatic extension may follow the video codec.
        fillVideoFrameRates();
        updateFileExtensionHint();
    } else if (p_kind == Lists::Audio) {
        m_settings.DstAudioCodecName = codec->name;
    } else {
        m_settings.DstSubtitleCodecName = codec->name;
    }
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::on_video_codec_currentIndexChanged(int p_index)
{
    codecChanged(Lists::Video, ui->video_codec, p_index, recordFormat());
}

void ZuConversionSettingsEditDialog::on_audio_codec_currentIndexChanged(int p_index)
{
    codecChanged(Lists::Audio, ui->audio_codec, p_index, recordFormat());
}

void ZuConversionSettingsEditDialog::on_subtitle_codec_currentIndexChanged(int p_index)
{
    codecChanged(Lists::Subtitle, ui->subtitle_codec, p_index, selectedFormat());
}

void ZuConversionSettingsEditDialog::on_video_frame_rate_currentIndexChanged(int p_index)
{
    if (!ui->video_frame_rate->isEnabled() || p_index < 0) {
        return;
    }
    untint(ui->video_frame_rate);
    // Item data is the frame rate itself, not an index; choosing a row clears any tint left by
    // typing.
    m_settings.DstVideoFrameRate = ui->video_frame_rate->itemData(p_index).toDouble();
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::on_video_resolution_currentIndexChanged(int p_index)
{
    ZuComboBox *list = ui->video_resolution;
    if (!list->isEnabled() || p_index < 0) {
        return;
    }
    untint(list);
    list->setToolTip(QString());
    // -1 and -2 go into both width and height; other data indexes a table chosen by the codec.
    const int value = list->itemData(p_index).toInt();
    if (value == ZuConversionSettings::Automatic || value == ZuConversionSettings::KeepOriginal) {
        m_settings.DstVideoResolutionX = m_settings.DstVideoResolutionY = value;
        restartChangeTimer();
        return;
    }
    const ZuFFFormatInfo *format = recordFormat();
    const ZuFFCodecInfo *codec = format ? format->videoCodec(m_settings.DstVideoCodecName) : nullptr;
    // Without a known codec a row cannot be decoded, so the record is left alone.
    if (!codec || value < 0) {
        return;
    }
    // A codec that takes any size uses the catalogue's screen resolutions, others their own size
    // list. Example: sizes {352x288, 704x576} and data 1 store 704 by 576 and show "704x576" as
    // tooltip.
    if (codec->anySize) {
        const auto &resolutions = catalog()->screenResolutions();
        if (value >= resolutions.size()) {
            return;
        }
        m_settings.DstVideoResolutionX = resolutions.at(value).width;
        m_settings.DstVideoResolutionY = resolutions.at(value).height;
        list->setToolTip(resolutions.at(value).toString(true));
    } else {
        if (value >= codec->sizes.size()) {
            return;
        }
        const QSize &size = codec->sizes.at(value);
        m_settings.DstVideoResolutionX = size.width();
        m_settings.DstVideoResolutionY = size.height();
        list->setToolTip(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    }
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::on_video_aspect_ratio_currentIndexChanged(int p_index)
{
    ZuComboBox *list = ui->video_aspect_ratio;
    if (!list->isEnabled() || p_index < 0) {
        return;
    }
    untint(list);
    // Like the resolution: -1 or -2 go into both fields, other data indexes the catalogue's aspect
    // ratio table for numerator and denominator.
    const int value = list->itemData(p_index).toInt();
    const auto &ratios = catalog()->aspectRatios();
    if (value == ZuConversionSettings::Automatic || value == ZuConversionSettings::KeepOriginal) {
        m_settings.DstVideoAspectRatioNum = m_settings.DstVideoAspectRatioDen = value;
    } else if (value >= 0 && value < ratios.size()) {
        m_settings.DstVideoAspectRatioNum = ratios.at(value).num;
        m_settings.DstVideoAspectRatioDen = ratios.at(value).den;
    } else {
        return;
    }
    restartChangeTimer();
}

bool ZuConversionSettingsEditDialog::bitrateChanged(ZuComboBox *p_list, int p_index,
                                                    const QVector<qint32> &p_rates, qint32 *p_bitrate)
{
    if (!p_list->isEnabled() || p_index < 0) {
        return false;
    }
    untint(p_list);
    // Data is -1, -2 or an index into p_rates, whose entry is written through p_bitrate; the
    // result tells whether the record changed. Example: data 2 with rates {64, 128, 192} stores
    // 192.
    const int value = p_list->itemData(p_index).toInt();
    if (value == ZuConversionSettings::Automatic || value == ZuConversionSettings::KeepOriginal) {
        *p_bitrate = value;
    } else if (value >= 0 && value < p_rates.size()) {
        *p_bitrate = p_rates.at(value);
    } else {
        return false;
    }
    restartChangeTimer();
    return true;
}

void ZuConversionSettingsEditDialog::on_video_bitrate_currentIndexChanged(int p_index)
{
    bitrateChanged(ui->video_bitrate, p_index, catalog()->videoBitrates(), &m_settings.DstVideoBitrate);
}

void ZuConversionSettingsEditDialog::on_audio_bitrate_currentIndexChanged(int p_index)
{
    bitrateChanged(ui->audio_bitrate, p_index, catalog()->audioBitrates(), &m_settings.DstAudioBitrate);
}

void ZuConversionSettingsEditDialog::on_audio_sample_rate_currentIndexChanged(int p_index)
{
    if (!ui->audio_sample_rate->isEnabled() || p_index < 0) {
        return;
    }
    untint(ui->audio_sample_rate);
    // Item data is the sample rate itself.
    m_settings.DstAudioSampleRate = ui->audio_sample_rate->itemData(p_index).toInt();
    restartChangeTimer();
}

void ZuConversionSettingsEditDialog::on_audio_channels_currentIndexChanged(int p_index)
{
    if (!ui->audio_channels->isEnabled() || p_index < 0) {
        return;
    }
    untint(ui->audio_channels);
    // A non-zero layout mask selects ChannelLayoutFromBits with that mask. Rows with a zero mask
    // map to the row minus 2: row 0 gives -2 (Automatic), row 1 gives -1 (KeepOriginal).
    const quint64 mask = ui->audio_channels->itemData(p_index).toULongLong();
    if (mask != 0) {
        m_settings.DstAudioChannels = ZuConversionSettings::ChannelLayoutFromBits;
        m_settings.DstAudioChannelLayoutBits = mask;
    } else {
        m_settings.DstAudioChannelLayoutBits = 0;
        m_settings.DstAudioChannels = p_index - 2;
    }
    restartChangeTimer();
}

// The typed texts: a text that parses is stored; one that does not tints its list and
// leaves the record as it was.
void ZuConversionSettingsEditDialog::on_video_frame_rate_editTextChanged(QString)
{
    if (!ui->video_frame_rate->isEnabled()) {
        return;
    }
    double rate = 0;
    if (typedTextRead(ui->video_frame_rate, parseVideoFrameRate(&rate))) {
        m_settings.DstVideoFrameRate = rate;
        restartChangeTimer();
    }
}

void ZuConversionSettingsEditDialog::on_video_resolution_editTextChanged(QString)
{
    if (!ui->video_resolution->isEnabled()) {
        return;
    }
    // The tooltip of a chosen row no longer applies once a size is typed.
    ui->video_resolution->setToolTip(QString());
    qint32 width = 0;
    qint32 height = 0;
    if (typedTextRead(ui->video_resolution, parseVideoResolution(&width, &height))) {
        m_settings.DstVideoResolutionX = width;
        m_settings.DstVideoResolutionY = height;
        restartChangeTimer();
    }
}

void ZuConversionSettingsEditDialog::on_video_aspect_ratio_editTextChanged(QString)
{
    if (!ui->video_aspect_ratio->isEnabled()) {
        return;
    }
    qint32 num = 0;
    qint32 den = 0;
    if (typedTextRead(ui->video_aspect_ratio, parseVideoAspectRatio(&num, &den))) {
        m_settings.DstVideoAspectRatioNum = num;
        m_settings.DstVideoAspectRatioDen = den;
        restartChangeTimer();
    }
}

void ZuConversionSettingsEditDialog::on_video_bitrate_editTextChanged(QString)
{
    if (!ui->video_bitrate->isEnabled()) {
        return;
    }
    qint32 bitrate = 0;
    if (typedTextRead(ui->video_bitrate, parseVideoBitrate(&bitrate))) {
        m_settings.DstVideoBitrate = bitrate;
        restartChangeTimer();
    }
}

void ZuConversionSettingsEditDialog::on_audio_bitrate_editTextChanged(QString)
{
    if (!ui->audio_bitrate->isEnabled()) {
        return;
    }
    qint32 bitrate = 0;
    if (typedTextRead(ui->audio_bitrate, parseAudioBitrate(&bitrate))) {
        m_settings.DstAudioBitrate = bitrate;
        restartChangeTimer();
    }
}

void ZuConversionSettingsEditDialog::untint(ZuComboBox *p_list)
{
    // Setting even an empty style sheet repolishes the box, which is slow with the
    // application's style sheet, and the fills call the handlers often.
    if (!p_list->styleSheet().isEmpty()) {
        p_list->resetBackgroundColor();
    }
}

bool ZuConversionSettingsEditDialog::typedTextRead(ZuComboBox *p_list, bool p_parsed)
{
    if (p_parsed) {
        untint(p_list);
    } else {
        p_list->setBackgroundColor(InvalidColor);
    }
    return p_parsed;
}

bool ZuConversionSettingsEditDialog::parseVideoFrameRate(double *p_rate) const
{
    // The parsers read the box's current text, which for a chosen row is the row's own text, so
    // validate checks chosen rows and typed values alike.
    return Lists::parseFrameRate(ui->video_frame_rate->currentText(), p_rate);
}

bool ZuConversionSettingsEditDialog::parseVideoResolution(qint32 *p_width, qint32 *p_height) const
{
    return Lists::parseResolution(ui->video_resolution->currentText(), p_width, p_height);
}

bool ZuConversionSettingsEditDialog::parseVideoAspectRatio(qint32 *p_num, qint32 *p_den) const
{
    return Lists::parseAspectRatio(ui->video_aspect_ratio->currentText(), p_num, p_den);
}

bool ZuConversionSettingsEditDialog::parseVideoBitrate(qint32 *p_bitrate) const
{
    return Lists::parseBitrate(ui->video_bitrate->currentText(), p_bitrate);
}

bool ZuConversionSettingsEditDialog::parseAudioBitrate(qint32 *p_bitrate) const
{
    return Lists::parseBitrate(ui->audio_bitrate->currentText(), p_bitrate);
}

bool ZuConversionSettingsEditDialog::validate(bool p_silent)
{
    double rate = 0;
    qint32 first = 0;
    qint32 second = 0;
    QString message;
    // Only enabled editable lists are checked, in window order, and only the first failure is
    // reported; the record is not touched. Lists of an inactive group are disabled, so their text
    // is never checked.
    if (ui->video_frame_rate->isEnabled() && !parseVideoFrameRate(&rate)) {
        message = tr("Please input a valid video frame rate.\nFor example \"25\", \"25.3\" or \"25 fps\".");
    } else if (ui->video_resolution->isEnabled() && !parseVideoResolution(&first, &second)) {
        message = tr("Please input a valid video resolution.\nFor example \"800x600\" or \"1920x1080\".");
    } else if (ui->video_aspect_ratio->isEnabled() && !parseVideoAspectRatio(&first, &second)) {
        message = tr("Please input a valid video aspect ratio.\nFor example \"4:3\" or \"16:9\".");
    } else if (ui->video_bitrate->isEnabled() && !parseVideoBitrate(&first)) {
        message = tr("Please input a valid video bit rate.\nFor example \"1000\" or \"2500 Kbps\".");
    } else if (ui->audio_bitrate->isEnabled() && !parseAudioBitrate(&first)) {
        message = tr("Please input a valid audio bit rate.\nFor example \"160\" or \"512 Kbps\".");
    } else {
        return true;
    }
    // p_silent suppresses the warning but still gives false.
    if (!p_silent) {
        warn(tr("Error"), message);
    }
    return false;
}
