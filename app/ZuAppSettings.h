#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;
class QTimer;
class ZuConversionSettings;

// The user's settings for the whole program, kept in "settings.xml" in the
// application-data folder. Changes are written 10 seconds after the last change and
// once more when the live instance is deleted. A copy (for a settings dialog) has no
// file and never writes.
class ZuAppSettings : public QObject
{
    Q_OBJECT
public:
    explicit ZuAppSettings(const QString &p_filePath);
    ZuAppSettings(const ZuAppSettings &p_other);
    ZuAppSettings &operator=(const ZuAppSettings &) = delete;
    ~ZuAppSettings() override;

    double audioVolume() const { return m_audioVolume; }
    void setAudioVolume(double p_volume);
    bool audioMuted() const { return m_audioMuted; }
    void setAudioMuted(bool p_muted);
    QString outputFolder() const { return m_outputFolder; }
    void setOutputFolder(const QString &p_folder);
    // True when the output folder is set and is a folder; an empty setting would otherwise
    // pass as the working folder. The conversion start refuses to run without it.
    bool outputFolderExists() const;
    QString snapshotFolder() const { return m_snapshotFolder; }
    void setSnapshotFolder(const QString &p_folder);
    int snapshotFormat() const { return m_snapshotFormat; }
    void setSnapshotFormat(int p_format);
    QString lastUsedClipboardConvertPresetName() const { return m_lastUsedClipboardConvertPresetName; }
    void setLastUsedClipboardConvertPresetName(const QString &p_name);
    // Null when none is held.
    const ZuConversionSettings *lastUsedClipboardConvertSettings() const
    {
        return m_lastUsedClipboardConvertSettings.get();
    }
    void setLastUsedClipboardConvertSettings(const ZuConversionSettings *p_settings);
    int maxSimultanousRunningConvertTasks() const { return m_maxSimultanousRunningConvertTasks; }
    void setMaxSimultanousRunningConvertTasks(int p_count);
    int maxConvertThreadsPerTask() const { return m_maxConvertThreadsPerTask; }
    void setMaxConvertThreadsPerTask(int p_count);
    int conversionActionOnEnd() const { return m_conversionActionOnEnd; }
    void setConversionActionOnEnd(int p_action);
    int dvdConversionMode() const { return m_dvdConversionMode; }
    void setDvdConversionMode(int p_mode);
    bool showDvdConversionModeChooseDialogBeforeConvert() const
    {
        return m_showDvdConversionModeChooseDialogBeforeConvert;
    }
    void setShowDvdConversionModeChooseDialogBeforeConvert(bool p_show);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &p_code);
    int hardwareAccelerationMode() const { return m_hardwareAccelerationMode; }
    void setHardwareAccelerationMode(int p_mode);
    int mergeMethod() const { return m_mergeMethod; }
    void setMergeMethod(int p_method);

    // The names of the keys in the order of the file; with the flag, only the ten keys the
    // settings dialog edits.
    static QStringList keyNames(bool p_dialogKeysOnly = false);

    // Compares the ten keys the settings dialog edits.
    bool isEqualTo(const ZuAppSettings *p_other) const;
    // Takes the ten dialog keys from the other object through the setters.
    void copyFrom(const ZuAppSettings &p_other);
    // Resets the ten dialog keys through the setters.
    void restoreDefaults();

    // A file that exists but cannot be read, or whose values could not be written back, is
    // moved aside as "settings.xml.bad" (or ".bad.1", ...), so the next save does not
    // replace what the user had; when it cannot be moved, nothing is ever written over it.
    // Elements and attributes the settings do not know are ignored.
    bool load();
    // Writes the file through a temporary file that replaces it only when complete, so a
    // failed or interrupted write leaves the previous settings in place.
    bool save();
    void restartSaveTimer();

    QString filePath() const { return m_filePath; }
    // Detaches the object from its file: nothing is written from now on, not even when it
    // is deleted. Used when the start-up fails after the settings were loaded.
    void forgetFile();
    bool isSavePending() const;
    // For tests: the delay between the last change and the write (10000 ms).
    void setSaveDelay(int p_milliseconds) { m_saveDelay = p_milliseconds; }

signals:
    void sAudioVolumeChanged(double p_volume);
    void sAudioMutedChanged(bool p_muted);
    void sOutputFolderChanged(QString p_folder);

private:
    // One key of the file: how it is written, read (silently), copied with the object,
    // copied through its setter, and compared.
    struct Key
    {
        QString name;
        bool dialogKey = false;
        std::function<void(const ZuAppSettings &, QDomElement &)> write;
        std::function<void(ZuAppSettings &, const QDomElement &)> read;
        std::function<void(ZuAppSettings &, const ZuAppSettings &)> assign;
        std::function<void(ZuAppSettings &, const ZuAppSettings &)> copy;
        std::function<bool(const ZuAppSettings &, const ZuAppSettings &)> equal;
    };
    static const std::vector<Key> &keys();

    void setDefaultFolders();
    // The file's content as save() writes it.
    QDomDocument document() const;
    // Takes the values of a read file's Setting elements, silently.
    void apply(const QDomDocument &p_document);
    // Whether the key's element can be written so that it reads back as it is.
    static bool isWritable(const QDomElement &p_setting);
    bool isWritable(const Key &p_key) const;
    template <typename T> bool change(T &p_field, const T &p_value);

    QString m_filePath;
    QTimer *m_saveTimer = nullptr;
    int m_saveDelay = 10000;
    // Set when an unreadable file could not be moved aside: it is never written over.
    bool m_fileProtected = false;

    double m_audioVolume = 1.0;
    bool m_audioMuted = false;
    QString m_outputFolder;
    QString m_snapshotFolder;
    int m_snapshotFormat = 0;
    QString m_lastUsedClipboardConvertPresetName;
    std::unique_ptr<ZuConversionSettings> m_lastUsedClipboardConvertSettings;
    int m_maxSimultanousRunningConvertTasks = 1;
    int m_maxConvertThreadsPerTask = 0;
    int m_conversionActionOnEnd = 0;
    int m_dvdConversionMode = 1;
    bool m_showDvdConversionModeChooseDialogBeforeConvert = true;
    QString m_languageCode;
    int m_hardwareAccelerationMode = 2;
    int m_mergeMethod = 1;
};
