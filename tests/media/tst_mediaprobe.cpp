/*
 * Checks how ZuMedia::createFromFile probes media and how it refuses bad input, using fixtures
 * that initTestCase writes once into a temporary directory. Most fixtures are built by
 * ZuTestMedia::generate from ffmpeg-style argument lists, and a few are written directly with
 * QFile or mkfifo. Each test calls the static probe helper, which takes ownership of the result,
 * and compares stream layouts, description texts, counts, placeholder pictures or refusal texts.
 * The application must be started before any probe and is shut down in cleanupTestCase. The tests
 * share the directory m_dir and the process-wide probe time limit, which stalledInputIsAbandoned
 * changes and then restores.
 */
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFChannelLayoutInfo.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuSubtitleStreamInfo.h"
#include "media/ZuVideoStreamInfo.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

namespace {

// The row picture is the named placeholder: a picture of the row's size, read from the
// program's resources.
bool isPlaceholder(const ZuMedia &p_media, const QString &p_name)
{
    // For example, the name "audio" loads ":/icons/preview/audio.png". If that resource is missing
    // or is not 100x80, the function warns and reports no match instead of comparing against an
    // unusable picture.
    const QImage expected(QString(":/icons/preview/%1.png").arg(p_name));
    if (expected.isNull() || expected.size() != QSize(100, 80)) {
        qWarning() << "no resource picture" << p_name;
        return false;
    }
    // Both pictures are converted to ARGB32 so that equal pixels compare equal even when the
    // stored formats differ. A media without a preview picture never matches.
    return p_media.hasPreviewImage() && p_media.previewImage()->convertToFormat(QImage::Format_ARGB32) ==
                                            expected.convertToFormat(QImage::Format_ARGB32);
}

QStringList lavfi(const QString &p_source)
{
    // Makes the generator read a lavfi filter source as one input. Joining several calls gives
    // inputs 0, 1, 2 and so on in that order, and the "-map" indexes below refer to them.
    return {"-f", "lavfi", "-i", p_source};
}

QString kindOf(const ZuMediaStreamInfo *p_stream)
{
    // Checks video, then audio, then subtitle, and gives "?" for any other kind, so an unexpected
    // stream type shows up in the layout string.
    if (qobject_cast<const ZuVideoStreamInfo *>(p_stream)) {
        return "v";
    }
    if (qobject_cast<const ZuAudioStreamInfo *>(p_stream)) {
        return "a";
    }
    return qobject_cast<const ZuSubtitleStreamInfo *>(p_stream) ? "s" : "?";
}

// "kind stream/fileType/list/mediaType lang" for every stream, to compare at a glance.
QString layout(const QVector<ZuMediaStreamInfo *> &p_streams)
{
    QStringList rows;
    for (const ZuMediaStreamInfo *s : p_streams) {
        // A row looks like "a 1/0/1/0 de": the kind, then streamIndex, fileTypeIndex, listIndex
        // and mediaTypeIndex, then the language or "-", plus " off" when the stream is disabled.
        rows << QStringLiteral("%1 %2/%3/%4/%5 %6%7")
                    .arg(kindOf(s))
                    .arg(s->streamIndex())
                    .arg(s->fileTypeIndex())
                    .arg(s->listIndex())
                    .arg(s->mediaTypeIndex())
                    .arg(s->language().isEmpty() ? "-" : s->language())
                    .arg(s->isEnabled() ? "" : " off");
    }
    return rows.join(", ");
}

} // namespace

class TestMediaProbe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void streamsLanguagesAndTexts();
    void secondVideoStreamIsOffInTheOutput();
    void coverArtIsNotAVideoStream();
    void attachmentIsPassedOver();
    void subtitleFileWithUnknownLength();
    void unlistedChannelLayout();
    void awkwardFileName();
    void concatInput();
    void noPreviewFlag();
    void placeholderPictures_data();
    void placeholderPictures();
    void refusals_data();
    void refusals();
    void refusalWithoutTextPointer();
    void stalledInputIsAbandoned();

private:
    // Every fixture lives in m_dir, which QTemporaryDir removes together with its contents when
    // the test object is destroyed.
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }
    static std::unique_ptr<ZuMedia> probe(const QString &p_path, QString *p_error = nullptr,
                                          bool p_noPreview = false);

    QTemporaryDir m_dir;
};

std::unique_ptr<ZuMedia> TestMediaProbe::probe(const QString &p_path, QString *p_error, bool p_noPreview)
{
    // The raw pointer is owned from here on. A refused probe stays null, so callers can test it
    // with QVERIFY(media).
    return std::unique_ptr<ZuMedia>(ZuMedia::createFromFile(p_path, p_error, p_noPreview));
}

void TestMediaProbe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Probing relies on the started application and its ffCatalog, so both are checked before any
    // fixture is generated.
    QVERIFY(ZuApplication::instance()->startUp());
    QVERIFY(ZuApplication::instance()->ffCatalog());

    QFile srt(path("subs.srt"));
    QVERIFY(srt.open(QIODevice::WriteOnly));
    // One cue of half a second. The file is used as input 3 of two.mkv and is also probed on its
    // own.
    srt.write("1\n00:00:00,000 --> 00:00:00,500\nHallo\n\n");
    srt.close();
    // Inputs are a 64x48 test picture at 25 fps, a sine, an 880 Hz sine and the subtitle file,
    // each mapped whole. Only the first audio stream is forced to two channels, and the second
    // keeps its source's count, which the test expects to be one. The language tags use
    // deliberately varied forms: deu, ger, upper-case UND and fre.
    QVERIFY(ZuTestMedia::generate(path("two.mkv"), lavfi("testsrc=d=1:s=64x48:r=25") + lavfi("sine=d=1") +
                                                       lavfi("sine=f=880:d=1") +
                                                       QStringList{"-i",
                                                                   path("subs.srt"),
                                                                   "-map",
                                                                   "0",
                                                                   "-map",
                                                                   "1",
                                                                   "-map",
                                                                   "2",
                                                                   "-map",
                                                                   "3",
                                                                   "-c:v",
                                                                   "mpeg4",
                                                                   "-c:a",
                                                                   "aac",
                                                                   "-ac:a:0",
                                                                   "2",
                                                                   "-c:s",
                                                                   "srt",
                                                                   "-metadata:s:v:0",
                                                                   "language=deu",
                                                                   "-metadata:s:a:0",
                                                                   "language=ger",
                                                                   "-metadata:s:a:0",
                                                                   "title=Commentary",
                                                                   "-metadata:s:a:1",
                                                                   "language=UND",
                                                                   "-metadata:s:s:0",
                                                                   "language=fre"}));
    // The two video streams differ in size, so the test can tell which stream's size the media
    // reports.
    QVERIFY(ZuTestMedia::generate(path("twovideo.mkv"),
                                  lavfi("testsrc=d=1:s=64x48") + lavfi("testsrc=d=1:s=32x16") +
                                      QStringList{"-map", "0", "-map", "1", "-c:v", "mpeg4"}));
    QVERIFY(ZuTestMedia::generate(path("cover.png"),
                                  lavfi("color=c=red:s=32x32") + QStringList{"-frames:v", "1"}));
    // The PNG stream gets the attached_pic disposition, which makes it cover art rather than a
    // playable video stream.
    QVERIFY(ZuTestMedia::generate(
        path("cover.mp3"), QStringList{"-i", path("cover.png")} + lavfi("sine=d=1") +
                               QStringList{"-map", "0:v", "-map", "1:a", "-c:a", "libmp3lame", "-c:v", "png",
                                           "-disposition:v:0", "attached_pic", "-id3v2_version", "3"}));
    QFile notes(path("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("liner notes\n");
    notes.close();
    // Adds the text file as an attachment stream, with the mimetype metadata set on it, next to
    // one flac audio stream.
    QVERIFY(ZuTestMedia::generate(
        path("attached.mka"), lavfi("sine=d=1") + QStringList{"-attach", path("notes.txt"), "-metadata:s:t",
                                                              "mimetype=text/plain", "-c:a", "flac"}));
    // Front left plus LFE is a two-channel layout that unlistedChannelLayout expects to have no
    // layout entry.
    QVERIFY(ZuTestMedia::generate(path("odd.wav"), lavfi("anullsrc=channel_layout=FL+LFE:d=1")));
    QVERIFY(ZuTestMedia::sine(path("a.mp3"), 1));
    QVERIFY(ZuTestMedia::sine(path("b.mp3"), 1));
    // Writes a.mp3's metadata in ffmetadata text form, which gives a file that holds metadata but
    // no streams.
    QVERIFY(ZuTestMedia::generate(path("meta.txt"), QStringList{"-i", path("a.mp3"), "-f", "ffmetadata"}));

    // Opening for writing creates the file with zero bytes. The temporary QFile closes it when it
    // is destroyed.
    QFile(path("zero.mp3")).open(QIODevice::WriteOnly);
    QFile text(path("text.mp3"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("This is just some text,\nnot audio at all.\n");
    text.close();
    QFile whole(path("two.mkv"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile truncated(path("truncated.mkv"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // Only the first 300 bytes of two.mkv are kept, so the Matroska data is cut off early.
    truncated.write(whole.read(300));
    truncated.close();
    // Creates a FIFO that only the owner can read and write. Its .mp3 name shows that a media
    // suffix does not get a non-regular file accepted.
    QVERIFY(::mkfifo(QFile::encodeName(path("fifo.mp3")).constData(), 0600) == 0);
    // A directory with a media suffix, for the folder refusal row.
    QVERIFY(QDir(m_dir.path()).mkdir("folder.mp3"));
}

void TestMediaProbe::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestMediaProbe::streamsLanguagesAndTexts()
{
    // The error text is preset so the test can prove that a successful probe clears it.
    QString error = "stale";
    const auto media = probe(path("two.mkv"), &error);
    QVERIFY2(media, qPrintable(error));
    QCOMPARE(error, QString());

    // ger becomes de; "UND" in any case and the terminology code deu give no language.
    QCOMPARE(layout(media->sourceStreams()), QString("v 0/0/0/0 -, a 1/0/1/0 de, a 2/1/2/1 -, s 3/0/3/0 fr"));
    // Nothing is disabled here, so the output layout matches the source layout exactly.
    QCOMPARE(layout(media->outputStreams()), layout(media->sourceStreams()));
    QStringList texts;
    for (const ZuMediaStreamInfo *stream : media->sourceStreams()) {
        texts << stream->descriptionText();
    }
    QCOMPARE(texts, QStringList({"mpeg4", "Commentary German aac stereo (2 channels)", "aac mono (1 channel)",
                                 "French srt"}));

    QCOMPARE(media->videoStreamCount(), 1);
    QCOMPARE(media->audioStreamCount(), 2);
    QCOMPARE(media->subtitleStreamCount(), 1);
    QCOMPARE(media->outputVideoStreamCount(false, false, false), 1);
    QCOMPARE(media->outputAudioStreamCount(false, false, false), 2);
    QCOMPARE(media->outputSubtitleStreamCount(false, false, true), 1);
    QCOMPARE(media->width(), 64);
    QCOMPARE(media->height(), 48);
    QCOMPARE(media->location(), path("two.mkv"));
    QCOMPARE(media->originalLocation(), path("two.mkv"));
    QCOMPARE(media->baseName(), QString("two"));
    QCOMPARE(media->suffix(), QString("mkv"));
    QCOMPARE(media->outputName(), QString("two"));
    QCOMPARE(media->outputExtension(), QString());
    QCOMPARE(media->mediaType(), int(MediaTypeFile));
    QCOMPARE(media->convertSettings(), nullptr);
    QCOMPARE(media->cutClip(), nullptr);
    // The bounds bracket the one-second length of the generated sources.
    QVERIFY2(media->duration() > 900000 && media->duration() < 1200000,
             qPrintable(QString::number(media->duration())));
    QCOMPARE(media->rangeStart(), 0);
    QCOMPARE(media->rangeEnd(), media->duration());
    QCOMPARE(media->rangeDuration(), media->duration());
    // Unlike the cover-art and subtitle files, a media with a video stream starts with its preview
    // pending.
    QCOMPARE(media->previewState(), int(PreviewStatePending));

    const auto *video = qobject_cast<const ZuVideoStreamInfo *>(media->sourceStreams().at(0));
    // 25 fps comes from r=25. 64x48 with square pixels reduces to a 4:3 display ratio.
    QCOMPARE(video->frameRate(), 25.0);
    QCOMPARE(video->sampleAspectRatio(), QSize(1, 1));
    QCOMPARE(video->displayAspectRatio(), QSize(4, 3));
    QCOMPARE(video->location(), path("two.mkv"));
    QCOMPARE(video->inputIndex(), 0);
    QVERIFY(!video->isExternal());
    const auto *commentary = qobject_cast<const ZuAudioStreamInfo *>(media->sourceStreams().at(1));
    QCOMPARE(commentary->title(), QString("Commentary"));
    QCOMPARE(commentary->sampleRate(), 44100);
    QCOMPARE(commentary->channels(), 2);
    QVERIFY(commentary->channelLayout());
    QCOMPARE(commentary->channelLayout()->mask, quint64(AV_CH_LAYOUT_STEREO));
    QVERIFY(commentary->codecLongName().contains("AAC"));
    // The output list holds copies, not the probed descriptions.
    QVERIFY(media->outputStreams().at(1) != media->sourceStreams().at(1));
}

void TestMediaProbe::secondVideoStreamIsOffInTheOutput()
{
    const auto media = probe(path("twovideo.mkv"));
    QVERIFY(media);
    QCOMPARE(layout(media->sourceStreams()), QString("v 0/0/0/0 -, v 1/1/1/1 -"));
    // Only the output copy of the second video stream is disabled, and the source description
    // stays enabled.
    QCOMPARE(layout(media->outputStreams()), QString("v 0/0/0/0 -, v 1/1/1/1 - off"));
    // The media's picture size is the first stream's.
    QCOMPARE(media->width(), 64);
    QCOMPARE(media->height(), 48);
}

void TestMediaProbe::coverArtIsNotAVideoStream()
{
    // The premise: FFmpeg reports cover art as a video stream with the attached-picture flag.
    AVFormatContext *raw = nullptr;
    // Opens the file directly with libavformat to confirm the premise. The context wrapper closes
    // the input when the test returns.
    QCOMPARE(avformat_open_input(&raw, path("cover.mp3").toUtf8().constData(), nullptr, nullptr), 0);
    ZuFFHelper::ZuAVFormatInputPtr context(raw);
    QVERIFY(avformat_find_stream_info(context.get(), nullptr) >= 0);
    int coverStreams = 0;
    for (unsigned int i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            ++coverStreams;
        }
    }
    QCOMPARE(coverStreams, 1);
    // Two streams in all: the mp3 audio and the cover picture.
    QCOMPARE(context->nb_streams, 2u);

    const auto media = probe(path("cover.mp3"));
    QVERIFY(media);
    QCOMPARE(layout(media->sourceStreams()), QString("a 0/0/0/0 -"));
    QCOMPARE(media->videoStreamCount(), 0);
    QCOMPARE(media->audioStreamCount(), 1);
    QCOMPARE(media->width(), 0);
    // With no video stream there is no preview to wait for, so the state is none and the audio
    // placeholder is shown.
    QCOMPARE(media->previewState(), int(PreviewStateNone));
    QVERIFY(isPlaceholder(*media, "audio"));
}

void TestMediaProbe::attachmentIsPassedOver()
{
    const auto media = probe(path("attached.mka"));
    QVERIFY(media);
    QCOMPARE(layout(media->sourceStreams()), QString("a 0/0/0/0 -"));
    // The attachment stream does not appear in the layout, and the flac stream still gets index 0
    // at every level.
    QCOMPARE(media->sourceStreams().first()->descriptionText(), QString("flac mono (1 channel)"));
}

void TestMediaProbe::subtitleFileWithUnknownLength()
{
    // libavformat knows no length for a subtitle file: the media's length is 0, not garbage.
    const auto media = probe(path("subs.srt"));
    QVERIFY(media);
    QCOMPARE(layout(media->sourceStreams()), QString("s 0/0/0/0 -"));
    QCOMPARE(media->duration(), 0);
    QCOMPARE(media->rangeEnd(), 0);
    QCOMPARE(media->previewState(), int(PreviewStateNone));
    QVERIFY(isPlaceholder(*media, "subtitle"));
}

void TestMediaProbe::unlistedChannelLayout()
{
    // Front left with LFE is no standard layout: the count stays, the layout entry is null.
    const auto media = probe(path("odd.wav"));
    QVERIFY(media);
    const auto *audio = qobject_cast<const ZuAudioStreamInfo *>(media->sourceStreams().first());
    QCOMPARE(audio->channels(), 2);
    QCOMPARE(audio->channelLayout(), nullptr);
    // With no layout entry, the description gives only the channel count and no layout name.
    QCOMPARE(audio->descriptionText(), QString("pcm_s16le (2 channels)"));
}

void TestMediaProbe::awkwardFileName()
{
    // The name mixes an apostrophe, double quotes, an ampersand, an em dash, non-ASCII letters and
    // an extra dot before the suffix.
    const QString name = QString::fromUtf8(u8"it's \"quoted\" & spaced — Ünïcødé 日本.v1.flac");
    // The file is generated with two channels, as the expected "stereo (2 channels)" description
    // shows.
    QVERIFY(ZuTestMedia::sine(path(name), 1, 48000, 2));
    QString error;
    const auto media = probe(path(name), &error);
    QVERIFY2(media, qPrintable(error));
    QCOMPARE(media->location(), path(name));
    // Only the final ".flac" (five characters) is removed, so ".v1" stays part of the base name.
    QCOMPARE(media->baseName(), name.left(name.size() - 5));
    QCOMPARE(media->suffix(), QString("flac"));
    QCOMPARE(media->sourceFileName(), name);
    QCOMPARE(media->sourceStreams().first()->descriptionText(), QString("flac stereo (2 channels)"));
}

void TestMediaProbe::concatInput()
{
    // The input form of DVD titles: a protocol URL, not a file, that must still be probed.
    const QString url = "concat:" + path("a.mp3") + "|" + path("b.mp3");
    QString error;
    const auto media = probe(url, &error);
    QVERIFY2(media, qPrintable(error));
    QCOMPARE(media->location(), url);
    QCOMPARE(media->audioStreamCount(), 1);
    // Two one-second files joined together must give more than 1900000, which is about twice the
    // single-file duration.
    QVERIFY2(media->duration() > 1900000, qPrintable(QString::number(media->duration())));
}

void TestMediaProbe::placeholderPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("picture");
    // Each row pairs a fixture with the resource name of the placeholder picture it should show.
    QTest::newRow("video") << "two.mkv"
                           << "video";
    QTest::newRow("audio") << "a.mp3"
                           << "audio";
    QTest::newRow("subtitles") << "subs.srt"
                               << "subtitle";
}

void TestMediaProbe::placeholderPictures()
{
    QFETCH(QString, file);
    QFETCH(QString, picture);
    const auto media = probe(path(file));
    QVERIFY(media);
    QVERIFY(isPlaceholder(*media, picture));
    // Each kind has a picture of its own.
    for (const QString &other : QStringList{"video", "audio", "subtitle"}) {
        if (other != picture) {
            QVERIFY2(!isPlaceholder(*media, other), qPrintable(other));
        }
    }
}

void TestMediaProbe::noPreviewFlag()
{
    // The third argument asks for no preview, so even the audio placeholder is not set.
    const auto audio = probe(path("a.mp3"), nullptr, true);
    QVERIFY(audio);
    QVERIFY(!audio->hasPreviewImage());
    QCOMPARE(audio->previewState(), int(PreviewStateNone));
    const auto video = probe(path("twovideo.mkv"), nullptr, true);
    QVERIFY(video);
    QVERIFY(!video->hasPreviewImage());
    QCOMPARE(video->previewState(), int(PreviewStateNone));
}

void TestMediaProbe::refusals_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty path") << QString() << "Empty media location.";
    QTest::newRow("missing file") << path("missing.mp3") << "File not found.";
    // A directory opens without error on some systems, so the type check must come before the
    // media is opened.
    QTest::newRow("folder") << path("folder.mp3") << "Not a regular file.";
    // Opening a FIFO blocks until a writer comes: it must be refused before.
    QTest::newRow("fifo") << path("fifo.mp3") << "Not a regular file.";
    QTest::newRow("fifo as file URL") << "file:" + path("fifo.mp3") << "Not a regular file.";
    // A character device never ends, so reading it would not terminate.
    QTest::newRow("device") << "/dev/zero"
                            << "Not a regular file.";
    // Every part of a concat list is checked, not only the first one.
    QTest::newRow("part of a concat list")
        << "concat:" + path("a.mp3") + "|" + path("fifo.mp3") << "Not a regular file.";
    QTest::newRow("zero bytes") << path("zero.mp3") << "Empty file.";
    // The .mp3 suffix does not make text readable as audio; the file's content decides.
    QTest::newRow("text with an audio extension") << path("text.mp3") << "Unknown file format.";
    QTest::newRow("truncated matroska") << path("truncated.mkv") << "Unknown file format.";
    // The file's format is recognised, but because it has no streams there is nothing to decode.
    QTest::newRow("metadata without streams") << path("meta.txt") << "File format not decodable.";
    QTest::newRow("unknown protocol") << "nosuchprotocol://host/a.mp3"
                                      << "Unknown file format.";
}

void TestMediaProbe::refusals()
{
    QFETCH(QString, input);
    // The preset text proves that each refusal overwrites the error text rather than leaving it
    // untouched.
    QString error = "stale";
    const auto media = probe(input, &error);
    QVERIFY(!media);
    // Compares error with the "reason" column of the current row.
    QTEST(error, "reason");
}

void TestMediaProbe::refusalWithoutTextPointer()
{
    // A null error pointer is allowed: the refusal still returns null, with no text written.
    QCOMPARE(ZuMedia::createFromFile(path("text.mp3")), nullptr);
    // The FIFO is refused with the no-preview flag set as well, so the probe returns instead of
    // waiting for a writer.
    QCOMPARE(ZuMedia::createFromFile(path("fifo.mp3"), nullptr, true), nullptr);
}

void TestMediaProbe::stalledInputIsAbandoned()
{
    // A server that takes the connection and never sends a byte.
    QTcpServer server;
    // The server listens on localhost but never writes, so the probe's read can only end through
    // the time limit.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The limit is process-wide, so the old value is saved and then restored right after the
    // probe. Restoring it before the checks means a failing QVERIFY, which returns at once, cannot
    // leave the short limit behind for later tests.
    const int limit = ZuMedia::probeTimeLimit();
    ZuMedia::setProbeTimeLimit(300);
    QString error;
    const auto media = probe(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort()), &error);
    ZuMedia::setProbeTimeLimit(limit);
    QVERIFY(!media);
    QCOMPARE(error, QString("Reading the media took too long."));
}

KELVARO_TEST_MAIN(TestMediaProbe)
#include "tst_mediaprobe.moc"
