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
    <name>ZuFailedMediaToAddDialog</name>
    <message>
        <source>Add media files</source>
        <translation>Mediendateien hinzufügen</translation>
    </message>
    <message>
        <source>Failed to add</source>
        <translation>Nicht hinzugefügt</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>titles</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Add DVD titles</source>
        <translation>DVD-Titel hinzufügen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to write log file.</source>
        <translation>Die Protokolldatei konnte nicht geschrieben werden.</translation>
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
        <translation>Datei(en) hinzufügen</translation>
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
<context>
    <name>ZuMediaListItemWidget</name>
    <message>
        <source>Expand</source>
        <translation>Aufklappen</translation>
    </message>
    <message>
        <source>Enable/disable conversion</source>
        <translation>Konvertierung ein-/ausschalten</translation>
    </message>
    <message>
        <source>Edit output filename</source>
        <translation>Ausgabedateinamen bearbeiten</translation>
    </message>
    <message>
        <source>Choose conversion preset</source>
        <translation>Konvertierungsvorlage wählen</translation>
    </message>
    <message>
        <source>Audio tracks</source>
        <translation>Tonspuren</translation>
    </message>
    <message>
        <source>Add audio tracks from file</source>
        <translation>Tonspuren aus Datei hinzufügen</translation>
    </message>
    <message>
        <source>Subtitle tracks</source>
        <translation>Untertitelspuren</translation>
    </message>
    <message>
        <source>Add subtitle tracks from file</source>
        <translation>Untertitelspuren aus Datei hinzufügen</translation>
    </message>
    <message>
        <source>Render selected subtitle directly onto the video</source>
        <translation>Gewählte Untertitel direkt ins Video einbrennen</translation>
    </message>
    <message>
        <source>Delete item</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Move upwards</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Move downwards</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>All audio tracks</source>
        <translation>Alle Tonspuren</translation>
    </message>
    <message>
        <source>Enable all audio tracks</source>
        <translation>Alle Tonspuren einschalten</translation>
    </message>
    <message>
        <source>No audio tracks</source>
        <translation>Keine Tonspuren</translation>
    </message>
    <message>
        <source>Disable all audio tracks</source>
        <translation>Alle Tonspuren ausschalten</translation>
    </message>
    <message>
        <source>All subtitle tracks</source>
        <translation>Alle Untertitelspuren</translation>
    </message>
    <message>
        <source>Enable all subtitle tracks</source>
        <translation>Alle Untertitelspuren einschalten</translation>
    </message>
    <message>
        <source>No subtitle tracks</source>
        <translation>Keine Untertitelspuren</translation>
    </message>
    <message>
        <source>Disable all subtitle tracks</source>
        <translation>Alle Untertitelspuren ausschalten</translation>
    </message>
</context>
<context>
    <name>ZuMediaPropertiesDialog</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Save as text</source>
        <translation>Als Text speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to write properties file.</source>
        <translation>Die Eigenschaftendatei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>Videostream</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>Audiostream</translation>
    </message>
    <message>
        <source>Subtitle stream</source>
        <translation>Untertitelstream</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>unbestimmt</translation>
    </message>
</context>
<context>
    <name>ZuSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>Output folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Action after
 conversion:</source>
        <translation>Aktion nach der
 Konvertierung:</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Keine Aktion</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Shutdown computer</source>
        <translation>Computer herunterfahren</translation>
    </message>
    <message>
        <source>Max. simultanous
 running tasks:</source>
        <translation>Max. gleichzeitig
 laufende Aufgaben:</translation>
    </message>
    <message>
        <source>Threads per task:</source>
        <translation>Threads pro Aufgabe:</translation>
    </message>
    <message>
        <source>Hardware
acceleration:</source>
        <translation>Hardware-
beschleunigung:</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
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
        <translation>DirectX-Videobeschleunigung (DXVA 2.0)</translation>
    </message>
    <message>
        <source>Direct3D 11 Video Acceleration</source>
        <translation>Direct3D-11-Videobeschleunigung</translation>
    </message>
    <message>
        <source>Intel QuickSync Video Acceleration</source>
        <translation>Intel-QuickSync-Videobeschleunigung</translation>
    </message>
    <message>
        <source>Merging method:</source>
        <translation>Zusammenfügen:</translation>
    </message>
    <message>
        <source>Demuxer based (faster)</source>
        <translation>Per Demuxer (schneller)</translation>
    </message>
    <message>
        <source>Filter based (re-encodes, slower)</source>
        <translation>Per Filter (kodiert neu, langsamer)</translation>
    </message>
    <message>
        <source>Video snapshots</source>
        <translation>Video-Schnappschüsse</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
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
        <translation>Wenn alle Kapitel eines Titels gewählt sind:</translation>
    </message>
    <message>
        <source>Convert title only</source>
        <translation>Nur den Titel konvertieren</translation>
    </message>
    <message>
        <source>Convert chapters only</source>
        <translation>Nur die Kapitel konvertieren</translation>
    </message>
    <message>
        <source>Convert both title and chapters</source>
        <translation>Titel und Kapitel konvertieren</translation>
    </message>
    <message>
        <source>Show this selection dialog before converting</source>
        <translation>Diese Auswahl vor dem Konvertieren anzeigen</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Tab 2</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Some settings has been changed.
Do you want to save them?</source>
        <translation>Einige Einstellungen wurden geändert.
Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>The current output folder does not exist.
Set a valid folder first.</source>
        <translation>Der aktuelle Ausgabeordner existiert nicht.
Legen Sie zuerst einen gültigen Ordner fest.</translation>
    </message>
    <message>
        <source>The current video snapshot folder does not exist.
Set a valid folder first.</source>
        <translation>Der aktuelle Ordner für Video-Schnappschüsse existiert nicht.
Legen Sie zuerst einen gültigen Ordner fest.</translation>
    </message>
</context>
</TS>
