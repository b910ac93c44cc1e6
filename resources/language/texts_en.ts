<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZuApplication</name>
    <message>
        <location filename="../../app/ZuApplication.cpp" line="121"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../../app/ZuApplication.cpp" line="121"/>
        <source>Could not initialize SDL.</source>
        <translation>Could not initialize SDL.</translation>
    </message>
</context>
<context>
    <name>ZuAudioStreamInfo</name>
    <message>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="17"/>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="20"/>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="17"/>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="20"/>
        <source>channels</source>
        <translation>channels</translation>
    </message>
</context>
<context>
    <name>ZuFFHelper::ZuFFAsyncTask</name>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="358"/>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="411"/>
        <source>Error: Task crashed unexpectedly.</source>
        <translation>Error: Task crashed unexpectedly.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="360"/>
        <source>Error: Task exited in an unknown way.</source>
        <translation>Error: Task exited in an unknown way.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="367"/>
        <source>Error: Task exited with error status</source>
        <translation>Error: Task exited with error status</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="409"/>
        <source>Error: Task failed to start.</source>
        <translation>Error: Task failed to start.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="413"/>
        <source>Error: Task timed out.</source>
        <translation>Error: Task timed out.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="415"/>
        <source>Error: Task read error.</source>
        <translation>Error: Task read error.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="417"/>
        <source>Error: Task write error.</source>
        <translation>Error: Task write error.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="419"/>
        <source>Error: Task had an unknown error.</source>
        <translation>Error: Task had an unknown error.</translation>
    </message>
</context>
<context>
    <name>ZuMainWindow</name>
    <message>
        <location filename="../../forms/ZuMainWindow.ui" line="14"/>
        <source>Kelvaro</source>
        <translation>Kelvaro</translation>
    </message>
    <message>
        <location filename="../../forms/ZuMainWindow.ui" line="30"/>
        <source>Add audio files to convert them.</source>
        <translation>Add audio files to convert them.</translation>
    </message>
    <message>
        <location filename="../../forms/ZuMainWindow.ui" line="75"/>
        <source>Merge into one file</source>
        <translation>Merge into one file</translation>
    </message>
    <message>
        <location filename="../../forms/ZuMainWindow.ui" line="82"/>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
</context>
<context>
    <name>ZuMedia</name>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="58"/>
        <source>File not found.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="61"/>
        <source>Not a regular file.</source>
        <translation>Not a regular file.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="64"/>
        <source>File not readable.</source>
        <translation>File not readable.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="67"/>
        <source>Empty file.</source>
        <translation>Empty file.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="160"/>
        <source>Empty media location.</source>
        <translation>Empty media location.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="173"/>
        <source>Internal error (ff 1).</source>
        <translation>Internal error (ff 1).</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="181"/>
        <location filename="../../media/ZuMedia_probe.cpp" line="195"/>
        <source>Reading the media took too long.</source>
        <translation>Reading the media took too long.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="181"/>
        <source>Unknown file format.</source>
        <translation>Unknown file format.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="199"/>
        <source>File format not supported.</source>
        <translation>File format not supported.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="215"/>
        <source>Internal error (ff 2).</source>
        <translation>Internal error (ff 2).</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="220"/>
        <source>Internal error (ff 3).</source>
        <translation>Internal error (ff 3).</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="283"/>
        <source>File format not decodable.</source>
        <translation>File format not decodable.</translation>
    </message>
</context>
</TS>
