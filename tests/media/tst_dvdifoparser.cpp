/*
 * Authors a small DVD with dvdauthor from generated MPEG clips, then checks what ZuDVDIfoParser
 * reads from it through each entry point: a drive, a folder, or one IFO or BUP file. initTestCase
 * builds every disc variant once under a temporary folder: the disc itself, a lower-case copy, a
 * copy with mixed-case suffixes, an empty folder, a folder with an unreadable IFO, and one with no
 * VOBs. The other tests only read these variants, apart from the "parts" copy. authoredTitles
 * records what the XML authors, and expectedLayout renders it in the same text form that layoutOf
 * gives a parsed title, so a single string comparison covers numbers, lengths, files and chapters.
 * The failure rows pin the exact message and detail, and check that either out-parameter may be
 * null.
 */
#include <unistd.h>

#include <memory>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "media/ZuDVDIfoParser.h"
#include "media/ZuDVDInfo.h"
#include "media/ZuMedia.h"
#include "platform/ZuDvdScrambling.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

namespace {

// One second in microseconds, the unit of every duration and chapter time compared here.
constexpr qint64 kSecond = 1000000;

// What the authored disc holds, title by title: its title set, its length in seconds and
// the seconds where its chapters end.
struct AuthoredTitle
{
    int titleSet;
    int seconds;
    // Chapter ends in whole seconds. The last end equals seconds, and a start of 0 is implied for
    // the first chapter.
    QVector<int> chapterEnds;
};

const QVector<AuthoredTitle> &authoredTitles()
{
    // Built once, on first use, as a function-local static. Title 2 has chapter marks at 0 and 1
    // s, so its second chapter runs from 1 s to the 3 s end.
    static const QVector<AuthoredTitle> titles{
        {1, 3, {1, 2, 3}}, // title 1: the 3 s clip with chapters at 0, 1 and 2 s
        {1, 3, {1, 3}},    // title 2: another 3 s clip with chapters at 0 and 1 s
        {2, 2, {2}},       // title 3: the 2 s clip alone in the second title set
        {3, 3, {3}},       // title 4: the 3 s clip alone in the third title set
    };
    return titles;
}

// "number seconds [VOB files] chapter:start-end/duration ..." with times in microseconds
// and VOB paths relative to p_root, in lower case (mounts may change the case).
QString layoutOf(const ZuDVDTitleInfo &p_title, const QString &p_root)
{
    QStringList vobs;
    for (const QString &file : p_title.vobFiles) {
        // Paths are made relative to the disc root and lower-cased, so a lower-case copy of the
        // disc and the original give the same text.
        vobs << QDir(p_root).relativeFilePath(file).toLower();
    }
    // For example, a title 3 lasting 2 s from a single file renders as "3 2000000
    // [video_ts/vts_02_1.vob]", followed by one entry per chapter.
    QString text =
        QStringLiteral("%1 %2 [%3]").arg(p_title.number).arg(p_title.duration).arg(vobs.join(", "));
    for (const ZuDVDChapterInfo &c : p_title.chapters) {
        text += QStringLiteral(" %1:%2-%3/%4").arg(c.number).arg(c.start).arg(c.end).arg(c.duration);
    }
    return text;
}

QString expectedLayout(int p_number)
{
    // p_number is 1-based, so title 1 is at index 0.
    const AuthoredTitle &title = authoredTitles().at(p_number - 1);
    // The title-set number is padded to two digits, so set 2 gives "vts_02_1.vob". Only the first
    // part of each set is expected, since the authored sets each fit in one VOB.
    QString text = QStringLiteral("%1 %2 [video_ts/vts_%3_1.vob]")
                       .arg(p_number)
                       .arg(title.seconds * kSecond)
                       .arg(title.titleSet, 2, 10, QLatin1Char('0'));
    int start = 0;
    for (int i = 0; i < title.chapterEnds.size(); ++i) {
        const int end = title.chapterEnds.at(i);
        // For title 3, with ends {2}, this appends " 1:0-2000000/2000000". For title 2, with ends
        // {1, 3}, it appends " 1:0-1000000/1000000 2:1000000-3000000/2000000".
        text += QStringLiteral(" %1:%2-%3/%4")
                    .arg(i + 1)
                    .arg(start * kSecond)
                    .arg(end * kSecond)
                    .arg((end - start) * kSecond);
        start = end;
    }
    return text;
}

// The data rows pass these values as int, and read maps each one back to its parser entry point.
enum Entry
{
    EntryWorker = 0,
    EntryDrive = 1,
    EntryFolder = 2,
    EntryIfoFile = 3
};

ZuDVDInfo *read(int p_entry, const QString &p_input, QString *p_message, QString *p_detail)
{
    switch (p_entry) {
    case EntryDrive:
        // Drive, folder and IFO each go to their own entry point. Every other value calls readDvd
        // directly.
        return ZuDVDIfoParser::readDrive(p_input, p_message, p_detail);
    case EntryFolder:
        return ZuDVDIfoParser::readFolder(p_input, p_message, p_detail);
    case EntryIfoFile:
        return ZuDVDIfoParser::readIfoFile(p_input, p_message, p_detail);
    default:
        // A kind none of the entry points uses.
        return ZuDVDIfoParser::readDvd(p_input, 7, p_message, p_detail, "VIDEO_TS", -1, false);
    }
}

// Runs a helper program; a failure is reported unless the caller takes the output.
bool run(const QString &p_program, const QStringList &p_arguments, QString *p_output = nullptr,
         const QProcessEnvironment &p_environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(p_environment);
    // Merged channels put error output into the same text that is reported or handed back.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(p_program, p_arguments);
    // Waits up to 120 s. A timeout, a crash or a non-zero exit code all count as failure.
    const bool finished = process.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (p_output) {
        *p_output = output;
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // When the caller takes the output, the caller decides what to report. Otherwise the
        // failure is logged with its arguments.
        if (!p_output) {
            qWarning().noquote() << p_program << p_arguments.join(' ') << "failed:" << output;
        }
        return false;
    }
    return true;
}

bool copyFolder(const QString &p_from, const QString &p_to)
{
    if (!QDir().mkpath(p_to)) {
        return false;
    }
    // Only plain files are copied, not subfolders. The copy stops at the first file that fails,
    // and QFile::copy fails when the destination already exists.
    const QStringList names = QDir(p_from).entryList(QDir::Files);
    for (const QString &name : names) {
        if (!QFile::copy(QDir(p_from).filePath(name), QDir(p_to).filePath(name))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Every test reads the disc variants that initTestCase writes, and mountedImageThroughReadDrive
// also writes an image and a mount point beside them.
class TestDvdIfoParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsAuthoredDisc_data();
    void readsAuthoredDisc();
    void titlesProbeThroughTheirConcatInput();
    void vobListEndsAtTheFirstMissingPart();
    void failures_data();
    void failures();
    void displayName_data();
    void displayName();
    void mountedImageThroughReadDrive();

private:
    // Resolves a name relative to the temporary folder. Data rows store relative names and the
    // tests resolve them through this.
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }

    QTemporaryDir m_dir;
};

void TestDvdIfoParser::initTestCase()
{
    // Everything below writes into m_dir, so a folder that failed to be created stops the test
    // case here.
    QVERIFY(m_dir.isValid());
    QVERIFY(ZuApplication::instance()->startUp());
    const QString dvdauthor = QStandardPaths::findExecutable("dvdauthor");
    QVERIFY2(!dvdauthor.isEmpty(), "dvdauthor is not installed (scripts/install-deps installs it)");

    // A GOP of exactly one second puts the chapter marks exactly on whole seconds.
    const QStringList dvdVideo{"-target", "pal-dvd", "-g", "25"};
    QVERIFY(ZuTestMedia::generate(path("three.mpg"),
                                  QStringList{"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f",
                                              "lavfi", "-i", "sine=frequency=440", "-t", "3"} +
                                      dvdVideo));
    QVERIFY(ZuTestMedia::generate(path("two.mpg"),
                                  QStringList{"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f",
                                              "lavfi", "-i", "sine=frequency=880", "-t", "2"} +
                                      dvdVideo));
    QVERIFY(ZuTestMedia::generate(path("other.mpg"),
                                  QStringList{"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f",
                                              "lavfi", "-i", "sine=frequency=660", "-t", "3"} +
                                      dvdVideo));
    // Two titles in the first title set, one in each of the others: title and title-set
    // numbers differ from the third title on. Each title of a set starts its timestamps
    // anew, so a probe of the set's files sees the length of its last title: the two
    // titles of the first set last equally long, and the 2 s title stands alone.
    QFile xml(path("disc.xml"));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    // %2 is three.mpg, %3 is two.mpg and %4 is other.mpg. Title 2 is therefore the 3 s other.mpg,
    // and title 4 reuses three.mpg, with no chapter list, in the third set.
    xml.write(QStringLiteral("<dvdauthor dest=\"%1\">\n"
                             " <vmgm/>\n"
                             " <titleset><titles>\n"
                             "  <pgc><vob file=\"%2\" chapters=\"0,0:01,0:02\"/></pgc>\n"
                             "  <pgc><vob file=\"%4\" chapters=\"0,0:01\"/></pgc>\n"
                             " </titles></titleset>\n"
                             " <titleset><titles><pgc><vob file=\"%3\"/></pgc></titles></titleset>\n"
                             " <titleset><titles><pgc><vob file=\"%2\"/></pgc></titles></titleset>\n"
                             "</dvdauthor>\n")
                  .arg(path("disc"), path("three.mpg"), path("two.mpg"), path("other.mpg"))
                  .toUtf8());
    xml.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // dvdauthor is given PAL explicitly through its environment, matching the pal-dvd clips.
    environment.insert("VIDEO_FORMAT", "PAL");
    QVERIFY(run(dvdauthor, {"-x", path("disc.xml")}, nullptr, environment));
    // The third title set's VOB exists only if dvdauthor wrote all three sets.
    QVERIFY(QFile::exists(path("disc/VIDEO_TS/VTS_03_1.VOB")));

    // The same disc as a mount may show it, all in lower case, and with the lower-case
    // suffixes that some tools write.
    const QStringList names = QDir(path("disc/VIDEO_TS")).entryList(QDir::Files);
    QVERIFY(QDir().mkpath(path("lower/video_ts")));
    QVERIFY(QDir().mkpath(path("mixed/VIDEO_TS")));
    for (const QString &name : names) {
        const QString from = path("disc/VIDEO_TS/" + name);
        QVERIFY(QFile::copy(from, path("lower/video_ts/" + name.toLower())));
        const int dot = name.lastIndexOf('.');
        // Only the suffix is lower-cased, so for example VTS_01_0.IFO is copied as VTS_01_0.ifo.
        QVERIFY(QFile::copy(from, path("mixed/VIDEO_TS/" + name.left(dot) + name.mid(dot).toLower())));
    }

    QVERIFY(QDir().mkpath(path("empty")));
    QVERIFY(QDir().mkpath(path("broken/VIDEO_TS")));
    QFile junk(path("broken/VIDEO_TS/VIDEO_TS.IFO"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a VIDEO_TS.IFO that exists but cannot be parsed, which is the
    // "unreadable DVD" failure row.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // Every title's first VOB file is missing.
    QVERIFY(copyFolder(path("disc/VIDEO_TS"), path("novobs/VIDEO_TS")));
    // Removes every VOB while keeping the IFO and BUP files, so the titles can still be read but
    // none has a file to play.
    for (const QString &name : QDir(path("novobs/VIDEO_TS")).entryList({"*.VOB"}, QDir::Files)) {
        QVERIFY(QFile::remove(path("novobs/VIDEO_TS/" + name)));
    }
}

void TestDvdIfoParser::readsAuthoredDisc_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<int>("expectedKind");
    QTest::addColumn<QVector<int>>("expectedTitles");

    const QVector<int> all{1, 2, 3, 4};
    // The disc root, its VIDEO_TS folder and that folder with a trailing slash must all resolve to
    // the same root path.
    QTest::newRow("folder") << int(EntryFolder) << "disc"
                            << "disc" << int(DvdSourceFolder) << all;
    QTest::newRow("VIDEO_TS folder") << int(EntryFolder) << "disc/VIDEO_TS"
                                     << "disc" << int(DvdSourceFolder) << all;
    QTest::newRow("VIDEO_TS folder with a slash") << int(EntryFolder) << "disc/VIDEO_TS/"
                                                  << "disc" << int(DvdSourceFolder) << all;
    QTest::newRow("lower-case folder") << int(EntryFolder) << "lower"
                                       << "lower" << int(DvdSourceFolder) << all;
    QTest::newRow("lower-case video_ts folder") << int(EntryFolder) << "lower/video_ts"
                                                << "lower" << int(DvdSourceFolder) << all;
    QTest::newRow("mount point") << int(EntryDrive) << "disc"
                                 << "disc" << int(DvdSourceDrive) << all;
    QTest::newRow("lower-case mount point") << int(EntryDrive) << "lower"
                                            << "lower" << int(DvdSourceDrive) << all;
    // For an IFO or BUP, the path stays the file itself, and only the titles of that one title set
    // are read.
    QTest::newRow("IFO of the set of two titles")
        << int(EntryIfoFile) << "disc/VIDEO_TS/VTS_01_0.IFO"
        << "disc/VIDEO_TS/VTS_01_0.IFO" << int(DvdSourceIfoFile) << QVector<int>{1, 2};
    QTest::newRow("BUP of the set of two titles")
        << int(EntryIfoFile) << "disc/VIDEO_TS/VTS_01_0.BUP"
        << "disc/VIDEO_TS/VTS_01_0.BUP" << int(DvdSourceIfoFile) << QVector<int>{1, 2};
    QTest::newRow("IFO of the second set holds title 3")
        << int(EntryIfoFile) << "disc/VIDEO_TS/VTS_02_0.IFO"
        << "disc/VIDEO_TS/VTS_02_0.IFO" << int(DvdSourceIfoFile) << QVector<int>{3};
    QTest::newRow("lower-case bup of the third set")
        << int(EntryIfoFile) << "mixed/VIDEO_TS/VTS_03_0.bup"
        << "mixed/VIDEO_TS/VTS_03_0.bup" << int(DvdSourceIfoFile) << QVector<int>{4};
    // Here the expected path is the file as it exists on disk, in lower case, rather than the name
    // that was asked for.
    QTest::newRow("IFO named in upper case in a lower-case folder")
        << int(EntryIfoFile) << "lower/video_ts/VTS_01_0.ifo"
        << "lower/video_ts/vts_01_0.ifo" << int(DvdSourceIfoFile) << QVector<int>{1, 2};
}

void TestDvdIfoParser::readsAuthoredDisc()
{
    QFETCH(int, entry);
    QFETCH(QString, input);
    QFETCH(QString, expectedPath);
    QFETCH(int, expectedKind);
    QFETCH(QVector<int>, expectedTitles);

    QString message = "stale";
    QString detail = "stale";
    const std::unique_ptr<ZuDVDInfo> dvd(read(entry, path(input), &message, &detail));
    QVERIFY2(dvd, qPrintable(message + " / " + detail));
    QCOMPARE(dvd->path, path(expectedPath));
    QCOMPARE(dvd->sourceKind, expectedKind);
    QVERIFY(!dvd->copyProtected);
    // A folder has no volume name to read.
    QCOMPARE(dvd->label, QString());

    // The root is the input's first path segment, for example "disc" for
    // "disc/VIDEO_TS/VTS_01_0.IFO". This makes the VOB paths come out as "video_ts/..." whichever
    // entry point was used.
    const QString root = QFileInfo(path(input.section('/', 0, 0))).absoluteFilePath();
    QStringList layouts;
    QStringList expected;
    for (const ZuDVDTitleInfo &title : dvd->titles) {
        layouts << layoutOf(title, root);
        for (const QString &file : title.vobFiles) {
            // Every listed VOB must exist as a file, not merely appear in the layout.
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        }
    }
    for (int number : expectedTitles) {
        expected << expectedLayout(number);
    }
    // The layouts are joined so that a mismatch shows every title at once.
    QCOMPARE(layouts.join('\n'), expected.join('\n'));
}

void TestDvdIfoParser::titlesProbeThroughTheirConcatInput()
{
    const std::unique_ptr<ZuDVDInfo> dvd(ZuDVDIfoParser::readFolder(path("disc")));
    QVERIFY(dvd);
    QCOMPARE(dvd->titles.size(), authoredTitles().size());
    for (const ZuDVDTitleInfo &title : dvd->titles) {
        // The concat URL joins the title's VOB files with '|', and ffmpeg opens such a URL as one
        // input.
        QCOMPARE(title.concatUrl(), "concat:" + title.vobFiles.join('|'));
        QString error;
        const std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(title.concatUrl(), &error, true));
        QVERIFY2(media, qPrintable(QString("title %1: %2").arg(title.number).arg(error)));
        QCOMPARE(media->location(), title.concatUrl());
        // A title read from another title set's files would have another length.
        QVERIFY2(qAbs(media->duration() - title.duration) < kSecond / 4,
                 qPrintable(QString("title %1 lasts %2 us, its files %3 us")
                                .arg(title.number)
                                .arg(title.duration)
                                .arg(media->duration())));
    }
}

void TestDvdIfoParser::vobListEndsAtTheFirstMissingPart()
{
    const QString folder = path("parts/VIDEO_TS");
    QVERIFY(copyFolder(path("disc/VIDEO_TS"), folder));
    // A second part, a gap and a fourth part for the first title set; the second title
    // set loses its only part.
    QVERIFY(QFile::copy(folder + "/VTS_02_1.VOB", folder + "/VTS_01_2.VOB"));
    QVERIFY(QFile::copy(folder + "/VTS_02_1.VOB", folder + "/VTS_01_4.VOB"));
    QVERIFY(QFile::remove(folder + "/VTS_02_1.VOB"));

    const std::unique_ptr<ZuDVDInfo> dvd(ZuDVDIfoParser::readFolder(path("parts")));
    QVERIFY(dvd);
    QStringList numbers;
    for (const ZuDVDTitleInfo &title : dvd->titles) {
        numbers << QString::number(title.number);
    }
    // Title 3 is dropped because its set has no first part. The remaining titles keep their
    // authored numbers rather than being renumbered.
    QCOMPARE(numbers.join(','), QString("1,2,4"));
    const QStringList firstSet{folder + "/VTS_01_1.VOB", folder + "/VTS_01_2.VOB"};
    // The list stops at part 2 because part 3 is missing, so part 4 is never reached.
    QCOMPARE(dvd->titles.at(0).vobFiles, firstSet);
    // Titles sharing a title set share its files.
    QCOMPARE(dvd->titles.at(1).vobFiles, firstSet);
    QCOMPARE(dvd->titles.at(0).concatUrl(), QString("concat:%1/VTS_01_1.VOB|%1/VTS_01_2.VOB").arg(folder));
    QCOMPARE(dvd->titles.at(2).vobFiles, QStringList{folder + "/VTS_03_1.VOB"});
}

void TestDvdIfoParser::failures_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("input"); // "@" stands for the test's folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");

    const QString invalidDrive = "Failed to read DVD. Invalid DVD drive.";
    const QString invalidLetter = "Invalid DVD drive letter.";
    const QString noVideoTs = "DVD VIDEO_TS path does not exist.";
    const QString noTitles = "Failed to add DVD. Error while reading titles.";
    const QString badName =
        "Failed to read DVD IFO file. Invalid filename. Expecting for example VTS_01_0.IF or VTS_01_0.BUP";
    const QString badNameDetail = "Invalid filename. Format is VTS_<title set nr>_0.[IFO|BUP]";
    const QString wrongExtension =
        "Failed to read DVD IFO file. Wrong file extension, only *.IFO or *.BUP allowed.";
    const QString fileNotFound = "Failed to read IFO/BUP file.\nFile not found.";

    // Inputs that are empty, bare letters, a missing folder or a file all get the same
    // invalid-drive message and detail.
    QTest::newRow("drive: empty") << int(EntryDrive) << "" << invalidDrive << invalidLetter;
    QTest::newRow("drive: a letter") << int(EntryDrive) << "D" << invalidDrive << invalidLetter;
    QTest::newRow("drive: two letters") << int(EntryDrive) << "DE" << invalidDrive << invalidLetter;
    QTest::newRow("drive: missing folder") << int(EntryDrive) << "@/nothing" << invalidDrive << invalidLetter;
    QTest::newRow("drive: a file") << int(EntryDrive) << "@/disc/VIDEO_TS/VTS_01_1.VOB" << invalidDrive
                                   << invalidLetter;
    QTest::newRow("drive: no DVD") << int(EntryDrive) << "@/empty"
                                   << "Failed to read DVD. No valid DVD found in drive." << noVideoTs;
    QTest::newRow("folder: empty") << int(EntryFolder) << ""
                                   << "Failed to read DVD. Invalid DVD folder."
                                   << "Empty DVD folder.";
    QTest::newRow("folder: missing") << int(EntryFolder) << "@/nothing"
                                     << "Failed to read DVD. No valid DVD folder found." << noVideoTs;
    QTest::newRow("folder: without a DVD") << int(EntryFolder) << "@/empty"
                                           << "Failed to read DVD. No valid DVD folder found." << noVideoTs;
    // An empty expected detail also checks that the parser overwrote the "stale" value.
    QTest::newRow("folder: unreadable DVD") << int(EntryFolder) << "@/broken"
                                            << "Failed to read DVD."
                                            << "";
    QTest::newRow("folder: every first VOB missing") << int(EntryFolder) << "@/novobs" << noTitles << "";
    QTest::newRow("IFO: empty") << int(EntryIfoFile) << ""
                                << "Failed to read DVD IFO file. Invalid path."
                                << "Empty ifo file path.";
    QTest::newRow("IFO: a VOB file") << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_01_1.VOB" << wrongExtension
                                     << "Wrong file extension.";
    QTest::newRow("IFO: no suffix") << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_01_0" << wrongExtension
                                    << "Wrong file extension.";
    QTest::newRow("IFO: lower-case name")
        << int(EntryIfoFile) << "@/disc/VIDEO_TS/vts_03_0.IFO" << badName << badNameDetail;
    QTest::newRow("IFO: one digit") << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_3_0.IFO" << badName
                                    << badNameDetail;
    QTest::newRow("IFO: a VOB number")
        << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_03_1.IFO" << badName << badNameDetail;
    QTest::newRow("IFO: a letter for a digit")
        << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_0A_0.IFO" << badName << badNameDetail;
    QTest::newRow("IFO: the menu's file")
        << int(EntryIfoFile) << "@/disc/VIDEO_TS/VIDEO_TS.IFO" << badName << badNameDetail;
    // This row spells its message out in full rather than using badName, because its text is not
    // the same.
    QTest::newRow("IFO: title set 0")
        << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_00_0.IFO"
        << "Failed to read DVD IFO file. Invalid filename. Expecting for example VTS_01_0.IFO or VTS_01_0.BUP"
        << "Invalid title set number in filename.";
    QTest::newRow("IFO: missing folder")
        << int(EntryIfoFile) << "@/nothing/VTS_01_0.IFO" << fileNotFound << noVideoTs;
    QTest::newRow("IFO: missing file") << int(EntryIfoFile) << "@/disc/VIDEO_TS/VTS_05_0.IFO" << fileNotFound
                                       << "DVD IFO/BUP file does not exist.";
    QTest::newRow("IFO: the set's first VOB missing")
        << int(EntryIfoFile) << "@/novobs/VIDEO_TS/VTS_01_0.IFO" << noTitles << "";
    // EntryWorker goes through readDvd directly, with no drive, folder or IFO checks in front of
    // it.
    QTest::newRow("unknown kind") << int(EntryWorker) << "@/nothing"
                                  << "Failed to read DVD. DVD location does not exist." << noVideoTs;
}

void TestDvdIfoParser::failures()
{
    QFETCH(int, entry);
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    // Replaces '@' with the temporary folder's path, so the data rows need no absolute paths.
    input.replace('@', m_dir.path());

    // The "stale" seeds show that the parser writes both out-parameters on failure, including when
    // the value it writes is empty.
    QString gotMessage = "stale";
    QString gotDetail = "stale";
    std::unique_ptr<ZuDVDInfo> dvd(read(entry, input, &gotMessage, &gotDetail));
    QVERIFY(!dvd);
    QCOMPARE(gotMessage, message);
    QCOMPARE(gotDetail, detail);

    // Either out-parameter may be left out.
    gotMessage.clear();
    dvd.reset(read(entry, input, &gotMessage, nullptr));
    QVERIFY(!dvd);
    QCOMPARE(gotMessage, message);
    gotDetail = "stale";
    dvd.reset(read(entry, input, nullptr, &gotDetail));
    QVERIFY(!dvd);
    QCOMPARE(gotDetail, detail);
    dvd.reset(read(entry, input, nullptr, nullptr));
    QVERIFY(!dvd);
}

void TestDvdIfoParser::displayName_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // With a label, the name is "label (path)". Without one, it is the path alone.
    QTest::newRow("label") << "MOVIE"
                           << "/media/cdrom"
                           << "MOVIE (/media/cdrom)";
    QTest::newRow("no label") << ""
                              << "/media/cdrom"
                              << "/media/cdrom";
    QTest::newRow("IFO file") << "Holiday 2009"
                              << "/home/u/dvd/VIDEO_TS/VTS_01_0.IFO"
                              << "Holiday 2009 (/home/u/dvd/VIDEO_TS/VTS_01_0.IFO)";
}

void TestDvdIfoParser::displayName()
{
    QFETCH(QString, label);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    ZuDVDInfo dvd;
    dvd.label = label;
    dvd.path = path;
    QCOMPARE(dvd.displayName(), expected);
}

void TestDvdIfoParser::mountedImageThroughReadDrive()
{
    // Loop-mounting needs root. Other users skip this test rather than fail it.
    if (geteuid() != 0) {
        QSKIP("Mounting a disc image needs root; the mounted-disc reading is left untested here.");
    }
    const QString genisoimage = QStandardPaths::findExecutable("genisoimage");
    QVERIFY2(!genisoimage.isEmpty(), "genisoimage is not installed (scripts/install-deps installs it)");
    // -V sets the volume label, which readDrive must report back as label.
    QVERIFY(run(genisoimage,
                {"-quiet", "-dvd-video", "-V", "KELVARO_TEST", "-o", path("disc.iso"), path("disc")}));
    const QString mountPoint = path("mnt");
    QVERIFY(QDir().mkpath(mountPoint));
    QString output;
    // The output is taken, so run stays silent, and the skip message shows why mounting failed.
    if (!run("mount", {"-o", "loop,ro", path("disc.iso"), mountPoint}, &output)) {
        QSKIP(qPrintable("This machine cannot loop-mount a disc image, so a mounted disc is not read: " +
                         output.trimmed()));
    }
    // The destructor unmounts when the test returns by any path, including a failed QVERIFY, so
    // the mount never outlives the test.
    struct Unmount
    {
        QString folder;
        ~Unmount() { run("umount", {folder}); }
    } unmount{mountPoint};

    // The mount point must resolve to a /dev device, as a real drive would.
    QVERIFY(ZuDvdScrambling::deviceOf(mountPoint).startsWith("/dev/"));
    QString message;
    const std::unique_ptr<ZuDVDInfo> dvd(ZuDVDIfoParser::readDrive(mountPoint, &message));
    QVERIFY2(dvd, qPrintable(message));
    QCOMPARE(dvd->path, mountPoint);
    QCOMPARE(dvd->sourceKind, int(DvdSourceDrive));
    QCOMPARE(dvd->label, QString("KELVARO_TEST"));
    QCOMPARE(dvd->displayName(), "KELVARO_TEST (" + mountPoint + ")");
    QStringList layouts;
    QStringList expected;
    for (const ZuDVDTitleInfo &title : dvd->titles) {
        layouts << layoutOf(title, mountPoint);
        // Expected layouts are built from the parsed title numbers, so the count check below
        // catches any title that is missing or extra.
        expected << expectedLayout(title.number);
    }
    QCOMPARE(layouts.size(), authoredTitles().size());
    QCOMPARE(layouts.join('\n'), expected.join('\n'));
}

KELVARO_TEST_MAIN(TestDvdIfoParser)
#include "tst_dvdifoparser.moc"
