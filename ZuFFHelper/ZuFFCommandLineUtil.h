#pragma once

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <QString>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFHelper {

// The bits of ZuFFOptionDef::flags.
struct ZuFFOptionFlag
{
    enum : int
    {
        HasArgument = 0x1, // takes the next argument
        Boolean = 0x2,     // a flag: "1", or "0" when written with the prefix "no"
        Expert = 0x4,      // help grouping only
        String = 0x8,      // stores the argument text into a std::string
        Video = 0x10,
        Audio = 0x20,
        Int = 0x80,    // stores a 32-bit int
        Float = 0x100, // stores a float
        Subtitle = 0x200,
        Int64 = 0x400,     // stores a 64-bit int
        ExitAfter = 0x800, // informational: the player stops (code 0) once it is applied
        Data = 0x1000,
        PerFile = 0x2000,   // belongs to one input or output file; needs InputOnly or OutputOnly
        Offset = 0x4000,    // the destination is the option context plus ZuFFOptionDef::offset
        PerStream = 0x8000, // appends to a ZuFFSpecifierOptionList at the offset (implies Offset)
        Time = 0x10000,     // stores a duration in microseconds (int64)
        Double = 0x20000,
        InputOnly = 0x40000,
        OutputOnly = 0x80000,
    };
};

// Called with (option context, option name, argument); returns 0 or a negative FFmpeg
// error code.
using ZuFFOptionCallback = std::function<int(void *, const char *, const char *)>;

// One option of a table. A table is an array of these ending with a record whose name is
// null; the records of the player's table are built in PlayerOptions::buildOptionTable.
struct ZuFFOptionDef
{
    const char *name = nullptr; // without the leading dash
    int flags = 0;              // ZuFFOptionFlag bits
    void *destination = nullptr;
    ZuFFOptionCallback callback; // used when the flags name no plain value
    size_t offset = 0;           // with Offset or PerStream
    const char *help = nullptr;
    const char *argumentName = nullptr;
};

// One value of a PerStream option: the stream specifier (the text after the option
// name's first colon, possibly empty) and the value. Both texts are av_malloc'ed.
struct ZuFFSpecifierOption
{
    char *specifier;
    union {
        char *str;
        int i;
        int64_t i64;
        float f;
        double dbl;
    } value;
};
static_assert(sizeof(ZuFFSpecifierOption) == 16, "a per-stream value holds a specifier and one word");

// The destination of a PerStream record.
struct ZuFFSpecifierOptionList
{
    ZuFFSpecifierOption *options = nullptr;
    int count = 0;
};

// Option groups, for command lines with several inputs and outputs: the options before a
// group's separator (an option such as "-i", or a plain argument for the first
// definition) belong to that group. Keys and values point into the argument vector.
struct ZuFFOptionGroupDef
{
    const char *name;
    const char *separator; // an option name, or null
    int flags;             // options in the group need one of these flags; 0 takes any
};

struct ZuFFGroupedOption
{
    const ZuFFOptionDef *option;
    const char *key;
    const char *value;
};

struct ZuFFOptionGroup
{
    const ZuFFOptionGroupDef *definition = nullptr;
    const char *argument = nullptr; // the separator's argument or the plain argument
    ZuFFGroupedOption *options = nullptr;
    int optionCount = 0;
    // The library options given before the separator, moved out of the utilities.
    AVDictionary *codecOptions = nullptr;
    AVDictionary *formatOptions = nullptr;
    AVDictionary *resampleOptions = nullptr;
    AVDictionary *scalerOptions = nullptr;
    AVDictionary *resamplerOptions = nullptr;
};

struct ZuFFOptionGroupList
{
    const ZuFFOptionGroupDef *definition = nullptr;
    ZuFFOptionGroup *groups = nullptr;
    int count = 0;
};

struct ZuFFOptionParseContext
{
    ZuFFOptionGroup globalOptions;
    ZuFFOptionGroupList *groups = nullptr; // one list per definition
    int groupCount = 0;
    ZuFFOptionGroup current; // the group still being collected
};

// The command-line conventions of FFmpeg's tools for the embedded player: parsing an
// argument vector against an option table, routing unknown options into the libraries'
// option dictionaries, number and time parsing, log level and report file, the per-stream
// services the playback engine needs, and the informational options (banner, version,
// listings, help; in ZuFFCommandLineUtil_info.cpp).
//
// An option error never ends the process: it is recorded as an exit request (see
// exitWithCode) and every operation returns an error, so only the player whose command
// line failed stops. The engine's threads may call the per-stream services and errorText.
class ZuFFCommandLineUtil
{
public:
    using HelpDefaultCallback = std::function<void(const char *topic, const char *argument)>;
    using NonOptionCallback = std::function<void(void *optionContext, const char *argument)>;

    ZuFFCommandLineUtil(const std::string &programName, int birthYear);
    ~ZuFFCommandLineUtil();
    ZuFFCommandLineUtil(const ZuFFCommandLineUtil &) = delete;
    ZuFFCommandLineUtil &operator=(const ZuFFCommandLineUtil &) = delete;

    const std::string &programName() const { return m_programName; }
    int birthYear() const { return m_birthYear; }

    // The libraries' option dictionaries that the "default" record and the engine use.
    // They belong to this object until freeLibraryOptions.
    AVDictionary *scalerOptions = nullptr;    // libswscale; "flags" = "bicubic" after initLibraryOptions
    AVDictionary *resamplerOptions = nullptr; // libswresample
    AVDictionary *formatOptions = nullptr;    // libavformat (demuxer)
    AVDictionary *codecOptions = nullptr;     // libavcodec
    AVDictionary *resampleOptions = nullptr;  // receives nothing; kept for option groups
    // Set by the pre-parse when "hide_banner" is present; the table's "hide_banner" record
    // points here too.
    bool bannerHidden = false;

    void initLibraryOptions();
    void freeLibraryOptions();
    void prepareLibraryLoading() {}

    void setExitCallback(void (*callback)(int));
    void setHelpDefaultCallback(HelpDefaultCallback callback);

    // Records that the command line ends the player with this code (0 after an
    // informational option, 1 after an error) and tells the exit callback. The first
    // request wins. It returns: nothing here ends the process.
    void exitWithCode(int code);
    bool exitRequested() const { return m_exitCode.load() >= 0; }
    int exitCode() const { return std::max(0, m_exitCode.load()); }

    // Parsing. preParseCommandLine and parseCommandLine return 0, or a negative error code
    // when the player must stop: AVERROR_EXIT after an informational option (exit code
    // 0), the failing option's code otherwise (exit code 1).
    int preParseCommandLine(int argc, char **argv, const ZuFFOptionDef *options);
    int parseCommandLine(void *optionContext, int argc, char **argv, const ZuFFOptionDef *options,
                         const NonOptionCallback &parseArgument);
    // 1 when the argument was consumed, 0 when not, a negative error code on failure.
    int parseSingleOption(void *optionContext, const char *name, const char *argument,
                          const ZuFFOptionDef *options);
    int storeOptionValue(void *optionContext, const ZuFFOptionDef *option, const char *name,
                         const char *argument);
    // The matching record, or the terminating one.
    static const ZuFFOptionDef *lookupOption(const ZuFFOptionDef *options, const char *name);
    // The index in argv of the option, 0 when absent; applies nothing.
    static int findOptionIndex(int argc, char **argv, const ZuFFOptionDef *options, const char *name);
    static void validateOptionTable(const ZuFFOptionDef *options);
    // 0 when some library took the option, AVERROR_OPTION_NOT_FOUND or the library's error.
    int applyLibraryOption(void *optionContext, const char *name, const char *argument);

    // Bad input logs a fatal message, requests exit code 1 and gives 0.
    double parseNumberOrExit(const char *context, const char *text, int type, double min, double max);
    int64_t parseTimeOrExit(const char *context, const char *text, bool isDuration);

    // Callbacks of the common table records.
    int logLevelOption(void *optionContext, const char *name, const char *argument);
    int reportOption(void *optionContext, const char *name, const char *argument);
    int maxAllocOption(void *optionContext, const char *name, const char *argument);
    int cpuFlagsOption(void *optionContext, const char *name, const char *argument);
    int timeLimitOption(void *optionContext, const char *name, const char *argument);

    // Option groups. splitIntoOptionGroups begins the context itself; the caller frees it
    // with freeOptionGroups whatever the result, and applies each group to its own option
    // context with applyOptionGroup. The first definition is the one that plain arguments
    // close. All return 0 or a negative error code.
    int splitIntoOptionGroups(ZuFFOptionParseContext *context, int argc, char **argv,
                              const ZuFFOptionDef *options, const ZuFFOptionGroupDef *groups, int groupCount);
    int beginOptionGroups(ZuFFOptionParseContext *context, const ZuFFOptionGroupDef *groups, int groupCount);
    // The index of the definition whose separator is this option name, or -1.
    static int findGroupSeparator(const ZuFFOptionGroupDef *groups, int groupCount, const char *name);
    int addGroupedOption(ZuFFOptionParseContext *context, const ZuFFOptionDef *option, const char *key,
                         const char *value);
    int closeOptionGroup(ZuFFOptionParseContext *context, int groupIndex, const char *argument);
    int applyOptionGroup(void *optionContext, ZuFFOptionGroup *group);
    static void freeOptionGroups(ZuFFOptionParseContext *context);
    // Frees what PerStream records stored: the specifiers, the values' texts when they are
    // texts (String records), and the array; empties the list.
    static void freeSpecifierOptions(ZuFFSpecifierOptionList *list, bool textValues);

    // The report file ("report" or the environment variable FFREPORT): process-wide, opened
    // once, kept open until the process ends.
    int openReport(const char *environment);
    static bool reportIsOpen();
    // Writes one argument for the report's command line, quoted when it holds more than
    // plain characters.
    static void writeQuotedArgument(FILE *file, const char *argument);

    // Engine services (any thread).
    // 1 match, 0 no match, negative error.
    static int matchStreamSpecifier(AVFormatContext *context, AVStream *stream, const char *specifier);
    // The options of `options` that apply to this stream, as a new dictionary the caller
    // frees (null when none apply). An invalid stream specifier logs an error, requests exit
    // code 1, stores AVERROR(EINVAL) in *error and gives null.
    AVDictionary *codecOptionsForStream(AVDictionary *options, AVCodecID codecId, AVFormatContext *context,
                                        AVStream *stream, const AVCodec *codec, int *error = nullptr);
    // One codecOptionsForStream per stream of the context, as a new array the caller frees
    // with freeStreamInfoOptions; null without streams or on failure (then *error < 0).
    AVDictionary **streamInfoOptions(AVFormatContext *context, AVDictionary *codecOptions,
                                     int *error = nullptr);
    static void freeStreamInfoOptions(AVDictionary **options, unsigned count);
    // The stream's display rotation in degrees, in [-0.9, 359.1); 0 without a display matrix.
    static double displayRotation(const AVStream *stream);
    static void logFileError(const char *fileName, int errorCode);
    // The text of an FFmpeg error code, in a 64-byte buffer of the calling thread.
    static const char *errorText(int errorCode);

    // The av_log callback of the informational options: the formatted message on standard
    // output, whatever its level.
    static void helpLogCallback(void *context, int level, const char *format, va_list arguments);

    // Informational output (ZuFFCommandLineUtil_info.cpp). Each option callback returns 0
    // unless stated; the records carry ExitAfter, so the player stops afterwards.
    void printBanner(int argc, char **argv, const ZuFFOptionDef *options);
    void printProgramInfo(int flags, int level);
    void printLibraryInfo(int flags, int level);
    void printBuildConfiguration(int flags, int level);
    static void printOptionList(const ZuFFOptionDef *options, const char *heading, int requiredFlags,
                                int rejectedFlags, int alternativeFlags);
    static void printClassOptions(const AVClass *avClass, int flags);

    int licenseOption(void *optionContext, const char *name, const char *argument);
    int helpOption(void *optionContext, const char *name, const char *argument);
    int versionOption(void *optionContext, const char *name, const char *argument);
    int buildConfigurationOption(void *optionContext, const char *name, const char *argument);
    int formatsOption(void *optionContext, const char *name, const char *argument);
    int muxersOption(void *optionContext, const char *name, const char *argument);
    int demuxersOption(void *optionContext, const char *name, const char *argument);
    int devicesOption(void *optionContext, const char *name, const char *argument);
    int codecsOption(void *optionContext, const char *name, const char *argument);
    int decodersOption(void *optionContext, const char *name, const char *argument);
    int encodersOption(void *optionContext, const char *name, const char *argument);
    int bitstreamFiltersOption(void *optionContext, const char *name, const char *argument);
    int protocolsOption(void *optionContext, const char *name, const char *argument);
    int filtersOption(void *optionContext, const char *name, const char *argument);
    int pixelFormatsOption(void *optionContext, const char *name, const char *argument);
    int layoutsOption(void *optionContext, const char *name, const char *argument);
    int sampleFormatsOption(void *optionContext, const char *name, const char *argument);
    int colorsOption(void *optionContext, const char *name, const char *argument);
    int sourcesOption(void *optionContext, const char *name, const char *argument);
    int sinksOption(void *optionContext, const char *name, const char *argument);

    static bool askYesNo();
    // Opens a preset file for reading: the name itself when it is a path, else
    // "<name>.ffpreset" or "<codec>-<name>.ffpreset" in $FFMPEG_DATADIR, $HOME/.ffmpeg and the
    // program's "ffpresets" folder. The path found is left in the buffer.
    static FILE *findPresetFile(char *fileName, size_t fileNameSize, const char *presetName, bool isPath,
                                const char *codecName);

    // Splits a line into words and converts each to UTF-8: white space separates words; a
    // double quote toggles quoting (and starts a word, so "" is an empty word); 2n
    // backslashes before a quote give n backslashes and a toggle, 2n+1 give n and a literal
    // quote; other backslashes are literal. The first word is the program. Returns false,
    // with *argc 0 and *argv null, when the line holds no word.
    static bool commandLineToUtf8Argv(const std::wstring &line, int *argc, char ***argv);
    // Frees a vector made by commandLineToUtf8Argv and sets the caller's pointer to null.
    static void freeUtf8Argv(int argc, char ***argv);

    // Quotes one argument so that commandLineToUtf8Argv gives it back unchanged, whatever
    // it holds: blanks, quotes, backslashes, percent signs, non-ASCII letters.
    static QString quoteArgument(const QString &p_argument);

private:
    static void reportLogCallback(void *context, int level, const char *format, va_list arguments);
    // The av_log callback that holds when no informational option is printing.
    static void restoreLogCallback();
    // Grows a zeroed array by one element at a time; null (with exit code 1 requested)
    // when it cannot.
    void *growZeroedArray(void *array, int elementSize, int *count, int newCount);
    int storeLibraryOption(AVDictionary **dictionary, const AVOption *option, const char *name,
                           const char *argument);
    void listFormats(int deviceOnly, int muxOnly, int demuxOnly);
    void listCodecImplementations(bool encoders);
    int printCodecHelp(const char *name, bool encoder);
    void printCodecDetails(const AVCodec *codec);
    void printDemuxerHelp(const char *name);
    void printMuxerHelp(const char *name);
    void printFilterHelp(const char *name);
    void printBitstreamFilterHelp(const char *name);
    int listDevices(const char *argument, bool sinks);

    void (*m_exitCallback)(int) = nullptr;
    int m_configurationWarned = 0;
    HelpDefaultCallback m_helpDefaultCallback;
    std::string m_programName;
    int m_birthYear;
    std::atomic<int> m_exitCode{-1}; // -1 while no exit is requested
};

} // namespace ZuFFHelper
