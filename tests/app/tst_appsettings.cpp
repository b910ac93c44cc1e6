/*
 * Qt Test cases for ZuAppSettings, all working on files inside one temporary folder that the test
 * object owns. Each case builds a settings object on a path and changes it through setters. The
 * file is then written by the object's destruction, by save() or by the save timer. The case then
 * parses the AppSettings XML with QDomDocument or loads it into a second object. Most cases end
 * with forgetFile(), so that destroying the object leaves the file as the case left it. The
 * data-driven cases write raw bytes first, then check which values, defaults or kept-aside .bad
 * files result.
 */
#include <csignal>
#include <sys/resource.h>

#include <QDomDocument>
#include <QSignalSpy>

#include "app/ZuAppSettings.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

// Qt Test runs the private slots in declaration order, and a slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaults();
    void roundTripOfAllKeys();
    void keyTableNamesEveryKeyOnce();
    void loadingMalformedFiles_data();
    void loadingMalformedFiles();
    void settersSignalOnlyRealChanges();
    void loadingIsSilent();
    void burstOfChangesWritesOnce();
    void copyNeverWrites();
    void copyFromAndRestoreDefaults();
    void clearedClipboardSettingsStoreNoRecord();
    void failedWriteKeepsPreviousFile();
    void unknownAttributesAndElementsKeepEverySetting_data();
    void unknownAttributesAndElementsKeepEverySetting();
    void valuesThatCannotBeWrittenAreLeftOut();
    void hostileFilesAreKeptAside_data();
    void hostileFilesAreKeptAside();
    void unreadableFileThatCannotMoveIsNeverOverwritten();

private:
    // Joins a name onto the temporary folder without creating anything; defaults passes a name
    // under a subfolder that does not exist.
    QString freshPath(const QString &name) const { return m_dir.filePath(name); }
    static QString writeFile(const QString &path, const QByteArray &content);
    static QString valueOf(const ZuAppSettings &settings, const QString &key);

    // Removed with its contents when the test object is destroyed. Every case shares it, so file
    // names must differ, which is why the counters and XXXXXX subfolders below exist.
    QTemporaryDir m_dir;
};

void TestAppSettings::initTestCase()
{
    // Runs once before any case; defaults compares folders against the documents path of this same
    // instance.
    QVERIFY(ZuApplication::instance()->startUp());
}

void TestAppSettings::cleanupTestCase()
{
    // Pairs with startUp after the last case has run.
    ZuApplication::instance()->shutDown();
}

// Writes the bytes only if the file opens but returns the path either way, so a failed open shows
// up later as a missing or stale file rather than here.
QString TestAppSettings::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
    return path;
}

// Renders each setting as text so rows and whole-file comparisons can use one string column. Bools
// become "1" or "0" through QString::number, and the clipboard record is shown by its
// DstFormatName, or "none" when absent.
QString TestAppSettings::valueOf(const ZuAppSettings &s, const QString &key)
{
    const QMap<QString, QString> values{
        {"audioVolume", QString::number(s.audioVolume())},
        {"audioMuted", QString::number(s.audioMuted())},
        {"outputFolder", s.outputFolder()},
        {"snapshotFolder", s.snapshotFolder()},
        {"snapshotFormat", QString::number(s.snapshotFormat())},
        {"lastUsedClipboardConvertPresetName", s.lastUsedClipboardConvertPresetName()},
        {"lastUsedClipboardConvertSettings",
         s.lastUsedClipboardConvertSettings() ? s.lastUsedClipboardConvertSettings()->DstFormatName : "none"},
        {"maxSimultanousRunningConvertTasks", QString::number(s.maxSimultanousRunningConvertTasks())},
        {"maxConvertThreadsPerTask", QString::number(s.maxConvertThreadsPerTask())},
        {"conversionActionOnEnd", QString::number(s.conversionActionOnEnd())},
        {"dvdConversionMode", QString::number(s.dvdConversionMode())},
        {"showDvdConversionModeChooseDialogBeforeConvert",
         QString::number(s.showDvdConversionModeChooseDialogBeforeConvert())},
        {"languageCode", s.languageCode()},
        {"hardwareAccelerationMode", QString::number(s.hardwareAccelerationMode())},
        {"mergeMethod", QString::number(s.mergeMethod())},
    };
    // A key missing from the map yields "unknown key <name>". keyTableNamesEveryKeyOnce looks for
    // that prefix to catch a key added to ZuAppSettings but not to this map.
    return values.value(key, "unknown key " + key);
}

void TestAppSettings::defaults()
{
    // No file exists under the missing subfolder, so every getter returns its default; the folders
    // are built from the documents path, e.g. <documents>/output.
    const ZuAppSettings settings(freshPath("missing/settings.xml"));
    const QString documents = ZuApplication::instance()->documentsPath();
    QCOMPARE(settings.outputFolder(), documents + "/output");
    QCOMPARE(settings.snapshotFolder(), documents + "/snapshots");
    QCOMPARE(settings.audioVolume(), 1.0);
    QCOMPARE(settings.maxSimultanousRunningConvertTasks(), 1);
    QCOMPARE(settings.hardwareAccelerationMode(), 2);
    QCOMPARE(settings.mergeMethod(), 1);
    QCOMPARE(settings.dvdConversionMode(), 1);
    QVERIFY(settings.showDvdConversionModeChooseDialogBeforeConvert());
    // The clipboard record is absent by default, so the getter returns a null pointer.
    QVERIFY(!settings.lastUsedClipboardConvertSettings());
}

void TestAppSettings::roundTripOfAllKeys()
{
    const QString path = freshPath("roundtrip.xml");
    ZuConversionSettings target;
    target.DstFormatName = "ipod";
    target.DstAudioCodecName = "aac";
    target.DstAudioChannels = 1;
    target.DstAudioChannelLayoutBits = 0x8000000000000003ULL; // needs all 64 bits
    target.DstAudioBitrate = 256;
    {
        ZuAppSettings settings(path);
        settings.setAudioVolume(0.25);
        settings.setAudioMuted(true);
        // Umlaut, quotes, ampersand and angle brackets must all survive escaping on write and
        // unescaping on load.
        settings.setOutputFolder("/out/\u00e4 \"q\" & <x>");
        settings.setSnapshotFolder("/snaps");
        settings.setSnapshotFormat(2);
        settings.setLastUsedClipboardConvertPresetName("MP3 \u2013 320");
        settings.setLastUsedClipboardConvertSettings(&target);
        settings.setMaxSimultanousRunningConvertTasks(7);
        settings.setMaxConvertThreadsPerTask(12);
        settings.setConversionActionOnEnd(1);
        settings.setDvdConversionMode(2);
        settings.setShowDvdConversionModeChooseDialogBeforeConvert(false);
        settings.setLanguageCode("de");
        settings.setHardwareAccelerationMode(0);
        // Every key is now set away from its default, so a key that is dropped or mixed up would
        // show in the reload below.
        settings.setMergeMethod(0);
    } // deleting the live instance writes the file

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    QCOMPARE(document.documentElement().tagName(), QString("AppSettings"));
    QStringList names;
    // elementsByTagName returns the Setting elements in document order, so the comparison checks
    // the write order and not only the set of names.
    const QDomNodeList elements = document.documentElement().elementsByTagName("Setting");
    for (int i = 0; i < elements.size(); ++i) {
        names << elements.at(i).toElement().attribute("Name");
    }
    QCOMPARE(names, (QStringList{"audioVolume", "audioMuted", "outputFolder", "snapshotFolder",
                                 "snapshotFormat", "lastUsedClipboardConvertPresetName",
                                 "lastUsedClipboardConvertSettings", "maxSimultanousRunningConvertTasks",
                                 "maxConvertThreadsPerTask", "conversionActionOnEnd", "dvdConversionMode",
                                 "showDvdConversionModeChooseDialogBeforeConvert", "languageCode",
                                 "hardwareAccelerationMode", "mergeMethod"}));
    // The written order must also equal the order of the key table itself.
    QCOMPARE(names, ZuAppSettings::keyNames());
    QCOMPARE(elements.at(0).toElement().attribute("Value"), QString("0.25"));
    // Record fields are attributes on the Setting element itself. 0x8000000000000003 is 2^63 + 3,
    // written as the unsigned decimal 9223372036854775811, which does not fit a signed 64-bit
    // value.
    QCOMPARE(elements.at(6).toElement().attribute("DstAudioChannelLayoutBits"),
             QString("9223372036854775811"));

    // A second object on the same path loads what the first one wrote.
    const ZuAppSettings loaded(path);
    QCOMPARE(loaded.audioVolume(), 0.25);
    QCOMPARE(loaded.audioMuted(), true);
    QCOMPARE(loaded.outputFolder(), QString("/out/\u00e4 \"q\" & <x>"));
    QCOMPARE(loaded.snapshotFolder(), QString("/snaps"));
    QCOMPARE(loaded.snapshotFormat(), 2);
    QCOMPARE(loaded.lastUsedClipboardConvertPresetName(), QString("MP3 \u2013 320"));
    QVERIFY(loaded.lastUsedClipboardConvertSettings());
    QCOMPARE(loaded.lastUsedClipboardConvertSettings()->DstAudioChannelLayoutBits, 0x8000000000000003ULL);
    // Whole-record equality confirms that the other Dst fields also survived, not just the channel
    // layout.
    QVERIFY(*loaded.lastUsedClipboardConvertSettings() == target);
    QCOMPARE(loaded.maxSimultanousRunningConvertTasks(), 7);
    QCOMPARE(loaded.maxConvertThreadsPerTask(), 12);
    QCOMPARE(loaded.conversionActionOnEnd(), 1);
    QCOMPARE(loaded.dvdConversionMode(), 2);
    QCOMPARE(loaded.showDvdConversionModeChooseDialogBeforeConvert(), false);
    QCOMPARE(loaded.languageCode(), QString("de"));
    QCOMPARE(loaded.hardwareAccelerationMode(), 0);
    QCOMPARE(loaded.mergeMethod(), 0);
}

void TestAppSettings::keyTableNamesEveryKeyOnce()
{
    const QStringList all = ZuAppSettings::keyNames();
    // removeDuplicates works on a copy and returns how many names it dropped; 0 means each name
    // appears once.
    QCOMPARE(all.size(), 15);
    QCOMPARE(QStringList(all).removeDuplicates(), 0);
    // A key added to the table must be added to this test's reader too.
    const ZuAppSettings settings(freshPath("keys.xml"));
    for (const QString &key : all) {
        QVERIFY2(!valueOf(settings, key).startsWith("unknown key"), qPrintable(key));
    }
    // keyNames(true) lists ten keys, leaving out volume, mute, both clipboard keys and the
    // language code. copyFromAndRestoreDefaults shows restoreDefaults resetting keys from this
    // list while keeping volume and language.
    QCOMPARE(
        ZuAppSettings::keyNames(true),
        (QStringList{"outputFolder", "snapshotFolder", "snapshotFormat", "maxSimultanousRunningConvertTasks",
                     "maxConvertThreadsPerTask", "conversionActionOnEnd", "dvdConversionMode",
                     "showDvdConversionModeChooseDialogBeforeConvert", "hardwareAccelerationMode",
                     "mergeMethod"}));
}

void TestAppSettings::loadingMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Builds a file holding a single Setting element; e.g. one("audioVolume", "7.5") gives
    // <AppSettings><Setting Name="audioVolume" Value="7.5"/></AppSettings>.
    const auto one = [](const char *name, const char *value) {
        return QByteArray("<AppSettings><Setting Name=\"") + name + "\" Value=\"" + value +
               "\"/></AppSettings>";
    };
    const QString defaultOutput = ZuApplication::instance()->documentsFilePath("output");
    // The rows set out the expected ranges. Volume clamps into 0..1 (7.5 gives 1), and a
    // non-number or nan gives 0. Tasks clamp into 1..10 and threads into 0..64.
    QTest::newRow("volume not a number") << one("audioVolume", "abc") << "audioVolume"
                                         << "0";
    QTest::newRow("volume above range") << one("audioVolume", "7.5") << "audioVolume"
                                        << "1";
    QTest::newRow("volume nan") << one("audioVolume", "nan") << "audioVolume"
                                << "0";
    QTest::newRow("tasks 0") << one("maxSimultanousRunningConvertTasks", "0")
                             << "maxSimultanousRunningConvertTasks"
                             << "1";
    QTest::newRow("tasks 11") << one("maxSimultanousRunningConvertTasks", "11")
                              << "maxSimultanousRunningConvertTasks"
                              << "10";
    QTest::newRow("threads -5") << one("maxConvertThreadsPerTask", "-5") << "maxConvertThreadsPerTask"
                                << "0";
    QTest::newRow("threads 100") << one("maxConvertThreadsPerTask", "100") << "maxConvertThreadsPerTask"
                                 << "64";
    QTest::newRow("int not a number") << one("snapshotFormat", "x") << "snapshotFormat"
                                      << "0";
    // conversionActionOnEnd has no clamp, so 42 is kept as 42.
    QTest::newRow("unclamped int") << one("conversionActionOnEnd", "42") << "conversionActionOnEnd"
                                   << "42";
    // Any nonzero integer reads as true, which valueOf prints as "1".
    QTest::newRow("bool 2 is true") << one("audioMuted", "2") << "audioMuted"
                                    << "1";
    // An empty Value, and a key that differs only in letter case, both leave the default output
    // folder.
    QTest::newRow("empty value keeps default") << one("outputFolder", "") << "outputFolder" << defaultOutput;
    QTest::newRow("unknown key ignored") << one("outputfolder", "/x") << "outputFolder" << defaultOutput;
    // Settings are applied in file order, so of two entries for one key the later wins.
    QTest::newRow("duplicate key, later wins")
        << QByteArray("<AppSettings><Setting Name=\"mergeMethod\" Value=\"0\"/>"
                      "<Setting Name=\"mergeMethod\" Value=\"5\"/></AppSettings>")
        << "mergeMethod"
        << "5";
    // The root's tag is not checked, and Setting elements are found at any depth.
    QTest::newRow("root name not checked, any depth")
        << QByteArray("<Other><Group><Setting Name=\"languageCode\" Value=\"fr\"/></Group></Other>")
        << "languageCode"
        << "fr";
    QTest::newRow("missing Value attribute")
        << QByteArray("<AppSettings><Setting Name=\"mergeMethod\"/></AppSettings>") << "mergeMethod"
        << "1";
    // A Value of 0 for the clipboard key means no record, shown as "none".
    QTest::newRow("clipboard 0 is absent")
        << one("lastUsedClipboardConvertSettings", "0") << "lastUsedClipboardConvertSettings"
        << "none";
    // A parse error or an empty file leaves every setting at its default, e.g. mergeMethod 1 and
    // volume 1.
    QTest::newRow("unparsable file") << QByteArray("<AppSettings><Setting Name=\"mergeMethod\" Value=\"0\"")
                                     << "mergeMethod"
                                     << "1";
    QTest::newRow("empty file") << QByteArray() << "audioVolume"
                                << "1";
}

void TestAppSettings::loadingMalformedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    // All rows share m_dir, so the counter gives each row its own file name.
    static int counter = 0;
    const QString path = writeFile(freshPath(QString("malformed%1.xml").arg(++counter)), content);
    ZuAppSettings settings(path);
    QTEST(valueOf(settings, key), "expected");
    settings.forgetFile(); // keep the file as it was
}

void TestAppSettings::settersSignalOnlyRealChanges()
{
    ZuAppSettings settings(freshPath("signals.xml"));
    QSignalSpy volume(&settings, &ZuAppSettings::sAudioVolumeChanged);
    QSignalSpy muted(&settings, &ZuAppSettings::sAudioMutedChanged);
    QSignalSpy folder(&settings, &ZuAppSettings::sOutputFolderChanged);

    // Setting the held default 1.0 again emits nothing and schedules no save.
    settings.setAudioVolume(1.0);
    QCOMPARE(volume.size(), 0);
    QVERIFY(!settings.isSavePending());
    // Compared before clamping: 2.0 differs from the held 1.0, so the clamped 1.0 is signalled.
    settings.setAudioVolume(2.0);
    QCOMPARE(volume.size(), 1);
    QCOMPARE(volume.takeFirst().at(0).toDouble(), 1.0);
    QVERIFY(settings.isSavePending());
    // NaN is refused without a signal. -3 then clamps to 0.0, which differs from the held 1.0 and
    // is signalled.
    settings.setAudioVolume(std::nan(""));
    QCOMPARE(volume.size(), 0);
    settings.setAudioVolume(-3);
    QCOMPARE(volume.takeFirst().at(0).toDouble(), 0.0);

    settings.setAudioMuted(true);
    settings.setAudioMuted(true);
    QCOMPARE(muted.size(), 1);

    settings.setOutputFolder("/a");
    settings.setOutputFolder("/a");
    // The comparison is case-sensitive: "/a" set twice signals once, then "/A" signals again.
    settings.setOutputFolder("/A");
    QCOMPARE(folder.size(), 2);
    QCOMPARE(folder.last().at(0).toString(), QString("/A"));

    // Clamped before the comparison: 0 becomes the held 1, no change.
    ZuAppSettings quiet(freshPath("quiet.xml"));
    quiet.setMaxSimultanousRunningConvertTasks(0);
    quiet.setMaxConvertThreadsPerTask(-1);
    // 0 clamps to 1 and -1 to 0, both equal to the defaults, so no save is scheduled.
    QVERIFY(!quiet.isSavePending());
    // Both objects forget their files so that their destruction writes nothing into the shared
    // folder.
    settings.forgetFile();
    quiet.forgetFile();
}

void TestAppSettings::loadingIsSilent()
{
    const QString path = freshPath("silent.xml");
    {
        // The end of this scope writes 0.5 and /elsewhere to the file.
        ZuAppSettings settings(path);
        settings.setAudioVolume(0.5);
        settings.setOutputFolder("/elsewhere");
    }
    ZuAppSettings settings(path);
    QSignalSpy volume(&settings, &ZuAppSettings::sAudioVolumeChanged);
    QSignalSpy folder(&settings, &ZuAppSettings::sOutputFolderChanged);
    settings.setAudioVolume(0.9);
    settings.setOutputFolder("/x");
    // The spies are cleared after the setters, so only a signal emitted by load() would be
    // counted.
    volume.clear();
    folder.clear();
    // load() rereads the file and replaces the in-memory 0.9 and /x without emitting any change
    // signal.
    QVERIFY(settings.load());
    QCOMPARE(settings.audioVolume(), 0.5);
    QCOMPARE(settings.outputFolder(), QString("/elsewhere"));
    QCOMPARE(volume.size() + folder.size(), 0);
    settings.forgetFile();
}

void TestAppSettings::burstOfChangesWritesOnce()
{
    const QString path = freshPath("burst.xml");
    ZuAppSettings settings(path);
    // The timer keeps whole seconds only: a delay of 3 s fires 2.5 to 3.5 s after the last
    // restart, far enough from the 150 ms between changes for a busy machine.
    settings.setSaveDelay(3000);
    // Ten changes spread over 1.5 s: with the timer restarted by each, nothing is written
    // until a full delay has passed after the last one.
    for (int i = 1; i <= 10; ++i) {
        settings.setSnapshotFormat(i);
        QTest::qWait(150);
        QVERIFY2(!QFile::exists(path), qPrintable(QString("written early, after change %1").arg(i)));
    }
    // QTRY polls for up to 20 s until the delayed write appears.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 20000);
    QVERIFY(!settings.isSavePending());
    settings.forgetFile();
    // Reading the file back gives 10, the last value set, so the one write held the final state.
    QCOMPARE(ZuAppSettings(path).snapshotFormat(), 10);
}

void TestAppSettings::copyNeverWrites()
{
    const QString path = freshPath("live.xml");
    // Created on the heap so it can be deleted at a chosen point, after forgetFile.
    auto *live = new ZuAppSettings(path);
    live->setMergeMethod(0);
    {
        // A copy carries the values but no file path: its setters schedule nothing and save()
        // returns false.
        ZuAppSettings copy(*live);
        QVERIFY(copy.filePath().isEmpty());
        QCOMPARE(copy.mergeMethod(), 0);
        copy.setMergeMethod(1);
        QVERIFY(!copy.isSavePending());
        QVERIFY(!copy.save());
    }
    // forgetFile keeps the live object's deletion from writing, so the absent file shows that
    // neither object wrote.
    live->forgetFile();
    delete live;
    QVERIFY(!QFile::exists(path));
}

void TestAppSettings::copyFromAndRestoreDefaults()
{
    ZuAppSettings live(freshPath("dialog.xml"));
    live.setAudioVolume(0.3);
    live.setLanguageCode("fr");
    ZuAppSettings edited(live);
    QVERIFY(live.isEqualTo(&edited));
    QVERIFY(!live.isEqualTo(nullptr));

    // The live object has a running save timer when copyFrom is applied. The quiet case below
    // checks that equal values leave a stopped timer stopped.
    live.restartSaveTimer();
    QSignalSpy folder(&live, &ZuAppSettings::sOutputFolderChanged);
    edited.setOutputFolder("/new");
    edited.setMaxConvertThreadsPerTask(8);
    QVERIFY(!live.isEqualTo(&edited));
    // copyFrom emits a signal only for settings whose values differ. The folder spy counts one,
    // and the thread count changes through the same call.
    live.copyFrom(edited);
    QCOMPARE(folder.size(), 1);
    QVERIFY(live.isEqualTo(&edited));
    QCOMPARE(live.maxConvertThreadsPerTask(), 8);

    // Equal values: no signal and no restart of a stopped timer.
    live.forgetFile();
    ZuAppSettings quiet(freshPath("quiet2.xml"));
    ZuAppSettings same(quiet);
    quiet.copyFrom(same);
    QVERIFY(!quiet.isSavePending());

    // restoreDefaults resets the output folder and the thread count, emitting the folder signal a
    // second time, but keeps volume 0.3 and language fr.
    live.restoreDefaults();
    QCOMPARE(folder.size(), 2);
    QCOMPARE(live.outputFolder(), ZuApplication::instance()->documentsFilePath("output"));
    QCOMPARE(live.maxConvertThreadsPerTask(), 0);
    QCOMPARE(live.audioVolume(), 0.3);
    QCOMPARE(live.languageCode(), QString("fr"));
    quiet.forgetFile();
}

void TestAppSettings::clearedClipboardSettingsStoreNoRecord()
{
    const QString path = freshPath("clipboard.xml");
    {
        ZuAppSettings settings(path);
        ZuConversionSettings target;
        target.DstFormatName = "mp3";
        settings.setLastUsedClipboardConvertSettings(&target);
        // Clearing right after setting must leave no trace of the mp3 record in the file.
        settings.setLastUsedClipboardConvertSettings(nullptr);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomNodeList elements = document.documentElement().elementsByTagName("Setting");
    // Index 6 is the clipboard record's place in the key order.
    const QDomElement clipboard = elements.at(6).toElement();
    QCOMPARE(clipboard.attribute("Name"), QString("lastUsedClipboardConvertSettings"));
    QCOMPARE(clipboard.attribute("Value"), QString("0"));
    // Only Name and Value remain, so no Dst attributes of the cleared record are written.
    QCOMPARE(clipboard.attributes().size(), 2);
}

void TestAppSettings::failedWriteKeepsPreviousFile()
{
    const QString path = freshPath("kept.xml");
    ZuAppSettings settings(path);
    // save() writes at once, without waiting for the timer, and reports success.
    settings.setLanguageCode("it");
    QVERIFY(settings.save());
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray previous = before.readAll();
    before.close();

    // A file-size limit makes the write fail even for root, which read-only folders don't.
    settings.setLanguageCode("a much longer language code that no longer fits into the limit");
    // saved holds the current limits so they can be put back right after the save.
    struct rlimit saved = {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = 64;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal makes the write fail with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved64 = settings.save();
    // The limit and the handler are restored before any check, because a failing QVERIFY returns
    // from the function and would leave them in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved64);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The file still holds the bytes of the earlier save, so the failed write neither truncated
    // nor partly replaced it.
    QCOMPARE(after.readAll(), previous);
    settings.forgetFile();
}

namespace {

// Wraps Setting lines in a UTF-8 XML declaration and an AppSettings root, each on its own line.
QByteArray fileWith(const QByteArray &p_settings)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AppSettings>\n" + p_settings + "</AppSettings>\n";
}

} // namespace

void TestAppSettings::unknownAttributesAndElementsKeepEverySetting_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // What a hand edit or a later version of the program adds to a file this one wrote.
    QTest::newRow("an attribute on the record's element")
        << QByteArray("Name=\"lastUsedClipboardConvertSettings\"")
        << QByteArray("Name=\"lastUsedClipboardConvertSettings\" DstAudioQuality=\"5\"");
    // QByteArray::replace changes every occurrence, so each Setting element gets the extra
    // attribute.
    QTest::newRow("an attribute on every element")
        << QByteArray("<Setting ") << QByteArray("<Setting Comment=\"mine\" ");
    QTest::newRow("an unknown element")
        << QByteArray("</AppSettings>")
        << QByteArray(
               " <Window Width=\"800\" Height=\"600\"><Screen Number=\"1\"/></Window>\n</AppSettings>");
    QTest::newRow("an unknown key") << QByteArray("</AppSettings>")
                                    << QByteArray(
                                           " <Setting Name=\"playerTheme\" Value=\"dark\"/>\n</AppSettings>");
}

void TestAppSettings::unknownAttributesAndElementsKeepEverySetting()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    // XXXXXX is replaced with a unique suffix, giving each row its own subfolder.
    QTemporaryDir dir(m_dir.filePath("unknown-XXXXXX"));
    const QString path = dir.filePath("settings.xml");
    ZuConversionSettings target;
    target.DstFormatName = "ogg";
    target.DstAudioCodecName = "vorbis";
    target.DstAudioBitrate = 192;
    QStringList written;
    {
        ZuAppSettings settings(path);
        settings.setAudioVolume(0.5);
        settings.setAudioMuted(true);
        settings.setOutputFolder("/music/out");
        settings.setSnapshotFolder("/music/snaps");
        settings.setSnapshotFormat(1);
        settings.setLastUsedClipboardConvertPresetName("OGG (*.ogg)");
        settings.setLastUsedClipboardConvertSettings(&target);
        settings.setMaxSimultanousRunningConvertTasks(3);
        settings.setMaxConvertThreadsPerTask(4);
        settings.setConversionActionOnEnd(1);
        settings.setDvdConversionMode(0);
        settings.setShowDvdConversionModeChooseDialogBeforeConvert(false);
        settings.setLanguageCode("de");
        settings.setHardwareAccelerationMode(1);
        settings.setMergeMethod(0);
        // Records each value in key order before the destructor saves them, for comparison after
        // the edit.
        for (const QString &key : ZuAppSettings::keyNames()) {
            written << valueOf(settings, key);
        }
    }
    QByteArray content = ZuTestFiles::contentOf(path);
    // Checks that the pattern is present, so a row whose edit matches nothing cannot pass on an
    // unchanged file.
    QVERIFY(content.contains(from));
    writeFile(path, content.replace(from, to));

    ZuAppSettings loaded(path);
    QVERIFY2(!QFile::exists(path + ".bad"), "the file is read, not set aside");
    QStringList read;
    for (const QString &key : ZuAppSettings::keyNames()) {
        read << valueOf(loaded, key);
    }
    // Every value reads back as written, so the added attribute or element cost no setting.
    QCOMPARE(read, written);
    QVERIFY(loaded.lastUsedClipboardConvertSettings() &&
            *loaded.lastUsedClipboardConvertSettings() == target);
    loaded.forgetFile();
}

void TestAppSettings::valuesThatCannotBeWrittenAreLeftOut()
{
    QTemporaryDir dir(m_dir.filePath("unwritable-XXXXXX"));
    const QString path = dir.filePath("settings.xml");
    // An object built on an empty path supplies the default output folder to compare against.
    const QString defaultFolder = ZuAppSettings(QString()).outputFolder();
    {
        // A folder may be named with a control character; no XML file can carry it.
        ZuAppSettings settings(path);
        settings.setOutputFolder(QString("/music/bell") + QChar(7));
        settings.setLanguageCode("de");
        // The save succeeds even though one value cannot be written.
        QVERIFY2(settings.save(), "the other settings are written");
    }
    {
        ZuAppSettings loaded(path);
        QCOMPARE(loaded.languageCode(), QString("de"));
        // The left-out folder reads back as the default, while the language written beside it
        // survives.
        QCOMPARE(loaded.outputFolder(), defaultFolder);
        loaded.forgetFile();
    }
    // A value a hand edit put in single quotes, which would grow past the limit once the
    // writer escapes its quotes, is not taken; the rest of the file is.
    writeFile(
        path,
        fileWith(" <Setting Name=\"languageCode\" Value=\"fr\"/>\n <Setting Name=\"outputFolder\" Value='" +
                 QByteArray(70000, '"') + "'/>\n"));
    // The 70000-quote value is dropped, but the file is neither set aside nor refused, unlike the
    // 2 MiB row of hostileFilesAreKeptAside_data.
    ZuAppSettings loaded(path);
    QVERIFY(!QFile::exists(path + ".bad"));
    QCOMPARE(loaded.languageCode(), QString("fr"));
    QCOMPARE(loaded.outputFolder(), defaultFolder);
    // Saving after the dropped value writes a file that reloads with fr.
    QVERIFY(loaded.save());
    QCOMPARE(ZuAppSettings(path).languageCode(), QString("fr"));
    loaded.forgetFile();
}

void TestAppSettings::hostileFilesAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("language");
    const QByteArray french = " <Setting Name=\"languageCode\" Value=\"fr\"/>\n";
    QByteArray attributes = " <Setting Name=\"languageCode\" Value=\"fr\"";
    // Builds one Setting element carrying 200000 extra empty attributes named a0, a1 and so on.
    for (int i = 0; i < 200000; ++i) {
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    }
    // Each unreadable row expects the default empty language. No value is taken from such a file,
    // not even the valid languageCode line before the bad part.
    QTest::newRow("100 000 nested levels")
        << fileWith(french + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000))
        << false << "";
    QTest::newRow("200 000 attributes") << fileWith(attributes + "/>\n") << false << "";
    // left(60) cuts the file inside the first Setting element, just after the 53 bytes of
    // declaration and root tag.
    QTest::newRow("truncated") << fileWith(french).left(60) << false << "";
    // \xe9 stands alone here, which is not valid UTF-8 in a file declared as UTF-8.
    QTest::newRow("not UTF-8") << fileWith(french + " <Setting Name=\"outputFolder\" Value=\"/m\xe9"
                                                    "dia\"/>\n")
                               << false << "";
    QTest::newRow("huge value") << fileWith(french + " <Setting Name=\"outputFolder\" Value=\"" +
                                            QByteArray(2 * 1024 * 1024, 'x') + "\"/>\n")
                                << false << "";
    // The entities nest to 10, then 100, then 800 characters. The value uses c twice, giving 1600
    // characters from a few hundred bytes of input.
    QTest::newRow("entity expansion")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE AppSettings [<!ENTITY a \"aaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
               "<AppSettings><Setting Name=\"languageCode\" Value=\"&c;&c;\"/></AppSettings>")
        << false << "";
    // Two Value attributes on one element make the XML not well-formed.
    QTest::newRow("duplicate attribute")
        << fileWith(" <Setting Name=\"languageCode\" Value=\"fr\" Value=\"de\"/>\n") << false << "";
    // Room for what a hand edit or a later version adds, and no more than that.
    QByteArray wide = " <Setting Name=\"lastUsedClipboardConvertSettings\" Value=\"1\"";
    // The 254 Dst attributes plus Name and Value make 256, the largest count expected to be read;
    // one more is refused.
    for (int i = 0; i < 254; ++i) {
        wide += " Dst" + QByteArray::number(i) + "=\"0\"";
    }
    QTest::newRow("an element of 256 attributes") << fileWith(french + wide + "/>\n") << true << "fr";
    QTest::newRow("an element of 257 attributes")
        << fileWith(french + wide + " DstMore=\"0\"/>\n") << false << "";
    // 1023 Setting lines plus the root make 1024 elements, which is read. 1024 lines make 1025
    // elements, which is refused.
    QTest::newRow("1 024 elements") << fileWith(french.repeated(1023)) << true << "fr";
    QTest::newRow("1 025 elements") << fileWith(french.repeated(1024)) << false << "";

    // Duplicate keys alone do not make a file unreadable; the later value counts.
    QTest::newRow("duplicate keys, the later counts")
        << fileWith(french + " <Setting Name=\"languageCode\" Value=\"de\"/>\n") << true << "de";
}

void TestAppSettings::hostileFilesAreKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QFETCH(QString, language);
    static int counter = 0;
    // A subfolder per row keeps one row's .bad file from meeting another's.
    QTemporaryDir dir(m_dir.filePath(QString("hostile%1-XXXXXX").arg(++counter)));
    const QString path = writeFile(dir.filePath("settings.xml"), content);
    {
        ZuAppSettings settings(path);
        QCOMPARE(settings.languageCode(), language);
        // No row sets mergeMethod, so it stays at its default 1 whether or not the file was read.
        QCOMPARE(settings.mergeMethod(), 1);
        if (readable) {
            QVERIFY2(!QFile::exists(path + ".bad"), "a readable file stays where it is");
            settings.forgetFile();
            return;
        }
        QVERIFY2(!QFile::exists(path), "the unreadable file is out of the way of the next save");
        QVERIFY2(ZuTestFiles::contentOf(path + ".bad") == content, "the unreadable file is kept as it was");
        settings.setLanguageCode("it");
        // The save writes a new file at the original path and leaves the .bad copy untouched.
        QVERIFY(settings.save());
    }
    QVERIFY2(ZuTestFiles::contentOf(path + ".bad") == content, "the next save leaves the kept file alone");
    ZuAppSettings again(path);
    QCOMPARE(again.languageCode(), QString("it"));
    // Reloading the new file moves nothing aside, so no second kept name appears.
    QVERIFY(!QFile::exists(path + ".bad.1"));
    again.forgetFile();
}

void TestAppSettings::unreadableFileThatCannotMoveIsNeverOverwritten()
{
    QTemporaryDir dir(m_dir.filePath("protected-XXXXXX"));
    // left(70) cuts inside the Setting element, so the file cannot be parsed.
    const QByteArray broken = fileWith(" <Setting Name=\"languageCode\" Value=\"fr\"").left(70);
    const QString path = writeFile(dir.filePath("settings.xml"), broken);
    // Fills .bad and .bad.1 through .bad.999 with placeholder files, so each of these names is
    // already taken.
    for (int i = 0; i < 1000; ++i) {
        writeFile(path + ".bad" + (i == 0 ? QString() : QString(".%1").arg(i)), "taken");
    }
    {
        ZuAppSettings settings(path);
        // The load gives the default empty language, and the broken file stays in place.
        QCOMPARE(settings.languageCode(), QString());
        settings.setLanguageCode("it");
        QVERIFY2(!settings.save(), "a file that could not be moved aside is not written over");
    }
    // The broken bytes are still there, because the refused save left the file as it was.
    QCOMPARE(ZuTestFiles::contentOf(path), broken);
}

KELVARO_TEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
