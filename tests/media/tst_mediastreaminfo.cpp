/*
 * Checks two behaviours of the stream-info records. First, descriptionText joins title, language
 * name, codec name, channel-layout name and a bracketed channel count, and leaves out each piece
 * that is empty or unknown. Second, copying a stream record gives an independent object. QtTest
 * runs initTestCase first; it builds the catalog that the audio rows and the copy test use to look
 * up channel layouts. Each row of descriptionText_data chooses a stream kind and its fields, and
 * descriptionText builds that stream through the base-class pointer before comparing the text.
 */
#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"
#include "tests/support/ZuTestMain.h"

class TestMediaStreamInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void descriptionText_data();
    void descriptionText();
    void copiesAreIndependent();

private:
    // Null until initTestCase runs. Both test functions dereference it, so they rely on QtTest
    // calling initTestCase before them.
    std::unique_ptr<ZuFFHelper::ZuFFCatalog> m_catalog;
};

void TestMediaStreamInfo::initTestCase()
{
    // The standard channel layouts, without scanning muxers and codecs.
    m_catalog = std::make_unique<ZuFFHelper::ZuFFCatalog>(QVector<ZuFFHelper::ZuFFFormatInfo>());
}

void TestMediaStreamInfo::descriptionText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("channels");
    QTest::addColumn<quint64>("layout");
    QTest::addColumn<QString>("expected");
    // The expected order is title, language name, codec, layout name, then the channel count in
    // brackets. The code "de" appears as its English name, and the 5.1-back mask is named plainly
    // as 5.1.
    QTest::newRow("all pieces") << "audio"
                                << "Commentary"
                                << "de"
                                << "ac3" << 6 << quint64(AV_CH_LAYOUT_5POINT1_BACK)
                                << "Commentary German ac3 5.1 (6 channels)";
    // Layout 0 means no layout is set, so no layout name appears. A single channel takes the
    // singular "channel".
    QTest::newRow("mono without layout") << "audio"
                                         << ""
                                         << ""
                                         << "mp3" << 1 << quint64(0) << "mp3 (1 channel)";
    QTest::newRow("stereo layout") << "audio"
                                   << ""
                                   << "en"
                                   << "aac" << 2 << quint64(AV_CH_LAYOUT_STEREO)
                                   << "English aac stereo (2 channels)";
    // With every text piece empty, only the bracketed count remains, and no space is left in front
    // of it.
    QTest::newRow("channel count only") << "audio"
                                        << ""
                                        << ""
                                        << "" << 2 << quint64(0) << "(2 channels)";
    // With zero channels the bracketed count disappears too, so an audio stream that knows nothing
    // describes itself as the empty string.
    QTest::newRow("nothing known") << "audio"
                                   << ""
                                   << ""
                                   << "" << 0 << quint64(0) << "";
    // Video and subtitle rows pass 0 and 0 for the channel columns, and descriptionText never
    // reads those columns for these kinds.
    QTest::newRow("video") << "video"
                           << "Main"
                           << "fr"
                           << "h264" << 0 << quint64(0) << "Main French h264";
    QTest::newRow("subtitle without title") << "subtitle"
                                            << ""
                                            << "nl"
                                            << "subrip" << 0 << quint64(0) << "Dutch subrip";
    QTest::newRow("empty subtitle") << "subtitle"
                                    << ""
                                    << ""
                                    << "" << 0 << quint64(0) << "";
}

void TestMediaStreamInfo::descriptionText()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, language);
    QFETCH(QString, codec);
    QFETCH(int, channels);
    QFETCH(quint64, layout);
    // Owns the stream through the base class, so the same setters and descriptionText can be
    // called whatever the kind.
    std::unique_ptr<ZuMediaStreamInfo> info;
    if (kind == "audio") {
        // A raw pointer is used for as long as the audio-only setters are needed. Ownership then
        // passes to info.
        auto *audio = new ZuAudioStreamInfo;
        audio->setChannels(channels);
        // A layout mask of 0 skips the lookup. The QVERIFY makes the row fail if the catalog does
        // not know the mask, because the expected text would then lack the layout name.
        if (layout) {
            audio->setChannelLayout(m_catalog->channelLayout(layout));
            QVERIFY(audio->channelLayout());
        }
        info.reset(audio);
    } else if (kind == "video") {
        info = std::make_unique<ZuVideoStreamInfo>();
    } else {
        info = std::make_unique<ZuSubtitleStreamInfo>();
    }
    info->setTitle(title);
    info->setLanguage(language);
    info->setCodecName(codec);
    // QTEST fetches the "expected" column itself, so there is no QFETCH for it.
    QTEST(info->descriptionText(), "expected");
}

void TestMediaStreamInfo::copiesAreIndependent()
{
    ZuAudioStreamInfo audio;
    audio.setLocation("/music/a.mka");
    audio.setStreamIndex(3);
    audio.setFileTypeIndex(1);
    audio.setListIndex(2);
    audio.setMediaTypeIndex(1);
    audio.setCodecName("flac");
    audio.setTitle("Live");
    audio.setTags({{"title", "Live"}, {"artist", "Band"}});
    audio.setSampleRate(48000);
    audio.setChannels(2);
    audio.setBitRate(900000);
    audio.setChannelLayout(m_catalog->channelLayout(AV_CH_LAYOUT_STEREO));

    ZuAudioStreamInfo copy(audio);
    // The copy starts with no parent. It does not join any object tree, so whoever creates it owns
    // it.
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.location(), audio.location());
    QCOMPARE(copy.streamIndex(), 3);
    QCOMPARE(copy.fileTypeIndex(), 1);
    QCOMPARE(copy.listIndex(), 2);
    QCOMPARE(copy.sampleRate(), 48000);
    QCOMPARE(copy.bitRate(), qint64(900000));
    QCOMPARE(copy.channelLayout(), audio.channelLayout());
    QCOMPARE(copy.descriptionText(), audio.descriptionText());
    // A clip or an added track converts with the tags of the stream it was copied from.
    QCOMPARE(copy.tags(), audio.tags());
    // These writes go to the copy only. The original must keep its default state, enabled and
    // output index -1, which shows the two share no state.
    copy.setEnabled(false);
    copy.setOutputIndex(4);
    QVERIFY(audio.isEnabled());
    QCOMPARE(audio.outputIndex(), -1);

    ZuVideoStreamInfo video;
    video.setWidth(720);
    video.setHeight(576);
    video.setSampleAspectRatio(QSize(64, 45));
    video.setDisplayAspectRatio(QSize(16, 9));
    video.setFrameRate(25.0);
    ZuVideoStreamInfo videoCopy(video);
    QCOMPARE(videoCopy.width(), 720);
    QCOMPARE(videoCopy.sampleAspectRatio(), QSize(64, 45));
    QCOMPARE(videoCopy.displayAspectRatio(), QSize(16, 9));
    QCOMPARE(videoCopy.frameRate(), 25.0);
    // A default video stream reports width -1 and display ratio 0x0. The values set above never
    // take these defaults.
    QCOMPARE(ZuVideoStreamInfo().width(), -1);
    QCOMPARE(ZuVideoStreamInfo().displayAspectRatio(), QSize(0, 0));
}

KELVARO_TEST_MAIN(TestMediaStreamInfo)
#include "tst_mediastreaminfo.moc"
