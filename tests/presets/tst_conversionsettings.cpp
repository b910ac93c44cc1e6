/*
 * Tests for the conversion-settings record: writing its fields as attributes on a DOM element and
 * reading them back, its equality, and the file extension it picks by itself. Most tests start
 * from sample(), write it onto an element made by element(), change one attribute and read a
 * second record from the same element. The two records then differ in that field alone. Tests that
 * need stream kinds or extensions first call giveTestCatalogue, which installs a small built
 * catalogue on the application. cleanup() takes the catalogue away after each test, so a test that
 * expects no catalogue relies on that. Data-driven tests pair a _data function with a body that
 * takes its row through QFETCH.
 */
#include <cmath>
#include <limits>

#include <QDomDocument>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

// The conversion-settings record: its XML attributes, its comparison, which consults the
// catalogue for the stream kinds a format holds, and its automatic extension.
class TestConversionSettings : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any test. It only names the three codec records that the built formats
    // point at.
    void initTestCase();
    // Runs after each test. It removes whatever catalogue the test installed, so the next test
    // starts with none.
    void cleanup();

    void defaultRecordIsEmpty();
    void writesAllAttributes();
    void xmlRoundTripKeepsEveryField();
    void missingAttributesResetFields();
    void readingTolerates_data();
    void readingTolerates();
    void frameRateIsWrittenWithSixDigits_data();
    void frameRateIsWrittenWithSixDigits();
    void otherAttributesOnTheElementStay();

    void comparison_data();
    void comparison();
    void nanFrameRateEqualsNothing();
    void comparisonWithoutCatalogueComparesAllKinds();
    void catalogueGoesWithTheShutdown();

    void automaticFileExtension_data();
    void automaticFileExtension();
    void automaticExtensionOfScannedFormats();

private:
    // A record whose every field differs from the default, with edge values: negative numbers and
    // the largest 64-bit layout mask.
    static ZuConversionSettings sample();
    // Creates a "Settings" element and appends it to the document, so the element becomes the
    // document element.
    static QDomElement element(QDomDocument &p_document);
    // Installs a catalogue of five formats on the application; the records hold pointers into the
    // codec members below.
    void giveTestCatalogue();

    // These are members rather than locals because each built format stores their addresses, and
    // the catalogue outlives giveTestCatalogue.
    ZuFFCodecInfo m_png;
    ZuFFCodecInfo m_mp3;
    ZuFFCodecInfo m_subrip;
};

void TestConversionSettings::initTestCase()
{
    m_png.name = "png";
    m_mp3.name = "mp3";
    m_subrip.name = "subrip";
}

void TestConversionSettings::cleanup()
{
    // With nullptr no catalogue is left, so comparisonWithoutCatalogueComparesAllKinds can assert
    // that it starts without one.
    ZuApplication::instance()->setFFCatalog(nullptr);
}

// A catalogue of built formats: one per combination of stream kinds that matters here.
void TestConversionSettings::giveTestCatalogue()
{
    // Uses one string as name, muxer name and long name, so each format is known by one word in
    // the tests.
    auto format = [](const QString &name, const QStringList &extensions) {
        ZuFFFormatInfo info;
        info.name = name;
        info.muxerName = name;
        info.longName = name;
        info.extensions = extensions;
        return info;
    };
    // Has audio codecs only, so comparison_data expects its video and subtitle fields to be
    // ignored.
    ZuFFFormatInfo audioOnly = format("audioonly", {"mp3"});
    audioOnly.defaultAudioCodec = &m_mp3;
    audioOnly.audioCodecs = {&m_mp3};
    // Holds all three kinds, so every field counts. Its first extension, "mkv", is what
    // automaticFileExtension returns for it.
    ZuFFFormatInfo all = format("all", {"mkv", "mka"});
    all.defaultVideoCodec = &m_png;
    all.videoCodecs = {&m_png};
    all.defaultAudioCodec = &m_mp3;
    all.audioCodecs = {&m_mp3};
    all.defaultSubtitleCodec = &m_subrip;
    all.subtitleCodecs = {&m_subrip};
    // Named image2, with four image extensions. automaticFileExtension_data expects the video
    // codec name to choose among them.
    ZuFFFormatInfo images = format("image2", {"bmp", "jpeg", "jpg", "png"});
    images.defaultVideoCodec = &m_png;
    images.videoCodecs = {&m_png};
    // Has the same extensions under another name. The data expects "bmp" even for codec "png", so
    // the codec matching goes with the name image2 alone.
    ZuFFFormatInfo otherImages = format("image2pipe", {"bmp", "jpeg", "jpg", "png"});
    otherImages.defaultVideoCodec = &m_png;
    otherImages.videoCodecs = {&m_png};
    // Has no extensions, so its automatic extension is expected to be empty.
    const ZuFFFormatInfo noExtension = format("noextension", {});
    // Replaces any earlier catalogue on the application. cleanup() clears it again after the test.
    ZuApplication::instance()->setFFCatalog(
        new ZuFFCatalog(QVector<ZuFFFormatInfo>{audioOnly, all, images, otherImages, noExtension}));
}

// Video is Disabled, audio Enabled and subtitles Copy, so all three mode values appear;
// writesAllAttributes expects them written as "2", "0" and "1".
ZuConversionSettings TestConversionSettings::sample()
{
    ZuConversionSettings settings;
    settings.DstFormatName = "matroska2";
    settings.DstFilenameExtension = "mka";
    settings.DstVideoCodecName = "h264";
    settings.DstAudioCodecName = "flac";
    settings.DstSubtitleCodecName = "ass";
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstAudioMode = ZuConversionSettings::Enabled;
    settings.DstSubtitleMode = ZuConversionSettings::Copy;
    settings.DstVideoFrameRate = 29.97;
    settings.DstVideoResolutionX = 1920;
    settings.DstVideoResolutionY = -1;
    settings.DstVideoAspectRatioNum = 16;
    settings.DstVideoAspectRatioDen = 9;
    settings.DstVideoBitrate = -2;
    settings.DstAudioChannels = 1;
    // The largest quint64 checks that the mask is written in full as an unsigned decimal.
    settings.DstAudioChannelLayoutBits = std::numeric_limits<quint64>::max();
    settings.DstAudioSampleRate = 48000;
    settings.DstAudioBitrate = 320;
    return settings;
}

QDomElement TestConversionSettings::element(QDomDocument &p_document)
{
    QDomElement element = p_document.createElement("Settings");
    // Without the append the element has no place in the document, and reread.documentElement() in
    // the round trip would find nothing.
    p_document.appendChild(element);
    return element;
}

// A default record has empty strings and zero numbers, which writesAllAttributes shows to mean the
// Enabled mode.
void TestConversionSettings::defaultRecordIsEmpty()
{
    const ZuConversionSettings settings;
    QVERIFY(settings.DstFormatName.isEmpty() && settings.DstFilenameExtension.isEmpty());
    QVERIFY(settings.DstVideoCodecName.isEmpty() && settings.DstAudioCodecName.isEmpty() &&
            settings.DstSubtitleCodecName.isEmpty());
    QCOMPARE(settings.DstVideoMode, 0);
    QCOMPARE(settings.DstAudioMode, 0);
    QCOMPARE(settings.DstSubtitleMode, 0);
    QCOMPARE(settings.DstVideoFrameRate, 0.0);
    QCOMPARE(settings.DstAudioChannelLayoutBits, quint64(0));
    QCOMPARE(settings.DstAudioBitrate, 0);
    // Building from a null element pointer is expected to give the same record as the default
    // constructor.
    QVERIFY(settings == ZuConversionSettings(nullptr));
}

void TestConversionSettings::writesAllAttributes()
{
    QDomDocument document;
    QDomElement settingsElement = element(document);
    QVERIFY(sample().writeToXmlElement(settingsElement));
    const QDomNamedNodeMap attributes = settingsElement.attributes();
    // Eighteen attributes, one for each field, and nothing else.
    QCOMPARE(attributes.count(), 18);
    const QList<QPair<QString, QString>> expected{
        {"DstFormatName", "matroska2"},  {"DstFilenameExtension", "mka"},
        {"DstVideoCodecName", "h264"},   {"DstAudioCodecName", "flac"},
        {"DstSubtitleCodecName", "ass"}, {"DstVideoMode", "2"},
        {"DstAudioMode", "0"},           {"DstSubtitleMode", "1"},
        {"DstVideoFrameRate", "29.97"},  {"DstVideoResolutionX", "1920"},
        {"DstVideoResolutionY", "-1"},   {"DstVideoAspectRatioNum", "16"},
        {"DstVideoAspectRatioDen", "9"}, {"DstVideoBitrate", "-2"},
        {"DstAudioChannels", "1"},       {"DstAudioChannelLayoutBits", "18446744073709551615"},
        {"DstAudioSampleRate", "48000"}, {"DstAudioBitrate", "320"}};
    for (const auto &attribute : expected) {
        // hasAttribute is checked on its own because attribute() gives an empty string for a
        // missing name as well. QVERIFY2 names the attribute on failure.
        QVERIFY2(settingsElement.hasAttribute(attribute.first), qPrintable(attribute.first));
        QCOMPARE(settingsElement.attribute(attribute.first), attribute.second);
    }
    // Empty strings are written as empty attributes, not left out.
    QDomElement emptyElement = document.createElement("Empty");
    QVERIFY(ZuConversionSettings().writeToXmlElement(emptyElement));
    // All eighteen are still present although five of them are empty strings.
    QCOMPARE(emptyElement.attributes().count(), 18);
    QVERIFY(emptyElement.hasAttribute("DstSubtitleCodecName"));
}

void TestConversionSettings::xmlRoundTripKeepsEveryField()
{
    ZuConversionSettings original = sample();
    // Sets the top bit and the two lowest bits, checking that a mask beyond the signed 64-bit
    // range survives the trip through text.
    original.DstAudioChannelLayoutBits = 0x8000000000000003ULL;
    QDomDocument document;
    original.writeToXmlElement(element(document));

    // Through the file's text, as the settings and preset files travel.
    QDomDocument reread;
    // setContent parses the serialised text, so each value passes through its string form and is
    // parsed again.
    QVERIFY(reread.setContent(document.toString()));
    const QDomElement readElement = reread.documentElement();
    const ZuConversionSettings copy(&readElement);
    QCOMPARE(copy.DstFormatName, original.DstFormatName);
    QCOMPARE(copy.DstFilenameExtension, original.DstFilenameExtension);
    QCOMPARE(copy.DstVideoCodecName, original.DstVideoCodecName);
    QCOMPARE(copy.DstAudioCodecName, original.DstAudioCodecName);
    QCOMPARE(copy.DstSubtitleCodecName, original.DstSubtitleCodecName);
    QCOMPARE(copy.DstVideoMode, original.DstVideoMode);
    QCOMPARE(copy.DstAudioMode, original.DstAudioMode);
    QCOMPARE(copy.DstSubtitleMode, original.DstSubtitleMode);
    // An exact compare is possible because 29.97 is written as "29.97" and parses back to the same
    // double.
    QCOMPARE(copy.DstVideoFrameRate, original.DstVideoFrameRate);
    QCOMPARE(copy.DstVideoResolutionX, original.DstVideoResolutionX);
    QCOMPARE(copy.DstVideoResolutionY, original.DstVideoResolutionY);
    QCOMPARE(copy.DstVideoAspectRatioNum, original.DstVideoAspectRatioNum);
    QCOMPARE(copy.DstVideoAspectRatioDen, original.DstVideoAspectRatioDen);
    QCOMPARE(copy.DstVideoBitrate, original.DstVideoBitrate);
    QCOMPARE(copy.DstAudioChannels, original.DstAudioChannels);
    QCOMPARE(copy.DstAudioChannelLayoutBits, quint64(0x8000000000000003ULL));
    QCOMPARE(copy.DstAudioSampleRate, original.DstAudioSampleRate);
    QCOMPARE(copy.DstAudioBitrate, original.DstAudioBitrate);
    QVERIFY(copy == original);
}

// Reading an element without attributes still succeeds. Every field falls back to its default
// rather than keeping the sample's value.
void TestConversionSettings::missingAttributesResetFields()
{
    ZuConversionSettings settings = sample();
    QDomDocument document;
    QVERIFY(settings.readFromXmlElement(element(document)));
    QVERIFY(settings.DstFormatName.isEmpty());
    QVERIFY(settings.DstSubtitleCodecName.isEmpty());
    QCOMPARE(settings.DstVideoMode, 0);
    QCOMPARE(settings.DstVideoFrameRate, 0.0);
    QCOMPARE(settings.DstVideoResolutionY, 0);
    QCOMPARE(settings.DstAudioChannelLayoutBits, quint64(0));
    QCOMPARE(settings.DstAudioBitrate, 0);
    QVERIFY(settings == ZuConversionSettings());
}

// Each row replaces one attribute with text and gives the value the field is expected to write
// back. Unreadable numbers become "0": letters after digits, a decimal point in an integer, an
// empty string or a value outside the field's range.
void TestConversionSettings::readingTolerates_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("letters after a number") << "DstVideoBitrate"
                                            << "1500kbps"
                                            << "0";
    QTest::newRow("negative") << "DstVideoBitrate"
                              << "-1"
                              << "-1";
    // 2147483648 is one above the largest int and reads as 0, while -2147483648, the smallest int,
    // is kept.
    QTest::newRow("above 32 bits") << "DstAudioSampleRate"
                                   << "2147483648"
                                   << "0";
    QTest::newRow("lowest 32 bits") << "DstAudioSampleRate"
                                    << "-2147483648"
                                    << "-2147483648";
    QTest::newRow("decimal point") << "DstAudioBitrate"
                                   << "128.5"
                                   << "0";
    QTest::newRow("empty") << "DstAudioMode"
                           << ""
                           << "0";
    QTest::newRow("full mask") << "DstAudioChannelLayoutBits"
                               << "18446744073709551615"
                               << "18446744073709551615";
    // One above the largest quint64 reads as 0. So do a minus sign and a "0x" prefix, as the next
    // rows expect.
    QTest::newRow("mask above 64 bits") << "DstAudioChannelLayoutBits"
                                        << "18446744073709551616"
                                        << "0";
    QTest::newRow("negative mask") << "DstAudioChannelLayoutBits"
                                   << "-3"
                                   << "0";
    QTest::newRow("hex mask") << "DstAudioChannelLayoutBits"
                              << "0x3"
                              << "0";
    QTest::newRow("frame rate") << "DstVideoFrameRate"
                                << "29.97"
                                << "29.97";
    // A frame rate that is not a number reads as 0, the same as the integer fields.
    QTest::newRow("frame rate letters") << "DstVideoFrameRate"
                                        << "fast"
                                        << "0";
}

// The element starts from the whole sample, so only the replaced attribute is unusual. The audio
// codec check shows that one bad attribute does not stop the others from being read.
void TestConversionSettings::readingTolerates()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QDomDocument document;
    QDomElement settingsElement = element(document);
    sample().writeToXmlElement(settingsElement);
    settingsElement.setAttribute(attribute, text);
    ZuConversionSettings settings;
    QVERIFY(settings.readFromXmlElement(settingsElement));
    // Writing the record again shows the field's value in the attribute's own form.
    settings.writeToXmlElement(settingsElement);
    QCOMPARE(settingsElement.attribute(attribute), value);
    QCOMPARE(settings.DstAudioCodecName, QString("flac"));
}

// The expected texts follow six significant digits: 23.9760239 gives "23.976" and 1234567.0 gives
// "1.23457e+06".
void TestConversionSettings::frameRateIsWrittenWithSixDigits_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");

    QTest::newRow("keep original") << -1.0 << "-1";
    QTest::newRow("whole") << 25.0 << "25";
    QTest::newRow("ntsc") << 29.97 << "29.97";
    QTest::newRow("film") << 23.9760239 << "23.976";
    QTest::newRow("long") << 23.976023976 << "23.976";
    QTest::newRow("large") << 1234567.0 << "1.23457e+06";
}

void TestConversionSettings::frameRateIsWrittenWithSixDigits()
{
    QFETCH(double, rate);
    QFETCH(QString, text);
    ZuConversionSettings settings;
    settings.DstVideoFrameRate = rate;
    QDomDocument document;
    QDomElement settingsElement = element(document);
    settings.writeToXmlElement(settingsElement);
    QCOMPARE(settingsElement.attribute("DstVideoFrameRate"), text);

    // Six digits lose precision: an enabled video stream then compares different.
    const ZuConversionSettings reread(&settingsElement);
    // Equality is expected exactly when the text parses back to the rate. 25.0 gives "25", which
    // parses to 25, so the records are equal. 1234567.0 gives "1.23457e+06", which parses to
    // 1234570, so they differ.
    QCOMPARE(reread == settings, rate == text.toDouble());
}

// The element already carries Name and Value. Writing adds eighteen attributes for twenty in all
// and leaves Value as it was, and reading ignores both extra attributes.
void TestConversionSettings::otherAttributesOnTheElementStay()
{
    QDomDocument document;
    QDomElement setting = element(document);
    setting.setAttribute("Name", "lastUsedClipboardConvertSettings");
    setting.setAttribute("Value", "1");
    sample().writeToXmlElement(setting);
    QCOMPARE(setting.attributes().count(), 20);
    QCOMPARE(setting.attribute("Value"), QString("1"));
    const ZuConversionSettings settings(&setting);
    QVERIFY(settings == sample());
}

// Columns: the base format name, the attribute changed in the second record, its new text,
// assignments applied to both records first, and whether the two are expected to be equal.
void TestConversionSettings::comparison_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("otherText");
    QTest::addColumn<QStringList>("both");
    QTest::addColumn<bool>("equal");

    const QStringList none;
    // A format the catalogue knows to hold audio only: video and subtitles do not count.
    QTest::newRow("audio only, video codec") << "audioonly"
                                             << "DstVideoCodecName"
                                             << "mpeg4" << none << true;
    QTest::newRow("audio only, video number") << "audioonly"
                                              << "DstVideoResolutionX"
                                              << "640" << none << true;
    QTest::newRow("audio only, video mode") << "audioonly"
                                            << "DstVideoMode"
                                            << "1" << none << true;
    QTest::newRow("audio only, subtitle mode") << "audioonly"
                                               << "DstSubtitleMode"
                                               << "2" << none << true;
    QTest::newRow("audio only, audio codec") << "audioonly"
                                             << "DstAudioCodecName"
                                             << "aac" << none << false;
    QTest::newRow("audio only, audio mode") << "audioonly"
                                            << "DstAudioMode"
                                            << "2" << none << false;
    // The sample has one channel, so "-2" is a real change to an audio field and counts.
    QTest::newRow("audio channels mode") << "audioonly"
                                         << "DstAudioChannels"
                                         << "-2" << none << false;
    QTest::newRow("audio layout") << "audioonly"
                                  << "DstAudioChannelLayoutBits"
                                  << "3" << none << false;
    QTest::newRow("audio sample rate") << "audioonly"
                                       << "DstAudioSampleRate"
                                       << "44100" << none << false;
    QTest::newRow("audio bit rate") << "audioonly"
                                    << "DstAudioBitrate"
                                    << "128" << none << false;
    // Copy mode makes the audio codec irrelevant, and Disabled mode does the same for the bit
    // rate; both pairs compare equal.
    QTest::newRow("audio copy, codec") << "audioonly"
                                       << "DstAudioCodecName"
                                       << "aac" << QStringList{"DstAudioMode=1"} << true;
    QTest::newRow("audio disabled, bit rate") << "audioonly"
                                              << "DstAudioBitrate"
                                              << "128" << QStringList{"DstAudioMode=2"} << true;
    // The comparison is case-sensitive: "MKA" differs from the sample's "mka", and "AudioOnly"
    // differs from "audioonly".
    QTest::newRow("extension") << "audioonly"
                               << "DstFilenameExtension"
                               << "MKA" << none << false;
    QTest::newRow("format case") << "audioonly"
                                 << "DstFormatName"
                                 << "AudioOnly" << none << false;

    // A format holding every kind compares every kind.
    QTest::newRow("all, video codec") << "all"
                                      << "DstVideoCodecName"
                                      << "mpeg4" << none << false;
    QTest::newRow("all, frame rate") << "all"
                                     << "DstVideoFrameRate"
                                     << "25" << none << false;
    QTest::newRow("all, aspect den") << "all"
                                     << "DstVideoAspectRatioDen"
                                     << "10" << none << false;
    QTest::newRow("all, video bit rate") << "all"
                                         << "DstVideoBitrate"
                                         << "800" << none << false;
    // In video Copy mode the resolution no longer counts.
    QTest::newRow("all, video copy, numbers") << "all"
                                              << "DstVideoResolutionY"
                                              << "480" << QStringList{"DstVideoMode=1"} << true;
    QTest::newRow("all, subtitle codec") << "all"
                                         << "DstSubtitleCodecName"
                                         << "mov_text" << none << false;
    QTest::newRow("all, subtitle copy, codec") << "all"
                                               << "DstSubtitleCodecName"
                                               << "mov_text" << QStringList{"DstSubtitleMode=1"} << true;
    QTest::newRow("all, subtitle mode") << "all"
                                        << "DstSubtitleMode"
                                        << "2" << none << false;

    // An unknown format compares every kind.
    QTest::newRow("unknown, video codec") << "nosuchformat"
                                          << "DstVideoCodecName"
                                          << "mpeg4" << none << false;
    QTest::newRow("unknown, subtitle codec") << "nosuchformat"
                                             << "DstSubtitleCodecName"
                                             << "mov_text" << none << false;
    // Even for an unknown format, a disabled video stream makes its codec irrelevant.
    QTest::newRow("unknown, video disabled") << "nosuchformat"
                                             << "DstVideoCodecName"
                                             << "mpeg4" << QStringList{"DstVideoMode=2"} << true;
    // Writing the sample's own bit rate again changes nothing, so the records stay equal.
    QTest::newRow("unknown, same") << "nosuchformat"
                                   << "DstAudioBitrate"
                                   << "320" << none << true;
}

// The base enables video and subtitles, so their fields count unless a row's assignments change a
// mode.
void TestConversionSettings::comparison()
{
    QFETCH(QString, format);
    QFETCH(QString, attribute);
    QFETCH(QString, otherText);
    QFETCH(QStringList, both);
    QFETCH(bool, equal);
    giveTestCatalogue();

    QDomDocument document;
    QDomElement settingsElement = element(document);
    ZuConversionSettings base = sample();
    base.DstFormatName = format;
    base.DstVideoMode = ZuConversionSettings::Enabled;
    base.DstSubtitleMode = ZuConversionSettings::Enabled;
    base.writeToXmlElement(settingsElement);
    // section('=', 0, 0) takes the text before the first '=' as the attribute name. section('=',
    // 1) takes the rest as its value.
    for (const QString &assignment : both) {
        settingsElement.setAttribute(assignment.section('=', 0, 0), assignment.section('=', 1));
    }
    // Both records are read from the element, before and after the change, so both go through the
    // same text conversions.
    const ZuConversionSettings a(&settingsElement);
    settingsElement.setAttribute(attribute, otherText);
    const ZuConversionSettings b(&settingsElement);
    // Checks the comparison both ways and checks that != is its negation. A record must also equal
    // itself.
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    QVERIFY(a == a);
}

// NaN never equals NaN, so with video enabled a NaN frame rate makes a record differ from its
// copy.
void TestConversionSettings::nanFrameRateEqualsNothing()
{
    giveTestCatalogue();
    ZuConversionSettings settings = sample();
    settings.DstFormatName = "all";
    settings.DstVideoMode = ZuConversionSettings::Enabled;
    settings.DstVideoFrameRate = std::nan("");
    const ZuConversionSettings copy = settings;
    QVERIFY(!(settings == copy));
    // In Copy mode the frame rate is not compared, so the record equals itself again.
    settings.DstVideoMode = ZuConversionSettings::Copy;
    QVERIFY(settings == settings);
}

void TestConversionSettings::comparisonWithoutCatalogueComparesAllKinds()
{
    // No catalogue at all, as in tests and after the shutdown: this must neither crash nor
    // ignore a kind.
    QVERIFY(!ZuApplication::instance()->ffCatalog());
    ZuConversionSettings a = sample();
    a.DstFormatName = "audioonly";
    a.DstVideoMode = ZuConversionSettings::Enabled;
    ZuConversionSettings b = a;
    // Without a catalogue "audioonly" is not known as audio-only, so a different video codec makes
    // the records differ. The automatic extension is empty.
    QVERIFY(a == b);
    b.DstVideoCodecName = "mpeg4";
    QVERIFY(!(a == b));
    QCOMPARE(a.automaticFileExtension(), QString());
}

// shutDown takes the catalogue away, as the test checks. The same pair then turns unequal and the
// extension turns empty.
void TestConversionSettings::catalogueGoesWithTheShutdown()
{
    auto *app = ZuApplication::instance();
    giveTestCatalogue();
    ZuConversionSettings a = sample();
    a.DstFormatName = "audioonly";
    a.DstFilenameExtension.clear();
    a.DstVideoMode = ZuConversionSettings::Enabled;
    ZuConversionSettings b = a;
    b.DstVideoCodecName = "mpeg4";
    // While the catalogue is installed, "audioonly" holds audio only and the video codec is
    // ignored.
    QVERIFY(a == b);
    QCOMPARE(a.automaticFileExtension(), QString("mp3"));

    app->shutDown();
    QVERIFY(!app->ffCatalog());
    QVERIFY(!(a == b));
    QCOMPARE(a.automaticFileExtension(), QString());
}

// For image2 the rows expect this order: an extension equal to the codec name first, then one the
// name ends with ("mjpeg" to "jpeg"), then one the name begins with ("pngx" to "png"), and
// otherwise the first extension, "bmp". Case matters in the codec name and in the format key.
void TestConversionSettings::automaticFileExtension_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("extension");

    QTest::newRow("single") << "audioonly"
                            << ""
                            << "mp3";
    // The video codec plays no part outside image2: "mka" is given, yet the first extension,
    // "mkv", is expected.
    QTest::newRow("several, first") << "all"
                                    << "mka"
                                    << "mkv";
    QTest::newRow("image, equal") << "image2"
                                  << "png"
                                  << "png";
    QTest::newRow("image, equal beats ending") << "image2"
                                               << "jpg"
                                               << "jpg";
    QTest::newRow("image, ends with") << "image2"
                                      << "mjpeg"
                                      << "jpeg";
    QTest::newRow("image, begins with") << "image2"
                                        << "pngx"
                                        << "png";
    QTest::newRow("image, no match") << "image2"
                                     << "h264"
                                     << "bmp";
    QTest::newRow("image, case counts") << "image2"
                                        << "PNG"
                                        << "bmp";
    QTest::newRow("other image muxer") << "image2pipe"
                                       << "png"
                                       << "bmp";
    QTest::newRow("no extensions") << "noextension"
                                   << ""
                                   << "";
    QTest::newRow("unknown") << "nosuchformat"
                             << "png"
                             << "";
    // "Image2" does not find image2, so the format lookup is case-sensitive and gives an empty
    // extension.
    QTest::newRow("key case") << "Image2"
                              << "png"
                              << "";
}

void TestConversionSettings::automaticFileExtension()
{
    QFETCH(QString, format);
    QFETCH(QString, videoCodec);
    QFETCH(QString, extension);
    giveTestCatalogue();
    ZuConversionSettings settings;
    settings.DstFormatName = format;
    settings.DstVideoCodecName = videoCodec;
    // A stored extension is set to show that the automatic extension does not depend on it.
    settings.DstFilenameExtension = "ignored";
    QCOMPARE(settings.automaticFileExtension(), extension);
}

void TestConversionSettings::automaticExtensionOfScannedFormats()
{
    // A catalogue built without a format list, unlike the test catalogue. The expected extensions
    // are those of the formats it provides.
    ZuApplication::instance()->setFFCatalog(new ZuFFCatalog());
    ZuConversionSettings settings;
    settings.DstFormatName = "matroska2";
    QCOMPARE(settings.automaticFileExtension(), QString("mka"));
    settings.DstFormatName = "matroska";
    QCOMPARE(settings.automaticFileExtension(), QString("mkv"));
    settings.DstFormatName = "mp2";
    QCOMPARE(settings.automaticFileExtension(), QString("mp2"));
    settings.DstFormatName = "ipod";
    QCOMPARE(settings.automaticFileExtension(), QString("m4v"));
}

KELVARO_TEST_MAIN(TestConversionSettings)
#include "tst_conversionsettings.moc"
