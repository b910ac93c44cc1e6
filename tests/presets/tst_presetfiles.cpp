/*
 * Loads the shipped preset file and a user file into one database and checks the result: the
 * built-in presets and categories, user presets written back when the database is destroyed and
 * read again, broken or oversized user files moved to ".bad" names, size predictions that must
 * match the writer, and writes that fail. The fsync defined here records every folder sync of the
 * process in state shared with savedFileReachesTheDiskWithItsFolder, which clears that state
 * before a save and collects it after. init() gives each test function and each data row a new
 * empty folder, so every user file path starts out unused. Most tests open a Database inside its
 * own block so that its end writes the user file before the test inspects it.
 */
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuPresetIconFactory.h"
#include "tests/presets/ZuBuiltInPresetNames.h"
#include "tests/presets/ZuPresetFileContent.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

using Database = ZuConversionSettingPresetDatabase;
using Translations = ZuPresetTexts::Translations;
using namespace ZuPresetFileContent;

namespace {

// The folders this process asked to sync, as device and inode, and whether such a sync
// fails: fsync() below stands in for the C library's in the whole test program.
std::mutex s_syncMutex;
// Holds one (device, inode) pair per directory descriptor passed to fsync, duplicates included, in
// call order. Only the test clears it, and only while holding s_syncMutex.
std::vector<std::pair<dev_t, ino_t>> s_syncedFolders;
// While true, a sync of a directory reports EIO and never reaches the kernel. Syncs of ordinary
// files are not affected.
bool s_folderSyncFails = false;

// Identifies a folder the way fstat does for an open descriptor, so a path can be matched against
// what fsync recorded. stat follows links, so a linked path yields the folder it leads to. On
// failure it returns {0, 0}.
std::pair<dev_t, ino_t> folderIdentity(const QString &p_path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(p_path).constData(), &status) != 0) {
        return {0, 0};
    }
    return {status.st_dev, status.st_ino};
}

} // namespace

// Has C linkage and is defined in the test program, so the program's fsync calls end up here.
// fstat decides whether the descriptor is a directory. If fstat fails or the descriptor is not a
// directory, the call goes straight to the kernel. The kernel is reached through syscall() rather
// than fsync(), which would call this same function again.
extern "C" int fsync(int p_descriptor)
{
    struct stat status = {};
    if (::fstat(p_descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        // The test body reads, swaps and resets this vector and flag under the same mutex.
        const std::lock_guard<std::mutex> lock(s_syncMutex);
        s_syncedFolders.emplace_back(status.st_dev, status.st_ino);
        if (s_folderSyncFails) {
            // Sets errno to EIO so the caller sees the same error report a failing sync would
            // give.
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, p_descriptor));
}

// The preset files: the built-in resource as shipped, the user's file written at the end
// and read back, hand-made user files, and files that cannot be read or written.
class TestPresetFiles : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row, so files from one row never
    // reach the next.
    void init();

    void builtInPresets_data();
    void builtInPresets();
    void builtInCategories();
    void builtInPresetsCarryEmptyNameTranslations();

    void firstRunWritesTheTwoUserCategories();
    void userPresetRoundTrip();
    void twelveRecentlyUsedLoadAndTheNextMarkingTrims();
    void userDefinedComesFromTheFlagsOnly();
    void presetsWithoutNameAreSkipped();
    void emptyGermanNameShowsThePlainName();
    void userFileUpdatesABuiltInPreset();
    void categoriesReferToPresetsOfBothFiles();
    void malformedUserFileIsKeptAside();
    void unreadableUserFileThatCannotMoveIsNeverOverwritten();
    void hostileUserFilesAreKeptAside_data();
    void hostileUserFilesAreKeptAside();
    void manyPresetsTranslationsAndReferencesLoad();
    void tallyBoundsTheWrittenUserFile();
    void roomCheckAgreesWithTheWriter_data();
    void roomCheckAgreesWithTheWriter();
    void presetsPastTheBoundsNeverReplaceTheFile();
    void failedWritesReportFalse();
    void failedWriteKeepsThePreviousFile();
    void savedFileReachesTheDiskWithItsFolder_data();
    void savedFileReachesTheDiskWithItsFolder();
    void loadFileChangesNothingOnFailure();

    void applicationOwnsDatabaseAndIconFactory();
    void developerModeEditsItsOwnBuiltInFile();

private:
    // The name is fixed; tests that need the file to be missing rely on the fresh folder from
    // init().
    QString userFile() const { return m_dir->filePath("convert_presets.xml"); }
    void writeUserFile(const QByteArray &p_body) const;
    static QString builtIn(int p_index);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPresetFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The QFile closes when it goes out of scope, so the bytes are on disk before any Database opens
// the path.
void TestPresetFiles::writeUserFile(const QByteArray &p_body) const
{
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(p_body);
}

// Index 0 is the first built-in preset in file order; at() needs an index below the number of
// names.
QString TestPresetFiles::builtIn(int p_index)
{
    return zuBuiltInPresetNames().at(p_index);
}

// One row per built-in preset in file order. Each row gives the expected settings and the three
// description texts.
void TestPresetFiles::builtInPresets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("strings"); // format, extension, video, audio, subtitle codec
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QStringList>("texts"); // Description, Description_en, Description_de

    // Rows are numbered from 1 as they appear in the file, and the lambda turns that into the
    // 0-based index. For example, row(5, ...) checks presets().at(4) and takes its row name from
    // builtIn(4).
    const auto row = [](int index, const QStringList &strings, const QList<int> &modes, int channels,
                        quint64 mask, int sampleRate, int bitrate, const QStringList &texts) {
        QTest::newRow(qPrintable(builtIn(index - 1)))
            << index - 1 << strings << modes << channels << mask << sampleRate << bitrate << texts;
    };
    // Modes are listed as video, audio, subtitle, the order the check builds at the QCOMPARE of
    // the three modes. audioOnly differs from all only in the video mode.
    const QList<int> all{0, 0, 0};
    const QList<int> audioOnly{2, 0, 0};
    // The plain Description can be empty while both translations are not, and the last row has an
    // empty German text. The comparisons therefore check each text on its own.
    row(1, {"au", "", "", "pcm_s16be", ""}, all, 1, 3, 44100, -2,
        {"", "Digital Audioformat, supported by Unix OS", "Digitales Audioformat für Unix OS"});
    row(2, {"wav", "", "", "pcm_s16le", ""}, all, 1, 3, 44100, 128,
        {"Standard Audio Format", "standard audio format", "Standard Audio Format"});
    row(3, {"flac", "", "png", "flac", ""}, audioOnly, 1, 3, 44100, -2,
        {"Verlustfreies Audioformat", "free lossless audio codec", "Verlustfreies Audioformat"});
    row(4, {"aiff", "aiff", "png", "pcm_s16be", ""}, audioOnly, 1, 3, 44100, -2,
        {"Ein verlustfreies Apple Austauschformat", "A lossless apple file exchange format",
         "Ein verlustfreies Apple Austauschformat"});
    row(5, {"mp3", "", "png", "mp3", ""}, audioOnly, 1, 3, 44100, 128,
        {"Komprimiertes Standard Audo Format", "compressed standard audio format",
         "Komprimiertes Standard Audo Format"});
    row(6, {"ogg", "", "theora", "vorbis", ""}, audioOnly, 1, 3, -2, -2,
        {"Komprimierte Alternative zu MP3", "compressed alternative to mp3",
         "Komprimierte Alternative zu MP3"});
    row(7, {"mp2", "", "", "mp2", ""}, all, 1, 3, 44100, 192,
        {"MPEG codiertes Format in CD-Qualität", "MPEG coded format in CD quality",
         "MPEG kodiertes Format in CD-Qualität"});
    row(8, {"matroska2", "", "", "vorbis", ""}, all, 1, 3, 44100, 192,
        {"", "compressed, high resolution audio format", "Komprimiertes, hochauflösendes Audioformat"});
    row(9, {"amr", "", "", "amr_nb", ""}, all, 1, 4, 8000, -2,
        {"", "speech storage format for mobile devices", "Sprachaufnahmeformat für mobile Endgeräte"});
    row(10, {"ipod", "m4a", "h264", "aac", "mov_text"}, {2, 0, 2}, 1, 3, 44100, 192,
        {"", "MPEG-4 coded format for apple devices", "MPEG-4 komprimiertes Audioformat für Apple Geräte"});
    row(11, {"ac3", "", "", "ac3", ""}, all, -1, 0, 44100, 192,
        {"Multi-Kanal-Audioformat für Surroundwiedergabe",
         "mulit channel format for stereo and surround output",
         "Multi-Kanal-Audioformat für Stereo-und Surroundwiedergabe"});
    row(12, {"adts", "", "", "aac", ""}, all, 1, 3, 44100, 192,
        {"Alternative zum MP3 Format", "alternative to mp3 format", "Alternative zum MP3 Format"});
    row(13, {"dts", "", "", "dts", ""}, all, -1, 0, 44100, -2,
        {"Mehrkanal-Surround-Audio in hochauflösender Qualität",
         "Multichannel Surrund Sound in high resolution quality",
         "Mehrkanal-Surround-Audio in hochauflösender Qualität"});
    row(14, {"asf", "wma", "msmpeg4v3", "wmav2", ""}, audioOnly, 1, 3, 44100, 192,
        {"Windows Audio Format", "windows audio format", "Windows Audio Format"});
    row(15, {"webm", "", "vp9", "opus", "webvtt"}, {2, 0, 2}, 1, 3, -2, 192,
        {"Von Google eingeführtes Web Audioformat", "web audio format by google",
         "Von Google eingeführtes Web Audioformat"});
    row(16, {"asf", "", "msmpeg4v3", "wmav2", ""}, audioOnly, 1, 3, -2, 192,
        {"Streaming Format von Microsoft", "streaming format from microsoft", ""});
}

// With an empty user path only the built-in file is read. The check that there are 16 presets also
// guards the at(index) below.
void TestPresetFiles::builtInPresets()
{
    QFETCH(int, index);
    QFETCH(QStringList, strings);
    QFETCH(QList<int>, modes);
    QFETCH(int, channels);
    QFETCH(quint64, mask);
    QFETCH(int, sampleRate);
    QFETCH(int, bitrate);
    QFETCH(QStringList, texts);

    const Database database(Database::BuiltInFilePath, QString());
    QCOMPARE(database.presets().size(), 16);
    const ZuConversionSettingPreset *preset = database.presets().at(index);
    QCOMPARE(preset->name(), builtIn(index));
    QVERIFY(!preset->isUser());
    QVERIFY(!preset->isDefault());
    const ZuConversionSettings &settings = preset->settings();
    QCOMPARE(settings.DstFormatName, strings.at(0));
    QCOMPARE(settings.DstFilenameExtension, strings.at(1));
    QCOMPARE(settings.DstVideoCodecName, strings.at(2));
    QCOMPARE(settings.DstAudioCodecName, strings.at(3));
    QCOMPARE(settings.DstSubtitleCodecName, strings.at(4));
    QCOMPARE(QList<int>({settings.DstVideoMode, settings.DstAudioMode, settings.DstSubtitleMode}), modes);
    QCOMPARE(settings.DstAudioChannels, channels);
    QCOMPARE(settings.DstAudioChannelLayoutBits, mask);
    QCOMPARE(settings.DstAudioSampleRate, sampleRate);
    QCOMPARE(settings.DstAudioBitrate, bitrate);
    // OGG has "Automatic" in all six video numbers; every other preset the same set.
    const QList<double> video{settings.DstVideoFrameRate,
                              double(settings.DstVideoResolutionX),
                              double(settings.DstVideoResolutionY),
                              double(settings.DstVideoAspectRatioNum),
                              double(settings.DstVideoAspectRatioDen),
                              double(settings.DstVideoBitrate)};
    // Compared as doubles so the frame rate and the integer fields fit one list. index 5 is the
    // sixth row, the ogg row.
    const QList<double> ogg{-2, -2, -2, -2, -2, -2};
    const QList<double> others{-1, 3840, 2160, -2, -2, 15000};
    QCOMPARE(video, index == 5 ? ogg : others);
    QCOMPARE(preset->description(), texts.at(0));
    // A default of "missing" tells a missing language apart from one stored with an empty text.
    // The size check then rules out any extra languages.
    QCOMPARE(preset->descriptionTranslations().value("en", "missing"), texts.at(1));
    QCOMPARE(preset->descriptionTranslations().value("de", "missing"), texts.at(2));
    QCOMPARE(preset->descriptionTranslations().size(), 2);
}

// With no user file there are five categories. The three fixed categories come first, then the
// built-in file's own categories in file order.
void TestPresetFiles::builtInCategories()
{
    const Database database(Database::BuiltInFilePath, QString());
    QStringList categories;
    for (const ZuConversionSettingPresetCategory *category : database.categories()) {
        categories << category->name();
    }
    QCOMPARE(categories, QStringList({"Recently used", "All", "User defined", "Verlustfreie Audioformate",
                                      "Allgemeine Audioformate"}));

    const ZuConversionSettingPresetCategory *lossless = database.category("Verlustfreie Audioformate");
    QCOMPARE(lossless->localizedName("en"), QString("Lossless audio formats"));
    QCOMPARE(lossless->localizedName("de"), QString("Verlustfreie Audioformate"));
    QVERIFY(lossless->description().isEmpty());
    QCOMPARE(lossless->descriptionTranslations(), Translations({{"en", ""}, {"de", ""}}));
    // The two shipped categories split all 16 presets between them: indices 0 to 3 here and 4 to
    // 15 below, each in file order.
    QCOMPARE(names(lossless->presets()), QStringList({builtIn(0), builtIn(1), builtIn(2), builtIn(3)}));

    const ZuConversionSettingPresetCategory *general = database.category("Allgemeine Audioformate");
    QCOMPARE(general->localizedName("en"), QString("General audio formats"));
    QCOMPARE(general->localizedName("de"), QString("Allgemeine Audioformate"));
    QStringList rest;
    for (int i = 4; i < 16; ++i) {
        rest << builtIn(i);
    }
    QCOMPARE(names(general->presets()), rest);
}

// Reads the shipped XML directly, not through the database, and checks its form. Every Preset
// carries empty Name_en and Name_de attributes and no Default, and every Settings element has 18
// attributes.
void TestPresetFiles::builtInPresetsCarryEmptyNameTranslations()
{
    const QDomElement root = readRoot(Database::BuiltInFilePath);
    QCOMPARE(root.tagName(), QString("ConversionSettingPresetDatabase"));
    QCOMPARE(childNames(root, "Preset", QString()).size(), 16);
    for (QDomElement preset = root.firstChildElement("Preset"); !preset.isNull();
         preset = preset.nextSiblingElement("Preset")) {
        QVERIFY(preset.hasAttribute("Name_en") && preset.hasAttribute("Name_de"));
        QVERIFY(preset.attribute("Name_en").isEmpty() && preset.attribute("Name_de").isEmpty());
        QVERIFY(!preset.hasAttribute("Default"));
        QCOMPARE(preset.firstChildElement("Settings").attributes().count(), 18);
    }
    const Database database(Database::BuiltInFilePath, QString());
    for (const ZuConversionSettingPreset *preset : database.presets()) {
        // An empty German name falls back to the plain name, and the empty translations are still
        // kept as entries.
        QCOMPARE(preset->localizedName("de"), preset->name());
        QCOMPARE(preset->nameTranslations(), Translations({{"en", ""}, {"de", ""}}));
    }
}

// With no user file at start, destroying the database creates one. It holds no presets, only the
// two user categories with no references, and begins with a UTF-8 XML declaration.
void TestPresetFiles::firstRunWritesTheTwoUserCategories()
{
    QVERIFY(!QFile::exists(userFile()));
    {
        const Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), 16);
    }
    const QDomElement root = readRoot(userFile());
    QCOMPARE(root.tagName(), QString("ConversionSettingPresetDatabase"));
    QVERIFY(root.firstChildElement("Preset").isNull());
    QCOMPARE(childNames(root, "Category", QString()), QStringList({"Recently used", "User defined"}));
    // childNames with "PresetRef" collects the referenced names under every Category in document
    // order, as the comparison further down shows.
    QVERIFY(childNames(root, "Category", "PresetRef").isEmpty());
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

// Every field gets a value different from its default, so a field the writer drops or swaps shows
// up below. The layout mask has its top bit set to check that all 64 unsigned bits come through.
void TestPresetFiles::userPresetRoundTrip()
{
    ZuConversionSettings settings;
    settings.DstFormatName = "matroska2";
    settings.DstFilenameExtension = "mka";
    settings.DstVideoCodecName = "h264";
    settings.DstAudioCodecName = "flac";
    settings.DstSubtitleCodecName = "ass";
    settings.DstVideoMode = 2;
    settings.DstSubtitleMode = 1;
    // The writer keeps three decimals, so this is stored as "23.976". The read-back check compares
    // against 23.976, not against this value.
    settings.DstVideoFrameRate = 23.976023976;
    settings.DstVideoResolutionX = 1920;
    settings.DstVideoResolutionY = -1;
    settings.DstVideoAspectRatioNum = 16;
    settings.DstVideoAspectRatioDen = 9;
    settings.DstVideoBitrate = -2;
    settings.DstAudioChannels = 1;
    settings.DstAudioChannelLayoutBits = 0x8000000000000003ULL;
    settings.DstAudioSampleRate = 48000;
    settings.DstAudioBitrate = 320;
    // Contains the XML special characters and a non-ASCII letter, so the attribute must be escaped
    // and encoded to read back equal.
    const QString description = "Lossless <\"&\"> ä";
    // Empty translations are written as attributes too, and read back as empty entries rather than
    // dropped.
    const Translations nameTranslations{{"de", "Meins"}, {"en", ""}};
    const Translations descriptionTranslations{{"de", "Verlustfrei"}, {"fr", ""}};
    {
        Database database(Database::BuiltInFilePath, userFile());
        QVERIFY(database.addOrUpdatePreset("Mine", settings, true, nullptr, &description, &nameTranslations,
                                           &descriptionTranslations));
        QVERIFY(database.addOrUpdatePreset("Second", ZuConversionSettings(), true, nullptr));
        // The last preset marked comes first, so the recent list reads "Mine" and then builtIn(3).
        database.markPresetRecentlyUsed(builtIn(3));
        database.markPresetRecentlyUsed("Mine");
    }

    const QDomElement root = readRoot(userFile());
    QCOMPARE(childNames(root, "Preset", QString()), QStringList({"Mine", "Second"}));
    const QDomElement mine = root.firstChildElement("Preset");
    QCOMPARE(mine.attribute("Description"), description);
    QVERIFY2(mine.hasAttribute("Name_en") && mine.attribute("Name_en").isEmpty(),
             "empty translations are written");
    QVERIFY(mine.hasAttribute("Description_fr"));
    QVERIFY(!mine.hasAttribute("Default"));
    QCOMPARE(mine.firstChildElement("Settings").attribute("DstVideoFrameRate"), QString("23.976"));
    QCOMPARE(childNames(root, "Category", QString()), QStringList({"Recently used", "User defined"}));
    const QDomElement recent = root.firstChildElement("Category");
    // "Recently used" is the first category written, so its two references come before the two of
    // "User defined".
    QCOMPARE(childNames(root, "Category", "PresetRef"), QStringList({"Mine", builtIn(3), "Mine", "Second"}));
    QCOMPARE(recent.attribute("Name"), QString("Recently used"));

    const Database reread(Database::BuiltInFilePath, userFile());
    const ZuConversionSettingPreset *copy = reread.preset("Mine");
    QVERIFY(copy);
    QVERIFY(copy->isUser());
    QCOMPARE(copy->description(), description);
    QCOMPARE(copy->nameTranslations(), nameTranslations);
    QCOMPARE(copy->descriptionTranslations(), descriptionTranslations);
    const ZuConversionSettings &read = copy->settings();
    QCOMPARE(read.DstFormatName, settings.DstFormatName);
    QCOMPARE(read.DstFilenameExtension, settings.DstFilenameExtension);
    QCOMPARE(read.DstVideoCodecName, settings.DstVideoCodecName);
    QCOMPARE(read.DstAudioCodecName, settings.DstAudioCodecName);
    QCOMPARE(read.DstSubtitleCodecName, settings.DstSubtitleCodecName);
    QCOMPARE(read.DstVideoMode, settings.DstVideoMode);
    QCOMPARE(read.DstAudioMode, settings.DstAudioMode);
    QCOMPARE(read.DstSubtitleMode, settings.DstSubtitleMode);
    QCOMPARE(read.DstVideoFrameRate, 23.976);
    QCOMPARE(read.DstVideoResolutionX, settings.DstVideoResolutionX);
    QCOMPARE(read.DstVideoResolutionY, settings.DstVideoResolutionY);
    QCOMPARE(read.DstVideoAspectRatioNum, settings.DstVideoAspectRatioNum);
    QCOMPARE(read.DstVideoAspectRatioDen, settings.DstVideoAspectRatioDen);
    QCOMPARE(read.DstVideoBitrate, settings.DstVideoBitrate);
    QCOMPARE(read.DstAudioChannels, settings.DstAudioChannels);
    QCOMPARE(read.DstAudioChannelLayoutBits, settings.DstAudioChannelLayoutBits);
    QCOMPARE(read.DstAudioSampleRate, settings.DstAudioSampleRate);
    QCOMPARE(read.DstAudioBitrate, settings.DstAudioBitrate);
    QCOMPARE(names(reread.category("Recently used")->presets()), QStringList({"Mine", builtIn(3)}));
    QCOMPARE(names(reread.category("User defined")->presets()), QStringList({"Mine", "Second"}));
    // 16 built-in presets plus the 2 user presets make 18, and "All" lists every one of them.
    QCOMPARE(reread.presets().size(), 18);
    QCOMPARE(reread.category("All")->presets().size(), 18);
}

// The file lists twelve built-in presets plus "Vanished", which names no preset and is dropped.
// All twelve load. Marking one more leaves ten: builtIn(15) followed by the first nine of the
// twelve. The trimming happens when a preset is marked, not when the file is loaded.
void TestPresetFiles::twelveRecentlyUsedLoadAndTheNextMarkingTrims()
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConversionSettingPresetDatabase>\n"
                      " <Category Name=\"Recently used\">\n";
    for (int i = 0; i < 12; ++i) {
        body += "  <PresetRef Name=\"" + builtIn(i).toUtf8() + "\"/>\n";
    }
    body += "  <PresetRef Name=\"Vanished\"/>\n </Category>\n</ConversionSettingPresetDatabase>\n";
    writeUserFile(body);

    Database database(Database::BuiltInFilePath, userFile());
    const ZuConversionSettingPresetCategory *recent = database.category("Recently used");
    QStringList expected;
    for (int i = 0; i < 12; ++i) {
        expected << builtIn(i);
    }
    QCOMPARE(names(recent->presets()), expected);
    database.markPresetRecentlyUsed(builtIn(15));
    expected = QStringList{builtIn(15)} + expected.mid(0, 9);
    QCOMPARE(names(recent->presets()), expected);
}

// Categories in the user file are ignored except "Recently used". "User defined" lists the user's
// presets whatever the file says: its reference to a built-in preset is dropped. The unknown "My
// own" is not created, and "All" is rebuilt: 16 + 1 = 17, with the user preset last.
void TestPresetFiles::userDefinedComesFromTheFlagsOnly()
{
    writeUserFile("<ConversionSettingPresetDatabase>"
                  " <Preset Name=\"Mine\"><Settings DstFormatName=\"mp3\"/></Preset>"
                  " <Category Name=\"User defined\"><PresetRef Name=\"WAV (*.wav)\"/></Category>"
                  " <Category Name=\"My own\"><PresetRef Name=\"Mine\"/></Category>"
                  " <Category Name=\"All\"><PresetRef Name=\"Mine\"/></Category>"
                  "</ConversionSettingPresetDatabase>");
    const Database database(Database::BuiltInFilePath, userFile());
    QCOMPARE(names(database.category("User defined")->presets()), QStringList{"Mine"});
    QVERIFY2(!database.category("My own"), "the user file brings no categories but the recent list");
    QCOMPARE(database.category("All")->presets().size(), 17);
    QCOMPARE(database.category("All")->presets().last()->name(), QString("Mine"));
    QCOMPARE(database.categories().size(), 5);
}

// The root's name is not checked. Presets with no Name or with an empty Name are skipped. A Preset
// nested under another element is still found, so 16 + 1 = 17.
void TestPresetFiles::presetsWithoutNameAreSkipped()
{
    writeUserFile("<Whatever>"
                  " <Preset Description=\"no name\"><Settings DstFormatName=\"mp3\"/></Preset>"
                  " <Preset Name=\"\" Description=\"empty name\"/>"
                  " <Group><Preset Name=\"Nested\" Default=\"1\"/></Group>"
                  "</Whatever>");
    const Database database(Database::BuiltInFilePath, userFile());
    QCOMPARE(database.presets().size(), 17);
    const ZuConversionSettingPreset *nested = database.preset("Nested");
    QVERIFY2(nested, "presets are found anywhere below the root");
    QVERIFY(nested->isDefault());
    QVERIFY2(nested->settings() == ZuConversionSettings(), "no Settings child keeps the default record");
    QVERIFY(!database.preset(QString()));
}

// Attributes with an empty language suffix ("Name_", "Description_") are ignored, so no
// description translations remain. Passing true as the second argument to localizedName returns
// the empty German name itself instead of falling back.
void TestPresetFiles::emptyGermanNameShowsThePlainName()
{
    writeUserFile(
        "<ConversionSettingPresetDatabase>"
        " <Preset Name=\"Mine\" Name_de=\"\" Name_en=\"My own\" Name_=\"ignored\" Description_=\"x\"/>"
        "</ConversionSettingPresetDatabase>");
    const Database database(Database::BuiltInFilePath, userFile());
    const ZuConversionSettingPreset *mine = database.preset("Mine");
    QCOMPARE(mine->nameTranslations(), Translations({{"de", ""}, {"en", "My own"}}));
    QVERIFY(mine->descriptionTranslations().isEmpty());
    QCOMPARE(mine->localizedName("de"), QString("Mine"));
    QCOMPARE(mine->localizedName("de", true), QString());
    QCOMPARE(mine->localizedName("en"), QString("My own"));
}

// A user preset with a built-in name updates that preset in place. The count stays 16 and the
// preset stays non-user. The file's Settings replace the whole record: the video mode reads 0
// although the built-in MP3 preset has 2. Translations are merged: the file adds "fr", and the
// built-in English description stays.
void TestPresetFiles::userFileUpdatesABuiltInPreset()
{
    writeUserFile("<ConversionSettingPresetDatabase>"
                  " <Preset Name=\"MP3 (*.mp3)\" Description=\"mine now\" Default=\"2\" Name_fr=\"Émpé3\">"
                  "  <Settings DstFormatName=\"mp3\" DstAudioCodecName=\"mp3\" DstAudioBitrate=\"320\"/>"
                  " </Preset>"
                  "</ConversionSettingPresetDatabase>");
    {
        const Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), 16);
        const ZuConversionSettingPreset *mp3 = database.preset(builtIn(4));
        QVERIFY(!mp3->isUser());
        QVERIFY(mp3->isDefault());
        QCOMPARE(mp3->description(), QString("mine now"));
        QCOMPARE(mp3->settings().DstAudioBitrate, 320);
        QCOMPARE(mp3->settings().DstVideoMode, 0);
        QCOMPARE(mp3->localizedName("fr"), QString("Émpé3"));
        QCOMPARE(mp3->localizedDescription("en"), QString("compressed standard audio format"));
        QVERIFY(database.category("User defined")->presets().isEmpty());
    }
    // The update is not written back, so the user file holds no Preset after the database ends.
    QVERIFY2(childNames(readRoot(userFile()), "Preset", QString()).isEmpty(),
             "a built-in preset is not written to the user file");
}

// Uses a built-in file of its own. Its "Mixed" category refers to "Theirs", which only the user
// file defines, and that reference is resolved. The repeated "Shipped" reference appears once.
// "Recently used" keeps only the user file's reference, not the one in the built-in file.
void TestPresetFiles::categoriesReferToPresetsOfBothFiles()
{
    const QString builtInFile = m_dir->filePath("builtin.xml");
    QFile file(builtInFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<ConversionSettingPresetDatabase>"
               " <Preset Name=\"Shipped\"/>"
               " <Category Name=\"Mixed\"><PresetRef Name=\"Theirs\"/><PresetRef Name=\"Shipped\"/>"
               "  <PresetRef Name=\"Shipped\"/></Category>"
               " <Category Name=\"Recently used\"><PresetRef Name=\"Shipped\"/></Category>"
               "</ConversionSettingPresetDatabase>");
    file.close();
    writeUserFile("<ConversionSettingPresetDatabase><Preset Name=\"Theirs\"/>"
                  " <Category Name=\"Recently used\"><PresetRef Name=\"Theirs\"/></Category>"
                  "</ConversionSettingPresetDatabase>");
    const Database database(builtInFile, userFile());
    QCOMPARE(names(database.presets()), QStringList({"Shipped", "Theirs"}));
    QCOMPARE(names(database.category("Mixed")->presets()), QStringList({"Theirs", "Shipped"}));
    QCOMPARE(names(database.category("Recently used")->presets()), QStringList{"Theirs"});
}

// The broken file is moved unchanged to ".bad". The database falls back to the built-in presets,
// and its end writes a new user file holding the marking.
void TestPresetFiles::malformedUserFileIsKeptAside()
{
    const QByteArray broken = "<ConversionSettingPresetDatabase><Preset Name=\"Mine\">\n";
    writeUserFile(broken);
    {
        Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), 16);
        QCOMPARE(database.categories().size(), 5);
        database.markPresetRecentlyUsed(builtIn(1));
    }
    QFile aside(userFile() + ".bad");
    QVERIFY2(aside.open(QIODevice::ReadOnly), "the unreadable file is kept beside the new one");
    QCOMPARE(aside.readAll(), broken);
    aside.close();
    QCOMPARE(childNames(readRoot(userFile()), "Category", "PresetRef"), QStringList{builtIn(1)});

    // A second broken file does not replace the first one kept.
    writeUserFile("not xml at all");
    {
        const Database database(Database::BuiltInFilePath, userFile());
    }
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), broken);
    QFile second(userFile() + ".bad.1");
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), QByteArray("not xml at all"));
}

// When the broken file cannot be moved, the database changes nothing on disk, even after a preset
// is added during the session.
void TestPresetFiles::unreadableUserFileThatCannotMoveIsNeverOverwritten()
{
    const QByteArray broken = "<ConversionSettingPresetDatabase><Preset";
    writeUserFile(broken);
    // Every name it could be moved to is taken.
    for (int i = 0; i < 1000; ++i) {
        QFile taken(userFile() + ".bad" + (i == 0 ? QString() : QString(".%1").arg(i)));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    }
    {
        Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), 16);
        QVERIFY(database.addOrUpdatePreset("New", ZuConversionSettings(), true, nullptr));
    }
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), broken);
}

// Each row except the last breaks the file's limits or its syntax. A false readable means the
// whole file is refused: the valid "Mine" placed before the bad part does not load either, so the
// count stays 16.
void TestPresetFiles::hostileUserFilesAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConversionSettingPresetDatabase>\n";
    const QByteArray tail = "</ConversionSettingPresetDatabase>\n";
    const QByteArray mine =
        " <Preset Name=\"Mine\" Description=\"first\"><Settings DstFormatName=\"mp3\"/></Preset>\n";
    QByteArray attributes = " <Preset Name=\"Wide\"";
    for (int i = 0; i < 200000; ++i) {
        attributes += " Name_x" + QByteArray::number(i) + "=\"x\"";
    }
    // 100 000 nested Preset elements, written as open tags followed by the same number of close
    // tags.
    QTest::newRow("100 000 nested levels") << head + mine + QByteArray("<Preset>").repeated(100000) +
                                                  QByteArray("</Preset>").repeated(100000) + tail
                                           << false;
    QTest::newRow("200 000 attributes") << head + mine + attributes + "/>\n" + tail << false;
    // Cut to 40 bytes past the head, which ends inside the "Mine" element.
    QTest::newRow("truncated") << (head + mine + tail).left(head.size() + 40) << false;
    // The lone byte after "Caf" is not a valid UTF-8 sequence.
    QTest::newRow("not UTF-8") << head + " <Preset Name=\"Caf\xe9\"/>\n" + tail << false;
    // A Description of 10 MiB.
    QTest::newRow("huge value") << head + " <Preset Name=\"Long\" Description=\"" +
                                       QByteArray(10 * 1024 * 1024, 'x') + "\"/>\n" + tail
                                << false;
    // Expanded, the description would be 10 × 10 × 8 × 3 = 2400 characters.
    QTest::newRow("entity expansion")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE C [<!ENTITY a \"aaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
               "<C><Preset Name=\"Mine\" Description=\"&c;&c;&c;\"/></C>")
        << false;
    QTest::newRow("duplicate attribute")
        << head + " <Preset Name=\"Mine\" Name=\"Yours\"/>\n" + tail << false;
    // Each language adds two attributes, beside the three fixed ones. 34 languages give 3 + 68 =
    // 71 attributes in one element. Split across two elements of 18 languages, each has 3 + 36 =
    // 39, but the merged preset would carry 72 translation attributes.
    const auto translated = [](int p_from, int p_to) {
        QByteArray element = " <Preset Name=\"Wide\" Description=\"\" Default=\"0\"";
        for (int i = p_from; i < p_to; ++i) {
            element +=
                " Name_l" + QByteArray::number(i) + "=\"\" Description_l" + QByteArray::number(i) + "=\"\"";
        }
        return element + "/>\n";
    };
    QTest::newRow("translations into 34 languages") << head + mine + translated(0, 34) + tail << false;
    // Each element fits; the preset they make together would be written as one too wide.
    QTest::newRow("translations into 36 languages, half in each of two elements")
        << head + mine + translated(0, 18) + translated(18, 36) + tail << false;
    // Two presets of the same name are readable: the second updates the first, so its description
    // wins.
    QTest::newRow("duplicate presets, the later updates")
        << head + mine + " <Preset Name=\"Mine\" Description=\"second\"/>\n" + tail << true;
}

// A refused file is moved aside while the database is being built, so the path is already free
// during the session. The database's end then writes a file holding only the preset added here.
void TestPresetFiles::hostileUserFilesAreKeptAside()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    writeUserFile(body);
    {
        Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), readable ? 17 : 16);
        QCOMPARE(database.categories().size(), 5);
        if (readable) {
            QCOMPARE(database.preset("Mine")->description(), QString("second"));
            QVERIFY2(!QFile::exists(userFile() + ".bad"), "a readable file stays where it is");
            return;
        }
        QVERIFY2(!QFile::exists(userFile()), "the unreadable file is out of the way of the next write");
        QVERIFY(database.addOrUpdatePreset("New", ZuConversionSettings(), true, nullptr));
    }
    QFile aside(userFile() + ".bad");
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY2(aside.readAll() == body, "the unreadable file is kept as it was");
    QCOMPARE(childNames(readRoot(userFile()), "Preset", QString()), QStringList{"New"});
}

// Builds 2000 presets with four translations each, plus one with 16 languages. That gives 3 + 32 =
// 35 attributes, which must load, unlike the 71 of the hostile rows.
void TestPresetFiles::manyPresetsTranslationsAndReferencesLoad()
{
    QByteArray body = "<ConversionSettingPresetDatabase>\n";
    QByteArray references;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray name = "P" + QByteArray::number(i);
        body += " <Preset Name=\"" + name + "\" Description=\"d\" Name_de=\"" + name + "-de\" Name_fr=\"" +
                name +
                "-fr\" Description_de=\"d-de\" Description_fr=\"d-fr\"><Settings "
                "DstFormatName=\"mp3\"/></Preset>\n";
        references += "  <PresetRef Name=\"" + name + "\"/>\n";
    }
    // A name and a description in each of 16 languages.
    QByteArray translations = " <Preset Name=\"Languages\" Description=\"d\" Default=\"1\"";
    for (int i = 0; i < 16; ++i) {
        translations += " Name_l" + QByteArray::number(i) + "=\"n" + QByteArray::number(i) + "\"";
        translations += " Description_l" + QByteArray::number(i) + "=\"d" + QByteArray::number(i) + "\"";
    }
    body += translations + "/>\n";
    // Every reference twice: the second of each is dropped.
    body += " <Category Name=\"Recently used\">\n" + references + references + " </Category>\n";
    body += "</ConversionSettingPresetDatabase>\n";
    writeUserFile(body);

    const Database database(Database::BuiltInFilePath, userFile());
    QCOMPARE(database.presets().size(), 16 + 2001);
    QCOMPARE(database.category("Recently used")->presets().size(), 2000);
    // Every preset of the user file is a user preset, "Languages" included: 2000 + 1 = 2001.
    QCOMPARE(database.category("User defined")->presets().size(), 2001);
    const ZuConversionSettingPreset *last = database.preset("P1999");
    QCOMPARE(last->nameTranslations().value("fr"), QString("P1999-fr"));
    QCOMPARE(last->descriptionTranslations().value("de"), QString("d-de"));
    const ZuConversionSettingPreset *languages = database.preset("Languages");
    QCOMPARE(languages->nameTranslations().size(), 16);
    QCOMPARE(languages->nameTranslations().value("l15"), QString("n15"));
    QCOMPARE(languages->descriptionTranslations().value("l15"), QString("d15"));
    QVERIFY(!QFile::exists(userFile() + ".bad"));
}

// userFileTally predicts the file the writer makes. Its byte count must lie between the written
// size and twice that size. Its element and attribute counts and its widest element must match a
// fresh read of that file. The values include escaping, a line end, a euro sign and a character
// outside the 16-bit range.
void TestPresetFiles::tallyBoundsTheWrittenUserFile()
{
    const QString description = "Lossless <\"&\"> ä\nzwei";
    const Translations nameTranslations{{"de", "Meins € 𝄞"}, {"en", ""}};
    {
        Database database(Database::BuiltInFilePath, userFile());
        QVERIFY(database.addOrUpdatePreset("Mine & yours", numbered(1), true, nullptr, &description,
                                           &nameTranslations, &nameTranslations));
        for (int i = 0; i < 30; ++i) {
            QVERIFY(database.addOrUpdatePreset(QString("Grüße %1 >").arg(i), numbered(i), true, nullptr));
        }
        database.markPresetRecentlyUsed(builtIn(3));
        database.markPresetRecentlyUsed("Grüße 4 >");
        const ZuXmlFile::Tally tally = database.userFileTally();
        QVERIFY(database.saveFile(userFile(), true));

        const qint64 size = QFileInfo(userFile()).size();
        QVERIFY2(tally.bytes >= size, qPrintable(QString("%1 < %2").arg(tally.bytes).arg(size)));
        QVERIFY2(tally.bytes <= 2 * size, qPrintable(QString("%1 for %2").arg(tally.bytes).arg(size)));
        int elements = 0;
        int attributes = 0;
        int widest = 0;
        const auto visit = [&](const ZuXmlElement &p_element, int) {
            ++elements;
            attributes += p_element.attributes().size();
            widest = qMax(widest, p_element.attributes().size());
        };
        // The visitor counts what the reader sees in the file just written, with the same limits
        // the database loads with.
        QVERIFY(ZuXmlFile::read(userFile(), Database::FileLimits, visit));
        QCOMPARE(tally.elements, elements);
        QCOMPARE(tally.attributes, attributes);
        QCOMPARE(tally.widestElement, widest);
        // Three levels: the root, then Preset or Category, then Settings or PresetRef.
        QCOMPARE(tally.depth, 3);

        // With one preset more: its two elements and its reference in both categories.
        ZuConversionSettingPreset candidate("Candidate", true);
        const ZuXmlFile::Tally more = database.userFileTally(&candidate);
        // Four elements: Preset, Settings, and one reference in each of the two user categories.
        // Attributes: two on the Preset, 18 on Settings, and one Name on each reference.
        QCOMPARE(more.elements, tally.elements + 4);
        QCOMPARE(more.attributes, tally.attributes + 2 + 18 + 2);
        // In place of a preset of its name: only "Recently used" gains a reference.
        ZuConversionSettingPreset replacing("Grüße 7 >", true);
        // The name already exists, so no new Preset, Settings or "User defined" entry is counted,
        // only one reference in "Recently used". 30 of the 31 presets are not recent, and the
        // tally still counts that one added reference for "Grüße 7 >".
        QCOMPARE(database.userFileTally(&replacing).elements, tally.elements + 1);
    }
}

// A quote is written as 6 bytes and '&' as 5. 65 536 quotes give 393 216 bytes and pass, while 65
// 537 give 393 222 and fail. 60 000 '&' give 300 000 bytes and pass, while 80 000 give 400 000 and
// fail. '=' is not escaped, so 600 of them stay 600 bytes.
void TestPresetFiles::roomCheckAgreesWithTheWriter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("room");
    QTest::newRow("a name of 600 '='") << QString(600, '=') << QString() << true;
    QTest::newRow("a description of 600 '='") << "Equals" << QString(600, '=') << true;
    QTest::newRow("a description of 60 000 '&'") << "Ampersands" << QString(60000, '&') << true;
    // 6 bytes each once written: the longest value a file takes.
    QTest::newRow("a description of 65 536 quotes") << "Quotes" << QString(65536, '"') << true;
    QTest::newRow("a description of 65 537 quotes") << "Quotes" << QString(65537, '"') << false;
    QTest::newRow("a description of 80 000 '&'") << "Ampersands" << QString(80000, '&') << false;
    // XML 1.0 does not allow a U+0001 character, and a lone high surrogate cannot be encoded as
    // UTF-8.
    QTest::newRow("a control character in the name") << QString("Tab\x01") << QString() << false;
    QTest::newRow("half a surrogate pair") << QString("Half ") + QChar(0xD834) << QString() << false;
    // An XML reader turns raw line ends in attributes into spaces, so reading back equal needs the
    // writer to escape them.
    QTest::newRow("a line end in the description") << "Lines"
                                                   << "one\ntwo" << true;
}

void TestPresetFiles::roomCheckAgreesWithTheWriter()
{
    // What the editor's check lets through, the writer writes and the reader reads back
    // equal; what the writer would refuse, the check refuses.
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, room);
    {
        Database database(Database::BuiltInFilePath, userFile());
        QVERIFY(database.addOrUpdatePreset("Kept", numbered(1), true, nullptr));
    }
    // The file with only "Kept" is the reference that a refused save must leave unchanged.
    const QByteArray before = ZuTestFiles::contentOf(userFile());
    Database database(Database::BuiltInFilePath, userFile());
    // A null description row passes no description at all rather than an empty one.
    const QString *text = description.isNull() ? nullptr : &description;
    const bool accepted = Database::userPresetCanBeWritten(name, numbered(2), text) &&
                          database.userFileHasRoomFor(name, numbered(2), text);
    QCOMPARE(accepted, room);
    // The preset is added even when the check refuses it, so the save itself meets the value the
    // check should have caught.
    QVERIFY(database.addOrUpdatePreset(name, numbered(2), true, nullptr, text));
    database.markPresetRecentlyUsed(name);
    QString error;
    const bool written = database.saveFile(userFile(), true, &error);
    QVERIFY2(written || !accepted, qPrintable("accepted, then not written: " + error));
    if (!written) {
        QVERIFY2(ZuTestFiles::contentOf(userFile()) == before, "the previous file stays");
        // Removed before the database ends, so its final write does not try to save the refused
        // preset again.
        QVERIFY(database.removePreset(name, true));
        return;
    }
    QByteArray after = ZuTestFiles::contentOf(userFile());
    ZuXmlFile::Tally tally = database.userFileTally();
    // Here the predicted byte count must equal the written size exactly.
    QCOMPARE(qint64(after.size()), tally.bytes);
    // Written, it must read back as it was, or the check must have refused it.
    Database reread(Database::BuiltInFilePath, userFile());
    const ZuConversionSettingPreset *copy = reread.preset(name);
    const bool equal = copy && copy->description() == database.preset(name)->description();
    QVERIFY2(equal || !accepted, "accepted, then not read back equal");
    QVERIFY(database.removePreset(name, true));
}

// 20 000 presets with 1000-character descriptions go past the file limits. Neither the explicit
// save nor the database's end may replace the file with "Kept", and no temporary file may remain.
void TestPresetFiles::presetsPastTheBoundsNeverReplaceTheFile()
{
    {
        Database database(Database::BuiltInFilePath, userFile());
        QVERIFY(database.addOrUpdatePreset("Kept", numbered(1), true, nullptr));
    }
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    {
        Database database(Database::BuiltInFilePath, userFile());
        const QString description(1000, QChar('x'));
        for (int i = 0; i < 20000; ++i) {
            QVERIFY(database.addOrUpdatePreset(QString("Big %1").arg(i), numbered(i), true, nullptr,
                                               &description));
        }
        QVERIFY(!database.userFileHasRoomFor("One more", numbered(0)));
        QVERIFY2(!database.saveFile(userFile(), true), "a file the next start would refuse is not written");
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll() == before, "the previous file stays");
    file.close();
    // A single entry in the folder means the failed write removed whatever it had created.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"convert_presets.xml"});
    const Database reread(Database::BuiltInFilePath, userFile());
    QVERIFY(reread.preset("Kept"));
}

// The database has no user path, so only these explicit saves write anything. An empty path fails.
// A path below an ordinary file fails because no folder can be created there. A plain path in the
// folder writes readable XML.
void TestPresetFiles::failedWritesReportFalse()
{
    const Database database(Database::BuiltInFilePath, QString());
    QVERIFY(!database.saveFile(QString(), true));
    // A file in place of the folder: nothing can be created below it.
    writeUserFile("<ConversionSettingPresetDatabase/>");
    QVERIFY(!database.saveFile(userFile() + "/convert_presets.xml", true));
    QVERIFY(database.saveFile(m_dir->filePath("written.xml"), true));
    QVERIFY(!readRoot(m_dir->filePath("written.xml")).isNull());
}

void TestPresetFiles::failedWriteKeepsThePreviousFile()
{
    {
        Database database(Database::BuiltInFilePath, userFile());
        QVERIFY(database.addOrUpdatePreset("Kept", ZuConversionSettings(), true, nullptr));
    }
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The previous file must be under the 8192-byte limit set below. The 40 new presets carry at
    // least 40 × 400 = 16 000 bytes of description, so the new file cannot fit.
    QVERIFY(before.size() < 4096);

    Database database(Database::BuiltInFilePath, userFile());
    const QString description(400, QChar('x'));
    for (int i = 0; i < 40; ++i) {
        QVERIFY(database.addOrUpdatePreset(QString("Big %1").arg(i), ZuConversionSettings(), true, nullptr,
                                           &description));
    }
    // A file size limit makes the write fail half-way, as a full disk would.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 8192;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = database.saveFile(userFile(), true);
    // The limit and handler are restored before any check, so a failing check cannot leave the
    // limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    QVERIFY2(!written, "a write that failed is reported");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"convert_presets.xml"});
}

// Rows: a plain save, a save whose path is a link into another folder, and a save whose folder
// sync fails.
void TestPresetFiles::savedFileReachesTheDiskWithItsFolder_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("syncFails");
    QTest::newRow("synced") << false << false;
    QTest::newRow("through a link, synced where it leads") << true << false;
    QTest::newRow("folder cannot be synced") << false << true;
}

// A new file only lasts on disk once its folder is synced, and that must be the folder the file
// really lives in. When the path is a link, that is the folder it points to, identified by device
// and inode.
void TestPresetFiles::savedFileReachesTheDiskWithItsFolder()
{
    QFETCH(bool, linked);
    QFETCH(bool, syncFails);
    // The new name lives in the folder the file is in, which a link at the path may not be.
    QString folder = m_dir->path();
    if (linked) {
        folder = m_dir->filePath("elsewhere");
        QVERIFY(QDir().mkpath(folder));
        // Creates a link at the user path to a file that does not exist yet in "elsewhere".
        QVERIFY(QFile::link(QDir(folder).filePath("convert_presets.xml"), userFile()));
    }
    // No user path, so only the explicit saveFile below writes and syncs.
    Database database(Database::BuiltInFilePath, QString());
    QVERIFY(database.addOrUpdatePreset("Kept", ZuConversionSettings(), true, nullptr));
    {
        const std::lock_guard<std::mutex> lock(s_syncMutex);
        // Clearing before the save means only syncs made by this save are counted.
        s_syncedFolders.clear();
        s_folderSyncFails = syncFails;
    }
    QString error;
    const bool saved = database.saveFile(userFile(), true, &error);
    std::vector<std::pair<dev_t, ino_t>> synced;
    {
        const std::lock_guard<std::mutex> lock(s_syncMutex);
        // Swapped out and the flag reset under the lock, so the later reread and its end sync
        // normally and are not recorded.
        synced.swap(s_syncedFolders);
        s_folderSyncFails = false;
    }
    QVERIFY2(std::find(synced.begin(), synced.end(), folderIdentity(folder)) != synced.end(),
             "the folder that holds the new file was synced");
    // A failed folder sync makes the save report false with an error text. The file is still in
    // place, as the reread shows.
    QCOMPARE(saved, !syncFails);
    QCOMPARE(error.isEmpty(), !syncFails);
    const Database reread(Database::BuiltInFilePath, userFile());
    QVERIFY(reread.preset("Kept"));
}

// loadFile on a missing or malformed file returns false and leaves the 16 built-in presets. Since
// the database's own user path is empty, the malformed file is not moved aside.
void TestPresetFiles::loadFileChangesNothingOnFailure()
{
    Database database(Database::BuiltInFilePath, QString());
    QVERIFY(!database.loadFile(m_dir->filePath("missing.xml"), true, 0));
    writeUserFile("<a><Preset Name=\"x\"></a>");
    QVERIFY(!database.loadFile(userFile(), true, 0));
    QCOMPARE(database.presets().size(), 16);
    QVERIFY2(!QFile::exists(userFile() + ".bad"), "only the database's own user file is moved aside");
}

// Startup builds the database and icon factory from the overridden data path. Shutdown deletes
// both and writes the user file, which then holds the marking made here.
void TestPresetFiles::applicationOwnsDatabaseAndIconFactory()
{
    ZuApplication *app = ZuApplication::instance();
    app->setAppDataPathOverride(QDir::homePath() + "/appdata");
    QVERIFY(app->startUp());
    QVERIFY(app->presetDatabase());
    QVERIFY(app->presetIconFactory());
    QCOMPARE(app->presetDatabase()->userFilePath(), QDir::homePath() + "/appdata/convert_presets.xml");
    QCOMPARE(app->presetDatabase()->presets().size(), 16);
    app->presetDatabase()->markPresetRecentlyUsed(builtIn(2));
    // The icon of a built-in preset with its own settings is not marked modified.
    const ZuConversionSettings &flac = app->presetDatabase()->preset(builtIn(2))->settings();
    // The same settings give a different icon when paired with the preset's name than with no
    // name.
    const QImage icon = app->presetIconFactory()->icon(builtIn(2), &flac)->pixmap(32, 32).toImage();
    const QImage modified = app->presetIconFactory()->icon(QString(), &flac)->pixmap(32, 32).toImage();
    QVERIFY(icon != modified);
    // The catalogue of this machine has no amr muxer: the AMR preset shows the fallback.
    const ZuConversionSettings &amr = app->presetDatabase()->preset(builtIn(8))->settings();
    QCOMPARE(app->presetIconFactory()->icon(builtIn(8), &amr)->pixmap(32, 32).toImage(),
             app->presetIconFactory()->unknownIcon()->pixmap(32, 32).toImage());
    app->shutDown();
    app->setAppDataPathOverride(QString());

    QVERIFY(!app->presetDatabase());
    QVERIFY(!app->presetIconFactory());
    QCOMPARE(childNames(readRoot(QDir::homePath() + "/appdata/convert_presets.xml"), "Category", "PresetRef"),
             QStringList{builtIn(2)});
}

// In developer mode the preset added as non-user goes into convert_presets_app.xml in the data
// folder. After a restart it loads as a built-in preset in its own "Developer" category. That file
// lists all 17 presets and only the shipped categories plus "Developer", none of the three fixed
// ones.
void TestPresetFiles::developerModeEditsItsOwnBuiltInFile()
{
    ZuApplication *app = ZuApplication::instance();
    app->setAppDataPathOverride(QDir::homePath() + "/developer");
    app->setDeveloperMode(true);
    QVERIFY(app->startUp());
    QCOMPARE(app->presetDatabase()->presets().size(), 16);
    const QStringList categories{"Developer"};
    QVERIFY(app->presetDatabase()->addOrUpdatePreset("Shipped later", ZuConversionSettings(), false,
                                                     &categories));
    app->shutDown();
    QVERIFY(app->startUp());
    QCOMPARE(app->presetDatabase()->presets().size(), 17);
    QVERIFY(!app->presetDatabase()->preset("Shipped later")->isUser());
    QCOMPARE(names(app->presetDatabase()->category("Developer")->presets()), QStringList{"Shipped later"});
    app->shutDown();
    app->setDeveloperMode(false);
    app->setAppDataPathOverride(QString());
    const QDomElement root = readRoot(QDir::homePath() + "/developer/convert_presets_app.xml");
    QCOMPARE(childNames(root, "Preset", QString()).size(), 17);
    QCOMPARE(childNames(root, "Category", QString()),
             QStringList({"Verlustfreie Audioformate", "Allgemeine Audioformate", "Developer"}));
}

KELVARO_TEST_MAIN(TestPresetFiles)
#include "tst_presetfiles.moc"
