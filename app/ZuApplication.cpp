#include "app/ZuApplication.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include <QDialog>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtDebug>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFProcess.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuAppSettings.h"
#include "app/ZuFilePathHelper.h"
#include "app/ZuLanguageEntry.h"
#include "app/ZuStyleSheet.h"
#include "platform/ZuDisplayPlatform.h"
#include "platform/ZuSingleInstance.h"
#include "platform/ZuTerminationSignals.h"
#include "player/VideoState.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuPresetIconFactory.h"

ZuApplication::ZuApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_terminationSignals(std::make_unique<ZuTerminationSignals>())
{
    // Installed first, so a request to end that arrives during the start-up is served as
    // soon as the event loop runs.
    connect(m_terminationSignals.get(), &ZuTerminationSignals::sTerminationRequested, this,
            &ZuApplication::onTerminationRequested);
}

ZuApplication::~ZuApplication()
{
    // Only reached with shared objects still alive when a test skipped the shutdown.
    m_ffCatalog.reset();
    m_settings.reset();
    m_presetDatabase.reset();
    m_presetIconFactory.reset();
    freeLanguages();
    // No event loop serves the handler any more: from here on a logout or kill ends the
    // process at once, also while it waits below.
    m_terminationSignals.reset();
    // A conversion's worker may still be giving a finished file its name; the base class
    // would wait for it only after the lock is gone, when a new instance may already run.
    if (!QThreadPool::globalInstance()->waitForDone(m_workerWaitLimitMs)) {
        qWarning().nospace() << "a converted file was still being given its name after "
                             << m_workerWaitLimitMs / 1000.0 << " s; ending without waiting for it";
        // Before the end: the kernel closes the descriptors only once every thread has left,
        // which a thread stuck in a file system call may never do.
        ZuSingleInstance::release();
        std::fflush(nullptr);
        // The base class would wait for that worker again, without a bound.
        std::_Exit(kExitWorkerLeft);
    }
    ZuSingleInstance::release();
}

void ZuApplication::setSettings(ZuAppSettings *p_settings)
{
    m_settings.reset(p_settings);
}

void ZuApplication::setFFCatalog(ZuFFHelper::ZuFFCatalog *p_catalog)
{
    m_ffCatalog.reset(p_catalog);
}

void ZuApplication::setPresetDatabase(ZuConversionSettingPresetDatabase *p_database)
{
    m_presetDatabase.reset(p_database);
}

ZuApplication *ZuApplication::instance()
{
    return qobject_cast<ZuApplication *>(QCoreApplication::instance());
}

QString ZuApplication::resolveAppDataPath() const
{
    return m_appDataPathOverride.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                           : QDir::cleanPath(m_appDataPathOverride);
}

bool ZuApplication::isAlreadyRunning()
{
    const ZuApplication *app = instance();
    const QString folder =
        app ? app->resolveAppDataPath() : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return ZuSingleInstance::isHeldByAnotherInstance(folder);
}

bool ZuApplication::startUp()
{
    if (isAlreadyRunning()) {
        return false;
    }
    setUpStyle();

    m_appDataPath = resolveAppDataPath();
    QString folder;
    QString baseName;
    QString suffix;
    ZuFilePathHelper::splitPath(m_appDataPath, folder, baseName, suffix);
    m_documentsPath =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator() + baseName;

    // On a fresh home ~/.local/share or ~/Documents may not exist yet: create whole paths.
    for (const QString &path :
         {m_appDataPath, m_documentsPath, documentsFilePath(QStringLiteral("snapshots")),
          documentsFilePath(QStringLiteral("output"))}) {
        if (!QDir().mkpath(path)) {
            qWarning() << "cannot create the folder" << path;
        }
    }

    if (!m_settings) {
        m_settings = std::make_unique<ZuAppSettings>(appDataFilePath(QStringLiteral("settings.xml")));
    }

    ZuDisplayPlatform::configureSdl(platformName());
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
        qWarning() << "SDL_Init failed:" << SDL_GetError();
        QMessageBox::warning(nullptr, tr("Error"), tr("Could not initialize SDL."));
        // The program ends without saving anything.
        m_settings->forgetFile();
        m_settings.reset();
        return false;
    }
    m_sdlInitialised = true;
    ZuFFVideoPlayer::VideoState::createAudioDeviceMutex();

    avdevice_register_all();
    avformat_network_init();
    // After the device registration: the format scan has to meet the device outputs to
    // leave them out.
    if (!m_ffCatalog) {
        m_ffCatalog = std::make_unique<ZuFFHelper::ZuFFCatalog>();
    }
    if (!m_presetDatabase) {
        m_presetDatabase = std::make_unique<ZuConversionSettingPresetDatabase>();
    }
    m_presetIconFactory = std::make_unique<ZuPresetIconFactory>();
    loadTranslations();
    return true;
}

void ZuApplication::setUpStyle()
{
    for (Qt::UIEffect effect : {Qt::UI_FadeMenu, Qt::UI_AnimateMenu, Qt::UI_AnimateCombo,
                                Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip, Qt::UI_AnimateToolBox}) {
        setEffectEnabled(effect, false);
    }
    const QString sheet = ZuStyleSheet::load(QStringLiteral(":/ZuStyle/ZuAppStyles.qss"));
    if (!sheet.isNull()) {
        setStyleSheet(sheet);
    }
}

void ZuApplication::shutDown()
{
    // The ffmpeg runs stopped with the windows are collected now: nothing reaps once the
    // event loop has returned, and the end of the application object waits for the
    // conversion's workers, which may still be putting a file on the disk.
    ZuFFHelper::ZuFFProcess::endAll();
    m_ffCatalog.reset();
    // Deleting the settings writes them; deleting the preset database writes the user's
    // presets.
    m_settings.reset();
    m_presetDatabase.reset();
    m_presetIconFactory.reset();
    freeLanguages();
    ZuFFVideoPlayer::VideoState::destroyAudioDeviceMutex();
    if (m_sdlInitialised) {
        SDL_Quit();
        avformat_network_deinit();
        m_sdlInitialised = false;
    }
}

void ZuApplication::onTerminationRequested(int p_signal)
{
    qInfo() << "ending on signal" << p_signal;
    // Modal dialogs run nested event loops: close them from the top down so their callers
    // return, then close the windows and leave the main loop for the normal shutdown.
    for (int guard = 0; guard < 64; ++guard) {
        QWidget *modal = activeModalWidget();
        if (!modal) {
            break;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        if (modal->isVisible()) {
            modal->hide();
        }
    }
    closeAllWindows();
    quit();
}

QString ZuApplication::filePathIn(const QString &p_folder, const QString &p_fileName)
{
    return QDir::cleanPath(p_folder + QDir::separator() + p_fileName);
}

QString ZuApplication::appDataFilePath(const QString &p_fileName) const
{
    return filePathIn(m_appDataPath, p_fileName);
}

QString ZuApplication::documentsFilePath(const QString &p_fileName) const
{
    return filePathIn(m_documentsPath, p_fileName);
}

QString ZuApplication::applicationFolderPath()
{
    return QCoreApplication::applicationDirPath();
}

QString ZuApplication::applicationFolderFilePath(const QString &p_fileName)
{
    return filePathIn(applicationFolderPath(), p_fileName);
}

QString ZuApplication::currentFolderPath()
{
    return QDir::currentPath();
}

QString ZuApplication::currentFolderFilePath(const QString &p_fileName)
{
    return filePathIn(currentFolderPath(), p_fileName);
}

QIcon ZuApplication::applicationFileIcon()
{
    return QFileIconProvider().icon(QFileInfo(QCoreApplication::applicationFilePath()));
}
