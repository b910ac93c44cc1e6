/*
 * Drives the conversion settings editor's preset controls through Qt Test and checks three things
 * after each action: the editor's state, the shared preset database and the user presets file on
 * disk. Each test opens an editor through the base fixture. Before the click that opens a save
 * dialog or message box, it queues the answers on m_answerer, then reads back what was seen. Tests
 * that add presets remove them again, because the database is the application-wide instance and
 * outlives each test. Two tests work as a pair: one starts this program again to run the other,
 * kills it, and reads what its file kept.
 */
#include <csignal>

#include <sys/resource.h>

#include <QDomDocument>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionPresetSaveDialog.h"
#include "tests/presets/ZuEditDialogTest.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuListWidget.h"

namespace {

// The names of the presets in a preset file as it stands on disk.
QStringList presetsInFile(const QString &p_path)
{
    QDomDocument document;
    QFile file(p_path);
    QStringList names;
    // An unopenable or unparsable file yields the single name "unreadable", so a contains check
    // for a real preset fails and the list printed by QVERIFY2 shows why, instead of an empty
    // list.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        return {"unreadable"};
    }
    // Only direct children of the root element named Preset count; a preset without a Name
    // attribute adds an empty string.
    for (QDomElement preset = document.documentElement().firstChildElement("Preset"); !preset.isNull();
         preset = preset.nextSiblingElement("Preset")) {
        names << preset.attribute("Name");
    }
    return names;
}

} // namespace

// The preset actions of the conversion settings editor's top area: choosing, restoring,
// saving and deleting presets, and what reaches the presets file.
class TestConversionSettingsEditDialogPresets : public ZuEditDialogTest
{
    Q_OBJECT
private slots:
    void chooserLoadsThePreset();
    void restoreDefaults();
    void saveUnderANewName_data();
    void saveUnderANewName();
    void saveTakesANameTypedAtOnce();
    void saveOverwritesAUserPresetAfterYes();
    void saveRefusals_data();
    void saveRefusals();
    void saveWithInvalidTextOpensNoDialog();
    void saveRefusedWhenThePresetFileIsFull();
    void deleteUserPreset();
    void savedAndDeletedPresetsAreOnDiskAtOnce();
    void presetFileThatCannotBeWrittenIsTold();
    void nameNoPresetFileCanKeepIsRefused();
    void savedPresetSurvivesAKill();
    // Runs only in the child process that savedPresetSurvivesAKill starts.
    void saveDeleteAndWaitToBeKilled();
};

void TestConversionSettingsEditDialogPresets::chooserLoadsThePreset()
{
    Editor *editor = open(Mp3Preset);
    QTest::mouseClick(box(editor, "preset"), Qt::LeftButton);
    auto *chooser = editor->findChild<ZuConversionPresetChooseDialog *>();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());
    const QRect boxRect(box(editor, "preset")->mapToGlobal(QPoint(0, 0)), box(editor, "preset")->size());
    // QRect::bottom() is top + height - 1, so bottom + 1 is the first pixel row under the box. For
    // example, a box at y 100 with height 30 has bottom 129, so the chooser must open with its top
    // at 130.
    QCOMPARE(chooser->frameGeometry().top(), boxRect.bottom() + 1);
    // A second click replaces it.
    QPointer<ZuConversionPresetChooseDialog> first = chooser;
    QTest::mouseClick(box(editor, "preset"), Qt::LeftButton);
    QVERIFY(!first);
    chooser = editor->findChild<ZuConversionPresetChooseDialog *>();
    QVERIFY(chooser);

    auto *categories = chooser->findChild<ZuListWidget *>("categories");
    auto *presets = chooser->findChild<ZuListWidget *>("presets");
    // Row 1 is chosen before the lookup because the presets list holds the current category's
    // presets; exactly one exact match must be there.
    categories->setCurrentRow(1);
    const QList<QListWidgetItem *> wav = presets->findItems(WavPreset, Qt::MatchExactly);
    QCOMPARE(wav.size(), 1);
    // The signal is emitted directly rather than clicking at a position, so the test does not
    // depend on where the list lays out the row.
    emit presets->itemClicked(wav.first());
    QCOMPARE(editor->presetName(), WavPreset);
    QCOMPARE(editor->settings(), presetSettings(WavPreset));
    // Choosing a preset also puts it at the front of the recently used category.
    QCOMPARE(ZuApplication::instance()
                 ->presetDatabase()
                 ->category(Database::RecentlyUsedCategory)
                 ->presets()
                 .first()
                 ->name(),
             WavPreset);
    // The combo box text follows later, so settle runs before it is read.
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), WavPreset);
    // An unknown name is ignored.
    emit chooser->sPresetSelected("no such preset");
    QCOMPARE(editor->presetName(), WavPreset);
}

void TestConversionSettingsEditDialogPresets::restoreDefaults()
{
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    // The bitrate is moved away from the preset's 128 so the restore has something to undo.
    bitrates->setCurrentIndex(rowOf(bitrates, "64 Kbps"));
    // Within the 250 ms nothing happens.
    QMetaObject::invokeMethod(editor, "on_restore_defaults_clicked");
    QCOMPARE(editor->settings().DstAudioBitrate, 64);
    // settle lets the period pass; only then is the button enabled, and its click puts back the
    // 128 of the MP3 preset.
    settle(editor);
    QVERIFY(button(editor, "restore_defaults")->isEnabled());
    button(editor, "restore_defaults")->click();
    QCOMPARE(editor->settings().DstAudioBitrate, 128);
    QCOMPARE(bitrates->currentText(), QString("128 Kbps"));
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset);
    // With the settings equal to the preset again, the combo box shows its plain name and the
    // button is disabled.
    QVERIFY(!button(editor, "restore_defaults")->isEnabled());
}

void TestConversionSettingsEditDialogPresets::saveUnderANewName_data()
{
    // Each row runs saveUnderANewName once, accepting the save dialog by its OK button or by
    // Return in the name field.
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("OK clicked") << false;
    QTest::newRow("Return in the name") << true;
}

void TestConversionSettingsEditDialogPresets::saveUnderANewName()
{
    QFETCH(bool, byReturn);
    Database *database = ZuApplication::instance()->presetDatabase();
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "320 Kbps"));
    settle(editor);
    QString proposed;
    // The answer runs when the save dialog appears; it records the name the dialog proposes before
    // replacing it.
    m_answerer->answerWith([&proposed, byReturn](QWidget *p_widget) {
        auto *dialog = qobject_cast<ZuConversionPresetSaveDialog *>(p_widget);
        QVERIFY(dialog);
        proposed = dialog->presetName();
        auto *name = dialog->findChild<QLineEdit *>("preset_name");
        name->setText("My MP3");
        if (byReturn) {
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            dialog->findChild<QPushButton *>("ok")->click();
        }
        // If accepting failed, the dialog stays open; cancelling it lets the click below return,
        // so the checks report the failure instead of the test hanging.
        if (dialog->isVisible()) {
            dialog->findChild<QPushButton *>("cancel")->click();
        }
    });
    button(editor, "preset_save")->click();
    // The dialog proposes the editor's current preset name.
    QCOMPARE(proposed, Mp3Preset);
    const ZuConversionSettingPreset *saved = database->preset("My MP3");
    QVERIFY(saved);
    QVERIFY(saved->isUser());
    QCOMPARE(saved->settings().DstAudioBitrate, 320);
    QVERIFY(database->category(Database::UserDefinedCategory)->containsPreset("My MP3"));
    QCOMPARE(database->category(Database::RecentlyUsedCategory)->presets().first()->name(),
             QString("My MP3"));
    QCOMPARE(editor->presetName(), QString("My MP3"));
    QVERIFY(button(editor, "preset_delete")->isEnabled());
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString("My MP3"));
    // The database is shared by all tests, so the preset is removed to leave it as found.
    QVERIFY(database->removePreset("My MP3", true));
}

// Save as, a name typed as soon as the window opens, and Return: the keys go to the
// window, as the keyboard's do, and the preset is saved under that name.
void TestConversionSettingsEditDialogPresets::saveTakesANameTypedAtOnce()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([](QWidget *p_widget) {
        // The guard cancels the dialog on every way out of the lambda, including the early return
        // of a failed QVERIFY, so a failure cannot leave the modal dialog blocking the click.
        const auto closed = qScopeGuard([p_widget] {
            if (p_widget->isVisible()) {
                p_widget->findChild<QPushButton *>("cancel")->click();
            }
        });
        // Keys sent before the window is active could land elsewhere, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(p_widget));
        for (const char key : QByteArray("Typed at once")) {
            QTest::keyClick(p_widget->windowHandle(), key);
        }
        QTest::keyClick(p_widget->windowHandle(), Qt::Key_Return);
    });
    button(editor, "preset_save")->click();
    const ZuConversionSettingPreset *saved = database->preset("Typed at once");
    QVERIFY2(saved, "no preset under the typed name");
    QVERIFY(saved->isUser());
    QCOMPARE(editor->presetName(), QString("Typed at once"));
    QVERIFY(database->removePreset("Typed at once", true));
}

void TestConversionSettingsEditDialogPresets::saveOverwritesAUserPresetAfterYes()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdatePreset("Mine", presetSettings(Mp3Preset), true, nullptr));
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    // The first pass answers No with 64 Kbps set, the second Yes with 96 Kbps; the check after the
    // loop looks only at the Yes pass.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        bitrates->setCurrentIndex(rowOf(bitrates, answer == QMessageBox::No ? "64 Kbps" : "96 Kbps"));
        settle(editor);
        m_answerer->answerWith([](QWidget *p_widget) {
            p_widget->findChild<QLineEdit *>("preset_name")->setText("Mine");
            p_widget->findChild<QPushButton *>("ok")->click();
        });
        // Answers are used in the order the windows appear: the save dialog first, then the
        // overwrite question.
        m_answerer->answerMessageBox(answer);
        button(editor, "preset_save")->click();
        // Waits until both queued answers are used, so the question text read next belongs to this
        // pass.
        QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
        QCOMPARE(m_answerer->seen().last().text,
                 QString("A preset with this name already exists.\nDo you want to overwrite it?"));
    }
    // 96 is the bitrate set in the pass answered Yes.
    QCOMPARE(database->preset("Mine")->settings().DstAudioBitrate, 96);
    QCOMPARE(editor->presetName(), QString("Mine"));
    QVERIFY(database->removePreset("Mine", true));
}

void TestConversionSettingsEditDialogPresets::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("built-in name") << Mp3Preset
                                   << "A preset with this name already exists\n and can not be overwritten.";
    QTest::newRow("empty") << ""
                           << "An empty preset name is not allowed.";
    QTest::newRow("percent sign")
        << "50%"
        << "The choosen preset name is not valid.\nThe following characters are not "
           "allowed:\n '\"', '%', '<'";
    QTest::newRow("quote") << "a \"b\""
                           << "The choosen preset name is not valid.\nThe following characters are "
                              "not allowed:\n '\"', '%', '<'";
}

void TestConversionSettingsEditDialogPresets::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Database *database = ZuApplication::instance()->presetDatabase();
    // The count taken before is compared after the refusal to show that nothing was added.
    const int presets = database->presets().size();
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([name](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText(name);
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QCOMPARE(m_answerer->seen().last().text, message);
    QCOMPARE(database->presets().size(), presets);
    // For the built-in row, this also shows that the refused save left the existing preset's
    // settings untouched.
    QCOMPARE(database->preset(Mp3Preset)->settings(), presetSettings(Mp3Preset));
    // The typed name is proposed again.
    QString proposed;
    m_answerer->answerWith([&proposed](QWidget *p_widget) {
        proposed = p_widget->findChild<QLineEdit *>("preset_name")->text();
        p_widget->findChild<QPushButton *>("cancel")->click();
    });
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(proposed, name);
}

void TestConversionSettingsEditDialogPresets::saveWithInvalidTextOpensNoDialog()
{
    Editor *editor = open(Mp3Preset);
    // "?" is not a bitrate from the box's list, so the editor holds invalid text when Save is
    // pressed.
    box(editor, "audio_bitrate")->setEditText("?");
    settle(editor);
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    // Exactly one window appeared, and it is the message box, so no save dialog was opened.
    QCOMPARE(m_answerer->seen().size(), 1);
    QCOMPARE(m_answerer->seen().first().className, QString("QMessageBox"));
}

void TestConversionSettingsEditDialogPresets::saveRefusedWhenThePresetFileIsFull()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString userFile = database->userFilePath();
    QFile file(userFile);
    // A missing or unreadable file counts as empty content, which the later check accepts.
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    // More user presets than the file takes back.
    QStringList filler;
    // 21000 user presets exceed the 20000 that the expected message gives as the file's limit.
    for (int i = 0; i < 21000; ++i) {
        filler << QString("Filler %1").arg(i);
        QVERIFY(database->addOrUpdatePreset(filler.last(), presetSettings(Mp3Preset), true, nullptr));
    }
    const int presets = database->presets().size();
    Editor *editor = open(Mp3Preset);
    const auto typeName = [this](const QString &p_name) {
        m_answerer->answerWith([p_name](QWidget *p_widget) {
            p_widget->findChild<QLineEdit *>("preset_name")->setText(p_name);
            p_widget->findChild<QPushButton *>("ok")->click();
        });
    };
    typeName("One too many");
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().className, QString("QMessageBox"));
    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QCOMPARE(m_answerer->seen().last().text,
             QString("There is no room for this preset: your presets file holds at most about %L1 "
                     "presets.\nDelete presets you no longer need, then save again.")
                 .arg(20000));
    QVERIFY(!database->preset("One too many"));
    QCOMPARE(database->presets().size(), presets);
    QCOMPARE(editor->presetName(), Mp3Preset);
    // Reopening may fail only when there was no file before; otherwise the content must equal the
    // bytes read at the start, showing that the refused save wrote nothing.
    QVERIFY(file.open(QIODevice::ReadOnly) || before.isEmpty());
    QVERIFY2(file.readAll() == before, "nothing is written");
    file.close();

    // With room again the same name is saved.
    for (int i = 0; i < 1100; ++i) {
        QVERIFY(database->removePreset(filler.takeFirst(), true));
    }
    // typeName queues a fresh answer for the new save dialog; no message box answer is queued
    // because a successful save is expected to show none.
    typeName("One too many");
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(database->preset("One too many"));
    QCOMPARE(editor->presetName(), QString("One too many"));

    QVERIFY(database->removePreset("One too many", true));
    // The remaining fillers are removed so later tests see the database at its earlier size.
    for (const QString &name : qAsConst(filler)) {
        QVERIFY(database->removePreset(name, true));
    }
}

void TestConversionSettingsEditDialogPresets::deleteUserPreset()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdatePreset("Mine", presetSettings(WavPreset), true, nullptr));
    Editor *editor = open("Mine");
    QVERIFY(button(editor, "preset_delete")->isEnabled());
    // The first attempt is answered No and must keep the preset; only the Yes below deletes it.
    m_answerer->answerMessageBox(QMessageBox::No);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(database->preset("Mine"));
    m_answerer->answerMessageBox(QMessageBox::Yes);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().text, QString("Do you really want to delete the user preset?"));
    QVERIFY(!database->preset("Mine"));
    QCOMPARE(box(editor, "preset")->currentText(), QString());
    QCOMPARE(editor->presetName(), QString());
    QVERIFY(!button(editor, "preset_delete")->isEnabled());
    // After the open preset is deleted, the editor holds no preset name, and its settings fall
    // back to the catalog's first format with bitrate -2.
    QCOMPARE(editor->settings().DstFormatName,
             ZuApplication::instance()->ffCatalog()->formats().first().name);
    QCOMPARE(editor->settings().DstAudioBitrate, -2);
    settle(editor);
    // With no preset, the combo box shows " *" once the editor has settled.
    QCOMPARE(box(editor, "preset")->currentText(), QString(" *"));
    // A built-in preset cannot be deleted.
    Editor *builtIn = open(Mp3Preset);
    QVERIFY(!button(builtIn, "preset_delete")->isEnabled());
    // Calling the slot directly bypasses the disabled button, so this checks that the slot itself
    // leaves a built-in preset in place.
    QMetaObject::invokeMethod(builtIn, "on_preset_delete_clicked");
    QVERIFY(database->preset(Mp3Preset));
}

void TestConversionSettingsEditDialogPresets::savedAndDeletedPresetsAreOnDiskAtOnce()
{
    // Saved or deleted in the editor, a preset is in the file at once, not only at the end.
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString userFile = database->userFilePath();
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("On disk");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(editor->presetName(), QString("On disk"));
    // presetsInFile parses the file as it now is on disk, so the preset is found only if the save
    // wrote the file; the message lists the names the file holds.
    QVERIFY2(presetsInFile(userFile).contains("On disk"), qPrintable(presetsInFile(userFile).join(", ")));

    m_answerer->answerMessageBox(QMessageBox::Yes);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(!database->preset("On disk"));
    QVERIFY2(!presetsInFile(userFile).contains("On disk"), qPrintable(presetsInFile(userFile).join(", ")));
    // No file with the .bad suffix is left beside the user file after the two writes.
    QVERIFY(!QFile::exists(userFile + ".bad"));
}

void TestConversionSettingsEditDialogPresets::presetFileThatCannotBeWrittenIsTold()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString userFile = database->userFilePath();
    // The file is written first so that before holds its current content, the baseline the failed
    // write must not change.
    QVERIFY(database->save());
    const QByteArray before = ZuTestFiles::contentOf(userFile);
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Not written");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    // A file size limit makes the write fail half-way, as a full disk would.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // The limit allows only 8 bytes beyond the present file, too few for the same file plus a new
    // preset, so the write stops part way.
    limited.rlim_cur = before.size() + 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    button(editor, "preset_save")->click();
    // The limit and the handler are restored right after the click, so the save at the end and
    // later tests can write normally.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);

    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    // The message names the user file with the platform's native separators.
    QVERIFY2(m_answerer->seen().last().text.startsWith("Your presets file could not be written:\n" +
                                                       QDir::toNativeSeparators(userFile)),
             qPrintable(m_answerer->seen().last().text));
    QVERIFY2(ZuTestFiles::contentOf(userFile) == before, "the previous file stays");
    // Apart from convert_presets.xml, no file starting with convert_presets is left in its folder,
    // so the failed write leaves no partial file behind.
    QCOMPARE(QDir(QFileInfo(userFile).path()).entryList({"convert_presets*"}, QDir::Files),
             QStringList{"convert_presets.xml"});
    // The session keeps the preset, and the next write takes it.
    QVERIFY(database->preset("Not written"));
    QVERIFY(database->removePreset("Not written", true));
    QVERIFY(database->save());
}

void TestConversionSettingsEditDialogPresets::nameNoPresetFileCanKeepIsRefused()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const int presets = database->presets().size();
    Editor *editor = open(Mp3Preset);
    // A control character goes into the field, but no XML file can carry it.
    const QString name = QString("Bell") + QChar(7);
    m_answerer->answerWith([name](QWidget *p_widget) {
        auto *field = p_widget->findChild<QLineEdit *>("preset_name");
        field->setText(name);
        // The line edit keeps the character, so the refusal checked below comes from the save
        // itself and not from the field.
        QCOMPARE(field->text(), name);
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QCOMPARE(m_answerer->seen().last().text,
             QString("This preset cannot be saved: its name or its texts are too long, or hold characters "
                     "your presets file cannot keep."));
    // The count and the editor's preset name are unchanged, so the refused name was neither added
    // nor taken over.
    QCOMPARE(database->presets().size(), presets);
    QCOMPARE(editor->presetName(), Mp3Preset);
}

void TestConversionSettingsEditDialogPresets::savedPresetSurvivesAKill()
{
    // A copy of this test program saves one preset, deletes another and is killed: the
    // next start finds the one and not the other.
    QTemporaryDir work;
    // Everything lives in the temporary directory, which removes it when the test ends.
    const QString folder = work.filePath("appdata");
    QVERIFY(QDir().mkpath(folder));
    const QString userFile = folder + "/convert_presets.xml";
    {
        // The block ends this database's life before the child starts, so only one process works
        // on the file at a time.
        Database database(Database::BuiltInFilePath, userFile);
        QVERIFY(database.addOrUpdatePreset("Doomed", presetSettings(WavPreset), true, nullptr));
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // KilledCopyFolder tells the child where its files are; saveDeleteAndWaitToBeKilled skips when
    // it is unset.
    environment.insert(KilledCopyFolder, folder);
    // The killed copy cannot remove its temporary HOME: keep it inside ours.
    environment.insert("TMPDIR", work.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same test binary is started with one test function's name as its argument, so only that
    // test runs in the child.
    program.start(QCoreApplication::applicationFilePath(), {"saveDeleteAndWaitToBeKilled"});
    QVERIFY(program.waitForStarted(30000));
    // The child writes ready only after its delete and save; up to 120000 ms, two minutes, are
    // allowed for its start and its work.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/ready"), 120000);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(30000));
    // CrashExit confirms the child was killed rather than finishing on its own.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    // A fresh database over the same user file sees only what reached disk before the kill.
    const Database next(Database::BuiltInFilePath, userFile);
    QVERIFY(!QFile::exists(userFile + ".bad"));
    QVERIFY2(next.preset("Survives a kill"), "the saved preset is there");
    QCOMPARE(next.preset("Survives a kill")->settings().DstAudioBitrate, 320);
    QVERIFY2(!next.preset("Doomed"), "the deleted preset is gone");
}

void TestConversionSettingsEditDialogPresets::saveDeleteAndWaitToBeKilled()
{
    const QString folder = qEnvironmentVariable(KilledCopyFolder);
    // An empty folder means this run was not started by savedPresetSurvivesAKill, so the test
    // skips instead of deleting and waiting.
    if (folder.isEmpty()) {
        QSKIP("only run as the program that savedPresetSurvivesAKill kills");
    }
    Editor *editor = open("Doomed");
    m_answerer->answerMessageBox(QMessageBox::Yes);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    // The copied settings are set to 320 so that the surviving preset can be told apart from the
    // MP3 preset by its bitrate.
    Settings settings = presetSettings(Mp3Preset);
    settings.DstAudioBitrate = 320;
    Editor *saving = open(Mp3Preset, &settings);
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Survives a kill");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    button(saving, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    // Creating ready tells the parent that both the delete and the save are done.
    QVERIFY(QFile(folder + "/ready").open(QIODevice::WriteOnly));
    // The wait of 600000 ms, ten minutes, keeps the child alive until the parent kills it;
    // whatever the parent finds must already be on disk by then.
    QTest::qWait(600000);
}

KELVARO_TEST_MAIN(TestConversionSettingsEditDialogPresets)
#include "tst_conversionsettingseditdialogpresets.moc"
