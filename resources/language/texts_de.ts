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
    <name>ZuConversionPresetChooseDialog</name>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorlage:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>All existing presets.</source>
        <translation>Alle vorhandenen Vorlagen.</translation>
    </message>
    <message>
        <source>User defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Presets created by the user.</source>
        <translation>Vom Benutzer erstellte Vorlagen.</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Last utilized presets.</source>
        <translation>Zuletzt genutzte Vorlagen.</translation>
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
        <translation>Wählen Sie einen Namen für die zu speichernde Vorlage:</translation>
    </message>
    <message>
        <source>Translations of the preset name:</source>
        <translation>Übersetzungen des Namens der Vorlage:</translation>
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
        <translation>Beschreibung der Vorlage:</translation>
    </message>
    <message>
        <source>Translations of the preset description:</source>
        <translation>Übersetzungen der Beschreibung der Vorlage:</translation>
    </message>
    <message>
        <source>Preset categories:</source>
        <translation>Kategorien der Vorlage:</translation>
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
    <name>ZuConversionProgressDialog</name>
    <message>
        <source>Current task: Time running %1 / Estimated duration %2 / Remaining duration %3</source>
        <translation>Aktuelle Aufgabe: Laufzeit %1 / Geschätzte Dauer %2 / Restdauer %3</translation>
    </message>
    <message>
        <source>Total progress:</source>
        <translation>Gesamtfortschritt:</translation>
    </message>
    <message>
        <source>After converting:</source>
        <translation>Anschließend:</translation>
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
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>All tasks completed</source>
        <translation>Alle Aufgaben abgeschlossen</translation>
    </message>
    <message>
        <source>The unfinished output file was removed.</source>
        <translation>Die unvollständige Ausgabedatei wurde entfernt.</translation>
    </message>
    <message>
        <source>This file was merged into &quot;%1&quot; and then removed.</source>
        <translation>Diese Datei wurde in &quot;%1&quot; zusammengeführt und danach entfernt.</translation>
    </message>
</context>
<context>
    <name>ZuConversionSettingPresetDatabase</name>
    <message>
        <source>The file there could not be read and is kept as it is.</source>
        <translation>Die vorhandene Datei konnte nicht gelesen werden und bleibt unverändert.</translation>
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
        <translation>Vorlage:</translation>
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
        <translation>Werte der Vorlage wiederherstellen</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle</translation>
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
        <translation>Auf Auswahl</translation>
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
        <translation>Ein leerer Name der Vorlage ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>The choosen preset name is not valid.
The following characters are not allowed:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</source>
        <translation>Der gewählte Name der Vorlage ist ungültig.
Die folgenden Zeichen sind nicht erlaubt:
 &apos;&quot;&apos;, &apos;%&apos;, &apos;&lt;&apos;</translation>
    </message>
    <message>
        <source>A preset with this name already exists
 and can not be overwritten.</source>
        <translation>Eine Vorlage mit diesem Namen existiert bereits
 und kann nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>A preset with this name already exists.
Do you want to overwrite it?</source>
        <translation>Eine Vorlage mit diesem Namen existiert bereits.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Failed to overwrite user preset.</source>
        <translation>Die Benutzervorlage konnte nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to add user preset.</source>
        <translation>Die Benutzervorlage konnte nicht hinzugefügt werden.</translation>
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
        <translation>Die Vorlage konnte nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to add preset.</source>
        <translation>Die Vorlage konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Do you really want to delete the user preset?</source>
        <translation>Möchten Sie die Benutzervorlage wirklich löschen?</translation>
    </message>
    <message>
        <source>Failed to delete user preset.</source>
        <translation>Die Benutzervorlage konnte nicht gelöscht werden.</translation>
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
    <message>
        <source>There is no room for this preset: your presets file holds at most about %L1 presets.
Delete presets you no longer need, then save again.</source>
        <translation>Für diese Vorlage ist kein Platz mehr: Die Datei Ihrer Vorlagen fasst höchstens etwa %L1 Vorlagen.
Löschen Sie Vorlagen, die Sie nicht mehr brauchen, und speichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>This preset cannot be saved: its name or its texts are too long, or hold characters your presets file cannot keep.</source>
        <translation>Diese Vorlage kann nicht gespeichert werden: Ihr Name oder ihre Texte sind zu lang oder enthalten Zeichen, die die Datei Ihrer Vorlagen nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Your presets file could not be written:
%1
%2
The change holds until the program ends, which tries again.</source>
        <translation>Die Datei Ihrer Vorlagen konnte nicht geschrieben werden:
%1
%2
Die Änderung gilt, bis das Programm endet; dann wird es erneut versucht.</translation>
    </message>
</context>
<context>
    <name>ZuDVDIfoParser</name>
    <message>
        <source>Failed to read DVD.</source>
        <translation>Die DVD konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Failed to add DVD. Unable to retrieve title count.</source>
        <translation>Die DVD konnte nicht hinzugefügt werden. Die Anzahl der Titel ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Failed to add DVD. DVD has no titles.</source>
        <translation>Die DVD konnte nicht hinzugefügt werden. Die DVD enthält keine Titel.</translation>
    </message>
    <message>
        <source>Failed to add DVD. Error while reading titles.</source>
        <translation>Die DVD konnte nicht hinzugefügt werden. Fehler beim Lesen der Titel.</translation>
    </message>
</context>
<context>
    <name>ZuDvdConversionModeChoiceDialog</name>
    <message>
        <source>DVD conversion mode</source>
        <translation>DVD-Konvertierungsmodus</translation>
    </message>
    <message>
        <source>You have selected all chapters of a DVD title,
 how do you want to proceed?</source>
        <translation>Sie haben alle Kapitel eines Titels gewählt.
Wie möchten Sie fortfahren?</translation>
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
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <message>
        <source>Error: The output file could not be written completely.</source>
        <translation>Fehler: Die Ausgabedatei konnte nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>Error: The output file could not be created.</source>
        <translation>Fehler: Die Ausgabedatei konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Error: The output file was removed while it was written.</source>
        <translation>Fehler: Die Ausgabedatei wurde entfernt, während sie geschrieben wurde.</translation>
    </message>
    <message>
        <source>Error: The output file could not be given its name.</source>
        <translation>Fehler: Die Ausgabedatei konnte nicht unter ihrem Namen abgelegt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appeared in the output folder while this file was converted, so it was saved as &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; ist während der Umwandlung im Ausgabeordner entstanden, daher wurde die Datei als &quot;%2&quot; gespeichert.</translation>
    </message>
    <message>
        <source>The output folder was renamed or moved while this file was converted, so the file is in &quot;%1&quot;.</source>
        <translation>Der Ausgabeordner wurde während der Umwandlung umbenannt oder verschoben, daher liegt die Datei in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The output folder was moved while this file was converted and can no longer be reached; the file is in it as &quot;%1&quot;.</source>
        <translation>Der Ausgabeordner wurde während der Umwandlung verschoben und ist nicht mehr erreichbar; die Datei liegt darin als &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; can no longer be found by its path; the file is in it as &quot;%2&quot;.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; ist unter seinem Pfad nicht mehr zu finden; die Datei liegt darin als &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The unfinished name &quot;%1&quot; could not be removed; it is a second name of the finished file.</source>
        <translation>Der vorläufige Name &quot;%1&quot; konnte nicht entfernt werden; er ist ein zweiter Name der fertigen Datei.</translation>
    </message>
    <message>
        <source>The output folder could not be written to the disk, so the file's name may be lost in a power cut.</source>
        <translation>Der Ausgabeordner konnte nicht auf den Datenträger geschrieben werden, daher kann der Name der Datei bei einem Stromausfall verloren gehen.</translation>
    </message>
    <message>
        <source>The converted file is complete and was kept as &quot;%1&quot;.</source>
        <translation>Die umgewandelte Datei ist vollständig und wurde als &quot;%1&quot; behalten.</translation>
    </message>
</context>
<context>
    <name>ZuFFHelper::ZuFFOutputFolder</name>
    <message>
        <source>The output folder &quot;%1&quot; was removed during the run, and no folder can be opened at its path: %2</source>
        <translation>Der Ausgabeordner &quot;%1&quot; wurde während der Umwandlung entfernt, und an seinem Pfad lässt sich kein Ordner öffnen: %2</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; was removed during the run, and its path now leads to another folder, &quot;%2&quot;.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; wurde während der Umwandlung entfernt, und sein Pfad führt jetzt zu einem anderen Ordner, &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; can no longer be reached: no path leads to it any more (its drive may have been unmounted). Nothing was written.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; ist nicht mehr erreichbar: Kein Pfad führt mehr zu ihm (sein Laufwerk wurde womöglich ausgehängt). Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; was removed during the run, and its path holds a symbolic link; without a readable /proc it cannot be told where that leads.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; wurde während der Umwandlung entfernt, und sein Pfad enthält eine symbolische Verknüpfung; ohne lesbares /proc lässt sich nicht feststellen, wohin sie führt.</translation>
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
    <name>ZuFolderOpenHelper</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot;
could not be opened: no program to show folders was found.</source>
        <translation>Der Ordner „%1“
konnte nicht geöffnet werden: Es wurde kein Programm zum Anzeigen von Ordnern gefunden.</translation>
    </message>
</context>
<context>
    <name>ZuMainWindow</name>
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
    <message>
        <source>Add DVD</source>
        <translation>DVD hinzufügen</translation>
    </message>
    <message>
        <source>Add DVD folder</source>
        <translation>DVD-Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add DVD IFO/BUP file</source>
        <translation>DVD-IFO/BUP-Datei hinzufügen</translation>
    </message>
    <message>
        <source>Crop &amp; Zoom</source>
        <translation>Zuschneiden &amp; Zoomen</translation>
    </message>
    <message>
        <source>Rotate / Mirror</source>
        <translation>Drehen / Spiegeln</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Stereo 3D</source>
        <translation>Stereo-3D</translation>
    </message>
    <message>
        <source>#### First steps:

---

1\. To add files click on &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;, to import a DVD press &lt;img src=&quot;:/icons/toolbar/add_dvd.png&quot;/&gt;, &lt;img src=&quot;:/icons/toolbar/add_dvd_folder.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/add_dvd_ifo.png&quot;/&gt;.

2\. Choose an output format below in the preset list and evtl. edit its settings with &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Cutting or video editing can be done by clicking &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt; or &lt;img src=&quot;:/icons/toolbar/edit_tool.png&quot;/&gt;.

4\. Click on &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt; to start the conversion.
</source>
        <translation>#### Erste Schritte:

---

1\. Um Dateien hinzuzufügen, klicken Sie auf &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; oder &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;; um eine DVD zu importieren, klicken Sie auf &lt;img src=&quot;:/icons/toolbar/add_dvd.png&quot;/&gt;, &lt;img src=&quot;:/icons/toolbar/add_dvd_folder.png&quot;/&gt; oder &lt;img src=&quot;:/icons/toolbar/add_dvd_ifo.png&quot;/&gt;.

2\. Wählen Sie unten in der Vorlagenliste ein Ausgabeformat und bearbeiten Sie bei Bedarf seine Einstellungen mit &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Zum Schneiden oder zur Videobearbeitung klicken Sie auf &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt; oder &lt;img src=&quot;:/icons/toolbar/edit_tool.png&quot;/&gt;.

4\. Klicken Sie auf &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt;, um die Konvertierung zu starten.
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
        <translation>#### Erste Schritte:

---

1\. Um Dateien hinzuzufügen, klicken Sie auf &lt;img src=&quot;:/icons/toolbar/add_file.png&quot;/&gt; oder &lt;img src=&quot;:/icons/toolbar/add_folder.png&quot;/&gt;.

2\. Wählen Sie unten in der Vorlagenliste ein Ausgabeformat und bearbeiten Sie bei Bedarf seine Einstellungen mit &lt;img src=&quot;:/icons/misc/convert_settings_edit_dark.png&quot;/&gt;.

3\. Audiodateien schneiden Sie mit einem Klick auf &lt;img src=&quot;:/icons/toolbar/cut_tool.png&quot;/&gt;.

4\. Klicken Sie auf &lt;img src=&quot;:/icons/misc/convert_start.png&quot;/&gt;, um die Konvertierung zu starten.
</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>File &quot;%1&quot;
already exists in output folder.
Do you want to overwrite it?</source>
        <translation>Die Datei „%1“
existiert bereits im Ausgabeordner.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Add some media files first.</source>
        <translation>Fügen Sie zuerst Mediendateien hinzu.</translation>
    </message>
    <message>
        <source>No media files are enabled.</source>
        <translation>Keine Mediendatei ist aktiviert.</translation>
    </message>
    <message>
        <source>Some enabled media files have no conversion preset.
Choose a preset for them first.</source>
        <translation>Einige aktivierte Mediendateien haben keine Konvertierungsvorlage.
Wählen Sie zuerst eine Vorlage für sie.</translation>
    </message>
    <message>
        <source>Unable to merge media files
with the filter based method.</source>
        <translation>Die Mediendateien konnten mit der filterbasierten
Methode nicht zusammengeführt werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add media files</source>
        <translation>Mediendateien hinzufügen</translation>
    </message>
    <message>
        <source>Media type must be file.</source>
        <translation>Das Medium muss eine Datei sein.</translation>
    </message>
    <message>
        <source>Could not add media to list.</source>
        <translation>Das Medium konnte nicht zur Liste hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The length of this media is unknown, so it cannot be cut.</source>
        <translation>Die Länge dieses Mediums ist unbekannt, daher kann es nicht geschnitten werden.</translation>
    </message>
    <message>
        <source>Failed to read DVD. DVD is copy protected.</source>
        <translation>Die DVD konnte nicht gelesen werden. Die DVD ist kopiergeschützt.</translation>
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
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot;
is too long for the output folder.
Shorten it first.</source>
        <translation>Der Dateiname „%1“
ist zu lang für den Ausgabeordner.
Kürzen Sie ihn zuerst.</translation>
    </message>
    <message>
        <source>The format &quot;%1&quot; cannot write the file
&quot;%2&quot;:
it makes files of its own, or none.
Choose a preset with another format.</source>
        <translation>Das Format „%1“ kann die Datei
„%2“ nicht schreiben:
es legt eigene Dateien an oder keine.
Wählen Sie eine Vorlage mit einem anderen Format.</translation>
    </message>
    <message numerus="yes">
        <source>These files have more than one audio track chosen, but the format of their preset holds only one:

%1

Choose one audio track in the row of each.</source>
        <translation>
            <numerusform>Für diese Datei ist mehr als eine Tonspur gewählt, aber das Format ihrer Vorlage fasst nur eine:

%1

Wählen Sie in ihrer Zeile eine Tonspur.</numerusform>
            <numerusform>Für diese Dateien ist mehr als eine Tonspur gewählt, aber das Format ihrer Vorlage fasst nur eine:

%1

Wählen Sie in der Zeile jeder Datei eine Tonspur.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 als %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The output folder cannot be opened:
%1</source>
        <translation>Der Ausgabeordner kann nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <source>The output files cannot be handed to ffmpeg: it opens them through /proc, and no /proc is mounted here.
Mount the proc file system on /proc first.</source>
        <translation>Die Ausgabedateien können ffmpeg nicht übergeben werden: ffmpeg öffnet sie über /proc, und hier ist kein /proc eingehängt.
Hängen Sie zuerst das proc-Dateisystem unter /proc ein.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot;
cannot be merged by the demuxer based method:
its path holds a line break.
Rename it, or choose the filter based method in the settings.</source>
        <translation>Die Datei „%1“
kann nicht per Demuxer zusammengeführt werden:
Ihr Pfad enthält einen Zeilenumbruch.
Benennen Sie sie um, oder wählen Sie in den Einstellungen die Methode per Filter.</translation>
    </message>
</context>
<context>
    <name>ZuMedia</name>
    <message>
        <source>Rename it: the file name is not valid UTF-8.</source>
        <translation>Umbenennen: Der Dateiname ist kein gültiges UTF-8.</translation>
    </message>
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
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Kapitel</translation>
    </message>
</context>
<context>
    <name>ZuMediaAdder</name>
    <message>
        <source>Rename it: the folder name is not valid UTF-8.</source>
        <translation>Umbenennen: Der Ordnername ist kein gültiges UTF-8.</translation>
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
        <translation>DirectX-Beschleunigung (DXVA 2.0)</translation>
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
        <translation>Zurücksetzen</translation>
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
<context>
    <name>ZuVideoCutToolClipWidget</name>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Remove clip</source>
        <translation>Clip entfernen</translation>
    </message>
    <message>
        <source>Move clip upwards</source>
        <translation>Clip nach oben verschieben</translation>
    </message>
    <message>
        <source>Move clip downwards</source>
        <translation>Clip nach unten verschieben</translation>
    </message>
</context>
<context>
    <name>ZuVideoCutToolDialog</name>
    <message>
        <source>Cut</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play actual clip</source>
        <translation>Aktuellen Clip abspielen</translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation>Zum nächsten Bild</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Add a new clip</source>
        <translation>Neuen Clip hinzufügen</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <translation>Ton stummschalten</translation>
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
        <source>Sound volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Unmute sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no length.
Give it a length or remove it before you apply the clips.</source>
        <translation>„%1“ hat keine Länge.
Geben Sie ihm eine Länge oder entfernen Sie ihn, bevor Sie die Clips übernehmen.</translation>
    </message>
    <message>
        <source>Some parameters have been changed.
Do you want to apply the changes?</source>
        <translation>Einige Parameter wurden geändert.
Möchten Sie die Änderungen anwenden?</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Count clips</source>
        <translation>Anzahl Clips</translation>
    </message>
    <message>
        <source>Total duration</source>
        <translation>Gesamtdauer</translation>
    </message>
</context>
<context>
    <name>ZuVideoEditingDialog</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Crop &amp;&amp; Zoom</source>
        <translation>Zuschneiden &amp;&amp; Zoomen</translation>
    </message>
    <message>
        <source>Rotate / Mirror</source>
        <translation>Drehen / Spiegeln</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Stereo 3D</source>
        <translation>Stereo-3D</translation>
    </message>
    <message>
        <source>Source preview</source>
        <translation>Vorschau der Quelle</translation>
    </message>
    <message>
        <source>Output preview</source>
        <translation>Vorschau der Ausgabe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriges Medium</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation>Zum nächsten Bild</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes Medium</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <translation>Ton stummschalten</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Cutout position:</source>
        <translation>Position des Ausschnitts:</translation>
    </message>
    <message>
        <source>Left edge:</source>
        <translation>Linker Rand:</translation>
    </message>
    <message>
        <source>Top edge:</source>
        <translation>Oberer Rand:</translation>
    </message>
    <message>
        <source>Cutout size:</source>
        <translation>Größe des Ausschnitts:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Aspect ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Preserve:</source>
        <translation>Beibehalten:</translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Verhältnis:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalieren</translation>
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
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Can grow:</source>
        <translation>Vergrößern:</translation>
    </message>
    <message>
        <source>Rotate 90° clockwise</source>
        <translation>90° im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate 90° counterclockwise</source>
        <translation>90° gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Mirror horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Mirror vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Video effects:</source>
        <translation>Videoeffekte:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Deinterlace:</source>
        <translation>Deinterlacing:</translation>
    </message>
    <message>
        <source>Audio effects:</source>
        <translation>Audioeffekte:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>Activate some of the following options
to enhance video quality.</source>
        <translation>Aktivieren Sie einige der folgenden
Optionen, um die Videoqualität zu verbessern.</translation>
    </message>
    <message>
        <source>Sharpen image</source>
        <translation>Bild schärfen</translation>
    </message>
    <message>
        <source>This option can be useful if you convert
a video to a higher resolution.</source>
        <translation>Diese Option ist nützlich, wenn Sie ein
Video in eine höhere Auflösung konvertieren.</translation>
    </message>
    <message>
        <source>Improve brightness and contrast</source>
        <translation>Helligkeit und Kontrast verbessern</translation>
    </message>
    <message>
        <source>This option automatically optimizes
brightness and contrast by distributing
bright and dark zones equally.</source>
        <translation>Diese Option optimiert Helligkeit und
Kontrast automatisch, indem sie helle
und dunkle Bereiche gleichmäßig verteilt.</translation>
    </message>
    <message>
        <source>Reduce noise</source>
        <translation>Rauschen verringern</translation>
    </message>
    <message>
        <source>This function reduces video noise and
can make the image clearer.</source>
        <translation>Diese Funktion verringert das Bildrauschen
und kann das Bild klarer machen.</translation>
    </message>
    <message>
        <source>Stabilise / Reduce shake</source>
        <translation>Stabilisieren / Verwackeln verringern</translation>
    </message>
    <message>
        <source>This camera stabilisation features
can reduce little horizontal or vertical
movements (shake) in the video.</source>
        <translation>Diese Kamerastabilisierung kann kleine
waagerechte oder senkrechte Bewegungen
(Verwackeln) im Video verringern.</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen aktivieren</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Choose text font</source>
        <translation>Schriftart wählen</translation>
    </message>
    <message>
        <source>Choose text color</source>
        <translation>Textfarbe wählen</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Browse watermark image</source>
        <translation>Bild für das Wasserzeichen wählen</translation>
    </message>
    <message>
        <source>Position &amp; Size:</source>
        <translation>Position &amp; Größe:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Enable 3D stereo conversion</source>
        <translation>3D-Stereokonvertierung aktivieren</translation>
    </message>
    <message>
        <source>Anaglyph:</source>
        <translation>Anaglyphe:</translation>
    </message>
    <message>
        <source>Red/Cyan (monochrome)</source>
        <translation>Rot/Cyan (monochrom)</translation>
    </message>
    <message>
        <source>Red/Cyan (half colored)</source>
        <translation>Rot/Cyan (halbfarbig)</translation>
    </message>
    <message>
        <source>Red/Cyan (full colored)</source>
        <translation>Rot/Cyan (vollfarbig)</translation>
    </message>
    <message>
        <source>Red/Cyan (optimized, Dubios)</source>
        <translation>Rot/Cyan (optimiert, Dubios)</translation>
    </message>
    <message>
        <source>Green/Magenta (monochrome)</source>
        <translation>Grün/Magenta (monochrom)</translation>
    </message>
    <message>
        <source>Green/Magenta (half colored)</source>
        <translation>Grün/Magenta (halbfarbig)</translation>
    </message>
    <message>
        <source>Green/Magenta (full colored)</source>
        <translation>Grün/Magenta (vollfarbig)</translation>
    </message>
    <message>
        <source>Green/Magenta (optimized, Dubios)</source>
        <translation>Grün/Magenta (optimiert, Dubios)</translation>
    </message>
    <message>
        <source>Yellow/Blue (monochrome)</source>
        <translation>Gelb/Blau (monochrom)</translation>
    </message>
    <message>
        <source>Yellow/Blue (half colored)</source>
        <translation>Gelb/Blau (halbfarbig)</translation>
    </message>
    <message>
        <source>Yellow/Blue (full colored)</source>
        <translation>Gelb/Blau (vollfarbig)</translation>
    </message>
    <message>
        <source>Yellow/Blue (optimized, Dubios)</source>
        <translation>Gelb/Blau (optimiert, Dubios)</translation>
    </message>
    <message>
        <source>Red/Blue (monochrome)</source>
        <translation>Rot/Blau (monochrom)</translation>
    </message>
    <message>
        <source>Red/Green (monochrome)</source>
        <translation>Rot/Grün (monochrom)</translation>
    </message>
    <message>
        <source>Split image:</source>
        <translation>Geteiltes Bild:</translation>
    </message>
    <message>
        <source>Side by side (Half resolution)</source>
        <translation>Nebeneinander (halbe Auflösung)</translation>
    </message>
    <message>
        <source>Side by side (Full resolution)</source>
        <translation>Nebeneinander (volle Auflösung)</translation>
    </message>
    <message>
        <source>Above / Below (Half resolution)</source>
        <translation>Übereinander (halbe Auflösung)</translation>
    </message>
    <message>
        <source>Above / Below (Full resolution)</source>
        <translation>Übereinander (volle Auflösung)</translation>
    </message>
    <message>
        <source>Special:</source>
        <translation>Spezial:</translation>
    </message>
    <message>
        <source>Alternating frames / Shutter</source>
        <translation>Abwechselnde Bilder / Shutter</translation>
    </message>
    <message>
        <source>Interleaved pixel rows</source>
        <translation>Verschachtelte Pixelzeilen</translation>
    </message>
    <message>
        <source>Interleaved pixel columns</source>
        <translation>Verschachtelte Pixelspalten</translation>
    </message>
    <message>
        <source>Interleaved pixel checkerboard</source>
        <translation>Pixel im Schachbrettmuster</translation>
    </message>
    <message>
        <source>Depth / Eye distance:</source>
        <translation>Tiefe / Augenabstand:</translation>
    </message>
    <message>
        <source>Swap left/right eye</source>
        <translation>Linkes/rechtes Auge tauschen</translation>
    </message>
    <message>
        <source>Select a media to edit.</source>
        <translation>Wählen Sie ein Medium zum Bearbeiten.</translation>
    </message>
    <message>
        <source>Reset all</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message>
        <source>Restore default paramteters
of all editing categories.</source>
        <translation>Die Standardwerte aller
Bearbeitungskategorien wiederherstellen.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Restore default paramteters
of the current editing category.</source>
        <translation>Die Standardwerte der aktuellen
Bearbeitungskategorie wiederherstellen.</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Apply settings to
all medias.</source>
        <translation>Die Einstellungen auf
alle Medien anwenden.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Apply settings to the
currently selected media.</source>
        <translation>Die Einstellungen auf das
gewählte Medium anwenden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <source>Settings applied</source>
        <translation>Einstellungen angewendet</translation>
    </message>
    <message>
        <source>Settings applied to all</source>
        <translation>Einstellungen auf alle angewendet</translation>
    </message>
    <message>
        <source>Settings reset</source>
        <translation>Einstellungen zurückgesetzt</translation>
    </message>
    <message>
        <source>All settings reset</source>
        <translation>Alle Einstellungen zurückgesetzt</translation>
    </message>
    <message>
        <source>From video</source>
        <translation>Vom Video</translation>
    </message>
    <message>
        <source>From cutout rect</source>
        <translation>Vom Ausschnitt</translation>
    </message>
    <message>
        <source>Unmute sound</source>
        <translation>Ton einschalten</translation>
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
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Audio channels</source>
        <translation>Audiokanäle</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Resolution left/right eye</source>
        <translation>Auflösung linkes/rechtes Auge</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to load the image.</source>
        <translation>Das Bild konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>ZuVideoPreviewWidget</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriges Medium</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation>Zum nächsten Bild</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes Medium</translation>
    </message>
    <message>
        <source>Create snapshot</source>
        <translation>Schnappschuss erstellen</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <translation>Ton stummschalten</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Unmute sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The current video snapshot folder does not exist.
Go to settings and set a valid folder first.</source>
        <translation>Der aktuelle Ordner für Video-Schnappschüsse existiert nicht.
Legen Sie zuerst in den Einstellungen einen gültigen Ordner fest.</translation>
    </message>
</context>
</TS>
