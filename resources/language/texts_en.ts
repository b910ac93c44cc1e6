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
    <name>ZuMainWindow</name>
    <message>
        <source>Kelvaro</source>
        <translation>Kelvaro</translation>
    </message>
    <message>
        <source>Add audio files to convert them.</source>
        <translation>Add audio files to convert them.</translation>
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
</TS>
