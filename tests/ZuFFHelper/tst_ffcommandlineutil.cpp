/*
 * Exercises ZuFFCommandLineUtil, the command line helpers around the FFmpeg libraries. Its jobs
 * are splitting a wide command line into a UTF-8 argv, quoting arguments so they split back, and
 * parsing numbers, times and log levels. It also routes library options to codec, format and
 * scaler dictionaries, groups options by input and output file, filters codec options per stream,
 * finds presets, stores per-stream values, reads display rotation and writes FFREPORT reports.
 * Several errors record an exit request with a code that the test reads back instead of ending the
 * process, and ZuFFLogCapture collects the log text that rows compare against. The report test
 * reruns this same binary, and main sends it to runReportChild when KELVARO_REPORT_CHILD is set.
 */
#include "ZuFFHelper/ZuFFCommandLineUtil.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/ZuFFLogCapture.h"
#include "tests/support/ZuTestMain.h"

using ZuFFHelper::ZuFFCommandLineUtil;
using ZuFFHelper::ZuFFOptionDef;
using ZuFFHelper::ZuFFOptionFlag;
using ZuFFHelper::ZuFFOptionGroupDef;
using ZuFFHelper::ZuFFOptionParseContext;

namespace {

// A stream of the given type in a fresh demuxing context, optionally with a display matrix
// of that rotation.
struct StreamFixture
{
    // Allocates an empty demuxing context and adds one stream to it. An audio stream gets the PCM
    // codec id that codecOptionsForStream is later called with, and any other type gets raw video.
    explicit StreamFixture(AVMediaType type = AVMEDIA_TYPE_VIDEO) : context(avformat_alloc_context())
    {
        stream = avformat_new_stream(context, nullptr);
        stream->codecpar->codec_type = type;
        stream->codecpar->codec_id =
            type == AVMEDIA_TYPE_AUDIO ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_RAWVIDEO;
    }
    // Freeing the context also frees the stream it owns, so stream must not be used once the
    // fixture is gone.
    ~StreamFixture() { avformat_free_context(context); }
    void setRotation(double degrees)
    {
        // Attaches a nine-value display matrix to the stream as side data, which is where
        // displayRotation reads it from.
        auto *matrix = reinterpret_cast<int32_t *>(
            av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        // The matrix's rotation is what av_display_rotation_get reads: the opposite sign of
        // what av_display_rotation_set is given.
        av_display_rotation_set(matrix, -degrees);
    }
    AVFormatContext *context;
    AVStream *stream;
};

// The per-file options of the option-group tests.
struct FileOptions
{
    // Written through the option table's offsets: ss fills start in microseconds, shortest fills
    // the flag and itsonly fills the integer.
    int64_t start = 0;
    bool shortest = false;
    int inputOnly = 0;
};

// A tool with inputs ("-i") and outputs (plain arguments).
struct GroupedTool
{
    GroupedTool()
    {
        // Each per-file option is stored at its offset inside the FileOptions that
        // applyOptionGroup is given, not at a fixed address as -y is.
        auto perFile = [this](const char *name, int flags, size_t offset) {
            ZuFFOptionDef option;
            option.name = name;
            option.flags = flags | ZuFFOptionFlag::Offset | ZuFFOptionFlag::PerFile;
            option.offset = offset;
            option.help = name;
            return option;
        };
        ZuFFOptionDef overwrite;
        overwrite.name = "y";
        overwrite.flags = ZuFFOptionFlag::Boolean;
        overwrite.destination = &overwriteAll;
        overwrite.help = "overwrite";
        // -y is global and writes overwriteAll directly; ss may be given to inputs and outputs,
        // shortest only to outputs and itsonly only to inputs. The default-constructed entry ends
        // the table.
        table = {overwrite,
                 perFile("ss",
                         ZuFFOptionFlag::HasArgument | ZuFFOptionFlag::Time | ZuFFOptionFlag::InputOnly |
                             ZuFFOptionFlag::OutputOnly,
                         offsetof(FileOptions, start)),
                 perFile("shortest", ZuFFOptionFlag::Boolean | ZuFFOptionFlag::OutputOnly,
                         offsetof(FileOptions, shortest)),
                 perFile("itsonly",
                         ZuFFOptionFlag::HasArgument | ZuFFOptionFlag::Int | ZuFFOptionFlag::InputOnly,
                         offsetof(FileOptions, inputOnly)),
                 ZuFFOptionDef()};
    }
    // Frees the previous vector first, so one tool can split several lines. Returns 0 on success
    // or a negative error, as listed in optionGroupErrors.
    int split(const QString &line)
    {
        ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
        ZuFFCommandLineUtil::commandLineToUtf8Argv(line.toStdWString(), &argc, &argv);
        return util.splitIntoOptionGroups(&context, argc, argv, table.data(), groups, 2);
    }
    // The groups are freed before the vector they were split from.
    ~GroupedTool()
    {
        ZuFFCommandLineUtil::freeOptionGroups(&context);
        ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
    }
    // Index 0 is the output group, which has no separator option, so a plain argument closes it.
    // Index 1 is the input group, closed by -i and its argument. The tests read context.groups by
    // these two indices.
    const ZuFFOptionGroupDef groups[2] = {{"output url", nullptr, ZuFFOptionFlag::OutputOnly},
                                          {"input url", "i", ZuFFOptionFlag::InputOnly}};
    // Kelvaro is the program name the report tests look for in file names and headers.
    ZuFFCommandLineUtil util{"Kelvaro", 2020};
    std::vector<ZuFFOptionDef> table;
    bool overwriteAll = false;
    ZuFFOptionParseContext context;
    int argc = 0;
    // The vector from the last split, owned here and released with freeUtf8Argv.
    char **argv = nullptr;
};

} // namespace

class TestFFCommandLineUtil : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void blankLinesGiveNoVector();
    void quotedPathsSplitBackExactly_data();
    void quotedPathsSplitBackExactly();
    void freeingForgetsTheVector();

    void numbers_data();
    void numbers();
    void times_data();
    void times();
    void exitRequestKeepsTheFirstCodeAndCallsBack();
    void logLevel_data();
    void logLevel();
    void quotedReportArgument_data();
    void quotedReportArgument();
    void displayRotation_data();
    void displayRotation();
    void codecOptionsForStream();
    void invalidSpecifierOnAnotherThreadEndsOnlyThatCaller();
    void libraryOptionRouting_data();
    void libraryOptionRouting();
    void report_data();
    void report();
    void optionGroups();
    void optionGroupErrors_data();
    void optionGroupErrors();
    void presetFiles();
    void perStreamValues();

public:
    // The child process of report(): pre-parses its arguments with FFREPORT set, logs, and
    // asks for a second report.
    static int runReportChild(int argc, char **argv);

private:
    static QStringList splitToList(const QString &line, bool *ok = nullptr);
};

// Starts argc and argv at values the call must overwrite, so a count or pointer left unset would
// show. It then copies the words out as UTF-8 and frees the vector; ok, when given, receives
// whether the split produced a vector.
QStringList TestFFCommandLineUtil::splitToList(const QString &line, bool *ok)
{
    int argc = -1;
    char **argv = reinterpret_cast<char **>(1);
    const bool split = ZuFFCommandLineUtil::commandLineToUtf8Argv(line.toStdWString(), &argc, &argv);
    if (ok) {
        *ok = split;
    }
    QStringList words;
    for (int i = 0; i < argc; ++i) {
        words << QString::fromUtf8(argv[i]);
    }
    ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
    return words;
}

void TestFFCommandLineUtil::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    // The rows follow the usual Windows rules: blanks and tabs separate words, quotes group text
    // and may sit inside a word, and backslashes are literal unless they come before a quote.
    QTest::newRow("program, option, quoted path")
        << "ffplay -i \"C:/m\u00fcsic/a b.mp3\"" << QStringList{"ffplay", "-i", "C:/m\u00fcsic/a b.mp3"};
    QTest::newRow("blanks and tabs collapse") << "  a \t b  " << QStringList{"a", "b"};
    QTest::newRow("quote inside a word") << "x\"y z\"w" << QStringList{"xy zw"};
    QTest::newRow("empty quotes are a word") << "p \"\" q" << QStringList{"p", "", "q"};
    QTest::newRow("unterminated quote runs to the end") << "p \"a b" << QStringList{"p", "a b"};
    QTest::newRow("lone backslashes are literal") << "a\\b c\\\\d" << QStringList{"a\\b", "c\\\\d"};
    // Two backslashes before a quote become one backslash, and the quote opens quoting, so the
    // word is a, one backslash, then 'b c'.
    QTest::newRow("2n backslashes then quote toggle") << "a\\\\\"b c\"" << QStringList{"a\\b c"};
    // Three backslashes before a quote become one backslash followed by a literal quote.
    QTest::newRow("2n+1 backslashes then quote is literal") << "a\\\\\\\"b" << QStringList{"a\\\"b"};
    QTest::newRow("trailing backslash") << "dir\\ x" << QStringList{"dir\\", "x"};
    // A character outside the Basic Multilingual Plane must come through as one whole UTF-8
    // character.
    QTest::newRow("non-BMP letter") << "p \"\U0001F3B5.mp3\"" << QStringList{"p", "\U0001F3B5.mp3"};
}

void TestFFCommandLineUtil::split()
{
    QFETCH(QString, line);
    bool ok = false;
    QTEST(splitToList(line, &ok), "words");
    QVERIFY(ok);
}

void TestFFCommandLineUtil::blankLinesGiveNoVector()
{
    // Both the empty line and the line of only blanks and tabs return false, set argc to 0 and
    // argv to null, overwriting the starting values 5 and 1.
    for (const QString &line : {QString(), QString("   \t ")}) {
        int argc = 5;
        char **argv = reinterpret_cast<char **>(1);
        QVERIFY(!ZuFFCommandLineUtil::commandLineToUtf8Argv(line.toStdWString(), &argc, &argv));
        QCOMPARE(argc, 0);
        QVERIFY(!argv);
    }
}

void TestFFCommandLineUtil::quotedPathsSplitBackExactly_data()
{
    QTest::addColumn<QString>("path");
    // Each path, once quoted by quoteArgument, must split back to the same single word after
    // 'ffplay -vn'. The cases cover quotes, backslashes before a quote or at the end, percent
    // signs, a leading dash, a tab and the empty path.
    for (const QString &path : {
             QString("/music/plain.mp3"),
             QString("/music/with blanks/a b.flac"),
             QString("/q/say \"hi\".wav"),
             QString("/q/\"\""),
             QString("/bs/back\\slash.ogg"),
             QString("/bs/ends with backslash\\"),
             QString("/bs/two\\\\"),
             QString("/bs/before quote\\\".mp3"),
             QString("/bs/\\\\\\\"\\"),
             QString("/pct/%1 %2 %%.mp3"),
             QString("-leading dash.mp3"),
             QString("/u/\u65e5\u672c\u8a9e \u00e9t\u00e9 \U0001F3B5.opus"),
             QString("/tab/a\tb"),
             QString(""),
         }) {
        // The empty path gets the row name 'empty'.
        QTest::newRow(qPrintable(path.isEmpty() ? QString("empty") : path)) << path;
    }
}

void TestFFCommandLineUtil::quotedPathsSplitBackExactly()
{
    QFETCH(QString, path);
    const QString line = "ffplay -vn " + ZuFFCommandLineUtil::quoteArgument(path);
    QCOMPARE(splitToList(line), (QStringList{"ffplay", "-vn", path}));
}

void TestFFCommandLineUtil::freeingForgetsTheVector()
{
    int argc = 0;
    char **argv = nullptr;
    // Three words: the program, the option and the path.
    QVERIFY(ZuFFCommandLineUtil::commandLineToUtf8Argv(L"ffplay -i x", &argc, &argv));
    QCOMPARE(argc, 3);
    QCOMPARE(QByteArray(argv[2]), QByteArray("x"));
    ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
    // freeUtf8Argv sets the caller's pointer to null, which makes the next free do nothing.
    QVERIFY(!argv);
    ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv); // a second free is harmless
    ZuFFCommandLineUtil::freeUtf8Argv(argc, nullptr);
}

void TestFFCommandLineUtil::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message"); // empty: accepted
    // The type flag chooses the parse: Int64, Int, Double or Boolean, and a Boolean turns any
    // non-zero value into 1.
    const int int64 = ZuFFOptionFlag::Int64;
    const int int32 = ZuFFOptionFlag::Int;
    const int real = ZuFFOptionFlag::Double;
    QTest::newRow("whole number") << "42" << int64 << 0.0 << 100.0 << 42.0 << "";
    // The suffix k multiplies by 1000, so 2k gives 2000.
    QTest::newRow("SI suffix") << "2k" << int64 << 0.0 << 1e9 << 2000.0 << "";
    QTest::newRow("negative double") << "-2.5" << real << -10.0 << 10.0 << -2.5 << "";
    QTest::newRow("boolean any non-zero") << "7" << int(ZuFFOptionFlag::Boolean) << 0.0 << 1.0 << 1.0 << "";
    QTest::newRow("trailing letters")
        << "12x" << int64 << 0.0 << 100.0 << 0.0 << "Expected number for ctx but found: 12x";
    QTest::newRow("empty text") << "" << int64 << 0.0 << 100.0 << 0.0
                                << "Expected number for ctx but found: ";
    // The message prints the bounds with six decimals, and every rejected row returns 0.
    QTest::newRow("above range") << "200" << int64 << 0.0 << 100.0 << 0.0
                                 << "The value for ctx was 200 which is not within 0.000000 - 100.000000";
    QTest::newRow("below range") << "0" << int64 << 1.0 << 100.0 << 0.0 << "which is not within 1.000000";
    QTest::newRow("fraction for int64")
        << "1.5" << int64 << 0.0 << 100.0 << 0.0 << "Expected int64 for ctx but found 1.5";
    QTest::newRow("fraction for int")
        << "1.5" << int32 << 0.0 << 100.0 << 0.0 << "Expected int for ctx but found 1.5";
    // Even within bounds of plus and minus 1e300, 3000000000 is rejected for the Int type because
    // it lies above the int range.
    QTest::newRow("too big for int") << "3000000000" << int32 << -1e300 << 1e300 << 0.0
                                     << "Expected int for ctx but found 3000000000";
}

void TestFFCommandLineUtil::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, message);
    ZuFFLogCapture log;
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    // On bad input, parseNumberOrExit logs a message and requests exit code 1 instead of leaving,
    // so the test process goes on.
    const double value = util.parseNumberOrExit("ctx", text.toUtf8().constData(), type, min, max);
    QTEST(value, "value");
    // An exit is requested exactly when a message is expected.
    QCOMPARE(util.exitRequested(), !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(util.exitCode(), 1);
        QVERIFY2(log.text().contains(message), qPrintable(log.text()));
    }
}

void TestFFCommandLineUtil::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDuration");
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<QString>("message");
    // Results are in microseconds: 00:00:02.000 gives 2,000,000, 1.5 gives 1,500,000 and -3 gives
    // -3,000,000.
    QTest::newRow("clock") << "00:00:02.000" << true << qint64(2000000) << "";
    QTest::newRow("ten minutes") << "00:10:00.000" << true << qint64(600000000) << "";
    QTest::newRow("seconds") << "1.5" << true << qint64(1500000) << "";
    QTest::newRow("negative") << "-3" << true << qint64(-3000000) << "";
    QTest::newRow("bad duration") << "soon" << true << qint64(0)
                                  << "Invalid duration specification for ss: soon";
    // With isDuration false the text is parsed as a date, and the message says date instead of
    // duration.
    QTest::newRow("bad date") << "someday" << false << qint64(0)
                              << "Invalid date specification for ss: someday";
}

void TestFFCommandLineUtil::times()
{
    QFETCH(QString, text);
    QFETCH(bool, isDuration);
    QFETCH(QString, message);
    ZuFFLogCapture log;
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    QTEST(qint64(util.parseTimeOrExit("ss", text.toUtf8().constData(), isDuration)), "microseconds");
    QCOMPARE(util.exitRequested(), !message.isEmpty());
    QCOMPARE(util.exitCode(), message.isEmpty() ? 0 : 1);
    // For rows with an empty message this check always holds, since any text contains the empty
    // string.
    QVERIFY2(log.text().contains(message), qPrintable(log.text()));
}

namespace {
// The callback captures nothing, so it reports through these file-scope values.
int s_exitCallbackCode = -1;
int s_exitCallbackCalls = 0;
} // namespace

void TestFFCommandLineUtil::exitRequestKeepsTheFirstCodeAndCallsBack()
{
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    s_exitCallbackCalls = 0;
    util.setExitCallback([](int code) {
        s_exitCallbackCode = code;
        ++s_exitCallbackCalls;
    });
    QVERIFY(!util.exitRequested());
    // Only the first request counts: code 0 is kept, the later 1 is ignored and the callback runs
    // once.
    util.exitWithCode(0);
    util.exitWithCode(1);
    QVERIFY(util.exitRequested());
    QCOMPARE(util.exitCode(), 0);
    QCOMPARE(s_exitCallbackCode, 0);
    QCOMPARE(s_exitCallbackCalls, 1);
}

void TestFFCommandLineUtil::logLevel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flagsBefore");
    QTest::addColumn<int>("levelBefore");
    QTest::addColumn<int>("flagsAfter");
    QTest::addColumn<int>("levelAfter");
    QTest::addColumn<bool>("accepted");
    const int skip = AV_LOG_SKIP_REPEATED;
    const int prefix = AV_LOG_PRINT_LEVEL;
    // Trace: the bare word repeat starts the flags afresh with repeats shown, so skip is dropped.
    // +level then adds print-level, and verbose sets level 40, which gives print-level alone and
    // 40.
    QTest::newRow("repeat+level+verbose") << "repeat+level+verbose" << skip << 32 << prefix << 40 << true;
    QTest::newRow("-repeat keeps the level") << "-repeat" << 0 << 24 << skip << 24 << true;
    QTest::newRow("+level adds the prefix") << "+level" << skip << 32 << (skip | prefix) << 32 << true;
    // A bare flag word without + or - rebuilds the flags, so 'level' drops skip and leaves only
    // print-level.
    QTest::newRow("level word rebuilds the flags") << "level" << skip << 32 << prefix << 32 << true;
    // A level name alone changes the level and keeps whatever flags were set.
    QTest::newRow("name keeps the flags") << "debug" << skip << 32 << skip << 48 << true;
    QTest::newRow("number 99") << "99" << 0 << 32 << 0 << 99 << true;
    QTest::newRow("quiet") << "quiet" << 0 << 32 << 0 << -8 << true;
    // -level removes print-level and warning sets level 24, which leaves skip.
    QTest::newRow("-level+warning") << "-level+warning" << (skip | prefix) << 32 << skip << 24 << true;
    // Rejected text leaves both the flags and the level as they were.
    QTest::newRow("unknown level") << "loud" << skip << 32 << skip << 32 << false;
    QTest::newRow("number with letters") << "12ab" << 0 << 32 << 0 << 32 << false;
}

void TestFFCommandLineUtil::logLevel()
{
    QFETCH(QString, text);
    QFETCH(int, flagsBefore);
    QFETCH(int, levelBefore);
    QFETCH(bool, accepted);
    ZuFFLogCapture log;
    // The log flags and level are process-wide libavutil state, so each row sets both before
    // parsing and reads them back afterwards.
    av_log_set_flags(flagsBefore);
    av_log_set_level(levelBefore);
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    // Passes no context; a negative result means the text was rejected.
    const int result = util.logLevelOption(nullptr, "loglevel", text.toUtf8().constData());
    const int flags = av_log_get_flags();
    const int level = av_log_get_level();
    QCOMPARE(result >= 0, accepted);
    QCOMPARE(util.exitRequested(), !accepted);
    QTEST(flags, "flagsAfter");
    QTEST(level, "levelAfter");
    if (!accepted) {
        QCOMPARE(util.exitCode(), 1);
        // On rejection the log lists every level name in order, from quiet to trace.
        QVERIFY(log.text().startsWith(
            QString("Invalid loglevel \"%1\". Possible levels are numbers or:\n").arg(text)));
        QVERIFY(log.text().endsWith("\"quiet\"\n\"panic\"\n\"fatal\"\n\"error\"\n\"warning\"\n\"info\"\n"
                                    "\"verbose\"\n\"debug\"\n\"trace\"\n"));
    }
}

void TestFFCommandLineUtil::quotedReportArgument_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("written");
    // Letters, digits and the punctuation in this row are written bare; anything else puts the
    // whole argument in double quotes.
    QTest::newRow("plain characters") << QByteArray("-ss+1,5.0:a/b@Z_z9") << QByteArray("-ss+1,5.0:a/b@Z_z9");
    QTest::newRow("blank") << QByteArray("a b") << QByteArray("\"a b\"");
    QTest::newRow("backslash doubled") << QByteArray("C:\\dir") << QByteArray("\"C:\\\\dir\"");
    // Inside the quotes, a backslash, a dollar sign, a backquote and a double quote each get a
    // backslash before them.
    QTest::newRow("shell characters") << QByteArray("$x`y\"") << QByteArray("\"\\$x\\`y\\\"\"");
    // Control bytes and non-ASCII bytes are written as a backslash, x and two hex digits.
    QTest::newRow("control byte") << QByteArray("tab\t") << QByteArray("\"tab\\x09\"");
    QTest::newRow("non-ASCII bytes") << QByteArray("\xc3\xbc") << QByteArray("\"\\xc3\\xbc\"");
    QTest::newRow("other punctuation quoted") << QByteArray("a=b") << QByteArray("\"a=b\"");
    QTest::newRow("empty stays visible") << QByteArray("") << QByteArray("\"\"");
}

void TestFFCommandLineUtil::quotedReportArgument()
{
    QFETCH(QByteArray, argument);
    char *buffer = nullptr;
    size_t size = 0;
    // open_memstream collects the output in a growing buffer. buffer and size are complete only
    // after fclose, and the buffer is then released with free.
    FILE *file = open_memstream(&buffer, &size);
    QVERIFY(file);
    ZuFFCommandLineUtil::writeQuotedArgument(file, argument.constData());
    fclose(file);
    const QByteArray written(buffer, static_cast<int>(size));
    free(buffer);
    QTEST(written, "written");
}

void TestFFCommandLineUtil::displayRotation_data()
{
    QTest::addColumn<bool>("hasMatrix");
    QTest::addColumn<double>("matrixRotation");
    QTest::addColumn<double>("theta");
    QTest::addColumn<bool>("warned");
    // Each row gives the matrix rotation and the expected result. The sign flips, so -90 gives 90,
    // and a turn near a full circle folds back, so -359.5 gives -0.5.
    QTest::newRow("-90 gives 90") << true << -90.0 << 90.0 << false;
    QTest::newRow("-359.5 gives -0.5") << true << -359.5 << -0.5 << false;
    // An angle that is not a multiple of 90, here 45, is still returned but logs a warning
    // mentioning the rotation angle.
    QTest::newRow("-45 gives 45 with a warning") << true << -45.0 << 45.0 << true;
    QTest::newRow("180") << true << 180.0 << 180.0 << false;
    // Without display-matrix side data the result is 0.
    QTest::newRow("no matrix gives 0") << false << 0.0 << 0.0 << false;
}

void TestFFCommandLineUtil::displayRotation()
{
    QFETCH(bool, hasMatrix);
    QFETCH(double, matrixRotation);
    QFETCH(double, theta);
    QFETCH(bool, warned);
    StreamFixture fixture;
    if (hasMatrix) {
        fixture.setRotation(matrixRotation);
    }
    // The capture starts after the matrix is set, so only messages logged by displayRotation are
    // checked.
    ZuFFLogCapture log;
    const double result = ZuFFCommandLineUtil::displayRotation(fixture.stream);
    // Compared within 0.01 because the display matrix holds fixed-point values.
    QVERIFY2(qAbs(result - theta) < 0.01, qPrintable(QString::number(result)));
    QCOMPARE(log.text().contains("rotation angle"), warned);
}

void TestFFCommandLineUtil::codecOptionsForStream()
{
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    StreamFixture audio(AVMEDIA_TYPE_AUDIO);
    AVDictionary *options = nullptr;
    // Only threads:a matches the audio stream, and the result keeps its key without the specifier.
    // threads:v is for video streams, and nosuchoption matches nothing.
    av_dict_set(&options, "threads:a", "2", 0);
    av_dict_set(&options, "threads:v", "4", 0);
    av_dict_set(&options, "b", "1M", 0); // an encoding option: not for a decoder
    av_dict_set(&options, "nosuchoption", "1", 0);
    int error = 1;
    // error starts at 1 so the test sees the call reset it to 0.
    AVDictionary *forStream = util.codecOptionsForStream(options, AV_CODEC_ID_PCM_S16LE, audio.context,
                                                         audio.stream, nullptr, &error);
    QCOMPARE(error, 0);
    QCOMPARE(zuDictionaryText(forStream), QString("threads=2"));
    // The shared dictionary keeps its keys whole.
    QCOMPARE(zuDictionaryText(options), QString("threads:a=2,threads:v=4,b=1M,nosuchoption=1"));
    av_dict_free(&forStream);

    int infoError = 1;
    // Returns one filtered dictionary per stream of the context, one here; the array is freed with
    // that stream count.
    AVDictionary **perStream = util.streamInfoOptions(audio.context, options, &infoError);
    QCOMPARE(infoError, 0);
    QVERIFY(perStream);
    QCOMPARE(zuDictionaryText(perStream[0]), QString("threads=2"));
    ZuFFCommandLineUtil::freeStreamInfoOptions(perStream, audio.context->nb_streams);
    QVERIFY(!util.exitRequested());
    av_dict_free(&options);
}

void TestFFCommandLineUtil::invalidSpecifierOnAnotherThreadEndsOnlyThatCaller()
{
    ZuFFLogCapture log;
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    StreamFixture audio(AVMEDIA_TYPE_AUDIO);
    AVDictionary *options = nullptr;
    // zz is not a valid stream specifier, so both filters fail on it.
    av_dict_set(&options, "b:zz", "1", 0);
    int error = 0;
    AVDictionary *result = reinterpret_cast<AVDictionary *>(1);
    int infoError = 0;
    AVDictionary **perStream = reinterpret_cast<AVDictionary **>(1);
    // As the read thread of a player would.
    std::thread reader([&] {
        result = util.codecOptionsForStream(options, AV_CODEC_ID_PCM_S16LE, audio.context, audio.stream,
                                            nullptr, &error);
        perStream = util.streamInfoOptions(audio.context, options, &infoError);
    });
    reader.join();
    QVERIFY(!result);
    QCOMPARE(error, AVERROR(EINVAL));
    QVERIFY(!perStream);
    QCOMPARE(infoError, AVERROR(EINVAL));
    QVERIFY(util.exitRequested());
    QCOMPARE(util.exitCode(), 1);
    QVERIFY2(log.text().contains("Invalid stream specifier: zz."), qPrintable(log.text()));
    av_dict_free(&options);
}

void TestFFCommandLineUtil::libraryOptionRouting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("scaler");
    QTest::addColumn<QString>("message");
    // A codec option keeps its stream specifier in the key, and ab is stored exactly as given.
    QTest::newRow("codec option with specifier") << "b:a"
                                                 << "128k" << 0 << "b:a=128k"
                                                 << ""
                                                 << "flags=bicubic"
                                                 << "";
    QTest::newRow("prefixed codec option") << "ab"
                                           << "64k" << 0 << "ab=64k"
                                           << ""
                                           << "flags=bicubic"
                                           << "";
    QTest::newRow("format option") << "probesize"
                                   << "5000" << 0 << ""
                                   << "probesize=5000"
                                   << "flags=bicubic"
                                   << "";
    // sws_flags is added to the scaler dictionary after the starting flags entry.
    QTest::newRow("scaler flags appended") << "sws_flags"
                                           << "+accurate_rnd" << 0 << ""
                                           << ""
                                           << "flags=bicubic,sws_flags=+accurate_rnd"
                                           << "";
    // srcw is refused outright, and a bad sws_dither value fails when it is set; both return
    // EINVAL and log a message.
    QTest::newRow("srcw refused") << "srcw"
                                  << "5" << AVERROR(EINVAL) << ""
                                  << ""
                                  << "flags=bicubic"
                                  << "Directly using swscale dimensions/format options is not supported";
    QTest::newRow("bad scaler value") << "sws_dither"
                                      << "nonsense" << AVERROR(EINVAL) << ""
                                      << ""
                                      << "flags=bicubic"
                                      << "Error setting option sws_dither.";
    // An option that no library knows returns AVERROR_OPTION_NOT_FOUND, is stored nowhere and logs
    // nothing that these rows check.
    QTest::newRow("unknown to every library") << "nosuchoption"
                                              << "1" << AVERROR_OPTION_NOT_FOUND << ""
                                              << ""
                                              << "flags=bicubic"
                                              << "";
}

void TestFFCommandLineUtil::libraryOptionRouting()
{
    QFETCH(QString, name);
    QFETCH(QString, argument);
    QFETCH(QString, message);
    ZuFFLogCapture log;
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    // initLibraryOptions gives the scaler dictionary its starting flags=bicubic, which is why that
    // text appears in every row.
    util.initLibraryOptions();
    QTEST(util.applyLibraryOption(nullptr, name.toUtf8().constData(), argument.toUtf8().constData()),
          "result");
    QTEST(zuDictionaryText(util.codecOptions), "codec");
    QTEST(zuDictionaryText(util.formatOptions), "format");
    QTEST(zuDictionaryText(util.scalerOptions), "scaler");
    QVERIFY2(log.text().contains(message), qPrintable(log.text()));
    // None of these results requests an exit; they are all returned to the caller.
    QVERIFY(!util.exitRequested());
}

// Runs in the child process. The table holds only report plus a default entry that ends it, and
// the pre-parse opens the report from FFREPORT. A bad FFREPORT value makes the pre-parse fail, and
// its exit code is returned: 1 in the bad-level row.
int TestFFCommandLineUtil::runReportChild(int argc, char **argv)
{
    ZuFFOptionDef table[2];
    table[0].name = "report";
    // The log level is INFO, so the verbose line below reaches the report only when the report's
    // own level lets it through.
    av_log_set_level(AV_LOG_INFO);
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    if (util.preParseCommandLine(argc, argv, table) < 0) {
        return util.exitCode();
    }
    av_log(nullptr, AV_LOG_INFO, "an info line\n");
    av_log(nullptr, AV_LOG_VERBOSE, "a verbose line\n");
    // A second request, even for another file name, keeps the one report.
    setenv("FFREPORT", "file=second.log", 1);
    ZuFFCommandLineUtil second("Other", 2020);
    // Returns 3 if the second open fails; a successful call that makes no second file is what the
    // parent's one-file count checks.
    if (second.openReport(getenv("FFREPORT")) != 0) {
        return 3;
    }
    return util.exitCode();
}

void TestFFCommandLineUtil::report_data()
{
    QTest::addColumn<QString>("ffreport");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("fileName"); // a wildcard pattern; empty: no file
    QTest::addColumn<QString>("stderrText");
    // %% gives a literal percent sign and %p the program name, so the file is x%y-Kelvaro.
    QTest::newRow("template and level 32") << "file=x%%y-%p:level=32" << 0 << "x%y-Kelvaro"
                                           << "";
    QTest::newRow("bad level") << "level=32x" << 1 << ""
                               << "Invalid report file level";
    // An unknown key is warned about and skipped, and the default file name, matched here by
    // Kelvaro-*-*.log, is used.
    QTest::newRow("unknown key") << "colour=blue" << 0 << "Kelvaro-*-*.log"
                                 << "Unknown key 'colour' in FFREPORT";
}

void TestFFCommandLineUtil::report()
{
    QFETCH(QString, ffreport);
    QFETCH(QString, fileName);
    QFETCH(QString, stderrText);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Reruns this test binary with KELVARO_REPORT_CHILD set, so main goes straight to
    // runReportChild. The temporary working folder means the report is the only file there, and
    // the arguments include a blank and a backslash to check how the report quotes them.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVARO_REPORT_CHILD", "1");
    environment.insert("FFREPORT", ffreport);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder.path());
    child.start(QCoreApplication::applicationFilePath(), {"-an", "a b", "C:\\dir"});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    QTEST(child.exitCode(), "exitCode");
    QVERIFY2(errors.contains(stderrText), qPrintable(errors));

    // An empty fileName means no report may exist, as in the bad-level row.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    if (fileName.isEmpty()) {
        QCOMPARE(files, QStringList());
        return;
    }
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(fileName))
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    QFile file(folder.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The header gives the program name with the start date and time, the file name, and the
    // report's level, 32 or 48.
    QVERIFY2(text.contains(QRegularExpression(
                 "Kelvaro started on \\d{4}-\\d\\d-\\d\\d at \\d\\d:\\d\\d:\\d\\d\\n"
                 "Report written to \"" +
                 QRegularExpression::escape(files.first()) + "\"\\nLog level: (32|48)\\n")),
             qPrintable(text));
    // The command line is recorded with writeQuotedArgument's quoting: 'a b' in quotes and the
    // backslash doubled.
    QVERIFY2(text.contains("Command line:\n" + QCoreApplication::applicationFilePath() +
                           " -an \"a b\" \"C:\\\\dir\"\n"),
             qPrintable(text));
    QVERIFY(text.contains("an info line\n"));
    // The report takes every message up to its own level, whatever the log level.
    const bool level32 = ffreport.contains("level=32");
    QCOMPARE(text.contains("a verbose line\n"), !level32);
    QVERIFY(text.contains(level32 ? "Log level: 32\n" : "Log level: 48\n"));
}

void TestFFCommandLineUtil::optionGroups()
{
    ZuFFLogCapture log;
    GroupedTool tool;
    // Trace: p is the program. -y is global, while -ss 2 and -itsonly 7 wait until -i in.wav
    // closes the input group. The rest, up to out.mp3, forms the output group.
    QCOMPARE(tool.split("p -y -ss 2 -itsonly 7 -i in.wav -b:a 128k -noshortest -shortest -ss 1.5 out.mp3"),
             0);
    const ZuFFOptionParseContext &context = tool.context;

    // -y is the only global option; applying the global group with no target writes overwriteAll
    // directly.
    QCOMPARE(context.globalOptions.optionCount, 1);
    QCOMPARE(QByteArray(context.globalOptions.options[0].key), QByteArray("y"));
    QCOMPARE(tool.util.applyOptionGroup(nullptr, &tool.context.globalOptions), 0);
    QVERIFY(tool.overwriteAll);

    QCOMPARE(context.groups[1].count, 1);
    ZuFFHelper::ZuFFOptionGroup &input = context.groups[1].groups[0];
    QCOMPARE(QByteArray(input.argument), QByteArray("in.wav"));
    QCOMPARE(input.optionCount, 2);
    FileOptions inputOptions;
    QCOMPARE(tool.util.applyOptionGroup(&inputOptions, &input), 0);
    // 2 seconds is stored as 2,000,000 microseconds.
    QCOMPARE(inputOptions.start, qint64(2000000));
    QCOMPARE(inputOptions.inputOnly, 7);

    QCOMPARE(context.groups[0].count, 1);
    ZuFFHelper::ZuFFOptionGroup &output = context.groups[0].groups[0];
    QCOMPARE(QByteArray(output.argument), QByteArray("out.mp3"));
    // -b:a is not in the table, so it is kept as a library codec option in the output group's own
    // dictionary, and the group gets its own copy of the scaler default. The input group had no
    // codec options, so its dictionary stays null.
    QCOMPARE(zuDictionaryText(output.codecOptions), QString("b:a=128k"));
    QCOMPARE(zuDictionaryText(output.scalerOptions), QString("flags=bicubic"));
    QVERIFY(!input.codecOptions);
    FileOptions outputOptions;
    outputOptions.shortest = false;
    // -noshortest sets shortest to false and the later -shortest sets it to true. The second -ss,
    // 1.5 seconds, belongs to the output.
    QCOMPARE(tool.util.applyOptionGroup(&outputOptions, &output), 0);
    QVERIFY(outputOptions.shortest); // "-noshortest" first, then "-shortest"
    QCOMPARE(outputOptions.start, qint64(1500000));
    // The utilities start afresh after each group.
    QVERIFY(!tool.util.codecOptions);
    QCOMPARE(zuDictionaryText(tool.util.scalerOptions), QString("flags=bicubic"));
    // out.mp3 is the last word, so no option trails it.
    QVERIFY(!log.text().contains("Trailing option"));
}

void TestFFCommandLineUtil::optionGroupErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("splitResult");
    QTest::addColumn<int>("applyResult"); // of the last output group, when the split succeeded
    QTest::addColumn<QString>("message");
    // Split errors come from missing arguments, unknown names or refused library options.
    QTest::newRow("separator without argument")
        << "p -i" << AVERROR(EINVAL) << 0 << "Missing argument for option 'i'.";
    QTest::newRow("option without argument")
        << "p -ss" << AVERROR(EINVAL) << 0 << "Missing argument for option 'ss'.";
    QTest::newRow("unknown option") << "p -bogus 1 out" << int(AVERROR_OPTION_NOT_FOUND) << 0
                                    << "Unrecognized option 'bogus'.";
    QTest::newRow("refused library option")
        << "p -srcw 5 out" << AVERROR(EINVAL) << 0 << "Error parsing option 'srcw' with argument '5'.";
    // An input-only option given to an output passes the split and fails only when its group is
    // applied.
    QTest::newRow("input option on an output")
        << "p -itsonly 3 out.mp3" << 0 << AVERROR(EINVAL)
        << "Option itsonly (itsonly) cannot be applied to output url out.mp3";
    // Options after the last output are warned about, not rejected.
    QTest::newRow("trailing options")
        << "p out.mp3 -shortest" << 0 << 0 << "Trailing option(s) found in the command: may be ignored.";
    // After --, a word starting with a dash is taken as an output argument.
    QTest::newRow("double dash makes a plain argument") << "p -- -out.mp3" << 0 << 0 << "";
}

void TestFFCommandLineUtil::optionGroupErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    ZuFFLogCapture log;
    GroupedTool tool;
    const int splitResult = tool.split(line);
    QTEST(splitResult, "splitResult");
    // Only the last output group is applied, and only when the split worked and made one.
    if (splitResult == 0 && tool.context.groups[0].count) {
        FileOptions options;
        ZuFFHelper::ZuFFOptionGroup &last = tool.context.groups[0].groups[tool.context.groups[0].count - 1];
        QTEST(tool.util.applyOptionGroup(&options, &last), "applyResult");
        if (line.contains("--")) {
            QCOMPARE(QByteArray(last.argument), QByteArray("-out.mp3"));
        }
    }
    QVERIFY2(log.text().contains(message), qPrintable(log.text()));
    // These errors are returned and never turned into an exit request.
    QVERIFY(!tool.util.exitRequested());
}

// findPresetFile searches FFMPEG_DATADIR and HOME/.ffmpeg, both pointed at the temporary folder
// here, and with a codec name it looks for codec-name.ffpreset. It writes the path it found into
// name and returns the open file, or null when there is none. HOME is restored at the end.
void TestFFCommandLineUtil::presetFiles()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(QDir(data.path()).mkpath(".ffmpeg"));
    auto write = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("b=1\n") > 0;
    };
    QVERIFY(write(data.filePath("fast.ffpreset")));
    QVERIFY(write(data.filePath(".ffmpeg/libx-slow.ffpreset")));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("FFMPEG_DATADIR", data.path().toUtf8());
    qputenv("HOME", data.path().toUtf8());
    char name[1024];
    FILE *file = ZuFFCommandLineUtil::findPresetFile(name, sizeof(name), "fast", false, nullptr);
    QVERIFY(file);
    fclose(file);
    QCOMPARE(QString(name), data.filePath("fast.ffpreset"));
    file = ZuFFCommandLineUtil::findPresetFile(name, sizeof(name), "slow", false, "libx");
    QVERIFY(file);
    fclose(file);
    QCOMPARE(QString(name), data.path() + "/.ffmpeg/libx-slow.ffpreset");
    QVERIFY(!ZuFFCommandLineUtil::findPresetFile(name, sizeof(name), "none", false, "libx"));
    // With the fourth argument true, the name is taken as a path and opened directly.
    file = ZuFFCommandLineUtil::findPresetFile(
        name, sizeof(name), data.filePath("fast.ffpreset").toUtf8().constData(), true, nullptr);
    QVERIFY(file);
    fclose(file);
    qunsetenv("FFMPEG_DATADIR");
    qputenv("HOME", savedHome);
}

// PerStream options are collected into specifier lists inside the target. The part after the
// option name's first colon becomes the specifier, empty when there is none, and the value is kept
// as a string or an int according to the type flag.
void TestFFCommandLineUtil::perStreamValues()
{
    struct Context
    {
        ZuFFHelper::ZuFFSpecifierOptionList codecs;
        ZuFFHelper::ZuFFSpecifierOptionList rates;
    } context;
    // The third, default entry ends the table.
    ZuFFOptionDef table[3];
    table[0].name = "c";
    table[0].flags = ZuFFOptionFlag::HasArgument | ZuFFOptionFlag::String | ZuFFOptionFlag::PerStream;
    table[0].offset = offsetof(Context, codecs);
    table[1].name = "ar";
    table[1].flags = ZuFFOptionFlag::HasArgument | ZuFFOptionFlag::Int | ZuFFOptionFlag::PerStream;
    table[1].offset = offsetof(Context, rates);
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    // parseSingleOption returns 1 for each of these options that take an argument.
    QCOMPARE(util.parseSingleOption(&context, "c:a:0", "mp3", table), 1);
    QCOMPARE(util.parseSingleOption(&context, "c", "copy", table), 1);
    QCOMPARE(util.parseSingleOption(&context, "ar:a", "44100", table), 1);
    QCOMPARE(context.codecs.count, 2);
    QCOMPARE(QByteArray(context.codecs.options[0].specifier), QByteArray("a:0"));
    QCOMPARE(QByteArray(context.codecs.options[0].value.str), QByteArray("mp3"));
    QCOMPARE(QByteArray(context.codecs.options[1].specifier), QByteArray(""));
    QCOMPARE(QByteArray(context.codecs.options[1].value.str), QByteArray("copy"));
    QCOMPARE(context.rates.count, 1);
    QCOMPARE(context.rates.options[0].value.i, 44100);
    // The flag is true only for the list whose values are strings; freeing empties the list and
    // sets its pointer to null.
    ZuFFCommandLineUtil::freeSpecifierOptions(&context.codecs, true);
    ZuFFCommandLineUtil::freeSpecifierOptions(&context.rates, false);
    QCOMPARE(context.codecs.count, 0);
    QVERIFY(!context.codecs.options);
}

int main(int argc, char **argv)
{
    // The child check runs before any Qt setup, so the report child only pre-parses, logs and
    // exits with its code.
    if (qEnvironmentVariableIsSet("KELVARO_REPORT_CHILD")) {
        return TestFFCommandLineUtil::runReportChild(argc, argv);
    }
    ZuTestHome home;
    ZuTestHome::prepareHeadlessEnvironment();
    ZuApplication app(argc, argv);
    TestFFCommandLineUtil tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_ffcommandlineutil.moc"
