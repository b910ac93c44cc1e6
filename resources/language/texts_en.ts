<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZuAboutDialog</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Publisher:</translation>
    </message>
    <message>
        <source>Kelvaro converts audio with the FFmpeg libraries and plays it with SDL2.</source>
        <translation>Kelvaro converts audio with the FFmpeg libraries and plays it with SDL2.</translation>
    </message>
</context>
<context>
    <name>ZuApplication</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Could not initialize SDL.</source>
        <translation>Could not initialize SDL.</translation>
    </message>
</context>
<context>
    <name>ZuAudioStreamInfo</name>
    <message>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>channels</translation>
    </message>
</context>
<context>
    <name>ZuConversionPresetCategoryDialog</name>
    <message>
        <source>Add new category</source>
        <translation>Add new category</translation>
    </message>
    <message>
        <source>Category name:</source>
        <translation>Category name:</translation>
    </message>
    <message>
        <source>Translations of the category name:</source>
        <translation>Translations of the category name:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Category description:</source>
        <translation>Category description:</translation>
    </message>
    <message>
        <source>Translations of the category description:</source>
        <translation>Translations of the category description:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Edit category</translation>
    </message>
</context>
<context>
    <name>ZuConversionPresetChooseDialog</name>
    <message>
        <source>Category:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>All existing presets.</source>
        <translation>All existing presets.</translation>
    </message>
    <message>
        <source>User defined</source>
        <translation>User defined</translation>
    </message>
    <message>
        <source>Presets created by the user.</source>
        <translation>Presets created by the user.</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Recently used</translation>
    </message>
    <message>
        <source>Last utilized presets.</source>
        <translation>Last utilized presets.</translation>
    </message>
</context>
<context>
    <name>ZuConversionPresetSaveDialog</name>
    <message>
        <source>Save as ...</source>
        <translation>Save as ...</translation>
    </message>
    <message>
        <source>Choose a name for the preset to save:</source>
        <translation>Choose a name for the preset to save:</translation>
    </message>
    <message>
        <source>Translations of the preset name:</source>
        <translation>Translations of the preset name:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Preset description:</source>
        <translation>Preset description:</translation>
    </message>
    <message>
        <source>Translations of the preset description:</source>
        <translation>Translations of the preset description:</translation>
    </message>
    <message>
        <source>Preset categories:</source>
        <translation>Preset categories:</translation>
    </message>
    <message>
        <source>Add new category</source>
        <translation>Add new category</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Edit category</translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation>Delete category</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>User defined category can not be edited.</source>
        <translation>User defined category can not be edited.</translation>
    </message>
    <message>
        <source>User defined category can not be deleted.</source>
        <translation>User defined category can not be deleted.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Do you really want to delete the category?</source>
        <translation>Do you really want to delete the category?</translation>
    </message>
    <message>
        <source>Failed to delete category.</source>
        <translation>Failed to delete category.</translation>
    </message>
    <message>
        <source>The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>An empty category name is not allowed.</source>
        <translation>An empty category name is not allowed.</translation>
    </message>
    <message>
        <source>The category name is reserved. Choose another one.</source>
        <translation>The category name is reserved. Choose another one.</translation>
    </message>
    <message>
        <source>The choosen category name is not valid.</source>
        <translation>The choosen category name is not valid.</translation>
    </message>
    <message>
        <source>Some input fields are not valid.</source>
        <translation>Some input fields are not valid.</translation>
    </message>
    <message>
        <source>A category with this name already exists.
Do you want to overwrite it?</source>
        <translation>A category with this name already exists.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Failed to edit category.</source>
        <translation>Failed to edit category.</translation>
    </message>
    <message>
        <source>Failed to overwrite category.</source>
        <translation>Failed to overwrite category.</translation>
    </message>
    <message>
        <source>Failed to add category.</source>
        <translation>Failed to add category.</translation>
    </message>
</context>
<context>
    <name>ZuConversionProgressDialog</name>
    <message>
        <source>Current task: Time running %1 / Estimated duration %2 / Remaining duration %3</source>
        <translation>Current task: Time running %1 / Estimated duration %2 / Remaining duration %3</translation>
    </message>
    <message>
        <source>Total progress:</source>
        <translation>Total progress:</translation>
    </message>
    <message>
        <source>After converting:</source>
        <translation>After converting:</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>No action</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Open output folder</translation>
    </message>
    <message>
        <source>Shutdown computer</source>
        <translation>Shutdown computer</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filename</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Canceled</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>All tasks completed</source>
        <translation>All tasks completed</translation>
    </message>
    <message>
        <source>The unfinished output file was removed.</source>
        <translation>The unfinished output file was removed.</translation>
    </message>
    <message>
        <source>This file was merged into &quot;%1&quot; and then removed.</source>
        <translation>This file was merged into &quot;%1&quot; and then removed.</translation>
    </message>
</context>
<context>
    <name>ZuConversionSettingPresetDatabase</name>
    <message>
        <source>The file there could not be read and is kept as it is.</source>
        <translation>The file there could not be read and is kept as it is.</translation>
    </message>
</context>
<context>
    <name>ZuConversionSettingsEditDialog</name>
    <message>
        <source>Conversion settings</source>
        <translation>Conversion settings</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>File format:</source>
        <translation>File format:</translation>
    </message>
    <message>
        <source>File extension:</source>
        <translation>File extension:</translation>
    </message>
    <message>
        <source>Video / Image</source>
        <translation>Video / Image</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>Bit rate:</source>
        <translation>Bit rate:</translation>
    </message>
    <message>
        <source>Aspect ratio:</source>
        <translation>Aspect ratio:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>Sample rate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Restore preset defaults</source>
        <translation>Restore preset defaults</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>read only</source>
        <translation>read only</translation>
    </message>
    <message>
        <source>Apply to selected</source>
        <translation>Apply to selected</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Some parameters have been changed.
Do you want to apply the changes?</source>
        <translation>Some parameters have been changed.
Do you want to apply the changes?</translation>
    </message>
    <message>
        <source>Please input a valid video frame rate.
For example &quot;25&quot;, &quot;25.3&quot; or &quot;25 fps&quot;.</source>
        <translation>Please input a valid video frame rate.
For example &quot;25&quot;, &quot;25.3&quot; or &quot;25 fps&quot;.</translation>
    </message>
    <message>
        <source>Please input a valid video resolution.
For example &quot;800x600&quot; or &quot;1920x1080&quot;.</source>
        <translation>Please input a valid video resolution.
For example &quot;800x600&quot; or &quot;1920x1080&quot;.</translation>
    </message>
    <message>
        <source>Please input a valid video aspect ratio.
For example &quot;4:3&quot; or &quot;16:9&quot;.</source>
        <translation>Please input a valid video aspect ratio.
For example &quot;4:3&quot; or &quot;16:9&quot;.</translation>
    </message>
    <message>
        <source>Please input a valid video bit rate.
For example &quot;1000&quot; or &quot;2500 Kbps&quot;.</source>
        <translation>Please input a valid video bit rate.
For example &quot;1000&quot; or &quot;2500 Kbps&quot;.</translation>
    </message>
    <message>
        <source>Please input a valid audio bit rate.
For example &quot;160&quot; or &quot;512 Kbps&quot;.</source>
        <translation>Please input a valid audio bit rate.
For example &quot;160&quot; or &quot;512 Kbps&quot;.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>An empty preset name is not allowed.</source>
        <translation>An empty preset name is not allowed.</translation>
    </message>
    <message>
        <source>The choosen preset name is not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>The choosen preset name is not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>A preset with this name already exists
 and can not be overwritten.</source>
        <translation>A preset with this name already exists
 and can not be overwritten.</translation>
    </message>
    <message>
        <source>A preset with this name already exists.
Do you want to overwrite it?</source>
        <translation>A preset with this name already exists.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Failed to overwrite user preset.</source>
        <translation>Failed to overwrite user preset.</translation>
    </message>
    <message>
        <source>Failed to add user preset.</source>
        <translation>Failed to add user preset.</translation>
    </message>
    <message>
        <source>Some input fields are not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>Some input fields are not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>Failed to overwrite preset.</source>
        <translation>Failed to overwrite preset.</translation>
    </message>
    <message>
        <source>Failed to add preset.</source>
        <translation>Failed to add preset.</translation>
    </message>
    <message>
        <source>Do you really want to delete the user preset?</source>
        <translation>Do you really want to delete the user preset?</translation>
    </message>
    <message>
        <source>Failed to delete user preset.</source>
        <translation>Failed to delete user preset.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>Keep original</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>channels</translation>
    </message>
    <message>
        <source>There is no room for this preset: your presets file holds at most about %L1 presets.
Delete presets you no longer need, then save again.</source>
        <translation>There is no room for this preset: your presets file holds at most about %L1 presets.
Delete presets you no longer need, then save again.</translation>
    </message>
    <message>
        <source>This preset cannot be saved: its name or its texts are too long, or hold characters your presets file cannot keep.</source>
        <translation>This preset cannot be saved: its name or its texts are too long, or hold characters your presets file cannot keep.</translation>
    </message>
    <message>
        <source>Your presets file could not be written:
%1
%2
The change holds until the program ends, which tries again.</source>
        <translation>Your presets file could not be written:
%1
%2
The change holds until the program ends, which tries again.</translation>
    </message>
</context>
<context>
    <name>ZuDVDIfoParser</name>
    <message>
        <source>Failed to read DVD.</source>
        <translation>Failed to read DVD.</translation>
    </message>
    <message>
        <source>Failed to add DVD. Unable to retrieve title count.</source>
        <translation>Failed to add DVD. Unable to retrieve title count.</translation>
    </message>
    <message>
        <source>Failed to add DVD. DVD has no titles.</source>
        <translation>Failed to add DVD. DVD has no titles.</translation>
    </message>
    <message>
        <source>Failed to add DVD. Error while reading titles.</source>
        <translation>Failed to add DVD. Error while reading titles.</translation>
    </message>
</context>
<context>
    <name>ZuDvdConversionModeChoiceDialog</name>
    <message>
        <source>DVD conversion mode</source>
        <translation>DVD conversion mode</translation>
    </message>
    <message>
        <source>You have selected all chapters of a DVD title,
 how do you want to proceed?</source>
        <translation>You have selected all chapters of a DVD title,
 how do you want to proceed?</translation>
    </message>
    <message>
        <source>Convert title only</source>
        <translation>Convert title only</translation>
    </message>
    <message>
        <source>Convert chapters only</source>
        <translation>Convert chapters only</translation>
    </message>
    <message>
        <source>Convert both title and chapters</source>
        <translation>Convert both title and chapters</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Do not show this message again</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ZuFFHelper::ZuFFAsyncTask</name>
    <message>
        <source>Error: Task crashed unexpectedly.</source>
        <translation>Error: Task crashed unexpectedly.</translation>
    </message>
    <message>
        <source>Error: Task exited in an unknown way.</source>
        <translation>Error: Task exited in an unknown way.</translation>
    </message>
    <message>
        <source>Error: Task exited with error status</source>
        <translation>Error: Task exited with error status</translation>
    </message>
    <message>
        <source>Error: Task failed to start.</source>
        <translation>Error: Task failed to start.</translation>
    </message>
    <message>
        <source>Error: Task timed out.</source>
        <translation>Error: Task timed out.</translation>
    </message>
    <message>
        <source>Error: Task read error.</source>
        <translation>Error: Task read error.</translation>
    </message>
    <message>
        <source>Error: Task write error.</source>
        <translation>Error: Task write error.</translation>
    </message>
    <message>
        <source>Error: Task had an unknown error.</source>
        <translation>Error: Task had an unknown error.</translation>
    </message>
    <message>
        <source>Error: The output file could not be written completely.</source>
        <translation>Error: The output file could not be written completely.</translation>
    </message>
    <message>
        <source>Error: The output file could not be created.</source>
        <translation>Error: The output file could not be created.</translation>
    </message>
    <message>
        <source>Error: The output file was removed while it was written.</source>
        <translation>Error: The output file was removed while it was written.</translation>
    </message>
    <message>
        <source>Error: The output file could not be given its name.</source>
        <translation>Error: The output file could not be given its name.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appeared in the output folder while this file was converted, so it was saved as &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; appeared in the output folder while this file was converted, so it was saved as &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The output folder was renamed or moved while this file was converted, so the file is in &quot;%1&quot;.</source>
        <translation>The output folder was renamed or moved while this file was converted, so the file is in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The output folder was moved while this file was converted and can no longer be reached; the file is in it as &quot;%1&quot;.</source>
        <translation>The output folder was moved while this file was converted and can no longer be reached; the file is in it as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; can no longer be found by its path; the file is in it as &quot;%2&quot;.</source>
        <translation>The output folder &quot;%1&quot; can no longer be found by its path; the file is in it as &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The unfinished name &quot;%1&quot; could not be removed; it is a second name of the finished file.</source>
        <translation>The unfinished name &quot;%1&quot; could not be removed; it is a second name of the finished file.</translation>
    </message>
    <message>
        <source>The output folder could not be written to the disk, so the file's name may be lost in a power cut.</source>
        <translation>The output folder could not be written to the disk, so the file's name may be lost in a power cut.</translation>
    </message>
    <message>
        <source>The converted file is complete and was kept as &quot;%1&quot;.</source>
        <translation>The converted file is complete and was kept as &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>ZuFFHelper::ZuFFOutputFolder</name>
    <message>
        <source>The output folder &quot;%1&quot; was removed during the run, and no folder can be opened at its path: %2</source>
        <translation>The output folder &quot;%1&quot; was removed during the run, and no folder can be opened at its path: %2</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; was removed during the run, and its path now leads to another folder, &quot;%2&quot;.</source>
        <translation>The output folder &quot;%1&quot; was removed during the run, and its path now leads to another folder, &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; can no longer be reached: no path leads to it any more (its drive may have been unmounted). Nothing was written.</source>
        <translation>The output folder &quot;%1&quot; can no longer be reached: no path leads to it any more (its drive may have been unmounted). Nothing was written.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; was removed during the run, and its path holds a symbolic link; without a readable /proc it cannot be told where that leads.</source>
        <translation>The output folder &quot;%1&quot; was removed during the run, and its path holds a symbolic link; without a readable /proc it cannot be told where that leads.</translation>
    </message>
</context>
<context>
    <name>ZuFailedMediaToAddDialog</name>
    <message>
        <source>Add media files</source>
        <translation>Add media files</translation>
    </message>
    <message>
        <source>Failed to add</source>
        <translation>Failed to add</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Save log</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>title</source>
        <translation>title</translation>
    </message>
    <message>
        <source>titles</source>
        <translation>titles</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>files</source>
        <translation>files</translation>
    </message>
    <message>
        <source>Add DVD titles</source>
        <translation>Add DVD titles</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filename</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unable to write log file.</source>
        <translation>Unable to write log file.</translation>
    </message>
</context>
<context>
    <name>ZuFolderOpenHelper</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot;
could not be opened: no program to show folders was found.</source>
        <translation>The folder &quot;%1&quot;
could not be opened: no program to show folders was found.</translation>
    </message>
</context>
<context>
    <name>ZuMainWindow</name>
    <message>
        <source>Add file(s)</source>
        <translation>Add file(s)</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Merge into one file</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Add DVD</source>
        <translation>Add DVD</translation>
    </message>
    <message>
        <source>Add DVD folder</source>
        <translation>Add DVD folder</translation>
    </message>
    <message>
        <source>Add DVD IFO/BUP file</source>
        <translation>Add DVD IFO/BUP file</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Crop &amp; Zoom</source>
        <translation>Crop &amp; Zoom</translation>
    </message>
    <message>
        <source>Rotate / Mirror</source>
        <translation>Rotate / Mirror</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>Stereo 3D</source>
        <translation>Stereo 3D</translation>
    </message>
    <message>
        <source>#### First steps:

---

1\. To add files click on &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;, to import a DVD press &lt;img src=&quot;:/icons/toolbar/add_dvd.png&quot;/&gt;, &lt;img src=&quot;:/icons/toolbar/add_dvd_folder.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_dvd_ifo.png&quot;/&gt;.

2\. Choose an output format below in the preset list and evtl. edit its settings with &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Cutting or video editing can be done by clicking &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/edit_tool.png&quot;/&gt;.

4\. Click on &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt; to start the conversion.
</source>
        <translation>#### First steps:

---

1\. To add files click on &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;, to import a DVD press &lt;img src=&quot;:/icons/toolbar/add_dvd.png&quot;/&gt;, &lt;img src=&quot;:/icons/toolbar/add_dvd_folder.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_dvd_ifo.png&quot;/&gt;.

2\. Choose an output format below in the preset list and evtl. edit its settings with &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Cutting or video editing can be done by clicking &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/edit_tool.png&quot;/&gt;.

4\. Click on &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt; to start the conversion.
</translation>
    </message>
    <message>
        <source>#### First steps:

---

1\. To add files click on &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;.

2\. Choose an output format below in the preset list and evtl. edit its settings with &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Cut audio files by clicking &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt;.

4\. Click on &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt; to start the conversion.
</source>
        <translation>#### First steps:

---

1\. To add files click on &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;.

2\. Choose an output format below in the preset list and evtl. edit its settings with &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Cut audio files by clicking &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt;.

4\. Click on &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt; to start the conversion.
</translation>
    </message>
    <message>
        <source>Conversion
preset:</source>
        <translation>Conversion
preset:</translation>
    </message>
    <message>
        <source>Edit conversion settings</source>
        <translation>Edit conversion settings</translation>
    </message>
    <message>
        <source>Apply conversion settings to selected items</source>
        <translation>Apply conversion settings to selected items</translation>
    </message>
    <message>
        <source>Apply to selected</source>
        <translation>Apply to selected</translation>
    </message>
    <message>
        <source>Apply conversion settings to all items</source>
        <translation>Apply conversion settings to all items</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Output folder:</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Choose output folder</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Open output folder</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>File &quot;%1&quot;
already exists in output folder.
Do you want to overwrite it?</source>
        <translation>File &quot;%1&quot;
already exists in output folder.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Add some media files first.</source>
        <translation>Add some media files first.</translation>
    </message>
    <message>
        <source>No media files are enabled.</source>
        <translation>No media files are enabled.</translation>
    </message>
    <message>
        <source>The current output folder does not exist.
Set a valid folder first.</source>
        <translation>The current output folder does not exist.
Set a valid folder first.</translation>
    </message>
    <message>
        <source>Some enabled media files have no conversion preset.
Choose a preset for them first.</source>
        <translation>Some enabled media files have no conversion preset.
Choose a preset for them first.</translation>
    </message>
    <message>
        <source>Unable to merge media files
with the filter based method.</source>
        <translation>Unable to merge media files
with the filter based method.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Add media files</source>
        <translation>Add media files</translation>
    </message>
    <message>
        <source>Media type must be file.</source>
        <translation>Media type must be file.</translation>
    </message>
    <message>
        <source>Could not add media to list.</source>
        <translation>Could not add media to list.</translation>
    </message>
    <message>
        <source>The length of this media is unknown, so it cannot be cut.</source>
        <translation>The length of this media is unknown, so it cannot be cut.</translation>
    </message>
    <message>
        <source>Failed to read DVD. DVD is copy protected.</source>
        <translation>Failed to read DVD. DVD is copy protected.</translation>
    </message>
    <message>
        <source>Add DVD titles</source>
        <translation>Add DVD titles</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>Open source folder</source>
        <translation>Open source folder</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Online help</source>
        <translation>Online help</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Company website</source>
        <translation>Company website</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot;
is too long for the output folder.
Shorten it first.</source>
        <translation>The file name &quot;%1&quot;
is too long for the output folder.
Shorten it first.</translation>
    </message>
    <message>
        <source>The format &quot;%1&quot; cannot write the file
&quot;%2&quot;:
it makes files of its own, or none.
Choose a preset with another format.</source>
        <translation>The format &quot;%1&quot; cannot write the file
&quot;%2&quot;:
it makes files of its own, or none.
Choose a preset with another format.</translation>
    </message>
    <message numerus="yes">
        <source>These files have more than one audio track chosen, but the format of their preset holds only one:

%1

Choose one audio track in the row of each.</source>
        <translation>
            <numerusform>This file has more than one audio track chosen, but the format of its preset holds only one:

%1

Choose one audio track in its row.</numerusform>
            <numerusform>These files have more than one audio track chosen, but the format of their preset holds only one:

%1

Choose one audio track in the row of each.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 as %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>The output folder cannot be opened:
%1</source>
        <translation>The output folder cannot be opened:
%1</translation>
    </message>
    <message>
        <source>The output files cannot be handed to ffmpeg: it opens them through /proc, and no /proc is mounted here.
Mount the proc file system on /proc first.</source>
        <translation>The output files cannot be handed to ffmpeg: it opens them through /proc, and no /proc is mounted here.
Mount the proc file system on /proc first.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot;
cannot be merged by the demuxer based method:
its path holds a line break.
Rename it, or choose the filter based method in the settings.</source>
        <translation>The file &quot;%1&quot;
cannot be merged by the demuxer based method:
its path holds a line break.
Rename it, or choose the filter based method in the settings.</translation>
    </message>
</context>
<context>
    <name>ZuMedia</name>
    <message>
        <source>Rename it: the file name is not valid UTF-8.</source>
        <translation>Rename it: the file name is not valid UTF-8.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Not a regular file.</translation>
    </message>
    <message>
        <source>File not readable.</source>
        <translation>File not readable.</translation>
    </message>
    <message>
        <source>Empty file.</source>
        <translation>Empty file.</translation>
    </message>
    <message>
        <source>Empty media location.</source>
        <translation>Empty media location.</translation>
    </message>
    <message>
        <source>Internal error (ff 1).</source>
        <translation>Internal error (ff 1).</translation>
    </message>
    <message>
        <source>Reading the media took too long.</source>
        <translation>Reading the media took too long.</translation>
    </message>
    <message>
        <source>Unknown file format.</source>
        <translation>Unknown file format.</translation>
    </message>
    <message>
        <source>File format not supported.</source>
        <translation>File format not supported.</translation>
    </message>
    <message>
        <source>Internal error (ff 2).</source>
        <translation>Internal error (ff 2).</translation>
    </message>
    <message>
        <source>Internal error (ff 3).</source>
        <translation>Internal error (ff 3).</translation>
    </message>
    <message>
        <source>File format not decodable.</source>
        <translation>File format not decodable.</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Chapters</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Chapter</translation>
    </message>
</context>
<context>
    <name>ZuMediaAdder</name>
    <message>
        <source>Rename it: the folder name is not valid UTF-8.</source>
        <translation>Rename it: the folder name is not valid UTF-8.</translation>
    </message>
</context>
<context>
    <name>ZuMediaListItemWidget</name>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>Enable/disable conversion</source>
        <translation>Enable/disable conversion</translation>
    </message>
    <message>
        <source>Edit output filename</source>
        <translation>Edit output filename</translation>
    </message>
    <message>
        <source>Choose conversion preset</source>
        <translation>Choose conversion preset</translation>
    </message>
    <message>
        <source>Audio tracks</source>
        <translation>Audio tracks</translation>
    </message>
    <message>
        <source>Add audio tracks from file</source>
        <translation>Add audio tracks from file</translation>
    </message>
    <message>
        <source>Subtitle tracks</source>
        <translation>Subtitle tracks</translation>
    </message>
    <message>
        <source>Add subtitle tracks from file</source>
        <translation>Add subtitle tracks from file</translation>
    </message>
    <message>
        <source>Render selected subtitle directly onto the video</source>
        <translation>Render selected subtitle directly onto the video</translation>
    </message>
    <message>
        <source>Delete item</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>Move upwards</source>
        <translation>Move upwards</translation>
    </message>
    <message>
        <source>Move downwards</source>
        <translation>Move downwards</translation>
    </message>
    <message>
        <source>All audio tracks</source>
        <translation>All audio tracks</translation>
    </message>
    <message>
        <source>Enable all audio tracks</source>
        <translation>Enable all audio tracks</translation>
    </message>
    <message>
        <source>No audio tracks</source>
        <translation>No audio tracks</translation>
    </message>
    <message>
        <source>Disable all audio tracks</source>
        <translation>Disable all audio tracks</translation>
    </message>
    <message>
        <source>All subtitle tracks</source>
        <translation>All subtitle tracks</translation>
    </message>
    <message>
        <source>Enable all subtitle tracks</source>
        <translation>Enable all subtitle tracks</translation>
    </message>
    <message>
        <source>No subtitle tracks</source>
        <translation>No subtitle tracks</translation>
    </message>
    <message>
        <source>Disable all subtitle tracks</source>
        <translation>Disable all subtitle tracks</translation>
    </message>
</context>
<context>
    <name>ZuMediaPropertiesDialog</name>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Save as text</source>
        <translation>Save as text</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unable to write properties file.</source>
        <translation>Unable to write properties file.</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>Video stream</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>Audio stream</translation>
    </message>
    <message>
        <source>Subtitle stream</source>
        <translation>Subtitle stream</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>undefined</translation>
    </message>
</context>
<context>
    <name>ZuSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Converting</translation>
    </message>
    <message>
        <source>Output folder:</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Action after
 conversion:</source>
        <translation>Action after
 conversion:</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>No action</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Open output folder</translation>
    </message>
    <message>
        <source>Shutdown computer</source>
        <translation>Shutdown computer</translation>
    </message>
    <message>
        <source>Max. simultanous
 running tasks:</source>
        <translation>Max. simultanous
 running tasks:</translation>
    </message>
    <message>
        <source>Threads per task:</source>
        <translation>Threads per task:</translation>
    </message>
    <message>
        <source>Hardware
acceleration:</source>
        <translation>Hardware
acceleration:</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>NVIDIA CUDA</source>
        <translation>NVIDIA CUDA</translation>
    </message>
    <message>
        <source>NVIDIA CUVID</source>
        <translation>NVIDIA CUVID</translation>
    </message>
    <message>
        <source>DirectX Video Acceleration (DXVA 2.0)</source>
        <translation>DirectX Video Acceleration (DXVA 2.0)</translation>
    </message>
    <message>
        <source>Direct3D 11 Video Acceleration</source>
        <translation>Direct3D 11 Video Acceleration</translation>
    </message>
    <message>
        <source>Intel QuickSync Video Acceleration</source>
        <translation>Intel QuickSync Video Acceleration</translation>
    </message>
    <message>
        <source>Merging method:</source>
        <translation>Merging method:</translation>
    </message>
    <message>
        <source>Demuxer based (faster)</source>
        <translation>Demuxer based (faster)</translation>
    </message>
    <message>
        <source>Filter based (re-encodes, slower)</source>
        <translation>Filter based (re-encodes, slower)</translation>
    </message>
    <message>
        <source>Video snapshots</source>
        <translation>Video snapshots</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>If all chapters of a title are selected:</source>
        <translation>If all chapters of a title are selected:</translation>
    </message>
    <message>
        <source>Convert title only</source>
        <translation>Convert title only</translation>
    </message>
    <message>
        <source>Convert chapters only</source>
        <translation>Convert chapters only</translation>
    </message>
    <message>
        <source>Convert both title and chapters</source>
        <translation>Convert both title and chapters</translation>
    </message>
    <message>
        <source>Show this selection dialog before converting</source>
        <translation>Show this selection dialog before converting</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Tab 2</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Some settings has been changed.
Do you want to save them?</source>
        <translation>Some settings has been changed.
Do you want to save them?</translation>
    </message>
    <message>
        <source>The current output folder does not exist.
Set a valid folder first.</source>
        <translation>The current output folder does not exist.
Set a valid folder first.</translation>
    </message>
    <message>
        <source>The current video snapshot folder does not exist.
Set a valid folder first.</source>
        <translation>The current video snapshot folder does not exist.
Set a valid folder first.</translation>
    </message>
</context>
<context>
    <name>ZuVideoCutToolClipWidget</name>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>Remove clip</source>
        <translation>Remove clip</translation>
    </message>
    <message>
        <source>Move clip upwards</source>
        <translation>Move clip upwards</translation>
    </message>
    <message>
        <source>Move clip downwards</source>
        <translation>Move clip downwards</translation>
    </message>
</context>
<context>
    <name>ZuVideoCutToolDialog</name>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play actual clip</source>
        <translation>Play actual clip</translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation>Step to next frame</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Add a new clip</source>
        <translation>Add a new clip</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <translation>Mute sound</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Sound volume</translation>
    </message>
    <message>
        <source>Unmute sound</source>
        <translation>Unmute sound</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no length.
Give it a length or remove it before you apply the clips.</source>
        <translation>&quot;%1&quot; has no length.
Give it a length or remove it before you apply the clips.</translation>
    </message>
    <message>
        <source>Some parameters have been changed.
Do you want to apply the changes?</source>
        <translation>Some parameters have been changed.
Do you want to apply the changes?</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Count clips</source>
        <translation>Count clips</translation>
    </message>
    <message>
        <source>Total duration</source>
        <translation>Total duration</translation>
    </message>
</context>
<context>
    <name>ZuVideoEditingDialog</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Crop &amp;&amp; Zoom</source>
        <translation>Crop &amp;&amp; Zoom</translation>
    </message>
    <message>
        <source>Rotate / Mirror</source>
        <translation>Rotate / Mirror</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>Stereo 3D</source>
        <translation>Stereo 3D</translation>
    </message>
    <message>
        <source>Source preview</source>
        <translation>Source preview</translation>
    </message>
    <message>
        <source>Output preview</source>
        <translation>Output preview</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>After</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation>Step to next frame</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <translation>Mute sound</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Sound volume</translation>
    </message>
    <message>
        <source>Cutout position:</source>
        <translation>Cutout position:</translation>
    </message>
    <message>
        <source>Left edge:</source>
        <translation>Left edge:</translation>
    </message>
    <message>
        <source>Top edge:</source>
        <translation>Top edge:</translation>
    </message>
    <message>
        <source>Cutout size:</source>
        <translation>Cutout size:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Aspect ratio:</source>
        <translation>Aspect ratio:</translation>
    </message>
    <message>
        <source>Preserve:</source>
        <translation>Preserve:</translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Can grow:</source>
        <translation>Can grow:</translation>
    </message>
    <message>
        <source>Rotate 90° clockwise</source>
        <translation>Rotate 90° clockwise</translation>
    </message>
    <message>
        <source>Rotate 90° counterclockwise</source>
        <translation>Rotate 90° counterclockwise</translation>
    </message>
    <message>
        <source>Mirror horizontally</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>Mirror vertically</source>
        <translation>Mirror vertically</translation>
    </message>
    <message>
        <source>Video effects:</source>
        <translation>Video effects:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Hue:</translation>
    </message>
    <message>
        <source>Deinterlace:</source>
        <translation>Deinterlace:</translation>
    </message>
    <message>
        <source>Audio effects:</source>
        <translation>Audio effects:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Activate some of the following options
to enhance video quality.</source>
        <translation>Activate some of the following options
to enhance video quality.</translation>
    </message>
    <message>
        <source>Sharpen image</source>
        <translation>Sharpen image</translation>
    </message>
    <message>
        <source>This option can be useful if you convert
a video to a higher resolution.</source>
        <translation>This option can be useful if you convert
a video to a higher resolution.</translation>
    </message>
    <message>
        <source>Improve brightness and contrast</source>
        <translation>Improve brightness and contrast</translation>
    </message>
    <message>
        <source>This option automatically optimizes
brightness and contrast by distributing
bright and dark zones equally.</source>
        <translation>This option automatically optimizes
brightness and contrast by distributing
bright and dark zones equally.</translation>
    </message>
    <message>
        <source>Reduce noise</source>
        <translation>Reduce noise</translation>
    </message>
    <message>
        <source>This function reduces video noise and
can make the image clearer.</source>
        <translation>This function reduces video noise and
can make the image clearer.</translation>
    </message>
    <message>
        <source>Stabilise / Reduce shake</source>
        <translation>Stabilise / Reduce shake</translation>
    </message>
    <message>
        <source>This camera stabilisation features
can reduce little horizontal or vertical
movements (shake) in the video.</source>
        <translation>This camera stabilisation features
can reduce little horizontal or vertical
movements (shake) in the video.</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Enable watermark</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Choose text font</source>
        <translation>Choose text font</translation>
    </message>
    <message>
        <source>Choose text color</source>
        <translation>Choose text color</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Image:</translation>
    </message>
    <message>
        <source>Browse watermark image</source>
        <translation>Browse watermark image</translation>
    </message>
    <message>
        <source>Position &amp; Size:</source>
        <translation>Position &amp; Size:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparency:</translation>
    </message>
    <message>
        <source>Enable 3D stereo conversion</source>
        <translation>Enable 3D stereo conversion</translation>
    </message>
    <message>
        <source>Anaglyph:</source>
        <translation>Anaglyph:</translation>
    </message>
    <message>
        <source>Red/Cyan (monochrome)</source>
        <translation>Red/Cyan (monochrome)</translation>
    </message>
    <message>
        <source>Red/Cyan (half colored)</source>
        <translation>Red/Cyan (half colored)</translation>
    </message>
    <message>
        <source>Red/Cyan (full colored)</source>
        <translation>Red/Cyan (full colored)</translation>
    </message>
    <message>
        <source>Red/Cyan (optimized, Dubios)</source>
        <translation>Red/Cyan (optimized, Dubios)</translation>
    </message>
    <message>
        <source>Green/Magenta (monochrome)</source>
        <translation>Green/Magenta (monochrome)</translation>
    </message>
    <message>
        <source>Green/Magenta (half colored)</source>
        <translation>Green/Magenta (half colored)</translation>
    </message>
    <message>
        <source>Green/Magenta (full colored)</source>
        <translation>Green/Magenta (full colored)</translation>
    </message>
    <message>
        <source>Green/Magenta (optimized, Dubios)</source>
        <translation>Green/Magenta (optimized, Dubios)</translation>
    </message>
    <message>
        <source>Yellow/Blue (monochrome)</source>
        <translation>Yellow/Blue (monochrome)</translation>
    </message>
    <message>
        <source>Yellow/Blue (half colored)</source>
        <translation>Yellow/Blue (half colored)</translation>
    </message>
    <message>
        <source>Yellow/Blue (full colored)</source>
        <translation>Yellow/Blue (full colored)</translation>
    </message>
    <message>
        <source>Yellow/Blue (optimized, Dubios)</source>
        <translation>Yellow/Blue (optimized, Dubios)</translation>
    </message>
    <message>
        <source>Red/Blue (monochrome)</source>
        <translation>Red/Blue (monochrome)</translation>
    </message>
    <message>
        <source>Red/Green (monochrome)</source>
        <translation>Red/Green (monochrome)</translation>
    </message>
    <message>
        <source>Split image:</source>
        <translation>Split image:</translation>
    </message>
    <message>
        <source>Side by side (Half resolution)</source>
        <translation>Side by side (Half resolution)</translation>
    </message>
    <message>
        <source>Side by side (Full resolution)</source>
        <translation>Side by side (Full resolution)</translation>
    </message>
    <message>
        <source>Above / Below (Half resolution)</source>
        <translation>Above / Below (Half resolution)</translation>
    </message>
    <message>
        <source>Above / Below (Full resolution)</source>
        <translation>Above / Below (Full resolution)</translation>
    </message>
    <message>
        <source>Special:</source>
        <translation>Special:</translation>
    </message>
    <message>
        <source>Alternating frames / Shutter</source>
        <translation>Alternating frames / Shutter</translation>
    </message>
    <message>
        <source>Interleaved pixel rows</source>
        <translation>Interleaved pixel rows</translation>
    </message>
    <message>
        <source>Interleaved pixel columns</source>
        <translation>Interleaved pixel columns</translation>
    </message>
    <message>
        <source>Interleaved pixel checkerboard</source>
        <translation>Interleaved pixel checkerboard</translation>
    </message>
    <message>
        <source>Depth / Eye distance:</source>
        <translation>Depth / Eye distance:</translation>
    </message>
    <message>
        <source>Swap left/right eye</source>
        <translation>Swap left/right eye</translation>
    </message>
    <message>
        <source>Select a media to edit.</source>
        <translation>Select a media to edit.</translation>
    </message>
    <message>
        <source>Reset all</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>Restore default paramteters
of all editing categories.</source>
        <translation>Restore default paramteters
of all editing categories.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore default paramteters
of the current editing category.</source>
        <translation>Restore default paramteters
of the current editing category.</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Apply settings to
all medias.</source>
        <translation>Apply settings to
all medias.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Apply settings to the
currently selected media.</source>
        <translation>Apply settings to the
currently selected media.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Some parameters have been changed.
Do you want to apply the changes?</source>
        <translation>Some parameters have been changed.
Do you want to apply the changes?</translation>
    </message>
    <message>
        <source>Settings applied</source>
        <translation>Settings applied</translation>
    </message>
    <message>
        <source>Settings applied to all</source>
        <translation>Settings applied to all</translation>
    </message>
    <message>
        <source>Settings reset</source>
        <translation>Settings reset</translation>
    </message>
    <message>
        <source>All settings reset</source>
        <translation>All settings reset</translation>
    </message>
    <message>
        <source>From video</source>
        <translation>From video</translation>
    </message>
    <message>
        <source>From cutout rect</source>
        <translation>From cutout rect</translation>
    </message>
    <message>
        <source>Unmute sound</source>
        <translation>Unmute sound</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Audio channels</source>
        <translation>Audio channels</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Resolution left/right eye</source>
        <translation>Resolution left/right eye</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unable to load the image.</source>
        <translation>Unable to load the image.</translation>
    </message>
</context>
<context>
    <name>ZuVideoPreviewWidget</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation>Step to next frame</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Create snapshot</source>
        <translation>Create snapshot</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Open snapshot folder</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <translation>Mute sound</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Sound volume</translation>
    </message>
    <message>
        <source>Unmute sound</source>
        <translation>Unmute sound</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The current video snapshot folder does not exist.
Go to settings and set a valid folder first.</source>
        <translation>The current video snapshot folder does not exist.
Go to settings and set a valid folder first.</translation>
    </message>
</context>
</TS>
