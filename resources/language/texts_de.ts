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
    <name>ZuConversionPresetCategoryDialog</name>
    <message>
        <source>Add new category</source>
        <translation>Neue Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Category name:</source>
        <translation>Kategoriename:</translation>
    </message>
    <message>
        <source>Translations of the category name:</source>
        <translation>Übersetzungen des Kategorienamens:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Category description:</source>
        <translation>Kategoriebeschreibung:</translation>
    </message>
    <message>
        <source>Translations of the category description:</source>
        <translation>Übersetzungen der Kategoriebeschreibung:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
</context>
<context>
    <name>ZuConversionPresetSaveDialog</name>
    <message>
        <source>Save as ...</source>
        <translation>Speichern unter ...</translation>
    </message>
    <message>
        <source>Choose a name for the preset to save:</source>
        <translation>Wählen Sie einen Namen für die zu speichernde Voreinstellung:</translation>
    </message>
    <message>
        <source>Translations of the preset name:</source>
        <translation>Übersetzungen des Namens der Voreinstellung:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Preset description:</source>
        <translation>Beschreibung der Voreinstellung:</translation>
    </message>
    <message>
        <source>Translations of the preset description:</source>
        <translation>Übersetzungen der Beschreibung der Voreinstellung:</translation>
    </message>
    <message>
        <source>Preset categories:</source>
        <translation>Kategorien der Voreinstellung:</translation>
    </message>
    <message>
        <source>Add new category</source>
        <translation>Neue Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>User defined category can not be edited.</source>
        <translation>Die Kategorie „Benutzerdefiniert“ kann nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>User defined category can not be deleted.</source>
        <translation>Die Kategorie „Benutzerdefiniert“ kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you really want to delete the category?</source>
        <translation>Möchten Sie die Kategorie wirklich löschen?</translation>
    </message>
    <message>
        <source>Failed to delete category.</source>
        <translation>Die Kategorie konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>Die folgenden Zeichen sind nicht erlaubt:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>An empty category name is not allowed.</source>
        <translation>Ein leerer Kategoriename ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>The category name is reserved. Choose another one.</source>
        <translation>Der Kategoriename ist reserviert. Wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>The choosen category name is not valid.</source>
        <translation>Der gewählte Kategoriename ist ungültig.</translation>
    </message>
    <message>
        <source>Some input fields are not valid.</source>
        <translation>Einige Eingabefelder sind ungültig.</translation>
    </message>
    <message>
        <source>A category with this name already exists.
Do you want to overwrite it?</source>
        <translation>Eine Kategorie mit diesem Namen existiert bereits.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Failed to edit category.</source>
        <translation>Die Kategorie konnte nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>Failed to overwrite category.</source>
        <translation>Die Kategorie konnte nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to add category.</source>
        <translation>Die Kategorie konnte nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>ZuConversionSettingsEditDialog</name>
    <message>
        <source>Conversion settings</source>
        <translation>Konvertierungseinstellungen</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>File format:</source>
        <translation>Dateiformat:</translation>
    </message>
    <message>
        <source>File extension:</source>
        <translation>Dateiendung:</translation>
    </message>
    <message>
        <source>Video / Image</source>
        <translation>Video / Bild</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Bit rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Aspect ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Restore preset defaults</source>
        <translation>Werte der Voreinstellung wiederherstellen</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>read only</source>
        <translation>schreibgeschützt</translation>
    </message>
    <message>
        <source>Apply to selected</source>
        <translation>Auf Auswahl anwenden</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Some parameters have been changed.
Do you want to apply the changes?</source>
        <translation>Einige Parameter wurden geändert.
Möchten Sie die Änderungen anwenden?</translation>
    </message>
    <message>
        <source>Please input a valid video frame rate.
For example &quot;25&quot;, &quot;25.3&quot; or &quot;25 fps&quot;.</source>
        <translation>Bitte geben Sie eine gültige Video-Bildrate ein.
Zum Beispiel „25“, „25.3“ oder „25 fps“.</translation>
    </message>
    <message>
        <source>Please input a valid video resolution.
For example &quot;800x600&quot; or &quot;1920x1080&quot;.</source>
        <translation>Bitte geben Sie eine gültige Videoauflösung ein.
Zum Beispiel „800x600“ oder „1920x1080“.</translation>
    </message>
    <message>
        <source>Please input a valid video aspect ratio.
For example &quot;4:3&quot; or &quot;16:9&quot;.</source>
        <translation>Bitte geben Sie ein gültiges Seitenverhältnis ein.
Zum Beispiel „4:3“ oder „16:9“.</translation>
    </message>
    <message>
        <source>Please input a valid video bit rate.
For example &quot;1000&quot; or &quot;2500 Kbps&quot;.</source>
        <translation>Bitte geben Sie eine gültige Video-Bitrate ein.
Zum Beispiel „1000“ oder „2500 Kbps“.</translation>
    </message>
    <message>
        <source>Please input a valid audio bit rate.
For example &quot;160&quot; or &quot;512 Kbps&quot;.</source>
        <translation>Bitte geben Sie eine gültige Audio-Bitrate ein.
Zum Beispiel „160“ oder „512 Kbps“.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An empty preset name is not allowed.</source>
        <translation>Ein leerer Name der Voreinstellung ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>The choosen preset name is not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>Der gewählte Name der Voreinstellung ist ungültig.
Die folgenden Zeichen sind nicht erlaubt:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>A preset with this name already exists
 and can not be overwritten.</source>
        <translation>Eine Voreinstellung mit diesem Namen existiert bereits
 und kann nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>A preset with this name already exists.
Do you want to overwrite it?</source>
        <translation>Eine Voreinstellung mit diesem Namen existiert bereits.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Failed to overwrite user preset.</source>
        <translation>Die Benutzervoreinstellung konnte nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to add user preset.</source>
        <translation>Die Benutzervoreinstellung konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Some input fields are not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>Einige Eingabefelder sind ungültig.
Die folgenden Zeichen sind nicht erlaubt:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>Failed to overwrite preset.</source>
        <translation>Die Voreinstellung konnte nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to add preset.</source>
        <translation>Die Voreinstellung konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Do you really want to delete the user preset?</source>
        <translation>Möchten Sie die Benutzervoreinstellung wirklich löschen?</translation>
    </message>
    <message>
        <source>Failed to delete user preset.</source>
        <translation>Die Benutzervoreinstellung konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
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
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Open source folder</source>
        <translation>Quellordner öffnen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Online help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Company website</source>
        <translation>Webseite des Herstellers</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The current output folder does not exist.
Set a valid folder first.</source>
        <translation>Der aktuelle Ausgabeordner existiert nicht.
Legen Sie zuerst einen gültigen Ordner fest.</translation>
    </message>
    <message>
        <source>Conversion
preset:</source>
        <translation>Vorlage:</translation>
    </message>
    <message>
        <source>Output folder:</source>
        <translation>Ausgabe:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Edit conversion settings</source>
        <translation>Konvertierungseinstellungen bearbeiten</translation>
    </message>
    <message>
        <source>Apply to selected</source>
        <translation>Auf Auswahl</translation>
    </message>
    <message>
        <source>Apply conversion settings to selected items</source>
        <translation>Konvertierungseinstellungen auf die ausgewählten Einträge anwenden</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle</translation>
    </message>
    <message>
        <source>Apply conversion settings to all items</source>
        <translation>Konvertierungseinstellungen auf alle Einträge anwenden</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Schneiden</translation>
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
