#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include "presets/ZuConversionSettings.h"
#include "presets/ZuConversionSettingsValueLists.h"
#include "presets/ZuPresetTexts.h"

class QComboBox;
class QTimer;
class ZuComboBox;
class ZuConversionPresetChooseDialog;
class ZuConversionPresetSaveDialog;
class ZuConversionSettingPresetDatabase;
namespace Ui {
class ZuConversionSettingsEditDialog;
}

// The window in which the user edits one conversion target: its format and extension, and
// for video, audio and subtitles the mode, the codec and the numbers. It is not modal and
// deletes itself when it closes; when it closes with applying it reports the edited record
// once through sApplied.
class ZuConversionSettingsEditDialog : public QDialog
{
    Q_OBJECT
public:
    // The settings are copied: the caller may replace or delete its record while the window
    // is open. Null settings open the default record without a preset.
    ZuConversionSettingsEditDialog(QWidget *parent, bool readOnly, const QString &presetName,
                                   const ZuConversionSettings *settings);
    ~ZuConversionSettingsEditDialog() override;

    bool isReadOnly() const { return m_readOnly; }
    void setApplyToAllEnabled(bool p_enabled);
    // Labels the apply button "Apply to selected" (true) or "Accept" (false).
    void setApplyToSelectedMode(bool p_selected);

    // What the window edits now, and the preset its preset box stands for ("" for none).
    const ZuConversionSettings &settings() const { return m_settings; }
    QString presetName() const;
    // A change check is pending: the window does not close, save or restore meanwhile.
    bool isChangeCheckPending() const { return m_changeTimer != nullptr; }
    // The edited record or the preset differ from what the window was opened with.
    bool isChanged() const { return m_changed; }

signals:
    // Emitted once, from the close handling, over a direct connection; the receiver runs
    // before the window deletes itself and may not delete it.
    void sApplied(ZuConversionSettingsEditDialog *p_dialog, QString p_presetName,
                  ZuConversionSettings p_settings, bool p_toAll);

protected:
    // Escape goes through the close handling too, so edits are never dropped unasked.
    void reject() override;
    void closeEvent(QCloseEvent *p_event) override;
    void changeEvent(QEvent *p_event) override;

private slots:
    void on_apply_clicked();
    void on_close_clicked();
    void on_restore_defaults_clicked();
    void on_preset_save_clicked();
    void on_preset_delete_clicked();
    void on_output_formats_currentIndexChanged(int p_index);
    void on_file_extensions_currentIndexChanged(int index);
    void on_video_mode_currentIndexChanged(int index);
    void on_audio_mode_currentIndexChanged(int index);
    void on_subtitle_mode_currentIndexChanged(int index);
    void on_video_codec_currentIndexChanged(int p_index);
    void on_audio_codec_currentIndexChanged(int p_index);
    void on_subtitle_codec_currentIndexChanged(int p_index);
    void on_video_frame_rate_currentIndexChanged(int p_index);
    void on_video_frame_rate_editTextChanged(QString p_text);
    void on_video_resolution_currentIndexChanged(int p_index);
    void on_video_resolution_editTextChanged(QString p_text);
    void on_video_aspect_ratio_currentIndexChanged(int p_index);
    void on_video_aspect_ratio_editTextChanged(QString p_text);
    void on_video_bitrate_currentIndexChanged(int p_index);
    void on_video_bitrate_editTextChanged(QString p_text);
    void on_audio_sample_rate_currentIndexChanged(int p_index);
    void on_audio_bitrate_currentIndexChanged(int p_index);
    void on_audio_bitrate_editTextChanged(QString p_text);
    void on_audio_channels_currentIndexChanged(int p_index);
    void on_apply_to_all_clicked();

private:
    using Kind = ZuConversionSettingsValueLists::Kind;

    // Connected in code, not by name: the form's "preset" box emits sClicked and the chooser
    // is no form object, so as slots these would make every opening warn.
    void on_preset_clicked();
    void on_preset_selected(QString p_presetName);

    void loadSettings(const QString &p_presetName, const ZuConversionSettings *p_settings);
    void setPresetItem(const QString &p_text, const QString &p_presetName);
    void setWindowTitleText();

    // The lists (fills, in the user-interface language).
    void fillOutputFormats();
    void fillFileExtensions();
    void updateFileExtensionHint();
    void fillVideoCodecs();
    void fillAudioCodecs();
    void fillSubtitleCodecs();
    void fillVideoResolutions();
    void fillVideoFrameRates();
    void fillVideoAspectRatios();
    void fillVideoBitrates();
    void fillAudioBitrates();
    void fillAudioSampleRates();
    void fillAudioChannels();
    void updateVideoGroup(bool p_supported, bool p_modeEnabled);
    void updateAudioGroup(bool p_supported, bool p_modeEnabled);
    void updateSubtitleGroup(bool p_supported, bool p_modeEnabled);
    // The widgets of one stream group and the fills of its value lists, in fill order.
    struct GroupWidgets
    {
        QWidget *box;
        QComboBox *mode;
        QWidget *modeLabel;
        QList<QWidget *> values;
        QList<QComboBox *> lists;
        QList<void (ZuConversionSettingsEditDialog::*)()> fills;
    };
    void updateGroup(const GroupWidgets &p_group, qint32 p_mode, bool p_supported, bool p_modeEnabled);
    void updateGroups(const ZuFFHelper::ZuFFFormatInfo *p_format, bool p_forceEnabled);
    using ListBuilder = ZuConversionSettingsValueLists::List (*)(const ZuFFHelper::ZuFFCatalog &,
                                                                 const ZuConversionSettings &);
    void fillWith(QComboBox *p_box, ListBuilder p_builder);
    static const ZuFFHelper::ZuFFCatalog *catalog();
    static ZuConversionSettingPresetDatabase *presetDatabase();
    // The format the format list shows, and the one the record names.
    const ZuFFHelper::ZuFFFormatInfo *selectedFormat() const;
    const ZuFFHelper::ZuFFFormatInfo *recordFormat() const;
    // Puts the entries into the box; the selection (or typed text) is set last, with the
    // box's handlers running, so the record receives exactly what the list shows.
    void applyList(QComboBox *p_box, const ZuConversionSettingsValueLists::List &p_list);
    void modeChanged(Kind p_kind, QComboBox *p_list, int p_index);
    void codecChanged(Kind p_kind, QComboBox *p_list, int p_index,
                      const ZuFFHelper::ZuFFFormatInfo *p_format);
    bool bitrateChanged(ZuComboBox *p_list, int p_index, const QVector<qint32> &p_rates, qint32 *p_bitrate);
    // Untints the list when its typed text parsed, tints it otherwise; returns p_parsed.
    static bool typedTextRead(ZuComboBox *p_list, bool p_parsed);
    // Removes the invalid tint when the list has it.
    static void untint(ZuComboBox *p_list);

    // The 250 ms change check.
    void startChangeTimer();
    void stopChangeTimer();
    void restartChangeTimer();
    void checkForChanges();

    // The typed texts of the five editable lists, read as the lists show them now.
    bool parseVideoFrameRate(double *p_rate) const;
    bool parseVideoResolution(qint32 *p_width, qint32 *p_height) const;
    bool parseVideoAspectRatio(qint32 *p_num, qint32 *p_den) const;
    bool parseVideoBitrate(qint32 *p_bitrate) const;
    bool parseAudioBitrate(qint32 *p_bitrate) const;
    bool validate(bool p_silent);

    // Preset actions.
    void openPresetChooser(QWidget *p_button);
    void closePresetChooser();
    bool savePreset(const QString &p_name);
    bool saveDeveloperPreset(const ZuConversionPresetSaveDialog &p_dialog, const QString &p_name);
    void updatePresetIcon();
    // Warns and answers false when the user's presets file could not hold the preset: its
    // texts cannot be written, or the file has no room for it.
    bool hasRoomForUserPreset(const QString &p_name, const QString *p_description = nullptr,
                              const ZuPresetTexts::Translations *p_names = nullptr,
                              const ZuPresetTexts::Translations *p_descriptions = nullptr);
    // Asks before a preset of the chosen name is replaced.
    bool confirmOverwrite();
    // Writes the presets file after a save or a delete, so that a crash cannot take the
    // change back; warns when it cannot.
    void writePresetFile();

    void warn(const QString &p_title, const QString &p_text);

    Ui::ZuConversionSettingsEditDialog *ui;
    QString m_openingPresetName;
    ZuConversionSettings m_openingSettings;
    ZuConversionSettings m_settings;
    ZuConversionPresetChooseDialog *m_presetChooser = nullptr;
    QString m_shownPresetName;
    QString m_proposedSaveName;
    QTimer *m_changeTimer = nullptr;
    bool m_changed = false;
    bool m_applyRequested = false;
    bool m_toAll = false;
    bool m_readOnly = false;
    bool m_applyToSelected = false;
};
