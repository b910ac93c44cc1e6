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
