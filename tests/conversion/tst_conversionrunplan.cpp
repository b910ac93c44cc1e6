// The planning of a conversion run: refusals, overwrite answers, free names, DVD marks,
// merge plans and the clean-up, without windows.

#include <memory>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTranslator>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionRun.h"
#include "mainwindow/ZuMainWindow.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "presets/ZuConversionSettings.h"
#include "tests/conversion/ZuScriptedAsker.h"
#include "tests/support/ZuFailingFileCalls.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuWithoutProc.h"

using Answer = ZuConversionRunAsker::Answer;
// Registering the asker's Answer type lets it be a QtTest column (addColumn<Answer>) and lets
// QFETCH read it back in the overwrite and merge tests.
Q_DECLARE_METATYPE(ZuConversionRunAsker::Answer)

namespace {

// A top-level list and the media of its rows in display order.
struct Rows
{
    // The list that plan() receives as its first argument; each row added here is also recorded in
    // media, so the same display order can be passed as the rows to plan.
    ZuMediaList list{nullptr};
    QVector<ZuMedia *> media;

    // Appends at the end of the list and of media, and returns its argument unchanged, so a null
    // from makeMp3Media reaches the caller's QVERIFY.
    ZuMedia *add(ZuMedia *p_media)
    {
        list.insertItem(p_media, -1);
        media.append(p_media);
        return p_media;
    }
};

// Collects the output file name of each task in queue order; a null queue gives an empty list, so
// a refused plan compares equal to QStringList().
QStringList taskNames(const ZuFFHelper::ZuFFAsyncTaskQueue *p_queue)
{
    QStringList names;
    if (p_queue) {
        for (const ZuFFHelper::ZuFFAsyncTask *task : p_queue->tasks()) {
            names << task->outputFileName();
        }
    }
    return names;
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data fills the rows that its twin reads
// with QFETCH or QTEST, and init() runs before each of them.
class TestConversionRunPlan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void refusals_data();
    void refusals();
    void refusedWhereNoProcIsMounted_data();
    void refusedWhereNoProcIsMounted();
    void mediaWithoutPreset_data();
    void mediaWithoutPreset();
    void overwriteDecision_data();
    void overwriteDecision();
    void numberedNameStaysAfterTheRun();
    void cancelAtSecondMediaLeavesNoTask();
    void duplicateOutputsGetFreeNames();
    void namesDifferingOnlyInCaseAreOneName();
    void sourceUnderAnotherSpelling_data();
    void sourceUnderAnotherSpelling();
    void numberedNamesFitTheFolder_data();
    void numberedNamesFitTheFolder();
    void namesThatCannotFitAreRefused_data();
    void namesThatCannotFitAreRefused();
    void madeNamesAreShortenedToFit_data();
    void madeNamesAreShortenedToFit();
    void endingsOfMadeNamesStayWhole_data();
    void endingsOfMadeNamesStayWhole();
    void muxersWithFilesOfTheirOwnAreRefused_data();
    void muxersWithFilesOfTheirOwnAreRefused();
    void formatsAreRefusedBeforeAnyQuestion_data();
    void formatsAreRefusedBeforeAnyQuestion();
    void severalAudioTracksForAOneTrackFormat_data();
    void severalAudioTracksForAOneTrackFormat();
    void everyRowWithTooManyTracksIsNamed();
    void tooManyTracksInEachLanguage_data();
    void tooManyTracksInEachLanguage();
    void folderSwappedForALinkDuringAQuestion();
    void mergedPathCollisions_data();
    void mergedPathCollisions();
    void mergeNeedsTwoMediaAndAKnownMethod();
    void demuxerMergeWritesAnEscapedList();
    void lineBreaksRefuseTheDemuxerMerge_data();
    void lineBreaksRefuseTheDemuxerMerge();
    void filterMergeCommand();
    void concatListLine_data();
    void concatListLine();
    void dvdSkipBits_data();
    void dvdSkipBits();
    void dvdDialogRefusedStartsNothing();
    void watermarkPicturesLiveOnlyDuringTheRun();
    void cleanUpRemovesPartsOnlyAfterAMerge_data();
    void cleanUpRemovesPartsOnlyAfterAMerge();

private:
    // Puts a copy of a prepared sound file under p_name in p_folder, or in src when p_folder is
    // empty, and returns the path it aimed for.
    QString source(const QString &p_name, const QString &p_folder = QString());
    // Path of a file directly in the output folder, as the planner is expected to name it.
    QString outPath(const QString &p_name) const { return m_out + "/" + p_name; }
    // Leaves a three-byte file at p_path so later checks can tell whether it was written over.
    static void touch(const QString &p_path);
    // A DVD group at the top level with one title and its chapters; their rows go into
    // p_rows in display order. Returns the title, or null.
    ZuMedia *addDvdTitle(Rows &p_rows, const QStringList &p_chapters);
    // The application's settings, which the planner reads and each test changes before planning.
    ZuAppSettings *settings() const { return ZuApplication::instance()->settings(); }

    // Holds every file of the test; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    // The output folder set in the settings before each test; some tests replace it with a link or
    // rename it.
    QString m_out;
    // Wave tone used as the content of every source whose name ends in neither .mp3 nor .mka.
    QString m_tone;
    // MP3 tone copied for sources whose name ends in .mp3.
    QString m_toneMp3;
    // Two audio tracks.
    QString m_twoTracks;
};

// The application has to start before settings() can be used, and the three sound files are made
// once for all tests.
void TestConversionRunPlan::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
    m_out = m_dir.filePath("out");
    m_tone = m_dir.filePath("tone.wav");
    m_toneMp3 = m_dir.filePath("tone.mp3");
    QVERIFY(ZuTestMedia::sine(m_tone, 0.5));
    QVERIFY(ZuTestMedia::sine(m_toneMp3, 0.5));
    m_twoTracks = m_dir.filePath("two.mka");
    // Two lavfi sine inputs, one at ffmpeg's default frequency and one at 660 Hz, both half a
    // second long, are mapped as two audio streams and stored as FLAC, so each .mka source has two
    // audio tracks.
    QVERIFY(
        ZuTestMedia::generate(m_twoTracks, {"-f", "lavfi", "-i", "sine=d=0.5", "-f", "lavfi", "-i",
                                            "sine=f=660:d=0.5", "-map", "0", "-map", "1", "-c:a", "flac"}));
}

// Runs before every test function: it empties out and src and restores the settings the tests take
// as their starting point.
void TestConversionRunPlan::init()
{
    // A test may leave out as a link to another folder; removing the link itself first leaves the
    // linked folder alone and lets mkpath make a real folder at that path.
    if (QFileInfo(m_out).isSymLink()) {
        QFile::remove(m_out);
    }
    QDir(m_out).removeRecursively();
    QDir(m_dir.filePath("src")).removeRecursively();
    QVERIFY(QDir().mkpath(m_out));
    QVERIFY(QDir().mkpath(m_dir.filePath("src")));
    // Merge method 0 is the demuxer based way, and DVD mode 1 converts the title only (see
    // dvdSkipBits_data); the DVD dialog is on unless a test turns it off.
    settings()->setOutputFolder(m_out);
    settings()->setMergeMethod(0);
    settings()->setShowDvdConversionModeChooseDialogBeforeConvert(true);
    settings()->setDvdConversionMode(1);
}

void TestConversionRunPlan::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

QString TestConversionRunPlan::source(const QString &p_name, const QString &p_folder)
{
    // An empty p_folder means the shared src folder.
    const QString folder = p_folder.isEmpty() ? m_dir.filePath("src") : p_folder;
    const QString path = folder + "/" + p_name;
    // The fixture is chosen by a case-sensitive ending, so "Song.MP3" gets the wave tone while
    // "x.mp3" gets the MP3 tone; QFile::copy does not replace an existing file, and its result is
    // ignored here.
    QFile::copy(p_name.endsWith(".mp3") ? m_toneMp3 : p_name.endsWith(".mka") ? m_twoTracks : m_tone, path);
    // The path is returned whether or not the copy succeeded; the makeMp3Media call that follows
    // is what fails on a missing file.
    return path;
}

void TestConversionRunPlan::touch(const QString &p_path)
{
    // WriteOnly truncates, so an existing file also ends up holding just "old", the value the
    // tests later compare against.
    QFile file(p_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

// Builds DVD group, title, Chapters group and chapters, in that nesting; only the title and
// chapters go into p_rows.media, so with chapters {"c1", "c2"} media[0] is the title, media[1] c1
// and media[2] c2.
ZuMedia *TestConversionRunPlan::addDvdTitle(Rows &p_rows, const QStringList &p_chapters)
{
    ZuMedia *title = makeMp3Media(source("t.wav"));
    if (!title) {
        // Fails before the DVD group is inserted, so the list stays untouched.
        return nullptr;
    }
    auto *dvd = new ZuMediaGroup("DVD", MediaGroupDvdTitles, false);
    p_rows.list.insertItem(dvd, -1);
    // The media type marks the row as a DVD title, as the DVD mode checks in plan() are expected
    // to need.
    title->setMediaType(MediaTypeDvdTitle);
    dvd->childList().insertItem(title, -1);
    auto *chapters = new ZuMediaGroup("Chapters", MediaGroupDvdChapters, false);
    title->childList().insertItem(chapters, -1);
    p_rows.media << title;
    for (const QString &name : p_chapters) {
        // Chapter sources are named after the chapter plus ".wav", so chapter "c1" plans an output
        // c1.mp3.
        ZuMedia *chapter = makeMp3Media(source(name + ".wav"));
        if (!chapter) {
            return nullptr;
        }
        chapter->setMediaType(MediaTypeDvdChapter);
        chapters->childList().insertItem(chapter, -1);
        p_rows.media << chapter;
    }
    return title;
}

// Each row feeds refusals(): media count, enabled state, output folder, whether the rows are
// passed, and the one error expected.
void TestConversionRunPlan::refusals_data()
{
    QTest::addColumn<int>("mediaCount");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<bool>("rowsGiven");
    QTest::addColumn<QString>("message");
    // A missing folder, an empty folder setting and a path that names a file all give this same
    // message.
    const QString missing = "The current output folder does not exist.\nSet a valid folder first.";
    // An empty list is refused before the output folder is looked at.
    QTest::newRow("empty list") << 0 << true << "out" << true << "Add some media files first.";
    // Two media that are both disabled give the "not enabled" message.
    QTest::newRow("nothing enabled") << 2 << false << "out" << true << "No media files are enabled.";
    QTest::newRow("missing folder") << 1 << true << "gone" << true << missing;
    QTest::newRow("empty folder setting") << 1 << true << "" << true << missing;
    QTest::newRow("a file as folder") << 1 << true << "tone.wav" << true << missing;
    // The list holds an enabled media, but an empty rows vector is passed; the planner is expected
    // to answer as if nothing were enabled.
    QTest::newRow("none planned") << 1 << true << "out" << false << "No media files are enabled.";
}

// A media without a preset would become a task that can only fail; disabled ones don't count.
void TestConversionRunPlan::mediaWithoutPreset_data()
{
    // Whether the media without a preset is enabled, and whether plan() should refuse.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("refused");
    QTest::newRow("enabled") << true << true;
    QTest::newRow("disabled") << false << false;
}

// The first media keeps the preset given by makeMp3Media; only the second loses its preset.
void TestConversionRunPlan::mediaWithoutPreset()
{
    QFETCH(bool, enabled);
    QFETCH(bool, refused);
    // Same folder as init() sets, set again here so this case does not depend on the order of
    // tests.
    settings()->setOutputFolder(m_dir.filePath("out"));
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("with.wav"))));
    ZuMedia *bare = rows.add(makeMp3Media(source("bare.wav")));
    QVERIFY(bare);
    // An empty name and a null settings pointer leave the media with no conversion preset.
    bare->setConvertPreset(QString(), nullptr);
    bare->setEnabled(enabled, false);
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    // plan() returns true exactly when it was not refused, and exactly one error is expected on
    // refusal.
    QCOMPARE(run.plan(rows.list, rows.media, false), !refused);
    QCOMPARE(asker.errors.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(
            asker.errors.at(0),
            QString("Some enabled media files have no conversion preset.\nChoose a preset for them first."));
        // The refusal comes before any task is made or any question asked.
        QVERIFY(!run.queue());
        QVERIFY(asker.questions.isEmpty());
    }
}

// Every row is expected to be refused with one error, no queue and no question.
void TestConversionRunPlan::refusals()
{
    QFETCH(int, mediaCount);
    QFETCH(bool, enabled);
    QFETCH(QString, outputFolder);
    QFETCH(bool, rowsGiven);
    // An empty column value keeps the setting empty; any other value names a path under the
    // temporary folder, which for "gone" does not exist and for "tone.wav" is a file.
    settings()->setOutputFolder(outputFolder.isEmpty() ? QString() : m_dir.filePath(outputFolder));
    Rows rows;
    for (int i = 0; i < mediaCount; ++i) {
        // Sources are named m0.wav, m1.wav and so on, so each row of the data gets distinct files.
        ZuMedia *media = rows.add(makeMp3Media(source(QString("m%1.wav").arg(i))));
        QVERIFY(media);
        media->setEnabled(enabled, false);
    }
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    // When rowsGiven is false an empty vector stands for the rows, while the list itself still
    // holds the media.
    QVERIFY(!run.plan(rows.list, rowsGiven ? rows.media : QVector<ZuMedia *>(), false));
    // value(0) yields an empty string when there is no error, so a missing error shows as a
    // mismatch rather than an out-of-range access.
    QTEST(asker.errors.value(0), "message");
    QCOMPARE(asker.errors.size(), 1);
    QVERIFY(!run.queue());
    QVERIFY(asker.questions.isEmpty());
}

void TestConversionRunPlan::refusedWhereNoProcIsMounted_data()
{
    // Whether /proc stays mounted, whether its links can be read, and the refusal expected (empty
    // when planning goes ahead).
    QTest::addColumn<bool>("procMounted");
    QTest::addColumn<bool>("linksReadable");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no /proc mounted")
        << false << true
        << "The output files cannot be handed to ffmpeg: it opens them through /proc, and no /proc is "
           "mounted here.\nMount the proc file system on /proc first.";
    // Where only the links of /proc cannot be read, ffmpeg still opens its file through it.
    QTest::newRow("links of /proc unreadable") << true << false << QString();
    QTest::newRow("/proc mounted") << true << true << QString();
}

void TestConversionRunPlan::refusedWhereNoProcIsMounted()
{
    // ffmpeg opens the file it writes as /proc/self/fd/N: without /proc every task could only
    // fail, so the start is refused before anything is asked or made.
    QFETCH(bool, procMounted);
    QFETCH(bool, linksReadable);
    QFETCH(QString, refusal);
    // An existing p.mp3 and a DVD title both lead to questions, so the counts show whether the
    // refusal came before anything was asked.
    touch(outPath("p.mp3"));
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("p.wav"))));
    QVERIFY(addDvdTitle(rows, {"c"}));
    ZuScriptedAsker asker;
    // One Yes for the overwrite question about p.mp3, used only in the rows that plan.
    asker.answers << Answer::Yes;
    ZuConversionRun run(settings(), &asker);
    bool planned = false;
    {
        std::unique_ptr<ZuWithoutProc> withoutProc;
        if (!procMounted) {
            withoutProc = std::make_unique<ZuWithoutProc>();
            if (!withoutProc->isActive()) {
                // Where /proc cannot be taken away in this environment the row is skipped rather
                // than failed.
                QSKIP(qPrintable("/proc cannot be taken away here: " + withoutProc->error()));
            }
        }
        // ENOENT is set for the row with unreadable links, 0 otherwise; reset() follows right
        // after plan().
        ZuFailingFileCalls::procLinkError = linksReadable ? 0 : ENOENT;
        planned = run.plan(rows.list, rows.media, false);
        ZuFailingFileCalls::reset();
    }
    if (refusal.isEmpty()) {
        // Planned: one DVD question and one overwrite question, for p.mp3 only.
        QVERIFY2(planned, qPrintable(asker.errors.join('\n')));
        QCOMPARE(asker.dvdQuestions, 1);
        QCOMPARE(asker.questions, QStringList{"p.mp3"});
        return;
    }
    QVERIFY(!planned);
    QCOMPARE(asker.errors, QStringList{refusal});
    QCOMPARE(asker.dvdQuestions, 0);
    QCOMPARE(asker.questions, QStringList());
    QVERIFY(!run.queue());
    // The existing output still holds "old": nothing was written before the refusal.
    QCOMPARE(ZuTestFiles::contentOf(outPath("p.mp3")), QByteArray("old"));
}

void TestConversionRunPlan::overwriteDecision_data()
{
    // Each row gives whether the media's source is the file a.mp3 in the output folder, whether
    // that file exists, the answer, and the expected question, result and output name.
    QTest::addColumn<bool>("isSource");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("planned");
    QTest::addColumn<QString>("outputName");
    // Only an existing file that is not the source is asked about; a source is never
    // overwritten, even when it is gone meanwhile.
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        // tag is indexed by the enum value, so the row names follow the order of Yes, No and
        // Cancel in Answer.
        const char *tag[] = {"Yes", "No", "Cancel"};
        const QByteArray a = tag[answer];
        // No file at a.mp3: no question, the plan goes ahead and the name stays "a".
        QTest::newRow(("new file, " + a).constData()) << false << false << answer << false << true << "a";
        // An existing a.mp3 that is no source is asked about: Cancel stops the plan, No moves the
        // output to a_1, Yes keeps "a".
        QTest::newRow(("existing file, " + a).constData())
            << false << true << answer << true << (answer != Answer::Cancel)
            << (answer == Answer::No ? "a_1" : "a");
        // The source itself is out/a.mp3, so the output takes a_1 without asking, whatever answer
        // is queued.
        QTest::newRow(("existing source, " + a).constData())
            << true << true << answer << false << true << "a_1";
        QTest::newRow(("source gone, " + a).constData()) << true << false << answer << false << true << "a_1";
    }
}

// Checks the question, the final output name, the single task's name and path, and whether that
// task may replace its output.
void TestConversionRunPlan::overwriteDecision()
{
    QFETCH(bool, isSource);
    QFETCH(bool, exists);
    QFETCH(Answer, answer);
    QFETCH(bool, planned);
    Rows rows;
    // For a source row the source is a.mp3 placed in the output folder; otherwise it is a.wav in
    // src.
    ZuMedia *media =
        rows.add(makeMp3Media(source(isSource ? "a.mp3" : "a.wav", isSource ? m_out : QString())));
    QVERIFY(media);
    // For a source row with exists false this removes the source itself after the media was made;
    // for other rows it only makes or clears the competing a.mp3.
    if (!exists) {
        QFile::remove(outPath("a.mp3"));
    } else if (!isSource) {
        touch(outPath("a.mp3"));
    }
    ZuScriptedAsker asker;
    asker.answers << answer;
    ZuConversionRun run(settings(), &asker);
    QCOMPARE(run.plan(rows.list, rows.media, false), planned);
    QFETCH(bool, asked);
    QCOMPARE(asker.questions, asked ? QStringList{"a.mp3"} : QStringList());
    QTEST(media->outputName(), "outputName");
    // A planned run holds one task, named as the media's output file name.
    QCOMPARE(taskNames(run.queue()), planned ? QStringList{media->outputFileName()} : QStringList());
    if (planned) {
        QCOMPARE(run.queue()->taskAt(0)->outputFilePath(), outPath(media->outputFileName()));
        // Only the file the user gave up may be replaced by the finished output.
        QCOMPARE(run.queue()->taskAt(0)->mayReplaceOutput(), asked && answer == Answer::Yes);
    }
    QVERIFY(asker.errors.isEmpty());
}

// Checks that a numbered name chosen during planning stays on the media after the run object is
// gone.
void TestConversionRunPlan::numberedNameStaysAfterTheRun()
{
    Rows rows;
    // The source is out/a.mp3 and a_1.mp3 is taken, so the free name is expected to be a_2.
    ZuMedia *media = rows.add(makeMp3Media(source("a.mp3", m_out)));
    QVERIFY(media);
    touch(outPath("a_1.mp3"));
    ZuScriptedAsker asker;
    {
        // takeQueue() hands the queue to the caller, which deletes it here; the run is destroyed
        // at the end of the block before the media's name is checked.
        ZuConversionRun run(settings(), &asker);
        QVERIFY(run.plan(rows.list, rows.media, false));
        QCOMPARE(taskNames(run.queue()), QStringList{"a_2.mp3"});
        delete run.takeQueue();
    }
    // The asker is expected to be told of exactly one rename, to a_2.
    QCOMPARE(asker.renamed, QStringList{"a_2"});
    QCOMPARE(media->outputName(), QString("a_2"));
    QCOMPARE(media->outputFilePath(), outPath("a_2.mp3"));
}

// A No for the first file followed by Cancel for the second must leave no queue and no planned
// media.
void TestConversionRunPlan::cancelAtSecondMediaLeavesNoTask()
{
    Rows rows;
    ZuMedia *first = rows.add(makeMp3Media(source("a.wav")));
    ZuMedia *second = rows.add(makeMp3Media(source("b.wav")));
    QVERIFY(first && second);
    touch(outPath("a.mp3"));
    touch(outPath("b.mp3"));
    ZuScriptedAsker asker;
    asker.answers << Answer::No << Answer::Cancel;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(!run.plan(rows.list, rows.media, false));
    // Both files were asked about, in row order.
    QCOMPARE(asker.questions, (QStringList{"a.mp3", "b.mp3"}));
    QVERIFY(!run.queue());
    QVERIFY(run.plannedMedia().isEmpty());
    QVERIFY(!run.takeQueue());
    // The first media keeps the a_1 name its No gave it; the second keeps its plain name.
    QCOMPARE(first->outputName(), QString("a_1"));
    QCOMPARE(second->outputName(), QString("b"));
}

// Three sources all want x.mp3: the first gets it, x_1.mp3 is taken on disk, so the others get x_2
// and x_3.
void TestConversionRunPlan::duplicateOutputsGetFreeNames()
{
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("x.wav"))));
    QVERIFY(QDir().mkpath(m_dir.filePath("src/other")));
    // Same source name in another folder, so only the output name collides.
    QVERIFY(rows.add(makeMp3Media(source("x.wav", m_dir.filePath("src/other")))));
    // An MP3 source in src also maps to x.mp3, yet it is not the file in the output folder.
    QVERIFY(rows.add(makeMp3Media(source("x.mp3"))));
    touch(outPath("x_1.mp3"));
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, false));
    QCOMPARE(taskNames(run.queue()), (QStringList{"x.mp3", "x_2.mp3", "x_3.mp3"}));
    QVERIFY2(asker.questions.isEmpty(), "an output planned before is no file to ask about");
}

void TestConversionRunPlan::namesDifferingOnlyInCaseAreOneName()
{
    // On a FAT or exFAT stick "Intro.mp3" and "intro.mp3" are one file, and "Song.mp3" in
    // the folder of "Song.MP3" is that source: neither may be written twice or over.
    Rows rows;
    // Two folders whose sources differ only in case, plus a source in the output folder.
    QVERIFY(QDir().mkpath(m_dir.filePath("src/a")));
    QVERIFY(QDir().mkpath(m_dir.filePath("src/b")));
    QVERIFY(rows.add(makeMp3Media(source("Intro.wav", m_dir.filePath("src/a")))));
    QVERIFY(rows.add(makeMp3Media(source("intro.wav", m_dir.filePath("src/b")))));
    // The source's name is "Song.MP3", so its output "Song.mp3" matches it when case is ignored;
    // the copy holds the wave tone since the ending check in source() is case-sensitive.
    QVERIFY(rows.add(makeMp3Media(source("Song.MP3", m_out))));
    ZuScriptedAsker asker;
    // A Yes is ready, yet no question is expected: both clashes are solved by numbering.
    asker.answers << Answer::Yes;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, false));
    // intro is the second to take its name and gets _1; Song gets _1 because Song.mp3 is its own
    // source.
    QCOMPARE(taskNames(run.queue()), (QStringList{"Intro.mp3", "intro_1.mp3", "Song_1.mp3"}));
    QCOMPARE(asker.questions, QStringList());
}

void TestConversionRunPlan::sourceUnderAnotherSpelling_data()
{
    // Four ways the planned output path can name the source file without being equal to it as a
    // string.
    QTest::addColumn<QString>("spelling");
    QTest::newRow("dotted source path") << "dotted";
    QTest::newRow("output folder is a link") << "folder link";
    QTest::newRow("output file is a link") << "file link";
    QTest::newRow("output file is a hard link") << "hard link";
}

void TestConversionRunPlan::sourceUnderAnotherSpelling()
{
    QFETCH(QString, spelling);
    QString sourcePath;
    // The source lies in out, but the media is made from the path "out/./s.mp3".
    if (spelling == "dotted") {
        source("s.mp3", m_out);
        sourcePath = m_dir.filePath("out/./s.mp3");
    } else if (spelling == "folder link") {
        sourcePath = source("s.mp3");
        QDir(m_out).removeRecursively();
        QVERIFY(QFile::link(m_dir.filePath("src"), m_out));
    } else if (spelling == "file link") {
        sourcePath = source("s.mp3");
        QVERIFY(QFile::link(sourcePath, outPath("s.mp3")));
    } else {
        sourcePath = source("s.mp3");
        // ::link makes a hard link and returns 0 on success, so out/s.mp3 and the source are one
        // file under two names.
        QCOMPARE(::link(QFile::encodeName(sourcePath).constData(),
                        QFile::encodeName(outPath("s.mp3")).constData()),
                 0);
    }
    // The source's bytes before planning, to show afterwards that planning left them unchanged.
    const QByteArray before = [&] {
        QFile file(sourcePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    Rows rows;
    ZuMedia *media = rows.add(makeMp3Media(sourcePath));
    QVERIFY(media);
    ZuScriptedAsker asker;
    asker.answers << Answer::Yes;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, false));
    QVERIFY2(asker.questions.isEmpty(), "the source is never offered for overwriting");
    // In every spelling the output is numbered to s_1 instead of being offered for overwriting.
    QCOMPARE(taskNames(run.queue()), QStringList{"s_1.mp3"});
    QFile file(sourcePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestConversionRunPlan::numberedNamesFitTheFolder_data()
{
    // The media's output name and the name it is expected to get when numbered.
    QTest::addColumn<QString>("output"); // the media's output name
    QTest::addColumn<QString>("numbered");
    // 255 bytes with the extension; "_1" would make it 257.
    const QString longest(251, 'x');
    QTest::newRow("251 bytes") << longest << QString(249, 'x') + "_1";
    // Each é is two bytes in UTF-8: 125 of them are 250 bytes, 254 with ".mp3", and "_1" would
    // make 256, so one é goes: 124 é + "_1" + ".mp3" is 254 bytes.
    const QString acutes(125, QChar(0xe9));
    QTest::newRow("two-byte characters") << acutes << QString(124, QChar(0xe9)) + "_1";
    // A short name is numbered without shortening.
    QTest::newRow("short") << "Song"
                           << "Song_1";
}

// Two media share the output name, its file exists, and both answers are No, so both are numbered;
// the merge adds Merged.mp3 as a third task.
void TestConversionRunPlan::numberedNamesFitTheFolder()
{
    QFETCH(QString, output);
    QFETCH(QString, numbered);
    Rows rows;
    ZuMedia *media = rows.add(makeMp3Media(source("a.wav")));
    ZuMedia *second = rows.add(makeMp3Media(source("b.wav")));
    QVERIFY(media && second);
    // Both media get the same output name, so the second also collides with the first's planned
    // name.
    QVERIFY(media->setOutputName(output));
    QVERIFY(second->setOutputName(output));
    touch(outPath(output + ".mp3"));
    ZuScriptedAsker asker;
    asker.answers << Answer::No << Answer::No;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, true));
    QCOMPARE(asker.questions, (QStringList{output + ".mp3", output + ".mp3"}));
    QVERIFY(asker.errors.isEmpty());
    QCOMPARE(media->outputName(), numbered);
    // The second is named like the first was: it takes the next number, also shortened.
    const QString next = numbered.chopped(2);
    QCOMPARE(second->outputName(), next + "_2");
    QCOMPARE(taskNames(run.queue()), (QStringList{numbered + ".mp3", next + "_2.mp3", "Merged.mp3"}));
    for (const QString &name : taskNames(run.queue())) {
        // QFile::encodeName gives the bytes the file system stores, so the limit is checked in
        // bytes, not characters.
        QVERIFY2(QFile::encodeName(name).size() <= 255, qPrintable(name));
    }
}

void TestConversionRunPlan::namesThatCannotFitAreRefused_data()
{
    // The typed name and whether it belongs to the second media instead of the first.
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("second"); // the name is the second media's
    // 252 bytes plus ".mp3" makes 256, one byte over the 255 of the other rows.
    QTest::newRow("256 bytes") << QString(252, 'x') << false;
    QTest::newRow("256 bytes of two-byte characters") << QString(126, QChar(0xe9)) << false;
    // When the long name is the second's, the first media's question about a.mp3 is expected to
    // come before the refusal.
    QTest::newRow("the second media's") << QString(300, 'x') << true;
}

void TestConversionRunPlan::namesThatCannotFitAreRefused()
{
    // A name the user typed is the user's: it is not shortened, and the start says why it
    // cannot go ahead before anything is converted.
    QFETCH(QString, output);
    QFETCH(bool, second);
    Rows rows;
    ZuMedia *first = rows.add(makeMp3Media(source("a.wav")));
    ZuMedia *other = rows.add(makeMp3Media(source("b.wav")));
    QVERIFY(first && other);
    // An existing a.mp3 makes the first media's question possible.
    touch(outPath("a.mp3"));
    ZuMedia *named = second ? other : first;
    QVERIFY(named->setOutputName(output, true));
    ZuScriptedAsker asker;
    asker.answers << Answer::No;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(!run.plan(rows.list, rows.media, false));
    QVERIFY(!run.queue());
    QCOMPARE(
        asker.errors,
        QStringList{QString("The file name \"%1.mp3\"\nis too long for the output folder.\nShorten it first.")
                        .arg(output)});
    // The typed name is kept as it was.
    QCOMPARE(named->outputName(), output);
    QCOMPARE(asker.questions, second ? QStringList{"a.mp3"} : QStringList());
    // No file other than the touched a.mp3 appears in the output folder.
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"a.mp3"});
}

void TestConversionRunPlan::madeNamesAreShortenedToFit_data()
{
    QTest::addColumn<QString>("sourceName");
    // Each row gives the source name, a name set on the media after the probe, the expected
    // shortened name, and the next free name for its twin.
    QTest::addColumn<QString>("madeName"); // given by the program after the probe, when not empty
    QTest::addColumn<QString>("shortened");
    QTest::addColumn<QString>("numbered"); // the next free name, for a second media of that name
    // 255 bytes of source name make 256 with ".mp3".
    QTest::newRow("from the source") << QString(252, 'x') + ".wa" << QString() << QString(251, 'x')
                                     << QString(249, 'x') + "_1";
    // 126 é are 252 bytes, 256 with ".mp3", so one é goes: 125 é make 254 bytes.
    QTest::newRow("two-byte characters") << QString(126, QChar(0xe9)) + ".wa" << QString()
                                         << QString(125, QChar(0xe9)) << QString(124, QChar(0xe9)) + "_1";
    // A set name of 300 c is cut to 251 c, the most that fits with ".mp3".
    QTest::newRow("a clip's name") << "a.wav" << QString(300, 'c') << QString(251, 'c')
                                   << QString(249, 'c') + "_1";
}

// The twin comes from a same-named source in another folder, so it competes for the shortened name
// and is numbered.
void TestConversionRunPlan::madeNamesAreShortenedToFit()
{
    QFETCH(QString, sourceName);
    QFETCH(QString, madeName);
    QFETCH(QString, shortened);
    QFETCH(QString, numbered);
    QVERIFY(QDir().mkpath(m_dir.filePath("src/twin")));
    Rows rows;
    ZuMedia *media = rows.add(makeMp3Media(source(sourceName)));
    // Same file name as media, in src/twin.
    ZuMedia *twin = rows.add(makeMp3Media(source(sourceName, m_dir.filePath("src/twin"))));
    QVERIFY(media && twin);
    // When madeName is set, both media carry it instead of the name from the source.
    if (!madeName.isEmpty()) {
        QVERIFY(media->setOutputName(madeName));
        QVERIFY(twin->setOutputName(madeName));
    }
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY2(run.plan(rows.list, rows.media, false), qPrintable(asker.errors.join('\n')));
    // The twin's numbered name is also shortened: 249 characters plus "_1" rather than 251 plus
    // "_1".
    QCOMPARE(taskNames(run.queue()), (QStringList{shortened + ".mp3", numbered + ".mp3"}));
    QCOMPARE(media->outputName(), shortened);
    QCOMPARE(twin->outputName(), numbered);
    // The rows show the names the start reports.
    QCOMPARE(asker.renamed, (QStringList{shortened, shortened, numbered}));
    QVERIFY(asker.questions.isEmpty());
}

void TestConversionRunPlan::endingsOfMadeNamesStayWhole_data()
{
    // Each row gives the kind, the length of the x base, a file already in the output folder, the
    // names the window gives the rows, and the expected task names.
    QTest::addColumn<QString>("kind"); // "clips" of one source, or "rows" of sources named alike
    QTest::addColumn<int>("baseLength");
    QTest::addColumn<QString>("existing");     // an output file there before, when not empty
    QTest::addColumn<QStringList>("rowNames"); // the names the window gave the rows
    QTest::addColumn<QStringList>("tasks");
    // 248 x + "_Clip 1" is 255 bytes, 259 with ".mp3".
    const QString clip1 = QString(248, 'x') + "_Clip 1";
    const QString clip2 = QString(248, 'x') + "_Clip 2";
    // "_Clip n.mp3" takes 11 bytes of the 255: the source's part keeps 244.
    const QString cut(244, 'x');
    // 244 x + "_Clip 1" + ".mp3" is exactly 255 bytes.
    QTest::newRow("clips") << "clips" << 248 << QString() << QStringList{clip1, clip2}
                           << QStringList{cut + "_Clip 1.mp3", cut + "_Clip 2.mp3"};
    // Shortened first, then numbered: both endings stay.
    QTest::newRow("clip whose shortened name is taken")
        << "clips" << 248 << cut + "_Clip 2.mp3" << QStringList{clip1, clip2}
        << QStringList{cut + "_Clip 1.mp3", QString(242, 'x') + "_Clip 2_1.mp3"};
    // 250 x + ".mp3" is 254 bytes and fits; "(1)" would reach 257, so the base is cut to 248 for
    // the second and third rows.
    const QString row(250, 'x');
    QTest::newRow("rows") << "rows" << 250 << QString() << QStringList{row, row + "(1)", row + "(2)"}
                          << QStringList{row + ".mp3", QString(248, 'x') + "(1).mp3",
                                         QString(248, 'x') + "(2).mp3"};
}

void TestConversionRunPlan::endingsOfMadeNamesStayWhole()
{
    // The window names the rows as it does for the user: a cut gives "_Clip n", a second
    // row of one output name "(n)". The start shortens only the source's part of them.
    QFETCH(QString, kind);
    QFETCH(int, baseLength);
    QFETCH(QString, existing);
    const QString base(baseLength, 'x');
    // The rows are made through the main window so that their names come from its own naming.
    ZuMainWindow window;
    QVector<ZuMedia *> rows;
    if (kind == "clips") {
        ZuMedia *media = makeMp3Media(source(base + ".wav"));
        QVERIFY(media);
        QVERIFY(window.insertMediaListItem(media, nullptr, false));
        std::vector<std::unique_ptr<ZuMediaCutClip>> clips;
        for (int i = 0; i < 2; ++i) {
            // Clip i covers the half of the duration from i*d/2 to (i+1)*d/2; the end is set
            // before the start on each new clip.
            clips.push_back(std::make_unique<ZuMediaCutClip>(media->duration(), 0));
            clips.back()->setEnd((i + 1) * media->duration() / 2);
            clips.back()->setStart(i * media->duration() / 2);
            clips.back()->setName(QString("Clip %1").arg(i + 1));
        }
        // applyCutResult returns the group whose children are the clip rows passed on to plan().
        ZuMediaGroup *group = window.applyCutResult(media, {clips[0].get(), clips[1].get()}, nullptr);
        QVERIFY(group);
        for (int i = 0; i < group->childList().count(); ++i) {
            rows << qobject_cast<ZuMedia *>(group->childList().itemAt(i));
        }
    } else {
        // Three sources of one name in three folders give three rows of one output name.
        for (const char *folder : {"a", "b", "c"}) {
            QVERIFY(QDir().mkpath(m_dir.filePath("src/") + folder));
            ZuMedia *media = makeMp3Media(source(base + ".wav", m_dir.filePath("src/") + folder));
            QVERIFY(media);
            QVERIFY(window.insertMediaListItem(media, nullptr, false));
            rows << media;
        }
    }
    QStringList names;
    for (const ZuMedia *media : qAsConst(rows)) {
        names << media->outputName();
    }
    // The names the window gave are checked before planning, so a wrong task name cannot hide a
    // wrong row name.
    QTEST(names, "rowNames");
    if (!existing.isEmpty()) {
        touch(outPath(existing));
    }
    ZuScriptedAsker asker;
    asker.answers << Answer::No;
    ZuConversionRun run(settings(), &asker);
    QVERIFY2(run.plan(window.mediaList(), rows, false), qPrintable(asker.errors.join('\n')));
    // Only the file that exists is asked about.
    QCOMPARE(asker.questions, existing.isEmpty() ? QStringList() : QStringList{existing});
    QTEST(taskNames(run.queue()), "tasks");
    QFETCH(QStringList, tasks);
    // Each row ends with the output file name of the task at the same position.
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i]->outputFileName(), tasks.value(i));
    }
}

void TestConversionRunPlan::muxersWithFilesOfTheirOwnAreRefused_data()
{
    // Each row gives the format and codec of both presets, the file ending, whether to merge, and
    // the expected refusal.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("refusal"); // the format and the file named, empty when planned
    // %1 is the format and %2 the file the refusal names.
    const QString text = "The format \"%1\" cannot write the file\n\"%2\":\nit makes files of its own, "
                         "or none.\nChoose a preset with another format.";
    // With an empty extension, the planned file is expected to be a.m3u8 for hls and a.null for
    // null.
    QTest::newRow("hls") << "hls"
                         << "aac" << QString() << false << text.arg("hls", "a.m3u8");
    QTest::newRow("null") << "null"
                          << "pcm_s16le" << QString() << false << text.arg("null", "a.null");
    // The line's own "-f" decides, not the extension.
    QTest::newRow("mp3 named like a playlist") << "mp3"
                                               << "mp3"
                                               << "m3u8" << false << QString();
    // The merge's line names no format: ffmpeg takes the one of the extension.
    QTest::newRow("merged into a playlist") << "mp3"
                                            << "mp3"
                                            << "m3u8" << true << text.arg("hls", "Merged.m3u8");
}

void TestConversionRunPlan::muxersWithFilesOfTheirOwnAreRefused()
{
    QFETCH(QString, format);
    QFETCH(QString, codec);
    QFETCH(QString, extension);
    QFETCH(bool, merge);
    QFETCH(QString, refusal);
    Rows rows;
    for (const char *name : {"a.wav", "b.wav"}) {
        ZuMedia *media = rows.add(makeMp3Media(source(name)));
        QVERIFY(media);
        // A copy of the media's current settings with only format, codec and ending changed, set
        // as a preset named "Test".
        ZuConversionSettings preset = *media->convertSettings();
        preset.DstFormatName = format;
        preset.DstAudioCodecName = codec;
        preset.DstFilenameExtension = extension;
        media->setConvertPreset("Test", &preset);
        // The format name must resolve; otherwise the row would test an unknown format instead of
        // a refused one.
        QVERIFY2(media->convertFormat(), qPrintable(format));
    }
    // An existing file of that name is not asked about: no answer makes it writable.
    touch(outPath(rows.media.first()->outputFileName()));
    ZuScriptedAsker asker;
    // Two Yes answers are ready, yet no question is expected in a refused row.
    asker.answers << Answer::Yes << Answer::Yes;
    ZuConversionRun run(settings(), &asker);
    QCOMPARE(run.plan(rows.list, rows.media, merge), refusal.isEmpty());
    QCOMPARE(asker.errors, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    if (refusal.isEmpty()) {
        return;
    }
    QVERIFY(!run.queue());
    QCOMPARE(asker.questions, QStringList());
    // The output folder holds only the touched file, hidden and system entries included: the
    // refusal created nothing.
    QCOMPARE(QDir(m_out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{rows.media.first()->outputFileName()});
}

void TestConversionRunPlan::formatsAreRefusedBeforeAnyQuestion_data()
{
    // The second row's format, the ending of both rows, whether to merge, an existing file, and
    // the expected refusal.
    QTest::addColumn<QString>("format");    // of the second row
    QTest::addColumn<QString>("extension"); // of both rows
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("refusal");
    const QString text = "The format \"%1\" cannot write the file\n\"%2\":\nit makes files of its own, "
                         "or none.\nChoose a preset with another format.";
    // q1.mp3 exists and would be asked about first, but the second row's hls is refused before
    // that question.
    QTest::newRow("a later row's format")
        << "hls" << QString() << false << "q1.mp3" << text.arg("hls", "q2.m3u8");
    // The merged file takes the .m3u8 ending and so the hls format, which is refused before the
    // question about the existing Merged.m3u8.
    QTest::newRow("the merge's format") << "mp3"
                                        << "m3u8" << true << "Merged.m3u8" << text.arg("hls", "Merged.m3u8");
}

void TestConversionRunPlan::formatsAreRefusedBeforeAnyQuestion()
{
    // An answer cannot make such a format writable: the user is not asked about files the
    // start then refuses to write anyway.
    QFETCH(QString, format);
    QFETCH(QString, extension);
    QFETCH(bool, merge);
    QFETCH(QString, existing);
    Rows rows;
    ZuMedia *first = rows.add(makeMp3Media(source("q1.wav")));
    ZuMedia *second = rows.add(makeMp3Media(source("q2.wav")));
    QVERIFY(first && second);
    for (ZuMedia *media : {first, second}) {
        ZuConversionSettings preset = *media->convertSettings();
        preset.DstFilenameExtension = extension;
        if (media == second) {
            preset.DstFormatName = format;
            // hls is given AAC, any other format MP3.
            preset.DstAudioCodecName = format == "hls" ? "aac" : "mp3";
        }
        media->setConvertPreset("Test", &preset);
        QVERIFY(media->convertFormat());
    }
    touch(outPath(existing));
    ZuScriptedAsker asker;
    // Three answers are ready; none is expected to be used.
    asker.answers << Answer::Yes << Answer::Yes << Answer::Yes;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(!run.plan(rows.list, rows.media, merge));
    QTEST(asker.errors.value(0), "refusal");
    QCOMPARE(asker.errors.size(), 1);
    QCOMPARE(asker.questions, QStringList());
    QVERIFY(!run.queue());
    // The existing file still holds "old".
    QCOMPARE(ZuTestFiles::contentOf(outPath(existing)), QByteArray("old"));
}

namespace {

// %1 is replaced with one line per row, each "source as output", and a count line when the list is
// cut short.
const QString kTooManyTracks = "These files have more than one audio track chosen, but the format of their "
                               "preset holds only one:\n\n%1\n\nChoose one audio track in the row of each.";

// Gives the media a preset of this format and audio codec, the rest as MP3's.
bool setTarget(ZuMedia *p_media, const QString &p_format, const QString &p_codec)
{
    ZuConversionSettings preset = *p_media->convertSettings();
    preset.DstFormatName = p_format;
    preset.DstAudioCodecName = p_codec;
    p_media->setConvertPreset("Test", &preset);
    // False when the format name does not resolve, so callers can QVERIFY the target.
    return p_media->convertFormat();
}

} // namespace

void TestConversionRunPlan::severalAudioTracksForAOneTrackFormat_data()
{
    // Each row gives the source file, whether a track from another file is added, whether only the
    // second track stays chosen, the target format and codec, and the expected maps.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("addTrack"); // one more track from another file, as "+" adds it
    QTest::addColumn<bool>("secondOnly");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("maps"); // of the planned line; empty when the start is refused
    QTest::newRow("two tracks to MP3") << "two.mka" << false << false << "mp3"
                                       << "mp3" << QString();
    // With the first track turned off only the second is mapped, so MP3 is planned.
    QTest::newRow("the second of two tracks to MP3") << "two.mka" << false << true << "mp3"
                                                     << "mp3"
                                                     << "-map 0:a:1 -f mp3";
    QTest::newRow("two tracks to WAV") << "two.mka" << false << false << "wav"
                                       << "pcm_s16le" << QString();
    // ffmpeg writes both into one AAC stream that alternates between them, without an error.
    QTest::newRow("two tracks to AAC") << "two.mka" << false << false << "adts"
                                       << "aac" << QString();
    // The preset format "matroska2" is written as "-f matroska" in the line, and that format keeps
    // both tracks.
    QTest::newRow("two tracks to MKA") << "two.mka" << false << false << "matroska2"
                                       << "flac"
                                       << "-map 0:a:0 -map 0:a:1 -f matroska";
    QTest::newRow("two tracks to OGG") << "two.mka" << false << false << "ogg"
                                       << "flac"
                                       << "-map 0:a:0 -map 0:a:1 -f ogg";
    // A wave source plus one track added from another file also makes two tracks for MP3.
    QTest::newRow("an added track to MP3") << "two.wav" << true << false << "mp3"
                                           << "mp3" << QString();
    // Only the added track stays; it is input 1 of the line.
    QTest::newRow("only the added track to MP3") << "two.wav" << true << true << "mp3"
                                                 << "mp3"
                                                 << "-map 1:a:0 -f mp3";
    QTest::newRow("an added track to MKA") << "two.wav" << true << false << "matroska2"
                                           << "flac"
                                           << "-map 0:a:0 -map 1:a:0 -f matroska";
}

void TestConversionRunPlan::severalAudioTracksForAOneTrackFormat()
{
    QFETCH(QString, file);
    QFETCH(bool, addTrack);
    QFETCH(bool, secondOnly);
    QFETCH(QString, format);
    QFETCH(QString, codec);
    QFETCH(QString, maps);
    Rows rows;
    // A one-track row first, so the media under test is the last task in the queue.
    ZuMedia *other = rows.add(makeMp3Media(source("one.wav")));
    ZuMedia *media = rows.add(makeMp3Media(source(file)));
    QVERIFY(other && media);
    if (addTrack) {
        // The track file is probed only to copy its first stream; the unique_ptr deletes the
        // probed media at the end of the block.
        const std::unique_ptr<ZuMedia> track(ZuMedia::createFromFile(source("track.wav"), nullptr, true));
        QVERIFY(track);
        media->addExternalStream(
            new ZuAudioStreamInfo(*qobject_cast<const ZuAudioStreamInfo *>(track->sourceStreams().first())));
    }
    // Both source layouts give two chosen audio tracks before any is turned off.
    QCOMPARE(media->outputAudioStreamCount(false, false, false), 2);
    if (secondOnly) {
        // Turning off output stream 0 leaves only the second track chosen.
        media->setOutputStreamEnabled(0, false);
    }
    QVERIFY2(setTarget(media, format, codec), qPrintable(format));
    // The refusal comes before any question: the existing outputs are not asked about.
    touch(outPath(other->outputFileName()));
    touch(outPath(media->outputFileName()));
    ZuScriptedAsker asker;
    asker.answers << Answer::Yes << Answer::Yes;
    ZuConversionRun run(settings(), &asker);
    const bool planned = run.plan(rows.list, rows.media, false);
    if (maps.isEmpty()) {
        QVERIFY(!planned);
        // The row is named by its source file and its output file name.
        QCOMPARE(asker.errors, QStringList{kTooManyTracks.arg(file + " as " + media->outputFileName())});
        QCOMPARE(asker.questions, QStringList());
        QVERIFY(!run.queue());
        QCOMPARE(ZuTestFiles::contentOf(outPath(media->outputFileName())), QByteArray("old"));
        return;
    }
    QVERIFY2(planned, qPrintable(asker.errors.join(" | ")));
    QCOMPARE(asker.errors, QStringList());
    QCOMPARE(run.queue()->tasks().size(), size_t(2));
    const QString line = run.queue()->tasks().back()->command().text();
    // The maps are surrounded by blanks so they match as whole arguments of the line.
    QVERIFY2(line.contains(" " + maps + " "), qPrintable(line));
}

void TestConversionRunPlan::everyRowWithTooManyTracksIsNamed()
{
    // One box for the whole list, naming the rows to change; a long list is cut short.
    Rows rows;
    QStringList named;
    // Twelve two-track sources t01.mka to t12.mka, all aimed at MP3.
    for (int i = 1; i <= 12; ++i) {
        const QString name = QString("t%1.mka").arg(i, 2, 10, QLatin1Char('0'));
        ZuMedia *media = rows.add(makeMp3Media(source(name)));
        QVERIFY(media);
        if (i == 3) {
            // A row that is not converted does not count.
            media->setEnabled(false, false);
        } else if (named.size() < 10) {
            named << name + " as " + media->outputFileName();
        }
        // At i == 5 the entry just added belongs to t05, so it is the one replaced.
        if (i == 5) {
            // Clips of one file are told apart by their output names.
            QVERIFY(media->setOutputName("t05_Clip 1"));
            named.last() = name + " as t05_Clip 1.mp3";
        }
    }
    // This row has two tracks too, but its matroska format holds them, so it is not named.
    ZuMedia *several = rows.add(makeMp3Media(source("several.mka")));
    QVERIFY(several && setTarget(several, "matroska2", "flac"));
    // A one-track row is not named either.
    QVERIFY(rows.add(makeMp3Media(source("single.wav"))));
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(!run.plan(rows.list, rows.media, false));
    // One row beyond the ten named, t12, makes the count "and 1 more".
    named << "and 1 more";
    QCOMPARE(asker.errors, QStringList{kTooManyTracks.arg(named.join('\n'))});
    QVERIFY(!run.queue());
}

void TestConversionRunPlan::tooManyTracksInEachLanguage_data()
{
    // Each row gives the language, the sources, and the whole message expected in that language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English, one file")
        << "en" << QStringList{"one.mka"}
        << "This file has more than one audio track chosen, but the format of its preset holds only "
           "one:\n\none.mka as one.mp3\n\nChoose one audio track in its row.";
    // With two files the message uses the plural wording throughout.
    QTest::newRow("English, two files")
        << "en" << QStringList{"one.mka", "two.mka"}
        << "These files have more than one audio track chosen, but the format of their preset holds only "
           "one:\n\none.mka as one.mp3\ntwo.mka as two.mp3\n\nChoose one audio track in the row of each.";
    QTest::newRow("German, one file")
        << "de" << QStringList{"zwei.mka"}
        << "Für diese Datei ist mehr als eine Tonspur gewählt, aber das Format ihrer Vorlage fasst nur "
           "eine:\n\nzwei.mka als zwei.mp3\n\nWählen Sie in ihrer Zeile eine Tonspur.";
    QTest::newRow("German, two files")
        << "de" << QStringList{"zwei.mka", "drei.mka"}
        << "Für diese Dateien ist mehr als eine Tonspur gewählt, aber das Format ihrer Vorlage fasst nur "
           "eine:\n\nzwei.mka als zwei.mp3\ndrei.mka als drei.mp3\n\nWählen Sie in der Zeile jeder Datei "
           "eine Tonspur.";
}

void TestConversionRunPlan::tooManyTracksInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QTranslator translator;
    // The compiled translation is loaded from the build folder; a missing file fails the test
    // instead of comparing against English.
    QVERIFY(translator.load(ZuTestLanguages::buildFolder() + "/language/texts_" + language + ".qm"));
    // The translator is installed only for the planning call.
    QCoreApplication::installTranslator(&translator);
    Rows rows;
    for (const QString &file : files) {
        QVERIFY(rows.add(makeMp3Media(source(file))));
    }
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    const bool planned = run.plan(rows.list, rows.media, false);
    // Removed before any assertion, so a failure cannot leave German texts in place for later
    // tests.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!planned);
    QCOMPARE(asker.errors, QStringList{expected});
}

void TestConversionRunPlan::folderSwappedForALinkDuringAQuestion()
{
    // While the overwrite question is open, the output folder is moved away and a link to
    // another folder put at its path. The answer was about the folder as it was: the output
    // goes there, and nothing of the other folder is asked about or written.
    const QString moved = m_dir.filePath("out.moved");
    // elsewhere is the folder the link will point to; its two files hold "elsewhere" so any write
    // to them would show.
    const QString elsewhere = m_dir.filePath("elsewhere");
    QDir(moved).removeRecursively();
    QDir(elsewhere).removeRecursively();
    QVERIFY(QDir().mkpath(elsewhere));
    for (const char *name : {"s.mp3", "t.mp3"}) {
        QFile file(elsewhere + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("elsewhere");
    }
    // Only s.mp3 exists in the real output folder, so exactly one question is asked.
    touch(outPath("s.mp3"));
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("s.wav"))));
    QVERIFY(rows.add(makeMp3Media(source("t.wav"))));
    ZuScriptedAsker asker;
    // Two answers are ready; only one question is expected.
    asker.answers << Answer::Yes << Answer::Yes;
    // Runs while the question is open; the symlink check makes the swap happen once, even if asked
    // again.
    asker.whileAsked = [&](const QString &) {
        if (!QFileInfo(m_out).isSymLink()) {
            QVERIFY(QDir().rename(m_out, moved));
            QVERIFY(QFile::link(elsewhere, m_out));
        }
    };
    ZuConversionRun run(settings(), &asker);
    QVERIFY2(run.plan(rows.list, rows.media, false), qPrintable(asker.errors.join('\n')));
    QCOMPARE(taskNames(run.queue()), (QStringList{"s.mp3", "t.mp3"}));
    // The queue is taken from the run so the test can start it and own it.
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> queue(run.takeQueue());

    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    // An empty steps variable is set before the queue starts.
    qputenv("KELVARO_FAKE_STEPS", "");
    QSignalSpy finished(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished);
    queue->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QVERIFY(queue->taskAt(0)->wasSuccessful());
    QVERIFY(queue->taskAt(1)->wasSuccessful());
    // Both files in the linked folder still hold "elsewhere".
    QCOMPARE(ZuTestFiles::contentOf(elsewhere + "/s.mp3"), QByteArray("elsewhere"));
    QCOMPARE(ZuTestFiles::contentOf(elsewhere + "/t.mp3"), QByteArray("elsewhere"));
    // No other files appeared in the linked folder, hidden ones included.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"s.mp3", "t.mp3"}));
    // The fake writes nothing: the finished outputs are empty files.
    QCOMPARE(QDir(moved).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"s.mp3", "t.mp3"}));
    // The s.mp3 now in the moved folder is empty, so the "old" file was replaced by the finished
    // output.
    QCOMPARE(QFileInfo(moved + "/s.mp3").size(), 0);
    // t.mp3 of the linked folder was never asked about.
    QCOMPARE(asker.questions, QStringList{"s.mp3"});
}

void TestConversionRunPlan::mergedPathCollisions_data()
{
    // Each row gives the situation, the answer ready, whether planning succeeds, the questions
    // expected, and the merged file's name.
    QTest::addColumn<QString>("case_");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("planned");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("mergedName");
    // Nothing is in the way, so the Cancel that is ready is never used.
    QTest::newRow("free") << "free" << Answer::Cancel << true << QStringList() << "Merged.mp3";
    QTest::newRow("exists, Yes") << "exists" << Answer::Yes << true << QStringList{"Merged.mp3"}
                                 << "Merged.mp3";
    // Merged_1.mp3 also exists, so a No moves on to Merged_2.mp3.
    QTest::newRow("exists, No") << "exists" << Answer::No << true << QStringList{"Merged.mp3"}
                                << "Merged_2.mp3";
    QTest::newRow("exists, Cancel") << "exists" << Answer::Cancel << false << QStringList{"Merged.mp3"} << "";
    // A part's own output is Merged.mp3, so the merged file takes Merged_1.mp3 without asking.
    QTest::newRow("a part is named Merged")
        << "part" << Answer::Yes << true << QStringList() << "Merged_1.mp3";
    // The source out/Merged.mp3 makes its part Merged_1.mp3, so the merged file ends at
    // Merged_2.mp3.
    QTest::newRow("a source is Merged") << "source" << Answer::Yes << true << QStringList() << "Merged_2.mp3";
}

void TestConversionRunPlan::mergedPathCollisions()
{
    QFETCH(QString, case_);
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("a.wav"))));
    // The second row varies: a source named Merged.wav, the file out/Merged.mp3 as a source, or a
    // plain b.wav.
    if (case_ == "part") {
        QVERIFY(rows.add(makeMp3Media(source("Merged.wav"))));
    } else if (case_ == "source") {
        // Its own output becomes Merged_1.mp3.
        QVERIFY(rows.add(makeMp3Media(source("Merged.mp3", m_out))));
    } else {
        QVERIFY(rows.add(makeMp3Media(source("b.wav"))));
    }
    // Both names are made taken, so a No must skip past Merged_1.
    if (case_ == "exists") {
        touch(outPath("Merged.mp3"));
        touch(outPath("Merged_1.mp3"));
    }
    ZuScriptedAsker asker;
    QFETCH(Answer, answer);
    asker.answers << answer;
    ZuConversionRun run(settings(), &asker);
    QFETCH(bool, planned);
    QCOMPARE(run.plan(rows.list, rows.media, true), planned);
    QTEST(asker.questions, "questions");
    QFETCH(QString, mergedName);
    if (!planned) {
        QVERIFY(!run.queue());
        return;
    }
    // Two parts and the merge, the merge last and waiting on both parts.
    QCOMPARE(run.queue()->taskCount(), 3);
    QCOMPARE(run.queue()->taskAt(2)->outputFileName(), mergedName);
    // mergedFilePath() agrees with the merge task's output.
    QCOMPARE(run.mergedFilePath(), outPath(mergedName));
    QCOMPARE(run.queue()->taskAt(2)->dependencies().size(), size_t(2));
}

// Merging is dropped with fewer than two enabled media, and an unknown merge method is refused
// without an error box.
void TestConversionRunPlan::mergeNeedsTwoMediaAndAKnownMethod()
{
    {
        Rows rows;
        QVERIFY(rows.add(makeMp3Media(source("a.wav"))));
        // The second media is disabled, so one enabled media remains.
        rows.add(makeMp3Media(source("b.wav")))->setEnabled(false, false);
        ZuScriptedAsker asker;
        ZuConversionRun run(settings(), &asker);
        // With one enabled media, plan() succeeds with the merge request simply dropped.
        QVERIFY(run.plan(rows.list, rows.media, true));
        QVERIFY(!run.isMerging());
        QCOMPARE(taskNames(run.queue()), QStringList{"a.mp3"});
        QVERIFY(run.listFilePath().isEmpty());
    }
    {
        // Method 5 is none of the methods the tests use; init() also resets the method to 0.
        settings()->setMergeMethod(5);
        Rows rows;
        QVERIFY(rows.add(makeMp3Media(source("a.wav"))));
        QVERIFY(rows.add(makeMp3Media(source("b.wav"))));
        ZuScriptedAsker asker;
        ZuConversionRun run(settings(), &asker);
        QVERIFY(!run.plan(rows.list, rows.media, true));
        // This refusal shows no error box.
        QVERIFY(asker.errors.isEmpty());
        QVERIFY(!run.queue());
        settings()->setMergeMethod(0);
    }
}

void TestConversionRunPlan::demuxerMergeWritesAnEscapedList()
{
    // Three threads per task appear as "-threads 3" in the merge line; the setting is set back to
    // 0 below.
    settings()->setMaxConvertThreadsPerTask(3);
    settings()->setMaxSimultanousRunningConvertTasks(1);
    Rows rows;
    // A quote and, in the next source, a backslash, a blank and a non-ASCII letter test the list's
    // escaping.
    QVERIFY(rows.add(makeMp3Media(source("it's.wav"))));
    QVERIFY(rows.add(makeMp3Media(source("Müller \\ b.wav"))));
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, true));
    QVERIFY(run.isMerging());
    // The list is the program's own file: a crash must not leave it among the outputs.
    const QString list = run.listFilePath();
    // The list lies in the application's data folder, not in the output folder.
    QCOMPARE(QFileInfo(list).absolutePath(), QDir::cleanPath(ZuApplication::instance()->appDataPath()));
    // Its name is a braced 36-character UUID with ".txt".
    QVERIFY2(QRegularExpression(R"(^\{[0-9a-f-]{36}\}\.txt$)").match(QFileInfo(list).fileName()).hasMatch(),
             qPrintable(list));
    QVERIFY2(!QFile::exists(list), "nothing is written while planning");
    const ZuFFHelper::ZuFFAsyncTask *merge = run.queue()->taskAt(2);
    // The test folders hold no blanks, so the line splits back into its arguments.
    QCOMPARE(merge->command().arguments(),
             QString("-f concat -safe 0 -noautorotate -i %1 -map 0 -c copy -c:s copy -threads 3 -strict "
                     "experimental -max_muxing_queue_size 9999 %2")
                 .arg(list, outPath("Merged.mp3"))
                 .split(' '));
    // Both parts are the same tone, so the merge lasts twice the first part's output duration.
    QCOMPARE(merge->duration(), rows.media[0]->outputDuration(true, true) * 2);
    settings()->setMaxConvertThreadsPerTask(0);
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> queue(run.takeQueue());
    // Taking the queue does not write the list either.
    QVERIFY(!QFile::exists(list));

    // The fake merge copies the list it is given into the merged file.
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    // The parts may end in either order: the steps are chosen as each task starts.
    connect(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskStateChanged, this,
            [&](ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                if (p_state == ZuFFHelper::StartRequested) {
                    // Only the merge task (index 2) gets a step that copies the list into its
                    // output, so the merged file shows the list's text.
                    qputenv("KELVARO_FAKE_STEPS", p_task->index() == 2 ? "copyout:" + list.toUtf8() : "");
                }
            });
    QSignalSpy finished(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished);
    queue->start();
    // Waits at most 30 seconds for the whole queue to finish.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QVERIFY(queue->taskAt(2)->wasSuccessful());
    // The parts by their absolute paths, each quoted as the demuxer reads it.
    QCOMPARE(QString::fromUtf8(ZuTestFiles::contentOf(outPath("Merged.mp3"))),
             QString("file '%1/it'\\''s.mp3'\nfile '%1/Müller \\ b.mp3'\n").arg(m_out));
    QVERIFY2(!QFile::exists(list), "the clean-up removes the list");
    // After the merge only Merged.mp3 remains: parts and list are gone.
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Merged.mp3"});
}

void TestConversionRunPlan::lineBreaksRefuseTheDemuxerMerge_data()
{
    // Each row gives the merge method, whether to merge, the second row's output name, and whether
    // planning is refused.
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("line feed") << 0 << true << "two\nlines" << true;
    QTest::newRow("carriage return") << 0 << true << "two\rlines" << true;
    // The filter way names its inputs as arguments, which hold any character.
    QTest::newRow("filter way") << 1 << true << "two\nlines" << false;
    // Without a merge no list is written, so a line break is no reason to refuse.
    QTest::newRow("no merge") << 0 << false << "two\nlines" << false;
}

void TestConversionRunPlan::lineBreaksRefuseTheDemuxerMerge()
{
    QFETCH(int, method);
    QFETCH(bool, merge);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    settings()->setMergeMethod(method);
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("a.wav"))));
    ZuMedia *second = rows.add(makeMp3Media(source("b.wav")));
    QVERIFY(second);
    // The line break is put into the second row's output name, so it reaches the part's path.
    QVERIFY(second->setOutputName(name));
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QCOMPARE(run.plan(rows.list, rows.media, merge), !refused);
    if (refused) {
        QCOMPARE(asker.errors,
                 QStringList{QString("The file \"%1\"\ncannot be merged by the demuxer based "
                                     "method:\nits path holds a line break.\nRename it, or choose "
                                     "the filter based method in the settings.")
                                 .arg(outPath(name + ".mp3"))});
        QVERIFY(!run.queue());
    } else {
        QVERIFY(asker.errors.isEmpty());
        // Two parts, plus the merge when one was asked for.
        QCOMPARE(taskNames(run.queue()).size(), merge ? 3 : 2);
    }
}

void TestConversionRunPlan::filterMergeCommand()
{
    // Method 1 is the filter based way.
    settings()->setMergeMethod(1);
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("a.wav"))));
    QVERIFY(rows.add(makeMp3Media(source("b.wav"))));
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, true));
    // The merge is the third task, after both parts.
    const ZuFFHelper::ZuFFAsyncTask *merge = run.queue()->taskAt(2);
    // Each input gets its own -i, and the filter resets timestamps before concat joins two
    // audio-only streams into [a].
    QCOMPARE(
        merge->command().arguments(),
        QString("-noautorotate -i %1 -noautorotate -i %2 -filter_complex "
                "[0:a]asetpts=PTS-STARTPTS[a0];[1:a]asetpts=PTS-STARTPTS[a1];[a0][a1]concat=n=2:v=0:a=1[a] "
                "-map [a] -threads 0 -strict experimental -max_muxing_queue_size 9999 %3")
            .arg(outPath("a.mp3"), outPath("b.mp3"), outPath("Merged.mp3"))
            .split(' '));
    QVERIFY2(!QFile::exists(run.listFilePath()), "only the demuxer way writes the list");
}

void TestConversionRunPlan::concatListLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    // A blank needs no escaping inside the single quotes.
    QTest::newRow("plain") << "a b.mp3"
                           << "file 'a b.mp3'\n";
    // A quote ends the quoted text, adds an escaped quote and opens a new one: "it's" becomes
    // 'it'\''s'.
    QTest::newRow("quote") << "it's.mp3"
                           << "file 'it'\\''s.mp3'\n";
    // Each of the two quotes is replaced in the same way.
    QTest::newRow("two quotes") << "''.mp3"
                                << "file ''\\'''\\''.mp3'\n";
    // A backslash inside the quotes is kept as it is.
    QTest::newRow("backslash stays literal") << "a\\b.mp3"
                                             << "file 'a\\b.mp3'\n";
}

void TestConversionRunPlan::concatListLine()
{
    QFETCH(QString, name);
    QTEST(ZuConversionRun::concatListLine(name), "line");
}

void TestConversionRunPlan::dvdSkipBits_data()
{
    // Each row gives the DVD mode, whether chapter c2 is enabled, whether the dialog is shown, the
    // tasks expected and the DVD questions expected.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("chapterTwoEnabled");
    QTest::addColumn<bool>("showDialog");
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<int>("dvdQuestions");
    // Mode 1 plans the title only, mode 2 the chapters only, mode 0 both.
    QTest::newRow("title only") << 1 << true << true << QStringList{"t.mp3"} << 1;
    QTest::newRow("chapters only") << 2 << true << true << QStringList{"c1.mp3", "c2.mp3"} << 1;
    QTest::newRow("both") << 0 << true << true << QStringList{"t.mp3", "c1.mp3", "c2.mp3"} << 1;
    // With the dialog off the mode from the settings is used without asking.
    QTest::newRow("both, no dialog") << 0 << true << false << QStringList{"t.mp3", "c1.mp3", "c2.mp3"} << 0;
    // With c2 disabled, mode 1 is expected to plan c1 alone without asking.
    QTest::newRow("a chapter disabled") << 1 << false << true << QStringList{"c1.mp3"} << 0;
}

void TestConversionRunPlan::dvdSkipBits()
{
    QFETCH(int, mode);
    QFETCH(bool, chapterTwoEnabled);
    QFETCH(bool, showDialog);
    settings()->setDvdConversionMode(mode);
    settings()->setShowDvdConversionModeChooseDialogBeforeConvert(showDialog);

    Rows rows;
    QVERIFY(addDvdTitle(rows, {"c1", "c2"}));
    // media[2] is chapter c2 (see addDvdTitle).
    rows.media[2]->setEnabled(chapterTwoEnabled, false);

    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, false));
    QTEST(taskNames(run.queue()), "tasks");
    QTEST(asker.dvdQuestions, "dvdQuestions");
    for (const ZuMedia *media : qAsConst(rows.media)) {
        // No row keeps the skip mark once planning is done.
        QCOMPARE(media->conversionFlags() & ConversionFlagSkipNextRun, 0);
    }
}

void TestConversionRunPlan::dvdDialogRefusedStartsNothing()
{
    Rows rows;
    ZuMedia *title = addDvdTitle(rows, {"c"});
    QVERIFY(title);
    ZuMedia *chapter = rows.media.last();

    ZuScriptedAsker asker;
    // The DVD dialog is declined.
    asker.dvdAccepted = false;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(!run.plan(rows.list, rows.media, false));
    QCOMPARE(asker.dvdQuestions, 1);
    QVERIFY(asker.errors.isEmpty());
    QVERIFY(!run.queue());
    // A declined dialog sets no flag on the chapter.
    QCOMPARE(chapter->conversionFlags(), 0);

    // A start abandoned after the marks leaves none behind for the next start.
    touch(outPath("t.mp3"));
    settings()->setDvdConversionMode(1);
    asker.dvdAccepted = true;
    asker.answers << Answer::Cancel;
    ZuConversionRun cancelled(settings(), &asker);
    QVERIFY(!cancelled.plan(rows.list, rows.media, false));
    QCOMPARE(asker.questions, QStringList{"t.mp3"});
    // The cancelled start leaves no skip mark on title or chapter.
    QCOMPARE(title->conversionFlags() & ConversionFlagSkipNextRun, 0);
    QCOMPARE(chapter->conversionFlags() & ConversionFlagSkipNextRun, 0);
}

void TestConversionRunPlan::watermarkPicturesLiveOnlyDuringTheRun()
{
    Rows rows;
    ZuMedia *media = rows.add(makeMp3Media(source("a.wav")));
    QVERIFY(media);
    ZuVideoEditingSettings edits = media->videoEditingSettings();
    // A text watermark is given a picture path by the editing settings; that path is checked here.
    edits.setWatermarkType(WatermarkText);
    edits.setWatermarkText("Kelvaro");
    media->setVideoEditingSettings(edits, false, false);
    const QString picture = media->videoEditingSettings().watermarkImageFilePath();
    QVERIFY(!picture.isEmpty());

    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, false));
    // Planning only plans; the picture is not written yet.
    QVERIFY2(!QFile::exists(picture), "nothing is written while planning");
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> queue(run.takeQueue());
    // Taking the queue writes the picture, so it exists for the tasks.
    QVERIFY(QFile::exists(picture));

    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    QSignalSpy finished(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished);
    queue->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QVERIFY2(!QFile::exists(picture), "the clean-up removes the picture when the run ends");
}

void TestConversionRunPlan::cleanUpRemovesPartsOnlyAfterAMerge_data()
{
    // The steps of the merge task; the parts end well unless the row says otherwise.
    QTest::addColumn<QString>("mergeSteps");
    // Whether the second part fails, whether the merge is stopped while running, and the files
    // expected in the output folder.
    QTest::addColumn<bool>("partFails");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("merged") << "end" << false << false << QStringList{"Merged.mp3"};
    // A failed merge leaves both parts in place.
    QTest::newRow("merge failed") << "exit:1" << false << false << QStringList{"a.mp3", "b.mp3"};
    QTest::newRow("merge stopped") << "sleep:60" << false << true << QStringList{"a.mp3", "b.mp3"};
    // When b's part fails only a.mp3 remains, and the merge does not count as successful.
    QTest::newRow("a part failed") << "end" << true << false << QStringList{"a.mp3"};
}

void TestConversionRunPlan::cleanUpRemovesPartsOnlyAfterAMerge()
{
    QFETCH(QString, mergeSteps);
    QFETCH(bool, partFails);
    QFETCH(bool, stop);
    Rows rows;
    QVERIFY(rows.add(makeMp3Media(source("a.wav"))));
    QVERIFY(rows.add(makeMp3Media(source("b.wav"))));
    // One task at a time, so that each starts with its own steps.
    settings()->setMaxSimultanousRunningConvertTasks(1);
    ZuScriptedAsker asker;
    ZuConversionRun run(settings(), &asker);
    QVERIFY(run.plan(rows.list, rows.media, true));
    // The list path is read before the queue is taken, to check afterwards that it is gone.
    const QString list = run.listFilePath();
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> queue(run.takeQueue());

    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    // The fake's steps come from the environment when it starts: each task's are set as
    // it is about to start it. It writes nothing; a finished task puts its empty file in place.
    const auto stepsOf = [&](int p_index) -> QByteArray {
        if (p_index == 2) {
            return mergeSteps.toUtf8();
        }
        // Index 1 is b's part, the one that fails in the "a part failed" row.
        return p_index == 1 && partFails ? "exit:1" : "";
    };
    connect(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskStateChanged, this,
            [&](ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                if (p_state == ZuFFHelper::StartRequested) {
                    qputenv("KELVARO_FAKE_STEPS", stepsOf(p_task->index()));
                }
            });
    QSignalSpy finished(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished);
    queue->start();
    if (stop) {
        // The stop is sent only once the merge task is running.
        QTRY_VERIFY_WITH_TIMEOUT(queue->taskAt(2)->state() == ZuFFHelper::Running, 30000);
        queue->stop();
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    // The list is removed in every case.
    QVERIFY(!QFile::exists(list));
    QTEST(QDir(m_out).entryList(QDir::Files | QDir::Hidden | QDir::System), "left");
    // The merge counts as successful only when its steps end well and no part failed.
    QCOMPARE(queue->taskAt(2)->wasSuccessful(), mergeSteps == "end" && !partFails);
}

// Test entry point defined by tests/support/ZuTestMain.h.
KELVARO_TEST_MAIN(TestConversionRunPlan)
#include "tst_conversionrunplan.moc"
