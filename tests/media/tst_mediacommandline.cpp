/*
 * Checks the ffmpeg and ffplay command lines that ZuMedia builds, comparing their exact text and
 * argument lists. initTestCase starts the application, installs the test format catalogue and
 * generates every sample file in one temporary directory. init resets the output folder and
 * hardware mode before each test. Each test probes a file with probe, which attaches a conversion
 * preset, then may add a track, a cut clip, a range or edits before reading commandLine or
 * sourcePlayCommandLine through shown, which turns the temporary path into "DIR". Some tests also
 * run ffmpeg on a line, or split the text back into arguments, to prove the line works as it
 * stands.
 */
#include <memory>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "app/ZuAppSettings.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaFilterChains.h"
#include "media/ZuVideoStreamInfo.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using ZuFFHelper::ZuFFCommandLine;

namespace {

// One second in the microsecond units that durations, clips and ranges take here: a clip start of
// 1500000 appears as "-ss 00:00:01.500", and 600 * kSecond as "00:10:00.000".
constexpr qint64 kSecond = 1000000;

// The worked example's target.
ZuConversionSettings mp3Target()
{
    // workedExample shows what this target produces: format mp3, codec mp3, 44100 Hz, 2 channels
    // and 192k.
    return ZuTestCatalog::mp3Target();
}

// Fixed options that every conversion line compared here carries after the stream options and
// before any "-t" duration and the quoted output path; expected strings append it so these options
// are spelled in one place.
const QString kTail = " -threads 0 -strict experimental -max_muxing_queue_size 9999";

} // namespace

// QtTest object: each private slot runs as a test, and a slot ending in _data supplies the rows
// for the slot of the same name. m_dir holds every generated file for the whole run.
class TestMediaCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once before all tests, init before each one and cleanupTestCase
    // after the last.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void workedExample();
    void hardwareModes_data();
    void hardwareModes();
    void withoutTargetTheLinesAreEmpty();
    void addedTrackIsASecondInput();
    void cutClipSeeksEveryInput();
    void chapterRangeSeeksAndLimits();
    void volumeBecomesAnAudioGraph();
    void streamTagsBecomeTheFilesTags_data();
    void streamTagsBecomeTheFilesTags();
    void eachStreamGetsItsOwnTags_data();
    void eachStreamGetsItsOwnTags();
    void tagsStayWithinTheLinesLimit_data();
    void tagsStayWithinTheLinesLimit();
    void copyAndKeptValues();
    void videoChains();
    void watermarkIsAnExtraInputWithAnOverlay();
    void subtitlePathEscaping();
    void subtitleBurnInKeepsAnyFileName();
    void previewLines();
    void sourceLines();
    void playerLinesSplitBackToTheLocation();

private:
    // Returns null, after logging the error, when the file cannot be opened; callers QVERIFY the
    // result before using it.
    std::unique_ptr<ZuMedia> probe(const QString &p_name,
                                   const ZuConversionSettings *p_target = nullptr) const;
    // Only the text has its directory replaced; arguments() still holds real paths, which is why
    // some tests compare those against m_dir.filePath instead.
    QString shown(const ZuFFCommandLine &p_line) const { return p_line.text().replace(m_dir.path(), "DIR"); }
    // Appends the audio stream of track.mka to the media, the way a user-added track would be.
    void addTrack(ZuMedia &p_media) const;

    // QTemporaryDir removes the directory and everything generated in it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestMediaCommandLine::initTestCase()
{
    // startUp must succeed before the settings and catalogue are used; every later test relies on
    // this application instance.
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    // The catalogue must be in place before probing: streams keep its layout entries.
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // song.flac is the plain audio source of most tests; its converted name becomes song.mp3 or
    // song.mka under DIR/out.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("song.flac"), 5));
    // tone.mp3 is the mono, 96k source that copyAndKeptValues reads its kept values from, and the
    // ffplay preview source.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tone.mp3"), 3, 44100, 1, {"-b:a", "96k"}));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("track.mka"), 5, 48000, 2));
    // A video-only file with no audio, so sourceLines can show the "-an" form.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("picture.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48:r=25", "-c:v", "mpeg4"}));
    // Ogg and Opus keep their tags on the audio stream; the others on the file. An old Ogg
    // file may hold its cover picture in base64 among them.
    const QList<QPair<QString, QString>> streamTags{
        {"title", "Stream Title"}, {"artist", "Stream Artist"}, {"album", "Stream Album"}};
    // Same three tags on the stream in both containers; both rows of streamTagsBecomeTheFilesTags
    // expect them raised to file tags.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("tagged.ogg"), "libvorbis", streamTags));
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("tagged.opus"), "libopus", streamTags));
    // The 200000-character cover sits between title and artist, so the test also shows that the
    // tags after it still come through while the cover itself does not.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("covered.ogg"), "libvorbis",
                                        {{"title", "Stream Title"},
                                         {"coverart", QString(200000, 'A')},
                                         {"artist", "Stream Artist"},
                                         {"album", "Stream Album"}}));
    // Two lavfi sine inputs, each mapped into the output as its own Vorbis audio stream; the
    // two-track files below add their tags to this list.
    const QStringList twoTracks{"-f",   "lavfi",          "-i",   "sine=d=1", "-f",   "lavfi",
                                "-i",   "sine=f=660:d=1", "-map", "0",        "-map", "1",
                                "-c:a", "libvorbis"};
    // Only the second track has an artist, so disabling output stream 0 must carry "Second" and
    // "Second Artist", not the first track's title.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("two tagged.ogg"),
                                  twoTracks + QStringList{"-metadata:s:a:0", "title=First", "-metadata:s:a:1",
                                                          "title=Second", "-metadata:s:a:1",
                                                          "artist=Second Artist"}));
    // Container-level tags; for the files made with them commandLine adds no -metadata options,
    // because ffmpeg carries these itself.
    const QStringList fileTags{"-metadata", "title=File Title", "-metadata", "artist=File Artist"};
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tagged.mp3"), 1, 44100, 1, fileTags));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tagged.flac"), 1, 44100, 1, fileTags));
    QVERIFY(
        ZuTestMedia::sine(m_dir.filePath("tagged.m4a"), 1, 44100, 1, QStringList{"-c:a", "aac"} + fileTags));
    // Besides the recording's, tags that tell of the source file: a picture in base64, how
    // it was encoded, and Opus's gains; any case. Matroska keeps a picture tag as it is.
    QVERIFY(ZuTestMedia::withStreamTags(
        m_dir.filePath("described.opus"), "libopus",
        streamTags + QList<QPair<QString, QString>>{{"CoverArt", QString(40000, 'Q')},
                                                    {"COVERARTMIME", "image/jpeg"},
                                                    {"Encoder_Options", "--bitrate 96"},
                                                    {"R128_TRACK_GAIN", "-1234"},
                                                    {"r128_album_gain", "256"}}));
    // A Matroska audio stream with a picture tag that must be cleared on the output stream.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("picture tag.mka"), "libvorbis",
                                        {{"title", "Stream Title"}, {"METADATA_BLOCK_PICTURE", "AAAA"}}));
    // A single 100000-character lyrics tag, too long to pass as an argument value.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("lyrics.ogg"), "libvorbis",
                                        {{"title", "Stream Title"}, {"lyrics", QString(100000, 'x')}}));
    // Each track has its own title and language but both share the artist, so only the artist may
    // rise to the file.
    QVERIFY(ZuTestMedia::generate(
        m_dir.filePath("two languages.ogg"),
        twoTracks + QStringList{"-metadata:s:a:0", "title=English", "-metadata:s:a:0", "language=eng",
                                "-metadata:s:a:0", "artist=Band", "-metadata:s:a:1", "title=Deutsch",
                                "-metadata:s:a:1", "language=deu", "-metadata:s:a:1", "artist=Band"}));
    // More tags than a program's arguments can hold: a few long, or many short ones.
    const QList<QPair<QString, QString>> shortTags = streamTags + ZuTestMedia::numberedTags(4000, 600);
    // Forty tags of 60 KiB are 40 × 61440 = 2457600 bytes, more than the 2 MiB that
    // tagsStayWithinTheLinesLimit requires of the source.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("long tags.ogg"), "libvorbis",
                                        streamTags + ZuTestMedia::numberedTags(40, 60 * 1024)));
    // Thousands of short tags: as the row comments say, too many to clear one by one on the
    // command line.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("short tags.ogg"), "libvorbis", shortTags));
    // The same short tags in Matroska beside a video stream, so the audio becomes source stream 1
    // and the video stream's tags come into play.
    QVERIFY(ZuTestMedia::withStreamTags(m_dir.filePath("short tags.mkv"), "libvorbis", shortTags,
                                        "testsrc=d=1:s=64x48:r=25"));
    // Without the encoder's name, a WAV has no tags at all.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("plain.wav"), 1, 44100, 1, {"-fflags", "+bitexact"}));
    // Video first and audio second, so the mapped order is 0:v:0 then 0:a:0.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("mixed.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48:r=25", "-f", "lavfi", "-i",
                                   "sine=d=1", "-c:v", "mpeg4", "-c:a", "mp2"}));
}

void TestMediaCommandLine::cleanupTestCase()
{
    // Ends the application started in initTestCase.
    ZuApplication::instance()->shutDown();
}

void TestMediaCommandLine::init()
{
    // Every test starts from these values whatever an earlier test changed; output paths therefore
    // land in DIR/out.
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setOutputFolder(m_dir.filePath("out"));
    // Mode 2 gives "-hwaccel auto", as workedExample expects; tests that compare lines starting
    // "ffmpeg -noautorotate" switch to mode 0 themselves.
    settings->setHardwareAccelerationMode(2);
    settings->setMaxConvertThreadsPerTask(0);
}

std::unique_ptr<ZuMedia> TestMediaCommandLine::probe(const QString &p_name,
                                                     const ZuConversionSettings *p_target) const
{
    QString error;
    // The path is always resolved inside m_dir, so callers pass bare file names.
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(p_name), &error, true));
    if (!media) {
        qWarning() << p_name << error;
    } else if (p_target) {
        // The preset name is only a label; each target passed in is a local of the calling test
        // that outlives the media.
        media->setConvertPreset("target", p_target);
    }
    return media;
}

void TestMediaCommandLine::addTrack(ZuMedia &p_media) const
{
    // The probed track goes away when this helper returns, so its stream info is copy-constructed
    // into a new ZuAudioStreamInfo before being added.
    const auto track = probe("track.mka");
    // A failing QVERIFY here returns only from this helper; the calling test is still marked as
    // failed.
    QVERIFY(track);
    p_media.addExternalStream(
        new ZuAudioStreamInfo(*qobject_cast<const ZuAudioStreamInfo *>(track->sourceStreams().first())));
}

void TestMediaCommandLine::workedExample()
{
    const ZuConversionSettings target = mp3Target();
    const auto media = probe("song.flac", &target);
    QVERIFY(media);
    // Filled with "stale" to prove commandLine overwrites both out-parameters, clearing them when
    // no filter graph is needed.
    QString videoFilter = "stale";
    QString audioFilter = "stale";
    // The second argument chooses an ffplay preview line over an ffmpeg conversion line; the third
    // adds "-autoexit" to a preview, as previewLines shows.
    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false, false, &videoFilter, &audioFilter);
    QCOMPARE(shown(line),
             "ffmpeg -hwaccel auto -noautorotate -i \"DIR/song.flac\" -map 0:a:0 -f mp3 -vn -c:a mp3 "
             "-ar:a 44100 -ac:a 2 -b:a 192k -sn" +
                 kTail + " \"DIR/out/song.mp3\"");
    QVERIFY(videoFilter.isEmpty() && audioFilter.isEmpty());
    // The process gets the same arguments, none of them split or quoted again.
    QCOMPARE(line.arguments().mid(0, 5),
             (QStringList{"-hwaccel", "auto", "-noautorotate", "-i", m_dir.filePath("song.flac")}));
    QCOMPARE(line.arguments().last(), m_dir.filePath("out/song.mp3"));
}

void TestMediaCommandLine::hardwareModes_data()
{
    // The mode selects the -hwaccel value; 0 and an unknown mode both leave the option out rather
    // than failing.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("start");
    QTest::newRow("0: no option") << 0 << "ffmpeg -noautorotate -i";
    QTest::newRow("1") << 1 << "ffmpeg -hwaccel none -noautorotate";
    QTest::newRow("2") << 2 << "ffmpeg -hwaccel auto -noautorotate";
    QTest::newRow("3") << 3 << "ffmpeg -hwaccel cuda -noautorotate";
    QTest::newRow("7") << 7 << "ffmpeg -hwaccel qsv -noautorotate";
    QTest::newRow("8: unknown") << 8 << "ffmpeg -noautorotate -i";
}

void TestMediaCommandLine::hardwareModes()
{
    QFETCH(int, mode);
    QFETCH(QString, start);
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(mode);
    const ZuConversionSettings target = mp3Target();
    const auto media = probe("song.flac", &target);
    QVERIFY(media);
    // The failure message prints the whole line so a mismatch shows what was built.
    QVERIFY2(shown(ZuMedia::commandLine(media.get(), false)).startsWith(start),
             qPrintable(shown(ZuMedia::commandLine(media.get(), false))));
}

void TestMediaCommandLine::withoutTargetTheLinesAreEmpty()
{
    // No preset has been set, so there is nothing to convert to.
    const auto media = probe("song.flac");
    QVERIFY(media);
    // Out-parameters are cleared even when the whole line comes back empty.
    QString videoFilter = "stale";
    QString audioFilter = "stale";
    QVERIFY(ZuMedia::commandLine(media.get(), false, false, &videoFilter, &audioFilter).isEmpty());
    QVERIFY(videoFilter.isEmpty() && audioFilter.isEmpty());
    QVERIFY(ZuMedia::commandLine(media.get(), true).isEmpty());
    // A null media gives an empty line rather than a crash.
    QVERIFY(ZuMedia::commandLine(nullptr, false).isEmpty());
    // Playing the source needs no target, so it still has a line.
    QCOMPARE(shown(ZuMedia::sourcePlayCommandLine(media.get(), false, false, false)),
             QString("ffplay -showmode waves \"DIR/song.flac\""));

    ZuConversionSettings unknown = mp3Target();
    // A format name the catalogue does not know also yields an empty conversion line.
    unknown.DstFormatName = "no-such-format";
    media->setConvertPreset("unknown", &unknown);
    QVERIFY(ZuMedia::commandLine(media.get(), false).isEmpty());
}

void TestMediaCommandLine::addedTrackIsASecondInput()
{
    // Mode 0 keeps "-hwaccel" out of the compared text.
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    ZuConversionSettings target = mp3Target();
    // The catalogue name "matroska2" becomes "-f matroska" and the .mka extension; disabled video
    // and subtitles still add "-vn" and "-sn".
    target.DstFormatName = "matroska2";
    target.DstVideoMode = target.DstSubtitleMode = ZuConversionSettings::Disabled;
    const auto media = probe("song.flac", &target);
    QVERIFY(media);
    addTrack(*media);
    QCOMPARE(
        shown(ZuMedia::commandLine(media.get(), false)),
        "ffmpeg -noautorotate -i \"DIR/song.flac\" -noautorotate -i \"DIR/track.mka\" -map 0:a:0 -map 1:a:0 "
        "-f matroska -vn -c:a mp3 -ar:a 44100 -ac:a 2 -b:a 192k -sn" +
            kTail + " \"DIR/out/song.mka\"");

    // Only the first audio stream enabled: both files stay inputs, one is mapped.
    media->setOutputStreamEnabled(1, false);
    // Output stream 1 is the added track; its file still appears as input 1, but only "-map 0:a:0"
    // remains.
    const QString line = shown(ZuMedia::commandLine(media.get(), false));
    QVERIFY2(line.contains("-i \"DIR/track.mka\" -map 0:a:0 -f matroska"), qPrintable(line));
}

void TestMediaCommandLine::cutClipSeeksEveryInput()
{
    // Clip from 1.5 s to 4 s: each input gets "-ss 00:00:01.500", and the output gets "-t
    // 00:00:02.500", which is 4 − 1.5.
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    ZuConversionSettings target = mp3Target();
    target.DstFormatName = "matroska2";
    const auto media = probe("song.flac", &target);
    QVERIFY(media);
    addTrack(*media);
    // The clip spans the media's duration; the end is set before the start because, as the next
    // comment says, a new clip's end of 0 bounds the start.
    ZuMediaCutClip clip(media->duration(), 0);
    clip.setEnd(4 * kSecond); // a new clip ends at 0, which bounds its start
    clip.setStart(1500000);
    media->setCutClip(&clip);
    const QString line = shown(ZuMedia::commandLine(media.get(), false));
    // The added track is seeked like the media's own file, so the two stay aligned.
    QVERIFY2(line.startsWith("ffmpeg -ss 00:00:01.500 -noautorotate -i \"DIR/song.flac\" "
                             "-ss 00:00:01.500 -noautorotate -i \"DIR/track.mka\" -map 0:a:0 -map 1:a:0"),
             qPrintable(line));
    QVERIFY2(line.endsWith(kTail + " -t 00:00:02.500 \"DIR/out/song.mka\""), qPrintable(line));
}

void TestMediaCommandLine::chapterRangeSeeksAndLimits()
{
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    const ZuConversionSettings target = mp3Target();
    const auto media = probe("song.flac", &target);
    QVERIFY(media);
    // A range of 600 to 900 s becomes "-ss 00:10:00.000" before the input and "-t 00:05:00.000",
    // the 300-second length, before the output.
    media->setRange(600 * kSecond, 900 * kSecond);
    const QString line = shown(ZuMedia::commandLine(media.get(), false));
    QVERIFY2(line.startsWith("ffmpeg -ss 00:10:00.000 -noautorotate -i \"DIR/song.flac\" -map 0:a:0"),
             qPrintable(line));
    QVERIFY2(line.endsWith(kTail + " -t 00:05:00.000 \"DIR/out/song.mp3\""), qPrintable(line));
    // The player seeks by time into a part of an input.
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), true)),
             QString("ffplay -vn -sn -showmode waves -ast a:0 -ss 00:10:00.000 -bytes 0 \"DIR/song.flac\""));
    // Unlike a clip, the range also seeks the plain source player, with the same "-ss … -bytes 0"
    // pair.
    QCOMPARE(shown(ZuMedia::sourcePlayCommandLine(media.get(), false, false, false)),
             QString("ffplay -showmode waves -ss 00:10:00.000 -bytes 0 \"DIR/song.flac\""));
}

void TestMediaCommandLine::volumeBecomesAnAudioGraph()
{
    const ZuConversionSettings target = mp3Target();
    const auto media = probe("song.flac", &target);
    QVERIFY(media);
    // Volume lives in the edit record; any value other than the default sends the audio through
    // -filter_complex.
    ZuVideoEditingSettings edits = media->videoEditingSettings();
    edits.setVolume(0.5);
    media->setVideoEditingSettings(edits, false, false);
    QString videoFilter;
    QString audioFilter;
    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false, false, &videoFilter, &audioFilter);
    // The filter's output label replaces the direct "-map 0:a:0"; in the text it is quoted, in the
    // arguments it is the bare "[aout_0_0]".
    QVERIFY2(shown(line).contains(" -noautorotate -i \"DIR/song.flac\" -filter_complex "
                                  "[0:a:0]volume=0.5[aout_0_0] -map \"[aout_0_0]\" -f mp3"),
             qPrintable(shown(line)));
    // The audio filter out-parameter holds the same graph text that follows -filter_complex.
    QCOMPARE(audioFilter, QString("[0:a:0]volume=0.5[aout_0_0]"));
    QVERIFY(videoFilter.isEmpty());
    QVERIFY(line.arguments().contains("[aout_0_0]"));

    // Copy mode: no filter touches the audio.
    ZuConversionSettings copy = target;
    // With Copy, the volume edit is dropped, since copied audio cannot be filtered.
    copy.DstAudioMode = ZuConversionSettings::Copy;
    media->setConvertPreset("copy", &copy);
    QVERIFY(!shown(ZuMedia::commandLine(media.get(), false)).contains("volume"));
}

void TestMediaCommandLine::streamTagsBecomeTheFilesTags_data()
{
    // Each row: the media's file, an optional track to add, an output stream to disable, and the
    // exact -metadata values expected.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("added"); // a track added from this file, as "+" adds it
    QTest::addColumn<int>("disabled");  // the output stream turned off, -1 for none
    QTest::addColumn<QStringList>("tags");
    // The encoder is the source's, which ffmpeg replaces by its own.
    const QStringList stream{"title=Stream Title", "artist=Stream Artist", "album=Stream Album"};
    // The Ogg and Opus rows both expect the three stream tags to become file tags.
    QTest::newRow("Ogg") << "tagged.ogg" << QString() << -1 << stream;
    QTest::newRow("Opus") << "tagged.opus" << QString() << -1 << stream;
    // An old Ogg file's cover picture in base64 would be too long an argument for ffmpeg.
    QTest::newRow("Ogg with a cover picture among its tags") << "covered.ogg" << QString() << -1 << stream;
    // Disabling output stream 0 leaves the second track mapped first, so its tags become the
    // file's.
    QTest::newRow("the first mapped of two tracks")
        << "two tagged.ogg" << QString() << 0 << QStringList{"title=Second", "artist=Second Artist"};
    // The WAV has no tags, so the added track alone supplies the file's tags once the WAV's own
    // stream is disabled.
    QTest::newRow("an added Ogg track alone") << "plain.wav"
                                              << "tagged.ogg" << 0 << stream;
    // ffmpeg carries the tags of the media's own file as they are.
    QTest::newRow("MP3 with tags of its own") << "tagged.mp3" << QString() << -1 << QStringList();
    QTest::newRow("FLAC with tags of its own") << "tagged.flac" << QString() << -1 << QStringList();
    QTest::newRow("M4A with tags of its own") << "tagged.m4a" << QString() << -1 << QStringList();
    // Once the media's own file has tags, an added track's tags are not raised.
    QTest::newRow("own tags and an added Ogg track") << "tagged.mp3"
                                                     << "tagged.ogg" << 0 << QStringList();
    QTest::newRow("no tags anywhere") << "plain.wav" << QString() << -1 << QStringList();
    // With the untagged WAV stream still mapped first, the added track's tags are not raised.
    QTest::newRow("an untagged track before an added Ogg one") << "plain.wav"
                                                               << "tagged.ogg" << -1 << QStringList();
}

void TestMediaCommandLine::streamTagsBecomeTheFilesTags()
{
    QFETCH(QString, file);
    QFETCH(QString, added);
    QFETCH(int, disabled);
    QFETCH(QStringList, tags);
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    const ZuConversionSettings target = mp3Target();
    const auto media = probe(file, &target);
    QVERIFY(media);
    if (!added.isEmpty()) {
        const auto track = probe(added);
        QVERIFY(track);
        // Same copy as addTrack, but from the row's chosen file rather than track.mka.
        media->addExternalStream(
            new ZuAudioStreamInfo(*qobject_cast<const ZuAudioStreamInfo *>(track->sourceStreams().first())));
    }
    if (disabled >= 0) {
        media->setOutputStreamEnabled(disabled, false);
    }
    // Every tag is one option of the output, before its format.
    const auto tagOptions = [](const ZuFFCommandLine &p_line) {
        const QStringList arguments = p_line.arguments();
        QStringList values;
        for (int i = arguments.indexOf("-map"); i >= 0 && i + 1 < arguments.size(); ++i) {
            if (arguments.at(i) == "-f") {
                break;
            }
            if (arguments.at(i) == "-metadata") {
                values << arguments.at(++i);
            }
        }
        return values;
    };
    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false);
    QCOMPARE(tagOptions(line), tags);
    // Counting over the whole argument list proves no -metadata sits outside the window the lambda
    // scans.
    QCOMPARE(line.arguments().count("-metadata"), tags.size());
    // Only rows with no raised tags and no added or disabled track are compared in full, against
    // the same layout as workedExample with mode 0.
    if (tags.isEmpty() && added.isEmpty() && disabled < 0) {
        // The line of a file with its own tags is the one it always was.
        QCOMPARE(shown(line), "ffmpeg -noautorotate -i \"DIR/" + file +
                                  "\" -map 0:a:0 -f mp3 -vn -c:a mp3 -ar:a 44100 -ac:a 2 -b:a 192k -sn" +
                                  kTail + " \"DIR/out/" + QFileInfo(file).completeBaseName() + ".mp3\"");
    }

    // A clip of the media converts with the same tags.
    std::unique_ptr<ZuMedia> clipMedia(media->clone(false));
    ZuMediaCutClip clip(clipMedia->duration(), 0);
    clip.setEnd(800000);
    clip.setStart(200000);
    clipMedia->setCutClip(&clip);
    const ZuFFCommandLine clipLine = ZuMedia::commandLine(clipMedia.get(), false);
    QVERIFY2(clipLine.text().contains(" -t 00:00:00.600 "), qPrintable(clipLine.text()));
    QCOMPARE(tagOptions(clipLine), tags);
}

namespace {

// A volume change, which puts the audio through a filter graph.
void halveVolume(ZuMedia &p_media)
{
    ZuVideoEditingSettings edits = p_media.videoEditingSettings();
    edits.setVolume(0.5);
    p_media.setVideoEditingSettings(edits, false, false);
}

// Every option of a line that gives tags, with its value: "-metadata:s:a:0 title=A".
QStringList tagOptionsOf(const ZuFFCommandLine &p_line)
{
    const QStringList arguments = p_line.arguments();
    QStringList options;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i).startsWith("-metadata") || arguments.at(i).startsWith("-map_metadata")) {
            options << arguments.at(i) + " " + arguments.at(i + 1);
        }
    }
    return options;
}

// What the line's arguments take of the room Linux gives a program's arguments: their
// bytes, their ends and their pointers.
qint64 argumentBytes(const ZuFFCommandLine &p_line)
{
    qint64 bytes = 0;
    for (const QString &argument : p_line.arguments()) {
        bytes += argument.toUtf8().size() + 1 + qint64(sizeof(char *));
    }
    return bytes;
}

} // namespace

void TestMediaCommandLine::eachStreamGetsItsOwnTags_data()
{
    // Rows: source file, target format name, whether to halve the volume, and the full ordered
    // list of tag options expected.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("volume"); // the audio goes through a filter graph
    QTest::addColumn<QStringList>("options");
    // The three tags every Ogg and Opus row raises to the file.
    const QStringList file{"-metadata title=Stream Title", "-metadata artist=Stream Artist",
                           "-metadata album=Stream Album"};
    // ffmpeg copies a stream mapped straight from the input with every tag: those that tell
    // of the source are taken off it, whatever their case.
    QTest::newRow("Opus") << "described.opus"
                          << "mp3" << false
                          << file + QStringList{"-metadata:s:a:0 CoverArt=", "-metadata:s:a:0 COVERARTMIME=",
                                                "-metadata:s:a:0 Encoder_Options=",
                                                "-metadata:s:a:0 R128_TRACK_GAIN=",
                                                "-metadata:s:a:0 r128_album_gain="};
    // A filtered stream has no tags but those it is given.
    QTest::newRow("Opus through a filter")
        << "described.opus"
        << "mp3" << true
        << file + QStringList{"-metadata:s:a:0 title=Stream Title", "-metadata:s:a:0 artist=Stream Artist",
                              "-metadata:s:a:0 album=Stream Album"};
    // The cover is cleared on the stream and not raised; title, artist and album still become file
    // tags.
    QTest::newRow("a cover picture too long for an argument")
        << "covered.ogg"
        << "mp3" << false << file + QStringList{"-metadata:s:a:0 coverart="};
    // Only the title is raised here, and the long lyrics tag is cleared on the stream.
    QTest::newRow("a text too long for an argument")
        << "lyrics.ogg"
        << "mp3" << false << QStringList{"-metadata title=Stream Title", "-metadata:s:a:0 lyrics="};
    QTest::newRow("a Matroska track's picture tag")
        << "picture tag.mka"
        << "mp3" << false << QStringList{"-metadata:s:a:0 METADATA_BLOCK_PICTURE="};
    // The Ogg muxer gives each stream the file's tags it lacks: a title or language of the
    // file would become every track's.
    QTest::newRow("two tracks") << "two languages.ogg"
                                << "matroska2" << false << QStringList{"-metadata artist=Band"};
    // Through a filter each stream is given all of its own tags, in stream order.
    QTest::newRow("two tracks through a filter")
        << "two languages.ogg"
        << "matroska2" << true
        << QStringList{"-metadata artist=Band",         "-metadata:s:a:0 title=English",
                       "-metadata:s:a:0 language=eng",  "-metadata:s:a:0 artist=Band",
                       "-metadata:s:a:1 title=Deutsch", "-metadata:s:a:1 language=deu",
                       "-metadata:s:a:1 artist=Band"};
    // A file's own tags go on as they are; a filtered stream keeps its own as a copied one.
    QTest::newRow("M4A through a filter")
        << "tagged.m4a"
        << "mp3" << true
        << QStringList{"-metadata:s:a:0 language=und", "-metadata:s:a:0 handler_name=SoundHandler",
                       "-metadata:s:a:0 vendor_id=[0][0][0][0]"};
}

void TestMediaCommandLine::eachStreamGetsItsOwnTags()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(bool, volume);
    QFETCH(QStringList, options);
    ZuConversionSettings target = mp3Target();
    target.DstFormatName = format;
    const auto media = probe(file, &target);
    QVERIFY(media);
    if (volume) {
        halveVolume(*media);
    }
    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false);
    // The filter graph appears exactly when the row halves the volume.
    QCOMPARE(line.arguments().contains("-filter_complex"), volume);
    QCOMPARE(tagOptionsOf(line), options);
    // Every tag option comes before the output's format.
    const QStringList arguments = line.arguments();
    // With no tag options lastIndexOf gives -1, which also passes, since "-f" is always present
    // here.
    QVERIFY2(arguments.lastIndexOf(QRegularExpression("^-(map_)?metadata.*")) < arguments.indexOf("-f"),
             qPrintable(shown(line)));
}

void TestMediaCommandLine::tagsStayWithinTheLinesLimit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("volume");
    // Rows: source, whether it has video, whether to halve the volume, whether "-map_metadata:s
    // -1" is expected, and the per-stream copies added back after it.
    QTest::addColumn<bool>("copiesNone");        // ffmpeg is told to copy no stream's tags
    QTest::addColumn<QStringList>("copiedBack"); // but these
    // Forty tags of 60 KiB: a few go as the file's, the stream loses the others.
    QTest::newRow("long tags") << "long tags.ogg" << false << false << false << QStringList();
    QTest::newRow("long tags through a filter") << "long tags.ogg" << false << true << false << QStringList();
    // Too many to take off one by one.
    QTest::newRow("short tags") << "short tags.ogg" << false << false << true << QStringList();
    QTest::newRow("short tags through a filter")
        << "short tags.ogg" << false << true << false << QStringList();
    // When stream tags are not copied at all, the video stream gets its own tags back with a
    // -map_metadata from input stream 0:s:v:0.
    QTest::newRow("short tags beside a video")
        << "short tags.mkv" << true << false << true << QStringList{"-map_metadata:s:v:0 0:s:v:0"};
}

void TestMediaCommandLine::tagsStayWithinTheLinesLimit()
{
    QFETCH(QString, file);
    QFETCH(bool, video);
    QFETCH(bool, volume);
    QFETCH(bool, copiesNone);
    QFETCH(QStringList, copiedBack);
    const ZuConversionSettings target = video ? ZuTestCatalog::videoTarget() : mp3Target();
    const auto media = probe(file, &target);
    QVERIFY(media);
    if (volume) {
        halveVolume(*media);
    }
    qint64 sourceBytes = 0;
    // In the video file the audio is source stream 1; the sum counts each "key=value" in UTF-8.
    for (const auto &[key, value] : media->sourceStreams().at(video ? 1 : 0)->tags()) {
        sourceBytes += (key + "=" + value).toUtf8().size();
    }
    // Precondition: the audio stream's tags exceed 2 MiB, so passing them all would overflow the
    // limit.
    QVERIFY2(sourceBytes > 2 * 1024 * 1024, qPrintable(QString::number(sourceBytes)));

    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false);
    // Linux gives all arguments and the environment 2 MiB with the usual stack limit.
    const qint64 bytes = argumentBytes(line);
    // The whole line, counted as argumentBytes does, must stay under 192 KiB, far below the 2 MiB
    // that all arguments and the environment share.
    QVERIFY2(bytes < 192 * 1024, qPrintable(QString::number(bytes)));
    const QStringList options = tagOptionsOf(line);
    QCOMPARE(options.filter("-map_metadata"),
             copiesNone ? QStringList{"-map_metadata:s -1"} + copiedBack : QStringList());
    // The stream ffmpeg copies loses the tags it is not given, else it is given its own;
    // the title, artist and album stay, as the file's too where it has none of its own.
    const bool copiedByFFmpeg = !volume && !copiesNone;
    // Matroska spells most keys in capitals.
    const QStringList spelled = options.join('\n').toLower().split('\n');
    for (const QString tag : {"title=stream title", "artist=stream artist", "album=stream album"}) {
        // Title, artist and album rise to the file exactly when the media has no file tags of its
        // own.
        QCOMPARE(spelled.contains("-metadata " + tag), !media->hasFileTags());
        QCOMPARE(spelled.contains("-metadata:s:a:0 " + tag), !copiedByFFmpeg);
        // The kept tags are never cleared on the stream with an empty value.
        QVERIFY(!spelled.contains("-metadata:s:a:0 " + tag.section('=', 0, 0) + "="));
    }
    const QString streamOption = "-metadata:s:a:0 ";
    // Numbered tags are cleared one by one with an empty value only when ffmpeg would otherwise
    // copy them.
    QCOMPARE(options.filter(QRegularExpression("^" + streamOption + "T\\d+=$")).isEmpty(), !copiedByFFmpeg);
    // Conversely, a stream option with a real value appears only when ffmpeg does not copy the
    // stream's tags.
    QCOMPARE(options.filter(QRegularExpression("^" + streamOption + ".+=.+$")).isEmpty(), copiedByFFmpeg);
}

void TestMediaCommandLine::copyAndKeptValues()
{
    ZuConversionSettings target = mp3Target();
    // Copy mode drops the sample rate, channel and bitrate options entirely.
    target.DstAudioMode = ZuConversionSettings::Copy;
    const auto media = probe("tone.mp3", &target);
    QVERIFY(media);
    QVERIFY2(shown(ZuMedia::commandLine(media.get(), false))
                 .contains("-map 0:a:0 -f mp3 -vn -c:a copy -sn -threads"),
             qPrintable(shown(ZuMedia::commandLine(media.get(), false))));

    // Keep original: per-stream values taken from the (mono, 96 kbit/s) source.
    target.DstAudioMode = ZuConversionSettings::Enabled;
    // KeepOriginal gives per-stream options ("-ar:a:0", "-ac:a:0", "-b:a:0") with the source's own
    // values: 44100 Hz, 1 channel and its measured bitrate.
    target.DstAudioSampleRate = target.DstAudioBitrate = target.DstAudioChannels =
        ZuConversionSettings::KeepOriginal;
    media->setConvertPreset("kept", &target);
    const auto *stream = qobject_cast<const ZuAudioStreamInfo *>(media->outputStreams().first());
    QVERIFY(stream && stream->bitRate() > 0);
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), false)).section(" -f mp3 ", 1),
             QString("-vn -c:a mp3 -ar:a:0 44100 -ac:a:0 1 -b:a:0 %1 -sn").arg(stream->bitRate()) + kTail +
                 " \"DIR/out/tone.mp3\"");

    // A layout the catalogue does not know gets no channel option.
    const_cast<ZuAudioStreamInfo *>(stream)->setChannelLayout(nullptr);
    QVERIFY(!shown(ZuMedia::commandLine(media.get(), false)).contains("-ac:a"));

    // Automatic values add nothing; a chosen mask unknown to the catalogue counts its bits.
    target.DstAudioSampleRate = target.DstAudioBitrate = target.DstAudioChannels =
        ZuConversionSettings::Automatic;
    media->setConvertPreset("automatic", &target);
    // Automatic leaves all three options out, so "-c:a mp3" is followed directly by "-sn".
    QVERIFY(shown(ZuMedia::commandLine(media.get(), false)).contains("-vn -c:a mp3 -sn -threads"));
    target.DstAudioChannels = ZuConversionSettings::ChannelLayoutFromBits;
    // 0x7000 has three bits set, so the line gets "-ac:a 3".
    target.DstAudioChannelLayoutBits = 0x7000; // three positions no standard layout has alone
    media->setConvertPreset("bits", &target);
    QVERIFY(shown(ZuMedia::commandLine(media.get(), false)).contains("-c:a mp3 -ac:a 3 -sn"));
}

void TestMediaCommandLine::videoChains()
{
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    ZuConversionSettings target = ZuTestCatalog::videoTarget();
    const auto media = probe("mixed.mkv", &target);
    QVERIFY(media);
    QString videoFilter;
    QVERIFY2(
        !shown(ZuMedia::commandLine(media.get(), false, false, &videoFilter)).contains("-filter_complex"),
        "automatic values and a default edit record need no chain");
    // Everything before " -f ": mode 0 removes -hwaccel, and both streams are mapped straight from
    // input 0.
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), false)).section(" -f ", 0, 0),
             QString("ffmpeg -noautorotate -i \"DIR/mixed.mkv\" -map 0:v:0 -map 0:a:0"));

    // Size 1280x720 and aspect 16:9 become one scale and setdar chain whose output label replaces
    // "-map 0:v:0".
    target.DstVideoResolutionX = 1280;
    target.DstVideoResolutionY = 720;
    target.DstVideoAspectRatioNum = 16;
    target.DstVideoAspectRatioDen = 9;
    media->setConvertPreset("sized", &target);
    QString audioFilter;
    QString line = shown(ZuMedia::commandLine(media.get(), false, false, &videoFilter, &audioFilter));
    QVERIFY2(line.contains("-filter_complex [0:v:0]scale=w=1280:h=720,setdar=dar=16/9[vout_0_0] "
                           "-map \"[vout_0_0]\" -map 0:a:0 -f matroska -c:v mpeg4 -c:a mp3 -sn"),
             qPrintable(line));
    QCOMPARE(videoFilter, QString("[0:v:0]scale=w=1280:h=720,setdar=dar=16/9[vout_0_0]"));

    // With a volume the audio graph follows the video graph after a ";".
    ZuVideoEditingSettings edits = media->videoEditingSettings();
    edits.setVolume(2);
    media->setVideoEditingSettings(edits, false, false);
    line = shown(ZuMedia::commandLine(media.get(), false, false, &videoFilter, &audioFilter));
    // When a video graph is present, the audio filter out-parameter starts with ";" so the two can
    // be joined into one -filter_complex.
    QCOMPARE(audioFilter, QString(";[0:a:0]volume=2[aout_0_0]"));
    QVERIFY2(line.contains("setdar=dar=16/9[vout_0_0];[0:a:0]volume=2[aout_0_0] -map \"[vout_0_0]\" "
                           "-map \"[aout_0_0]\""),
             qPrintable(line));

    // A size pair of -1, 1080 is no size; keep-original rates skip a stream of unknown rate.
    target = ZuTestCatalog::videoTarget();
    target.DstVideoResolutionX = ZuConversionSettings::KeepOriginal;
    target.DstVideoResolutionY = 1080;
    target.DstVideoFrameRate = ZuConversionSettings::KeepOriginal;
    media->setConvertPreset("kept", &target);
    // KeepOriginal frame rate uses the source's 25 fps from its "r=25" generator, and the
    // 1080-only size adds no scale.
    QVERIFY(shown(ZuMedia::commandLine(media.get(), false)).contains("[0:v:0]fps=fps=25[vout_0_0]"));
    auto *video = qobject_cast<ZuVideoStreamInfo *>(media->outputStreams().first());
    QVERIFY(video);
    // A stream with frame rate 0 has no rate to keep, so the fps filter is left out.
    video->setFrameRate(0);
    QVERIFY(!shown(ZuMedia::commandLine(media.get(), false)).contains("[0:v:0]fps"));

    // Copy mode: no video filter, even with a rotation in the edit record.
    edits.setVolume(1);
    edits.rotateClockwise();
    media->setVideoEditingSettings(edits, false, false);
    target.DstVideoMode = ZuConversionSettings::Copy;
    media->setConvertPreset("copy", &target);
    // Copy mode ignores the rotation, so the video is mapped straight and the out-parameter is
    // cleared.
    line = shown(ZuMedia::commandLine(media.get(), false, false, &videoFilter));
    QVERIFY(videoFilter.isEmpty());
    QVERIFY2(line.contains("-map 0:v:0 -map 0:a:0 -f matroska -c:v copy -c:a mp3"), qPrintable(line));
    target.DstVideoMode = ZuConversionSettings::Enabled;
    media->setConvertPreset("rotated", &target);
    // Switching back to Enabled brings the rotation in as a transpose filter.
    QVERIFY(shown(ZuMedia::commandLine(media.get(), false)).contains("[0:v:0]transpose="));
}

void TestMediaCommandLine::watermarkIsAnExtraInputWithAnOverlay()
{
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    // A 1280x720 source makes the overlay's pixel numbers easy to check.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("hd.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=0.2:s=1280x720:r=5", "-c:v", "mpeg4"}));
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_dir.filePath("logo.png")));

    const ZuConversionSettings target = ZuTestCatalog::videoTarget();
    const auto media = probe("hd.mkv", &target);
    QVERIFY(media);
    ZuVideoEditingSettings edits = media->videoEditingSettings();
    edits.setWatermarkType(WatermarkImage);
    edits.setWatermarkImagePath(m_dir.filePath("logo.png"));
    // The rectangle is in fractions of the frame: x = 0.75 × 1280 = 960, y = 0.8 × 720 = 576,
    // width 0.2 × 1280 = 256, height 0.1 × 720 = 72, matching the expected graph.
    edits.setWatermarkRect(QRectF(0.75, 0.8, 0.2, 0.1));
    // Opacity 0.5 becomes "colorchannelmixer=aa=0.5" on the scaled picture.
    edits.setWatermarkOpacity(0.5);
    media->setVideoEditingSettings(edits, false, false);

    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false);
    // The line uses this path, which is read back from the edit record rather than assumed to be
    // logo.png.
    const QString picturePath = media->videoEditingSettings().watermarkImageFilePath();
    QVERIFY(!picturePath.isEmpty());
    // The picture is the last input and is not seeked; its overlay goes on every video stream.
    QVERIFY2(shown(line).startsWith("ffmpeg -noautorotate -i \"DIR/hd.mkv\" -noautorotate -i \"" +
                                    picturePath +
                                    "\" -filter_complex "
                                    "[0:v:0]scale[wm_tmp_in_0_0];[1:v:0]scale=w=256:h=72,setsar=1,"
                                    "format=rgba,colorchannelmixer=aa=0.5[wm_scld_ovl_0_0];"
                                    "[wm_tmp_in_0_0][wm_scld_ovl_0_0]overlay=x=960:y=576:"
                                    "eof_action=repeat:format=auto[vout_0_0] -map \"[vout_0_0]\""),
             qPrintable(shown(line)));
    // The preview line builds no overlay even with a watermark set.
    QVERIFY(!ZuMedia::commandLine(media.get(), true).text().contains("overlay"));
}

void TestMediaCommandLine::subtitlePathEscaping()
{
    // Each ":" gains two backslashes and each "\" becomes four, matching two levels of escaping.
    QCOMPARE(ZuMediaFilterChains::escapedSubtitlePath("C:\\subs\\a.srt"),
             QString("C\\\\:\\\\\\\\subs\\\\\\\\a.srt"));
    QCOMPARE(ZuMediaFilterChains::escapedSubtitlePath("/subs/a:b.srt"), QString("/subs/a\\\\:b.srt"));
}

void TestMediaCommandLine::subtitleBurnInKeepsAnyFileName()
{
    ZuApplication::instance()->settings()->setHardwareAccelerationMode(0);
    // The output folder is created first, because this test runs ffmpeg for real rather than only
    // comparing text.
    QVERIFY(QDir().mkpath(m_dir.filePath("out")));
    QFile words(m_dir.filePath("words.srt"));
    QVERIFY(words.open(QIODevice::WriteOnly));
    words.write("1\n00:00:00,000 --> 00:00:01,000\nHello\n");
    words.close();
    // Each of ' [ ] , ; : and blanks means something to the filter graph, "%2" to arg().
    const QString name = "it's [a],b;c:d %2.mkv";
    // The generated file holds one video stream and one SRT subtitle stream taken from words.srt.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath(name), {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48:r=5", "-i",
                                                         words.fileName(), "-c:v", "mpeg4", "-c:s", "srt"}));
    const ZuConversionSettings target = ZuTestCatalog::videoTarget();
    const auto media = probe(name, &target);
    QVERIFY(media);
    QCOMPARE(media->subtitleStreamCount(), 1);
    // Burning in the subtitles puts a "subtitles=filename=" filter carrying the escaped path into
    // the video graph.
    media->setSubtitleStampEnabled(true);

    const ZuFFCommandLine line = ZuMedia::commandLine(media.get(), false);
    QVERIFY2(line.text().contains("subtitles=filename="), qPrintable(line.text()));
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // "-y" overwrites any earlier output, "-nostdin" keeps ffmpeg from waiting on input, and "-v
    // error" limits the merged output to errors shown on failure.
    ffmpeg.start(ZuTestMedia::ffmpegProgram(),
                 QStringList{"-y", "-nostdin", "-v", "error"} + line.arguments());
    // Allows up to 120000 ms, two minutes, for the conversion to finish.
    QVERIFY(ffmpeg.waitForFinished(120000));
    QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
             qPrintable(line.text() + "\n" + QString::fromLocal8Bit(ffmpeg.readAll())));
    QVERIFY(QFileInfo(media->outputFilePath()).size() > 0);
}

void TestMediaCommandLine::previewLines()
{
    ZuConversionSettings target = mp3Target();
    const auto media = probe("tone.mp3", &target);
    QVERIFY(media);
    // The preview selects the first audio stream with "-ast a:0" and draws waves because there is
    // no video.
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), true)),
             QString("ffplay -vn -sn -showmode waves -ast a:0 \"DIR/tone.mp3\""));
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), true, true)),
             QString("ffplay -vn -sn -showmode waves -ast a:0 -autoexit \"DIR/tone.mp3\""));

    ZuVideoEditingSettings edits = media->videoEditingSettings();
    edits.setVolume(1.5);
    media->setVideoEditingSettings(edits, false, false);
    QString audioFilter;
    // A preview puts the volume as a plain "-af" filter at the front, with no stream labels.
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), true, false, nullptr, &audioFilter)),
             QString("ffplay -af volume=1.5 -vn -sn -showmode waves -ast a:0 \"DIR/tone.mp3\""));
    QCOMPARE(audioFilter, QString("volume=1.5"));

    target.DstAudioMode = ZuConversionSettings::Copy;
    media->setConvertPreset("copy", &target);
    // With Copy, both the volume and "-ast a:0" drop out of the preview.
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), true)),
             QString("ffplay -vn -sn -showmode waves \"DIR/tone.mp3\""));

    // The clip runs from 2 s to the media's end, so the preview seeks with "-ss" but needs no
    // length limit.
    ZuMediaCutClip clip(media->duration(), 0);
    clip.setEnd(media->duration());
    clip.setStart(2 * kSecond);
    media->setCutClip(&clip);
    QCOMPARE(shown(ZuMedia::commandLine(media.get(), true)),
             QString("ffplay -vn -sn -showmode waves -ss 00:00:02.000 \"DIR/tone.mp3\""));
}

void TestMediaCommandLine::sourceLines()
{
    const auto audio = probe("tone.mp3");
    const auto video = probe("picture.mkv");
    QVERIFY(audio && video);
    // The second argument adds "-autoexit" and the third gives the video file "-an" instead of the
    // waves display.
    QCOMPARE(shown(ZuMedia::sourcePlayCommandLine(audio.get(), true, false, false)),
             QString("ffplay -showmode waves -autoexit \"DIR/tone.mp3\""));
    QCOMPARE(shown(ZuMedia::sourcePlayCommandLine(video.get(), false, true, false)),
             QString("ffplay -an \"DIR/picture.mkv\""));

    ZuMediaCutClip clip(audio->duration(), 0);
    clip.setEnd(audio->duration());
    clip.setStart(kSecond);
    audio->setCutClip(&clip);
    // Only when the last argument is true does the clip's start seek the source player.
    QCOMPARE(shown(ZuMedia::sourcePlayCommandLine(audio.get(), false, false, true)),
             QString("ffplay -showmode waves -ss 00:00:01.000 \"DIR/tone.mp3\""));
    QCOMPARE(shown(ZuMedia::sourcePlayCommandLine(audio.get(), false, false, false)),
             QString("ffplay -showmode waves \"DIR/tone.mp3\""));
}

void TestMediaCommandLine::playerLinesSplitBackToTheLocation()
{
    // The player receives its line as text and splits it again: every file name must
    // come back unchanged, quotes, backslashes and all.
    const QString name = m_dir.filePath("say \"hi\" back\\slash 100% \u00fcn\u00efc\u00f6d\u00e9\\.mp3");
    QVERIFY(QFile::copy(m_dir.filePath("tone.mp3"), name));
    const ZuConversionSettings target = mp3Target();
    const auto media = probe(QFileInfo(name).fileName(), &target);
    QVERIFY(media);
    for (const ZuFFCommandLine &line : {ZuMedia::commandLine(media.get(), true),
                                        ZuMedia::sourcePlayCommandLine(media.get(), false, false, false)}) {
        int argc = 0;
        char **argv = nullptr;
        // Splits the text the way the player does, converting from the wide string to UTF-8
        // argument strings.
        QVERIFY(
            ZuFFHelper::ZuFFCommandLineUtil::commandLineToUtf8Argv(line.text().toStdWString(), &argc, &argv));
        QStringList words;
        for (int i = 0; i < argc; ++i) {
            words << QString::fromUtf8(argv[i]);
        }
        // Frees the argument array the split allocated, before any comparison can return early.
        ZuFFHelper::ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
        QCOMPARE(words.first(), QString("ffplay"));
        QCOMPARE(words.last(), name);
        // The player's program name is the first word but not part of arguments(), hence mid(1).
        QCOMPARE(words.mid(1), line.arguments());
    }
}

KELVARO_TEST_MAIN(TestMediaCommandLine)
#include "tst_mediacommandline.moc"
