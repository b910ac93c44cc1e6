/*
 * Splits a command line into one group of global options plus, for each kind of group the caller
 * defines, a list of closed groups, then applies and frees them. splitIntoOptionGroups calls
 * beginOptionGroups, then walks argv. Each recognised option is appended either to the global
 * group or to context->current. A plain argument or a separator option closes context->current
 * into a new group of the matching kind. The library option dictionaries held as class members are
 * shared state: closeOptionGroup hands them to the closed group and starts fresh ones. Each group
 * is later passed to applyOptionGroup, and freeOptionGroups releases everything.
 */
#include "ZuFFHelper/ZuFFCommandLineUtil.h"

#include <cstring>

// Splitting a command line into global options and groups of options, for tools with
// several inputs and outputs.

namespace ZuFFHelper {

namespace {

// Every context's globalOptions points here. Its flags of 0 make applyOptionGroup skip the
// input/output flag check, so any option may sit in the global group.
const ZuFFOptionGroupDef kGlobalGroup = {"global", nullptr, 0};

// Releases only what a group owns: its option array and its five dictionaries. The definition and
// argument point into caller data or argv and stay untouched. av_freep and av_dict_free null what
// they free, so a second call frees nothing.
void freeGroup(ZuFFOptionGroup *group)
{
    av_freep(&group->options);
    group->optionCount = 0;
    av_dict_free(&group->codecOptions);
    av_dict_free(&group->formatOptions);
    av_dict_free(&group->resampleOptions);
    av_dict_free(&group->scalerOptions);
    av_dict_free(&group->resamplerOptions);
}

const char *orEmpty(const char *text)
{
    return text ? text : "";
}

} // namespace

// The context is reset before any check, so even after the error returns it is in a state
// freeOptionGroups can take. Only pointers to groups[i] are kept, so that array must outlive the
// context. At least one kind is needed because plain arguments always close a group of kind 0.
int ZuFFCommandLineUtil::beginOptionGroups(ZuFFOptionParseContext *context, const ZuFFOptionGroupDef *groups,
                                           int groupCount)
{
    *context = ZuFFOptionParseContext();
    context->globalOptions.definition = &kGlobalGroup;
    if (groupCount < 1) {
        return AVERROR(EINVAL);
    }
    context->groups = static_cast<ZuFFOptionGroupList *>(av_calloc(groupCount, sizeof(ZuFFOptionGroupList)));
    if (!context->groups) {
        return AVERROR(ENOMEM);
    }
    context->groupCount = groupCount;
    for (int i = 0; i < groupCount; ++i) {
        context->groups[i].definition = &groups[i];
    }
    // Also called after each group is closed, so the first group starts from the same library
    // options as every later one.
    initLibraryOptions();
    return 0;
}

// Matches the name without its leading dash exactly, and returns the first such index or -1. For
// example, a kind whose separator is "i" matches "-i". Kinds with a null separator never match and
// can only be closed by plain arguments.
int ZuFFCommandLineUtil::findGroupSeparator(const ZuFFOptionGroupDef *groups, int groupCount,
                                            const char *name)
{
    for (int i = 0; i < groupCount; ++i) {
        if (groups[i].separator && !strcmp(groups[i].separator, name)) {
            return i;
        }
    }
    return -1;
}

int ZuFFCommandLineUtil::addGroupedOption(ZuFFOptionParseContext *context, const ZuFFOptionDef *option,
                                          const char *key, const char *value)
{
    // An option that writes into an option context belongs to the file being collected.
    const bool global =
        !(option->flags & (ZuFFOptionFlag::PerFile | ZuFFOptionFlag::PerStream | ZuFFOptionFlag::Offset));
    // Only options flagged PerFile, PerStream or Offset wait for the next file. All others are
    // applied once, from the global group.
    ZuFFOptionGroup *group = global ? &context->globalOptions : &context->current;
    int count = group->optionCount;
    // count comes back as the new length, so the new entry goes at count - 1.
    void *grown = growZeroedArray(group->options, sizeof(ZuFFGroupedOption), &count, count + 1);
    if (!grown) {
        return AVERROR(ENOMEM);
    }
    group->options = static_cast<ZuFFGroupedOption *>(grown);
    group->optionCount = count;
    // Key and value are stored as pointers, not copies, so the argv strings must outlive the
    // context.
    group->options[count - 1] = {option, key, value};
    return 0;
}

int ZuFFCommandLineUtil::closeOptionGroup(ZuFFOptionParseContext *context, int groupIndex,
                                          const char *argument)
{
    ZuFFOptionGroupList *list = &context->groups[groupIndex];
    int count = list->count;
    void *grown = growZeroedArray(list->groups, sizeof(ZuFFOptionGroup), &count, count + 1);
    if (!grown) {
        return AVERROR(ENOMEM);
    }
    list->groups = static_cast<ZuFFOptionGroup *>(grown);
    list->count = count;
    ZuFFOptionGroup &group = list->groups[count - 1];
    // The struct copy moves ownership of the pending option array into the list. context->current
    // is reset below so the array is not freed twice.
    group = context->current;
    group.definition = list->definition;
    group.argument = argument;
    group.codecOptions = codecOptions;
    group.formatOptions = formatOptions;
    group.resampleOptions = resampleOptions;
    group.scalerOptions = scalerOptions;
    group.resamplerOptions = resamplerOptions;
    // The members are nulled after being handed to the group, so the next group cannot share or
    // double-free them.
    codecOptions = formatOptions = resampleOptions = scalerOptions = resamplerOptions = nullptr;
    initLibraryOptions();
    context->current = ZuFFOptionGroup();
    return 0;
}

int ZuFFCommandLineUtil::splitIntoOptionGroups(ZuFFOptionParseContext *context, int argc, char **argv,
                                               const ZuFFOptionDef *options, const ZuFFOptionGroupDef *groups,
                                               int groupCount)
{
    int result = beginOptionGroups(context, groups, groupCount);
    if (result < 0) {
        return result;
    }
    av_log(nullptr, AV_LOG_DEBUG, "Splitting the commandline.\n");

    // argv[0], the program name, is skipped.
    int index = 1;
    int afterDashDash = -1; // the index of the argument that follows "--"
    while (index < argc) {
        const char *argument = argv[index++];
        av_log(nullptr, AV_LOG_DEBUG, "Reading option '%s' ...", argument);
        // "--" itself is not collected. It only marks the argument after it as plain, even if that
        // starts with '-'.
        if (argument[0] == '-' && argument[1] == '-' && !argument[2]) {
            afterDashDash = index;
            continue;
        }
        // A plain argument closes a group of the first kind, e.g. an output file.
        if (argument[0] != '-' || !argument[1] || afterDashDash == index - 1) {
            if ((result = closeOptionGroup(context, 0, argument)) < 0) {
                return result;
            }
            av_log(nullptr, AV_LOG_DEBUG, " matched as %s.\n", groups[0].name);
            continue;
        }
        const char *name = argument + 1;

        // Separators are checked before options, so a separator shadows an option of the same
        // name.
        const int separator = findGroupSeparator(groups, groupCount, name);
        if (separator >= 0) {
            if (index >= argc) {
                av_log(nullptr, AV_LOG_ERROR, "Missing argument for option '%s'.\n", name);
                return AVERROR(EINVAL);
            }
            const char *value = argv[index++];
            if ((result = closeOptionGroup(context, separator, value)) < 0) {
                return result;
            }
            av_log(nullptr, AV_LOG_DEBUG, " matched as %s with argument '%s'.\n", groups[separator].name,
                   value);
            continue;
        }

        const ZuFFOptionDef *option = lookupOption(options, name);
        // A null name in the looked-up entry means the name is not a program option.
        if (option->name) {
            // Options that take no argument are recorded with the value "1".
            const char *value = "1";
            if (option->flags & ZuFFOptionFlag::ExitAfter) {
                // Informational options take an optional argument, e.g. "-h topic".
                value = index < argc ? argv[index++] : nullptr;
            } else if (option->flags & ZuFFOptionFlag::HasArgument) {
                if (index >= argc) {
                    av_log(nullptr, AV_LOG_ERROR, "Missing argument for option '%s'.\n", name);
                    return AVERROR(EINVAL);
                }
                value = argv[index++];
            }
            if ((result = addGroupedOption(context, option, name, value)) < 0) {
                return result;
            }
            av_log(nullptr, AV_LOG_DEBUG, " matched as option '%s' (%s) with argument '%s'.\n", option->name,
                   orEmpty(option->help), orEmpty(value));
            continue;
        }

        // Unknown names fall back to library options, with the next argument as their value. This
        // only happens when an argument is left. Not-found falls through to the "no" prefix check,
        // while any other failure stops the split.
        if (index < argc) {
            result = applyLibraryOption(nullptr, name, argv[index]);
            if (result >= 0) {
                av_log(nullptr, AV_LOG_DEBUG, " matched as AVOption '%s' with argument '%s'.\n", name,
                       argv[index]);
                ++index;
                continue;
            }
            if (result != AVERROR_OPTION_NOT_FOUND) {
                av_log(nullptr, AV_LOG_ERROR, "Error parsing option '%s' with argument '%s'.\n", name,
                       argv[index]);
                return result;
            }
        }

        // "-nofoo" is accepted as foo set to "0" only when foo is a Boolean program option. The
        // key stored is still "nofoo".
        if (name[0] == 'n' && name[1] == 'o') {
            option = lookupOption(options, name + 2);
            if (option->name && (option->flags & ZuFFOptionFlag::Boolean)) {
                if ((result = addGroupedOption(context, option, name, "0")) < 0) {
                    return result;
                }
                av_log(nullptr, AV_LOG_DEBUG, " matched as option '%s' (%s) with argument 0.\n", option->name,
                       orEmpty(option->help));
                continue;
            }
        }

        av_log(nullptr, AV_LOG_ERROR, "Unrecognized option '%s'.\n", name);
        return AVERROR_OPTION_NOT_FOUND;
    }

    // Options after the last file are never closed into a group, so the caller may never apply
    // them.
    if (context->current.optionCount || codecOptions || formatOptions || resampleOptions) {
        av_log(nullptr, AV_LOG_WARNING, "Trailing option(s) found in the command: may be ignored.\n");
    }
    av_log(nullptr, AV_LOG_DEBUG, "Finished splitting the commandline.\n");
    return 0;
}

// Applies the options in command-line order. An option must share at least one flag bit with a
// nonzero group flag, which catches input options placed before an output file and the reverse. On
// the first failure it returns at once, and the options already stored stay applied.
int ZuFFCommandLineUtil::applyOptionGroup(void *optionContext, ZuFFOptionGroup *group)
{
    const char *groupName = group->definition ? group->definition->name : "";
    const int requiredFlags = group->definition ? group->definition->flags : 0;
    av_log(nullptr, AV_LOG_DEBUG, "Parsing a group of options: %s %s.\n", groupName,
           orEmpty(group->argument));
    for (int i = 0; i < group->optionCount; ++i) {
        const ZuFFGroupedOption &grouped = group->options[i];
        if (requiredFlags && !(requiredFlags & grouped.option->flags)) {
            av_log(
                nullptr, AV_LOG_ERROR,
                "Option %s (%s) cannot be applied to %s %s -- you are trying to apply an input option to an "
                "output file or vice versa. Move this option before the file it belongs to.\n",
                grouped.key, orEmpty(grouped.option->help), groupName, orEmpty(group->argument));
            return AVERROR(EINVAL);
        }
        av_log(nullptr, AV_LOG_DEBUG, "Applying option %s (%s) with argument %s.\n", grouped.key,
               orEmpty(grouped.option->help), orEmpty(grouped.value));
        const int result = storeOptionValue(optionContext, grouped.option, grouped.key, grouped.value);
        if (result < 0) {
            return result;
        }
    }
    av_log(nullptr, AV_LOG_DEBUG, "Successfully parsed a group of options.\n");
    return 0;
}

// Frees every closed group of every kind, then the lists, the global group and any pending group.
// groupCount is set to 0 so a repeated call skips the lists.
void ZuFFCommandLineUtil::freeOptionGroups(ZuFFOptionParseContext *context)
{
    for (int i = 0; i < context->groupCount; ++i) {
        ZuFFOptionGroupList &list = context->groups[i];
        for (int j = 0; j < list.count; ++j) {
            freeGroup(&list.groups[j]);
        }
        av_freep(&list.groups);
    }
    av_freep(&context->groups);
    context->groupCount = 0;
    freeGroup(&context->globalOptions);
    freeGroup(&context->current);
}

} // namespace ZuFFHelper
