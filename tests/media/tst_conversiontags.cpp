// The tags of a source in what the real ffmpeg program makes of it: a file's own tags, and
// those an Ogg or Opus file keeps on its audio stream.

#include <array>
#include <memory>

#include <QFileInfo>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuAppSettings.h"
#include "media/ZuMedia.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"

class TestConversionTags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void streamTagsReachTheOutput_data();
    void streamTagsReachTheOutput();

private:
    QTemporaryDir m_dir;
};

void TestConversionTags::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    QVERIFY(QDir().mkpath(m_dir.filePath("out")));
    // Ogg and Opus keep their tags on the audio stream; the others on the file. An old Ogg
    // file may hold its cover picture in base64 among them.
    const QList<QPair<QString, QString>> streamTags{
        {"title", "Stream Title"}, {"artist", "Stream Artist"}, {"album", "Stream Album"}};
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("tagged.ogg"), "libvorbis", streamTags));
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("tagged.opus"), "libopus", streamTags));
    QVERIFY(ZuTestMedia::withStreamTags(
        m_dir.filePath("covered.ogg"), "libvorbis",
        streamTags + QList<QPair<QString, QString>>{{"coverart", QString(200000, 'A')}}));
    const QStringList fileTags{"-metadata",          "title=File Title", "-metadata",
                               "artist=File Artist", "-metadata",        "album=File Album"};
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tagged.mp3"), 1, 44100, 2, fileTags));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tagged.flac"), 1, 44100, 2, fileTags));
    QVERIFY(
        ZuTestMedia::sine(m_dir.filePath("tagged.m4a"), 1, 44100, 2, QStringList{"-c:a", "aac"} + fileTags));
}

void TestConversionTags::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestConversionTags::streamTagsReachTheOutput_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<QString>("tagged"); // the start of the tags' values
    const QVector<std::array<const char *, 4>> targets{{"MP3", "mp3", "", "mp3"},
                                                       {"FLAC", "flac", "", "flac"},
                                                       {"M4A", "ipod", "m4a", "aac"},
                                                       {"OGG", "ogg", "", "vorbis"}};
    for (const auto &[name, format, extension, codec] : targets) {
        for (const char *source : {"tagged.ogg", "tagged.opus"}) {
            QTest::newRow(qPrintable(QString("%1 to %2").arg(source, name)))
                << source << format << extension << codec << "Stream";
        }
    }
    QTest::newRow("covered.ogg to MP3") << "covered.ogg"
                                        << "mp3"
                                        << ""
                                        << "mp3"
                                        << "Stream";
    for (const char *source : {"tagged.mp3", "tagged.flac", "tagged.m4a"}) {
        QTest::newRow(qPrintable(QString("%1 to MP3").arg(source))) << source << "mp3"
                                                                    << ""
                                                                    << "mp3"
                                                                    << "File";
    }
}

void TestConversionTags::streamTagsReachTheOutput()
{
    QFETCH(QString, source);
    QFETCH(QString, formatName);
    QFETCH(QString, extension);
    QFETCH(QString, audioCodec);
    QFETCH(QString, tagged);
    ZuConversionSettings settings;
    settings.DstFormatName = formatName;
    settings.DstFilenameExtension = extension;
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstAudioCodecName = audioCodec;
    // Stereo, as the built-in presets: FFmpeg's own Vorbis encoder takes nothing else.
    settings.DstAudioChannels = ZuConversionSettings::ChannelLayoutFromBits;
    settings.DstAudioChannelLayoutBits = AV_CH_LAYOUT_STEREO;
    settings.DstAudioSampleRate = settings.DstAudioBitrate = ZuConversionSettings::Automatic;
    QString error;
    const std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(source), &error, true));
    QVERIFY2(media, qPrintable(error));
    media->setConvertPreset(formatName, &settings);
    media->setOutputName(QFileInfo(source).suffix() + "-to-" + formatName);
    QVERIFY2(ZuTestRun::convert(*media, &error), qPrintable(error));

    const QMap<QString, QString> tags = ZuTestRun::tagsOf(media->outputFilePath());
    QCOMPARE(tags.value("title"), tagged + " Title");
    QCOMPARE(tags.value("artist"), tagged + " Artist");
    QCOMPARE(tags.value("album"), tagged + " Album");
    // Once each: an Ogg output takes the file's tags into its stream's, where they were.
    QFile file(media->outputFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const QString &value : {tagged + " Title", tagged + " Artist", tagged + " Album"}) {
        QCOMPARE(bytes.count(value.toUtf8()), 1);
    }
}

KELVARO_TEST_MAIN(TestConversionTags)
#include "tst_conversiontags.moc"
