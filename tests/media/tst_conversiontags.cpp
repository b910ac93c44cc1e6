// The tags of a source in what the real ffmpeg program makes of it: a file's own tags, and
// those an Ogg or Opus file keeps on its audio stream.

#include <array>
#include <memory>
#include <utility>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTask.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuAppSettings.h"
#include "media/ZuMedia.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"

namespace {

// The target of a row: stereo, as the built-in presets, since FFmpeg's own Vorbis encoder
// takes nothing else.
ZuConversionSettings audioTarget(const QString &p_format, const QString &p_extension, const QString &p_codec)
{
    // Video is disabled, so only an audio stream is written. The channel count comes from the
    // layout bits rather than from the source, so every output here is stereo whatever the source
    // holds.
    ZuConversionSettings settings;
    settings.DstFormatName = p_format;
    settings.DstFilenameExtension = p_extension;
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstAudioCodecName = p_codec;
    settings.DstAudioChannels = ZuConversionSettings::ChannelLayoutFromBits;
    settings.DstAudioChannelLayoutBits = AV_CH_LAYOUT_STEREO;
    // The chained assignment sets both the sample rate and the bitrate to Automatic.
    settings.DstAudioSampleRate = settings.DstAudioBitrate = ZuConversionSettings::Automatic;
    return settings;
}

void setVolume(ZuMedia &p_media)
{
    // The edits are read into a local value, changed and then set back whole. Halving the volume
    // adds an edit, which is what the "through a filter" rows rely on to send the audio through a
    // filter graph.
    ZuVideoEditingSettings edits = p_media.videoEditingSettings();
    edits.setVolume(0.5);
    p_media.setVideoEditingSettings(edits, false, false);
}

// Each source to MP3 and to OGG, and through a filter graph to OGG.
void addRowsToMp3AndOgg(const QStringList &p_sources)
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<bool>("volume");
    // Each source gets three rows. Each row name holds the source and the target, and probe turns
    // that name into the output name, so no two rows write the same file.
    for (const QString &source : p_sources) {
        QTest::newRow(qPrintable(source + " to MP3")) << source << "mp3"
                                                      << "mp3" << false;
        QTest::newRow(qPrintable(source + " to OGG")) << source << "ogg"
                                                      << "vorbis" << false;
        QTest::newRow(qPrintable(source + " through a filter to OGG")) << source << "ogg"
                                                                       << "vorbis" << true;
    }
}

} // namespace

// Each test converts a source that initTestCase wrote into m_dir, using the real ffmpeg, and then
// reads the tags back from the output. Every test therefore depends on initTestCase having run
// first.
class TestConversionTags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void streamTagsReachTheOutput_data();
    void streamTagsReachTheOutput();
    void tagsOfSeveralMegabytesConvert_data();
    void tagsOfSeveralMegabytesConvert();
    void tagsOfTheSourceFileAreLeftOut_data();
    void tagsOfTheSourceFileAreLeftOut();
    void eachTrackKeepsItsTitleAndLanguage_data();
    void eachTrackKeepsItsTitleAndLanguage();

private:
    std::unique_ptr<ZuMedia> probe(const QString &p_source, const ZuConversionSettings &p_target) const;
    // The media of a row of addRowsToMp3AndOgg, ready to convert; null when the probe fails.
    std::unique_ptr<ZuMedia> rowMedia() const;

    // Holds every generated source and the shared "out" folder. The folder is removed when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

void TestConversionTags::initTestCase()
{
    // The application must start before any ZuMedia is created. The output folder set here is
    // where every conversion in this file writes.
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    QVERIFY(QDir().mkpath(m_dir.filePath("out")));
    // Ogg and Opus keep their tags on the audio stream; the others on the file. An old Ogg
    // file may hold its cover picture in base64 among them.
    const QList<QPair<QString, QString>> streamTags{
        {"title", "Stream Title"}, {"artist", "Stream Artist"}, {"album", "Stream Album"}};
    // These two sources carry the "Stream" values that streamTagsReachTheOutput expects, on their
    // audio stream.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("tagged.ogg"), "libvorbis", streamTags));
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("tagged.opus"), "libopus", streamTags));
    // covered.ogg adds a single 200000-character coverart value beside the three tags. Its row
    // checks that the three tags still arrive when a tag of that size sits among them.
    QVERIFY(ZuTestMedia::withStreamTags(
        m_dir.filePath("covered.ogg"), "libvorbis",
        streamTags + QList<QPair<QString, QString>>{{"coverart", QString(200000, 'A')}}));
    // These are ffmpeg -metadata options, which tag the file itself. The "File" prefix lets a test
    // tell these values apart from the stream ones.
    const QStringList fileTags{"-metadata",          "title=File Title", "-metadata",
                               "artist=File Artist", "-metadata",        "album=File Album"};
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tagged.mp3"), 1, 44100, 2, fileTags));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tagged.flac"), 1, 44100, 2, fileTags));
    // The AAC encoder is named explicitly for the m4a source. The MP3 and FLAC sources pass only
    // the tags.
    QVERIFY(
        ZuTestMedia::sine(m_dir.filePath("tagged.m4a"), 1, 44100, 2, QStringList{"-c:a", "aac"} + fileTags));
    // More tags than a program's arguments can hold: a few long, or many short ones.
    const QList<QPair<QString, QString>> shortTags = streamTags + ZuTestMedia::numberedTags(4000, 600);
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("long tags.ogg"), "libvorbis",
                                        streamTags + ZuTestMedia::numberedTags(40, 60 * 1024)));
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("short tags.ogg"), "libvorbis", shortTags));
    // Tags that tell of the source file, any case: a picture in base64, how it was encoded,
    // and Opus's gains; and one of the recording's in other scripts.
    const QList<QPair<QString, QString>> sourceTags{{"performer", QString::fromUtf8("Мария Каллас, 東京")},
                                                    {"CoverArt", QString(40000, 'Q')},
                                                    {"COVERARTMIME", "image/jpeg"},
                                                    {"Encoder_Options", "--bitrate 96"},
                                                    {"R128_TRACK_GAIN", "-1234"},
                                                    {"r128_album_gain", "256"}};
    // The mixed-case keys check that the tags dropped from the output are matched regardless of
    // case. The performer value, in Cyrillic and CJK scripts, must survive unchanged.
    QVERIFY(
        ZuTestMedia::withStreamTags(m_dir.filePath("described.ogg"), "libvorbis", streamTags + sourceTags));
    QVERIFY(
        ZuTestMedia::withStreamTags(m_dir.filePath("described.opus"), "libopus", streamTags + sourceTags));
    // Two lavfi sine inputs are mapped into one file as two audio streams. The -metadata:s:a:N
    // options then give stream N its own title and language.
    const QStringList twoTracks{"-f",   "lavfi",          "-i",   "sine=d=1", "-f",   "lavfi",
                                "-i",   "sine=f=660:d=1", "-map", "0",        "-map", "1",
                                "-c:a", "libvorbis"};
    QVERIFY(ZuTestMedia::generate(
        m_dir.filePath("two languages.ogg"),
        twoTracks + QStringList{"-metadata:s:a:0", "title=English", "-metadata:s:a:0", "language=eng",
                                "-metadata:s:a:1", "title=Deutsch", "-metadata:s:a:1", "language=deu"}));
}

std::unique_ptr<ZuMedia> TestConversionTags::probe(const QString &p_source,
                                                   const ZuConversionSettings &p_target) const
{
    QString error;
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(p_source), &error, true));
    // A failed probe logs its error and returns the null pointer. Every caller checks the result
    // with QVERIFY before using it.
    if (!media) {
        qWarning() << p_source << error;
        return media;
    }
    media->setConvertPreset(p_target.DstFormatName, &p_target);
    // Every run of characters other than letters and digits becomes a single hyphen. For example,
    // "tagged.ogg to MP3" becomes "tagged-ogg-to-MP3".
    media->setOutputName(QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-"));
    return media;
}

std::unique_ptr<ZuMedia> TestConversionTags::rowMedia() const
{
    // QFETCH reads the current row, so this helper only works when called from a test function
    // whose data comes from addRowsToMp3AndOgg.
    QFETCH(QString, source);
    QFETCH(QString, formatName);
    QFETCH(QString, audioCodec);
    QFETCH(bool, volume);
    // The extension is left empty, as in the MP3 and OGG rows of streamTagsReachTheOutput.
    std::unique_ptr<ZuMedia> media = probe(source, audioTarget(formatName, QString(), audioCodec));
    if (media && volume) {
        setVolume(*media);
    }
    return media;
}

void TestConversionTags::cleanupTestCase()
{
    // This pairs with the startUp call in initTestCase.
    ZuApplication::instance()->shutDown();
}

void TestConversionTags::streamTagsReachTheOutput_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<QString>("tagged"); // the start of the tags' values
    // Only M4A needs its own extension, because it is written by the "ipod" muxer. The other
    // targets leave the extension empty.
    const QVector<std::array<const char *, 4>> targets{{"MP3", "mp3", "", "mp3"},
                                                       {"FLAC", "flac", "", "flac"},
                                                       {"M4A", "ipod", "m4a", "aac"},
                                                       {"OGG", "ogg", "", "vorbis"}};
    // This gives eight rows: each of the four targets, converted from both the Ogg and the Opus
    // source.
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
    // These sources carry file tags, so their values start with "File" rather than "Stream".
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
    const ZuConversionSettings settings = audioTarget(formatName, extension, audioCodec);
    QString error;
    const std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(source), &error, true));
    QVERIFY2(media, qPrintable(error));
    media->setConvertPreset(formatName, &settings);
    // The output name is built from the source suffix and the format. For example, tagged.opus
    // converted to "ipod" becomes "opus-to-ipod".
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

void TestConversionTags::tagsOfSeveralMegabytesConvert_data()
{
    addRowsToMp3AndOgg({"long tags.ogg", "short tags.ogg"});
}

void TestConversionTags::tagsOfSeveralMegabytesConvert()
{
    const auto media = rowMedia();
    QVERIFY(media);

    // Started as a run starts it.
    ZuFFHelper::ZuFFAsyncTask task(ZuMedia::commandLine(media.get(), false),
                                   media->outputDuration(true, true), media->outputFileName(),
                                   media->outputFilePath());
    bool finished = false;
    bool successful = false;
    QString reason;
    connect(&task, &ZuFFHelper::ZuFFAsyncTask::sFinished, &task,
            [&](ZuFFHelper::ZuFFAsyncTask *, bool p_success, const QString &p_reason, bool) {
                finished = true;
                successful = p_success;
                reason = p_reason;
            });
    task.start();
    // The macro spins the event loop until the finished signal sets the flag, waiting at most 120
    // s.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 120000);
    // Only the first 2000 characters of the reason are printed, since a failure can echo the huge
    // tags.
    QVERIFY2(successful, qPrintable(reason.left(2000)));

    qint64 bytes = 0;
    const QVector<QMap<QString, QString>> sets = ZuTestRun::tagSetsOf(media->outputFilePath());
    QVERIFY(!sets.isEmpty());
    // Sums the UTF-8 size of every key and value across every tag set, covering the file and each
    // stream.
    for (const QMap<QString, QString> &tags : sets) {
        for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
            bytes += it.key().toUtf8().size() + it.value().toUtf8().size();
        }
    }
    // Of the source's several megabytes, about what two of its longest tags take.
    QVERIFY2(bytes <= 160 * 1024, qPrintable(QString::number(bytes)));
    const QMap<QString, QString> tags = ZuTestRun::tagsOf(media->outputFilePath());
    QCOMPARE(tags.value("title"), QString("Stream Title"));
    QCOMPARE(tags.value("artist"), QString("Stream Artist"));
    QCOMPARE(tags.value("album"), QString("Stream Album"));
}

void TestConversionTags::tagsOfTheSourceFileAreLeftOut_data()
{
    addRowsToMp3AndOgg({"described.ogg", "described.opus"});
}

void TestConversionTags::tagsOfTheSourceFileAreLeftOut()
{
    const auto media = rowMedia();
    QVERIFY(media);
    QString error;
    QVERIFY2(ZuTestRun::convert(*media, &error), qPrintable(error.left(2000)));

    const QVector<QMap<QString, QString>> sets = ZuTestRun::tagSetsOf(media->outputFilePath());
    QVERIFY(!sets.isEmpty());
    // Every tag set is checked with lower-case keys. This catches "CoverArt" and "R128_TRACK_GAIN"
    // in whatever case they come out, and also any picture written under metadata_block_picture.
    for (const QMap<QString, QString> &tags : sets) {
        for (const char *key : {"coverart", "coverartmime", "metadata_block_picture", "encoder_options",
                                "r128_track_gain", "r128_album_gain"}) {
            QVERIFY2(!tags.contains(key), key);
        }
    }
    const QMap<QString, QString> tags = ZuTestRun::tagsOf(media->outputFilePath());
    QCOMPARE(tags.value("title"), QString("Stream Title"));
    QCOMPARE(tags.value("artist"), QString("Stream Artist"));
    QCOMPARE(tags.value("album"), QString("Stream Album"));
    QCOMPARE(tags.value("performer"), QString::fromUtf8("Мария Каллас, 東京"));
}

void TestConversionTags::eachTrackKeepsItsTitleAndLanguage_data()
{
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<bool>("volume");
    // "matroska2" is the format name given to the MKA target.
    for (const auto &[name, format] : {std::pair{"OGG", "ogg"}, std::pair{"MKA", "matroska2"}}) {
        QTest::newRow(name) << format << false;
        QTest::newRow(qPrintable(QString("%1 through a filter").arg(name))) << format << true;
    }
}

void TestConversionTags::eachTrackKeepsItsTitleAndLanguage()
{
    QFETCH(QString, formatName);
    QFETCH(bool, volume);
    const auto media = probe("two languages.ogg", audioTarget(formatName, QString(), "vorbis"));
    QVERIFY(media);
    if (volume) {
        setVolume(*media);
    }
    QString error;
    QVERIFY2(ZuTestRun::convert(*media, &error), qPrintable(error));

    // The file's tags, then each track's.
    const QVector<QMap<QString, QString>> sets = ZuTestRun::tagSetsOf(media->outputFilePath());
    // Set 0 holds the file's tags, and sets 1 and 2 hold the two tracks in stream order. Any extra
    // or missing set fails here, before the index lookups below.
    QCOMPARE(sets.size(), 3);
    QCOMPARE(sets.at(1).value("title"), QString("English"));
    QCOMPARE(sets.at(1).value("language"), QString("eng"));
    QCOMPARE(sets.at(2).value("title"), QString("Deutsch"));
    QCOMPARE(sets.at(2).value("language"), QString("deu"));
}

KELVARO_TEST_MAIN(TestConversionTags)
#include "tst_conversiontags.moc"
