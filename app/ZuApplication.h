#pragma once

#include <memory>

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QString>

class ZuAppSettings;
class ZuConversionSettingPresetDatabase;
class ZuPresetIconFactory;
class ZuLanguageEntry;
class ZuTerminationSignals;
namespace ZuFFHelper {
class ZuFFCatalog;
}

// The process's application object. It refuses a second running instance, prepares the
// folders the program writes to, initialises SDL and the FFmpeg libraries, and owns the
// objects every other part shares from start-up to shutdown.
class ZuApplication : public QApplication
{
    Q_OBJECT
public:
    ZuApplication(int &argc, char **argv);
    ~ZuApplication() override;

    // The application instance of the process, or null when there is none of this type.
    static ZuApplication *instance();

    // True when the program may run; false when it must end (another instance runs, SDL
    // cannot start).
    bool startUp();
    // Ends and collects the ffmpeg runs left, frees the shared objects and shuts SDL down;
    // called once, after the event loop has returned and every window is gone.
    void shutDown();

    static bool isAlreadyRunning();

    // Switches off the animated effects and installs the application style sheet.
    void setUpStyle();

    // The shared objects: present from a successful start-up until the shutdown.
    ZuAppSettings *settings() const { return m_settings.get(); }
    ZuFFHelper::ZuFFCatalog *ffCatalog() const { return m_ffCatalog.get(); }
    ZuConversionSettingPresetDatabase *presetDatabase() const { return m_presetDatabase.get(); }
    ZuPresetIconFactory *presetIconFactory() const { return m_presetIconFactory.get(); }

    QString appDataPath() const { return m_appDataPath; }
    QString appDataFilePath(const QString &p_fileName) const;
    QString documentsPath() const { return m_documentsPath; }
    QString documentsFilePath(const QString &p_fileName) const;
    static QString applicationFolderPath();
    static QString applicationFolderFilePath(const QString &p_fileName);
    static QString currentFolderPath();
    static QString currentFolderFilePath(const QString &p_fileName);

    static QIcon applicationFileIcon();

    // Turns a dialog or main window whose form is set up into a frameless window under the
    // program's own title bar; the form's layout moves unchanged into a content widget below
    // the bar. False for a null window.
    static bool decorateWindow(QWidget *p_window);

    // The user-interface languages: the translation files found in the "language" folder
    // beside the program, or else in the working folder, and the one in use. Qt's own
    // catalogues come from the "translations" folder found the same way.
    void loadTranslations();
    // An empty code means the system's language. The code is stored in the settings even
    // when no translation has it.
    void setLanguage(const QString &p_code);
    QString currentLanguageCode() const;
    // The language preset and category texts are shown in: the current one, or English
    // while none is installed (the built-in presets' untranslated texts are German).
    QString presetTextLanguageCode() const;
    QString currentLanguageName() const;
    const QList<ZuLanguageEntry *> &languages() const { return m_languages; }

    bool isDeveloperMode() const { return m_developerMode; }
    void setDeveloperMode(bool p_on) { m_developerMode = p_on; }

    // How long the end waits for the global pool's workers (a conversion's file being given
    // its name) while it still holds the instance locks.
    static constexpr int kWorkerWaitLimitMs = 25000;
    // The exit status when a worker outlived that wait: the end lets the locks go and ends
    // the process without it. Not 0, since that file may be left without its name, nor the
    // 255 of a refused start: 74, which sysexits.h names EX_IOERR, for work on a file left
    // undone.
    static constexpr int kExitWorkerLeft = 74;

    // For tests: the application-data folder to use instead of the platform's. Must be set
    // before the start-up.
    void setAppDataPathOverride(const QString &p_path) { m_appDataPathOverride = p_path; }
    // For tests: shared objects given before the start-up are used instead of the ones it
    // would create; the application object takes ownership.
    void setSettings(ZuAppSettings *p_settings);
    void setFFCatalog(ZuFFHelper::ZuFFCatalog *p_catalog);
    void setPresetDatabase(ZuConversionSettingPresetDatabase *p_database);
    // For tests: a wait for the workers shorter than kWorkerWaitLimitMs.
    void setWorkerWaitLimit(int p_milliseconds) { m_workerWaitLimitMs = p_milliseconds; }

private:
    static QString filePathIn(const QString &p_folder, const QString &p_fileName);
    QString resolveAppDataPath() const;
    void onTerminationRequested(int p_signal);
    int languageIndexOf(const QString &p_code) const;
    void installLanguage(int p_index);
    void freeLanguages();

    QString m_appDataPath;
    QString m_documentsPath;
    QString m_appDataPathOverride;
    bool m_developerMode = false;
    bool m_sdlInitialised = false;
    int m_workerWaitLimitMs = kWorkerWaitLimitMs;
    std::unique_ptr<ZuTerminationSignals> m_terminationSignals;
    std::unique_ptr<ZuAppSettings> m_settings;
    std::unique_ptr<ZuFFHelper::ZuFFCatalog> m_ffCatalog;
    std::unique_ptr<ZuConversionSettingPresetDatabase> m_presetDatabase;
    std::unique_ptr<ZuPresetIconFactory> m_presetIconFactory;
    QList<ZuLanguageEntry *> m_languages;
    int m_currentLanguageIndex = -1;
};
