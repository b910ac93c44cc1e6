/*
 * Turns the player's command line into the fields of PlayerOptions. buildOptionTable describes
 * every option, either as a callback bound to the command-line utility or to this object, or as a
 * destination field that the parser fills. parseArguments hands the table to the utility's
 * pre-parse and full parse. Each handler checks and converts its argument and returns
 * AVERROR(EINVAL) when it rejects it, often after the utility was asked to exit. showUsage and
 * showHelp are static, so they work without parsed options.
 */
#include "player/PlayerOptions.h"

#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace ZuFFVideoPlayer {

using ZuFFHelper::ZuFFCommandLineUtil;
using ZuFFHelper::ZuFFOptionDef;
using ZuFFHelper::ZuFFOptionFlag;
using namespace std::placeholders;

namespace {

// The position of the argument among the words, -1 when it is none of them.
int wordIndex(const char *argument, std::initializer_list<const char *> words)
{
    // For example, "video" against {"audio", "video", "ext"} yields 1. Matching is exact and
    // case-sensitive, so "Video" yields -1.
    int index = 0;
    for (const char *word : words) {
        if (!strcmp(argument, word)) {
            return index;
        }
        ++index;
    }
    return -1;
}

} // namespace

// Only the pointer is kept, so the utility must outlive these options. Player::stop deletes the
// options before the utility.
PlayerOptions::PlayerOptions(ZuFFCommandLineUtil *commandLineUtil) : commandLineUtil(commandLineUtil) {}

PlayerOptions::~PlayerOptions() = default;

// inputFlag is the destination of -i, so it must stay valid for as long as the parser uses the
// table.
std::vector<ZuFFOptionDef> PlayerOptions::buildOptionTable(bool *inputFlag)
{
    ZuFFCommandLineUtil *util = commandLineUtil;
    // Binds a utility member to util, so the callback takes the option context, name and argument
    // in that order. Member handlers of this class get the same three through onSelf.
    auto onUtil = [util](int (ZuFFCommandLineUtil::*operation)(void *, const char *, const char *)) {
        return ZuFFHelper::ZuFFOptionCallback(std::bind(operation, util, _1, _2, _3));
    };
    // Callbacks made here hold this, so the table must not outlive the options object.
    // parseArguments keeps it local.
    auto onSelf = [this](int (PlayerOptions::*operation)(void *, const char *, const char *)) {
        return ZuFFHelper::ZuFFOptionCallback(std::bind(operation, this, _1, _2, _3));
    };
    // call builds an option that runs a handler.
    auto call = [](const char *name, int flags, ZuFFHelper::ZuFFOptionCallback callback, const char *help,
                   const char *argumentName) {
        ZuFFOptionDef option;
        option.name = name;
        option.flags = flags;
        option.callback = std::move(callback);
        option.help = help;
        option.argumentName = argumentName;
        return option;
    };
    // value builds an option with no handler whose destination field the parser fills, typed by
    // flags such as Boolean, Int, Float or String.
    auto value = [](const char *name, int flags, void *destination, const char *help,
                    const char *argumentName) {
        ZuFFOptionDef option;
        option.name = name;
        option.flags = flags;
        option.destination = destination;
        option.help = help;
        option.argumentName = argumentName;
        return option;
    };

    // HasArgument marks options that take the next argument. Expert sorts an option into the
    // advanced list in showHelp.
    const int HasArgument = ZuFFOptionFlag::HasArgument;
    const int Boolean = ZuFFOptionFlag::Boolean;
    const int Expert = ZuFFOptionFlag::Expert;
    const int String = ZuFFOptionFlag::String;
    const int Video = ZuFFOptionFlag::Video;
    const int Audio = ZuFFOptionFlag::Audio;
    const int Int = ZuFFOptionFlag::Int;
    const int Float = ZuFFOptionFlag::Float;
    const int ExitAfter = ZuFFOptionFlag::ExitAfter;
    const int InputOnly = ZuFFOptionFlag::InputOnly;

    // One callback serves the four help spellings h, ?, help and -help.
    const auto help = onUtil(&ZuFFCommandLineUtil::helpOption);
    // The first block covers the utility's own options (information lists, logging, reports), and
    // the rest set this object's fields. Destinations such as wantedStreamSpec[AVMEDIA_TYPE_AUDIO]
    // are indexed by media type. -nodisp also disables video in Player::start, and -stats makes
    // Player::stop end its output with a newline. -s, -pix_fmt and -default reach
    // applyLibraryOption.
    std::vector<ZuFFOptionDef> table = {
        call("L", ExitAfter, onUtil(&ZuFFCommandLineUtil::licenseOption), "show license", nullptr),
        call("h", ExitAfter, help, "show help", "topic"),
        call("?", ExitAfter, help, "show help", "topic"),
        call("help", ExitAfter, help, "show help", "topic"),
        call("-help", ExitAfter, help, "show help", "topic"),
        call("version", ExitAfter, onUtil(&ZuFFCommandLineUtil::versionOption), "show version", nullptr),
        call("buildconf", ExitAfter, onUtil(&ZuFFCommandLineUtil::buildConfigurationOption),
             "show build configuration", nullptr),
        call("formats", ExitAfter, onUtil(&ZuFFCommandLineUtil::formatsOption), "show available formats",
             nullptr),
        call("muxers", ExitAfter, onUtil(&ZuFFCommandLineUtil::muxersOption), "show available muxers",
             nullptr),
        call("demuxers", ExitAfter, onUtil(&ZuFFCommandLineUtil::demuxersOption), "show available demuxers",
             nullptr),
        call("devices", ExitAfter, onUtil(&ZuFFCommandLineUtil::devicesOption), "show available devices",
             nullptr),
        call("codecs", ExitAfter, onUtil(&ZuFFCommandLineUtil::codecsOption), "show available codecs",
             nullptr),
        call("decoders", ExitAfter, onUtil(&ZuFFCommandLineUtil::decodersOption), "show available decoders",
             nullptr),
        call("encoders", ExitAfter, onUtil(&ZuFFCommandLineUtil::encodersOption), "show available encoders",
             nullptr),
        call("bsfs", ExitAfter, onUtil(&ZuFFCommandLineUtil::bitstreamFiltersOption),
             "show available bit stream filters", nullptr),
        call("protocols", ExitAfter, onUtil(&ZuFFCommandLineUtil::protocolsOption),
             "show available protocols", nullptr),
        call("filters", ExitAfter, onUtil(&ZuFFCommandLineUtil::filtersOption), "show available filters",
             nullptr),
        call("pix_fmts", ExitAfter, onUtil(&ZuFFCommandLineUtil::pixelFormatsOption),
             "show available pixel formats", nullptr),
        call("layouts", ExitAfter, onUtil(&ZuFFCommandLineUtil::layoutsOption),
             "show standard channel layouts", nullptr),
        call("sample_fmts", ExitAfter, onUtil(&ZuFFCommandLineUtil::sampleFormatsOption),
             "show available audio sample formats", nullptr),
        call("colors", ExitAfter, onUtil(&ZuFFCommandLineUtil::colorsOption), "show available color names",
             nullptr),
        call("loglevel", HasArgument, onUtil(&ZuFFCommandLineUtil::logLevelOption), "set logging level",
             "loglevel"),
        call("v", HasArgument, onUtil(&ZuFFCommandLineUtil::logLevelOption), "set logging level", "loglevel"),
        call("report", 0, onUtil(&ZuFFCommandLineUtil::reportOption), "generate a report", nullptr),
        call("max_alloc", HasArgument, onUtil(&ZuFFCommandLineUtil::maxAllocOption),
             "set maximum size of a single allocated block", "bytes"),
        call("cpuflags", HasArgument | Expert, onUtil(&ZuFFCommandLineUtil::cpuFlagsOption),
             "force specific cpu flags", "flags"),
        value("hide_banner", Boolean | Expert, &util->bannerHidden, "do not show program banner",
              "hide_banner"),
        call("sources", HasArgument | ExitAfter, onUtil(&ZuFFCommandLineUtil::sourcesOption),
             "list sources of the input device", "device"),
        call("sinks", HasArgument | ExitAfter, onUtil(&ZuFFCommandLineUtil::sinksOption),
             "list sinks of the output device", "device"),

        call("x", HasArgument, onSelf(&PlayerOptions::widthOption), "force displayed width", "width"),
        call("y", HasArgument, onSelf(&PlayerOptions::heightOption), "force displayed height", "height"),
        call("s", HasArgument | Video, onSelf(&PlayerOptions::frameSizeOption),
             "set frame size (WxH or abbreviation)", "size"),
        value("an", Boolean, &audioDisable, "disable audio", nullptr),
        value("vn", Boolean, &videoDisable, "disable video", nullptr),
        value("sn", Boolean, &subtitleDisable, "disable subtitling", nullptr),
        value("ast", HasArgument | Expert | String, &wantedStreamSpec[AVMEDIA_TYPE_AUDIO],
              "select desired audio stream", "stream_specifier"),
        value("vst", HasArgument | Expert | String, &wantedStreamSpec[AVMEDIA_TYPE_VIDEO],
              "select desired video stream", "stream_specifier"),
        value("sst", HasArgument | Expert | String, &wantedStreamSpec[AVMEDIA_TYPE_SUBTITLE],
              "select desired subtitle stream", "stream_specifier"),
        call("ss", HasArgument, onSelf(&PlayerOptions::seekOption), "seek to a given position in seconds",
             "pos"),
        call("t", HasArgument, onSelf(&PlayerOptions::durationOption),
             "play  \"duration\" seconds of audio/video", "duration"),
        value("bytes", HasArgument | Int, &seekByBytes, "seek by bytes 0=off 1=on -1=auto", "val"),
        value("seek_interval", HasArgument | Float, &seekInterval,
              "set seek interval for left/right keys, in seconds", "seconds"),
        value("nodisp", Boolean, &displayDisable, "disable graphical display", nullptr),
        value("volume", HasArgument | Int, &startupVolume, "set startup volume 0=min 100=max", "volume"),
        call("f", HasArgument, onSelf(&PlayerOptions::formatOption), "force format", "fmt"),
        call("pix_fmt", HasArgument | Expert | Video, onSelf(&PlayerOptions::pixelFormatOption),
             "set pixel format", "format"),
        value("stats", Boolean | Expert, &showStatus, "show status", ""),
        value("fast", Boolean | Expert, &fast, "non spec compliant optimizations", ""),
        value("genpts", Boolean | Expert, &generatePts, "generate pts", ""),
        value("drp", HasArgument | Expert | Int, &decoderReorderPts,
              "let decoder reorder pts 0=off 1=on -1=auto", ""),
        value("lowres", HasArgument | Expert | Int, &lowres, "", ""),
        call("sync", HasArgument | Expert, onSelf(&PlayerOptions::syncOption),
             "set audio-video sync. type (type=audio/video/ext)", "type"),
        value("autoexit", Boolean | Expert, &autoExit, "exit at the end", ""),
        value("loop", HasArgument | Expert | Int, &loop, "set number of times the playback shall be looped",
              "loop count"),
        // These two take their value as the next argument, like every other number option.
        value("framedrop", HasArgument | Expert | Int, &frameDrop, "drop frames when cpu is too slow", ""),
        value("infbuf", HasArgument | Expert | Int, &infiniteBuffer,
              "don't limit the input buffer size (useful with realtime streams)", ""),
        value("window_title", HasArgument | String, &windowTitle, "set window title", "window title"),
        value("left", HasArgument | Expert | Int, &screenLeft,
              "set the x position for the left of the window", "x pos"),
        value("top", HasArgument | Expert | Int, &screenTop, "set the y position for the top of the window",
              "y pos"),
        call("vf", HasArgument | Expert, onSelf(&PlayerOptions::videoFilterOption), "set video filters",
             "filter_graph"),
        value("af", HasArgument | String, &audioFilters, "set audio filters", "filter_graph"),
        call("rdftspeed", HasArgument | Expert | Audio, onSelf(&PlayerOptions::rdftSpeedOption), "rdft speed",
             "msecs"),
        call("showmode", HasArgument, onSelf(&PlayerOptions::showModeOption),
             "select show mode (0 = video, 1 = waves, 2 = RDFT)", "mode"),
        call("default", HasArgument | Expert | Video | Audio,
             onUtil(&ZuFFCommandLineUtil::applyLibraryOption), "generic catch all option", ""),
        value("i", Boolean, inputFlag, "read specified file", "input_file"),
        call("codec", HasArgument, onSelf(&PlayerOptions::codecOption), "force decoder", "decoder_name"),
        value("acodec", HasArgument | Expert | String, &audioCodecName, "force audio decoder",
              "decoder_name"),
        value("scodec", HasArgument | Expert | String, &subtitleCodecName, "force subtitle decoder",
              "decoder_name"),
        value("vcodec", HasArgument | Expert | String, &videoCodecName, "force video decoder",
              "decoder_name"),
        value("autorotate", Boolean, &autoRotate, "automatically rotate video", ""),
        value("find_stream_info", Boolean | Expert | InputOnly, &findStreamInfo,
              "read and decode the streams to fill missing information with heuristics", nullptr),
        value("filter_threads", HasArgument | Expert | Int, &filterThreads,
              "number of filter threads per graph", nullptr),
    };
    table.emplace_back(); // the terminating record, its name null
    return table;
}

// The table and inputFlag are locals, so every pointer to them given to the utility is valid only
// during this call.
int PlayerOptions::parseArguments(int argc, char **argv)
{
    bool inputFlag = false;
    const std::vector<ZuFFOptionDef> table = buildOptionTable(&inputFlag);
    ZuFFCommandLineUtil *util = commandLineUtil;
    // Installed only for the parse, so a help request during it can list this table's options.
    util->setHelpDefaultCallback(
        [util, &table](const char *, const char *) { PlayerOptions::showHelp(util, table.data()); });
    // Repeated log lines are folded into a count, and Player::stop flushes any count still
    // pending.
    av_log_set_flags(AV_LOG_SKIP_REPEATED);

    util->prepareLibraryLoading();
    // The full parse runs only if the pre-parse succeeds, after library options are set up and the
    // banner is printed. Its result is returned, and arguments that are no option go to
    // inputFileOption.
    int result = util->preParseCommandLine(argc, argv, table.data());
    if (result >= 0) {
        util->initLibraryOptions();
        util->printBanner(argc, argv, table.data());
        result = util->parseCommandLine(
            this, argc, argv, table.data(),
            [this](void *context, const char *argument) { inputFileOption(context, argument); });
    }
    // The table dies with this call; so must the help that prints it.
    util->setHelpDefaultCallback(nullptr);
    return result;
}

// A deprecated alias: the value goes to the library option video_size, with a warning each time it
// is used.
int PlayerOptions::frameSizeOption(void *optionContext, const char *, const char *argument)
{
    av_log(nullptr, AV_LOG_WARNING, "Option -s is deprecated, use -video_size.\n");
    return commandLineUtil->applyLibraryOption(optionContext, "video_size", argument);
}

// The same forwarding for pixel_format.
int PlayerOptions::pixelFormatOption(void *optionContext, const char *, const char *argument)
{
    av_log(nullptr, AV_LOG_WARNING, "Option -pix_fmt is deprecated, use -pixel_format.\n");
    return commandLineUtil->applyLibraryOption(optionContext, "pixel_format", argument);
}

int PlayerOptions::widthOption(void *, const char *name, const char *argument)
{
    // Parsed as a 64-bit integer bounded to 1..INT_MAX, so it fits the int field. Whether the
    // value was rejected is read back from exitRequested, not from the number.
    screenWidth = static_cast<int>(
        commandLineUtil->parseNumberOrExit(name, argument, ZuFFOptionFlag::Int64, 1, INT_MAX));
    return commandLineUtil->exitRequested() ? AVERROR(EINVAL) : 0;
}

int PlayerOptions::heightOption(void *, const char *name, const char *argument)
{
    // The same rules as widthOption, for the height.
    screenHeight = static_cast<int>(
        commandLineUtil->parseNumberOrExit(name, argument, ZuFFOptionFlag::Int64, 1, INT_MAX));
    return commandLineUtil->exitRequested() ? AVERROR(EINVAL) : 0;
}

int PlayerOptions::formatOption(void *, const char *, const char *argument)
{
    // av_find_input_format returns null for a name no demuxer registers, such as a typo, and that
    // fails the parse.
    inputFormat = av_find_input_format(argument);
    if (!inputFormat) {
        av_log(nullptr, AV_LOG_FATAL, "Unknown input format: %s\n", argument);
        return AVERROR(EINVAL);
    }
    return 0;
}

int PlayerOptions::syncOption(void *, const char *name, const char *argument)
{
    // The word's position is the sync type: audio 0, video 1, ext 2. An unknown word also asks the
    // utility to exit with code 1.
    const int type = wordIndex(argument, {"audio", "video", "ext"});
    if (type < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Unknown value for %s: %s\n", name, argument);
        commandLineUtil->exitWithCode(1);
        return AVERROR(EINVAL);
    }
    avSyncType = type;
    return 0;
}

int PlayerOptions::seekOption(void *, const char *name, const char *argument)
{
    // parseTimeOrExit decides whether the value is accepted, and the return code follows
    // exitRequested.
    startTime = commandLineUtil->parseTimeOrExit(name, argument, true);
    return commandLineUtil->exitRequested() ? AVERROR(EINVAL) : 0;
}

int PlayerOptions::durationOption(void *, const char *name, const char *argument)
{
    // The same parsing as -ss, stored as the length to play.
    duration = commandLineUtil->parseTimeOrExit(name, argument, true);
    return commandLineUtil->exitRequested() ? AVERROR(EINVAL) : 0;
}

int PlayerOptions::showModeOption(void *, const char *name, const char *argument)
{
    // A word is tried first, then a number: "waves" gives 1 and "2" gives 2. "5" lies outside 0..2
    // and is rejected by parseNumberOrExit.
    showMode = wordIndex(argument, {"video", "waves", "rdft"});
    if (showMode < 0) {
        showMode =
            static_cast<int>(commandLineUtil->parseNumberOrExit(name, argument, ZuFFOptionFlag::Int, 0, 2));
    }
    return commandLineUtil->exitRequested() ? AVERROR(EINVAL) : 0;
}

int PlayerOptions::codecOption(void *, const char *name, const char *argument)
{
    // The media type comes from the option name, not the argument: -codec:v h264 sets
    // videoCodecName to h264. Plain -codec has no colon and fails.
    const char *specifier = strchr(name, ':');
    if (!specifier) {
        av_log(nullptr, AV_LOG_ERROR, "No media specifier was specified in '%s' in option '%s'\n", argument,
               name);
        return AVERROR(EINVAL);
    }
    ++specifier;
    // Only the first character after the colon counts, so codec:audio selects audio too.
    switch (*specifier) {
    case 'a':
        audioCodecName = argument;
        break;
    case 's':
        subtitleCodecName = argument;
        break;
    case 'v':
        videoCodecName = argument;
        break;
    default:
        av_log(nullptr, AV_LOG_ERROR, "Invalid media specifier '%s' in option '%s'\n", specifier, name);
        return AVERROR(EINVAL);
    }
    return 0;
}

int PlayerOptions::videoFilterOption(void *, const char *, const char *argument)
{
    // Each -vf adds one more graph, kept in the order given.
    videoFilters.emplace_back(argument);
    return 0;
}

int PlayerOptions::rdftSpeedOption(void *, const char *name, const char *argument)
{
    // Whole milliseconds from 0..INT_MAX become seconds: 20 gives 0.02.
    const double milliseconds =
        commandLineUtil->parseNumberOrExit(name, argument, ZuFFOptionFlag::Int, 0, INT_MAX);
    if (commandLineUtil->exitRequested()) {
        return AVERROR(EINVAL);
    }
    rdftSpeed = milliseconds / 1000.0;
    return 0;
}

void PlayerOptions::inputFileOption(void *, const char *argument)
{
    // Only one input file is allowed. A second logs both names, asks the utility to exit with code
    // 1 and leaves the first in place.
    if (!inputFileName.empty()) {
        av_log(nullptr, AV_LOG_FATAL,
               "Argument '%s' provided as input filename, but '%s' was already specified.\n", argument,
               inputFileName.c_str());
        commandLineUtil->exitWithCode(1);
        return;
    }
    // A lone "-" means standard input and becomes the pipe: protocol.
    inputFileName = strcmp(argument, "-") ? argument : "pipe:";
}

void PlayerOptions::showUsage(const ZuFFCommandLineUtil *commandLineUtil)
{
    av_log(nullptr, AV_LOG_INFO, "ZuFFVideoPlayer\n");
    av_log(nullptr, AV_LOG_INFO, "usage: %s [options] input_file\n", commandLineUtil->programName().c_str());
    av_log(nullptr, AV_LOG_INFO, "\n");
}

void PlayerOptions::showHelp(const ZuFFCommandLineUtil *commandLineUtil, const ZuFFOptionDef *options)
{
    // The help log callback is installed before anything is printed, so the usage lines go through
    // it too.
    av_log_set_callback(ZuFFCommandLineUtil::helpLogCallback);
    showUsage(commandLineUtil);
    // Without a table, as from Player::showHelp, only the usage and the library class options are
    // shown.
    if (options) {
        // Split on Expert: options without it are listed as main and those with it as advanced.
        ZuFFCommandLineUtil::printOptionList(options, "Main options:", 0, ZuFFOptionFlag::Expert, 0);
        ZuFFCommandLineUtil::printOptionList(options, "Advanced options:", ZuFFOptionFlag::Expert, 0, 0);
    }
    printf("\n");
    // Lists the decoding parameters of the codec and format classes and the filtering parameters
    // of the filter class.
    ZuFFCommandLineUtil::printClassOptions(avcodec_get_class(), AV_OPT_FLAG_DECODING_PARAM);
    ZuFFCommandLineUtil::printClassOptions(avformat_get_class(), AV_OPT_FLAG_DECODING_PARAM);
    ZuFFCommandLineUtil::printClassOptions(avfilter_get_class(), AV_OPT_FLAG_FILTERING_PARAM);
}

} // namespace ZuFFVideoPlayer
