/*
 * Implements the informational side of the command-line tools. It writes the startup banner and
 * the version lines through av_log. It also holds the handlers of the informational options, which
 * print to standard output listings of formats, codecs, filters, protocols, pixel and sample
 * formats, channel layouts, colours and devices, plus detail pages for a named codec, format,
 * filter or bitstream filter. The handlers share the option-callback signature and mostly ignore
 * the context and option name. Helpers in the anonymous namespace walk the library registries.
 * printLibraryInfo remembers in m_configurationWarned that it has already printed its mismatch
 * warning.
 */
#include "ZuFFHelper/ZuFFCommandLineUtil.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <QCoreApplication>

// The informational half of the command-line utilities: the banner that a player logs
// when it starts, and the version, help and listings of the informational options, all on
// standard output.

namespace ZuFFHelper {

namespace {

#if defined(__clang__)
const char kCompiler[] = "clang " __clang_version__;
#elif defined(__GNUC__)
const char kCompiler[] = "gcc " __VERSION__;
#else
const char kCompiler[] = "an unknown compiler";
#endif

// The year this program was built, from __DATE__ ("Mmm dd yyyy").
int buildYear()
{
    return atoi(__DATE__ + 7);
}

// Bit 1 of the flags used by the print functions selects a two-space indent.
const char *indentText(int flags)
{
    return (flags & 1) ? "  " : "";
}

// Gives the one-letter media type column used by the codec and filter listings. Types without a
// letter show '?'.
char mediaTypeLetter(AVMediaType type)
{
    switch (type) {
    case AVMEDIA_TYPE_VIDEO:
        return 'V';
    case AVMEDIA_TYPE_AUDIO:
        return 'A';
    case AVMEDIA_TYPE_DATA:
        return 'D';
    case AVMEDIA_TYPE_SUBTITLE:
        return 'S';
    case AVMEDIA_TYPE_ATTACHMENT:
        return 'T';
    default:
        return '?';
    }
}

// A format without a private class is never treated as a device.
bool isDeviceClass(const AVClass *avClass)
{
    if (!avClass) {
        return false;
    }
    switch (avClass->category) {
    case AV_CLASS_CATEGORY_DEVICE_VIDEO_OUTPUT:
    case AV_CLASS_CATEGORY_DEVICE_VIDEO_INPUT:
    case AV_CLASS_CATEGORY_DEVICE_AUDIO_OUTPUT:
    case AV_CLASS_CATEGORY_DEVICE_AUDIO_INPUT:
    case AV_CLASS_CATEGORY_DEVICE_OUTPUT:
    case AV_CLASS_CATEGORY_DEVICE_INPUT:
        return true;
    default:
        return false;
    }
}

// Resumes from *iterator, so repeated calls with the same iterator walk every matching
// implementation in registry order. Setting the iterator back to nullptr starts over.
const AVCodec *nextCodecForId(AVCodecID id, void **iterator, bool encoder)
{
    while (const AVCodec *codec = av_codec_iterate(iterator)) {
        if (codec->id == id && (encoder ? av_codec_is_encoder(codec) : av_codec_is_decoder(codec))) {
            return codec;
        }
    }
    return nullptr;
}

// Compares two elements of an array of descriptor pointers. It orders first by the numeric media
// type enum, then by name.
int compareCodecDescriptors(const void *a, const void *b)
{
    const AVCodecDescriptor *first = *static_cast<const AVCodecDescriptor *const *>(a);
    const AVCodecDescriptor *second = *static_cast<const AVCodecDescriptor *const *>(b);
    if (first->type != second->type) {
        return first->type < second->type ? -1 : 1;
    }
    return strcmp(first->name, second->name);
}

// The codec descriptors sorted by media type, then name; the caller frees the array.
// Negative on failure.
int sortedCodecDescriptors(const AVCodecDescriptor ***descriptors)
{
    // Takes two passes over the registry: one to count and one to fill. The second pass starts
    // again from null because the first loop ends with descriptor null.
    unsigned count = 0;
    const AVCodecDescriptor *descriptor = nullptr;
    while ((descriptor = avcodec_descriptor_next(descriptor))) {
        ++count;
    }
    *descriptors = static_cast<const AVCodecDescriptor **>(av_calloc(count, sizeof(**descriptors)));
    if (!*descriptors) {
        return AVERROR(ENOMEM);
    }
    unsigned i = 0;
    while ((descriptor = avcodec_descriptor_next(descriptor))) {
        (*descriptors)[i++] = descriptor;
    }
    // Aborts if the second pass found a different number of descriptors than the first.
    av_assert0(i == count);
    qsort(*descriptors, count, sizeof(**descriptors), compareCodecDescriptors);
    return static_cast<int>(count);
}

// Prints a list only if some implementation's name differs from the descriptor's name. For
// example, descriptor "foo" with decoders "foo" and "foo_alt" prints " (decoders: foo foo_alt )".
// With only "foo" it prints nothing.
void printCodecsForId(const AVCodecDescriptor *descriptor, bool encoder)
{
    void *iterator = nullptr;
    bool differs = false;
    while (const AVCodec *codec = nextCodecForId(descriptor->id, &iterator, encoder)) {
        differs = differs || strcmp(codec->name, descriptor->name) != 0;
    }
    if (!differs) {
        return;
    }
    printf(" (%s: ", encoder ? "encoders" : "decoders");
    iterator = nullptr;
    while (const AVCodec *codec = nextCodecForId(descriptor->id, &iterator, encoder)) {
        printf("%s ", codec->name);
    }
    printf(")");
}

const char *mediaTypeText(AVMediaType type)
{
    const char *text = av_get_media_type_string(type);
    return text ? text : "unknown";
}

// Prints each pad's index, name and media type. The dynamic flag is checked before the pad count,
// so a filter with dynamic pads and no static ones is never labelled a source or sink.
void printFilterPads(const AVFilter *filter, bool outputs)
{
    const AVFilterPad *pads = outputs ? filter->outputs : filter->inputs;
    const unsigned count = avfilter_filter_pad_count(filter, outputs);
    for (unsigned i = 0; i < count; ++i) {
        printf("       #%u: %s (%s)\n", i, avfilter_pad_get_name(pads, static_cast<int>(i)),
               mediaTypeText(avfilter_pad_get_type(pads, static_cast<int>(i))));
    }
    const int dynamic = outputs ? AVFILTER_FLAG_DYNAMIC_OUTPUTS : AVFILTER_FLAG_DYNAMIC_INPUTS;
    if (filter->flags & dynamic) {
        printf("        dynamic (depending on the options)\n");
    } else if (!count) {
        printf(outputs ? "        none (sink filter)\n" : "        none (source filter)\n");
    }
}

// Refuses classes whose category does not match the direction before it queries anything. The
// query itself is the list callback. "Not implemented" is reported apart from other failures. The
// device list is freed on every path after the query.
int listDeviceEntries(const char *deviceName, AVDictionary *options, bool sinks, const AVClass *avClass,
                      const std::function<int(AVDeviceInfoList **)> &list)
{
    const bool rightKind =
        avClass && (sinks ? AV_IS_OUTPUT_DEVICE(avClass->category) : AV_IS_INPUT_DEVICE(avClass->category));
    if (!rightKind) {
        return AVERROR(EINVAL);
    }
    (void)options;
    printf(sinks ? "Auto-detected sinks for %s:\n" : "Auto-detected sources for %s:\n", deviceName);
    AVDeviceInfoList *devices = nullptr;
    const int result = list(&devices);
    if (result == AVERROR(ENOSYS)) {
        printf(sinks ? "Cannot list sinks. Not implemented.\n" : "Cannot list sources. Not implemented.\n");
    } else if (result < 0) {
        printf(sinks ? "Cannot list sinks.\n" : "Cannot list sources.\n");
    } else {
        for (int i = 0; i < devices->nb_devices; ++i) {
            printf("%s %s [%s]\n", devices->default_device == i ? "*" : " ", devices->devices[i]->device_name,
                   devices->devices[i]->device_description);
        }
    }
    avdevice_free_list_devices(&devices);
    return result;
}

} // namespace

void ZuFFCommandLineUtil::printBanner(int argc, char **argv, const ZuFFOptionDef *options)
{
    // The banner is skipped when -version is on the command line, since that option prints the
    // same facts itself.
    if (bannerHidden || findOptionIndex(argc, argv, options, "version")) {
        return;
    }
    printProgramInfo(1 | 8, AV_LOG_INFO);
    printLibraryInfo(1 | 4, AV_LOG_INFO);
    printLibraryInfo(1 | 2, AV_LOG_INFO);
}

void ZuFFCommandLineUtil::printProgramInfo(int flags, int level)
{
    const char *indent = indentText(flags);
    av_log(nullptr, level, "%s version %s", m_programName.c_str(), av_version_info());
    // The span runs from m_birthYear to the year taken from __DATE__ at build time.
    if (flags & 8) {
        av_log(nullptr, level, " (c) %d-%d, built on the FFmpeg libraries by the FFmpeg developers",
               m_birthYear, buildYear());
    }
    av_log(nullptr, level, "\n");
    av_log(nullptr, level, "%sbuilt with %s\n", indent, kCompiler);
    av_log(nullptr, level, "%sconfiguration: %s\n", indent, avutil_configuration());
}

void ZuFFCommandLineUtil::printLibraryInfo(int flags, int level)
{
    struct Library
    {
        const char *name;
        int major, minor, micro;
        unsigned (*version)();
        const char *(*configuration)();
    };
    // Pairs each library's compile-time header version with functions that ask the loaded library
    // for its runtime version and configuration.
    static const Library libraries[] = {
        {"avutil", LIBAVUTIL_VERSION_MAJOR, LIBAVUTIL_VERSION_MINOR, LIBAVUTIL_VERSION_MICRO, avutil_version,
         avutil_configuration},
        {"avcodec", LIBAVCODEC_VERSION_MAJOR, LIBAVCODEC_VERSION_MINOR, LIBAVCODEC_VERSION_MICRO,
         avcodec_version, avcodec_configuration},
        {"avformat", LIBAVFORMAT_VERSION_MAJOR, LIBAVFORMAT_VERSION_MINOR, LIBAVFORMAT_VERSION_MICRO,
         avformat_version, avformat_configuration},
        {"avdevice", LIBAVDEVICE_VERSION_MAJOR, LIBAVDEVICE_VERSION_MINOR, LIBAVDEVICE_VERSION_MICRO,
         avdevice_version, avdevice_configuration},
        {"avfilter", LIBAVFILTER_VERSION_MAJOR, LIBAVFILTER_VERSION_MINOR, LIBAVFILTER_VERSION_MICRO,
         avfilter_version, avfilter_configuration},
        {"swscale", LIBSWSCALE_VERSION_MAJOR, LIBSWSCALE_VERSION_MINOR, LIBSWSCALE_VERSION_MICRO,
         swscale_version, swscale_configuration},
        {"swresample", LIBSWRESAMPLE_VERSION_MAJOR, LIBSWRESAMPLE_VERSION_MINOR, LIBSWRESAMPLE_VERSION_MICRO,
         swresample_version, swresample_configuration},
        {"postproc", LIBPOSTPROC_VERSION_MAJOR, LIBPOSTPROC_VERSION_MINOR, LIBPOSTPROC_VERSION_MICRO,
         postproc_version, postproc_configuration},
    };
    const char *indent = indentText(flags);
    for (const Library &library : libraries) {
        if (flags & 2) {
            const unsigned version = library.version();
            // Shows header version, then runtime version, so a library loaded at a version other
            // than the one built against is visible. For example, " libavcodec  60.  3.100 /  60.
            // 3.100" is printed when the two agree.
            av_log(nullptr, level, "%slib%-11s %2d.%3d.%3d / %2d.%3d.%3d\n", indent, library.name,
                   library.major, library.minor, library.micro, AV_VERSION_MAJOR(version),
                   AV_VERSION_MINOR(version), AV_VERSION_MICRO(version));
        }
        if (flags & 4) {
            const char *configuration = library.configuration();
            // Each library's configuration is compared with avutil's. Only the differing ones are
            // printed.
            if (strcmp(avutil_configuration(), configuration)) {
                // The header line is printed once per object, no matter how many libraries differ
                // or how often this runs.
                if (!m_configurationWarned) {
                    av_log(nullptr, level, "%sWARNING: library configuration mismatch\n", indent);
                    m_configurationWarned = 1;
                }
                av_log(nullptr, level, "%s%-11s configuration: %s\n", indent, library.name, configuration);
            }
        }
    }
}

void ZuFFCommandLineUtil::printBuildConfiguration(int flags, int level)
{
    const char *indent = indentText(flags);
    std::string configuration = avutil_configuration();
    // Breaks the configuration into one argument per line. Each space before "--" becomes '~', the
    // separator split on below.
    for (size_t at = configuration.find(" --"); at != std::string::npos; at = configuration.find(" --", at)) {
        configuration[at] = '~';
    }
    // A pkg-config option keeps its argument on its line.
    for (size_t at = configuration.find("pkg-config~"); at != std::string::npos;
         at = configuration.find("pkg-config~", at)) {
        // For example, " --enable-x --pkg-config=pkg-config --static" first becomes
        // "~--enable-x~--pkg-config=pkg-config~--static". The '~' after "pkg-config" is then
        // turned back into a space, giving the lines "--enable-x" and "--pkg-config=pkg-config
        // --static".
        configuration[at + strlen("pkg-config")] = ' ';
    }
    av_log(nullptr, level, "\n%sconfiguration:\n", indent);
    size_t start = 0;
    // Using <= lets the last segment, which has no '~' after it, be printed. start then moves past
    // the end and the loop stops.
    while (start <= configuration.size()) {
        size_t end = configuration.find('~', start);
        if (end == std::string::npos) {
            end = configuration.size();
        }
        // Skips empty segments such as the one before a leading '~'.
        if (end > start) {
            av_log(nullptr, level, "%s%s%s\n", indent, indent,
                   configuration.substr(start, end - start).c_str());
        }
        start = end + 1;
    }
}

// Lists the options that have all of requiredFlags, none of rejectedFlags and, when
// alternativeFlags is nonzero, at least one of its bits. The heading appears only if something
// matches, but the blank line after the list is always printed.
void ZuFFCommandLineUtil::printOptionList(const ZuFFOptionDef *options, const char *heading,
                                          int requiredFlags, int rejectedFlags, int alternativeFlags)
{
    bool first = true;
    for (const ZuFFOptionDef *option = options; option->name; ++option) {
        if ((option->flags & requiredFlags) != requiredFlags ||
            (alternativeFlags && !(option->flags & alternativeFlags)) || (option->flags & rejectedFlags)) {
            continue;
        }
        if (first) {
            printf("%s\n", heading);
            first = false;
        }
        char text[128];
        // Name plus argument name is truncated to 127 characters. The column is padded to 17.
        av_strlcpy(text, option->name, sizeof(text));
        if (option->argumentName) {
            av_strlcat(text, " ", sizeof(text));
            av_strlcat(text, option->argumentName, sizeof(text));
        }
        printf("-%-17s  %s\n", text, option->help ? option->help : "");
    }
    printf("\n");
}

// Prints a class's own options, then recurses depth-first into each child class.
void ZuFFCommandLineUtil::printClassOptions(const AVClass *avClass, int flags)
{
    if (!avClass) {
        return;
    }
    if (avClass->option) {
        // The address of the class pointer serves as the object, because av_opt_show2 reads an
        // AVClass pointer from the start of the object.
        av_opt_show2(&avClass, nullptr, flags, 0);
        printf("\n");
    }
    void *iterator = nullptr;
    while (const AVClass *child = av_opt_child_class_iterate(avClass, &iterator)) {
        printClassOptions(child, flags);
    }
}

int ZuFFCommandLineUtil::licenseOption(void *, const char *, const char *)
{
    av_log_set_callback(helpLogCallback);
    printf("%s is built on the FFmpeg libraries; each is used under its own licence:\n",
           m_programName.c_str());
    const struct
    {
        const char *name;
        const char *(*license)();
    } libraries[] = {{"avutil", avutil_license},         {"avcodec", avcodec_license},
                     {"avformat", avformat_license},     {"avdevice", avdevice_license},
                     {"avfilter", avfilter_license},     {"swscale", swscale_license},
                     {"swresample", swresample_license}, {"postproc", postproc_license}};
    for (const auto &library : libraries) {
        printf("  lib%-11s %s\n", library.name, library.license());
    }
    return 0;
}

// The argument has the form topic or topic=parameter. For example, "encoder=foo" calls
// printCodecHelp("foo", true). Without '=', parameter stays null. Any other topic goes to
// m_helpDefaultCallback, if one is set, and otherwise nothing is printed.
int ZuFFCommandLineUtil::helpOption(void *, const char *, const char *argument)
{
    av_log_set_callback(helpLogCallback);
    std::string topic = argument ? argument : "";
    const size_t equals = topic.find('=');
    // parameterText lives to the end of the function, so the c_str pointer stays valid for the
    // help calls.
    std::string parameterText;
    const char *parameter = nullptr;
    if (equals != std::string::npos) {
        parameterText = topic.substr(equals + 1);
        parameter = parameterText.c_str();
        topic.resize(equals);
    }
    if (topic == "decoder") {
        printCodecHelp(parameter, false);
    } else if (topic == "encoder") {
        printCodecHelp(parameter, true);
    } else if (topic == "demuxer") {
        printDemuxerHelp(parameter);
    } else if (topic == "muxer") {
        printMuxerHelp(parameter);
    } else if (topic == "filter") {
        printFilterHelp(parameter);
    } else if (topic == "bsf") {
        printBitstreamFilterHelp(parameter);
    } else if (m_helpDefaultCallback) {
        m_helpDefaultCallback(topic.c_str(), parameter);
    }
    return 0;
}

int ZuFFCommandLineUtil::versionOption(void *, const char *, const char *)
{
    av_log_set_callback(helpLogCallback);
    printProgramInfo(8, AV_LOG_INFO);
    printLibraryInfo(2, AV_LOG_INFO);
    return 0;
}

int ZuFFCommandLineUtil::buildConfigurationOption(void *, const char *, const char *)
{
    av_log_set_callback(helpLogCallback);
    printBuildConfiguration(1, AV_LOG_INFO);
    return 0;
}

// Prints format names in ascending order without building a sorted list. Each pass scans every
// muxer and demuxer for the smallest name above lastName, the name printed last. The loop ends
// when a pass finds none. A name held by both a muxer and a demuxer is printed once, with both D
// and E.
void ZuFFCommandLineUtil::listFormats(int deviceOnly, int muxOnly, int demuxOnly)
{
    printf("%s\n D. = Demuxing supported\n .E = Muxing supported\n --\n",
           deviceOnly ? "Devices:" : "File formats:");
    const char *lastName = "000";
    for (;;) {
        bool decode = false;
        bool encode = false;
        const char *name = nullptr;
        const char *longName = nullptr;
        if (!demuxOnly) {
            void *iterator = nullptr;
            while (const AVOutputFormat *format = av_muxer_iterate(&iterator)) {
                if (deviceOnly && !isDeviceClass(format->priv_class)) {
                    continue;
                }
                // The comparison with lastName is strict, so a name already printed is never
                // picked again.
                if ((!name || strcmp(format->name, name) < 0) && strcmp(format->name, lastName) > 0) {
                    name = format->name;
                    longName = format->long_name;
                    encode = true;
                }
            }
        }
        if (!muxOnly) {
            void *iterator = nullptr;
            while (const AVInputFormat *format = av_demuxer_iterate(&iterator)) {
                if (deviceOnly && !isDeviceClass(format->priv_class)) {
                    continue;
                }
                if ((!name || strcmp(format->name, name) < 0) && strcmp(format->name, lastName) > 0) {
                    name = format->name;
                    longName = format->long_name;
                    // A demuxer with a smaller name replaces the muxer candidate, so the encode
                    // mark from that muxer is cleared.
                    encode = false;
                }
                // Marks decode when a demuxer has the chosen name, including a name a muxer
                // already chose in this pass.
                if (name && !strcmp(format->name, name)) {
                    decode = true;
                }
            }
        }
        if (!name) {
            break;
        }
        lastName = name;
        printf(" %s%s %-15s %s\n", decode ? "D" : " ", encode ? "E" : " ", name, longName ? longName : " ");
    }
}

int ZuFFCommandLineUtil::formatsOption(void *, const char *, const char *)
{
    // The three flags are device-only, muxers-only and demuxers-only. Each wrapper below sets at
    // most one of them.
    listFormats(0, 0, 0);
    return 0;
}

int ZuFFCommandLineUtil::muxersOption(void *, const char *, const char *)
{
    listFormats(0, 1, 0);
    return 0;
}

int ZuFFCommandLineUtil::demuxersOption(void *, const char *, const char *)
{
    listFormats(0, 0, 1);
    return 0;
}

int ZuFFCommandLineUtil::devicesOption(void *, const char *, const char *)
{
    listFormats(1, 0, 0);
    return 0;
}

int ZuFFCommandLineUtil::codecsOption(void *, const char *, const char *)
{
    const AVCodecDescriptor **descriptors = nullptr;
    const int count = sortedCodecDescriptors(&descriptors);
    // On allocation failure it prints the message, asks for exit with status 1, and returns the
    // negative count.
    if (count < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Out of memory\n");
        exitWithCode(1);
        return count;
    }
    printf("Codecs:\n"
           " D..... = Decoding supported\n"
           " .E.... = Encoding supported\n"
           " ..V... = Video codec\n"
           " ..A... = Audio codec\n"
           " ..S... = Subtitle codec\n"
           " ...I.. = Intra frame-only codec\n"
           " ....L. = Lossy compression\n"
           " .....S = Lossless compression\n"
           " -------\n");
    for (int i = 0; i < count; ++i) {
        const AVCodecDescriptor *descriptor = descriptors[i];
        // Descriptors whose name contains "_deprecated" are left out of the listing.
        if (strstr(descriptor->name, "_deprecated")) {
            continue;
        }
        void *iterator = nullptr;
        // The D and E columns depend only on whether at least one decoder and one encoder exist
        // for the ID.
        const bool decoder = nextCodecForId(descriptor->id, &iterator, false) != nullptr;
        iterator = nullptr;
        const bool encoder = nextCodecForId(descriptor->id, &iterator, true) != nullptr;
        printf(" %c%c%c%c%c%c", decoder ? 'D' : '.', encoder ? 'E' : '.', mediaTypeLetter(descriptor->type),
               (descriptor->props & AV_CODEC_PROP_INTRA_ONLY) ? 'I' : '.',
               (descriptor->props & AV_CODEC_PROP_LOSSY) ? 'L' : '.',
               (descriptor->props & AV_CODEC_PROP_LOSSLESS) ? 'S' : '.');
        printf(" %-20s %s", descriptor->name, descriptor->long_name ? descriptor->long_name : "");
        printCodecsForId(descriptor, false);
        printCodecsForId(descriptor, true);
        printf("\n");
    }
    av_free(descriptors);
    return 0;
}

// Prints one line per decoder or encoder implementation, grouped by the sorted descriptors. When
// an implementation's name differs from its descriptor's, the descriptor is named after it. On
// allocation failure it only requests exit, which the callers below turn into an error.
void ZuFFCommandLineUtil::listCodecImplementations(bool encoders)
{
    const AVCodecDescriptor **descriptors = nullptr;
    const int count = sortedCodecDescriptors(&descriptors);
    if (count < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Out of memory\n");
        exitWithCode(1);
        return;
    }
    printf("%s:\n"
           " V..... = Video\n"
           " A..... = Audio\n"
           " S..... = Subtitle\n"
           " .F.... = Frame-level multithreading\n"
           " ..S... = Slice-level multithreading\n"
           " ...X.. = Codec is experimental\n"
           " ....B. = Supports draw_horiz_band\n"
           " .....D = Supports direct rendering method 1\n"
           " ------\n",
           encoders ? "Encoders" : "Decoders");
    for (int i = 0; i < count; ++i) {
        const AVCodecDescriptor *descriptor = descriptors[i];
        void *iterator = nullptr;
        while (const AVCodec *codec = nextCodecForId(descriptor->id, &iterator, encoders)) {
            const int caps = codec->capabilities;
            printf(" %c%c%c%c%c%c", mediaTypeLetter(descriptor->type),
                   (caps & AV_CODEC_CAP_FRAME_THREADS) ? 'F' : '.',
                   (caps & AV_CODEC_CAP_SLICE_THREADS) ? 'S' : '.',
                   (caps & AV_CODEC_CAP_EXPERIMENTAL) ? 'X' : '.',
                   (caps & AV_CODEC_CAP_DRAW_HORIZ_BAND) ? 'B' : '.', (caps & AV_CODEC_CAP_DR1) ? 'D' : '.');
            printf(" %-20s %s", codec->name, codec->long_name ? codec->long_name : "");
            if (strcmp(codec->name, descriptor->name)) {
                printf(" (codec %s)", descriptor->name);
            }
            printf("\n");
        }
    }
    av_free(descriptors);
}

int ZuFFCommandLineUtil::decodersOption(void *, const char *, const char *)
{
    listCodecImplementations(false);
    // exitRequested is checked after the listing, so an exit requested by listCodecImplementations
    // when its allocation fails comes back as ENOMEM.
    return exitRequested() ? AVERROR(ENOMEM) : 0;
}

int ZuFFCommandLineUtil::encodersOption(void *, const char *, const char *)
{
    listCodecImplementations(true);
    return exitRequested() ? AVERROR(ENOMEM) : 0;
}

int ZuFFCommandLineUtil::bitstreamFiltersOption(void *, const char *, const char *)
{
    printf("Bitstream filters:\n");
    void *iterator = nullptr;
    while (const AVBitStreamFilter *filter = av_bsf_iterate(&iterator)) {
        printf("%s\n", filter->name);
    }
    printf("\n");
    return 0;
}

int ZuFFCommandLineUtil::protocolsOption(void *, const char *, const char *)
{
    printf("Supported file protocols:\nInput:\n");
    void *iterator = nullptr;
    // Input protocols are listed first (0), then output protocols (1), each time from a fresh
    // iterator.
    while (const char *name = avio_enum_protocols(&iterator, 0)) {
        printf("  %s\n", name);
    }
    printf("Output:\n");
    iterator = nullptr;
    while (const char *name = avio_enum_protocols(&iterator, 1)) {
        printf("  %s\n", name);
    }
    return 0;
}

int ZuFFCommandLineUtil::filtersOption(void *, const char *, const char *)
{
    printf("Filters:\n"
           "  T.. = Timeline support\n"
           "  .S. = Slice threading\n"
           "  ..C = Command support\n"
           "  A = Audio input/output\n"
           "  V = Video input/output\n"
           "  N = Dynamic number and/or type of input/output\n"
           "  | = Source or sink filter\n");
    void *iterator = nullptr;
    while (const AVFilter *filter = av_filter_iterate(&iterator)) {
        // Holds a summary such as "V->V" for one video input and one video output. A side with no
        // pads shows 'N' if it is dynamic and '|' otherwise.
        char pads[64];
        size_t length = 0;
        for (int side = 0; side < 2; ++side) {
            if (side) {
                pads[length++] = '-';
                pads[length++] = '>';
            }
            const AVFilterPad *sidePads = side ? filter->outputs : filter->inputs;
            const unsigned count = avfilter_filter_pad_count(filter, side);
            unsigned i = 0;
            // The stop at sizeof(pads) - 4 keeps room for "->", one fallback letter and the
            // terminator. The string therefore never exceeds 64 bytes.
            for (; i < count && length < sizeof(pads) - 4; ++i) {
                pads[length++] = mediaTypeLetter(avfilter_pad_get_type(sidePads, static_cast<int>(i)));
            }
            if (!i) {
                const int dynamic = side ? AVFILTER_FLAG_DYNAMIC_OUTPUTS : AVFILTER_FLAG_DYNAMIC_INPUTS;
                pads[length++] = (filter->flags & dynamic) ? 'N' : '|';
            }
        }
        pads[length] = '\0';
        printf(" %c%c%c %-17s %-10s %s\n", (filter->flags & AVFILTER_FLAG_SUPPORT_TIMELINE) ? 'T' : '.',
               (filter->flags & AVFILTER_FLAG_SLICE_THREADS) ? 'S' : '.', filter->process_command ? 'C' : '.',
               filter->name, pads, filter->description ? filter->description : "");
    }
    return 0;
}

int ZuFFCommandLineUtil::pixelFormatsOption(void *, const char *, const char *)
{
    printf("Pixel formats:\n"
           "I.... = Supported Input  format for conversion\n"
           ".O... = Supported Output format for conversion\n"
           "..H.. = Hardware accelerated format\n"
           "...P. = Paletted format\n"
           "....B = Bitstream format\n"
           "FLAGS NAME            NB_COMPONENTS BITS_PER_PIXEL\n"
           "-----\n");
    const AVPixFmtDescriptor *descriptor = nullptr;
    while ((descriptor = av_pix_fmt_desc_next(descriptor))) {
        const AVPixelFormat format = av_pix_fmt_desc_get_id(descriptor);
        printf("%c%c%c%c%c %-16s       %d            %2d\n", sws_isSupportedInput(format) ? 'I' : '.',
               sws_isSupportedOutput(format) ? 'O' : '.',
               (descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL) ? 'H' : '.',
               (descriptor->flags & AV_PIX_FMT_FLAG_PAL) ? 'P' : '.',
               (descriptor->flags & AV_PIX_FMT_FLAG_BITSTREAM) ? 'B' : '.', descriptor->name,
               descriptor->nb_components, av_get_bits_per_pixel(descriptor));
    }
    return 0;
}

int ZuFFCommandLineUtil::layoutsOption(void *, const char *, const char *)
{
    printf("Individual channels:\nNAME           DESCRIPTION\n");
    // Walks the channel IDs 0 to 62 by number.
    for (int channel = 0; channel < 63; ++channel) {
        char name[32];
        char description[128];
        av_channel_name(name, sizeof(name), static_cast<AVChannel>(channel));
        // Channels without a name of their own are reported as user channels.
        if (!strncmp(name, "USR", 3)) {
            continue;
        }
        av_channel_description(description, sizeof(description), static_cast<AVChannel>(channel));
        printf("%-14s %s\n", name, description);
    }
    printf("\nStandard channel layouts:\nNAME           DECOMPOSITION\n");
    void *iterator = nullptr;
    while (const AVChannelLayout *layout = av_channel_layout_standard(&iterator)) {
        char text[128];
        av_channel_layout_describe(layout, text, sizeof(text));
        printf("%-14s ", text);
        // Joins the channels of each layout with '+', for example "stereo FL+FR".
        for (int i = 0; i < layout->nb_channels; ++i) {
            const AVChannel channel = av_channel_layout_channel_from_index(layout, static_cast<unsigned>(i));
            av_channel_name(text, sizeof(text), channel);
            printf("%s%s", i ? "+" : "", text);
        }
        printf("\n");
    }
    return 0;
}

int ZuFFCommandLineUtil::sampleFormatsOption(void *, const char *, const char *)
{
    char text[128];
    // Starting from -1 makes the first printed line the column header row instead of a format.
    for (int format = -1; format < AV_SAMPLE_FMT_NB; ++format) {
        printf("%s\n", av_get_sample_fmt_string(text, sizeof(text), static_cast<AVSampleFormat>(format)));
    }
    return 0;
}

int ZuFFCommandLineUtil::colorsOption(void *, const char *, const char *)
{
    printf("%-32s #RRGGBB\n", "name");
    const uint8_t *rgb = nullptr;
    const char *name = nullptr;
    // The loop stops at the first index with no colour name. rgb points to three bytes: red, green
    // and blue.
    for (int i = 0; (name = av_get_known_color_name(i, &rgb)); ++i) {
        printf("%-32s #%02x%02x%02x\n", name, rgb[0], rgb[1], rgb[2]);
    }
    return 0;
}

int ZuFFCommandLineUtil::listDevices(const char *argument, bool sinks)
{
    // Logging is limited to errors while devices are probed, and the saved level is restored
    // before return on every path.
    const int savedLevel = av_log_get_level();
    av_log_set_level(AV_LOG_ERROR);

    char *device = nullptr;
    AVDictionary *options = nullptr;
    int result = 0;
    if (!argument) {
        printf("\nDevice name is not provided.\n"
               "You can pass devicename[,opt1=val1[,opt2=val2...]] as an argument.\n\n");
    } else {
        device = av_strdup(argument);
        if (!device) {
            result = AVERROR(ENOMEM);
        } else if (char *optionText = strchr(device, ',')) {
            *optionText++ = '\0';
            if (*optionText) {
                result = av_dict_parse_string(&options, optionText, "=", ":", 0);
            }
        }
    }

    if (result >= 0) {
        // With no name given, every device format matches.
        auto wanted = [device](const char *name) { return !device || av_match_name(device, name); };
        if (!sinks) {
            auto listSources = [&](const AVInputFormat *format) {
                // The lavfi input device is never listed as a source.
                if (!strcmp(format->name, "lavfi") || !wanted(format->name)) {
                    return;
                }
                // The result of each listing is dropped, so the return value only reflects errors
                // in parsing the argument.
                listDeviceEntries(format->name, options, false, format->priv_class,
                                  [&](AVDeviceInfoList **list) {
                                      return avdevice_list_input_sources(format, nullptr, options, list);
                                  });
            };
            for (const AVInputFormat *format = av_input_audio_device_next(nullptr); format;
                 format = av_input_audio_device_next(format)) {
                listSources(format);
            }
            for (const AVInputFormat *format = av_input_video_device_next(nullptr); format;
                 format = av_input_video_device_next(format)) {
                listSources(format);
            }
        } else {
            auto listSinks = [&](const AVOutputFormat *format) {
                if (!wanted(format->name)) {
                    return;
                }
                listDeviceEntries(format->name, options, true, format->priv_class,
                                  [&](AVDeviceInfoList **list) {
                                      return avdevice_list_output_sinks(format, nullptr, options, list);
                                  });
            };
            for (const AVOutputFormat *format = av_output_audio_device_next(nullptr); format;
                 format = av_output_audio_device_next(format)) {
                listSinks(format);
            }
            for (const AVOutputFormat *format = av_output_video_device_next(nullptr); format;
                 format = av_output_video_device_next(format)) {
                listSinks(format);
            }
        }
    }
    av_dict_free(&options);
    av_free(device);
    av_log_set_level(savedLevel);
    return result;
}

int ZuFFCommandLineUtil::sourcesOption(void *, const char *, const char *argument)
{
    return listDevices(argument, false);
}

int ZuFFCommandLineUtil::sinksOption(void *, const char *, const char *argument)
{
    return listDevices(argument, true);
}

// An exact implementation name is tried first. If none matches, the name is taken as a codec
// descriptor name, and every implementation of that codec in the chosen direction is printed. It
// fails when there is no name, no such codec, or no implementation of it.
int ZuFFCommandLineUtil::printCodecHelp(const char *name, bool encoder)
{
    if (!name) {
        av_log(nullptr, AV_LOG_ERROR, "No codec name specified.\n");
        return AVERROR(EINVAL);
    }
    const AVCodec *codec = encoder ? avcodec_find_encoder_by_name(name) : avcodec_find_decoder_by_name(name);
    if (codec) {
        printCodecDetails(codec);
        return 0;
    }
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get_by_name(name);
    if (!descriptor) {
        av_log(nullptr, AV_LOG_ERROR, "Codec '%s' is not recognized by FFmpeg.\n", name);
        return AVERROR(EINVAL);
    }
    void *iterator = nullptr;
    bool printed = false;
    while ((codec = nextCodecForId(descriptor->id, &iterator, encoder))) {
        printed = true;
        printCodecDetails(codec);
    }
    if (!printed) {
        av_log(nullptr, AV_LOG_ERROR,
               "Codec '%s' is known to FFmpeg, but no %s for it are available. FFmpeg might need to be "
               "recompiled with additional external libraries.\n",
               name, encoder ? "encoders" : "decoders");
        return AVERROR(EINVAL);
    }
    return 0;
}

void ZuFFCommandLineUtil::printCodecDetails(const AVCodec *codec)
{
    printf("%s %s [%s]:\n", av_codec_is_encoder(codec) ? "Encoder" : "Decoder", codec->name,
           codec->long_name ? codec->long_name : "");
    const int caps = codec->capabilities;
    printf("    General capabilities: ");
    const struct
    {
        int bit;
        const char *word;
    } words[] = {
        {AV_CODEC_CAP_DRAW_HORIZ_BAND, "horizband "},
        {AV_CODEC_CAP_DR1, "dr1 "},
#ifdef AV_CODEC_CAP_TRUNCATED
        {AV_CODEC_CAP_TRUNCATED, "trunc "},
#endif
        {AV_CODEC_CAP_DELAY, "delay "},
        {AV_CODEC_CAP_SMALL_LAST_FRAME, "small "},
#ifdef AV_CODEC_CAP_SUBFRAMES
        {AV_CODEC_CAP_SUBFRAMES, "subframes "},
#endif
        {AV_CODEC_CAP_EXPERIMENTAL, "exp "},
        {AV_CODEC_CAP_CHANNEL_CONF, "chconf "},
        {AV_CODEC_CAP_PARAM_CHANGE, "paramchange "},
        {AV_CODEC_CAP_VARIABLE_FRAME_SIZE, "variable "},
        {AV_CODEC_CAP_FRAME_THREADS | AV_CODEC_CAP_SLICE_THREADS | AV_CODEC_CAP_OTHER_THREADS, "threads "},
        {AV_CODEC_CAP_AVOID_PROBING, "avoidprobe "},
#ifdef AV_CODEC_CAP_INTRA_ONLY
        {AV_CODEC_CAP_INTRA_ONLY, "intraonly "},
#endif
#ifdef AV_CODEC_CAP_LOSSLESS
        {static_cast<int>(AV_CODEC_CAP_LOSSLESS), "lossless "},
#endif
        {AV_CODEC_CAP_HARDWARE, "hardware "},
        {AV_CODEC_CAP_HYBRID, "hybrid "},
    };
    // Several capability bits for threading share one "threads " word, printed if any of them is
    // set. "none" is printed only when no capability bit is set at all.
    for (const auto &word : words) {
        if (caps & word.bit) {
            printf("%s", word.word);
        }
    }
    if (!caps) {
        printf("none");
    }
    printf("\n");

    if (codec->type == AVMEDIA_TYPE_VIDEO || codec->type == AVMEDIA_TYPE_AUDIO) {
        printf("    Threading capabilities: ");
        // Only these exact combinations of the three threading bits are named. Every other
        // combination falls to default.
        switch (caps &
                (AV_CODEC_CAP_FRAME_THREADS | AV_CODEC_CAP_SLICE_THREADS | AV_CODEC_CAP_OTHER_THREADS)) {
        case AV_CODEC_CAP_FRAME_THREADS | AV_CODEC_CAP_SLICE_THREADS:
            printf("frame and slice");
            break;
        case AV_CODEC_CAP_FRAME_THREADS:
            printf("frame");
            break;
        case AV_CODEC_CAP_SLICE_THREADS:
            printf("slice");
            break;
        case AV_CODEC_CAP_OTHER_THREADS:
            printf("auto");
            break;
        default:
            printf("none");
            break;
        }
        printf("\n");
    }

    if (avcodec_get_hw_config(codec, 0)) {
        printf("    Supported hardware devices: ");
        // Hardware configurations are read by index until the library returns null.
        for (int i = 0; const AVCodecHWConfig *config = avcodec_get_hw_config(codec, i); ++i) {
            printf("%s ", av_hwdevice_get_type_name(config->device_type));
        }
        printf("\n");
    }
    if (codec->supported_framerates) {
        printf("    Supported framerates:");
        // Each of the lists below ends with a sentinel: a zero numerator, a NONE format, a zero
        // rate, or a layout with no channels.
        for (const AVRational *rate = codec->supported_framerates; rate->num; ++rate) {
            printf(" %d/%d", rate->num, rate->den);
        }
        printf("\n");
    }
    if (codec->pix_fmts) {
        printf("    Supported pixel formats:");
        for (const AVPixelFormat *format = codec->pix_fmts; *format != AV_PIX_FMT_NONE; ++format) {
            printf(" %s", av_get_pix_fmt_name(*format));
        }
        printf("\n");
    }
    if (codec->supported_samplerates) {
        printf("    Supported sample rates:");
        for (const int *rate = codec->supported_samplerates; *rate; ++rate) {
            printf(" %d", *rate);
        }
        printf("\n");
    }
    if (codec->sample_fmts) {
        printf("    Supported sample formats:");
        for (const AVSampleFormat *format = codec->sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
            printf(" %s", av_get_sample_fmt_name(*format));
        }
        printf("\n");
    }
    if (codec->ch_layouts) {
        printf("    Supported channel layouts:");
        for (const AVChannelLayout *layout = codec->ch_layouts; layout->nb_channels; ++layout) {
            char text[128];
            av_channel_layout_describe(layout, text, sizeof(text));
            printf(" %s", text);
        }
        printf("\n");
    }
    if (codec->priv_class) {
        printClassOptions(codec->priv_class, AV_OPT_FLAG_ENCODING_PARAM | AV_OPT_FLAG_DECODING_PARAM);
    }
}

void ZuFFCommandLineUtil::printDemuxerHelp(const char *name)
{
    // Demuxers are looked up by short name. A null name is reported the same way as an unknown
    // one.
    const AVInputFormat *format = name ? av_find_input_format(name) : nullptr;
    if (!format) {
        av_log(nullptr, AV_LOG_ERROR, "Unknown format '%s'.\n", name ? name : "");
        return;
    }
    printf("Demuxer %s [%s]:\n", format->name, format->long_name ? format->long_name : "");
    if (format->extensions) {
        printf("    Common extensions: %s.\n", format->extensions);
    }
    if (format->priv_class) {
        printClassOptions(format->priv_class, AV_OPT_FLAG_DECODING_PARAM);
    }
}

void ZuFFCommandLineUtil::printMuxerHelp(const char *name)
{
    // Muxers are found by guessing from the short name alone, with no file name or MIME type.
    const AVOutputFormat *format = name ? av_guess_format(name, nullptr, nullptr) : nullptr;
    if (!format) {
        av_log(nullptr, AV_LOG_ERROR, "Unknown format '%s'.\n", name ? name : "");
        return;
    }
    printf("Muxer %s [%s]:\n", format->name, format->long_name ? format->long_name : "");
    if (format->extensions) {
        printf("    Common extensions: %s.\n", format->extensions);
    }
    if (format->mime_type) {
        printf("    Mime type: %s.\n", format->mime_type);
    }
    if (format->video_codec != AV_CODEC_ID_NONE) {
        printf("    Default video codec: %s.\n", avcodec_get_name(format->video_codec));
    }
    if (format->audio_codec != AV_CODEC_ID_NONE) {
        printf("    Default audio codec: %s.\n", avcodec_get_name(format->audio_codec));
    }
    if (format->subtitle_codec != AV_CODEC_ID_NONE) {
        printf("    Default subtitle codec: %s.\n", avcodec_get_name(format->subtitle_codec));
    }
    if (format->priv_class) {
        printClassOptions(format->priv_class, AV_OPT_FLAG_ENCODING_PARAM);
    }
}

void ZuFFCommandLineUtil::printFilterHelp(const char *name)
{
    if (!name) {
        av_log(nullptr, AV_LOG_ERROR, "No filter name specified.\n");
        return;
    }
    const AVFilter *filter = avfilter_get_by_name(name);
    if (!filter) {
        av_log(nullptr, AV_LOG_ERROR, "Unknown filter '%s'.\n", name);
        return;
    }
    printf("Filter %s\n", filter->name);
    if (filter->description) {
        printf("  %s\n", filter->description);
    }
    if (filter->flags & AVFILTER_FLAG_SLICE_THREADS) {
        printf("    slice threading supported\n");
    }
    printf("    Inputs:\n");
    printFilterPads(filter, false);
    printf("    Outputs:\n");
    printFilterPads(filter, true);
    if (filter->priv_class) {
        printClassOptions(filter->priv_class,
                          AV_OPT_FLAG_VIDEO_PARAM | AV_OPT_FLAG_FILTERING_PARAM | AV_OPT_FLAG_AUDIO_PARAM);
    }
    if (filter->flags & AVFILTER_FLAG_SUPPORT_TIMELINE) {
        printf("This filter has support for timeline through the 'enable' option.\n");
    }
}

void ZuFFCommandLineUtil::printBitstreamFilterHelp(const char *name)
{
    if (!name) {
        av_log(nullptr, AV_LOG_ERROR, "No bitstream filter name specified.\n");
        return;
    }
    const AVBitStreamFilter *filter = av_bsf_get_by_name(name);
    if (!filter) {
        av_log(nullptr, AV_LOG_ERROR, "Unknown bit stream filter '%s'.\n", name);
        return;
    }
    // "Supported codecs:" is printed even when the filter has no codec list, which leaves the line
    // empty.
    printf("Bit stream filter %s\n", filter->name);
    printf("    Supported codecs:");
    if (filter->codec_ids) {
        for (const AVCodecID *id = filter->codec_ids; *id != AV_CODEC_ID_NONE; ++id) {
            printf(" %s", avcodec_get_name(*id));
        }
    }
    printf("\n");
    if (filter->priv_class) {
        printClassOptions(filter->priv_class, AV_OPT_FLAG_BSF_PARAM);
    }
}

// Reads one line from standard input and answers yes only if its first character is 'y' or 'Y'.
// The rest of the line is consumed so the next read starts on a fresh line. End of input means no.
bool ZuFFCommandLineUtil::askYesNo()
{
    int c = getchar();
    const bool yes = c == 'y' || c == 'Y';
    while (c != '\n' && c != EOF) {
        c = getchar();
    }
    return yes;
}

// With isPath, presetName is opened as given. Otherwise three folders are searched in order:
// $FFMPEG_DATADIR, $HOME/.ffmpeg, and the application folder's ffpresets (only if a
// QCoreApplication exists). In each folder "<preset>.ffpreset" is tried before
// "<codec>-<preset>.ffpreset". For preset "fast" and codec "x", the HOME attempts are
// "<HOME>/.ffmpeg/fast.ffpreset" and then "<HOME>/.ffmpeg/x-fast.ffpreset". fileName keeps the
// last path tried, truncated to fileNameSize.
FILE *ZuFFCommandLineUtil::findPresetFile(char *fileName, size_t fileNameSize, const char *presetName,
                                          bool isPath, const char *codecName)
{
    if (isPath) {
        av_strlcpy(fileName, presetName, fileNameSize);
        return fopen(fileName, "r");
    }
    std::string programFolder;
    if (QCoreApplication::instance()) {
        programFolder = (QCoreApplication::applicationDirPath() + QStringLiteral("/ffpresets")).toStdString();
    }
    const char *folders[3] = {getenv("FFMPEG_DATADIR"), getenv("HOME"),
                              programFolder.empty() ? nullptr : programFolder.c_str()};
    for (int i = 0; i < 3; ++i) {
        // Unset environment variables and a missing application folder are skipped.
        if (!folders[i]) {
            continue;
        }
        const char *part = i == 1 ? "/.ffmpeg" : "";
        snprintf(fileName, fileNameSize, "%s%s/%s.ffpreset", folders[i], part, presetName);
        if (FILE *file = fopen(fileName, "r")) {
            return file;
        }
        if (codecName) {
            snprintf(fileName, fileNameSize, "%s%s/%s-%s.ffpreset", folders[i], part, codecName, presetName);
            if (FILE *file = fopen(fileName, "r")) {
                return file;
            }
        }
    }
    return nullptr;
}

} // namespace ZuFFHelper
