/*
 * Tests the dialog that lists media which could not be added. It checks the dialog's count line,
 * title and headers for files or DVD titles, its read-only two-column table with tooltips, saving
 * the list as a log through a file dialog, and closing. Each modal window is answered by a
 * ZuModalAnswerer set up before the click that opens it, so every save runs to its end inside that
 * click. The same binary also serves as a child process: when kChildVariable is set, main skips
 * the tests and saves a large log into the given path under a file-size limit.
 */
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "mainwindow/ZuFailedMediaToAddDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestPaintedTexts.h"
#include "tests/support/ZuTestMain.h"

namespace {

// Holds the log path for the child run; whether it is set at all decides whether main runs the
// tests or saveUnderLimit.
const char *const kChildVariable = "KELVARO_TEST_SAVE_UNDER_LIMIT";

// Returns the file's bytes, or a marker text when it cannot be opened, so a failed comparison
// prints a readable value instead of an empty array.
QByteArray contents(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A button of the dialog's own bar (the window header has a "close" button too).
QPushButton *button(QWidget *p_dialog, const char *p_name)
{
    return p_dialog->findChild<QWidget *>("bot_area")->findChild<QPushButton *>(QString::fromLatin1(p_name));
}

// 400 rows of about 63 bytes of log each, near 25 KB in all, far above the 8-block file-size cap
// the child runs under.
ZuFailedItems manyItems()
{
    ZuFailedItems items;
    for (int i = 0; i < 400; ++i) {
        items.append(
            {QStringLiteral("/media/some folder/file number %1.xyz").arg(i), "Unknown file format."});
    }
    return items;
}

} // namespace

// QTest runs each private slot in declaration order, with initTestCase before and cleanupTestCase
// after them all; a _data slot feeds the slot of the same name.
class TestFailedMediaDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void countLineAndTitle_data();
    void countLineAndTitle();
    void tableShowsNamesWithTooltips();
    void longPathsShowTheirFileNames();
    void logIsWrittenByteForByte();
    void cancelledSaveWritesNothing();
    void unwritablePathShowsTheErrorAndAnotherSaveWorks();
    void writeFailingAfterOpenKeepsThePreviousFile();
    void closeAccepts();
    void grab();
};

// If startUp fails here, QTest skips every other test, since none can build the dialog as the
// program shows it.
void TestFailedMediaDialog::initTestCase()
{
    // The style sheet and the window frame, as the program shows them.
    QVERIFY(ZuApplication::instance()->startUp());
}

void TestFailedMediaDialog::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

// countLineAndTitle compares against these columns by name with QTEST; count and dvd drive the
// fill and the rest are expected texts. One and several rows are listed for both files and titles
// because the wording changes between singular and plural.
void TestFailedMediaDialog::countLineAndTitle_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("dvd");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstHeader");
    QTest::newRow("one file") << 1 << false << "Failed to add: 1 file"
                              << "Add media files"
                              << "Filename";
    QTest::newRow("two files") << 2 << false << "Failed to add: 2 files"
                               << "Add media files"
                               << "Filename";
    QTest::newRow("one title") << 1 << true << "Failed to add: 1 title"
                               << "Add DVD titles"
                               << "Title";
    QTest::newRow("three titles") << 3 << true << "Failed to add: 3 titles"
                                  << "Add DVD titles"
                                  << "Title";
}

void TestFailedMediaDialog::countLineAndTitle()
{
    QFETCH(int, count);
    QFETCH(bool, dvd);
    // Never shown: only the texts and the table that setFailedItems fills are read.
    ZuFailedMediaToAddDialog dialog(nullptr);
    ZuFailedItems items;
    // Names and reasons only need to differ; the row count is what the count line reports.
    for (int i = 0; i < count; ++i) {
        items.append({QStringLiteral("name %1").arg(i), QStringLiteral("reason %1").arg(i)});
    }
    dialog.setFailedItems(items, dvd);
    QTEST(dialog.findChild<QLabel *>("count")->text(), "line");
    QTEST(dialog.windowTitle(), "title");
    auto *table = dialog.findChild<QTableWidget *>("table");
    QCOMPARE(table->rowCount(), count);
    QCOMPARE(table->columnCount(), 2);
    QTEST(table->horizontalHeaderItem(0)->text(), "firstHeader");
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Reason"));
}

void TestFailedMediaDialog::tableShowsNamesWithTooltips()
{
    ZuFailedMediaToAddDialog dialog(nullptr);
    // A 200-character name, wider than any column, showing that the cell text and tooltip keep it
    // whole.
    const QString longName = "/a/very/long/path/" + QString(200, QLatin1Char('n')) + ".wav";
    dialog.setFailedItems({{longName, "Unknown file format."}, {"b.mp3", "File format not decodable."}},
                          false);
    auto *table = dialog.findChild<QTableWidget *>("table");
    QCOMPARE(table->item(0, 0)->text(), longName);
    QCOMPARE(table->item(0, 0)->toolTip(), longName);
    QCOMPARE(table->item(1, 1)->text(), QString("File format not decodable."));
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    // Either the items lack the editable flag or the view has no edit triggers; both leave the
    // cells read-only.
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable) ||
            table->editTriggers() == QAbstractItemView::NoEditTriggers);
    // A second fill replaces the first.
    dialog.setFailedItems({{"c.ogg", "x"}}, false);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QString("c.ogg"));
}

// A path too long for its column keeps the file name at its end in view, and the whole
// path and reason in the tooltips.
void TestFailedMediaDialog::longPathsShowTheirFileNames()
{
    ZuFailedMediaToAddDialog dialog(nullptr);
    const QString name = QString("/home/user/Music/an old archive of the band's recordings/caf%1.wav")
                             .arg(QChar(QChar::ReplacementCharacter));
    const QString reason = "Rename it: the file name is not valid UTF-8.";
    dialog.setFailedItems({{name, reason}}, false);
    // Elision happens only when painting, so the dialog is shown, exposed and its events processed
    // before the painted texts are collected.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    auto *table = dialog.findChild<QTableWidget *>("table");
    // The strings painted on the viewport inside the first cell's rectangle; exactly one is
    // expected, the elided path.
    const QStringList painted =
        ZuTestPaintedTexts::inside(table->viewport(), table->visualItemRect(table->item(0, 0)));
    QCOMPARE(painted.size(), 1);
    // Shorter than the full path yet ending in the file name, so the text was cut before the name,
    // not at its end.
    QVERIFY2(painted.first().size() < name.size(), qPrintable(painted.first()));
    QVERIFY2(painted.first().endsWith(QString("caf%1.wav").arg(QChar(QChar::ReplacementCharacter))),
             qPrintable(painted.first()));
    QCOMPARE(table->item(0, 0)->toolTip(), name);
    QCOMPARE(table->item(0, 1)->toolTip(), reason);
    ZuTestGrab::save(&dialog, "long_path");
}

void TestFailedMediaDialog::logIsWrittenByteForByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    ZuFailedMediaToAddDialog dialog(nullptr);
    dialog.setFailedItems({{QString::fromUtf8("/tmp/Größe \"Mix\".wav"), "Unknown file format."},
                           {"/tmp/b.mp3", QString::fromUtf8("Fehler: Datei nicht lesbar – kaputt")}},
                          false);
    dialog.show();
    // Set up before the click, because the file dialog opens modally inside click() and is
    // answered there with this path.
    ZuModalAnswerer answerer;
    answerer.answerFileDialog(path);
    button(&dialog, "save")->click();
    // No modal window beyond the file dialog came up, and the one prepared answer was used.
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(answerer.pendingAnswers(), 0);
    // One line per row: name and reason, each in double quotes and separated by a space, with
    // inner quotes written as they are and non-ASCII text as its UTF-8 bytes.
    const QByteArray expected = "\"/tmp/Gr\xc3\xb6\xc3\x9f"
                                "e \"Mix\".wav\" \"Unknown file format.\"\n"
                                "\"/tmp/b.mp3\" \"Fehler: Datei nicht lesbar \xe2\x80\x93 kaputt\"\n";
    QCOMPARE(contents(path), expected);
    // Saving leaves the dialog open.
    QVERIFY(dialog.isVisible());

    // Saving again writes the whole list again, not appended.
    answerer.answerFileDialog(path);
    // A new answer is queued first, since the first save left no pending answers.
    button(&dialog, "save")->click();
    QCOMPARE(contents(path), expected);
}

void TestFailedMediaDialog::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    ZuFailedMediaToAddDialog dialog(nullptr);
    dialog.setFailedItems({{"a", "b"}}, false);
    dialog.show();
    ZuModalAnswerer answerer;
    // Rejecting the file dialog stands for the user's Cancel; exactly one modal, the file dialog,
    // may appear, so no error box follows.
    answerer.answerWith([](QWidget *p_widget) { qobject_cast<QDialog *>(p_widget)->reject(); });
    button(&dialog, "save")->click();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().className, QString("QFileDialog"));
    QVERIFY(dialog.isVisible());
}

void TestFailedMediaDialog::unwritablePathShowsTheErrorAndAnotherSaveWorks()
{
    QTemporaryDir dir;
    ZuFailedMediaToAddDialog dialog(nullptr);
    dialog.setFailedItems({{"a.wav", "Unknown file format."}}, false);
    dialog.show();
    ZuModalAnswerer answerer;
    // Nobody, not even root, creates files in /proc.
    answerer.answerFileDialog("/proc/log.txt");
    // Dismisses the error box that the failed write raises.
    answerer.answerMessageBox(QMessageBox::Ok);
    button(&dialog, "save")->click();
    // First the file dialog, then the message box titled Error.
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().at(1).title, QString("Error"));
    QCOMPARE(answerer.seen().at(1).text, QString("Unable to write log file."));
    QVERIFY(dialog.isVisible());

    // The dialog still works after the error: a save to a writable folder brings only the file
    // dialog, the third modal seen.
    answerer.answerFileDialog(dir.filePath("log.txt"));
    button(&dialog, "save")->click();
    QCOMPARE(answerer.seen().size(), 3);
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(contents(dir.filePath("log.txt")), QByteArray("\"a.wav\" \"Unknown file format.\"\n"));
}

void TestFailedMediaDialog::writeFailingAfterOpenKeepsThePreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    // An earlier log that the failed save must leave as it is.
    const QByteArray previous = "\"old.wav\" \"Unknown file format.\"\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    // The child saves a log far larger than its file-size limit; with SIGXFSZ ignored the
    // write fails with an error instead of killing the process.
    QProcess child;
    // The variable makes the child run saveUnderLimit instead of the tests. In the sh script, "$0"
    // is the binary's path passed after the script, and the trap and ulimit settings carry over
    // into the exec'd binary.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildVariable, path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start("/bin/sh",
                {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\"", QCoreApplication::applicationFilePath()});
    // Up to two minutes for the child to start, save and exit.
    QVERIFY(child.waitForFinished(120000));
    const QString report = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(report));
    // The child prints every modal it met; the error box must be among them.
    QVERIFY2(report.contains("Error: Unable to write log file."), qPrintable(report));
    QCOMPARE(contents(path), previous);
    // Nothing but the log may remain in the folder, such as a leftover temporary file;
    // QDir::Hidden also lists dot files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"log.txt"});
}

void TestFailedMediaDialog::closeAccepts()
{
    ZuFailedMediaToAddDialog dialog(nullptr);
    dialog.setFailedItems({{"a", "b"}}, false);
    ZuModalAnswerer answerer;
    // exec makes the dialog itself the modal window the answerer meets, so the answer clicks the
    // dialog's own close button.
    answerer.answerWith([](QWidget *p_widget) { button(p_widget, "close")->click(); });
    // exec returns only after the close click, and closing counts as acceptance.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TestFailedMediaDialog::grab()
{
    ZuFailedMediaToAddDialog dialog(nullptr);
    dialog.setFailedItems({{"/home/user/Music/broken recording.wav", "Unknown file format."},
                           {"/home/user/Music/notes.txt", "Unknown file format."},
                           {"/home/user/Videos/clip.mkv", "Media has no audio tracks."}},
                          false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    // A non-empty result means the picture was stored.
    QVERIFY(!ZuTestGrab::save(&dialog, "dialog").isEmpty());
}

// In the child: save a large log into the given path and report every message box.
static int saveUnderLimit(const QString &p_path)
{
    ZuFailedMediaToAddDialog dialog(nullptr);
    dialog.setFailedItems(manyItems(), false);
    dialog.show();
    ZuModalAnswerer answerer;
    answerer.answerFileDialog(p_path);
    answerer.answerMessageBox(QMessageBox::Ok);
    button(&dialog, "save")->click();
    // Each modal is printed as class, title and text for the parent to search; the exit code is 0
    // only when no modal came unexpected and every prepared answer was used.
    QTextStream out(stdout);
    for (const ZuModalAnswerer::Seen &seen : answerer.seen()) {
        out << seen.className << ": " << seen.title << ": " << seen.text << "\n";
    }
    return answerer.unexpectedCount() == 0 && answerer.pendingAnswers() == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    // The test home and headless environment are set up before the application object exists, for
    // the child and parent runs alike.
    ZuTestHome home;
    ZuTestHome::prepareHeadlessEnvironment();
    ZuApplication app(argc, argv);
    // Only the parent sets this variable for the child; in child mode QTest never runs.
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        return saveUnderLimit(qEnvironmentVariable(kChildVariable));
    }
    TestFailedMediaDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failedmediadialog.moc"
