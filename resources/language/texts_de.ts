<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ZuApplication</name>
    <message>
        <location filename="../../app/ZuApplication.cpp" line="121"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../app/ZuApplication.cpp" line="121"/>
        <source>Could not initialize SDL.</source>
        <translation>SDL konnte nicht initialisiert werden.</translation>
    </message>
</context>
<context>
    <name>ZuAudioStreamInfo</name>
    <message>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="17"/>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="20"/>
        <source>channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="17"/>
        <location filename="../../media/ZuAudioStreamInfo.cpp" line="20"/>
        <source>channels</source>
        <translation>Kanäle</translation>
    </message>
</context>
<context>
    <name>ZuFFHelper::ZuFFAsyncTask</name>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="358"/>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="411"/>
        <source>Error: Task crashed unexpectedly.</source>
        <translation>Fehler: Die Aufgabe ist unerwartet abgestürzt.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="360"/>
        <source>Error: Task exited in an unknown way.</source>
        <translation>Fehler: Die Aufgabe wurde auf unbekannte Weise beendet.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="367"/>
        <source>Error: Task exited with error status</source>
        <translation>Fehler: Die Aufgabe endete mit dem Fehlerstatus</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="409"/>
        <source>Error: Task failed to start.</source>
        <translation>Fehler: Die Aufgabe konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="413"/>
        <source>Error: Task timed out.</source>
        <translation>Fehler: Zeitüberschreitung der Aufgabe.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="415"/>
        <source>Error: Task read error.</source>
        <translation>Fehler: Lesefehler der Aufgabe.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="417"/>
        <source>Error: Task write error.</source>
        <translation>Fehler: Schreibfehler der Aufgabe.</translation>
    </message>
    <message>
        <location filename="../../ZuFFHelper/ZuFFAsyncTask.cpp" line="419"/>
        <source>Error: Task had an unknown error.</source>
        <translation>Fehler: Unbekannter Fehler der Aufgabe.</translation>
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
        <translation>Fügen Sie Audiodateien hinzu, um sie zu konvertieren.</translation>
    </message>
    <message>
        <location filename="../../forms/ZuMainWindow.ui" line="75"/>
        <source>Merge into one file</source>
        <translation>In eine Datei zusammenführen</translation>
    </message>
    <message>
        <location filename="../../forms/ZuMainWindow.ui" line="82"/>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
</context>
<context>
    <name>ZuMedia</name>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="58"/>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="61"/>
        <source>Not a regular file.</source>
        <translation>Keine reguläre Datei.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="64"/>
        <source>File not readable.</source>
        <translation>Datei nicht lesbar.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="67"/>
        <source>Empty file.</source>
        <translation>Leere Datei.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="160"/>
        <source>Empty media location.</source>
        <translation>Leerer Medienpfad.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="173"/>
        <source>Internal error (ff 1).</source>
        <translation>Interner Fehler (ff 1).</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="181"/>
        <location filename="../../media/ZuMedia_probe.cpp" line="195"/>
        <source>Reading the media took too long.</source>
        <translation>Das Lesen des Mediums dauerte zu lange.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="181"/>
        <source>Unknown file format.</source>
        <translation>Unbekanntes Dateiformat.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="199"/>
        <source>File format not supported.</source>
        <translation>Dateiformat nicht unterstützt.</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="215"/>
        <source>Internal error (ff 2).</source>
        <translation>Interner Fehler (ff 2).</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="220"/>
        <source>Internal error (ff 3).</source>
        <translation>Interner Fehler (ff 3).</translation>
    </message>
    <message>
        <location filename="../../media/ZuMedia_probe.cpp" line="283"/>
        <source>File format not decodable.</source>
        <translation>Dateiformat nicht dekodierbar.</translation>
    </message>
</context>
</TS>
