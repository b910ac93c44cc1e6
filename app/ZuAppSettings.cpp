/*
 * Keeps the program's settings in an XML file through a table of keys, each holding functions that
 * write, read, assign, copy through a setter and compare one field. Setters change a field only
 * when the value differs, then restart a single-shot timer whose timeout saves; the destructor
 * saves once more. Loading reads into a file-less copy, reverts keys whose values could not be
 * written back, and measures the whole document against the file limits. Only then does it assign
 * every key to the live object. A file that fails is moved aside, or, when it cannot be moved,
 * marked so it is never written over.
 */
#include "app/ZuAppSettings.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QFileInfo>
#include <QTimer>
#include <QtDebug>

#include "app/ZuApplication.h"
#include "app/ZuXmlFile.h"
#include "presets/ZuConversionSettings.h"

namespace {

const QString kRoot = QStringLiteral("AppSettings");
const QString kSetting = QStringLiteral("Setting");
const QString kName = QStringLiteral("Name");
const QString kValue = QStringLiteral("Value");

// The file holds a root and 15 Setting elements, two levels deep, each with a Name and a
// Value, one with a conversion record's attributes besides. A hand edit or a later version
// may add elements and attributes, which are ignored: room for far more than the program
// writes, nothing far beyond. Nine values are texts (folders, names and the record's codecs,
// which a preset file may bring) of up to 65 536 characters, 6 bytes each at most once
// written; the file the program writes always fits.
constexpr int kMaxValueBytes = 6 * 65536;
// The same limits go to the write in save and to the read and fits checks in load, so one set of
// bounds governs both directions.
const ZuXmlFile::Limits kFileLimits{4 * 1024 * 1024, 16, 1024, 256, 4096, kMaxValueBytes};

// NaN is tested first because every comparison with NaN is false, so it would otherwise pass both
// tests and be returned. For example, -0.2 gives 0.0, 1.5 gives 1.0 and 0.4 stays 0.4.
double clampedVolume(double p_volume)
{
    if (std::isnan(p_volume) || p_volume < 0.0) {
        return 0.0;
    }
    return p_volume > 1.0 ? 1.0 : p_volume;
}

// For example, 0 becomes 1 and 12 becomes 10.
int clampedTaskCount(int p_count)
{
    return qBound(1, p_count, 10);
}

// 0 is kept as it is; 100 becomes 64.
int clampedThreadCount(int p_count)
{
    return qBound(0, p_count, 64);
}

QString boolText(bool p_value)
{
    return p_value ? QStringLiteral("1") : QStringLiteral("0");
}

// How each kind of value is written to and read from the file.
QString valueText(const QString &p_value)
{
    return p_value;
}

QString valueText(int p_value)
{
    return QString::number(p_value);
}

QString valueText(bool p_value)
{
    return boolText(p_value);
}

QString valueText(double p_value)
{
    // Six significant digits, so 0.123456789 is written as "0.123457" and reads back slightly
    // different.
    return QString::number(p_value, 'g', 6);
}

void parseValue(const QString &p_text, QString &p_value)
{
    p_value = p_text;
}

void parseValue(const QString &p_text, int &p_value)
{
    // A text that is not a whole number, such as "abc" or "1.5", reads as 0; the key's limit then
    // applies, so a task count of 0 becomes 1.
    p_value = p_text.toInt(nullptr, 10);
}

void parseValue(const QString &p_text, bool &p_value)
{
    // Any nonzero number reads as true ("2" included); a non-number such as "yes" reads as false.
    p_value = p_text.toInt(nullptr, 10) != 0;
}

void parseValue(const QString &p_text, double &p_value)
{
    // A text that is not a number reads as 0.0, which for the volume means silence.
    p_value = p_text.toDouble();
}

} // namespace

// The table is a function-local static, built once on first use and shared by all objects.
const std::vector<ZuAppSettings::Key> &ZuAppSettings::keys()
{
    // One entry per key, in the order of the file. The keys the settings dialog edits are
    // compared, copied and reset; every key is saved, loaded and copied with the object.
    static const std::vector<Key> table = [] {
        const auto keep = [](auto p_value) { return p_value; };
        // Builds the five functions of a plain key from a member pointer, its setter and a limit.
        // T is the field's type, taken from the member pointer with the reference removed, and it
        // selects the valueText and parseValue overloads.
        const auto value = [](const char *p_name, bool p_dialogKey, auto p_field, auto p_setter,
                              auto p_limit) {
            using T = std::remove_reference_t<decltype(std::declval<ZuAppSettings &>().*p_field)>;
            Key key;
            key.name = QString::fromLatin1(p_name);
            key.dialogKey = p_dialogKey;
            key.write = [p_field](const ZuAppSettings &p_settings, QDomElement &p_element) {
                p_element.setAttribute(kValue, valueText(p_settings.*p_field));
            };
            // Loading is silent and applies the setters' limits.
            key.read = [p_field, p_limit](ZuAppSettings &p_settings, const QDomElement &p_element) {
                // Starts from a zero value, which parseValue then overwrites.
                T parsed{};
                parseValue(p_element.attribute(kValue), parsed);
                // The limit replaces the setter's clamping here, since read writes the field
                // directly.
                p_settings.*p_field = p_limit(parsed);
            };
            // A plain field write: no save timer and no signal. The copy constructor and load use
            // this.
            key.assign = [p_field](ZuAppSettings &p_settings, const ZuAppSettings &p_other) {
                p_settings.*p_field = p_other.*p_field;
            };
            // Goes through the setter, so the target compares, clamps, schedules a save and emits
            // its signal where the setter does.
            key.copy = [p_field, p_setter](ZuAppSettings &p_settings, const ZuAppSettings &p_other) {
                (p_settings.*p_setter)(p_other.*p_field);
            };
            key.equal = [p_field](const ZuAppSettings &p_settings, const ZuAppSettings &p_other) {
                return p_settings.*p_field == p_other.*p_field;
            };
            return key;
        };

        // The conversion settings of the clipboard: "1" with the record's attributes on the
        // same element, or "0" without a record.
        Key clipboard;
        // dialogKey stays false, so the record takes part only in saving, loading and copying the
        // whole object.
        clipboard.name = QStringLiteral("lastUsedClipboardConvertSettings");
        clipboard.write = [](const ZuAppSettings &p_settings, QDomElement &p_element) {
            const auto &held = p_settings.m_lastUsedClipboardConvertSettings;
            p_element.setAttribute(kValue, boolText(bool(held)));
            if (held) {
                held->writeToXmlElement(p_element);
            }
        };
        clipboard.read = [](ZuAppSettings &p_settings, const QDomElement &p_element) {
            // Reset first, so a "0" value leaves no record held.
            p_settings.m_lastUsedClipboardConvertSettings.reset();
            if (p_element.attribute(kValue).toInt(nullptr, 10) != 0) {
                p_settings.m_lastUsedClipboardConvertSettings =
                    std::make_unique<ZuConversionSettings>(&p_element);
            }
        };
        clipboard.assign = [](ZuAppSettings &p_settings, const ZuAppSettings &p_other) {
            const auto &held = p_other.m_lastUsedClipboardConvertSettings;
            // A deep copy, so two objects never share one record.
            p_settings.m_lastUsedClipboardConvertSettings =
                held ? std::make_unique<ZuConversionSettings>(*held) : nullptr;
        };
        clipboard.copy = [](ZuAppSettings &p_settings, const ZuAppSettings &p_other) {
            // The setter takes a copy, and a null pointer clears the record.
            p_settings.setLastUsedClipboardConvertSettings(p_other.m_lastUsedClipboardConvertSettings.get());
        };
        clipboard.equal = [](const ZuAppSettings &p_settings, const ZuAppSettings &p_other) {
            const ZuConversionSettings *mine = p_settings.m_lastUsedClipboardConvertSettings.get();
            const ZuConversionSettings *theirs = p_other.m_lastUsedClipboardConvertSettings.get();
            // Equal pointers cover both being null; one null and one set compare unequal.
            return mine == theirs || (mine && theirs && *mine == *theirs);
        };

        using S = ZuAppSettings;
        // Fifteen keys, ten of them marked for the dialog. Only the volume and the two counts are
        // clamped when read; the others are taken as read.
        return std::vector<Key>{
            value("audioVolume", false, &S::m_audioVolume, &S::setAudioVolume, clampedVolume),
            value("audioMuted", false, &S::m_audioMuted, &S::setAudioMuted, keep),
            value("outputFolder", true, &S::m_outputFolder, &S::setOutputFolder, keep),
            value("snapshotFolder", true, &S::m_snapshotFolder, &S::setSnapshotFolder, keep),
            value("snapshotFormat", true, &S::m_snapshotFormat, &S::setSnapshotFormat, keep),
            value("lastUsedClipboardConvertPresetName", false, &S::m_lastUsedClipboardConvertPresetName,
                  &S::setLastUsedClipboardConvertPresetName, keep),
            clipboard,
            value("maxSimultanousRunningConvertTasks", true, &S::m_maxSimultanousRunningConvertTasks,
                  &S::setMaxSimultanousRunningConvertTasks, clampedTaskCount),
            value("maxConvertThreadsPerTask", true, &S::m_maxConvertThreadsPerTask,
                  &S::setMaxConvertThreadsPerTask, clampedThreadCount),
            value("conversionActionOnEnd", true, &S::m_conversionActionOnEnd, &S::setConversionActionOnEnd,
                  keep),
            value("dvdConversionMode", true, &S::m_dvdConversionMode, &S::setDvdConversionMode, keep),
            value("showDvdConversionModeChooseDialogBeforeConvert", true,
                  &S::m_showDvdConversionModeChooseDialogBeforeConvert,
                  &S::setShowDvdConversionModeChooseDialogBeforeConvert, keep),
            value("languageCode", false, &S::m_languageCode, &S::setLanguageCode, keep),
            value("hardwareAccelerationMode", true, &S::m_hardwareAccelerationMode,
                  &S::setHardwareAccelerationMode, keep),
            value("mergeMethod", true, &S::m_mergeMethod, &S::setMergeMethod, keep),
        };
    }();
    return table;
}

QStringList ZuAppSettings::keyNames(bool p_dialogKeysOnly)
{
    QStringList names;
    for (const Key &key : keys()) {
        if (key.dialogKey || !p_dialogKeysOnly) {
            names << key.name;
        }
    }
    return names;
}

// The default folders are set before load, so keys absent from the file keep them. The timer
// exists only with a file path: copies and the defaults object never schedule a write.
ZuAppSettings::ZuAppSettings(const QString &p_filePath) : m_filePath(p_filePath)
{
    setDefaultFolders();
    if (!m_filePath.isEmpty()) {
        m_saveTimer = new QTimer;
        m_saveTimer->setSingleShot(true);
        // Coarse accuracy is enough for a delay counted in seconds.
        m_saveTimer->setTimerType(Qt::VeryCoarseTimer);
        connect(m_saveTimer, &QTimer::timeout, this, &ZuAppSettings::save);
    }
    load();
}

// The copy gets a new QObject base, an empty path and no timer, so it never writes. Its folders
// come from the keys, not from setDefaultFolders.
ZuAppSettings::ZuAppSettings(const ZuAppSettings &p_other) : QObject()
{
    for (const Key &key : keys()) {
        key.assign(*this, p_other);
    }
}

// The timer is disconnected and stopped before deletion so a pending timeout cannot reach save as
// well. The final save runs whether or not anything changed, and it does nothing without a path or
// with a protected file.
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
    // Without a ZuApplication instance both folders stay empty.
    const ZuApplication *app = ZuApplication::instance();
    m_outputFolder = app ? app->documentsFilePath(QStringLiteral("output")) : QString();
    m_snapshotFolder = app ? app->documentsFilePath(QStringLiteral("snapshots")) : QString();
}

// Returns whether the field changed, so setters emit signals only on a real change. Each change
// restarts the timer, which pushes the write back.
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
    // Emits the clamped value, not the one passed in.
    emit sAudioVolumeChanged(m_audioVolume);
}

void ZuAppSettings::setAudioMuted(bool p_muted)
{
    if (change(m_audioMuted, p_muted)) {
        emit sAudioMutedChanged(m_audioMuted);
    }
}

bool ZuAppSettings::outputFolderExists() const
{
    return !m_outputFolder.isEmpty() && QFileInfo(m_outputFolder).isDir();
}

void ZuAppSettings::setOutputFolder(const QString &p_folder)
{
    if (change(m_outputFolder, p_folder)) {
        emit sOutputFolderChanged(m_outputFolder);
    }
}

void ZuAppSettings::setSnapshotFolder(const QString &p_folder)
{
    // Like the other setters from here on, except the output folder's, it only schedules a write
    // and emits no signal.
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

// Compares by content and keeps its own copy; p_settings stays with the caller.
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
    // Clamped before comparing: with 10 held, a call with 20 clamps to 10 and changes nothing.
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
    // A null object never compares equal.
    if (!p_other) {
        return false;
    }
    // Keys outside the dialog are ignored, so two objects with different volumes still compare
    // equal.
    return std::all_of(keys().begin(), keys().end(),
                       [&](const Key &p_key) { return !p_key.dialogKey || p_key.equal(*this, *p_other); });
}

void ZuAppSettings::copyFrom(const ZuAppSettings &p_other)
{
    // Through the setters, so the live object schedules a save and emits signals for the keys that
    // really change.
    for (const Key &key : keys()) {
        if (key.dialogKey) {
            key.copy(*this, p_other);
        }
    }
}

void ZuAppSettings::restoreDefaults()
{
    // An empty path gives a defaults object that has no timer, reads no file and writes nothing
    // when it is destroyed. Keys outside the dialog keep their current values.
    const ZuAppSettings defaults{QString()};
    copyFrom(defaults);
}

void ZuAppSettings::restartSaveTimer()
{
    // Each change restarts the full delay: changes at 0 s and 8 s with the 10 s delay lead to one
    // write at 18 s.
    if (m_saveTimer) {
        m_saveTimer->stop();
        m_saveTimer->start(m_saveDelay);
    }
}

void ZuAppSettings::forgetFile()
{
    // With the path empty, save refuses from now on, including the call in the destructor.
    delete m_saveTimer;
    m_saveTimer = nullptr;
    m_filePath.clear();
}

bool ZuAppSettings::isSavePending() const
{
    return m_saveTimer && m_saveTimer->isActive();
}

QDomDocument ZuAppSettings::document() const
{
    QDomElement root;
    QDomDocument document = ZuXmlFile::create(kRoot, root);

    // A key whose element cannot be written is left out of the file, so the next load keeps that
    // key's current value.
    for (const Key &key : keys()) {
        QDomElement setting = document.createElement(kSetting);
        setting.setAttribute(kName, key.name);
        key.write(*this, setting);
        if (isWritable(setting)) {
            root.appendChild(setting);
        } else {
            // A folder named with a control character, say: the others are still written.
            qWarning() << "the setting" << key.name << "cannot be written to the settings file";
        }
    }
    return document;
}

// Collects the element's attributes and counts them with the file's own tally. The element passes
// only when it holds no character the file cannot carry and no value longer than kMaxValueBytes.
bool ZuAppSettings::isWritable(const QDomElement &p_setting)
{
    ZuXmlFile::Attributes attributes;
    const QDomNamedNodeMap map = p_setting.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes.append({attribute.name(), attribute.value()});
    }
    ZuXmlFile::Tally tally;
    tally.addElement(kSetting, 1, attributes);
    return tally.unwritableCharacters == 0 && tally.longestValue <= kMaxValueBytes;
}

bool ZuAppSettings::isWritable(const Key &p_key) const
{
    // A throwaway document, so the test never touches the one that gets saved.
    QDomDocument document;
    QDomElement setting = document.createElement(kSetting);
    setting.setAttribute(kName, p_key.name);
    p_key.write(*this, setting);
    return isWritable(setting);
}

bool ZuAppSettings::save()
{
    // m_fileProtected is set by load when an unreadable file could not be moved aside.
    if (m_filePath.isEmpty() || m_fileProtected) {
        return false;
    }
    // The action after converting can power the computer off: a write cut short must never
    // leave a truncated file in place of the previous settings.
    return ZuXmlFile::write(document(), m_filePath, kFileLimits);
}

bool ZuAppSettings::load()
{
    if (m_filePath.isEmpty()) {
        return false;
    }
    QDomDocument document;
    QString error;
    // Read into a copy: a value that could not be written back is not taken, and neither is
    // a file that could not.
    ZuAppSettings loaded(*this);
    if (ZuXmlFile::read(m_filePath, kFileLimits, document, &error)) {
        loaded.apply(document);
        for (const Key &key : keys()) {
            if (!loaded.isWritable(key)) {
                qWarning() << "the setting" << key.name << "in" << m_filePath << "could not be written back";
                // The unwritable value is replaced by the one the live object holds.
                key.assign(loaded, *this);
            }
        }
        // After the per-key checks, the whole document as save would write it must still fit the
        // limits, or nothing is taken.
        if (ZuXmlFile::fits(ZuXmlFile::measure(loaded.document()), kFileLimits, &error)) {
            for (const Key &key : keys()) {
                // Assign, not the setters: loading emits no signals and schedules no save.
                key.assign(*this, loaded);
            }
            return true;
        }
        error = QStringLiteral("its values would be written back ") + error;
    }
    const QFileInfo info(m_filePath);
    // isSymLink also catches a link whose target is missing, which exists() reports as absent.
    if (info.exists() || info.isSymLink()) {
        // The defaults stay in force; what the user had is kept beside the next file.
        qWarning() << "cannot read the settings file" << m_filePath << ":" << error;
        m_fileProtected = !ZuXmlFile::setAside(m_filePath);
    }
    return false;
}

void ZuAppSettings::apply(const QDomDocument &p_document)
{
    // elementsByTagName finds Setting elements at any depth below the root, not only its direct
    // children.
    const QDomNodeList settings = p_document.firstChildElement().elementsByTagName(kSetting);
    // Cleared first, so a file without the clipboard key leaves no record held.
    m_lastUsedClipboardConvertSettings.reset();

    for (int i = 0; i < settings.size(); ++i) {
        const QDomElement setting = settings.at(i).toElement();
        const QString name = setting.attribute(kName);
        const QString value = setting.attribute(kValue);
        // An empty value is skipped, so a setting saved as an empty text, such as an empty folder,
        // keeps its current value on reading.
        if (name.isEmpty() || value.isEmpty()) {
            continue;
        }
        // The first key with that name reads the element. When the name appears twice in the file,
        // the later element overwrites the earlier one.
        for (const Key &key : keys()) {
            if (key.name == name) {
                key.read(*this, setting);
                break;
            }
        }
    }
}
