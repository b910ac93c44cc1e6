#include "app/ZuAppSettings.h"

#include <cmath>

#include <QDomDocument>
#include <QTimer>

#include "app/ZuApplication.h"
#include "app/ZuXmlFile.h"
#include "presets/ZuConversionSettings.h"

namespace {

const QString kRoot = QStringLiteral("AppSettings");
const QString kSetting = QStringLiteral("Setting");
const QString kName = QStringLiteral("Name");
const QString kValue = QStringLiteral("Value");

double clampedVolume(double p_volume)
{
    if (std::isnan(p_volume) || p_volume < 0.0) {
        return 0.0;
    }
    return p_volume > 1.0 ? 1.0 : p_volume;
}

int clampedTaskCount(int p_count)
{
    return qBound(1, p_count, 10);
}

int clampedThreadCount(int p_count)
{
    return qBound(0, p_count, 64);
}

QString boolText(bool p_value)
{
    return p_value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ZuAppSettings::ZuAppSettings(const QString &p_filePath) : m_filePath(p_filePath)
{
    setDefaultFolders();
    if (!m_filePath.isEmpty()) {
        m_saveTimer = new QTimer;
        m_saveTimer->setSingleShot(true);
        m_saveTimer->setTimerType(Qt::VeryCoarseTimer);
        connect(m_saveTimer, &QTimer::timeout, this, &ZuAppSettings::save);
    }
    load();
}

ZuAppSettings::ZuAppSettings(const ZuAppSettings &p_other)
    : QObject()
    , m_audioVolume(p_other.m_audioVolume)
    , m_audioMuted(p_other.m_audioMuted)
    , m_outputFolder(p_other.m_outputFolder)
    , m_snapshotFolder(p_other.m_snapshotFolder)
    , m_snapshotFormat(p_other.m_snapshotFormat)
    , m_lastUsedClipboardConvertPresetName(p_other.m_lastUsedClipboardConvertPresetName)
    , m_maxSimultanousRunningConvertTasks(p_other.m_maxSimultanousRunningConvertTasks)
    , m_maxConvertThreadsPerTask(p_other.m_maxConvertThreadsPerTask)
    , m_conversionActionOnEnd(p_other.m_conversionActionOnEnd)
    , m_dvdConversionMode(p_other.m_dvdConversionMode)
    , m_showDvdConversionModeChooseDialogBeforeConvert(
          p_other.m_showDvdConversionModeChooseDialogBeforeConvert)
    , m_languageCode(p_other.m_languageCode)
    , m_hardwareAccelerationMode(p_other.m_hardwareAccelerationMode)
    , m_mergeMethod(p_other.m_mergeMethod)
{
    if (p_other.m_lastUsedClipboardConvertSettings) {
        m_lastUsedClipboardConvertSettings =
            std::make_unique<ZuConversionSettings>(*p_other.m_lastUsedClipboardConvertSettings);
    }
}

ZuAppSettings::~ZuAppSettings()
{
    if (m_saveTimer) {
        m_saveTimer->disconnect();
        m_saveTimer->stop();
        delete m_saveTimer;
        m_saveTimer = nullptr;
    }
    save();
}

void ZuAppSettings::setDefaultFolders()
{
    const ZuApplication *app = ZuApplication::instance();
    m_outputFolder = app ? app->documentsFilePath(QStringLiteral("output")) : QString();
    m_snapshotFolder = app ? app->documentsFilePath(QStringLiteral("snapshots")) : QString();
}

template <typename T> bool ZuAppSettings::change(T &p_field, const T &p_value)
{
    if (p_field == p_value) {
        return false;
    }
    p_field = p_value;
    restartSaveTimer();
    return true;
}

void ZuAppSettings::setAudioVolume(double p_volume)
{
    // Compared before clamping: 2.0 while 1.0 is held still counts as a change. A NaN
    // compares unequal to nothing and so changes nothing.
    if (!(p_volume < m_audioVolume) && !(m_audioVolume < p_volume)) {
        return;
    }
    m_audioVolume = clampedVolume(p_volume);
    restartSaveTimer();
    emit sAudioVolumeChanged(m_audioVolume);
}

void ZuAppSettings::setAudioMuted(bool p_muted)
{
    if (change(m_audioMuted, p_muted)) {
        emit sAudioMutedChanged(m_audioMuted);
    }
}

void ZuAppSettings::setOutputFolder(const QString &p_folder)
{
    if (change(m_outputFolder, p_folder)) {
        emit sOutputFolderChanged(m_outputFolder);
    }
}

void ZuAppSettings::setSnapshotFolder(const QString &p_folder)
{
    change(m_snapshotFolder, p_folder);
}

void ZuAppSettings::setSnapshotFormat(int p_format)
{
    change(m_snapshotFormat, p_format);
}

void ZuAppSettings::setLastUsedClipboardConvertPresetName(const QString &p_name)
{
    change(m_lastUsedClipboardConvertPresetName, p_name);
}

void ZuAppSettings::setLastUsedClipboardConvertSettings(const ZuConversionSettings *p_settings)
{
    const ZuConversionSettings *held = m_lastUsedClipboardConvertSettings.get();
    if (!held && !p_settings) {
        return;
    }
    if (held && p_settings && *held == *p_settings) {
        return;
    }
    m_lastUsedClipboardConvertSettings =
        p_settings ? std::make_unique<ZuConversionSettings>(*p_settings) : nullptr;
    restartSaveTimer();
}

void ZuAppSettings::setMaxSimultanousRunningConvertTasks(int p_count)
{
    change(m_maxSimultanousRunningConvertTasks, clampedTaskCount(p_count));
}

void ZuAppSettings::setMaxConvertThreadsPerTask(int p_count)
{
    change(m_maxConvertThreadsPerTask, clampedThreadCount(p_count));
}

void ZuAppSettings::setConversionActionOnEnd(int p_action)
{
    change(m_conversionActionOnEnd, p_action);
}

void ZuAppSettings::setDvdConversionMode(int p_mode)
{
    change(m_dvdConversionMode, p_mode);
}

void ZuAppSettings::setShowDvdConversionModeChooseDialogBeforeConvert(bool p_show)
{
    change(m_showDvdConversionModeChooseDialogBeforeConvert, p_show);
}

void ZuAppSettings::setLanguageCode(const QString &p_code)
{
    change(m_languageCode, p_code);
}

void ZuAppSettings::setHardwareAccelerationMode(int p_mode)
{
    change(m_hardwareAccelerationMode, p_mode);
}

void ZuAppSettings::setMergeMethod(int p_method)
{
    change(m_mergeMethod, p_method);
}

bool ZuAppSettings::isEqualTo(const ZuAppSettings *p_other) const
{
    if (!p_other) {
        return false;
    }
    return m_outputFolder == p_other->m_outputFolder && m_snapshotFolder == p_other->m_snapshotFolder &&
           m_snapshotFormat == p_other->m_snapshotFormat &&
           m_maxSimultanousRunningConvertTasks == p_other->m_maxSimultanousRunningConvertTasks &&
           m_maxConvertThreadsPerTask == p_other->m_maxConvertThreadsPerTask &&
           m_conversionActionOnEnd == p_other->m_conversionActionOnEnd &&
           m_dvdConversionMode == p_other->m_dvdConversionMode &&
           m_showDvdConversionModeChooseDialogBeforeConvert ==
               p_other->m_showDvdConversionModeChooseDialogBeforeConvert &&
           m_hardwareAccelerationMode == p_other->m_hardwareAccelerationMode &&
           m_mergeMethod == p_other->m_mergeMethod;
}

void ZuAppSettings::copyFrom(const ZuAppSettings &p_other)
{
    setOutputFolder(p_other.m_outputFolder);
    setSnapshotFolder(p_other.m_snapshotFolder);
    setSnapshotFormat(p_other.m_snapshotFormat);
    setMaxSimultanousRunningConvertTasks(p_other.m_maxSimultanousRunningConvertTasks);
    setMaxConvertThreadsPerTask(p_other.m_maxConvertThreadsPerTask);
    setConversionActionOnEnd(p_other.m_conversionActionOnEnd);
    setDvdConversionMode(p_other.m_dvdConversionMode);
    setShowDvdConversionModeChooseDialogBeforeConvert(
        p_other.m_showDvdConversionModeChooseDialogBeforeConvert);
    setHardwareAccelerationMode(p_other.m_hardwareAccelerationMode);
    setMergeMethod(p_other.m_mergeMethod);
}

void ZuAppSettings::restoreDefaults()
{
    const ZuAppSettings defaults{QString()};
    copyFrom(defaults);
}

void ZuAppSettings::restartSaveTimer()
{
    if (m_saveTimer) {
        m_saveTimer->stop();
        m_saveTimer->start(m_saveDelay);
    }
}

void ZuAppSettings::forgetFile()
{
    delete m_saveTimer;
    m_saveTimer = nullptr;
    m_filePath.clear();
}

bool ZuAppSettings::isSavePending() const
{
    return m_saveTimer && m_saveTimer->isActive();
}

bool ZuAppSettings::save()
{
    if (m_filePath.isEmpty()) {
        return false;
    }
    QDomElement root;
    QDomDocument document = ZuXmlFile::create(kRoot, root);
    const auto add = [&](const QString &p_name, const QString &p_value) {
        QDomElement setting = document.createElement(kSetting);
        setting.setAttribute(kName, p_name);
        setting.setAttribute(kValue, p_value);
        root.appendChild(setting);
        return setting;
    };

    add(QStringLiteral("audioVolume"), QString::number(m_audioVolume, 'g', 6));
    add(QStringLiteral("audioMuted"), boolText(m_audioMuted));
    add(QStringLiteral("outputFolder"), m_outputFolder);
    add(QStringLiteral("snapshotFolder"), m_snapshotFolder);
    add(QStringLiteral("snapshotFormat"), QString::number(m_snapshotFormat));
    add(QStringLiteral("lastUsedClipboardConvertPresetName"), m_lastUsedClipboardConvertPresetName);
    QDomElement clipboard = add(QStringLiteral("lastUsedClipboardConvertSettings"),
                                boolText(bool(m_lastUsedClipboardConvertSettings)));
    if (m_lastUsedClipboardConvertSettings) {
        m_lastUsedClipboardConvertSettings->writeToXmlElement(clipboard);
    }
    add(QStringLiteral("maxSimultanousRunningConvertTasks"),
        QString::number(m_maxSimultanousRunningConvertTasks));
    add(QStringLiteral("maxConvertThreadsPerTask"), QString::number(m_maxConvertThreadsPerTask));
    add(QStringLiteral("conversionActionOnEnd"), QString::number(m_conversionActionOnEnd));
    add(QStringLiteral("dvdConversionMode"), QString::number(m_dvdConversionMode));
    add(QStringLiteral("showDvdConversionModeChooseDialogBeforeConvert"),
        boolText(m_showDvdConversionModeChooseDialogBeforeConvert));
    add(QStringLiteral("languageCode"), m_languageCode);
    add(QStringLiteral("hardwareAccelerationMode"), QString::number(m_hardwareAccelerationMode));
    add(QStringLiteral("mergeMethod"), QString::number(m_mergeMethod));

    // The action after converting can power the computer off: a write cut short must never
    // leave a truncated file in place of the previous settings.
    return ZuXmlFile::write(document, m_filePath);
}

bool ZuAppSettings::load()
{
    if (m_filePath.isEmpty()) {
        return false;
    }
    QDomDocument document;
    if (!ZuXmlFile::read(m_filePath, document)) {
        return false;
    }
    const QDomNodeList settings = document.firstChildElement().elementsByTagName(kSetting);
    m_lastUsedClipboardConvertSettings.reset();

    for (int i = 0; i < settings.size(); ++i) {
        const QDomElement setting = settings.at(i).toElement();
        const QString name = setting.attribute(kName);
        const QString value = setting.attribute(kValue);
        if (name.isEmpty() || value.isEmpty()) {
            continue;
        }
        const int number = value.toInt(nullptr, 10);
        if (name == QLatin1String("audioVolume")) {
            m_audioVolume = clampedVolume(value.toDouble());
        } else if (name == QLatin1String("audioMuted")) {
            m_audioMuted = number != 0;
        } else if (name == QLatin1String("outputFolder")) {
            m_outputFolder = value;
        } else if (name == QLatin1String("snapshotFolder")) {
            m_snapshotFolder = value;
        } else if (name == QLatin1String("snapshotFormat")) {
            m_snapshotFormat = number;
        } else if (name == QLatin1String("lastUsedClipboardConvertPresetName")) {
            m_lastUsedClipboardConvertPresetName = value;
        } else if (name == QLatin1String("lastUsedClipboardConvertSettings")) {
            m_lastUsedClipboardConvertSettings.reset();
            if (number != 0) {
                m_lastUsedClipboardConvertSettings = std::make_unique<ZuConversionSettings>(&setting);
            }
        } else if (name == QLatin1String("maxSimultanousRunningConvertTasks")) {
            m_maxSimultanousRunningConvertTasks = clampedTaskCount(number);
        } else if (name == QLatin1String("maxConvertThreadsPerTask")) {
            m_maxConvertThreadsPerTask = clampedThreadCount(number);
        } else if (name == QLatin1String("conversionActionOnEnd")) {
            m_conversionActionOnEnd = number;
        } else if (name == QLatin1String("dvdConversionMode")) {
            m_dvdConversionMode = number;
        } else if (name == QLatin1String("showDvdConversionModeChooseDialogBeforeConvert")) {
            m_showDvdConversionModeChooseDialogBeforeConvert = number != 0;
        } else if (name == QLatin1String("languageCode")) {
            m_languageCode = value;
        } else if (name == QLatin1String("hardwareAccelerationMode")) {
            m_hardwareAccelerationMode = number;
        } else if (name == QLatin1String("mergeMethod")) {
            m_mergeMethod = number;
        }
    }
    return true;
}
