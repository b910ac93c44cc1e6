/*
 * Drives the static list builders of ZuConversionSettingsValueLists with settings records and
 * checks what each one returns: the entry texts and values, the row it selects, whether the list
 * takes typed text, and what happens with unknown formats, codecs or values. Each test fills only
 * the settings fields its list reads and builds the list from the catalogue made once in
 * initTestCase. It then compares the result through the helpers texts and shown. The parse tests
 * check the reverse path, from typed text back to stored numbers, and that a failed parse leaves
 * its outputs untouched.
 */
#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuConversionSettings.h"
#include "presets/ZuConversionSettingsValueLists.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"

using Lists = ZuConversionSettingsValueLists;
using Settings = ZuConversionSettings;

// The entries, values and selections the settings editor's lists offer for a record, and
// how typed texts read back; checked on the small test catalogue, without a window.
class TestConversionSettingsValueLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void formats_data();
    void formats();
    void extensions_data();
    void extensions();
    void codecs_data();
    void codecs();
    void bitrates_data();
    void bitrates();
    void sampleRates_data();
    void sampleRates();
    void channels_data();
    void channels();
    void frameRates_data();
    void frameRates();
    void resolutions_data();
    void resolutions();
    void aspectRatios_data();
    void aspectRatios();
    void fixedSizesOfH263();
    void parseBitrate_data();
    void parseBitrate();
    void parseFrameRate_data();
    void parseFrameRate();
    void parsePairs_data();
    void parsePairs();

private:
    // Collects the entry texts in list order, so a whole list can be compared against one
    // QStringList.
    static QStringList texts(const Lists::List &p_list);
    // The text the list shows for the record: the selected entry or the typed text.
    static QString shown(const Lists::List &p_list);

    // Built once in initTestCase and shared by every test; each list builder reads it, so it must
    // exist before any test slot runs.
    std::unique_ptr<ZuFFHelper::ZuFFCatalog> m_catalog;
};

void TestConversionSettingsValueLists::initTestCase()
{
    m_catalog = std::make_unique<ZuFFHelper::ZuFFCatalog>(ZuTestCatalog::formats());
    // Guards the counts the tests rely on: the audio bitrate list puts two reserved entries before
    // these ten, which gives the 12 checked in bitrates.
    QCOMPARE(m_catalog->audioBitrates().size(), 10);
}

QStringList TestConversionSettingsValueLists::texts(const Lists::List &p_list)
{
    QStringList result;
    for (const Lists::Entry &entry : p_list.entries) {
        result << entry.text;
    }
    return result;
}

QString TestConversionSettingsValueLists::shown(const Lists::List &p_list)
{
    if (p_list.currentRow >= 0) {
        // value() yields an empty entry rather than failing if currentRow ever points past the
        // entries.
        return p_list.entries.value(p_list.currentRow).text;
    }
    return p_list.editText.isEmpty() ? QStringLiteral("<none>") : QStringLiteral("typed:") + p_list.editText;
}

void TestConversionSettingsValueLists::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("row");
    // Each row gives a stored name and the row it should select. The name must match exactly, so
    // MP3 in capitals counts as unknown and falls back to row 0.
    QTest::newRow("known") << "matroska2" << 2;
    QTest::newRow("unknown falls back to the first") << "nope" << 0;
    QTest::newRow("case counts") << "MP3" << 0;
}

void TestConversionSettingsValueLists::formats()
{
    QFETCH(QString, format);
    QFETCH(int, row);
    Settings settings;
    settings.DstFormatName = format;
    const Lists::List list = Lists::outputFormats(*m_catalog, settings);
    // Every row sees the same four formats. Entry 1 checks the text form "name [long name]
    // (extensions)", entry 3 checks that an entry's value is its index, and the list is fixed
    // because a format must come from the catalogue.
    QCOMPARE(list.entries.size(), 4);
    QCOMPARE(list.currentRow, row);
    QCOMPARE(list.entries.at(1).text, QString("matroska [Matroska] (*.mkv *.mka )"));
    QCOMPARE(list.entries.at(3).value.toInt(), 3);
    QVERIFY(!list.editable);
}

void TestConversionSettingsValueLists::extensions_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("selected");
    // The first entry is always automatic, followed by the format's extensions written with *. in
    // front; the stored extension is given without the dot.
    const QStringList mkv{"automatic", "*.mkv", "*.mka"};
    QTest::newRow("automatic") << "matroska"
                               << "" << mkv << "automatic";
    QTest::newRow("second extension") << "matroska"
                                      << "mka" << mkv << "*.mka";
    QTest::newRow("unlisted extension") << "matroska"
                                        << "avi" << mkv << "automatic";
    // An unknown format gives no entries at all, not even automatic, so nothing is selected.
    QTest::newRow("unknown format") << "nope"
                                    << "mkv" << QStringList() << "<none>";
}

void TestConversionSettingsValueLists::extensions()
{
    QFETCH(QString, format);
    QFETCH(QString, extension);
    Settings settings;
    settings.DstFormatName = format;
    settings.DstFilenameExtension = extension;
    const Lists::List list = Lists::fileExtensions(*m_catalog, settings);
    QTEST(texts(list), "entries");
    QTEST(shown(list), "selected");
    // Automatic carries -1 and each extension carries its index in the format's own extension
    // list. With n entries the last one therefore carries n - 2; for mkv's three entries that is
    // 1, for *.mka.
    if (!list.entries.isEmpty()) {
        QCOMPARE(list.entries.first().value.toInt(), -1);
        QCOMPARE(list.entries.last().value.toInt(), list.entries.size() - 2);
    }
}

void TestConversionSettingsValueLists::codecs_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("selected");
    // (Default) marks the format's default codec. An empty or unaccepted stored name selects that
    // entry instead of being shown as typed text.
    QTest::newRow("empty name takes the default")
        << "matroska" << int(Lists::Audio) << "" << QStringList{"mp3 (Default)"} << "mp3 (Default)";
    QTest::newRow("stored codec") << "3gp" << int(Lists::Video) << "mpeg4"
                                  << QStringList{"h263 (Default)", "mpeg4"} << "mpeg4";
    QTest::newRow("unaccepted codec takes the default")
        << "3gp" << int(Lists::Video) << "vp9" << QStringList{"h263 (Default)", "mpeg4"} << "h263 (Default)";
    QTest::newRow("subtitles") << "matroska" << int(Lists::Subtitle) << "srt" << QStringList{"srt (Default)"}
                               << "srt (Default)";
    // A kind the format has no codec for, such as video for mp3, gives an empty list, just as an
    // unknown format does.
    QTest::newRow("kind the format lacks") << "mp3" << int(Lists::Video) << "" << QStringList() << "<none>";
    QTest::newRow("unknown format") << "nope" << int(Lists::Audio) << "mp3" << QStringList() << "<none>";
}

void TestConversionSettingsValueLists::codecs()
{
    QFETCH(QString, format);
    QFETCH(int, kind);
    QFETCH(QString, codec);
    Settings settings;
    settings.DstFormatName = format;
    // Setting all three codec names to the row's value lets one set of rows test any kind.
    settings.DstVideoCodecName = settings.DstAudioCodecName = settings.DstSubtitleCodecName = codec;
    const Lists::List list = Lists::codecs(*m_catalog, settings, Lists::Kind(kind));
    QTEST(texts(list), "entries");
    QTEST(shown(list), "selected");
    // Each entry's tooltip must contain " [", and a failure prints the tooltip that lacks it.
    for (const Lists::Entry &entry : list.entries) {
        QVERIFY2(entry.toolTip.contains(" ["), qPrintable(entry.toolTip));
    }
}

void TestConversionSettingsValueLists::bitrates_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("selected");
    // Zero and negative values other than -1 all show as Automatic, so -7 and 0 select the same
    // entry as -2. A positive value missing from the list becomes typed text with its unit.
    QTest::newRow("listed") << 192 << "192 Kbps";
    QTest::newRow("unlisted is typed") << 200 << "typed:200 Kbps";
    QTest::newRow("zero is automatic") << 0 << "Automatic";
    QTest::newRow("negative is automatic") << -7 << "Automatic";
    QTest::newRow("automatic") << -2 << "Automatic";
    QTest::newRow("keep original") << -1 << "Keep original";
}

void TestConversionSettingsValueLists::bitrates()
{
    QFETCH(int, stored);
    Settings settings;
    settings.DstAudioBitrate = stored;
    settings.DstVideoBitrate = stored;
    const Lists::List audio = Lists::audioBitrates(*m_catalog, settings);
    // The audio list is editable and puts -2 (Automatic) and -1 (Keep original) before the
    // catalogue's ten bitrates. Those entries carry their index in the catalogue's list, so 32
    // Kbps at row 2 carries 0.
    QVERIFY(audio.editable);
    QCOMPARE(audio.entries.size(), 12);
    QCOMPARE(audio.entries.at(0).value.toInt(), -2);
    QCOMPARE(audio.entries.at(1).value.toInt(), -1);
    QCOMPARE(audio.entries.at(2).text, QString("32 Kbps"));
    QCOMPARE(audio.entries.at(2).value.toInt(), 0);
    QTEST(shown(audio), "selected");
    const Lists::List video = Lists::videoBitrates(*m_catalog, settings);
    QCOMPARE(video.entries.size(), 18);
    // 192 is checked only against the audio list; every other row expects the same shown text from
    // both lists, for reserved values and typed text alike.
    if (stored != 192) {
        QTEST(shown(video), "selected");
    }
}

void TestConversionSettingsValueLists::sampleRates_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("selected");
    // Unlike the bitrate list, this list is not editable, so an unlisted rate falls back to
    // Automatic instead of being shown as typed.
    QTest::newRow("listed") << 44100 << "44100 Hz";
    QTest::newRow("unlisted becomes automatic") << 12345 << "Automatic";
    QTest::newRow("keep original") << -1 << "Keep original";
    QTest::newRow("zero") << 0 << "Automatic";
}

void TestConversionSettingsValueLists::sampleRates()
{
    QFETCH(int, stored);
    Settings settings;
    // Sample rates depend on the codec, so both the format and a codec it accepts are set; mp3
    // gives 12 rates after the two reserved entries.
    settings.DstFormatName = "mp3";
    settings.DstAudioCodecName = "mp3";
    settings.DstAudioSampleRate = stored;
    const Lists::List list = Lists::audioSampleRates(*m_catalog, settings);
    QVERIFY(!list.editable);
    QCOMPARE(list.entries.size(), 2 + 12);
    QTEST(shown(list), "selected");
    // The lists that depend on the codec stay empty without a codec the format accepts.
    settings.DstAudioCodecName.clear();
    QVERIFY(Lists::audioSampleRates(*m_catalog, settings).entries.isEmpty());
    settings.DstAudioCodecName = "mp3";
    // A codec name alone is not enough: with an unknown format the list is empty as well.
    settings.DstFormatName = "nope";
    QVERIFY(Lists::audioSampleRates(*m_catalog, settings).entries.isEmpty());
}

void TestConversionSettingsValueLists::channels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<QString>("selected");
    // The mask selects a layout entry only in mode 1. Mode 2 shows Automatic even with a mask that
    // mode 1 finds, and a mask no layout has also shows Automatic.
    QTest::newRow("stereo layout") << 1 << quint64(3) << "stereo (2 channels)";
    QTest::newRow("mono layout") << 1 << quint64(4) << "mono (1 channel)";
    QTest::newRow("unknown mask") << 1 << quint64(1) << "Automatic";
    QTest::newRow("mode 2 is automatic") << 2 << quint64(3) << "Automatic";
    QTest::newRow("keep original") << -1 << quint64(3) << "Keep original";
}

void TestConversionSettingsValueLists::channels()
{
    QFETCH(int, mode);
    QFETCH(quint64, mask);
    Settings settings;
    settings.DstFormatName = "mp3";
    settings.DstAudioCodecName = "mp3";
    settings.DstAudioChannels = mode;
    settings.DstAudioChannelLayoutBits = mask;
    const Lists::List list = Lists::audioChannels(*m_catalog, settings);
    QCOMPARE(list.entries.size(), 2 + 28);
    // Both reserved entries carry 0, so a selection in row 0 or 1 cannot come from the mask. From
    // row 2 on, each entry's value is its layout mask, which the check below compares with the
    // stored one.
    QCOMPARE(list.entries.at(0).value.toULongLong(), quint64(0));
    QCOMPARE(list.entries.at(1).value.toULongLong(), quint64(0));
    QTEST(shown(list), "selected");
    if (list.currentRow >= 2) {
        QCOMPARE(list.entries.at(list.currentRow).value.toULongLong(), mask);
    }
}

void TestConversionSettingsValueLists::frameRates_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("selected");
    // mpeg4 takes any rate, so its list is editable and unlisted rates are shown as typed. h263
    // has a fixed set, so its list is not editable and an unlisted rate shows Automatic.
    // 30000/1001 is shown rounded, as 29.97 fps.
    QTest::newRow("any: listed") << "mpeg4" << 25.0 << true << "25 fps";
    QTest::newRow("any: unlisted is typed") << "mpeg4" << 23.5 << true << "typed:23.5 fps";
    QTest::newRow("any: zero is automatic") << "mpeg4" << 0.0 << true << "Automatic";
    QTest::newRow("any: keep original") << "mpeg4" << -1.0 << true << "Keep original";
    QTest::newRow("fixed: listed") << "h263" << 30000.0 / 1001.0 << false << "29.97 fps";
    QTest::newRow("fixed: unlisted is automatic") << "h263" << 23.5 << false << "Automatic";
}

void TestConversionSettingsValueLists::frameRates()
{
    QFETCH(QString, codec);
    QFETCH(double, stored);
    Settings settings;
    // 3gp accepts both mpeg4 and h263, so only the codec decides which kind of list comes back.
    settings.DstFormatName = "3gp";
    settings.DstVideoCodecName = codec;
    settings.DstVideoFrameRate = stored;
    const Lists::List list = Lists::videoFrameRates(*m_catalog, settings);
    QTEST(list.editable, "editable");
    QTEST(shown(list), "selected");
    // Frame rate entries keep the reserved values as doubles, -2 and -1. A selected listed entry
    // carries the stored rate itself rather than an index.
    QCOMPARE(list.entries.at(0).value.toDouble(), -2.0);
    QCOMPARE(list.entries.at(1).value.toDouble(), -1.0);
    if (list.currentRow >= 2) {
        QCOMPARE(list.entries.at(list.currentRow).value.toDouble(), stored);
    }
}

void TestConversionSettingsValueLists::resolutions_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("selected");
    QTest::newRow("listed") << 1920 << 1080 << "1920x1080";
    QTest::newRow("unlisted is typed") << 801 << 601 << "typed:801x601";
    // Width -2 with height -1 is not Keep original; only -1 on both sides is. Any other reserved
    // or zero pair shows Automatic.
    QTest::newRow("mixed reserved values") << -2 << -1 << "Automatic";
    QTest::newRow("keep original") << -1 << -1 << "Keep original";
    QTest::newRow("zero") << 0 << 0 << "Automatic";
}

void TestConversionSettingsValueLists::resolutions()
{
    QFETCH(int, width);
    QFETCH(int, height);
    Settings settings;
    settings.DstFormatName = "matroska";
    settings.DstVideoCodecName = "mpeg4";
    settings.DstVideoResolutionX = width;
    settings.DstVideoResolutionY = height;
    const Lists::List list = Lists::videoResolutions(*m_catalog, settings);
    QVERIFY(list.editable);
    QCOMPARE(list.entries.size(), 2 + 26);
    QTEST(shown(list), "selected");
    // Entry 24 is 1920x1080; its tooltip adds the ratio and a name in brackets.
    QCOMPARE(list.entries.at(24).toolTip, QString("1920x1080 (16:9) [Full HD 1080p]"));
    // With a codec the format does not take, the resolution list is empty.
    settings.DstVideoCodecName = "vp9";
    QVERIFY(Lists::videoResolutions(*m_catalog, settings).entries.isEmpty());
}

// h263 allows only five sizes, so the list is fixed. Each size entry carries its index among the
// sizes, with 176x144 carrying 1, and an unlisted size falls back to Automatic rather than being
// shown as typed.
void TestConversionSettingsValueLists::fixedSizesOfH263()
{
    Settings settings;
    settings.DstFormatName = "3gp";
    settings.DstVideoCodecName = "h263";
    settings.DstVideoResolutionX = 176;
    settings.DstVideoResolutionY = 144;
    Lists::List list = Lists::videoResolutions(*m_catalog, settings);
    QVERIFY(!list.editable);
    QCOMPARE(texts(list), (QStringList{"Automatic", "Keep original", "128x96", "176x144", "352x288",
                                       "704x576", "1408x1152"}));
    QCOMPARE(shown(list), QString("176x144"));
    QCOMPARE(list.entries.at(3).value.toInt(), 1);
    settings.DstVideoResolutionX = 800;
    settings.DstVideoResolutionY = 600;
    list = Lists::videoResolutions(*m_catalog, settings);
    QCOMPARE(shown(list), QString("Automatic"));
}

void TestConversionSettingsValueLists::aspectRatios_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QString>("selected");
    QTest::newRow("listed") << 16 << 9 << "16:9";
    QTest::newRow("unlisted is typed") << 5 << 4 << "typed:5:4";
    // The pair is matched in its stored order, so 9:16 is not taken as 16:9 and shows as typed.
    QTest::newRow("swapped is not listed") << 9 << 16 << "typed:9:16";
    QTest::newRow("automatic") << -2 << -2 << "Automatic";
    // A ratio is used only when both parts are positive, so 4:0 shows Automatic, like -2:-2.
    QTest::newRow("half positive") << 4 << 0 << "Automatic";
}

void TestConversionSettingsValueLists::aspectRatios()
{
    QFETCH(int, num);
    QFETCH(int, den);
    Settings settings;
    settings.DstVideoAspectRatioNum = num;
    settings.DstVideoAspectRatioDen = den;
    // The aspect ratio list reads no format or codec and holds six ratios after the two reserved
    // entries.
    const Lists::List list = Lists::videoAspectRatios(*m_catalog, settings);
    QVERIFY(list.editable);
    QCOMPARE(list.entries.size(), 2 + 6);
    QTEST(shown(list), "selected");
}

void TestConversionSettingsValueLists::parseBitrate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("value");
    QTest::newRow("with unit") << "500 kbps" << true << 500;
    // Parsing trims blanks, ignores the case of the Kbps unit and of the reserved words, and takes
    // only whole numbers above zero. Automatic gives -2 and Keep original gives -1.
    QTest::newRow("unit in capitals") << " 128KBPS " << true << 128;
    QTest::newRow("plain number") << "160" << true << 160;
    QTest::newRow("automatic in any case") << "aUtOmAtIc" << true << -2;
    QTest::newRow("keep original") << "keep original" << true << -1;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("zero") << "0" << false << 0;
    QTest::newRow("negative") << "-5" << false << 0;
    QTest::newRow("fraction") << "12.5" << false << 0;
    QTest::newRow("unit only") << "Kbps" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestConversionSettingsValueLists::parseBitrate()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(int, value);
    // Starting from 4711 shows that a failed parse leaves the output unchanged.
    qint32 bitrate = 4711;
    QCOMPARE(Lists::parseBitrate(text, &bitrate), parses);
    QCOMPARE(int(bitrate), parses ? value : 4711);
}

void TestConversionSettingsValueLists::parseFrameRate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "25" << true << 25.0;
    QTest::newRow("fraction") << "25.3" << true << 25.3;
    QTest::newRow("unit") << "23.5 FPS" << true << 23.5;
    QTest::newRow("automatic") << "Automatic" << true << -2.0;
    // A rate must be finite and above zero, so inf and nan are rejected even though they are
    // floating-point values.
    QTest::newRow("zero") << "0 fps" << false << 0.0;
    QTest::newRow("infinite") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("letters") << "fast" << false << 0.0;
}

void TestConversionSettingsValueLists::parseFrameRate()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(double, value);
    // 99 marks an untouched output, as 4711 does for bitrates.
    double rate = 99.0;
    QCOMPARE(Lists::parseFrameRate(text, &rate), parses);
    QCOMPARE(rate, parses ? value : 99.0);
}

void TestConversionSettingsValueLists::parsePairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("resolution");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("800x600") << "800x600" << true << true << 800 << 600;
    // The resolution separator must be a lower-case x, so X fails; a ratio must use a colon, so
    // 4x3 fails.
    QTest::newRow("capital X") << "800X600" << true << false << 0 << 0;
    QTest::newRow("blanks around") << " 800x600 " << true << true << 800 << 600;
    QTest::newRow("three parts") << "1x2x3" << true << false << 0 << 0;
    QTest::newRow("empty part") << "800x" << true << false << 0 << 0;
    QTest::newRow("zero width") << "0x600" << true << false << 0 << 0;
    QTest::newRow("keep original") << "Keep Original" << true << true << -1 << -1;
    QTest::newRow("4:3") << "4:3" << false << true << 4 << 3;
    QTest::newRow("16:9") << "16:9" << false << true << 16 << 9;
    QTest::newRow("ratio with x") << "4x3" << false << false << 0 << 0;
    QTest::newRow("negative ratio") << "-4:3" << false << false << 0 << 0;
    // Reserved words set both parts: Keep Original gives -1 and -1, and AUTOMATIC gives -2 and -2.
    QTest::newRow("automatic ratio") << "AUTOMATIC" << false << true << -2 << -2;
}

void TestConversionSettingsValueLists::parsePairs()
{
    QFETCH(QString, text);
    QFETCH(bool, resolution);
    QFETCH(bool, parses);
    qint32 first = 7;
    qint32 second = 7;
    // One set of rows serves both parsers; the resolution column picks which one reads the text.
    const bool ok = resolution ? Lists::parseResolution(text, &first, &second)
                               : Lists::parseAspectRatio(text, &first, &second);
    QCOMPARE(ok, parses);
    if (parses) {
        QTEST(int(first), "first");
        QTEST(int(second), "second");
    } else {
        // On failure neither output may change, not even the first part of 800x.
        QCOMPARE(first, 7);
        QCOMPARE(second, 7);
    }
}

KELVARO_TEST_MAIN(TestConversionSettingsValueLists)
#include "tst_conversionsettingsvaluelists.moc"
