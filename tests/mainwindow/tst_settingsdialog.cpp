/*
 * Exercises the settings dialog against a live ZuAppSettings object that init() rebuilds before
 * every test. Each test builds a dialog over that object and drives its widgets by object name
 * through the child, click and choose helpers. It then checks the form, the dialog's own copy
 * returned by settings(), and the live object, which must stay as it was. Message boxes and file
 * choosers the dialog opens are answered or recorded by ZuModalAnswerer. Folder opening is
 * captured either by UrlCatcher through ZuFolderOpener's handler or by ZuDesktopWithoutOpener. The
 * application is started once in initTestCase and shut down in cleanupTestCase, so every dialog
 * has the program's style sheet and frame.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuSettingsDialog.h"
#include "platform/ZuFolderOpener.h"
#include "tests/support/ZuDesktopWithoutOpener.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"

namespace {

// Looks up a descendant of the given type by object name; when none matches it logs the name and
// returns null, so a renamed widget is named in the test log.
template <typename T> T *child(QWidget *p_dialog, const char *p_name)
{
    T *widget = p_dialog->findChild<T *>(QString::fromLatin1(p_name));
    if (!widget) {
        qWarning() << "no child" << p_name;
    }
    return widget;
}

// Clicking emits the button's signals as a user click would, so the dialog reacts through its own
// connections.
void click(QWidget *p_dialog, const char *p_name)
{
    child<QPushButton>(p_dialog, p_name)->click();
}

// Setting the index emits the combo box's change signals; the dialog's copy follows them, as the
// tests check right after choosing.
void choose(QWidget *p_dialog, const char *p_combo, int p_index)
{
    child<QComboBox>(p_dialog, p_combo)->setCurrentIndex(p_index);
}

} // namespace

// Catches the URLs of the folders the dialog hands to the desktop's file manager.
class UrlCatcher
{
public:
    // The handler records each URL and returns true. It captures this, so it must not be called
    // after the catcher is gone, which the destructor ensures by clearing it.
    UrlCatcher()
    {
        ZuFolderOpener::setHandler([this](const QUrl &p_url) {
            urls.append(p_url);
            return true;
        });
    }
    // An empty handler replaces the lambda, so later tests never write into a destroyed catcher.
    ~UrlCatcher() { ZuFolderOpener::setHandler({}); }
    // URLs in the order the handler received them.
    QList<QUrl> urls;
};

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void formAfterConstruction();
    void storedValuesAreShown();
    void closing_data();
    void closing();
    void outOfRangeStoredValuesAskNothing_data();
    void outOfRangeStoredValuesAskNothing();
    void escapeClosesWithoutTheQuestion();
    void applyWithoutChangesChangesNothing();
    void openFolderUsesAProperFileUrl();
    void openMissingFolderWarns();
    void cancelledFolderChooserChangesNothing();
    void chosenFolderIsStoredInTheCopy();
    void grab();

private:
    // Recreated in init() for every test, so no test sees another's edits; the tests check that
    // the dialog leaves this object unchanged.
    std::unique_ptr<ZuAppSettings> m_live;
    // One temporary folder for the whole test object. It serves as output and snapshot folder and
    // as parent of folders some tests create, and it is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestSettingsDialog::initTestCase()
{
    // The style sheet and the window frame, as the program shows them.
    QVERIFY(ZuApplication::instance()->startUp());
}

void TestSettingsDialog::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestSettingsDialog::init()
{
    // Tasks 4 and threads 16 differ from the defaults that the restore_defaults row checks (1
    // task, Optimal threads), so a restored value can be told from the stored one.
    m_live = std::make_unique<ZuAppSettings>(QString());
    m_live->setOutputFolder(m_dir.path());
    m_live->setSnapshotFolder(m_dir.path());
    m_live->setMaxSimultanousRunningConvertTasks(4);
    m_live->setMaxConvertThreadsPerTask(16);
    m_live->setConversionActionOnEnd(1);
    m_live->setHardwareAccelerationMode(3);
    m_live->setMergeMethod(0);
}

void TestSettingsDialog::formAfterConstruction()
{
    // The dialog gets the live settings and works on a copy of them.
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    // The DVD and snapshot groups must be both hidden and disabled, and a single General tab must
    // remain.
    QVERIFY(!child<QGroupBox>(&dialog, "groupBox_dvd")->isVisible());
    QVERIFY(!child<QGroupBox>(&dialog, "groupBox_dvd")->isEnabled());
    QVERIFY(!child<QGroupBox>(&dialog, "groupBox_video_snapshots")->isVisible());
    QVERIFY(!child<QGroupBox>(&dialog, "groupBox_video_snapshots")->isEnabled());
    QVERIFY(child<QGroupBox>(&dialog, "groupBox_general")->isVisible());
    auto *tabs = child<QTabWidget>(&dialog, "tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("General"));
    // The title bar must carry no context-help button.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.windowTitle(), QString("Settings"));

    // There are 65 entries and both ends are checked: index 0 reads Optimal with data 0, and index
    // 64 reads 64 with data 64.
    auto *threads = child<QComboBox>(&dialog, "convert_max_threads_per_task");
    QCOMPARE(threads->count(), 65);
    QCOMPARE(threads->itemText(0), QString("Optimal"));
    QCOMPARE(threads->itemData(0).toInt(), 0);
    QCOMPARE(threads->itemText(64), QString("64"));
    QCOMPARE(threads->itemData(64).toInt(), 64);
    // Task counts run from 1 to 10, so an index is one less than its value: index 9 carries 10,
    // and a stored 4 shows at index 3.
    auto *tasks = child<QComboBox>(&dialog, "convert_max_simultaneous_running_tasks");
    QCOMPARE(tasks->count(), 10);
    QCOMPARE(tasks->itemText(0), QString("1"));
    QCOMPARE(tasks->itemData(9).toInt(), 10);
    auto *hardware = child<QComboBox>(&dialog, "convert_hwaccel_mode");
    QCOMPARE(hardware->count(), 8);
    QCOMPARE(hardware->itemText(7), QString("Intel QuickSync Video Acceleration"));
    // Building the form must not change the copy, so right after construction it still equals the
    // live settings.
    QVERIFY(dialog.settings()->isEqualTo(m_live.get()));
}

void TestSettingsDialog::storedValuesAreShown()
{
    // Zero threads is stored here to see it shown as Optimal rather than as a number.
    m_live->setMaxConvertThreadsPerTask(0);
    ZuSettingsDialog dialog(nullptr, m_live.get());
    QCOMPARE(child<QComboBox>(&dialog, "convert_max_simultaneous_running_tasks")->currentText(),
             QString("4"));
    QCOMPARE(child<QComboBox>(&dialog, "convert_max_threads_per_task")->currentText(), QString("Optimal"));
    // For these three combos the index equals the stored value: action 1, hardware mode 3, merge
    // method 0.
    QCOMPARE(child<QComboBox>(&dialog, "convert_action_on_end")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&dialog, "convert_hwaccel_mode")->currentIndex(), 3);
    QCOMPARE(child<QComboBox>(&dialog, "convert_merge_method")->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>(&dialog, "convert_output_folder")->text(), m_dir.path());
    QCOMPARE(child<QLineEdit>(&dialog, "convert_output_folder")->toolTip(), m_dir.path());
    // The full path appears both as text and as tooltip, and the field cannot be typed into.
    QVERIFY(child<QLineEdit>(&dialog, "convert_output_folder")->isReadOnly());
}

void TestSettingsDialog::closing_data()
{
    // The columns give the edit to make and the button, or close(), that ends the dialog. They
    // also give the answer to the save question, whether the dialog must end hidden, its result
    // code (0 rejected, 1 accepted), and whether the copy must still equal the live settings.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("button");
    // -1: no question expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("copyEqualsLive");

    QTest::newRow("cancel at once") << ""
                                    << "discard" << -1 << true << 0 << true;
    // A change reverted to the stored value asks nothing, so the question follows from comparing
    // with the live settings, not from whether a widget was touched.
    QTest::newRow("changed back, cancel") << "there and back"
                                          << "discard" << -1 << true << 0 << true;
    QTest::newRow("defaults, cancel, No") << "defaults"
                                          << "discard" << int(QMessageBox::No) << true << 0 << true;
    // Worked row: restore defaults, then discard, and the question is answered Yes. The dialog
    // closes with result 1, and its copy then differs from the live settings.
    QTest::newRow("defaults, cancel, Yes") << "defaults"
                                           << "discard" << int(QMessageBox::Yes) << true << 1 << false;
    // Cancel on the question keeps the dialog open, and the copy keeps the edit.
    QTest::newRow("changed, cancel, Cancel") << "threads"
                                             << "discard" << int(QMessageBox::Cancel) << false << 0 << false;
    QTest::newRow("changed, apply") << "threads"
                                    << "apply" << -1 << true << 1 << false;
    QTest::newRow("nothing, apply") << ""
                                    << "apply" << -1 << true << 1 << true;
    // Closing through the window frame must ask the same question as the discard button.
    QTest::newRow("changed, header close, No") << "merge"
                                               << "close()" << int(QMessageBox::No) << true << 0 << true;
}

void TestSettingsDialog::closing()
{
    QFETCH(QString, edit);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, result);
    QFETCH(bool, copyEqualsLive);

    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    // The thread index equals the thread count, so index 16 brings the copy back to the live value
    // of 16.
    if (edit == "there and back") {
        choose(&dialog, "convert_max_threads_per_task", 2);
        QVERIFY(!dialog.settings()->isEqualTo(m_live.get()));
        choose(&dialog, "convert_max_threads_per_task", 16);
    } else if (edit == "defaults") {
        // Restoring defaults changes the copy at once: tasks becomes 1 and threads shows Optimal.
        click(&dialog, "restore_defaults");
        QCOMPARE(dialog.settings()->maxSimultanousRunningConvertTasks(), 1);
        QCOMPARE(child<QComboBox>(&dialog, "convert_max_threads_per_task")->currentText(),
                 QString("Optimal"));
    } else if (edit == "threads") {
        choose(&dialog, "convert_max_threads_per_task", 2);
    } else if (edit == "merge") {
        choose(&dialog, "convert_merge_method", 1);
    }

    // The answerer is made after the edits and before the closing step, and an answer is queued
    // only for rows that expect a question.
    ZuModalAnswerer answerer;
    if (answer >= 0) {
        answerer.answerMessageBox(QMessageBox::StandardButton(answer));
    }
    // "close()" closes through the window; every other row's button column is an object name
    // handed to click.
    if (button == "close()") {
        dialog.close();
    } else {
        click(&dialog, qPrintable(button));
    }
    // No unexpected modal window, every queued answer used, and exactly one question seen when an
    // answer was queued.
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(answerer.seen().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(answerer.seen().first().title, QString("Warning"));
        QCOMPARE(answerer.seen().first().text,
                 QString("Some settings has been changed.\nDo you want to save them?"));
    }
    // Closed means hidden. The result is checked only for closed dialogs, because a dialog kept
    // open by Cancel has not finished.
    QCOMPARE(!dialog.isVisible(), closed);
    if (closed) {
        QCOMPARE(dialog.result(), result);
    }
    QCOMPARE(dialog.settings()->isEqualTo(m_live.get()), copyEqualsLive);
    // The live settings are never touched by the dialog.
    QCOMPARE(m_live->maxSimultanousRunningConvertTasks(), 4);
    QCOMPARE(m_live->maxConvertThreadsPerTask(), 16);
    // After Cancel the combo still shows index 2 and the copy holds 2 threads.
    if (edit == "threads" && !closed) {
        // The edit survived the answer Cancel.
        QCOMPARE(child<QComboBox>(&dialog, "convert_max_threads_per_task")->currentIndex(), 2);
        QCOMPARE(dialog.settings()->maxConvertThreadsPerTask(), 2);
    }
    // After Yes the copy must equal a fresh object on which restoreDefaults() was called, so the
    // dialog's restore matches the settings' own.
    if (edit == "defaults" && result == 1) {
        ZuAppSettings defaults{QString()};
        defaults.restoreDefaults();
        QVERIFY(dialog.settings()->isEqualTo(&defaults));
    }
}

// Stored values outside what the combos offer: the copy must still equal the live settings,
// discard must ask nothing, and apply must keep the stored value rather than what the combo shows.
void TestSettingsDialog::outOfRangeStoredValuesAskNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("hardware mode 9") << "hardware" << 9;
    QTest::newRow("merge method 5") << "merge" << 5;
    QTest::newRow("action 7") << "action" << 7;
    QTest::newRow("snapshot format -3") << "snapshot" << -3;
}

void TestSettingsDialog::outOfRangeStoredValuesAskNothing()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    if (key == "hardware") {
        m_live->setHardwareAccelerationMode(value);
    } else if (key == "merge") {
        m_live->setMergeMethod(value);
    } else if (key == "action") {
        m_live->setConversionActionOnEnd(value);
    } else {
        // Any key other than the three named ones sets the snapshot format.
        m_live->setSnapshotFormat(value);
    }
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    QVERIFY(dialog.settings()->isEqualTo(m_live.get()));
    ZuModalAnswerer answerer;
    click(&dialog, "discard");
    QCOMPARE(answerer.seen().size(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);

    // Apply keeps the stored value as it was.
    ZuSettingsDialog second(nullptr, m_live.get());
    second.show();
    click(&second, "apply");
    QCOMPARE(second.result(), 1);
    QVERIFY(second.settings()->isEqualTo(m_live.get()));
}

void TestSettingsDialog::escapeClosesWithoutTheQuestion()
{
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    choose(&dialog, "convert_action_on_end", 2);
    ZuModalAnswerer answerer;
    // Escape closes with result 0 and no question, although the action was changed; the live
    // action stays 1.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(answerer.seen().size(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(m_live->conversionActionOnEnd(), 1);
}

void TestSettingsDialog::applyWithoutChangesChangesNothing()
{
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    click(&dialog, "apply");
    QCOMPARE(dialog.result(), 1);
    // The spy is attached after apply, so only signals from copyFrom are counted. Copying back an
    // unchanged copy must emit no folder change and leave no save pending, even with a save delay
    // set.
    QSignalSpy folderChanged(m_live.get(), &ZuAppSettings::sOutputFolderChanged);
    m_live->setSaveDelay(1);
    m_live->copyFrom(*dialog.settings());
    QCOMPARE(folderChanged.count(), 0);
    QVERIFY(!m_live->isSavePending());
}

void TestSettingsDialog::openFolderUsesAProperFileUrl()
{
    // The space, '#' and '%' in the name check that the URL is built from the local path: read as
    // URL text, '#' would start a fragment and '%' an escape.
    const QString folder = m_dir.filePath("a #1 100% b");
    QVERIFY(QDir().mkpath(folder));
    m_live->setOutputFolder(folder);
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    ZuModalAnswerer answerer;
    QList<QUrl> urls;
    {
        // Without xdg-open the folder goes to Qt's desktop services, as a URL.
        ZuDesktopWithoutOpener desktop(true);
        click(&dialog, "convert_output_folder_open");
        urls = desktop.urls();
    }
    QCOMPARE(answerer.seen().size(), 0);
    QCOMPARE(urls.size(), 1);
    const QUrl url = urls.first();
    QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
    QCOMPARE(url.toLocalFile(), folder);
    QVERIFY2(!url.hasFragment(), qPrintable(url.toString()));
    // In the encoded URL a space becomes %20, '#' becomes %23 and '%' becomes %25.
    QVERIFY2(url.toEncoded().endsWith("/a%20%231%20100%25%20b"), url.toEncoded().constData());
}

void TestSettingsDialog::openMissingFolderWarns()
{
    // "gone" is never created, so this output folder does not exist.
    m_live->setOutputFolder(m_dir.filePath("gone"));
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    UrlCatcher catcher;
    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    click(&dialog, "convert_output_folder_open");
    // An empty folder text names no folder, although QDir("") is the working folder.
    m_live->setOutputFolder(QString());
    ZuSettingsDialog empty(nullptr, m_live.get());
    empty.show();
    // A second answer is queued for the second dialog. Both clicks must show the same warning and
    // hand no URL to the catcher.
    answerer.answerMessageBox(QMessageBox::Ok);
    click(&empty, "convert_output_folder_open");
    QCOMPARE(catcher.urls.size(), 0);
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().at(0).title, QString("Warning"));
    QCOMPARE(answerer.seen().at(0).text,
             QString("The current output folder does not exist.\nSet a valid folder first."));
    QCOMPARE(answerer.seen().at(1).text, answerer.seen().at(0).text);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestSettingsDialog::cancelledFolderChooserChangesNothing()
{
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    ZuModalAnswerer answerer;
    // The chooser is rejected as soon as it appears, as a user's Cancel would do, so the folder
    // text and the copy must stay as they were.
    answerer.answerWith([](QWidget *p_widget) { qobject_cast<QDialog *>(p_widget)->reject(); });
    click(&dialog, "convert_output_folder_browse");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(child<QLineEdit>(&dialog, "convert_output_folder")->text(), m_dir.path());
    QVERIFY(dialog.settings()->isEqualTo(m_live.get()));
}

void TestSettingsDialog::chosenFolderIsStoredInTheCopy()
{
    const QString folder = m_dir.filePath("chosen");
    QVERIFY(QDir().mkpath(folder));
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    ZuModalAnswerer answerer;
    // The answered folder must reach the copy, the text and the tooltip, while the live folder
    // keeps the temporary path.
    answerer.answerFileDialog(folder);
    click(&dialog, "convert_output_folder_browse");
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(dialog.settings()->outputFolder(), folder);
    QCOMPARE(child<QLineEdit>(&dialog, "convert_output_folder")->text(), folder);
    QCOMPARE(child<QLineEdit>(&dialog, "convert_output_folder")->toolTip(), folder);
    QCOMPARE(m_live->outputFolder(), m_dir.path());
}

void TestSettingsDialog::grab()
{
    ZuSettingsDialog dialog(nullptr, m_live.get());
    dialog.show();
    // Waiting for exposure and then processing pending events lets the window lay out before it is
    // grabbed; the save must return a non-empty result.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    QVERIFY(!ZuTestGrab::save(&dialog, "dialog").isEmpty());
}

KELVARO_TEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
