/*
 * Tests how PlayerOptions reads a player command line. Each case builds a Parse, which splits one
 * text line into a UTF-8 argv through ZuFFCommandLineUtil and runs parseArguments on it. field()
 * then renders the chosen results as text so that table rows can compare them. Error rows check
 * the returned code, the util's exit state and a logged message. Informational rows check what
 * reaches standard output and the AVERROR_EXIT result. Parsing changes libav's global log level,
 * flags and callback, so init saves them before each test and cleanup restores them afterwards.
 */
#include "player/PlayerOptions.h"

#include <memory>

#include "tests/support/ZuFFLogCapture.h"
#include "tests/support/ZuTestMain.h"

using ZuFFHelper::ZuFFCommandLineUtil;
using ZuFFHelper::ZuFFOptionDef;
using ZuFFVideoPlayer::PlayerOptions;

namespace {

// One parse as a player's start runs it, on a line split like the player's own lines.
struct Parse
{
    // util is declared before options, so it is built first and the pointer handed to options is
    // already valid. Destruction runs in reverse order, so options goes before util.
    explicit Parse(const QString &line) : util("Kelvaro", 2020), options(&util)
    {
        // The util allocates argc and argv from the wide-string form of the line. The destructor
        // hands the same count back to release them, so a Parse must not be copied.
        ZuFFCommandLineUtil::commandLineToUtf8Argv(line.toStdWString(), &argc, &argv);
        // Stores 0 on success, a negative AVERROR code on a rejected line, and AVERROR_EXIT when
        // an informational option such as -version ends the run.
        result = options.parseArguments(argc, argv);
    }
    ~Parse() { ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv); }

    ZuFFCommandLineUtil util;
    PlayerOptions options;
    int argc = 0;
    char **argv = nullptr;
    int result = 0;
};

// The option fields a table row can name, as text.
QString field(const Parse &parse, const QString &name)
{
    // Any name not matched below falls through to the marker text at the end. A typo in a table
    // row then fails as a visible mismatch instead of passing silently.
    const PlayerOptions &o = parse.options;
    if (name == "input") {
        return QString::fromStdString(o.inputFileName);
    }
    if (name == "an" || name == "vn" || name == "sn" || name == "nodisp" || name == "autoexit" ||
        name == "autorotate" || name == "find_stream_info" || name == "fast") {
        // In this chain the last branch serves "fast", since every other name in the condition
        // above has been matched by then.
        const bool value = name == "an"                 ? o.audioDisable
                           : name == "vn"               ? o.videoDisable
                           : name == "sn"               ? o.subtitleDisable
                           : name == "nodisp"           ? o.displayDisable
                           : name == "autoexit"         ? o.autoExit
                           : name == "autorotate"       ? o.autoRotate
                           : name == "find_stream_info" ? o.findStreamInfo
                                                        : o.fast;
        // Booleans become "true" or "false" so that table rows can spell them out as text.
        return value ? "true" : "false";
    }
    if (name == "showmode") {
        return QString::number(o.showMode);
    }
    if (name == "ast") {
        // wantedStreamSpec is indexed by media type and stays empty when no -ast is given. The
        // "preview without stream" row expects exactly that empty text.
        return QString::fromStdString(o.wantedStreamSpec[AVMEDIA_TYPE_AUDIO]);
    }
    if (name == "vst") {
        return QString::fromStdString(o.wantedStreamSpec[AVMEDIA_TYPE_VIDEO]);
    }
    if (name == "ss") {
        // startTime is kept in microseconds, so "-ss 00:00:02.000" reads back as 2000000. It stays
        // AV_NOPTS_VALUE when -ss is absent.
        return QString::number(o.startTime);
    }
    if (name == "t") {
        return QString::number(o.duration);
    }
    if (name == "bytes") {
        return QString::number(o.seekByBytes);
    }
    if (name == "af") {
        return QString::fromStdString(o.audioFilters);
    }
    if (name == "vf") {
        QStringList filters;
        // Each -vf appends one entry. Joining with '|' turns "-vf hflip -vf vflip" into
        // "hflip|vflip", which keeps both the count and the order visible.
        for (const std::string &filter : o.videoFilters) {
            filters << QString::fromStdString(filter);
        }
        return filters.join('|');
    }
    if (name == "sync") {
        return QString::number(o.avSyncType);
    }
    if (name == "volume") {
        return QString::number(o.startupVolume);
    }
    if (name == "acodec") {
        return QString::fromStdString(o.audioCodecName);
    }
    if (name == "vcodec") {
        return QString::fromStdString(o.videoCodecName);
    }
    if (name == "rdftspeed") {
        return QString::number(o.rdftSpeed);
    }
    if (name == "framedrop") {
        return QString::number(o.frameDrop);
    }
    if (name == "infbuf") {
        return QString::number(o.infiniteBuffer);
    }
    if (name == "x") {
        return QString::number(o.screenWidth);
    }
    if (name == "seek_interval") {
        // seekInterval is a float, and it is widened to double for formatting, so "-seek_interval
        // 2.5" reads back as "2.5".
        return QString::number(double(o.seekInterval));
    }
    if (name == "f") {
        // inputFormat stays null unless -f named a known format, and then the field reads as empty
        // text.
        return o.inputFormat ? QString(o.inputFormat->name) : QString();
    }
    if (name == "codecOptions") {
        // These dictionaries belong to the util, not to PlayerOptions. Options that are not in the
        // table land here, so "-b:a 128k" shows up as "b:a=128k".
        return zuDictionaryText(parse.util.codecOptions);
    }
    if (name == "formatOptions") {
        return zuDictionaryText(parse.util.formatOptions);
    }
    if (name == "loglevel") {
        // The level lives in libav's global state, not in the options object. This is why cleanup
        // puts the saved level back after each test.
        return QString::number(av_log_get_level());
    }
    if (name == "hide_banner") {
        return parse.util.bannerHidden ? "true" : "false";
    }
    return "<unknown field " + name + ">";
}

using Fields = QMap<QString, QString>;

} // namespace

// QtTest runs each private slot as a test and calls init before each one and cleanup after it. A
// slot ending in _data supplies the rows for the slot with the same name.
class TestPlayerOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaults();
    void tableHoldsThePlayersOptionsInOrder();
    void goldenPlayerLines_data();
    void goldenPlayerLines();
    void parse_data();
    void parse();
    void errors_data();
    void errors();
    void informationalOptions_data();
    void informationalOptions();
    void generalHelpListsTheTable();

private:
    // The log level and flags in force before the current test. init fills them in and cleanup
    // writes them back.
    int m_logLevel = 0;
    int m_logFlags = 0;
};

void TestPlayerOptions::init()
{
    m_logLevel = av_log_get_level();
    m_logFlags = av_log_get_flags();
}

void TestPlayerOptions::cleanup()
{
    // Puts back libav's default callback no matter which one a capture or the parse left in place.
    // Without this, later tests would log into a callback that no longer applies.
    av_log_set_callback(av_log_default_callback);
    av_log_set_level(m_logLevel);
    av_log_set_flags(m_logFlags);
}

// Checks the values the constructor sets before any parsing happens. The parse rows further down
// rely on these values when they read an option that was never given.
void TestPlayerOptions::defaults()
{
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    PlayerOptions options(&util);
    QCOMPARE(options.commandLineUtil, &util);
    QVERIFY(!options.inputFormat);
    QCOMPARE(options.defaultWidth, 640);
    QCOMPARE(options.defaultHeight, 480);
    QCOMPARE(options.screenLeft, 0x2FFF0000);
    QCOMPARE(options.avSyncType, 0);
    QCOMPARE(options.startupVolume, 100);
    QVERIFY(!options.autoRotate);
    QVERIFY(options.findStreamInfo);
    QCOMPARE(options.seekByBytes, -1);
    QCOMPARE(options.loop, 1);
    QCOMPARE(options.showMode, -1);
    // AV_NOPTS_VALUE marks "not given" for both start time and duration, so the player can tell an
    // absent -ss apart from -ss 0.
    QCOMPARE(options.startTime, qint64(AV_NOPTS_VALUE));
    QCOMPARE(options.duration, qint64(AV_NOPTS_VALUE));
    QCOMPARE(options.rdftSpeed, 0.02);
    QCOMPARE(options.seekInterval, 10.0f);
}

void TestPlayerOptions::tableHoldsThePlayersOptionsInOrder()
{
    ZuFFCommandLineUtil util("Kelvaro", 2020);
    PlayerOptions options(&util);
    bool input = false;
    // Builds the table without parsing anything, so the test checks only the records and their
    // order.
    const std::vector<ZuFFOptionDef> table = options.buildOptionTable(&input);
    const QStringList expected =
        QString("L h ? help -help version buildconf formats muxers demuxers devices codecs "
                "decoders encoders bsfs protocols filters pix_fmts layouts sample_fmts "
                "colors loglevel v report max_alloc cpuflags hide_banner sources sinks x y "
                "s an vn sn ast vst sst ss t bytes seek_interval nodisp volume f pix_fmt "
                "stats fast genpts drp lowres sync autoexit loop framedrop infbuf "
                "window_title left top vf af rdftspeed showmode default i codec acodec "
                "scodec vcodec autorotate find_stream_info filter_threads")
            .split(' ');
    // The 72 expected names plus one terminating record make 73. Together with the two checks
    // below, this means exactly one record has no name, and it is the last one.
    QCOMPARE(int(table.size()), 73);
    QStringList names;
    for (const ZuFFOptionDef &option : table) {
        if (option.name) {
            names << option.name;
        }
    }
    QCOMPARE(names, expected);
    QVERIFY(!table.back().name);
    // Every record that stores nothing must call something.
    for (const ZuFFOptionDef &option : table) {
        if (option.name) {
            // A named record must either store into a field or run a callback, otherwise the
            // option would be accepted and do nothing. The option's name is printed when this
            // fails.
            QVERIFY2(option.destination || option.callback, option.name);
        }
    }
}

// Each row is a line shaped like the player's own, paired with only the fields that line should
// decide. Fields not listed in a row are not checked.
void TestPlayerOptions::goldenPlayerLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Fields>("fields");
    const Fields preview{{"vn", "true"}, {"sn", "true"},  {"showmode", "1"},
                         {"ast", "a:0"}, {"an", "false"}, {"input", "DIR/tone.mp3"}};
    // "waves" maps to show mode 1, and "-ast a:0" is stored as text, unchanged.
    QTest::newRow("preview") << "ffplay -vn -sn -showmode waves -ast a:0 \"DIR/tone.mp3\"" << preview;
    // Each variant copies the preview row's expectations and adds one field. Every variant
    // therefore rechecks the base fields as well as its own addition.
    Fields autoExit = preview;
    autoExit["autoexit"] = "true";
    QTest::newRow("preview, autoexit")
        << "ffplay -vn -sn -showmode waves -ast a:0 -autoexit \"DIR/tone.mp3\"" << autoExit;
    Fields volume = preview;
    volume["af"] = "volume=1.5";
    QTest::newRow("preview, volume filter")
        << "ffplay -af volume=1.5 -vn -sn -showmode waves -ast a:0 \"DIR/tone.mp3\"" << volume;
    QTest::newRow("preview without stream")
        << "ffplay -vn -sn -showmode waves \"DIR/tone.mp3\""
        << Fields{{"vn", "true"}, {"showmode", "1"}, {"ast", ""}, {"input", "DIR/tone.mp3"}};
    // 2 seconds is 2,000,000 microseconds.
    QTest::newRow("preview from 2 s")
        << "ffplay -vn -sn -showmode waves -ss 00:00:02.000 \"DIR/tone.mp3\""
        << Fields{{"ss", "2000000"}, {"showmode", "1"}, {"input", "DIR/tone.mp3"}};
    // 10 minutes is 600 seconds, which is 600,000,000 microseconds. "-bytes 0" replaces the
    // default of -1.
    QTest::newRow("preview from 10 min, by time")
        << "ffplay -vn -sn -showmode waves -ast a:0 -ss 00:10:00.000 -bytes 0 \"DIR/song.flac\""
        << Fields{{"ss", "600000000"}, {"bytes", "0"}, {"ast", "a:0"}, {"input", "DIR/song.flac"}};
    QTest::newRow("source, autoexit")
        << "ffplay -showmode waves -autoexit \"DIR/tone.mp3\""
        << Fields{{"autoexit", "true"}, {"vn", "false"}, {"input", "DIR/tone.mp3"}};
    // With no -showmode and no -ss, both keep their defaults: -1 and AV_NOPTS_VALUE.
    QTest::newRow("source without audio") << "ffplay -an \"DIR/picture.mkv\""
                                          << Fields{{"an", "true"},
                                                    {"showmode", "-1"},
                                                    {"ss", QString::number(AV_NOPTS_VALUE)},
                                                    {"input", "DIR/picture.mkv"}};
    QTest::newRow("source from 1 s") << "ffplay -showmode waves -ss 00:00:01.000 \"DIR/tone.mp3\""
                                     << Fields{{"ss", "1000000"}, {"bytes", "-1"}, {"input", "DIR/tone.mp3"}};
    QTest::newRow("source, range") << "ffplay -showmode waves -ss 00:10:00.000 -bytes 0 \"DIR/song.flac\""
                                   << Fields{{"ss", "600000000"}, {"bytes", "0"}, {"input", "DIR/song.flac"}};
    // The escaped quotes inside the quoted argument survive as literal quotes in the file name.
    // The ü survives the conversion to UTF-8 argv.
    QTest::newRow("path with blanks and quotes")
        << "ffplay -an \"/m\u00fcsic/a \\\"b\\\" c.mkv\"" << Fields{{"input", "/m\u00fcsic/a \"b\" c.mkv"}};
}

void TestPlayerOptions::goldenPlayerLines()
{
    QFETCH(QString, line);
    QFETCH(Fields, fields);
    ZuFFLogCapture log;
    Parse parse(line);
    QCOMPARE(parse.result, 0);
    // A line that parses without errors must also leave the util with no exit requested.
    QVERIFY(!parse.util.exitRequested());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QCOMPARE(field(parse, it.key()), it.value());
    }
}

void TestPlayerOptions::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Fields>("fields");
    QTest::newRow("boolean written plainly")
        << "p -nodisp -autorotate in" << Fields{{"nodisp", "true"}, {"autorotate", "true"}, {"input", "in"}};
    // The "no" prefix stores false, and a later option overrides an earlier one. So -autorotate
    // followed by -noautorotate ends up false, and find_stream_info loses its default of true.
    QTest::newRow("no form stores false")
        << "p -autorotate -noautorotate -nofind_stream_info in"
        << Fields{{"autorotate", "false"}, {"find_stream_info", "false"}, {"input", "in"}};
    QTest::newRow("specifier reaches the codec options through default")
        << "p -b:a 128k -probesize 5000 in"
        << Fields{{"codecOptions", "b:a=128k"}, {"formatOptions", "probesize=5000"}, {"input", "in"}};
    // After "--" every argument is a file name, so "-vn.mp3" becomes the input and vn stays false.
    QTest::newRow("double dash ends the options")
        << "p -an -- -vn.mp3" << Fields{{"an", "true"}, {"vn", "false"}, {"input", "-vn.mp3"}};
    // A lone dash is rewritten to the "pipe:" input.
    QTest::newRow("lone dash reads the pipe") << "p -" << Fields{{"input", "pipe:"}};
    QTest::newRow("-i marks the input") << "p -i in" << Fields{{"input", "in"}};
    // The name "video" maps to sync type 1.
    QTest::newRow("sync names") << "p -sync video in" << Fields{{"sync", "1"}};
    QTest::newRow("show mode number") << "p -showmode 1 in" << Fields{{"showmode", "1"}};
    // "rdft" maps to show mode 2, one above "waves".
    QTest::newRow("show mode rdft") << "p -showmode rdft in" << Fields{{"showmode", "2"}};
    // The letter after the colon decides which codec name gets set: a selects acodec and v selects
    // vcodec.
    QTest::newRow("codec with specifier")
        << "p -codec:a mp3float -codec:v h264 in" << Fields{{"acodec", "mp3float"}, {"vcodec", "h264"}};
    QTest::newRow("two video filters") << "p -vf hflip -vf vflip in" << Fields{{"vf", "hflip|vflip"}};
    // The argument is given in milliseconds and stored in seconds: 40 becomes 0.04.
    QTest::newRow("rdft speed in milliseconds") << "p -rdftspeed 40 in" << Fields{{"rdftspeed", "0.04"}};
    QTest::newRow("framedrop takes its argument")
        << "p -framedrop 1 -infbuf 0 in" << Fields{{"framedrop", "1"}, {"infbuf", "0"}, {"input", "in"}};
    // "-t 3" is stored in microseconds as 3000000, the same unit -ss uses.
    QTest::newRow("numbers") << "p -x 320 -volume 50 -seek_interval 2.5 -t 3 in"
                             << Fields{{"x", "320"},
                                       {"volume", "50"},
                                       {"seek_interval", "2.5"},
                                       {"t", "3000000"}};
    QTest::newRow("forced format") << "p -f wav in" << Fields{{"f", "wav"}};
    // -v sets libav's global level directly, and field reads it back from there.
    QTest::newRow("log level by number") << "p -v 99 in" << Fields{{"loglevel", "99"}};
    QTest::newRow("hide banner") << "p -hide_banner in" << Fields{{"hide_banner", "true"}};
    QTest::newRow("nothing but the input") << "p in"
                                           << Fields{{"sync", "0"},
                                                     {"volume", "100"},
                                                     {"autorotate", "false"},
                                                     {"find_stream_info", "true"},
                                                     {"input", "in"}};
}

void TestPlayerOptions::parse()
{
    QFETCH(QString, line);
    QFETCH(Fields, fields);
    ZuFFLogCapture log;
    Parse parse(line);
    // On failure, everything logged during the parse is printed, which shows why the line was
    // rejected.
    QVERIFY2(parse.result == 0, qPrintable(log.text()));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QCOMPARE(field(parse, it.key()), it.value());
    }
}

void TestPlayerOptions::errors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    // Most rejections return AVERROR(EINVAL). An unknown option returns AVERROR_OPTION_NOT_FOUND
    // instead.
    const int invalid = AVERROR(EINVAL);
    QTest::newRow("missing argument") << "p in -ss" << invalid << "Missing argument for option 'ss'";
    QTest::newRow("log level without argument")
        << "p in -loglevel" << invalid << "Missing argument for option 'loglevel'";
    QTest::newRow("unknown option") << "p -nosuchoption 1 in" << int(AVERROR_OPTION_NOT_FOUND)
                                    << "Failed to set value '1' for option 'nosuchoption': Option not found";
    QTest::newRow("srcw") << "p -srcw 5 in" << invalid
                          << "Directly using swscale dimensions/format options is not supported";
    // Only one positional argument is accepted. The second one is rejected, and both names appear
    // in the message.
    QTest::newRow("second input")
        << "p a.mp3 b.mp3" << invalid
        << "Argument 'b.mp3' provided as input filename, but 'a.mp3' was already specified.";
    QTest::newRow("unknown sync") << "p -sync clock in" << invalid << "Unknown value for sync: clock";
    // 3 is outside the accepted range, one above the value "rdft" maps to.
    QTest::newRow("show mode 3") << "p -showmode 3 in" << invalid
                                 << "The value for showmode was 3 which is not within";
    QTest::newRow("codec without specifier")
        << "p -codec mp3 in" << invalid << "No media specifier was specified in 'mp3' in option 'codec'";
    QTest::newRow("codec with bad specifier")
        << "p -codec:x mp3 in" << invalid << "Invalid media specifier 'x' in option 'codec:x'";
    // A width of 0 is rejected by the range check on x.
    QTest::newRow("width zero") << "p -x 0 in" << invalid << "The value for x was 0 which is not within";
    // -bytes takes only whole numbers, so 1.5 is refused rather than rounded.
    QTest::newRow("fraction of bytes")
        << "p -bytes 1.5 in" << invalid << "Expected int64 for bytes but found 1.5";
    // -an takes no argument, so "maybe" becomes the input file and the parse succeeds. An empty
    // message matches any log, including an empty one.
    QTest::newRow("bad boolean") << "p -an maybe" << 0 << "";
    QTest::newRow("bad time") << "p -ss later in" << invalid
                              << "Invalid duration specification for ss: later";
    QTest::newRow("unknown format") << "p -f nosuchformat in" << invalid
                                    << "Unknown input format: nosuchformat";
    QTest::newRow("bad log level") << "p -v loud in" << invalid << "Invalid loglevel \"loud\"";
    QTest::newRow("bad max_alloc") << "p -max_alloc 12k in" << invalid << "Invalid max_alloc \"12k\".";
}

void TestPlayerOptions::errors()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    QFETCH(QString, message);
    ZuFFLogCapture log;
    Parse parse(line);
    // A nonzero result must request exit with code 1. A zero result must leave exit unrequested
    // with code 0.
    QCOMPARE(parse.result, result);
    QCOMPARE(parse.util.exitRequested(), result != 0);
    QCOMPARE(parse.util.exitCode(), result != 0 ? 1 : 0);
    // The expected message only has to appear somewhere in the log, so prefixes such as the
    // option's context do not matter.
    QVERIFY2(log.text().contains(message), qPrintable(log.text()));
}

void TestPlayerOptions::informationalOptions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("printed");
    // Each expected line pairs the version the test was compiled against with the version loaded
    // at run time. The loaded version is unpacked with the AV_VERSION macros.
    auto versionLine = [](const char *name, int major, int minor, int micro, unsigned loaded) {
        return QString::asprintf("lib%-11s %2d.%3d.%3d / %2d.%3d.%3d\n", name, major, minor, micro,
                                 AV_VERSION_MAJOR(loaded), AV_VERSION_MINOR(loaded),
                                 AV_VERSION_MICRO(loaded));
    };
    QTest::newRow("version")
        << "p -version"
        << QStringList{QString("Kelvaro version %1").arg(av_version_info()),
                       versionLine("avutil", LIBAVUTIL_VERSION_MAJOR, LIBAVUTIL_VERSION_MINOR,
                                   LIBAVUTIL_VERSION_MICRO, avutil_version()),
                       versionLine("avformat", LIBAVFORMAT_VERSION_MAJOR, LIBAVFORMAT_VERSION_MINOR,
                                   LIBAVFORMAT_VERSION_MICRO, avformat_version()),
                       versionLine("postproc", LIBPOSTPROC_VERSION_MAJOR, LIBPOSTPROC_VERSION_MINOR,
                                   LIBPOSTPROC_VERSION_MICRO, postproc_version())};
    // Only the start of the configuration block is checked, because the option list that follows
    // depends on the build.
    QTest::newRow("buildconf") << "p -buildconf" << QStringList{"\n  configuration:\n    --"};
    QTest::newRow("formats") << "p -formats"
                             << QStringList{
                                    "File formats:\n D. = Demuxing supported\n .E = Muxing supported\n --\n",
                                    " DE wav             WAV / WAVE (Waveform Audio)\n"};
    QTest::newRow("codecs") << "p -codecs"
                            << QStringList{"Codecs:\n D..... = Decoding supported\n", " -------\n",
                                           " DEAI.S flac                 FLAC (Free Lossless Audio Codec)\n"};
    QTest::newRow("decoders") << "p -decoders" << QStringList{"Decoders:\n V..... = Video\n", " ------\n"};
    QTest::newRow("filters") << "p -filters"
                             << QStringList{"Filters:\n  T.. = Timeline support\n", " volume "};
    QTest::newRow("layouts") << "p -layouts"
                             << QStringList{"Individual channels:\nNAME           DESCRIPTION\n",
                                            "FL             front left\n",
                                            "\nStandard channel layouts:\nNAME           DECOMPOSITION\n",
                                            "stereo         FL+FR\n"};
    QTest::newRow("sample_fmts") << "p -sample_fmts" << QStringList{"name   depth\n", "s16      16 \n"};
    QTest::newRow("pix_fmts") << "p -pix_fmts"
                              << QStringList{
                                     "Pixel formats:\nI.... = Supported Input  format for conversion\n",
                                     "FLAGS NAME            NB_COMPONENTS BITS_PER_PIXEL\n-----\n",
                                     "IO... yuv420p                3            12\n"};
    QTest::newRow("colors") << "p -colors"
                            << QStringList{"name                             #RRGGBB\n",
                                           "Red                              #ff0000\n"};
    QTest::newRow("protocols") << "p -protocols"
                               << QStringList{"Supported file protocols:\nInput:\n", "  file\n", "Output:\n"};
    QTest::newRow("help on the wav muxer")
        << "p -h muxer=wav"
        << QStringList{"Muxer wav [WAV / WAVE (Waveform Audio)]:\n", "    Common extensions: wav.\n",
                       "    Default audio codec: pcm_s16le.\n"};
    // An unknown name still ends the run normally, with a message on standard output.
    QTest::newRow("help on an unknown muxer")
        << "p -h muxer=nosuch" << QStringList{"Unknown format 'nosuch'.\n"};
    QTest::newRow("help on the volume filter")
        << "p -h filter=volume"
        << QStringList{"Filter volume\n", "    Inputs:\n       #0: default (audio)\n"};
    QTest::newRow("licence") << "p -L"
                             << QStringList{"Kelvaro is built on the FFmpeg libraries", "libavcodec"};
}

void TestPlayerOptions::informationalOptions()
{
    QFETCH(QString, line);
    QFETCH(QStringList, printed);
    // Registers libavdevice's device formats with libavformat before the listings are printed.
    avdevice_register_all();
    QString output;
    int result = 0;
    int exitCode = -1;
    {
        // The capture lives only inside this block. Its text is read before the block ends, and
        // standard output goes back to normal before the comparisons run.
        ZuStdoutCapture capture;
        // -hide_banner keeps the output limited to the requested information. The input argument
        // makes sure the line would be complete apart from the informational option.
        Parse parse(line + " -hide_banner in");
        result = parse.result;
        exitCode = parse.util.exitCode();
        // The program goes on logging as before, not onto standard output.
        av_log(nullptr, AV_LOG_ERROR, "logged after the option\n");
        output = capture.text();
    }
    // Informational options end parsing with AVERROR_EXIT, yet the exit code stays 0 because
    // nothing failed.
    QCOMPARE(result, AVERROR_EXIT);
    QCOMPARE(exitCode, 0);
    QVERIFY(!output.contains("logged after the option"));
    for (const QString &text : printed) {
        QVERIFY2(output.contains(text),
                 qPrintable(QString("missing: %1\n--- printed:\n%2").arg(text, output.left(3000))));
    }
}

void TestPlayerOptions::generalHelpListsTheTable()
{
    QString output;
    int result = 0;
    {
        ZuStdoutCapture capture;
        // -h with no topic prints the general help and then ends parsing with AVERROR_EXIT.
        Parse parse("p -h -hide_banner");
        result = parse.result;
        output = capture.text();
    }
    QCOMPARE(result, AVERROR_EXIT);
    // The fragments cover the usage header, both option sections and one AVOptions section. "x
    // width" pairs an option's name with its argument name, while "autoexit " keeps a trailing
    // blank where no argument name follows.
    for (const QString &text :
         {QString("ZuFFVideoPlayer\nusage: Kelvaro [options] input_file\n\nMain options:\n"),
          QString::asprintf("-%-17s  %s\n", "x width", "force displayed width"),
          QString::asprintf("-%-17s  %s\n", "an", "disable audio"), QString("\nAdvanced options:\n"),
          QString::asprintf("-%-17s  %s\n", "autoexit ", "exit at the end"),
          QString("AVCodecContext AVOptions:")}) {
        QVERIFY2(output.contains(text),
                 qPrintable(QString("missing: %1\n--- printed:\n%2").arg(text, output.left(3000))));
    }
    // With the banner hidden, nothing may be printed before the program's header line.
    QVERIFY(output.startsWith("ZuFFVideoPlayer\n"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
KELVARO_TEST_MAIN(TestPlayerOptions)
#include "tst_playeroptions.moc"
