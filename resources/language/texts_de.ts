<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ZuAboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Webseite:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Herausgeber:</translation>
    </message>
    <message>
        <source>Kelvaro converts audio with the FFmpeg libraries and plays it with SDL2.</source>
        <translation>Kelvaro konvertiert Audio mit den FFmpeg-Bibliotheken und spielt es mit SDL2 ab.</translation>
    </message>
</context>
<context>
    <name>ZuApplication</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not initialize SDL.</source>
        <translation>SDL konnte nicht initialisiert werden.</translation>
    </message>
</context>
<context>
    <name>ZuAudioStreamInfo</name>
    <message>
        <source>channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>Kanäle</translation>
    </message>
</context>
<context>
    <name>ZuConversionPresetChooseDialog</name>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>All existing presets.</source>
        <translation>Alle vorhandenen Voreinstellungen.</translation>
    </message>
    <message>
        <source>User defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Presets created by the user.</source>
        <translation>Vom Benutzer erstellte Voreinstellungen.</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Last utilized presets.</source>
        <translation>Zuletzt genutzte Voreinstellungen.</translation>
    </message>
</context>
<context>
    <name>ZuFFHelper::ZuFFAsyncTask</name>
    <message>
        <source>Error: Task crashed unexpectedly.</source>
        <translation>Fehler: Die Aufgabe ist unerwartet abgestürzt.</translation>
    </message>
    <message>
        <source>Error: Task exited in an unknown way.</source>
        <translation>Fehler: Die Aufgabe wurde auf unbekannte Weise beendet.</translation>
    </message>
    <message>
        <source>Error: Task exited with error status</source>
        <translation>Fehler: Die Aufgabe endete mit dem Fehlerstatus</translation>
    </message>
    <message>
        <source>Error: Task failed to start.</source>
        <translation>Fehler: Die Aufgabe konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Error: Task timed out.</source>
        <translation>Fehler: Zeitüberschreitung der Aufgabe.</translation>
    </message>
    <message>
        <source>Error: Task read error.</source>
        <translation>Fehler: Lesefehler der Aufgabe.</translation>
    </message>
    <message>
        <source>Error: Task write error.</source>
        <translation>Fehler: Schreibfehler der Aufgabe.</translation>
    </message>
    <message>
        <source>Error: Task had an unknown error.</source>
        <translation>Fehler: Unbekannter Fehler der Aufgabe.</translation>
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
        <translation>Fügen Sie Audiodateien hinzu, um sie zu konvertieren.</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>In eine Datei zusammenführen</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
</context>
<context>
    <name>ZuMedia</name>
    <message>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Keine reguläre Datei.</translation>
    </message>
    <message>
        <source>File not readable.</source>
        <translation>Datei nicht lesbar.</translation>
    </message>
    <message>
        <source>Empty file.</source>
        <translation>Leere Datei.</translation>
    </message>
    <message>
        <source>Empty media location.</source>
        <translation>Leerer Medienpfad.</translation>
    </message>
    <message>
        <source>Internal error (ff 1).</source>
        <translation>Interner Fehler (ff 1).</translation>
    </message>
    <message>
        <source>Reading the media took too long.</source>
        <translation>Das Lesen des Mediums dauerte zu lange.</translation>
    </message>
    <message>
        <source>Unknown file format.</source>
        <translation>Unbekanntes Dateiformat.</translation>
    </message>
    <message>
        <source>File format not supported.</source>
        <translation>Dateiformat nicht unterstützt.</translation>
    </message>
    <message>
        <source>Internal error (ff 2).</source>
        <translation>Interner Fehler (ff 2).</translation>
    </message>
    <message>
        <source>Internal error (ff 3).</source>
        <translation>Interner Fehler (ff 3).</translation>
    </message>
    <message>
        <source>File format not decodable.</source>
        <translation>Dateiformat nicht dekodierbar.</translation>
    </message>
</context>
</TS>
