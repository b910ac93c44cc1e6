// The names a conversion run makes and the files it keeps from being written over.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFOutputNames.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

namespace {

// FAT and exFAT report this many bytes, but take 255 UTF-16 units.
constexpr int kFatReport = 1530;

// Builds names of a known size in both measures: 255 copies of "x" are 255 UTF-8 bytes and 255
// UTF-16 units, while 127 copies of kAcute are 254 bytes but only 127 units.
QString repeated(const QString &p_text, int p_count)
{
    return p_text.repeated(p_count);
}

// U+1D11E, two UTF-16 units and four bytes.
const QString kClef = QString::fromUcs4(U"\U0001D11E");
// U+00E9 is one UTF-16 unit and two UTF-8 bytes, so counts of it tell a byte limit apart from a
// unit limit.
const QString kAcute = QString(QChar(0xe9));

} // namespace

// Each row gets a fresh temporary folder from init, which Qt Test runs before every row of every
// test function, so the files one row makes never reach the next.
class TestFFOutputNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void fits_data();
    void fits();
    void fitted_data();
    void fitted();
    void numberedName_data();
    void numberedName();
    void unfinishedName_data();
    void unfinishedName();
    void madeNamesStayWithinTheLimits_data();
    void madeNamesStayWithinTheLimits();
    void canWrite_data();
    void canWrite();
    void isFileName_data();
    void isFileName();
    void maximumNameBytes();
    void takenFiles_data();
    void takenFiles();
    void nothingThereIsNoFile();

private:
    QString path(const QString &p_name) const { return m_dir->filePath(p_name); }

    // A new folder is assigned in init for each row, and this destroys the old QTemporaryDir,
    // which removes the old folder together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFFOutputNames::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The limit is the byte count a folder reports; a limit under 255 is used as it stands, and the
// FAT rows expect a larger report to allow no more than 255 bytes.
void TestFFOutputNames::fits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short") << "Song.mp3" << 255 << true;
    QTest::newRow("255 bytes") << repeated("x", 255) << 255 << true;
    QTest::newRow("256 bytes") << repeated("x", 256) << 255 << false;
    QTest::newRow("254 bytes of two-byte characters") << repeated(kAcute, 127) << 255 << true;
    QTest::newRow("256 bytes of two-byte characters") << repeated(kAcute, 128) << 255 << false;
    // 63 clefs are 252 bytes in 126 units, and one more clef makes 256 bytes.
    QTest::newRow("252 bytes outside the basic plane") << repeated(kClef, 63) << 255 << true;
    QTest::newRow("256 bytes outside the basic plane") << repeated(kClef, 64) << 255 << false;
    // 31 bytes against a limit of 30 do not fit.
    QTest::newRow("a folder that takes less") << repeated("x", 31) << 30 << false;
    // What FAT reports is no licence for longer names.
    QTest::newRow("FAT, 255 units") << repeated("x", 255) << kFatReport << true;
    QTest::newRow("FAT, 256 units") << repeated("x", 256) << kFatReport << false;
    // 250 kAcute are only 250 UTF-16 units but 500 bytes, so a report of 1530 still refuses them,
    // as madeNamesStayWithinTheLimits also checks.
    QTest::newRow("FAT, 250 two-byte characters") << repeated(kAcute, 250) << kFatReport << false;
}

void TestFFOutputNames::fits()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    QTEST(ZuFFOutputNames::fits(name, limit), "fits");
}

// Only the base is cut, from its end and by whole characters, and the rest is kept whole.
void TestFFOutputNames::fitted_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("fits whole") << "Song"
                                << "_1.mp3" << 255 << "Song_1.mp3";
    // 251 + 6 = 257 bytes, so two "x" go: 249 + 6 = 255.
    QTest::newRow("base shortened") << repeated("x", 251) << "_1.mp3" << 255 << repeated("x", 249) + "_1.mp3";
    // Whole characters go: one two-byte character more would be 256 bytes.
    QTest::newRow("two-byte characters")
        << repeated(kAcute, 127) << ".mp3" << 255 << repeated(kAcute, 125) + ".mp3";
    // A character outside the basic plane is never cut in half.
    QTest::newRow("outside the basic plane")
        << repeated(kClef, 63) << "_1" << 255 << repeated(kClef, 63) + "_1";
    // 252 bytes of clefs and 3 bytes of "_12" are exactly 255, so nothing goes.
    QTest::newRow("outside the basic plane, to the byte")
        << repeated(kClef, 63) << "_12" << 255 << repeated(kClef, 63) + "_12";
    // 252 + 5 = 257 bytes, and dropping one whole clef frees four bytes, giving 248 + 5 = 253,
    // where splitting it would leave a lone surrogate.
    QTest::newRow("outside the basic plane, one goes")
        << repeated(kClef, 63) << "_1234" << 255 << repeated(kClef, 62) + "_1234";
    // 1530 acts as 255 bytes here: 260 + 4 is cut to 251 + 4 = 255.
    QTest::newRow("FAT report") << repeated("x", 260) << ".mp3" << kFatReport << repeated("x", 251) + ".mp3";
    // The rest alone is 256 bytes, so no length of base can help and the answer is an empty
    // string.
    QTest::newRow("rest too long") << "a" << repeated("x", 256) << 255 << "";
}

void TestFFOutputNames::fitted()
{
    QFETCH(QString, base);
    QFETCH(QString, rest);
    QFETCH(int, limit);
    QTEST(ZuFFOutputNames::fitted(base, rest, limit), "fitted");
}

// The name is the base, "_" and the number, then a dot and the extension; an empty extension adds
// no dot, and dots inside the base stay as they are.
void TestFFOutputNames::numberedName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("numbered");
    QTest::newRow("first") << "Song"
                           << "mp3" << 1 << 255 << "Song_1.mp3";
    QTest::newRow("no extension") << "Merged"
                                  << "" << 12 << 255 << "Merged_12";
    QTest::newRow("dots in the base") << "a.b"
                                      << "flac" << 2 << 255 << "a.b_2.flac";
    // A 251-byte name with "_1" and the extension would be 257 bytes.
    QTest::newRow("251 bytes") << repeated("x", 251) << "mp3" << 1 << 255 << repeated("x", 249) + "_1.mp3";
    // 125 kAcute are 250 bytes, and with "_3.mp3" they make 256, so one character goes: 248 + 6 =
    // 254.
    QTest::newRow("two-byte characters")
        << repeated(kAcute, 125) << "mp3" << 3 << 255 << repeated(kAcute, 124) + "_3.mp3";
    // The cut is the same as under 255, since a report of 1530 allows no more bytes.
    QTest::newRow("FAT report") << repeated("x", 251) << "mp3" << 1 << kFatReport
                                << repeated("x", 249) + "_1.mp3";
}

void TestFFOutputNames::numberedName()
{
    QFETCH(QString, base);
    QFETCH(QString, extension);
    QFETCH(int, number);
    QFETCH(int, limit);
    QTEST(ZuFFOutputNames::numberedName(base, extension, number, limit), "numbered");
}

// ".unfinished" goes before the last dot, and from try 2 on a dash and the try number follow it. A
// name whose only dot leads it counts as having no extension. When shortened, 250 "x" with ".mp3"
// keep 240: 240 + 11 + 4 = 255. Under a limit of 31, 8 kAcute stay: 16 + 15 = 31.
void TestFFOutputNames::unfinishedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("unfinished");
    QTest::newRow("first") << "Song.mp3" << 1 << 255 << "Song.unfinished.mp3";
    // Try 3 adds "-3" after the marker, while try 1 adds nothing.
    QTest::newRow("later tries") << "Song.mp3" << 3 << 255 << "Song.unfinished-3.mp3";
    QTest::newRow("last dot") << "a.b.flac" << 1 << 255 << "a.b.unfinished.flac";
    QTest::newRow("no extension") << "Merged" << 1 << 255 << "Merged.unfinished";
    QTest::newRow("leading dot only") << ".ogg" << 1 << 255 << ".ogg.unfinished";
    // Too long a name would fail on every file system: the base name gives way.
    QTest::newRow("shortened") << QString(250, 'x') + ".mp3" << 1 << 255
                               << QString(240, 'x') + ".unfinished.mp3";
    // Shortened by whole characters: "é" takes two bytes.
    QTest::newRow("shortened, multi-byte")
        << QString(20, QChar(0xe9)) + ".mp3" << 1 << 31 << QString(8, QChar(0xe9)) + ".unfinished.mp3";
    // A stick reports 1530 bytes and takes 255 UTF-16 units: a 250-character name
    // written fine before must still find an unfinished name there.
    QTest::newRow("FAT report") << QString(250, 'x') + ".mp3" << 1 << kFatReport
                                << QString(240, 'x') + ".unfinished.mp3";
    // ".unfinished-2.mp3" is 17 bytes, so 120 kAcute would make 257 and one goes: 238 + 17 = 255.
    QTest::newRow("FAT report, two-byte characters")
        << repeated(kAcute, 120) + ".mp3" << 2 << kFatReport << repeated(kAcute, 119) + ".unfinished-2.mp3";
}

void TestFFOutputNames::unfinishedName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(int, limit);
    QTEST(ZuFFOutputNames::unfinishedName(name, number, limit), "unfinished");
}

// Builds 36 rows from three limits, four characters of one, two, four and three UTF-8 bytes, and
// three lengths; the row name shows the first code point from toUcs4.
void TestFFOutputNames::madeNamesStayWithinTheLimits_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("limit");
    for (const int limit : {255, kFatReport, 100}) {
        for (const QString &character : {QString("x"), kAcute, kClef, QString(QChar(0x4e2d))}) {
            for (const int count : {60, 125, 250}) {
                QTest::addRow("%d x U+%04X, %d", count, character.toUcs4().at(0), limit)
                    << repeated(character, count) << limit;
            }
        }
    }
}

// Each row makes four names through both makers, one with a seven-digit number and one with a
// four-digit try to take the most room, and checks every name against 255 units and the byte
// limit.
void TestFFOutputNames::madeNamesStayWithinTheLimits()
{
    QFETCH(QString, base);
    QFETCH(int, limit);
    // A report above 255 still allows only 255 bytes, and a report of 100 allows 100.
    const int bytes = std::min(limit, 255);
    const QStringList made{ZuFFOutputNames::numberedName(base, "mp3", 1, limit),
                           ZuFFOutputNames::numberedName(base, "", 1000000, limit),
                           ZuFFOutputNames::unfinishedName(base + ".mp3", 1, limit),
                           ZuFFOutputNames::unfinishedName(base + ".flac", 1000, limit)};
    for (const QString &name : made) {
        QVERIFY(!name.isEmpty());
        QVERIFY2(name.size() <= 255, qPrintable(QString::number(name.size())));
        // QFile::encodeName gives the bytes that the file system receives for the name.
        QVERIFY2(QFile::encodeName(name).size() <= bytes, qPrintable(QString::number(name.size())));
        // Shortened at the end of the base: what stays of it is its start, whole characters.
        QVERIFY(!name.at(0).isLowSurrogate());
        // The base is one repeated character with no "_" or ".", so the first match is where the
        // maker's own suffix starts, and everything before it is what stayed of the base.
        const int end = name.indexOf(QRegularExpression("(_\\d+|\\.unfinished)"));
        QVERIFY(end > 0);
        // What stays must be the start of the base and must not end on a high surrogate, so a
        // four-byte character is either kept or dropped whole.
        QVERIFY2(base.startsWith(name.left(end)) && !name.at(end - 1).isHighSurrogate(), qPrintable(name));
    }
}

// The name itself must fit: 251 "x" with ".mp3" are 255 bytes, and one more "x" makes 256.
void TestFFOutputNames::canWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("writable");
    QTest::newRow("plain") << "Song.mp3" << true;
    QTest::newRow("255 bytes") << repeated("x", 251) + ".mp3" << true;
    QTest::newRow("256 bytes") << repeated("x", 252) + ".mp3" << false;
    // 126 kAcute are 252 bytes, and with ".mp3" they make 256.
    QTest::newRow("256 bytes of two-byte characters") << repeated(kAcute, 126) + ".mp3" << false;
    // The unfinished name keeps the extension whole, so it must fit beside the marker.
    QTest::newRow("extension too long for the marker") << "a." + repeated("x", 240) << false;
}

void TestFFOutputNames::canWrite()
{
    QFETCH(QString, name);
    QTEST(ZuFFOutputNames::canWrite(name, 255), "writable");
}

// Refused are the empty name, "." and "..", and any name with a slash or a NUL; a leading dash, a
// backslash and a line break are accepted in a name.
void TestFFOutputNames::isFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Song" << true;
    QTest::newRow("leading dash") << "-x" << true;
    QTest::newRow("backslash") << "a\\b" << true;
    QTest::newRow("line break") << "a\nb" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("NUL") << QString("a") + QChar(QChar::Null) << false;
}

void TestFFOutputNames::isFileName()
{
    QFETCH(QString, name);
    QTEST(ZuFFOutputNames::isFileName(name), "valid");
}

// The temporary folder is expected to report 255, and for a path that does not exist the test only
// asks that no larger value comes back.
void TestFFOutputNames::maximumNameBytes()
{
    QCOMPARE(ZuFFOutputNames::maximumNameBytes(m_dir->path()), 255);
    QVERIFY(ZuFFOutputNames::maximumNameBytes(path("missing")) <= 255);
}

// A name counts as taken when it leads to the protected source by a link, or differs from it only
// in letter case, even where no file of that spelling exists.
void TestFFOutputNames::takenFiles_data()
{
    // How the protected source is reached from the output folder.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("asked"); // the output path looked at, in the folder "out"
    QTest::addColumn<bool>("taken");
    QTest::newRow("the source itself") << "same"
                                       << "Song.mp3" << true;
    QTest::newRow("another case") << "same"
                                  << "SONG.mp3" << true;
    QTest::newRow("another name") << "same"
                                  << "Other.mp3" << false;
    QTest::newRow("a hard link to it") << "hard link"
                                       << "Linked.mp3" << true;
    QTest::newRow("a symbolic link to it") << "link in out"
                                           << "Linked.mp3" << true;
    // The source given as a link: the name it resolves to is the source, in any case.
    QTest::newRow("source is a link, its target") << "source is a link"
                                                  << "Song.mp3" << true;
    QTest::newRow("source is a link, its target in another case") << "source is a link"
                                                                  << "song.MP3" << true;
    QTest::newRow("source is a link, a missing name") << "source is a link"
                                                      << "Other.mp3" << false;
}

// Every row starts from out/Song.mp3 as the source. The kind then adds a link or moves the source,
// and source holds what is passed to protect.
void TestFFOutputNames::takenFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, asked);
    QVERIFY(QDir().mkpath(path("out")) && QDir().mkpath(path("src")));
    QString source = path("out/Song.mp3");
    ZuTestFiles::write(source, "source");
    if (kind == "hard link") {
        // The hard link gives the source a second name, out/Linked.mp3, for the same file.
        QCOMPARE(::link(QFile::encodeName(source).constData(),
                        QFile::encodeName(path("out/Linked.mp3")).constData()),
                 0);
    } else if (kind == "link in out") {
        // The source moves to src, so only the symbolic link out/Linked.mp3 leads to it from out.
        source = path("src/Song.mp3");
        QVERIFY(QFile::rename(path("out/Song.mp3"), source));
        QVERIFY(QFile::link(source, path("out/Linked.mp3")));
    } else if (kind == "source is a link") {
        // The protected path is the link in src, and what it resolves to, out/Song.mp3, must count
        // as taken.
        QVERIFY(QFile::link(path("out/Song.mp3"), path("src/link.mp3")));
        source = path("src/link.mp3");
    }
    ZuFFOutputNames names;
    names.protect(source);
    QTEST(names.isTaken(path("out/" + asked)), "taken");
    // After clear, the path that was taken before is free again.
    names.clear();
    QVERIFY(!names.isTaken(path("out/" + asked)));
}

void TestFFOutputNames::nothingThereIsNoFile()
{
    // Two paths where nothing is are not one file, and an output planned where nothing is
    // yet takes its name only.
    QVERIFY(ZuFileSystem::identity(path("a.mp3")) != ZuFileSystem::identity(path("b.mp3")));
    // Even the same missing path twice gives entry identities that do not compare equal.
    QVERIFY(!(ZuFileSystem::entryIdentity(path("a.mp3")) == ZuFileSystem::entryIdentity(path("a.mp3"))));
    ZuFFOutputNames names;
    // Nothing exists at a.mp3, so only its name is taken, and letter case is ignored when names
    // are compared.
    names.take(path("a.mp3"));
    QVERIFY(names.isTaken(path("A.MP3")));
    QVERIFY(!names.isTaken(path("b.mp3")));
    ZuTestFiles::write(path("c.mp3"), "c");
    const ZuFileSystem::FileId file = ZuFileSystem::identity(path("c.mp3"));
    QVERIFY(file == ZuFileSystem::identity(path("c.mp3")));
    // Given the identity of a path where nothing exists, removeIfSame reports false and leaves
    // c.mp3 in place.
    QVERIFY(!ZuFileSystem::removeIfSame(path("c.mp3"), ZuFileSystem::identity(path("b.mp3"))));
    QVERIFY(QFile::exists(path("c.mp3")));
}

KELVARO_TEST_MAIN(TestFFOutputNames)
#include "tst_ffoutputnames.moc"
