/*
 * Checks the catalogue's record types by building them by hand: codecs, container formats,
 * channels, channel layouts and screen resolutions, each for its validity rules and its plain and
 * detailed display text. initTestCase runs once, before any test, and makes a catalogue given no
 * formats, which the tests use only to look up channel layouts. It also fills five codec records
 * whose addresses the format tests store in their codec lists and defaults. Each data-driven test
 * pairs a _data function that adds named rows with a function that fetches one row and compares
 * one result.
 */
#include "ZuFFHelper/ZuFFCatalog.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

// The catalogue's record types: validity and the display texts the editor, the stream
// descriptions and the developer views show. Records are built here, so the video and
// subtitle sides that the audio-only scan never fills are covered too.
class TestFFCatalogRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void codecText_data();
    void codecText();
    void codecValidity_data();
    void codecValidity();

    void formatTextListsPatterns();
    void detailedFormatTextNamesEveryCodec();
    void formatValidityNeedsACodec();
    void codecLookupNeedsADefault();

    void channelTexts();
    void channelLayoutText_data();
    void channelLayoutText();
    void layoutWithAnInvalidChannelIsInvalid();

    void screenResolutionText_data();
    void screenResolutionText();

private:
    // Created once in initTestCase and used by every channel and layout test.
    std::unique_ptr<ZuFFCatalog> m_catalog;
    // The codec records are members, not locals, because the format tests keep pointers to them in
    // their lists and defaults.
    ZuFFCodecInfo m_h264;
    ZuFFCodecInfo m_mpeg4;
    ZuFFCodecInfo m_aac;
    ZuFFCodecInfo m_mp3;
    ZuFFCodecInfo m_subrip;
};

void TestFFCatalogRecords::initTestCase()
{
    // Given formats only: the layouts still come from libavutil, nothing else is scanned.
    m_catalog = std::make_unique<ZuFFCatalog>(QVector<ZuFFFormatInfo>{});
    // The complete row of codecValidity shows that records built by this helper pass isValid, so
    // the helper also sets an encoder and a decoder along with the id, kind and both names.
    m_h264 = ZuTestCatalog::codec(27, ZuFFCodecInfo::Video, "h264", "H.264 / AVC");
    m_mpeg4 = ZuTestCatalog::codec(12, ZuFFCodecInfo::Video, "mpeg4", "MPEG-4 part 2");
    m_aac = ZuTestCatalog::codec(86018, ZuFFCodecInfo::Audio, "aac", "AAC (Advanced Audio Coding)");
    m_mp3 = ZuTestCatalog::codec(86017, ZuFFCodecInfo::Audio, "mp3", "MP3 (MPEG audio layer 3)");
    m_subrip = ZuTestCatalog::codec(94248, ZuFFCodecInfo::Subtitle, "subrip", "SubRip subtitle");
}

// With letter set, toString puts the kind's letter before the name: V, A or S for the three kinds,
// and '_' for the type value 2 that the data row uses. The name and then the long name in brackets
// follow.
void TestFFCatalogRecords::codecText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << int(ZuFFCodecInfo::Audio) << false << "mp3 [MPEG audio]";
    QTest::newRow("video") << int(ZuFFCodecInfo::Video) << true << "Vmp3 [MPEG audio]";
    QTest::newRow("audio") << int(ZuFFCodecInfo::Audio) << true << "Amp3 [MPEG audio]";
    QTest::newRow("subtitle") << int(ZuFFCodecInfo::Subtitle) << true << "Smp3 [MPEG audio]";
    QTest::newRow("data") << 2 << true << "_mp3 [MPEG audio]";
}

void TestFFCatalogRecords::codecText()
{
    QFETCH(int, type);
    QFETCH(bool, letter);
    QFETCH(QString, text);
    // Id 1 is enough here, as the text uses only the kind, the name and the long name.
    QCOMPARE(ZuTestCatalog::codec(1, type, "mp3", "MPEG audio").toString(letter), text);
}

void TestFFCatalogRecords::codecValidity_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("valid");

    // An empty change keeps m_aac whole and is the one row expected to be valid; every other row
    // breaks exactly one field.
    QTest::newRow("complete") << "" << true;
    QTest::newRow("no id") << "id" << false;
    QTest::newRow("no name") << "name" << false;
    QTest::newRow("no long name") << "longName" << false;
    QTest::newRow("no encoder") << "encoder" << false;
    QTest::newRow("no decoder") << "decoder" << false;
    // Type 2 and UnknownType are both rejected, so of these rows only the Video, Audio and
    // Subtitle kinds pass.
    QTest::newRow("data type") << "data" << false;
    QTest::newRow("no descriptor") << "unknown" << false;
}

void TestFFCatalogRecords::codecValidity()
{
    QFETCH(QString, change);
    QFETCH(bool, valid);
    // A copy, so the change leaves m_aac intact for the later rows and tests.
    ZuFFCodecInfo info = m_aac;
    if (change == "id") {
        info.id = 0;
    } else if (change == "name") {
        info.name.clear();
    } else if (change == "longName") {
        info.longName.clear();
    } else if (change == "encoder") {
        info.hasEncoder = false;
    } else if (change == "decoder") {
        info.hasDecoder = false;
    } else if (change == "data") {
        info.mediaType = 2;
    } else if (change == "unknown") {
        info.mediaType = ZuFFCodecInfo::UnknownType;
    }
    QCOMPARE(info.isValid(), valid);
}

void TestFFCatalogRecords::formatTextListsPatterns()
{
    ZuFFFormatInfo format;
    format.name = "matroska";
    format.longName = "Matroska";
    format.extensions = QStringList{"mka", "mkv"};
    // Each extension is written as '*.ext' followed by a blank, which is why a blank comes before
    // the closing bracket.
    QCOMPARE(format.toString(false), QString("matroska [Matroska] (*.mka *.mkv )"));
    // Without any codec the detailed text adds only the three missing-kind letters.
    QCOMPARE(format.toString(true), QString("___ matroska [Matroska] (*.mka *.mkv )"));
}

void TestFFCatalogRecords::detailedFormatTextNamesEveryCodec()
{
    ZuFFFormatInfo format;
    format.name = "mp4";
    format.muxerName = "mp4";
    format.longName = "MP4 (MPEG-4 Part 14)";
    format.extensions = QStringList{"mp4"};
    // The detailed form starts with one letter per supported kind: V and A here, and '_' for
    // subtitles. Then come the plain form, DVC and DAC with the default names, and each kind's
    // list in stored order, with (D) after the default.
    format.defaultVideoCodec = &m_h264;
    format.videoCodecs = {&m_mpeg4, &m_h264};
    format.defaultAudioCodec = &m_aac;
    format.audioCodecs = {&m_aac, &m_mp3};
    format.subtitleCodecs = {&m_subrip};
    QCOMPARE(format.toString(true), QString("VA_ mp4 [MP4 (MPEG-4 Part 14)] (*.mp4 ) DVC=h264 DAC=aac"
                                            " VCs{mpeg4 h264(D) } ACs{aac(D) mp3 } SCs{subrip }"));
    // The plain form leaves the codecs out entirely.
    QCOMPARE(format.toString(false), QString("mp4 [MP4 (MPEG-4 Part 14)] (*.mp4 )"));
    QVERIFY(format.supportsVideo());
    QVERIFY(format.supportsAudio());
    // A subtitle list without a default codec is no support.
    QVERIFY(!format.supportsSubtitles());
}

// Step by step: with no codec, or with only an audio list, the format is invalid. Adding a default
// audio codec makes it valid, and clearing the extensions or the muxer name breaks it again.
void TestFFCatalogRecords::formatValidityNeedsACodec()
{
    ZuFFFormatInfo format;
    format.name = "wav";
    format.muxerName = "wav";
    format.longName = "WAV";
    format.extensions = QStringList{"wav"};
    QVERIFY(!format.isValid());
    format.audioCodecs = {&m_mp3};
    QVERIFY(!format.isValid());
    format.defaultAudioCodec = &m_mp3;
    QVERIFY(format.isValid());
    format.extensions.clear();
    QVERIFY(!format.isValid());
    format.extensions = QStringList{"wav"};
    format.muxerName.clear();
    QVERIFY(!format.isValid());
}

// Lookup finds nothing for a kind that has no default, even when the name is in the list. Once a
// default is set, any listed codec is found, matched case-sensitively and only within its own
// kind.
void TestFFCatalogRecords::codecLookupNeedsADefault()
{
    ZuFFFormatInfo format;
    format.audioCodecs = {&m_aac, &m_mp3};
    QVERIFY(!format.audioCodec("aac"));
    QVERIFY(!format.audioCodec("mp3"));
    QVERIFY(!format.supportsAudio());
    format.defaultAudioCodec = &m_mp3;
    QCOMPARE(format.audioCodec("aac"), &m_aac);
    QCOMPARE(format.audioCodec("mp3"), &m_mp3);
    QVERIFY(!format.audioCodec("AAC"));
    QVERIFY(!format.videoCodec("aac"));
    QVERIFY(!format.subtitleCodec("aac"));
}

void TestFFCatalogRecords::channelTexts()
{
    // The layout with mask 0x7 holds three channels, and the third, at index 2, is FC.
    const ZuFFChannelLayoutInfo *surround = m_catalog->channelLayout(0x7);
    QVERIFY(surround);
    const ZuFFChannelInfo &centre = surround->channels.at(2);
    QCOMPARE(centre.toString(false), QString("FC"));
    // The detailed text is '[index] name {mask} (description)', with the mask as 64 binary digits:
    // 61 zeros and then 100 for the centre channel's bit.
    QCOMPARE(centre.toString(true), "[2] FC {" + QString(61, '0') + "100} (front center)");

    // Each change starts again from a copy of centre, so only one rule breaks at a time: a
    // negative index, an empty description or a zero mask.
    ZuFFChannelInfo channel = centre;
    QVERIFY(channel.isValid());
    channel.index = -1;
    QVERIFY(!channel.isValid());
    channel = centre;
    channel.description.clear();
    QVERIFY(!channel.isValid());
    channel = centre;
    channel.mask = 0;
    QVERIFY(!channel.isValid());
}

void TestFFCatalogRecords::channelLayoutText_data()
{
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<int>("detail");
    QTest::addColumn<bool>("withMask");
    QTest::addColumn<QString>("text");

    // The masks as 64 binary digits: 0x3 is 62 zeros followed by 11, and 0x4 is 61 zeros followed
    // by 100.
    const QString stereoMask = QString(62, '0') + "11";
    const QString monoMask = QString(61, '0') + "100";
    // Detail 0 gives only the name. Detail 1 adds the channel count, using the singular or plural
    // word passed in. Detail 2 puts each channel's text on its own line. withMask adds the binary
    // mask after the name and, at detail 2, makes each channel line detailed.
    QTest::newRow("name only") << quint64(0x3) << 0 << false << "stereo";
    QTest::newRow("stereo count") << quint64(0x3) << 1 << false << "stereo (2 channels)";
    QTest::newRow("mono count") << quint64(0x4) << 1 << false << "mono (1 channel)";
    QTest::newRow("stereo mask") << quint64(0x3) << 1 << true << "stereo {" + stereoMask + "} (2 channels)";
    QTest::newRow("mask only") << quint64(0x4) << 0 << true << "mono {" + monoMask + "}";
    QTest::newRow("lines") << quint64(0x3) << 2 << false << "stereo\nFL\nFR";
    // The mono channel has index 0 within its own layout, though the same FC channel was index 2
    // in the 0x7 layout.
    QTest::newRow("detailed lines") << quint64(0x4) << 2 << true
                                    << "mono {" + monoMask + "}\n[0] FC {" + monoMask + "} (front center)";
}

void TestFFCatalogRecords::channelLayoutText()
{
    QFETCH(quint64, mask);
    QFETCH(int, detail);
    QFETCH(bool, withMask);
    QFETCH(QString, text);
    const ZuFFChannelLayoutInfo *layout = m_catalog->channelLayout(mask);
    QVERIFY(layout);
    // The two words are what toString writes after a count of one and after any other count.
    QCOMPARE(layout->toString("channel", "channels", detail, withMask), text);
}

void TestFFCatalogRecords::layoutWithAnInvalidChannelIsInvalid()
{
    // Copied out of the catalogue, so clearing a channel name changes only this local layout.
    ZuFFChannelLayoutInfo layout = *m_catalog->channelLayout(0x3);
    QVERIFY(layout.isValid());
    layout.channels[1].name.clear();
    QVERIFY(!layout.isValid());
    // A layout with a name and a mask but no channels is invalid as well.
    layout = ZuFFChannelLayoutInfo();
    layout.name = "empty";
    layout.mask = 0x3;
    QVERIFY(!layout.isValid());
}

void TestFFCatalogRecords::screenResolutionText_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // The plain text is width x height. The detailed text adds the aspect as (num:den) and, only
    // when the hint is not empty, the hint in brackets.
    QTest::newRow("plain") << "HD 720p" << 720 << false << "1280x720" << true;
    QTest::newRow("hint") << "HD 720p" << 720 << true << "1280x720 (16:9) [HD 720p]" << true;
    QTest::newRow("no hint") << "" << 720 << true << "1280x720 (16:9)" << true;
    // A zero height is still printed but makes the resolution invalid.
    QTest::newRow("zero height") << "" << 0 << false << "1280x0" << false;
}

void TestFFCatalogRecords::screenResolutionText()
{
    QFETCH(QString, hint);
    QFETCH(int, height);
    QFETCH(bool, detailed);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ZuFFScreenResolution resolution;
    // A default-constructed resolution starts out invalid.
    QVERIFY(!resolution.isValid());
    resolution.hint = hint;
    resolution.width = 1280;
    resolution.height = height;
    resolution.aspectNum = 16;
    resolution.aspectDen = 9;
    QCOMPARE(resolution.toString(detailed), text);
    QCOMPARE(resolution.isValid(), valid);
}

KELVARO_TEST_MAIN(TestFFCatalogRecords)
#include "tst_ffcatalogrecords.moc"
