/*
 * Tests `ZuMedia` against a running application set up once in `initTestCase`. That setup starts
 * the app, installs a test format catalog, points the output folder at "out/" in the temporary
 * folder and generates the two probe files, mixed.mkv and track.mka. The tests cover how
 * conversion presets are applied, dropped and copied, and how output names are kept inside the
 * output folder. They also cover output stream counts and numbering with added external streams,
 * and output picture size, aspect ratio, bitrate and duration derived from the preset, the edits
 * and a cut clip. Cloning, groups of cut clips and preview thumbnails complete the set. Most tests
 * probe a fresh `ZuMedia` from a shared file through `probe()`. The application settings are
 * shared by all tests, so `emptyOutputFolderCountsAsMissing` restores the output folder it
 * changes.
 */
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuAppSettings.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

namespace {

constexpr qint64 kSecond = 1000000;

// Builds a preset for the given container and video mode with the codecs fixed to mpeg4 and mp3;
// the tests pass it by address to `setConvertPreset`, which stores its own copy.
ZuConversionSettings target(const QString &p_format, qint32 p_videoMode = ZuConversionSettings::Enabled)
{
    ZuConversionSettings settings;
    settings.DstFormatName = p_format;
    settings.DstVideoMode = p_videoMode;
    settings.DstVideoCodecName = "mpeg4";
    settings.DstAudioCodecName = "mp3";
    return settings;
}

// Checks the stream's dynamic type in the order video, audio, subtitle and returns "?" for any
// other kind; `numbering` and the clone comparison rely on it.
QString kindOf(const ZuMediaStreamInfo *p_stream)
{
    if (qobject_cast<const ZuVideoStreamInfo *>(p_stream)) {
        return "V";
    }
    if (qobject_cast<const ZuAudioStreamInfo *>(p_stream)) {
        return "A";
    }
    return qobject_cast<const ZuSubtitleStreamInfo *>(p_stream) ? "S" : "?";
}

// "V0 0/0" per output stream: kind, file type index, output index, output type index.
QString numbering(const ZuMedia &p_media)
{
    QStringList rows;
    for (const ZuMediaStreamInfo *s : p_media.outputStreams()) {
        // For example, "A1 2/1" is the second audio stream of its file, placed third in the output
        // and second among output audio streams. "-1/-1" marks a stream with no output slot.
        rows << QStringLiteral("%1%2 %3/%4")
                    .arg(kindOf(s))
                    .arg(s->fileTypeIndex())
                    .arg(s->outputIndex())
                    .arg(s->outputTypeIndex());
    }
    return rows.join(", ");
}

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void presetApplication_data();
    void presetApplication();
    void droppingThePreset();
    void outputFileName_data();
    void outputFileName();
    void outputNamesStayInTheOutputFolder_data();
    void outputNamesStayInTheOutputFolder();
    void emptyOutputFolderCountsAsMissing();
    void outputStreamCounts_data();
    void outputStreamCounts();
    void streamNumbering();
    void addedStreams();
    void outputPicture_data();
    void outputPicture();
    void outputVideoBitrate_data();
    void outputVideoBitrate();
    void cutClipAndDurations();
    void cloneIsDeepAndDetached();
    void cloneOfThePreviewPicture();
    void cutGroupOfClips();
    void thumbnail();
    void thumbnailOfAVanishedFile();

private:
    std::unique_ptr<ZuMedia> probe(const QString &p_name) const;
    static ZuVideoStreamInfo *firstVideo(ZuMedia &p_media);

    // Holds mixed.mkv, track.mka and the "out" folder for the whole run; the probe files are
    // generated only once, in `initTestCase`.
    QTemporaryDir m_dir;
};

void TestMedia::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    // Settings and catalog are only touched after `startUp` succeeds. The output folder is given a
    // trailing "/" so that `outputFileName` can check that the joined path is cleaned.
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    app->settings()->setOutputFolder(m_dir.filePath("out") + "/");
    // Streams in the order video, audio, video, audio.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("mixed.mkv"),
                                  {"-f",   "lavfi", "-i",   "testsrc=d=1:s=64x48:r=25",
                                   "-f",   "lavfi", "-i",   "sine=d=1",
                                   "-f",   "lavfi", "-i",   "testsrc=d=1:s=32x16",
                                   "-f",   "lavfi", "-i",   "sine=d=1",
                                   "-map", "0",     "-map", "1",
                                   "-map", "2",     "-map", "3",
                                   "-c:v", "mpeg4", "-c:a", "flac"}));
    // Produces an audio-only file with two streams; `addedStreams` relies on exactly two source
    // streams coming from it.
    QVERIFY(
        ZuTestMedia::sine(m_dir.filePath("track.mka"), 1, 44100, 1,
                          {"-f", "lavfi", "-i", "sine=f=880:d=1", "-map", "0", "-map", "1", "-c:a", "flac"}));
}

void TestMedia::cleanupTestCase()
{
    // Balances the `startUp` call made in `initTestCase`.
    ZuApplication::instance()->shutDown();
}

std::unique_ptr<ZuMedia> TestMedia::probe(const QString &p_name) const
{
    QString error;
    // Returns null when probing fails and logs the error first; every caller checks the pointer
    // with `QVERIFY`.
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(p_name), &error));
    if (!media) {
        qWarning() << p_name << error;
    }
    return media;
}

ZuVideoStreamInfo *TestMedia::firstVideo(ZuMedia &p_media)
{
    // Relies on the first source stream being the 64 x 48 test video of mixed.mkv; for any other
    // kind the cast gives null.
    return qobject_cast<ZuVideoStreamInfo *>(p_media.sourceStreams().first());
}

void TestMedia::presetApplication_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expectedExtension");
    QTest::addColumn<bool>("known");
    // An explicit extension wins. An empty one is derived from the format, so "matroska" gives
    // "mkv". An unknown format leaves no format and no extension, but the preset is still stored.
    QTest::newRow("own extension") << "mp3"
                                   << "mp2"
                                   << "mp2" << true;
    QTest::newRow("automatic extension") << "matroska"
                                         << ""
                                         << "mkv" << true;
    QTest::newRow("unknown format") << "nosuchformat"
                                    << ""
                                    << "" << false;
}

void TestMedia::presetApplication()
{
    QFETCH(QString, format);
    QFETCH(QString, extension);
    ZuMedia media;
    // The spy is attached before the preset is applied, so the first change is counted.
    QSignalSpy spy(&media, &ZuMedia::sDstConvertParameterChanged);
    ZuConversionSettings settings = target(format);
    settings.DstFilenameExtension = extension;
    settings.DstAudioBitrate = 192;
    media.setConvertPreset("My preset", &settings);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(media.convertPresetName(), QString("My preset"));
    QVERIFY(media.convertSettings());
    QVERIFY(media.convertSettings() != &settings);
    QCOMPARE(media.convertSettings()->DstAudioBitrate, 192);
    QTEST(media.outputExtension(), "expectedExtension");
    QTEST(media.convertFormat() != nullptr, "known");
    if (media.convertFormat()) {
        QCOMPARE(media.convertFormat()->name, format);
    }
    // The media keeps its own copy.
    settings.DstAudioBitrate = 320;
    QCOMPARE(media.convertSettings()->DstAudioBitrate, 192);
    // Applying the same target again still signals.
    media.setConvertPreset("My preset", media.convertSettings());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(media.convertSettings()->DstAudioBitrate, 192);
}

void TestMedia::droppingThePreset()
{
    ZuMedia media;
    const ZuConversionSettings settings = target("mp3");
    media.setConvertPreset("MP3", &settings);
    // The spy starts after the first preset, so only the drops are counted. A null preset clears
    // the name even though "ignored" is given, and clearing an already empty preset signals again.
    QSignalSpy spy(&media, &ZuMedia::sDstConvertParameterChanged);
    media.setConvertPreset("ignored", nullptr);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(media.convertPresetName(), QString());
    QCOMPARE(media.convertSettings(), nullptr);
    QCOMPARE(media.convertFormat(), nullptr);
    QCOMPARE(media.outputExtension(), QString());
    media.setConvertPreset(QString(), nullptr);
    QCOMPARE(spy.count(), 2);
}

void TestMedia::outputFileName_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << ""
                               << ""
                               << "clip";
    QTest::newRow("suffix and extension") << "mp3"
                                          << "_1"
                                          << "clip_1.mp3";
    QTest::newRow("extension only") << "mp3"
                                    << ""
                                    << "clip.mp3";
}

void TestMedia::outputFileName()
{
    QFETCH(QString, extension);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    ZuMedia media;
    media.setOutputName("clip");
    // An empty name is refused, as `outputNamesStayInTheOutputFolder` shows, so "clip" remains the
    // output name.
    media.setOutputName(QString());
    // The "bare name" row applies no preset, so there is no extension and the file name has no
    // dot.
    if (!extension.isEmpty()) {
        ZuConversionSettings settings = target("mp3");
        settings.DstFilenameExtension = extension;
        media.setConvertPreset("MP3", &settings);
    }
    QCOMPARE(media.outputName(), QString("clip"));
    QCOMPARE(media.outputFileName(suffix), expected);
    // The folder of the settings ends with a separator; the path is cleaned.
    QCOMPARE(media.outputFilePath(suffix), m_dir.filePath("out/" + expected));
}

void TestMedia::outputNamesStayInTheOutputFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Names that would leave the output folder, or that name a folder, are refused and the old
    // name is kept. Names that stay a single file name, including "-x", "a..b" and the backslash
    // case, are accepted.
    QTest::newRow("parent folder") << "../x" << false;
    QTest::newRow("far outside") << "../../x" << false;
    QTest::newRow("subfolder") << "a/b" << false;
    QTest::newRow("absolute") << "/tmp/x" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading dash") << "-x" << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("backslash is a character") << "a\\b" << true;
}

void TestMedia::outputNamesStayInTheOutputFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    ZuMedia media;
    // Setting "old" first makes it visible that a refused name leaves the previous name in place.
    QVERIFY(media.setOutputName("old"));
    QCOMPARE(media.setOutputName(name), accepted);
    QCOMPARE(media.outputName(), accepted ? name : QString("old"));
    const QString path = media.outputFilePath();
    // These checks hold for accepted and refused names alike: the path is absolute, its folder is
    // the cleaned "out" folder and its file name is the current output name.
    QVERIFY2(QDir::isAbsolutePath(path), qPrintable(path));
    QCOMPARE(QFileInfo(path).absolutePath(), QDir::cleanPath(m_dir.filePath("out")));
    QCOMPARE(QFileInfo(path).fileName(), media.outputName());
}

void TestMedia::emptyOutputFolderCountsAsMissing()
{
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    // The folder is saved so that the last step can restore it; other tests build their expected
    // paths from "out".
    const QString folder = settings->outputFolder();
    // Until now the folder existed only as a setting, so it is created here to make
    // `outputFolderExists` true.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(settings->outputFolderExists());

    // A source named like an option still gets an absolute output path.
    settings->setOutputFolder(QString());
    QVERIFY(!settings->outputFolderExists());
    ZuMedia media;
    QVERIFY(media.setOutputName("-leading-dash"));
    QVERIFY2(QDir::isAbsolutePath(media.outputFilePath()), qPrintable(media.outputFilePath()));
    QVERIFY(!media.outputFilePath().startsWith('-'));

    settings->setOutputFolder(m_dir.filePath("missing"));
    QVERIFY(!settings->outputFolderExists());
    // This path points at an existing file, which is not accepted as a folder.
    settings->setOutputFolder(m_dir.filePath("mixed.mkv"));
    QVERIFY2(!settings->outputFolderExists(), "a file is no folder");
    settings->setOutputFolder(folder);
}

void TestMedia::outputStreamCounts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("videoMode");
    QTest::addColumn<int>("video");
    QTest::addColumn<int>("audio");
    // The file has two video streams (the second off in the output) and two audio streams.
    QTest::newRow("audio-only container") << "mp3" << 0 << 0 << 2;
    // Negative modes count like a disabled video, and an unknown container yields no streams of
    // any kind.
    QTest::newRow("video enabled") << "matroska" << 0 << 1 << 2;
    QTest::newRow("video copied") << "matroska" << 1 << 1 << 2;
    QTest::newRow("video disabled") << "matroska" << 2 << 0 << 2;
    QTest::newRow("negative mode") << "matroska" << -1 << 0 << 2;
    QTest::newRow("unknown container") << "nosuchformat" << 0 << 0 << 0;
}

void TestMedia::outputStreamCounts()
{
    QFETCH(QString, format);
    QFETCH(int, videoMode);
    const auto media = probe("mixed.mkv");
    QVERIFY(media);
    // Without the preset (first argument false), both videos count; with the last argument true,
    // only the enabled one counts.
    QCOMPARE(media->outputVideoStreamCount(false, false, false), 2);
    QCOMPARE(media->outputVideoStreamCount(false, false, true), 1);
    const ZuConversionSettings settings = target(format, videoMode);
    media->setConvertPreset("preset", &settings);
    QTEST(media->outputVideoStreamCount(true, false, true), "video");
    QTEST(media->outputAudioStreamCount(true, false, true), "audio");
    QCOMPARE(media->outputSubtitleStreamCount(true, false, true), 0);
}

void TestMedia::streamNumbering()
{
    const auto media = probe("mixed.mkv");
    QVERIFY(media);
    // Output indices are only filled in by this call, so `numbering` shows the state as of the
    // last call. Output slots go to video first and then audio: V0 takes 0, A0 takes 1, A1 takes
    // 2.
    media->updateOutputStreamIndices();
    // Video first, then audio, each in list order; the disabled second video gets nothing.
    QCOMPARE(numbering(*media), QString("V0 0/0, A0 1/0, V1 -1/-1, A1 2/1"));

    QSignalSpy spy(media.get(), &ZuMedia::sDstConvertParameterChanged);
    // Positions index the output list. Enabling the second video signals once. Repeating the same
    // value, position 4 (past the four streams) and -1 all change nothing, so the count stays 1.
    media->setOutputStreamEnabled(2, true);
    media->setOutputStreamEnabled(2, true);
    media->setOutputStreamEnabled(4, false);
    media->setOutputStreamEnabled(-1, false);
    QCOMPARE(spy.count(), 1);
    media->setOutputStreamEnabled(1, false);
    // With A0 off and V1 on, V1 takes output 1 and is second among output videos; A1 moves to
    // output 2 and becomes the first output audio.
    media->updateOutputStreamIndices();
    QCOMPARE(numbering(*media), QString("V0 0/0, A0 -1/-1, V1 1/1, A1 2/0"));
    QVERIFY2(media->sourceStreams().at(2)->isEnabled(), "the source list is not the output list");
}

void TestMedia::addedStreams()
{
    const auto media = probe("mixed.mkv");
    const auto track = probe("track.mka");
    QVERIFY(media && track);
    QSignalSpy spy(media.get(), &ZuMedia::sDstConvertParameterChanged);
    // A null stream is ignored without a signal, so the count of two comes from the two real
    // streams only.
    media->addExternalStream(nullptr);
    for (const ZuMediaStreamInfo *stream : track->sourceStreams()) {
        // A fresh copy of each stream of track is passed in, so track's own stream objects stay
        // where they are.
        media->addExternalStream(new ZuAudioStreamInfo(*qobject_cast<const ZuAudioStreamInfo *>(stream)));
    }
    QCOMPARE(spy.count(), 2);
    const QVector<ZuMediaStreamInfo *> &outputs = media->outputStreams();
    QCOMPARE(outputs.size(), 6);
    QStringList added;
    // Skips the four streams that come from mixed.mkv itself.
    for (const ZuMediaStreamInfo *stream : outputs.mid(4)) {
        added << QStringLiteral("input %1 list %2 type %3 file %4%5")
                     .arg(stream->inputIndex())
                     .arg(stream->listIndex())
                     .arg(stream->mediaTypeIndex())
                     .arg(stream->fileTypeIndex())
                     .arg(stream->isExternal() ? " external" : "");
    }
    // Each added stream is an input of its own, even from one file.
    QCOMPARE(added,
             QStringList({"input 1 list 4 type 2 file 0 external", "input 2 list 5 type 3 file 1 external"}));
    QCOMPARE(media->audioStreamCount(), 2);
    QCOMPARE(media->outputAudioStreamCount(false, false, false), 4);
    // With the middle argument true, the two added streams are left out; only the file's own audio
    // streams count.
    QCOMPARE(media->outputAudioStreamCount(false, true, false), 2);
    QCOMPARE(media->outputAudioStreamCount(false, true, true), 2);
    media->setOutputStreamEnabled(5, false);
    QCOMPARE(media->outputAudioStreamCount(false, false, true), 3);
    media->updateOutputStreamIndices();
    // The first added audio takes output 3 and is third among output audio streams; the disabled
    // one gets no slot.
    QCOMPARE(numbering(*media), QString("V0 0/0, A0 1/0, V1 -1/-1, A1 2/1, A0 3/2, A1 -1/-1"));
}

void TestMedia::outputPicture_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("resolution");
    QTest::addColumn<QSize>("aspect");
    QTest::addColumn<int>("rotations");
    QTest::addColumn<int>("stereo3D");
    QTest::addColumn<QSize>("plainSize");
    QTest::addColumn<QSize>("editedSize");
    QTest::addColumn<QSize>("editedAspect");
    // The source is 64 x 48 with square pixels (4:3); edits are a clockwise turn and 3D side
    // by side at full width.
    QTest::newRow("enabled, given size") << 0 << QSize(1280, 720) << QSize(16, 9) << 0 << 0
                                         << QSize(1280, 720) << QSize(1280, 720) << QSize(16, 9);
    QTest::newRow("enabled, turned") << 0 << QSize(1280, 720) << QSize(16, 9) << 1 << 0 << QSize(1280, 720)
                                     << QSize(720, 1280) << QSize(9, 16);
    QTest::newRow("enabled, half turn keeps the axes")
        << 0 << QSize(1280, 720) << QSize(16, 9) << 2 << 0 << QSize(1280, 720) << QSize(1280, 720)
        << QSize(16, 9);
    QTest::newRow("enabled, side by side") << 0 << QSize(1280, 720) << QSize(16, 9) << 0 << 16
                                           << QSize(1280, 720) << QSize(2560, 720) << QSize(32, 9);
    QTest::newRow("keep original") << 0 << QSize(-1, -1) << QSize(-1, -1) << 1 << 0 << QSize(64, 48)
                                   << QSize(48, 64) << QSize(3, 4);
    QTest::newRow("automatic") << 0 << QSize(-2, -2) << QSize(-2, -2) << 0 << 0 << QSize(64, 48)
                               << QSize(64, 48) << QSize(4, 3);
    QTest::newRow("copy ignores the edits")
        << 1 << QSize(1280, 720) << QSize(16, 9) << 1 << 16 << QSize(64, 48) << QSize(64, 48) << QSize(4, 3);
    QTest::newRow("disabled") << 2 << QSize(1280, 720) << QSize(16, 9) << 1 << 0 << QSize(0, 0) << QSize(0, 0)
                              << QSize(0, 0);
    QTest::newRow("unknown mode") << 5 << QSize(1280, 720) << QSize(16, 9) << 0 << 0 << QSize(0, 0)
                                  << QSize(0, 0) << QSize(0, 0);
}

void TestMedia::outputPicture()
{
    QFETCH(int, mode);
    QFETCH(QSize, resolution);
    QFETCH(QSize, aspect);
    QFETCH(int, rotations);
    QFETCH(int, stereo3D);
    QFETCH(QSize, plainSize);
    QFETCH(QSize, editedSize);
    QFETCH(QSize, editedAspect);
    const auto media = probe("mixed.mkv");
    QVERIFY(media);
    ZuConversionSettings settings = target("matroska", mode);
    settings.DstVideoResolutionX = resolution.width();
    settings.DstVideoResolutionY = resolution.height();
    settings.DstVideoAspectRatioNum = aspect.width();
    settings.DstVideoAspectRatioDen = aspect.height();
    media->setConvertPreset("preset", &settings);
    ZuVideoEditingSettings edits = media->videoEditingSettings();
    for (int i = 0; i < rotations; ++i) {
        edits.rotateClockwise();
    }
    edits.setStereo3DMode(stereo3D);
    media->setVideoEditingSettings(edits, false, false);

    // With both flags false, neither the edits nor the display shape are applied, which gives the
    // plain size; with both true, the edits apply.
    QCOMPARE(QSize(media->outputWidth(false, false), media->outputHeight(false, false)), plainSize);
    QCOMPARE(QSize(media->outputWidth(true, true), media->outputHeight(true, true)), editedSize);
    QCOMPARE(media->outputDisplayAspectRatio(true, true), editedAspect);

    // An audio-only container zeroes every picture value, whatever the video mode.
    const ZuConversionSettings audioOnly = target("mp3", mode);
    media->setConvertPreset("audio", &audioOnly);
    QCOMPARE(media->outputWidth(true, true), 0);
    QCOMPARE(media->outputDisplayAspectRatio(false, false), QSize(0, 0));
    QCOMPARE(media->outputSampleAspectRatio(false), QSize(0, 0));
}

void TestMedia::outputVideoBitrate_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("automaticAsSource");
    // The source stream runs at 2048000 bit/s, 2000 kbit/s.
    QTest::newRow("given") << 0 << 800 << 800 << 800;
    QTest::newRow("keep original") << 0 << -1 << 2000 << 2000;
    QTest::newRow("automatic") << 0 << -2 << 0 << 2000;
    QTest::newRow("copy") << 1 << 800 << 2000 << 2000;
    QTest::newRow("disabled") << 2 << 800 << 0 << 0;
}

void TestMedia::outputVideoBitrate()
{
    QFETCH(int, mode);
    QFETCH(int, bitrate);
    const auto media = probe("mixed.mkv");
    QVERIFY(media);
    // The rate is set on the source stream directly, so the expected values do not depend on what
    // the probe measured.
    firstVideo(*media)->setBitRate(2048000);
    ZuConversionSettings settings = target("matroska", mode);
    settings.DstVideoBitrate = bitrate;
    media->setConvertPreset("preset", &settings);
    QTEST(media->outputVideoBitrate(false), "plain");
    QTEST(media->outputVideoBitrate(true), "automaticAsSource");

    // The pixel shape goes through unless the video is left out.
    firstVideo(*media)->setSampleAspectRatio(QSize(64, 45));
    // Only mode 2, the disabled video, drops the 64:45 pixel shape.
    QCOMPARE(media->outputSampleAspectRatio(true), mode == 2 ? QSize(0, 0) : QSize(64, 45));
}

void TestMedia::cutClipAndDurations()
{
    const auto media = probe("mixed.mkv");
    QVERIFY(media);
    const qint64 duration = media->duration();
    QVERIFY(duration > 0);
    // Without a cut clip, both flags give the full duration.
    QCOMPARE(media->outputDuration(false, true), duration);
    QCOMPARE(media->outputDuration(true, true), duration);

    ZuMediaCutClip clip(duration, 100000);
    clip.setEnd(duration - 100000);
    clip.setStart(250000);
    clip.setName("Part 1");
    clip.setSelected(true);
    QSignalSpy spy(media.get(), &ZuMedia::sDstConvertParameterChanged);
    // The media stores a copy: it points at this media, keeps the range and the minimum, and drops
    // the name and the selection.
    media->setCutClip(&clip);
    QCOMPARE(spy.count(), 1);
    const ZuMediaCutClip *own = media->cutClip();
    QVERIFY(own && own != &clip);
    QCOMPARE(own->start(), 250000);
    QCOMPARE(own->end(), duration - 100000);
    QCOMPARE(own->minimumDuration(), 100000);
    QCOMPARE(own->media(), media.get());
    QCOMPARE(own->name(), QString());
    QVERIFY(!own->isSelected());
    // The start trims 250000 and the end trims 100000, so the duration is reduced by 350000 in
    // total.
    QCOMPARE(media->outputDuration(true, true), duration - 350000);
    QCOMPARE(media->outputDuration(true, false), media->rangeDuration());
    QCOMPARE(media->outputDuration(false, false), duration);

    // A null clip removes the stored one, signals once more and restores the full duration.
    media->setCutClip(nullptr);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(media->cutClip(), nullptr);
    QCOMPARE(media->outputDuration(true, true), duration);
}

void TestMedia::cloneIsDeepAndDetached()
{
    const auto track = probe("track.mka");
    // The list gives the original a row and a parent, which the clone must not take over.
    ZuMediaList list(nullptr);
    ZuMedia *media = ZuMedia::createFromFile(m_dir.filePath("mixed.mkv"));
    QVERIFY(media && track);
    list.insertItem(media, -1);
    media->childList().insertItem(new ZuMediaGroup("child", MediaGroupCut, true), -1);
    // Each setting below differs from its default, so the copy shows which parts of the state are
    // carried over.
    media->setEnabled(false, false);
    media->setSelected(true);
    media->setMediaType(MediaTypeCutClip);
    ZuConversionSettings settings = target("matroska");
    settings.DstFilenameExtension = "mkv";
    media->setConvertPreset("MKV", &settings);
    media->setOutputName("renamed");
    media->addExternalStream(
        new ZuAudioStreamInfo(*qobject_cast<ZuAudioStreamInfo *>(track->sourceStreams().first())));
    media->setOutputStreamEnabled(0, false);
    media->setSubtitleStampEnabled(true);
    ZuMediaCutClip clip(media->duration(), 0);
    clip.setEnd(500000);
    media->setCutClip(&clip);
    ZuVideoEditingSettings edits;
    edits.rotateClockwise();
    edits.setVolume(0.5);
    media->setVideoEditingSettings(edits, false, false);
    media->setConversionFlags(ConversionFlagSkipNextRun);

    QSignalSpy spy(media, &ZuMedia::sDstConvertParameterChanged);
    // Cloning without the picture emits nothing on the original.
    const std::unique_ptr<ZuMedia> copy(media->clone(false));
    QCOMPARE(spy.count(), 0);

    // Item state is not copied.
    QVERIFY(copy->isEnabled());
    QVERIFY(!copy->isSelected());
    QCOMPARE(copy->row(), -1);
    QCOMPARE(copy->parentList(), nullptr);
    QVERIFY(!copy->hasChildren());

    QCOMPARE(copy->mediaType(), int(MediaTypeCutClip));
    QCOMPARE(copy->location(), media->location());
    QCOMPARE(copy->baseName(), QString("mixed"));
    QCOMPARE(copy->width(), 64);
    QCOMPARE(copy->duration(), media->duration());
    QCOMPARE(copy->rangeEnd(), media->rangeEnd());
    QCOMPARE(copy->videoStreamCount(), 2);
    QCOMPARE(copy->convertPresetName(), QString("MKV"));
    QVERIFY(copy->convertSettings() && copy->convertSettings() != media->convertSettings());
    QVERIFY(*copy->convertSettings() == *media->convertSettings());
    QCOMPARE(copy->convertFormat(), media->convertFormat());
    QCOMPARE(copy->outputFileName(), QString("renamed.mkv"));
    QVERIFY(copy->isSubtitleStampEnabled());
    QCOMPARE(copy->conversionFlags(), int(ConversionFlagSkipNextRun));
    QVERIFY(copy->videoEditingSettings() == media->videoEditingSettings());
    QCOMPARE(copy->videoEditingSettings().orientation(), 3);

    QCOMPARE(copy->sourceStreams().size(), media->sourceStreams().size());
    // The copy has five output streams: the four of mixed.mkv plus the added audio stream.
    QCOMPARE(copy->outputStreams().size(), 5);
    for (int i = 0; i < copy->outputStreams().size(); ++i) {
        const ZuMediaStreamInfo *mine = copy->outputStreams().at(i);
        const ZuMediaStreamInfo *theirs = media->outputStreams().at(i);
        QVERIFY(mine != theirs);
        QCOMPARE(kindOf(mine), kindOf(theirs));
        QCOMPARE(mine->isEnabled(), theirs->isEnabled());
        QCOMPARE(mine->inputIndex(), theirs->inputIndex());
        QCOMPARE(mine->isExternal(), theirs->isExternal());
    }
    QVERIFY(copy->sourceStreams().first() != media->sourceStreams().first());
    // Leaving out the added stream, two own audio streams remain.
    QCOMPARE(copy->outputAudioStreamCount(false, true, false), 2);
    // Counters carry on: the next added stream of the copy is input 2.
    copy->addExternalStream(new ZuSubtitleStreamInfo);
    QCOMPARE(copy->outputStreams().last()->inputIndex(), 2);

    QVERIFY(copy->cutClip() && copy->cutClip() != media->cutClip());
    QCOMPARE(copy->cutClip()->end(), 500000);
    // The copied clip is not yet tied to any media.
    QCOMPARE(copy->cutClip()->media(), nullptr);
    // Handing the copy its own bare clip points the clip at the copy.
    copy->setCutClip(copy->cutClip());
    QCOMPARE(copy->cutClip()->end(), 500000);
    QCOMPARE(copy->cutClip()->media(), copy.get());

    // Disabling a stream on the copy leaves the original's stream untouched, so the stream objects
    // are not shared.
    copy->setOutputStreamEnabled(1, false);
    QVERIFY(media->outputStreams().at(1)->isEnabled());
}

void TestMedia::cloneOfThePreviewPicture()
{
    const auto video = probe("mixed.mkv");
    QVERIFY(video);
    video->setPreviewImage(new QImage(100, 80, QImage::Format_RGB32));
    // Setting a picture by hand leaves the state at Pending.
    QCOMPARE(video->previewState(), int(PreviewStatePending));

    // With the picture, the clone holds a separate image of the same size and starts at None.
    // Without it, the clone has no image and keeps Pending.
    const std::unique_ptr<ZuMedia> withPicture(video->clone(true));
    QVERIFY(withPicture->hasPreviewImage());
    QVERIFY(withPicture->previewImage() != video->previewImage());
    QCOMPARE(withPicture->previewImage()->size(), QSize(100, 80));
    QCOMPARE(withPicture->previewState(), int(PreviewStateNone));

    const std::unique_ptr<ZuMedia> withoutPicture(video->clone(false));
    QVERIFY(!withoutPicture->hasPreviewImage());
    QCOMPARE(withoutPicture->previewState(), int(PreviewStatePending));

    const auto audio = probe("track.mka");
    QVERIFY(audio);
    const std::unique_ptr<ZuMedia> audioCopy(audio->clone(false));
    // An audio-only clone starts at None, since there is no video to grab.
    QCOMPARE(audioCopy->previewState(), int(PreviewStateNone));
}

void TestMedia::cutGroupOfClips()
{
    const auto media = probe("mixed.mkv");
    QVERIFY(media);
    ZuMediaList top(nullptr);
    // The group is created with its last argument true, and it reports `isRemovedWhenEmpty`
    // further down.
    auto *group = new ZuMediaGroup(media->baseName(), MediaGroupCut, true);
    top.insertItem(group, -1);
    // Two parts, each 400000 long: 0 to 400000 and 500000 to 900000. The end is set before the
    // start, as in `cutClipAndDurations`.
    for (const qint64 start : {qint64(0), qint64(500000)}) {
        ZuMediaCutClip clip(media->rangeDuration(), 100000);
        clip.setEnd(start + 400000);
        clip.setStart(start);
        // Each part is a clone, and the clip handed to it is pointed at that part.
        ZuMedia *part = media->clone(false);
        part->setMediaType(MediaTypeCutClip);
        part->setCutClip(&clip);
        group->childList().insertItem(part, -1);
    }
    QVERIFY(group->isRemovedWhenEmpty());
    QCOMPARE(group->childList().count(), 2);
    auto *second = qobject_cast<ZuMedia *>(group->childList().itemAt(1));
    QCOMPARE(second->depth(), 1);
    QCOMPARE(second->topLevelItem(), group);
    QCOMPARE(second->cutClip()->start(), 500000);
    QCOMPARE(second->cutClip()->media(), second);
    QCOMPARE(second->outputDuration(true, true), 400000);
    // The media sits only inside the group, so only the call with true finds it.
    QVERIFY(top.hasMedia(true));
    QVERIFY(!top.hasMedia(false));

    // The group stays enabled while any of its children is enabled, and it turns off once both are
    // off.
    group->childList().itemAt(0)->setEnabled(false, false);
    QVERIFY(group->isEnabled());
    second->setEnabled(false, false);
    QVERIFY(!group->isEnabled());
    QVERIFY(!top.hasEnabledMedia(true));
}

void TestMedia::thumbnail()
{
    const auto video = probe("mixed.mkv");
    QVERIFY(video);
    QCOMPARE(video->previewState(), int(PreviewStatePending));
    QSignalSpy done(video.get(), &ZuMedia::sVideoPreviewGeneratingDone);
    QVector<QImage *> pictures;
    // Records every picture pointer emitted, so the last one can be matched with the stored
    // picture.
    connect(video.get(), &ZuMediaListItem::sPreviewImageChanged, this,
            [&pictures](QImage *p_image) { pictures << p_image; });
    video->generatePreviewImage();
    QCOMPARE(video->previewState(), int(PreviewStateGenerating));
    // Asked again while the grabber runs: nothing new starts.
    video->generatePreviewImage();
    QVERIFY(done.wait(60000));
    QCOMPARE(done.count(), 1);
    QCOMPARE(video->previewState(), int(PreviewStateDone));
    QVERIFY(video->hasPreviewImage());
    // The thumbnail has the same 100 x 80 size as the placeholder.
    QCOMPARE(video->previewImage()->size(), QSize(100, 80));
    QVERIFY(!pictures.isEmpty());
    QCOMPARE(pictures.last(), video->previewImage());

    // Done is final: no second thumbnail.
    video->generatePreviewImage();
    QCOMPARE(video->previewState(), int(PreviewStateDone));

    const auto audio = probe("track.mka");
    QVERIFY(audio);
    QSignalSpy audioDone(audio.get(), &ZuMedia::sVideoPreviewGeneratingDone);
    // For audio without video, the request leaves the state at None and emits nothing.
    audio->generatePreviewImage();
    QCOMPARE(audio->previewState(), int(PreviewStateNone));
    QCOMPARE(audioDone.count(), 0);
}

void TestMedia::thumbnailOfAVanishedFile()
{
    const QString path = m_dir.filePath("vanishing.mkv");
    // Works on a copy, so that removing it leaves mixed.mkv in place for the other tests.
    QVERIFY(QFile::copy(m_dir.filePath("mixed.mkv"), path));
    const std::unique_ptr<ZuMedia> video(ZuMedia::createFromFile(path));
    QVERIFY(video);
    const QImage placeholder(":/icons/preview/video.png");
    QCOMPARE(placeholder.size(), QSize(100, 80));
    QVERIFY(video->hasPreviewImage());
    // The placeholder is converted to the stored picture's format, so the comparison is about
    // pixels.
    QCOMPARE(*video->previewImage(), placeholder.convertToFormat(video->previewImage()->format()));
    // The file is removed before the grab, so the grab has nothing to read; the state still ends
    // at Done, and the placeholder remains.
    QVERIFY(QFile::remove(path));
    QSignalSpy done(video.get(), &ZuMedia::sVideoPreviewGeneratingDone);
    video->generatePreviewImage();
    QVERIFY(done.wait(60000));
    QCOMPARE(video->previewState(), int(PreviewStateDone));
    QVERIFY2(video->hasPreviewImage(), "a failed thumbnail keeps the placeholder");
    QCOMPARE(*video->previewImage(), placeholder.convertToFormat(video->previewImage()->format()));
}

KELVARO_TEST_MAIN(TestMedia)
#include "tst_media.moc"
