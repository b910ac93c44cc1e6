/*
 * Tests the text builders behind the properties dialog. Data-driven rows compare the value
 * formatters for bit rate, resolution, aspect ratio, language and frame rate with fixed strings.
 * The full plainText and html output is then rebuilt by hand from the probed fields of a generated
 * audio, video, audio file. initTestCase must run first: it starts the application, installs the
 * format catalog and writes three.mkv into m_dir. Each test probes that file afresh, so edits one
 * test makes to its streams never reach another.
 */
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFChannelLayoutInfo.h"
#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMediaPropertiesText.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuVideoStreamInfo.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

class TestMediaPropertiesText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void valueRules_data();
    void valueRules();
    void frameRates_data();
    void frameRates();
    void streamsNumberedPerKindInProbeOrder();
    void valuesAreNeverSubstitutedAgain();
    void noMediaNoText();

private:
    QTemporaryDir m_dir;
};

void TestMediaPropertiesText::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
    ZuApplication::instance()->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // Audio, video at 30000/1001, audio.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("three.mkv"),
                                  {"-f",   "lavfi", "-i",   "sine=d=1",
                                   "-f",   "lavfi", "-i",   "testsrc=d=1:s=64x48:r=30000/1001",
                                   "-f",   "lavfi", "-i",   "sine=d=1:sample_rate=22050",
                                   "-map", "0",     "-map", "1",
                                   "-map", "2",     "-c:v", "mpeg4",
                                   "-b:v", "200k",  "-c:a", "mp2",
                                   "-b:a", "64k"}));
}

void TestMediaPropertiesText::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestMediaPropertiesText::valueRules_data()
{
    // Each row computes its result here; valueRules only compares it with the expected string.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // Integer division by 1000 turns 1999 into 1, and a zero or negative rate gives N/A.
    QTest::newRow("1999 bit/s") << ZuMediaPropertiesText::bitRateText(1999) << "1 kbps";
    QTest::newRow("bit rate 0") << ZuMediaPropertiesText::bitRateText(0) << "N/A";
    QTest::newRow("bit rate negative") << ZuMediaPropertiesText::bitRateText(-5) << "N/A";
    QTest::newRow("bit rate 320000") << ZuMediaPropertiesText::bitRateText(320000) << "320 kbps";
    QTest::newRow("resolution") << ZuMediaPropertiesText::resolutionText(1920, 1080) << "1920x1080";
    QTest::newRow("resolution unknown") << ZuMediaPropertiesText::resolutionText(-1, -1) << "N/A";
    // One zero or negative dimension is enough to give N/A.
    QTest::newRow("resolution half") << ZuMediaPropertiesText::resolutionText(640, 0) << "N/A";
    QTest::newRow("aspect") << ZuMediaPropertiesText::aspectRatioText(16, 9) << "16:9";
    QTest::newRow("aspect unknown") << ZuMediaPropertiesText::aspectRatioText(0, 0) << "N/A";
    // "und" in any case, or an empty code, gives "undefined"; a known code resolves to a language
    // name.
    QTest::newRow("und") << ZuMediaPropertiesText::languageText("und") << "undefined";
    QTest::newRow("UND") << ZuMediaPropertiesText::languageText("UND") << "undefined";
    QTest::newRow("no code") << ZuMediaPropertiesText::languageText("") << "undefined";
    QTest::newRow("de") << ZuMediaPropertiesText::languageText("de") << "German";
}

void TestMediaPropertiesText::valueRules()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestMediaPropertiesText::frameRates_data()
{
    // shown is the dialog form and written is the saved-file form; 24000/1001 = 23.976023… shows
    // as 23.976 and is written as 23. A zero or NaN rate gives "0" in both forms.
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    QTest::newRow("29.97") << 30000.0 / 1001 << "29.97"
                           << "29";
    QTest::newRow("23.976") << 24000.0 / 1001 << "23.976"
                            << "23";
    QTest::newRow("25") << 25.0 << "25"
                        << "25";
    QTest::newRow("unknown") << 0.0 << "0"
                             << "0";
    QTest::newRow("whole and large") << 1000000.0 << "1000000"
                                     << "1000000";
    QTest::newRow("not a number") << qQNaN() << "0"
                                  << "0";
}

void TestMediaPropertiesText::frameRates()
{
    QFETCH(double, rate);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    QCOMPARE(ZuMediaPropertiesText::displayFrameRateText(rate), shown);
    QCOMPARE(ZuMediaPropertiesText::fileFrameRateText(rate), written);
}

void TestMediaPropertiesText::streamsNumberedPerKindInProbeOrder()
{
    QString error;
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath("three.mkv"), &error, true));
    QVERIFY2(media, qPrintable(error));
    const auto &streams = media->sourceStreams();
    QCOMPARE(streams.size(), 3);
    const auto *a1 = qobject_cast<const ZuAudioStreamInfo *>(streams.at(0));
    const auto *v1 = qobject_cast<const ZuVideoStreamInfo *>(streams.at(1));
    const auto *a2 = qobject_cast<const ZuAudioStreamInfo *>(streams.at(2));
    QVERIFY(a1 && v1 && a2);

    // A line of 54 dashes goes above and below each stream header.
    const QString rule(54, QLatin1Char('-'));
    // Uses the channel layout's name when one is known, otherwise the bare channel count.
    const auto channels = [](const ZuAudioStreamInfo *p_audio) {
        return p_audio->channelLayout() ? p_audio->channelLayout()->name
                                        : QString::number(p_audio->channels());
    };
    // Builds the same value bitRateText gives: whole kbps by integer division, or N/A when the
    // rate is not positive.
    const auto kbps = [](qint64 p_rate) {
        return p_rate > 0 ? QString::number(p_rate / 1000) + " kbps" : QStringLiteral("N/A");
    };
    // Each block has a rule, header and rule, then rows whose labels end at a fixed colon column,
    // then a blank line.
    const auto audioBlock = [&](int p_number, const ZuAudioStreamInfo *p_audio) {
        return rule + "\n" + "   Audio stream #" + QString::number(p_number) + "\n" + rule + "\n" +
               "          Codec: " + p_audio->codecName() + " [ " + p_audio->codecLongName() + " ]\n" +
               "    Sample rate: " + QString::number(p_audio->sampleRate()) + " Hz\n" +
               "       Channels: " + channels(p_audio) + "\n" +
               "       Bit rate: " + kbps(p_audio->bitRate()) + "\n\n";
    };
    // The resolution and frame rate are written out literally: 64x48 comes from the generator and
    // 29 is 29.97 truncated.
    const QString video =
        rule + "\n" + "   Video stream #1\n" + rule + "\n" + "          Codec: " + v1->codecName() + " [ " +
        v1->codecLongName() + " ]\n" + "     Resolution: 64x48\n" + "   Aspect ratio: " +
        QString("%1:%2").arg(v1->displayAspectRatio().width()).arg(v1->displayAspectRatio().height()) + "\n" +
        "     Frame rate: 29 fps\n" + "       Bit rate: " + kbps(v1->bitRate()) + "\n\n";
    // Numbering per kind in probe order gives audio 1, video 1, audio 2, joined in that order.
    QCOMPARE(ZuMediaPropertiesText::plainText(media.get()), audioBlock(1, a1) + video + audioBlock(2, a2));
    // Shows that the block compared as audio #2 came from the 22050 Hz input.
    QCOMPARE(a2->sampleRate(), 22050);

    const QString html = ZuMediaPropertiesText::html(media.get());
    const int firstAudio = html.indexOf("Audio stream #1");
    const int firstVideo = html.indexOf("Video stream #1");
    const int secondAudio = html.indexOf("Audio stream #2");
    QVERIFY2(firstAudio >= 0 && firstAudio < firstVideo && firstVideo < secondAudio, qPrintable(html));
    // The html keeps two decimals of the frame rate, where the plain text truncates to 29.
    QVERIFY(html.contains("<td>29.97 fps</td>"));
    QVERIFY(html.contains("<td>22050 Hz</td>"));
    // The html indents block-level lines by 35 spaces and the table rows inside them by 37.
    const QString pad35(35, QLatin1Char(' '));
    const QString pad37(37, QLatin1Char(' '));
    // The codec takes two html rows: the short name, then the long name in brackets under an empty
    // label cell.
    const QString codecRows = "\n" + pad37 + "<tr> <td>Codec: </td> <td>" + v1->codecName() +
                              "</td> </tr>\n" + pad37 + "<tr> <td> </td> <td>[ " + v1->codecLongName() +
                              " ]</td> </tr>\n";
    QVERIFY2(
        html.startsWith("<hr/>\n" + pad35 + "Audio stream #1\n" + pad35 + "<hr/>\n" + pad35 + "<table>\n"),
        qPrintable(html));
    QVERIFY2(html.contains(codecRows), qPrintable(html));
    // The html ends by closing the table, then adds two line breaks and a trailing space.
    QVERIFY(html.endsWith("\n" + pad35 + "</table><br/><br/> "));
}

void TestMediaPropertiesText::valuesAreNeverSubstitutedAgain()
{
    // Probed afresh, so editing its streams leaves the other tests' media untouched.
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath("three.mkv"), nullptr, true));
    QVERIFY(media);
    // A value holding placeholders stays as it is, also in the rows after it.
    media->sourceStreams().at(0)->setCodecLongName("50% of %1 and %13");
    auto *audio = qobject_cast<ZuAudioStreamInfo *>(media->sourceStreams().at(0));
    // If the text were filled by chained placeholder substitution, the %1 in the name above would
    // take this later value; the bit rate row must still read 1 kbps.
    audio->setBitRate(1999);
    const QString text = ZuMediaPropertiesText::plainText(media.get());
    QVERIFY2(text.contains(" [ 50% of %1 and %13 ]\n"), qPrintable(text));
    QVERIFY2(text.contains("       Bit rate: 1 kbps\n"), qPrintable(text));
    const QString html = ZuMediaPropertiesText::html(media.get());
    QVERIFY2(html.contains("<td>[ 50% of %1 and %13 ]</td>"), qPrintable(html));
    QVERIFY2(html.contains("<td>1 kbps</td>"), qPrintable(html));
}

void TestMediaPropertiesText::noMediaNoText()
{
    // Null media gives empty text in both forms, and no dereference happens.
    QCOMPARE(ZuMediaPropertiesText::html(nullptr), QString());
    QCOMPARE(ZuMediaPropertiesText::plainText(nullptr), QString());
}

KELVARO_TEST_MAIN(TestMediaPropertiesText)
#include "tst_mediapropertiestext.moc"
