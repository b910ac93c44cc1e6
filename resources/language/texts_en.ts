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
    <name>ZuMainWindow</name>
    <message>
        <source>Kelvaro</source>
        <translation>Kelvaro</translation>
    </message>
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
</context>
<context>
    <name>ZuMedia</name>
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
</TS>
