/*
 * Parses program command lines against a table of option definitions and stores each value where
 * the table says. Names unknown to the table are routed into the dictionaries of the codec,
 * format, scaler and resampler libraries. It also keeps a single process-wide report file, fed
 * through a log callback. preParseCommandLine runs first to set the log level, open the report and
 * note hide_banner; parseCommandLine then sends each option through parseSingleOption and
 * storeOptionValue, and each other word to a callback. Failures request an exit code through
 * exitWithCode, which records only the first request, and callers stop once exitRequested reports
 * it.
 */
#include "ZuFFHelper/ZuFFCommandLineUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace ZuFFHelper {

namespace {

// The six ASCII whitespace characters; they end a word only outside quotes.
bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// Backslashes are literal unless a double quote follows them. In that case each pair gives one
// backslash, and an odd one left over makes the quote literal; otherwise the quote toggles
// quoting. For three backslashes and a quote the word gets one backslash and a literal quote; for
// two, it gets one backslash and quoting toggles.
std::vector<std::wstring> splitWords(const std::wstring &line)
{
    std::vector<std::wstring> words;
    std::wstring word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size();) {
        const wchar_t c = line[i];
        if (c == L'\\') {
            size_t backslashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++backslashes;
                ++i;
            }
            inWord = true;
            if (i < line.size() && line[i] == L'"') {
                word.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    word.push_back(L'"');
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                word.append(backslashes, L'\\');
            }
            continue;
        }
        // A quote marks a word even if nothing else follows, so "" yields an empty argument rather
        // than nothing.
        if (c == L'"') {
            quoted = !quoted;
            inWord = true;
        } else if (isBlank(c) && !quoted) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
        ++i;
    }
    // The last word has no blank after it, so it is pushed here.
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

} // namespace

namespace {

// The report file and the line-prefix state of av_log_format_line are shared by every
// thread that logs, whichever player it belongs to.
std::mutex s_reportMutex;
// The one report file of the process, guarded by s_reportMutex; it stays null until openReport
// succeeds.
FILE *s_reportFile = nullptr;
// Only messages at this level or a more severe one (a lower number) are written to the report;
// openReport may replace the level.
int s_reportFileLevel = AV_LOG_DEBUG;
// The line-start flag that av_log_format_line reads and updates, so that a prefix is written only
// at the start of a line.
int s_printPrefix = 1;

struct LogLevelName
{
    const char *name;
    int level;
};
// The names logLevelOption accepts, matched exactly; the same list is printed when a level is
// rejected.
const LogLevelName kLogLevels[] = {
    {"quiet", AV_LOG_QUIET},     {"panic", AV_LOG_PANIC},     {"fatal", AV_LOG_FATAL},
    {"error", AV_LOG_ERROR},     {"warning", AV_LOG_WARNING}, {"info", AV_LOG_INFO},
    {"verbose", AV_LOG_VERBOSE}, {"debug", AV_LOG_DEBUG},     {"trace", AV_LOG_TRACE},
};

// 2^63: the first double above every int64.
constexpr double kInt64Limit = 9223372036854775808.0;

// The characters written unquoted in the report's command line: '+' to ':' covers + , - . / the
// digits and the colon; then '@', the capital letters, '_' and the lowercase letters.
bool isPlainReportCharacter(unsigned char c)
{
    return (c >= '+' && c <= ':') || (c >= '@' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

// AV_OPT_SEARCH_FAKE_OBJ lets av_opt_find search the class itself through the address of a class
// pointer, so no library context has to be allocated.
const AVOption *findLibraryOption(const AVClass *avClass, const char *name, int searchFlags)
{
    // An option without any flags is not meant to be set from a command line.
    const AVOption *option = av_opt_find(&avClass, name, nullptr, 0, searchFlags | AV_OPT_SEARCH_FAKE_OBJ);
    return option && option->flags ? option : nullptr;
}

} // namespace

// textValues must match how the list was filled: only string options own their value text, and
// values of any other kind are not freed. The count is reset so that the list can be filled again.
void ZuFFCommandLineUtil::freeSpecifierOptions(ZuFFSpecifierOptionList *list, bool textValues)
{
    for (int i = 0; i < list->count; ++i) {
        av_freep(&list->options[i].specifier);
        if (textValues) {
            av_freep(&list->options[i].value.str);
        }
    }
    av_freep(&list->options);
    list->count = 0;
}

ZuFFCommandLineUtil::ZuFFCommandLineUtil(const std::string &programName, int birthYear)
    : m_programName(programName), m_birthYear(birthYear)
{}

// av_dict_free leaves each pointer null, so an earlier call to freeLibraryOptions does not free
// them a second time.
ZuFFCommandLineUtil::~ZuFFCommandLineUtil()
{
    freeLibraryOptions();
}

void ZuFFCommandLineUtil::initLibraryOptions()
{
    // Only the scaler dictionary starts with a value: flags set to bicubic.
    av_dict_set(&scalerOptions, "flags", "bicubic", 0);
}

void ZuFFCommandLineUtil::freeLibraryOptions()
{
    av_dict_free(&resamplerOptions);
    av_dict_free(&scalerOptions);
    av_dict_free(&formatOptions);
    av_dict_free(&codecOptions);
    av_dict_free(&resampleOptions);
}

void ZuFFCommandLineUtil::setExitCallback(void (*callback)(int))
{
    m_exitCallback = callback;
}

void ZuFFCommandLineUtil::setHelpDefaultCallback(HelpDefaultCallback callback)
{
    m_helpDefaultCallback = std::move(callback);
}

// The compare-exchange from -1 lets only the first request through, from any thread. A negative
// code is stored as 1, but the callback gets the code as given. Later requests neither change the
// stored code nor call the callback again.
void ZuFFCommandLineUtil::exitWithCode(int code)
{
    int none = -1;
    if (!m_exitCode.compare_exchange_strong(none, code < 0 ? 1 : code)) {
        return;
    }
    if (m_exitCallback) {
        m_exitCallback(code);
    }
}

int ZuFFCommandLineUtil::preParseCommandLine(int argc, char **argv, const ZuFFOptionDef *options)
{
    validateOptionTable(options);

    // -loglevel is looked for before -v. The value is applied now, so messages from the later
    // parsing already obey it.
    int index = findOptionIndex(argc, argv, options, "loglevel");
    if (!index) {
        index = findOptionIndex(argc, argv, options, "v");
    }
    // The vector need not end with a null pointer: the splitter makes exactly argc words.
    if (index && index + 1 < argc) {
        const int result = logLevelOption(nullptr, "loglevel", argv[index + 1]);
        if (result < 0) {
            return result;
        }
    }

    // The report opens when FFREPORT is set (its text configures the report) or when -report
    // appears. If FFREPORT gives a bad level, openReport has already requested an exit, which ends
    // pre-parsing with EINVAL.
    const char *environment = getenv("FFREPORT");
    if (environment || findOptionIndex(argc, argv, options, "report")) {
        openReport(environment);
        if (exitRequested()) {
            return AVERROR(EINVAL);
        }
        // The command line is written under the lock, quoted, separated by blanks and ended by a
        // newline, because other threads' log lines go to the same file.
        std::lock_guard<std::mutex> lock(s_reportMutex);
        if (s_reportFile) {
            fputs("Command line:\n", s_reportFile);
            for (int i = 0; i < argc; ++i) {
                writeQuotedArgument(s_reportFile, argv[i]);
                fputc(i < argc - 1 ? ' ' : '\n', s_reportFile);
            }
            fflush(s_reportFile);
        }
    }

    if (findOptionIndex(argc, argv, options, "hide_banner")) {
        bannerHidden = true;
    }
    return 0;
}

int ZuFFCommandLineUtil::parseCommandLine(void *optionContext, int argc, char **argv,
                                          const ZuFFOptionDef *options,
                                          const NonOptionCallback &parseArgument)
{
    bool handleOptions = true;
    int index = 1;
    while (index < argc) {
        const char *argument = argv[index++];
        // Arguments start at 1, past the program name. A lone "-" is not an option, and "--" turns
        // option handling off for the rest, so later words starting with '-' go to parseArgument.
        if (handleOptions && argument[0] == '-' && argument[1] != '\0') {
            if (argument[1] == '-' && argument[2] == '\0') {
                handleOptions = false;
                continue;
            }
            // The next word is passed as a possible value. The result is the number of extra words
            // consumed, 0 or 1, and it is added to index.
            const int result =
                parseSingleOption(optionContext, argument + 1, index < argc ? argv[index] : nullptr, options);
            if (result < 0) {
                // After an informational option the exit code 0 is already requested.
                exitWithCode(1);
                return result;
            }
            index += result;
        } else {
            if (parseArgument) {
                parseArgument(optionContext, argument);
            }
            // The non-option callback can signal failure only by requesting an exit.
            if (exitRequested()) {
                return AVERROR(EINVAL);
            }
        }
    }
    return 0;
}

int ZuFFCommandLineUtil::parseSingleOption(void *optionContext, const char *name, const char *argument,
                                           const ZuFFOptionDef *options)
{
    // An unknown name starting with "no" is looked up again without the prefix, and a Boolean
    // found that way gets "0". A Boolean found directly gets "1" and ignores the next word.
    // Example: -nofoo with a Boolean foo stores false.
    const ZuFFOptionDef *option = lookupOption(options, name);
    if (!option->name && name[0] == 'n' && name[1] == 'o') {
        option = lookupOption(options, name + 2);
        if (option->name && (option->flags & ZuFFOptionFlag::Boolean)) {
            argument = "0";
        }
    } else if (option->flags & ZuFFOptionFlag::Boolean) {
        argument = "1";
    }

    // lookupOption returns the table's terminating entry, whose name is null, when nothing
    // matches; an entry named "default" then catches the unknown names, if the table has one.
    if (!option->name) {
        option = lookupOption(options, "default");
    }
    if (!option->name) {
        av_log(nullptr, AV_LOG_ERROR, "Unrecognized option '%s'\n", name);
        return AVERROR(EINVAL);
    }
    if ((option->flags & ZuFFOptionFlag::HasArgument) && !argument) {
        av_log(nullptr, AV_LOG_ERROR, "Missing argument for option '%s'\n", name);
        return AVERROR(EINVAL);
    }
    const int result = storeOptionValue(optionContext, option, name, argument);
    if (result < 0) {
        return result;
    }
    // A result of 1 tells parseCommandLine to skip the value word.
    return (option->flags & ZuFFOptionFlag::HasArgument) ? 1 : 0;
}

int ZuFFCommandLineUtil::storeOptionValue(void *optionContext, const ZuFFOptionDef *option, const char *name,
                                          const char *argument)
{
    const int flags = option->flags;
    // Offset and PerStream options live inside optionContext at option->offset; all others write
    // to the fixed destination pointer.
    void *destination = (flags & (ZuFFOptionFlag::Offset | ZuFFOptionFlag::PerStream))
                            ? static_cast<uint8_t *>(optionContext) + option->offset
                            : option->destination;

    // A per-stream option appends a new entry to its list. The text after the first colon of the
    // name is the specifier, empty when there is none, and the value is then written into that
    // entry. Example: the name c:a:0 gives the specifier a:0.
    if (flags & ZuFFOptionFlag::PerStream) {
        auto *list = static_cast<ZuFFSpecifierOptionList *>(destination);
        const char *colon = strchr(name, ':');
        char *specifier = av_strdup(colon ? colon + 1 : "");
        if (!specifier) {
            return AVERROR(ENOMEM);
        }
        int count = list->count;
        // growZeroedArray raises count by one and zeroes the new slot; when it fails it has
        // already requested an exit.
        void *grown = growZeroedArray(list->options, sizeof(ZuFFSpecifierOption), &count, count + 1);
        if (!grown) {
            av_free(specifier);
            return AVERROR(ENOMEM);
        }
        list->options = static_cast<ZuFFSpecifierOption *>(grown);
        list->count = count;
        list->options[count - 1].specifier = specifier;
        destination = &list->options[count - 1].value;
    }

    // String values are copied: a per-stream list owns av_strdup copies, which
    // freeSpecifierOptions frees, while a fixed option is assigned to a std::string.
    if ((flags & ZuFFOptionFlag::String) && argument) {
        if (flags & ZuFFOptionFlag::PerStream) {
            char *text = av_strdup(argument);
            if (!text) {
                return AVERROR(ENOMEM);
            }
            *static_cast<char **>(destination) = text;
        } else {
            *static_cast<std::string *>(destination) = argument;
        }
    } else if (flags & ZuFFOptionFlag::Boolean) {
        *static_cast<bool *>(destination) =
            parseNumberOrExit(name, argument, ZuFFOptionFlag::Int64, 0, 1) != 0;
    } else if (flags & ZuFFOptionFlag::Int) {
        *static_cast<int *>(destination) =
            static_cast<int>(parseNumberOrExit(name, argument, ZuFFOptionFlag::Int64, INT_MIN, INT_MAX));
    } else if (flags & ZuFFOptionFlag::Int64) {
        // Int64 values are checked against the double range -2^63..2^63. The upper end itself is
        // no int64, so it is stored as INT64_MAX. Booleans and ints above parse the same way,
        // limited to 0..1 and to INT_MIN..INT_MAX, so "2" or "0.5" is rejected for a Boolean.
        const double value =
            parseNumberOrExit(name, argument, ZuFFOptionFlag::Int64, -kInt64Limit, kInt64Limit);
        *static_cast<int64_t *>(destination) = value >= kInt64Limit ? INT64_MAX : static_cast<int64_t>(value);
    } else if (flags & ZuFFOptionFlag::Time) {
        *static_cast<int64_t *>(destination) = parseTimeOrExit(name, argument, true);
    } else if (flags & ZuFFOptionFlag::Float) {
        *static_cast<float *>(destination) =
            static_cast<float>(parseNumberOrExit(name, argument, ZuFFOptionFlag::Float, -INFINITY, INFINITY));
    } else if (flags & ZuFFOptionFlag::Double) {
        *static_cast<double *>(destination) =
            parseNumberOrExit(name, argument, ZuFFOptionFlag::Double, -INFINITY, INFINITY);
    } else if (option->callback) {
        // Options without a value type run their callback with the argument as parseSingleOption
        // passed it. A failure is logged here unless the callback already requested an exit and so
        // reported it itself.
        const int result = option->callback(optionContext, name, argument);
        if (result < 0) {
            if (!exitRequested()) {
                av_log(nullptr, AV_LOG_ERROR, "Failed to set value '%s' for option '%s': %s\n",
                       argument ? argument : "", name, errorText(result));
            }
            return result;
        }
    }
    // A bad number or time has already said what was wrong.
    if (exitRequested()) {
        return AVERROR(EINVAL);
    }
    // Reached only after the value was stored or the callback succeeded, so an informational
    // option has done its work before the exit is requested.
    if (flags & ZuFFOptionFlag::ExitAfter) {
        // The informational options print through their own log callback; inside a
        // running program the usual one must come back.
        restoreLogCallback();
        exitWithCode(0);
        return AVERROR_EXIT;
    }
    return 0;
}

// Compares only the part of the name before the first colon, and only a match of the full length
// counts: with the name b:v, the entry b matches but the entry bv does not. Never returns null;
// when nothing matches it returns the terminator.
const ZuFFOptionDef *ZuFFCommandLineUtil::lookupOption(const ZuFFOptionDef *options, const char *name)
{
    const char *colon = strchr(name, ':');
    const size_t length = colon ? static_cast<size_t>(colon - name) : strlen(name);
    for (; options->name; ++options) {
        if (!strncmp(name, options->name, length) && strlen(options->name) == length) {
            break;
        }
    }
    return options;
}

// Looks for an option without storing anything. Unknown words and options that take an argument
// skip the following word, so that a value is not taken for an option. A "no" form is resolved
// too, so -nofoo is found when searching for foo. Index 0 is the program, so 0 means absent.
int ZuFFCommandLineUtil::findOptionIndex(int argc, char **argv, const ZuFFOptionDef *options,
                                         const char *name)
{
    for (int i = 1; i < argc; ++i) {
        const char *current = argv[i];
        if (*current++ != '-') {
            continue;
        }
        const ZuFFOptionDef *option = lookupOption(options, current);
        if (!option->name && current[0] == 'n' && current[1] == 'o') {
            option = lookupOption(options, current + 2);
        }
        if ((!option->name && !strcmp(current, name)) || (option->name && !strcmp(name, option->name))) {
            return i;
        }
        if (!option->name || (option->flags & ZuFFOptionFlag::HasArgument)) {
            ++i;
        }
    }
    return 0;
}

// av_assert0 aborts the process when a per-file option is marked neither input-only nor
// output-only.
void ZuFFCommandLineUtil::validateOptionTable(const ZuFFOptionDef *options)
{
    for (; options->name; ++options) {
        if (options->flags & ZuFFOptionFlag::PerFile) {
            av_assert0(options->flags & (ZuFFOptionFlag::InputOnly | ZuFFOptionFlag::OutputOnly));
        }
    }
}

int ZuFFCommandLineUtil::storeLibraryOption(AVDictionary **dictionary, const AVOption *option,
                                            const char *name, const char *argument)
{
    // "+flag" and "-flag" change a flags option instead of replacing it.
    const int flags =
        option->type == AV_OPT_TYPE_FLAGS && (argument[0] == '-' || argument[0] == '+') ? AV_DICT_APPEND : 0;
    // AV_DICT_APPEND adds the text to a value already stored under the same name, so +a and then
    // -b accumulate as +a-b.
    return av_dict_set(dictionary, name, argument, flags);
}

// Codec and format options may both take a name. Only when neither does are the scaler and then
// the resampler tried, each first on a throwaway context, so that a bad value is refused now.
// Returns AVERROR_OPTION_NOT_FOUND when no library knows the name.
int ZuFFCommandLineUtil::applyLibraryOption(void *, const char *name, const char *argument)
{
    if (!name || !argument) {
        return AVERROR(EINVAL);
    }
    // debug and fdebug also raise the global log level to debug, so their output is printed.
    if (!strcmp(name, "debug") || !strcmp(name, "fdebug")) {
        av_log_set_level(AV_LOG_DEBUG);
    }

    // stripped is the name up to its first colon, used only for the codec lookup and cut to 127
    // characters; av_strlcpy's size counts the terminator, hence the +1. Example: b:v gives b.
    char stripped[128];
    const char *colon = strchr(name, ':');
    av_strlcpy(stripped, name,
               std::min(sizeof(stripped), colon ? static_cast<size_t>(colon - name) + 1 : strlen(name) + 1));

    const AVOption *consumed = nullptr;
    const AVOption *option = findLibraryOption(avcodec_get_class(), stripped, AV_OPT_SEARCH_CHILDREN);
    // A name with a leading media letter, such as vb, is retried without that letter, without
    // searching child classes.
    if (!option && (name[0] == 'v' || name[0] == 'a' || name[0] == 's')) {
        option = findLibraryOption(avcodec_get_class(), name + 1, 0);
    }
    if (option) {
        storeLibraryOption(&codecOptions, option, name, argument);
        consumed = option;
    }
    // The format layer is searched with the full name, stream specifier included, and the
    // dictionary keeps that full name.
    if ((option = findLibraryOption(avformat_get_class(), name, AV_OPT_SEARCH_CHILDREN))) {
        storeLibraryOption(&formatOptions, option, name, argument);
        if (consumed) {
            av_log(nullptr, AV_LOG_VERBOSE, "Routing option %s to both codec and muxer layer\n", name);
        }
        consumed = option;
    }
    if (consumed) {
        return 0;
    }

    if ((option = findLibraryOption(sws_get_class(), name, AV_OPT_SEARCH_CHILDREN))) {
        // Dimensions and pixel formats are refused here; as the message says, they are set through
        // -s and -pix_fmt.
        static const char *const refused[] = {"srcw", "srch", "dstw", "dsth", "src_format", "dst_format"};
        for (const char *refusedName : refused) {
            if (!strcmp(name, refusedName)) {
                av_log(nullptr, AV_LOG_ERROR,
                       "Directly using swscale dimensions/format options is not supported, please use the -s "
                       "or -pix_fmt options\n");
                return AVERROR(EINVAL);
            }
        }
        // The value is tried on a fresh context, which is then freed, so only a value the scaler
        // accepts reaches the dictionary; a failed allocation counts as ENOMEM.
        SwsContext *trial = sws_alloc_context();
        const int result = trial ? av_opt_set(trial, name, argument, 0) : AVERROR(ENOMEM);
        sws_freeContext(trial);
        if (result < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Error setting option %s.\n", name);
            return result;
        }
        storeLibraryOption(&scalerOptions, option, name, argument);
        return 0;
    }

    // The resampler check follows the same trial-context pattern as the scaler's.
    if ((option = findLibraryOption(swr_get_class(), name, AV_OPT_SEARCH_CHILDREN))) {
        SwrContext *trial = swr_alloc();
        const int result = trial ? av_opt_set(trial, name, argument, 0) : AVERROR(ENOMEM);
        swr_free(&trial);
        if (result < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Error setting option %s.\n", name);
            return result;
        }
        storeLibraryOption(&resamplerOptions, option, name, argument);
        return 0;
    }
    return AVERROR_OPTION_NOT_FOUND;
}

// Parses with av_strtod, which also takes unit suffixes such as K or M, and accepts a number only
// when the whole text is consumed. A Boolean type maps any number to 1 or 0 before the range
// check. Otherwise the range is checked, then whether the value is whole for Int64 and Int. On
// failure it logs, requests exit 1 and returns 0, so callers test exitRequested. Example: "1.5"
// for an Int64 option fails the trunc test.
double ZuFFCommandLineUtil::parseNumberOrExit(const char *context, const char *text, int type, double min,
                                              double max)
{
    char *tail = nullptr;
    const double value = text ? av_strtod(text, &tail) : 0;
    const char *error = nullptr;
    // An empty text is no number either.
    if (!text || tail == text || *tail) {
        error = "Expected number for %s but found: %s\n";
    } else if (type == ZuFFOptionFlag::Boolean) {
        return value != 0 ? 1.0 : 0.0;
    } else if (value < min || value > max) {
        error = "The value for %s was %s which is not within %f - %f\n";
    } else if (type == ZuFFOptionFlag::Int64 && std::trunc(value) != value) {
        error = "Expected int64 for %s but found %s\n";
    } else if (type == ZuFFOptionFlag::Int &&
               (!(value >= INT_MIN && value <= INT_MAX) || static_cast<int>(value) != value)) {
        error = "Expected int for %s but found %s\n";
    } else {
        return value;
    }
    // One argument list serves every message; formats with fewer conversions ignore the trailing
    // min and max.
    av_log(nullptr, AV_LOG_FATAL, error, context, text ? text : "", min, max);
    exitWithCode(1);
    return 0;
}

// av_parse_time gives microseconds, and isDuration selects duration syntax over a date. On failure
// it logs, requests exit 1 and returns 0.
int64_t ZuFFCommandLineUtil::parseTimeOrExit(const char *context, const char *text, bool isDuration)
{
    int64_t microseconds = 0;
    if (!text || av_parse_time(&microseconds, text, isDuration) < 0) {
        av_log(nullptr, AV_LOG_FATAL, "Invalid %s specification for %s: %s\n",
               isDuration ? "duration" : "date", context, text ? text : "");
        exitWithCode(1);
        return 0;
    }
    return microseconds;
}

// Reads optional flag words, then a level. A flag word is repeat or level with an optional + or -
// before it, and a first word without a sign starts from no flags. Example: "level+info" clears
// the flags, sets AV_LOG_PRINT_LEVEL, stops at "+info", skips the '+' and sets the level info.
int ZuFFCommandLineUtil::logLevelOption(void *, const char *, const char *argument)
{
    av_assert0(argument);
    int flags = av_log_get_flags();
    int level = av_log_get_level();
    int words = 0;
    const char *text = argument;
    while (*text) {
        const char *token = text;
        char command = 0;
        if (*token == '+' || *token == '-') {
            command = *token++;
        }
        if (!words && !command) {
            flags = 0; // no relative prefix: the flags are given absolutely
        }
        // -repeat turns on the skipping of repeated messages; repeat alone or +repeat turns it
        // off.
        if (!strncmp(token, "repeat", 6)) {
            if (command == '-') {
                flags |= AV_LOG_SKIP_REPEATED;
            } else {
                flags &= ~AV_LOG_SKIP_REPEATED;
            }
            text = token + 6;
        } else if (!strncmp(token, "level", 5)) {
            if (command == '-') {
                flags &= ~AV_LOG_PRINT_LEVEL;
            } else {
                flags |= AV_LOG_PRINT_LEVEL;
            }
            text = token + 5;
        } else {
            break;
        }
        ++words;
    }

    // Whatever is left is the level: a name from kLogLevels or a decimal integer.
    if (*text) {
        if (*text == '+') {
            ++text;
        } else if (!words) {
            flags = av_log_get_flags(); // a level alone keeps the flags
        }
        bool known = false;
        for (const LogLevelName &entry : kLogLevels) {
            if (!strcmp(entry.name, text)) {
                level = entry.level;
                known = true;
                break;
            }
        }
        if (!known) {
            char *tail = nullptr;
            errno = 0;
            const long number = strtol(text, &tail, 10);
            // The whole rest must be the digits of an int. An empty rest, as after a trailing '+',
            // is rejected.
            if (!*text || *tail || errno || number < INT_MIN || number > INT_MAX) {
                av_log(nullptr, AV_LOG_FATAL, "Invalid loglevel \"%s\". Possible levels are numbers or:\n",
                       argument);
                for (const LogLevelName &entry : kLogLevels) {
                    av_log(nullptr, AV_LOG_FATAL, "\"%s\"\n", entry.name);
                }
                exitWithCode(1);
                return AVERROR(EINVAL);
            }
            level = static_cast<int>(number);
        }
    }
    // The flags and the level are applied only after everything parsed, so a rejected argument
    // changes neither.
    av_log_set_flags(flags);
    av_log_set_level(level);
    return 0;
}

int ZuFFCommandLineUtil::reportOption(void *, const char *, const char *)
{
    return openReport(nullptr);
}

// Accepts only a whole, non-negative decimal number, which becomes the library's limit on a single
// allocation.
int ZuFFCommandLineUtil::maxAllocOption(void *, const char *, const char *argument)
{
    char *tail = nullptr;
    const long long maximum = argument ? strtoll(argument, &tail, 10) : 0;
    if (!argument || tail == argument || *tail || maximum < 0) {
        av_log(nullptr, AV_LOG_FATAL, "Invalid max_alloc \"%s\".\n", argument ? argument : "");
        exitWithCode(1);
        return AVERROR(EINVAL);
    }
    av_max_alloc(static_cast<size_t>(maximum));
    return 0;
}

// Starts from the flags currently detected, so av_parse_cpu_caps can add or remove flags relative
// to them; the result is then forced.
int ZuFFCommandLineUtil::cpuFlagsOption(void *, const char *, const char *argument)
{
    if (!argument) {
        return AVERROR(EINVAL);
    }
    unsigned flags = static_cast<unsigned>(av_get_cpu_flags());
    const int result = av_parse_cpu_caps(&flags, argument);
    if (result < 0) {
        return result;
    }
    av_force_cpu_flags(static_cast<int>(flags));
    return 0;
}

int ZuFFCommandLineUtil::timeLimitOption(void *, const char *name, const char *)
{
    // A CPU-time limit would end the whole program, not just this player.
    av_log(nullptr, AV_LOG_WARNING, "-%s not implemented on this OS\n", name);
    return 0;
}

// A second call returns 0 at once while a report is open. FFREPORT is read as key=value pairs
// separated by ':', with the keys file (a name pattern) and level. In the pattern, %p is the
// program name, %t the local date and time as YYYYMMDD-HHMMSS and %% a percent sign. Other % pairs
// are dropped and a trailing % ends the pattern. Without file the pattern is %p-%t.log.
int ZuFFCommandLineUtil::openReport(const char *environment)
{
    {
        std::lock_guard<std::mutex> lock(s_reportMutex);
        if (s_reportFile) {
            return 0;
        }
    }
    // The time is taken once and used both in the file name and in the start message, so the two
    // agree.
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);

    char *fileTemplate = nullptr;
    bool levelGiven = false;
    int level = 0;
    int pairs = 0;
    const char *text = environment;
    while (text && *text) {
        char *key = nullptr;
        char *value = nullptr;
        // A parse error on the first pair is silent and just ends the reading; later ones are
        // logged. Either way, the pairs already read stay in effect.
        const int result = av_opt_get_key_value(&text, "=", ":", 0, &key, &value);
        if (result < 0) {
            if (pairs) {
                av_log(nullptr, AV_LOG_ERROR, "Failed to parse FFREPORT environment variable: %s\n",
                       errorText(result));
            }
            break;
        }
        // Steps over the ':' left after each pair.
        if (*text) {
            ++text;
        }
        ++pairs;
        if (!strcmp(key, "file")) {
            // A repeated file key replaces the earlier pattern. value is cleared so that the
            // av_free below does not free what fileTemplate now owns.
            av_free(fileTemplate);
            fileTemplate = value;
            value = nullptr;
        } else if (!strcmp(key, "level")) {
            char *tail = nullptr;
            errno = 0;
            const long number = strtol(value, &tail, 10);
            // A level must be a whole decimal int. A bad one frees what was parsed, requests an
            // exit and returns EINVAL, which preParseCommandLine sees through exitRequested.
            if (!*value || *tail || errno || number < INT_MIN || number > INT_MAX) {
                av_log(nullptr, AV_LOG_FATAL, "Invalid report file level\n");
                av_free(key);
                av_free(value);
                av_free(fileTemplate);
                exitWithCode(1);
                return AVERROR(EINVAL);
            }
            level = static_cast<int>(number);
            levelGiven = true;
        } else {
            av_log(nullptr, AV_LOG_ERROR, "Unknown key '%s' in FFREPORT\n", key);
        }
        av_free(value);
        av_free(key);
    }

    AVBPrint fileName;
    av_bprint_init(&fileName, 0, AV_BPRINT_SIZE_AUTOMATIC);
    const char *pattern = fileTemplate ? fileTemplate : "%p-%t.log";
    // Example: for a program named p, the default pattern gives p-YYYYMMDD-HHMMSS.log.
    while (char c = *pattern++) {
        if (c != '%') {
            av_bprint_chars(&fileName, c, 1);
            continue;
        }
        c = *pattern++;
        if (!c) {
            break;
        }
        if (c == 'p') {
            av_bprintf(&fileName, "%s", m_programName.c_str());
        } else if (c == 't') {
            av_bprintf(&fileName, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        } else if (c == '%') {
            av_bprint_chars(&fileName, c, 1);
        }
    }
    av_free(fileTemplate);
    // An AVBPrint marks itself incomplete when growing it failed, so the name is checked before
    // use.
    if (!av_bprint_is_complete(&fileName)) {
        av_log(nullptr, AV_LOG_ERROR, "Out of memory building report file name\n");
        av_bprint_finalize(&fileName, nullptr);
        return AVERROR(ENOMEM);
    }

    int reportLevel = 0;
    {
        std::lock_guard<std::mutex> lock(s_reportMutex);
        // Without a level in FFREPORT, the report keeps at least the current console level: debug
        // by default, or anything more verbose.
        if (levelGiven) {
            s_reportFileLevel = level;
        } else {
            s_reportFileLevel = std::max(s_reportFileLevel, av_log_get_level());
        }
        reportLevel = s_reportFileLevel;
        // Another player may have opened one meanwhile; there is only ever one report.
        if (!s_reportFile) {
            // fopen with "w" empties any existing file of that name.
            s_reportFile = fopen(fileName.str, "w");
            if (!s_reportFile) {
                // errno is saved before av_log, which could change it.
                const int error = errno;
                av_log(nullptr, AV_LOG_ERROR, "Failed to open report \"%s\": %s\n", fileName.str,
                       strerror(error));
                av_bprint_finalize(&fileName, nullptr);
                return AVERROR(error);
            }
        }
    }
    // From here on every log message also passes through reportLogCallback into the file, starting
    // with the message below.
    av_log_set_callback(reportLogCallback);
    av_log(nullptr, AV_LOG_INFO,
           "%s started on %04d-%02d-%02d at %02d:%02d:%02d\nReport written to \"%s\"\nLog level: %d\n",
           m_programName.c_str(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
           local.tm_min, local.tm_sec, fileName.str, reportLevel);
    av_bprint_finalize(&fileName, nullptr);
    return 0;
}

bool ZuFFCommandLineUtil::reportIsOpen()
{
    std::lock_guard<std::mutex> lock(s_reportMutex);
    return s_reportFile != nullptr;
}

// The va_list is copied because the console callback uses it up and the report line formats the
// same arguments again. s_printPrefix is updated for every message, whether it is written or not.
// Lines longer than 1023 bytes are cut.
void ZuFFCommandLineUtil::reportLogCallback(void *context, int level, const char *format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    av_log_default_callback(context, level, format, arguments);
    char line[1024];
    {
        std::lock_guard<std::mutex> lock(s_reportMutex);
        av_log_format_line(context, level, format, copy, line, sizeof(line), &s_printPrefix);
        if (s_reportFile && level <= s_reportFileLevel) {
            fputs(line, s_reportFile);
            fflush(s_reportFile);
        }
    }
    va_end(copy);
}

void ZuFFCommandLineUtil::restoreLogCallback()
{
    // Used after informational options: back to the report callback if a report is open, otherwise
    // back to the library's default.
    av_log_set_callback(reportIsOpen() ? reportLogCallback : av_log_default_callback);
}

// Prints help text as it is to standard output, without prefixes or level filtering; the level and
// the context are ignored.
void ZuFFCommandLineUtil::helpLogCallback(void *, int, const char *format, va_list arguments)
{
    vfprintf(stdout, format, arguments);
}

// A nonempty word of plain characters only is written bare. Any other word goes in double quotes,
// with backslash, quote, dollar and backtick escaped by a backslash, and control or non-ASCII
// bytes written as \xNN. Example: a b is written as "a b".
void ZuFFCommandLineUtil::writeQuotedArgument(FILE *file, const char *argument)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(argument);
    size_t i = 0;
    while (bytes[i] && isPlainReportCharacter(bytes[i])) {
        ++i;
    }
    // An empty argument is written as "" so that it stays visible.
    if (!bytes[i] && i > 0) {
        fputs(argument, file);
        return;
    }
    fputc('"', file);
    for (i = 0; bytes[i]; ++i) {
        const unsigned char c = bytes[i];
        if (c == '\\' || c == '"' || c == '$' || c == '`') {
            fprintf(file, "\\%c", c);
        } else if (c < 0x20 || c > 0x7e) {
            fprintf(file, "\\x%02x", c);
        } else {
            fputc(c, file);
        }
    }
    fputc('"', file);
}

// Grows the array to newCount elements and zeroes only the new tail; a newCount no larger than
// count leaves it as it is. When newCount is too big or av_realloc_array fails, it logs, requests
// exit 1 and returns null, leaving the old array allocated.
void *ZuFFCommandLineUtil::growZeroedArray(void *array, int elementSize, int *count, int newCount)
{
    if (newCount >= INT_MAX / elementSize) {
        av_log(nullptr, AV_LOG_FATAL, "Array too big.\n");
        exitWithCode(1);
        return nullptr;
    }
    if (*count < newCount) {
        auto *grown = static_cast<uint8_t *>(av_realloc_array(array, newCount, elementSize));
        if (!grown) {
            av_log(nullptr, AV_LOG_FATAL, "Could not alloc buffer.\n");
            exitWithCode(1);
            return nullptr;
        }
        memset(grown + static_cast<size_t>(*count) * elementSize, 0,
               static_cast<size_t>(newCount - *count) * elementSize);
        array = grown;
        *count = newCount;
    }
    return array;
}

const char *ZuFFCommandLineUtil::errorText(int errorCode)
{
    // Per thread: the read and decoder threads of several players ask for texts at once.
    thread_local char buffer[64];
    // av_strerror cuts the text to 63 characters; the pointer stays valid only until the same
    // thread's next call.
    av_strerror(errorCode, buffer, sizeof(buffer));
    return buffer;
}

void ZuFFCommandLineUtil::logFileError(const char *fileName, int errorCode)
{
    char buffer[128];
    // av_strerror falls back to the system's text itself and says so when there is none.
    av_strerror(errorCode, buffer, sizeof(buffer));
    av_log(nullptr, AV_LOG_ERROR, "%s: %s\n", fileName, buffer);
}

// Returns a new[] argv of zero-terminated UTF-8 copies, which freeUtf8Argv must release. argc and
// argv are reset first and stay 0 and null when the line has no words or either pointer is null.
// Example: a "b c" gives the two words a and b c.
bool ZuFFCommandLineUtil::commandLineToUtf8Argv(const std::wstring &line, int *argc, char ***argv)
{
    if (argc) {
        *argc = 0;
    }
    if (argv) {
        *argv = nullptr;
    }
    const std::vector<std::wstring> words = splitWords(line);
    if (words.empty() || !argc || !argv) {
        return false;
    }
    auto **vector = new char *[words.size()];
    for (size_t i = 0; i < words.size(); ++i) {
        // wchar_t holds whole code points on Linux; Qt converts them to UTF-8 and replaces
        // what is not a valid code point.
        const QByteArray utf8 = QString::fromStdWString(words[i]).toUtf8();
        vector[i] = new char[utf8.size() + 1];
        // Copies size()+1 bytes, because QByteArray keeps a terminating zero after its data, which
        // ends each argument.
        std::copy(utf8.constData(), utf8.constData() + utf8.size() + 1, vector[i]);
    }
    *argc = static_cast<int>(words.size());
    *argv = vector;
    return true;
}

// argc must be the count commandLineToUtf8Argv gave; argv is nulled afterwards, so a second call
// does nothing.
void ZuFFCommandLineUtil::freeUtf8Argv(int argc, char ***argv)
{
    if (!argv || !*argv) {
        return;
    }
    for (int i = 0; i < argc; ++i) {
        delete[](*argv)[i];
    }
    delete[] * argv;
    *argv = nullptr;
}

// Always quotes, so an empty argument survives the split. Backslashes are held back until the next
// character decides: before a quote they are doubled and one is added, before anything else they
// stay as they are. Example: a\"b becomes "a\\\"b", which splitWords turns back into a\"b.
QString ZuFFCommandLineUtil::quoteArgument(const QString &p_argument)
{
    QString quoted(QLatin1Char('"'));
    int backslashes = 0;
    for (const QChar c : p_argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // n backslashes before a literal quote become 2n+1.
            quoted += QString(2 * backslashes + 1, QLatin1Char('\\'));
        } else {
            quoted += QString(backslashes, QLatin1Char('\\'));
        }
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote, n backslashes become 2n, so the quote still closes.
    quoted += QString(2 * backslashes, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

} // namespace ZuFFHelper
