#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFVideoPlayer {

// Every setting of one playback, one object per started player. It is filled from an
// FFmpeg-style argument vector through the player's option table; afterwards the playback
// engine reads it, and only the display size and the filter graphs change while playing.
class PlayerOptions
{
public:
    explicit PlayerOptions(ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil);
    ~PlayerOptions();
    PlayerOptions(const PlayerOptions &) = delete;
    PlayerOptions &operator=(const PlayerOptions &) = delete;

    ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil; // not owned
    const AVInputFormat *inputFormat = nullptr;       // "f"
    std::string inputFileName;                        // the non-option argument
    std::string windowTitle;                          // "window_title"
    int defaultWidth = 640;
    int defaultHeight = 480;
    int screenWidth = 0;          // "x"; 0 means no limit
    int screenHeight = 0;         // "y"
    int screenLeft = 0x2FFF0000;  // "left"; SDL's centred window position, stored only
    int screenTop = 0x2FFF0000;   // "top"
    bool audioDisable = false;    // "an"
    bool videoDisable = false;    // "vn"; forced on by displayDisable
    bool subtitleDisable = false; // "sn"
    bool displayDisable = false;  // "nodisp"
    bool autoExit = false;        // "autoexit"
    // Indexed by AVMediaType: video "vst", audio "ast", subtitle "sst".
    std::string wantedStreamSpec[AVMEDIA_TYPE_NB];
    int seekByBytes = -1;                  // "bytes"; -1 decides per format
    float seekInterval = 10.0f;            // "seek_interval", stored only
    int startupVolume = 100;               // "volume"
    bool showStatus = false;               // "stats"
    int avSyncType = 0;                    // "sync": 0 audio master, 1 video, 2 external
    int64_t startTime = AV_NOPTS_VALUE;    // "ss", microseconds
    int64_t duration = AV_NOPTS_VALUE;     // "t", microseconds
    bool fast = false;                     // "fast"
    bool generatePts = false;              // "genpts"
    int lowres = 0;                        // "lowres"
    int decoderReorderPts = -1;            // "drp"
    int loop = 1;                          // "loop"; 0 loops endlessly
    int frameDrop = -1;                    // "framedrop"; -1 when video is not the master
    int infiniteBuffer = -1;               // "infbuf"; -1 on for real-time sources
    int showMode = -1;                     // "showmode"; -1 chosen at open
    std::string audioCodecName;            // "acodec", "codec:a"
    std::string subtitleCodecName;         // "scodec", "codec:s"
    std::string videoCodecName;            // "vcodec", "codec:v"
    double rdftSpeed = 0.02;               // "rdftspeed" (given in milliseconds), seconds
    std::vector<std::string> videoFilters; // "vf" appends; the video thread uses the first
    std::string audioFilters;              // "af"
    bool autoRotate = false;               // "autorotate"
    bool findStreamInfo = true;            // "find_stream_info"
    int filterThreads = 0;                 // "filter_threads"; 0 lets libavfilter choose

    // The player's option table (72 records and the terminating one), bound to this object
    // and to its command-line utilities; "i" sets *inputFlag. The table must not outlive
    // either object.
    std::vector<ZuFFHelper::ZuFFOptionDef> buildOptionTable(bool *inputFlag);

    // The whole parse of a player's start: builds the table, makes the help of "-h" the
    // player's help, folds repeated log lines, pre-parses (log level, report, banner),
    // prepares the library options, prints the banner and parses the arguments, the
    // non-option one into inputFileName. Returns 0, or a negative error code when the player
    // must not start: commandLineUtil->exitCode() is then 0 after an informational option
    // and 1 after an error. A missing input file is left to the caller.
    int parseArguments(int argc, char **argv);

    // Option handlers; each returns 0 or a negative FFmpeg error code.
    int frameSizeOption(void *optionContext, const char *name, const char *argument);
    int pixelFormatOption(void *optionContext, const char *name, const char *argument);
    int widthOption(void *optionContext, const char *name, const char *argument);
    int heightOption(void *optionContext, const char *name, const char *argument);
    int formatOption(void *optionContext, const char *name, const char *argument);
    int syncOption(void *optionContext, const char *name, const char *argument);
    int seekOption(void *optionContext, const char *name, const char *argument);
    int durationOption(void *optionContext, const char *name, const char *argument);
    int showModeOption(void *optionContext, const char *name, const char *argument);
    int codecOption(void *optionContext, const char *name, const char *argument);
    int videoFilterOption(void *optionContext, const char *name, const char *argument);
    int rdftSpeedOption(void *optionContext, const char *name, const char *argument);
    // The parser's handler of non-option arguments: the input file, "-" read as "pipe:".
    // A second one is an error (exit code 1).
    void inputFileOption(void *optionContext, const char *argument);

    // The player's usage line and general help (the help of "-h" without a known topic).
    static void showUsage(const ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil);
    // The table may be null (then only the usage and the library options are printed).
    static void showHelp(const ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil,
                         const ZuFFHelper::ZuFFOptionDef *options);
};

} // namespace ZuFFVideoPlayer
