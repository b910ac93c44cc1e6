// Runs generated conversion lines with the real ffmpeg program and checks what comes out.

#include <memory>

#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFFormatInfo.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "app/ZuAppSettings.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"

namespace {

// What inspect reads back from a file. It holds an error text when opening or probing fails.
// Otherwise it holds the demuxer name, the codec of each audio stream, the rate and channels of
// the first audio stream, and the duration in seconds (0 when unknown).
struct Output
{
    QString error;
    QString format;
    QStringList codecs;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

// What libavformat reads from a converted file.
Output inspect(const QString &p_path)
{
    Output output;
    AVFormatContext *raw = nullptr;
    // The path goes through QFile::encodeName, so names outside ASCII reach libavformat in the
    // file system's encoding.
    if (avformat_open_input(&raw, QFile::encodeName(p_path).constData(), nullptr, nullptr) < 0) {
        output.error = "cannot open " + p_path;
        return output;
    }
    ZuFFHelper::ZuAVFormatInputPtr context(raw);
    if (avformat_find_stream_info(context.get(), nullptr) < 0) {
        output.error = "no stream info in " + p_path;
        return output;
    }
    output.format = QString::fromLatin1(context->iformat->name);
    // AV_NOPTS_VALUE marks an unknown duration. Otherwise the value is in AV_TIME_BASE units,
    // microseconds, so 2040000 gives 2.04 s.
    output.seconds = context->duration == AV_NOPTS_VALUE ? 0 : context->duration / double(AV_TIME_BASE);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *parameters = context->streams[i]->codecpar;
        // Non-audio streams are skipped.
        if (parameters->codec_type != AVMEDIA_TYPE_AUDIO) {
            continue;
        }
        output.codecs << QString::fromLatin1(avcodec_get_name(parameters->codec_id));
        // Rate and channels come from the first audio stream only; a second track adds just its
        // codec name.
        if (output.codecs.size() == 1) {
            output.sampleRate = parameters->sample_rate;
            output.channels = parameters->ch_layout.nb_channels;
        }
    }
    return output;
}

} // namespace

class TestConversionRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void builtInPresetsConvert_data();
    void builtInPresetsConvert();
    void builtInPresetsWithTwoAudioTracks_data();
    void builtInPresetsWithTwoAudioTracks();
    void cutClipVolumeAndAddedTrack();
    void awkwardFileNameConverts();

private:
    // Probes a file into a ZuMedia; on failure it logs the path and error and returns null.
    std::unique_ptr<ZuMedia> probe(const QString &p_path) const;

    QTemporaryDir m_dir;
};

void TestConversionRun::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    QVERIFY(app->ffCatalog());
    // The output folder is set and then created, both before any conversion.
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    QVERIFY(QDir().mkpath(m_dir.filePath("out")));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("stereo.wav"), 2, 44100, 2));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("track.wav"), 2, 22050, 1));
    // two.mka holds two one-second sine inputs, the second at 660 Hz, each mapped as its own
    // stream and written as stereo FLAC: a file with two audio tracks.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("two.mka"),
                                  {"-f", "lavfi", "-i", "sine=d=1", "-f", "lavfi", "-i", "sine=f=660:d=1",
                                   "-map", "0", "-map", "1", "-ac", "2", "-c:a", "flac"}));
}

void TestConversionRun::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

std::unique_ptr<ZuMedia> TestConversionRun::probe(const QString &p_path) const
{
    QString error;
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(p_path, &error, true));
    if (!media) {
        qWarning() << p_path << error;
    }
    return media;
}

void TestConversionRun::builtInPresetsConvert_data()
{
    // The first seven columns fill the settings, and the last four are what the output must read
    // back as.
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qulonglong>("layout");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QString>("demuxer");
    QTest::addColumn<QString>("decodedCodec");
    QTest::addColumn<int>("decodedRate");
    QTest::addColumn<int>("decodedChannels");
    // The built-in audio presets: format, extension, codec, channel mode and layout, rate,
    // bit rate; then what the output must read as.
    QTest::newRow("AU") << "au"
                        << ""
                        << "pcm_s16be" << 1 << 3ull << 44100 << -2 << "au"
                        << "pcm_s16be" << 44100 << 2;
    QTest::newRow("WAV") << "wav"
                         << ""
                         << "pcm_s16le" << 1 << 3ull << 44100 << 128 << "wav"
                         << "pcm_s16le" << 44100 << 2;
    QTest::newRow("FLAC") << "flac"
                          << ""
                          << "flac" << 1 << 3ull << 44100 << -2 << "flac"
                          << "flac" << 44100 << 2;
    QTest::newRow("AIFF") << "aiff"
                          << "aiff"
                          << "pcm_s16be" << 1 << 3ull << 44100 << -2 << "aiff"
                          << "pcm_s16be" << 44100 << 2;
    QTest::newRow("MP3") << "mp3"
                         << ""
                         << "mp3" << 1 << 3ull << 44100 << 128 << "mp3"
                         << "mp3" << 44100 << 2;
    QTest::newRow("OGG") << "ogg"
                         << ""
                         << "vorbis" << 1 << 3ull << -2 << -2 << "ogg"
                         << "vorbis" << 44100 << 2;
    // MP2 output is read by the mp3 demuxer but decodes as mp2.
    QTest::newRow("MP2") << "mp2"
                         << ""
                         << "mp2" << 1 << 3ull << 44100 << 192 << "mp3"
                         << "mp2" << 44100 << 2;
    QTest::newRow("MKA") << "matroska2"
                         << ""
                         << "vorbis" << 1 << 3ull << 44100 << 192 << "matroska,webm"
                         << "vorbis" << 44100 << 2;
    // AMR is the only row expecting 8000 Hz and a single channel, and the only one with layout 4
    // rather than 3.
    QTest::newRow("AMR") << "amr"
                         << ""
                         << "amr_nb" << 1 << 4ull << 8000 << -2 << "amr"
                         << "amr_nb" << 8000 << 1;
    QTest::newRow("M4A") << "ipod"
                         << "m4a"
                         << "aac" << 1 << 3ull << 44100 << 192 << "mov,mp4,m4a,3gp,3g2,mj2"
                         << "aac" << 44100 << 2;
    QTest::newRow("AC3") << "ac3"
                         << ""
                         << "ac3" << -1 << 0ull << 44100 << 192 << "ac3"
                         << "ac3" << 44100 << 2;
    QTest::newRow("AAC") << "adts"
                         << ""
                         << "aac" << 1 << 3ull << 44100 << 192 << "aac"
                         << "aac" << 44100 << 2;
    QTest::newRow("DTS") << "dts"
                         << ""
                         << "dts" << -1 << 0ull << 44100 << -2 << "dts"
                         << "dts" << 44100 << 2;
    QTest::newRow("WMA") << "asf"
                         << "wma"
                         << "wmav2" << 1 << 3ull << 44100 << 192 << "asf"
                         << "wmav2" << 44100 << 2;
    // WebM is the only row decoding at 48000 Hz.
    QTest::newRow("WebM") << "webm"
                          << ""
                          << "opus" << 1 << 3ull << -2 << 192 << "matroska,webm"
                          << "opus" << 48000 << 2;
    QTest::newRow("ASF") << "asf"
                         << ""
                         << "wmav2" << 1 << 3ull << -2 << 192 << "asf"
                         << "wmav2" << 44100 << 2;
}

void TestConversionRun::builtInPresetsConvert()
{
    QFETCH(QString, formatName);
    // Formats this ffmpeg build cannot write are skipped rather than failed, looked up in the
    // catalog by format name.
    if (!ZuApplication::instance()->ffCatalog()->format(formatName)) {
        QSKIP("this FFmpeg cannot write the format");
    }
    ZuConversionSettings settings;
    settings.DstFormatName = formatName;
    QFETCH(QString, extension);
    settings.DstFilenameExtension = extension;
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    QFETCH(QString, audioCodec);
    settings.DstAudioCodecName = audioCodec;
    QFETCH(int, channels);
    QFETCH(qulonglong, layout);
    QFETCH(int, sampleRate);
    QFETCH(int, bitrate);
    settings.DstAudioChannels = channels;
    settings.DstAudioChannelLayoutBits = layout;
    settings.DstAudioSampleRate = sampleRate;
    settings.DstAudioBitrate = bitrate;

    const auto media = probe(m_dir.filePath("stereo.wav"));
    QVERIFY(media);
    // The row's tag is used as the preset name.
    media->setConvertPreset(QTest::currentDataTag(), &settings);
    QString error;
    QVERIFY2(ZuTestRun::convert(*media, &error), qPrintable(error));

    const Output output = inspect(media->outputFilePath());
    QVERIFY2(output.error.isEmpty(), qPrintable(output.error));
    // QTEST compares with the current row's column of that name.
    QTEST(output.format, "demuxer");
    QCOMPARE(output.codecs.size(), 1);
    QTEST(output.codecs.first(), "decodedCodec");
    QTEST(output.sampleRate, "decodedRate");
    QTEST(output.channels, "decodedChannels");
    // Encoders pad: an MP3 of 2 s measures 2.04 s.
    QVERIFY2(output.seconds > 1.9 && output.seconds < 2.2, qPrintable(QString::number(output.seconds)));
}

void TestConversionRun::builtInPresetsWithTwoAudioTracks_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("holdsBoth");
    // What ffmpeg 5.1 does with a file of two audio tracks: most of those that hold one
    // refuse it, and AAC writes one stream that alternates between the tracks.
    const QVector<QPair<const char *, bool>> presets{
        {"AU - Sun AU Format (*.au)", false},
        {"WAV (*.wav)", false},
        {"FLAC (*.flac)", false},
        {"AIFF - Audio Interchange File Format (*.aiff)", false},
        {"MP3 (*.mp3)", false},
        {"OGG (*.ogg)", true},
        {"MP2 - MPEG Layer-2 Audio (*.mp2)", false},
        {"MKA - Matroska Audio (*.mka)", true},
        {"AMR - Adaptive Multi-Rate Format (*.amr)", false},
        {"M4A - MPEG-4 Audio (iPod) (*.m4a)", true},
        {"AC3 - Dolby Digital AC-3 (*.ac3)", false},
        {"AAC (*.aac)", false},
        {"DTS - Digital Surround Audio (*.dts)", false},
        {"WMA - Windows Media Audio (*.wma)", true},
        {"WebM Audio - Google (*.webm)", true},
        {"ASF - Audio Streaming (*.asf)", true},
    };
    // The tag and the preset name are the same text.
    for (const auto &[preset, holdsBoth] : presets) {
        QTest::newRow(preset) << preset << holdsBoth;
    }
}

void TestConversionRun::builtInPresetsWithTwoAudioTracks()
{
    QFETCH(QString, preset);
    QFETCH(bool, holdsBoth);
    const ZuConversionSettingPreset *builtIn = ZuApplication::instance()->presetDatabase()->preset(preset);
    // The name must belong to a built-in preset, not a user one.
    QVERIFY2(builtIn && !builtIn->isUser(), "a built-in preset");
    const auto media = probe(m_dir.filePath("two.mka"));
    QVERIFY(media);
    media->setConvertPreset(preset, &builtIn->settings());
    // As in builtInPresetsConvert, a format this build cannot write skips the row.
    if (!media->convertFormat()) {
        QSKIP("this FFmpeg cannot write the format");
    }
    // The one-stream flag for the muxer must agree with the table: holdsBoth is its negation.
    QCOMPARE(ZuFFHelper::ZuFFFormatInfo::holdsOneAudioStream(media->convertFormat()->muxerName), !holdsBoth);

    // The start refuses such a line; ffmpeg is asked here what it makes of it.
    QString error;
    // A failed conversion is allowed here and counts as not keeping both tracks.
    const bool converted = ZuTestRun::convert(*media, &error);
    const Output output = converted ? inspect(media->outputFilePath()) : Output();
    // Both tracks count as kept only when the conversion succeeded, the output reads back and has
    // exactly two audio streams, and it lasts about one second, the length of each source track.
    const bool bothKept = converted && output.error.isEmpty() && output.codecs.size() == 2 &&
                          output.seconds > 0.9 && output.seconds < 1.2;
    // On a mismatch the message gives the success flag, the track count, the duration and the
    // error text.
    QVERIFY2(bothKept == holdsBoth, qPrintable(QString("converted: %1, tracks: %2, %3 s; %4")
                                                   .arg(converted)
                                                   .arg(output.codecs.size())
                                                   .arg(output.seconds)
                                                   .arg(error)));
}

void TestConversionRun::cutClipVolumeAndAddedTrack()
{
    ZuConversionSettings settings;
    settings.DstFormatName = "matroska2";
    // The chained assignment disables both video and subtitles.
    settings.DstVideoMode = settings.DstSubtitleMode = ZuConversionSettings::Disabled;
    settings.DstAudioCodecName = "flac";
    settings.DstAudioChannels = ZuConversionSettings::Automatic;
    settings.DstAudioSampleRate = settings.DstAudioBitrate = ZuConversionSettings::Automatic;

    const auto media = probe(m_dir.filePath("stereo.wav"));
    const auto track = probe(m_dir.filePath("track.wav"));
    QVERIFY(media && track);
    media->setConvertPreset("MKA", &settings);
    // A copy of track.wav's first stream is attached as an extra stream; the output must carry two
    // FLAC streams.
    media->addExternalStream(
        new ZuAudioStreamInfo(*qobject_cast<const ZuAudioStreamInfo *>(track->sourceStreams().first())));
    // The clip runs from 500000 to 1500000, which the duration check below expects as about one
    // second of output; the end is set before the start.
    ZuMediaCutClip clip(media->duration(), 0);
    clip.setEnd(1500000);
    clip.setStart(500000);
    media->setCutClip(&clip);
    ZuVideoEditingSettings edits = media->videoEditingSettings();
    // Volume is halved; the checks cover codecs and duration, not level.
    edits.setVolume(0.5);
    media->setVideoEditingSettings(edits, false, false);

    QString error;
    QVERIFY2(ZuTestRun::convert(*media, &error), qPrintable(error));
    const Output output = inspect(media->outputFilePath());
    QVERIFY2(output.error.isEmpty(), qPrintable(output.error));
    QCOMPARE(output.codecs, (QStringList{"flac", "flac"}));
    QVERIFY2(output.seconds > 0.95 && output.seconds < 1.1, qPrintable(QString::number(output.seconds)));
}

void TestConversionRun::awkwardFileNameConverts()
{
    // The name holds an apostrophe, double quotes, an ampersand, spaces, accented letters, "%1"
    // and a " -x" that could read as an option. The output name must keep all of them, with only
    // the extension changed to mp3.
    const QString name = m_dir.filePath("it's \"quoted\" & spaced \u00fcn\u00efc\u00f6d\u00e9 %1 -x.wav");
    QVERIFY(QFile::copy(m_dir.filePath("stereo.wav"), name));
    ZuConversionSettings settings;
    settings.DstFormatName = "mp3";
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstAudioCodecName = "mp3";
    // Channels are kept from the source, and the output must have two.
    settings.DstAudioChannels = ZuConversionSettings::KeepOriginal;
    settings.DstAudioSampleRate = settings.DstAudioBitrate = ZuConversionSettings::Automatic;
    const auto media = probe(name);
    QVERIFY(media);
    media->setConvertPreset("MP3", &settings);
    QString error;
    QVERIFY2(ZuTestRun::convert(*media, &error), qPrintable(error));
    QVERIFY(
        media->outputFilePath().endsWith("it's \"quoted\" & spaced \u00fcn\u00efc\u00f6d\u00e9 %1 -x.mp3"));
    const Output output = inspect(media->outputFilePath());
    QCOMPARE(output.codecs, QStringList{"mp3"});
    QCOMPARE(output.channels, 2);
}

KELVARO_TEST_MAIN(TestConversionRun)
#include "tst_conversionrun.moc"
