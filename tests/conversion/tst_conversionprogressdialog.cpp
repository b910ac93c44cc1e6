// The conversion progress dialog and its cells, driven by queues of fake ffmpeg tasks.

#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QHeaderView>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionProgressProgressCell.h"
#include "conversion/ZuConversionProgressStatusCell.h"
#include "platform/ZuFolderOpener.h"
#include "platform/ZuPowerOff.h"
#include "platform/ZuTaskbarProgress.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestPaintedTexts.h"
#include "tests/conversion/ZuFormLookup.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

namespace {

// Exercises the conversion progress dialog end to end: each test builds a queue with queueOf,
// whose tasks run the fake ffmpeg through scripted steps, hands it to a dialog, then watches the
// table's status and progress cells, the total bar, the taskbar progress and the buttons as tasks
// run, fail or are stopped. initTestCase swaps the working folder, language and the folder-opening
// and power-off handlers for recorders; init resets those recorders and the settings every test
// reads; cleanup deletes any dialog left behind. The dialog owns the queue it is given, so tests
// never delete one themselves. kLongWait bounds, in milliseconds, every wait for a fake task to
// reach a state.
constexpr int kLongWait = 60000;

// A queue whose task k follows the fake's steps p_steps[k]; every task stands for one second.
// Its output is named by p_namePattern with k for %1.
ZuFFAsyncTaskQueue *queueOf(const QList<QStringList> &p_steps, int p_limit = 1,
                            const QString &p_namePattern = "out%1.mp3")
{
    // The limit goes straight to the queue's constructor; the caller takes the returned queue and
    // passes it to a dialog, which then owns it.
    auto *queue = new ZuFFAsyncTaskQueue(p_limit);
    for (int k = 0; k < p_steps.size(); ++k) {
        ZuFFCommandLine line;
        line.add(p_steps[k]);
        const QString name = p_namePattern.arg(k);
        // The bare name is what the table's first column shows and the path under /output/ is what
        // the row's tooltip must show; 1000000 is the task's length of one second, so a report at
        // 0.5 s reads as 50%. For k = 2 and the default pattern the task is out2.mp3 with
        // /output/out2.mp3.
        queue->addTask(new ZuFFAsyncTask(line, 1000000, name, "/output/" + name));
    }
    return queue;
}

QImage pictureOf(const QLabel *p_label)
{
    // Takes the label's pixmap by value and converts it so two pictures compare pixel by pixel; a
    // label without a pixmap gives a null image, which the tests use to check that no extra icon
    // is shown.
    return p_label->pixmap(Qt::ReturnByValue).toImage();
}

QImage resourcePicture(const QString &p_name)
{
    // Loads a status icon from the application's resources by the name a cell is expected to show,
    // e.g. "help" reads :/icons/status/help.png.
    return QPixmap(":/icons/status/" + p_name + ".png").toImage();
}

} // namespace

// The members below record what the dialog asks of the folder-opening and power-off handlers and
// decide what those handlers answer, so end-of-run actions can be checked without opening folders
// or turning the machine off.
class TestConversionProgressDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void progressCellClampsAndRestoresThePercentage_data();
    void progressCellClampsAndRestoresThePercentage();
    void statusCellShowsItsTooltipEverywhere();
    void rowsFollowTheirTasks();
    void alikeNamesShowTheirEnds_data();
    void alikeNamesShowTheirEnds();
    void namesAlikeInTheMiddleShowApart_data();
    void namesAlikeInTheMiddleShowApart();
    void longNamesKeepTheWindowOnTheScreen();
    void totalFollowsTheLastReport_data();
    void totalFollowsTheLastReport();
    void totalColourByOutcome_data();
    void totalColourByOutcome();
    void timeLineText_data();
    void timeLineText();
    void timeLineShowsTheSelectedRow();
    void refusedCloseStopsAndClosesWithoutTheAction_data();
    void refusedCloseStopsAndClosesWithoutTheAction();
    void escapeDuringARunStopsItFirst();
    void actionAfterConverting_data();
    void actionAfterConverting();
    void actionComboFollowsTheSetting();
    void destructionDeletesTheQueue();
    void emptyRunCanBeClosed();

private:
    // Path of a file inside the temporary folder, used for trigger files, the pid file and output
    // folders.
    QString file(const QString &p_name) const { return m_dir.filePath(p_name); }
    ZuAppSettings *settings() const { return ZuApplication::instance()->settings(); }

    QTemporaryDir m_dir;
    // Holds the language catalogues and is the current folder for the whole run; m_startFolder is
    // restored at the end.
    QTemporaryDir m_workFolder;
    QString m_startFolder;
    std::unique_ptr<ZuFakeFFmpeg> m_fake;
    // Every URL the folder-opening handler was asked to open, in order.
    QList<QUrl> m_openedFolders;
    // What the folder-opening handler reports; false stands for a system with no program to show
    // folders.
    bool m_folderOpens = true;
    // Counts calls to the power-off handler; m_powerOffStarts is what each call returns.
    int m_powerOffRequests = 0;
    bool m_powerOffStarts = false;
};

void TestConversionProgressDialog::initTestCase()
{
    // Saved before the switch below so cleanupTestCase can go back to it.
    m_startFolder = QDir::currentPath();
    // The built catalogues in the working folder give English and German.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_workFolder.path(), {"en", "de"}, false));
    QVERIFY(QDir::setCurrent(m_workFolder.path()));
    QVERIFY(ZuApplication::instance()->startUp());
    // English is the language every test assumes unless it changes it;
    // namesAlikeInTheMiddleShowApart restores it with a scope guard.
    ZuApplication::instance()->setLanguage("en");
    m_fake = std::make_unique<ZuFakeFFmpeg>();
    // Ends the whole run if the fake program could not be prepared, since every queue drives it.
    QVERIFY(m_fake->isValid());
    // The recorder returns m_folderOpens as read at call time, so each test can change the answer
    // before its run ends.
    ZuFolderOpener::setHandler([this](const QUrl &p_url) {
        m_openedFolders << p_url;
        return m_folderOpens;
    });
    // Each power-off request is counted, and its success is m_powerOffStarts.
    ZuPowerOff::setHandler([this] {
        ++m_powerOffRequests;
        return m_powerOffStarts;
    });
}

void TestConversionProgressDialog::init()
{
    // Resets the recorders and the settings the dialog reads at the end of a run, so no test sees
    // another's action or output folder; action 0 is no action.
    m_openedFolders.clear();
    m_folderOpens = true;
    m_powerOffRequests = 0;
    m_powerOffStarts = false;
    settings()->setConversionActionOnEnd(0);
    settings()->setOutputFolder(m_dir.path());
}

void TestConversionProgressDialog::cleanup()
{
    // Nothing of a failed test may run on into the next one.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ZuConversionProgressDialog *>(widget)) {
            delete widget;
        }
    }
}

void TestConversionProgressDialog::cleanupTestCase()
{
    // Detaches the recorders, which capture this, before the fake program and the application go
    // away.
    ZuFolderOpener::setHandler(nullptr);
    ZuPowerOff::setHandler(nullptr);
    m_fake.reset();
    ZuApplication::instance()->shutDown();
    QDir::setCurrent(m_startFolder);
}

void TestConversionProgressDialog::progressCellClampsAndRestoresThePercentage_data()
{
    // Each row gives a reported fraction and the bar value it must become: the fraction is clamped
    // to 0..1, multiplied by 100 and truncated, so 0.999 gives 99 rather than 100 and a NaN falls
    // to 0.
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("value");
    QTest::newRow("first report") << 0.4 << 40;
    QTest::newRow("truncated") << 0.999 << 99;
    QTest::newRow("above one") << 1.7 << 100;
    QTest::newRow("below zero") << -3.0 << 0;
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestConversionProgressDialog::progressCellClampsAndRestoresThePercentage()
{
    ZuConversionProgressProgressCell cell;
    QProgressBar *bar = cell.progressBar();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->format(), QString("%p%"));
    // Clears the format on purpose: setProgress must put the percentage format back, as the checks
    // below show.
    cell.setFormat(QString());
    QFETCH(double, progress);
    cell.setProgress(progress);
    QTEST(bar->value(), "value");
    QCOMPARE(bar->format(), QString("%p%"));
    // The bar's text is built from that format, e.g. a value of 40 reads "40%".
    QCOMPARE(bar->text(), QString("%1%").arg(bar->value()));
}

void TestConversionProgressDialog::statusCellShowsItsTooltipEverywhere()
{
    ZuConversionProgressStatusCell cell;
    // A fresh cell shows three dots until a status is set.
    QCOMPARE(cell.statusText(), QString("..."));
    cell.setCellToolTip("why");
    // The one tooltip must reach the cell and each of its three labels, so hovering anywhere in
    // the cell shows it.
    for (const QWidget *widget :
         {static_cast<QWidget *>(&cell), static_cast<QWidget *>(cell.iconLabel()),
          static_cast<QWidget *>(cell.textLabel()), static_cast<QWidget *>(cell.extraIconLabel())}) {
        QCOMPARE(widget->toolTip(), QString("why"));
    }
    // The main icon keeps a fixed 24 by 24 pixel box.
    QCOMPARE(cell.iconLabel()->size(), QSize(24, 24));
    cell.setExtraIconFile(":/icons/status/help.png");
    QCOMPARE(pictureOf(cell.extraIconLabel()), resourcePicture("help"));
    // Clearing leaves the label with no pixmap at all, not a blank picture.
    cell.clearExtraIcon();
    QVERIFY(pictureOf(cell.extraIconLabel()).isNull());
}

void TestConversionProgressDialog::rowsFollowTheirTasks()
{
    const QString go = file("go");
    // Task 0 waits for this file before it ends, so the test decides when it finishes; removing it
    // first keeps a leftover from ending it early.
    QFile::remove(go);
    // Task 0 reports half of its one second and then waits, task 1 writes an error and exits with
    // 1, task 2 sleeps long enough to be stopped by hand.
    ZuFFAsyncTaskQueue *queue = queueOf(
        {{"time:00:00:00.500000", "waitfor:" + go, "end"}, {"stderr:bad input", "exit:1"}, {"sleep:60"}});
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    auto *pause = formButton(&dialog, "pause");
    auto *continue_ = formButton(&dialog, "continue_");
    auto *stop = formButton(&dialog, "stop");
    auto *close = formButton(&dialog, "close");
    auto *total = formChild<QProgressBar>(&dialog, "progress_total");
    auto *table = formChild<QTableWidget>(&dialog, "tasks");
    // One row per task in queue order; the first column shows the bare name and keeps the full
    // output path as its tooltip.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 0)->text(), QString("out1.mp3"));
    QCOMPARE(table->item(1, 0)->toolTip(), QString("/output/out1.mp3"));

    // Pending: no text in the bar until the first report.
    ZuConversionProgressStatusCell *status2 = dialog.statusCell(2);
    QCOMPARE(status2->statusText(), QString("Pending"));
    QCOMPARE(pictureOf(status2->iconLabel()), resourcePicture("pending"));
    QVERIFY(pictureOf(status2->extraIconLabel()).isNull());
    QCOMPARE(dialog.progressCell(2)->progressBar()->value(), 0);
    QCOMPARE(dialog.progressCell(2)->progressBar()->text(), QString());

    // Running, with the first report.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.progressCell(0)->progressBar()->value(), 50, kLongWait);
    QCOMPARE(dialog.statusCell(0)->statusText(), QString("Running"));
    QCOMPARE(pictureOf(dialog.statusCell(0)->iconLabel()), resourcePicture("running"));
    // The total counts the reporting task's index plus its fraction over all tasks: (0 + 0.5) / 3
    // = 16.7, truncated to 16; the taskbar shows the same value.
    QCOMPARE(total->value(), 16);
    QCOMPARE(dialog.taskbarProgress()->value(), 16);
    ZuTestGrab::save(&dialog, "running");

    // Pause and continue swap places, each hidden button also disabled, and the taskbar follows
    // the paused state.
    pause->click();
    QCOMPARE(dialog.statusCell(0)->statusText(), QString("Paused"));
    QCOMPARE(pictureOf(dialog.statusCell(0)->iconLabel()), resourcePicture("paused"));
    QVERIFY(pause->isHidden() && !pause->isEnabled());
    QVERIFY(!continue_->isHidden() && continue_->isEnabled());
    QVERIFY(dialog.taskbarProgress()->isPaused());
    continue_->click();
    QCOMPARE(dialog.statusCell(0)->statusText(), QString("Running"));
    QVERIFY(!pause->isHidden() && pause->isEnabled());
    QVERIFY(continue_->isHidden() && !continue_->isEnabled());
    QVERIFY(!dialog.taskbarProgress()->isPaused());

    // Done, then a failure with its reason.
    QFile(go).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.statusCell(1)->statusText(), QString("Error"), kLongWait);
    ZuConversionProgressProgressCell *done = dialog.progressCell(0);
    QCOMPARE(dialog.statusCell(0)->statusText(), QString("Done"));
    QCOMPARE(pictureOf(dialog.statusCell(0)->iconLabel()), resourcePicture("done"));
    QCOMPARE(done->progressBar()->value(), 100);
    // A finished bar replaces its percentage with a word and a colour given by the cell's chunk
    // style constants.
    QCOMPARE(done->progressBar()->text(), QString("OK"));
    QCOMPARE(done->progressBar()->styleSheet(), QString(ZuConversionProgressProgressCell::kChunkOk));

    ZuConversionProgressStatusCell *failed = dialog.statusCell(1);
    // The failure reason comes from the task's error output, and the same text must sit on every
    // part of the status and progress cells.
    const QString reason = failed->toolTip();
    QVERIFY2(reason.contains("bad input"), qPrintable(reason));
    QCOMPARE(failed->textLabel()->toolTip(), reason);
    QCOMPARE(failed->iconLabel()->toolTip(), reason);
    QCOMPARE(failed->extraIconLabel()->toolTip(), reason);
    QCOMPARE(pictureOf(failed->iconLabel()), resourcePicture("error"));
    // The failed row gets the extra help icon; the stopped row below has none.
    QCOMPARE(pictureOf(failed->extraIconLabel()), resourcePicture("help"));
    QCOMPARE(dialog.progressCell(1)->progressBar()->text(), QString("Failed"));
    QCOMPARE(dialog.progressCell(1)->toolTip(), reason);
    QCOMPARE(dialog.progressCell(1)->progressBar()->toolTip(), reason);
    QCOMPARE(dialog.progressCell(1)->progressBar()->styleSheet(),
             QString(ZuConversionProgressProgressCell::kChunkFailed));

    // Stopped.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.statusCell(2)->statusText(), QString("Running"), kLongWait);
    stop->click();
    QCOMPARE(dialog.statusCell(2)->statusText(), QString("Stopped"));
    QCOMPARE(pictureOf(dialog.statusCell(2)->iconLabel()), resourcePicture("warning"));
    QVERIFY(pictureOf(dialog.statusCell(2)->extraIconLabel()).isNull());
    // A stopped task carries the queue's fixed stop reason rather than program output.
    QCOMPARE(dialog.statusCell(2)->toolTip(), ZuFFAsyncTask::stoppedReason());
    QCOMPARE(dialog.progressCell(2)->progressBar()->text(), QString("Canceled"));
    // A canceled bar is filled to 100 like a done one; only its text and chunk colour differ.
    QCOMPARE(dialog.progressCell(2)->progressBar()->value(), 100);
    QCOMPARE(dialog.progressCell(2)->progressBar()->styleSheet(),
             QString(ZuConversionProgressProgressCell::kChunkCanceled));

    // Finished.
    QCOMPARE(total->value(), 100);
    QCOMPARE(total->text(), QString("All tasks completed"));
    QVERIFY(!pause->isEnabled() && !continue_->isEnabled());
    // Stop gives way to close once nothing can run any more.
    QVERIFY(stop->isHidden() && !stop->isEnabled());
    QVERIFY(!close->isHidden() && close->isEnabled());
    QCOMPARE(dialog.taskbarProgress()->value(), 100);
    QVERIFY(dialog.taskbarProgress()->isStopped());
    ZuTestGrab::save(&dialog, "finished");
    // close() succeeds here because no task is running; compare
    // refusedCloseStopsAndClosesWithoutTheAction.
    QVERIFY(dialog.close());
}

void TestConversionProgressDialog::alikeNamesShowTheirEnds_data()
{
    // Both patterns share a long beginning and differ only in the number before .mp3, with and
    // without blanks, so shortening must keep the end.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("one word") << "aftermath_soundtrack_remastered_deluxe_edition_track_%1.mp3";
    QTest::newRow("with blanks") << "Aftermath Soundtrack (Remastered Deluxe Edition) - Track %1.mp3";
}

// Outputs of one run that share a long beginning: every row shows its own end, the name
// shortened in the middle on one line, and keeps the whole path in its tooltip.
void TestConversionProgressDialog::alikeNamesShowTheirEnds()
{
    QFETCH(QString, pattern);
    QList<QStringList> steps;
    // Rows not wholly inside the viewport are skipped below, and at least ten must still be
    // checked.
    for (int k = 0; k < 14; ++k) {
        steps << QStringList{"sleep:60"};
    }
    ZuFFAsyncTaskQueue *queue = queueOf(steps, 1, pattern);
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Lets pending layout and painting finish so the painted texts reflect the final column width.
    QCoreApplication::processEvents();
    auto *table = formChild<QTableWidget>(&dialog, "tasks");
    ZuTestGrab::save(&dialog, QString("alike_names_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

    QSet<QString> shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualItemRect(table->item(row, 0));
        // Rows cut by the viewport's edge are skipped, since their painted text may be partial.
        if (!table->viewport()->rect().contains(cell)) {
            continue;
        }
        const QString name = pattern.arg(row);
        QCOMPARE(table->item(row, 0)->toolTip(), "/output/" + name);
        // Collects the strings actually painted inside the cell's rectangle, so the check sees the
        // shortened form, not the item's text.
        const QStringList painted = ZuTestPaintedTexts::inside(table->viewport(), cell);
        QCOMPARE(painted.size(), 1);
        // The painted text must end with this row's own number and be shorter than the full name,
        // so it was cut before the end; row 12 must end in "12.mp3".
        QVERIFY2(painted.first().endsWith(QString("%1.mp3").arg(row)) && painted.first().size() < name.size(),
                 qPrintable(QString("row %1 shows \"%2\"").arg(row).arg(painted.first())));
        shown.insert(painted.first());
    }
    // Ten distinct strings show the visible rows cannot be confused with each other.
    QVERIFY2(shown.size() >= 10, qPrintable(QString("%1 rows shown apart").arg(shown.size())));
}

void TestConversionProgressDialog::namesAlikeInTheMiddleShowApart_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pattern");
    // Each pattern runs in English and German, so the layout is checked with both languages'
    // texts.
    for (const char *language : {"en", "de"}) {
        QTest::newRow(qPrintable(QString("takes %1").arg(language)))
            << language << "Live recording part 0%1, take A.mka";
        QTest::newRow(qPrintable(QString("rehearsals %1").arg(language)))
            << language << "Rehearsal %1, full band, last take.flac";
    }
}

// Names that differ only in their middle read differently in the window's default size,
// in both languages, and keep the whole path in their tooltips.
void TestConversionProgressDialog::namesAlikeInTheMiddleShowApart()
{
    QFETCH(QString, language);
    QFETCH(QString, pattern);
    ZuApplication *app = ZuApplication::instance();
    app->setLanguage(language);
    QCOMPARE(app->currentLanguageCode(), language);
    // Puts English back even when a failed check returns early from this test.
    const auto english = qScopeGuard([app] { app->setLanguage("en"); });
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}, {"sleep:60"}, {"sleep:60"}}, 1, pattern);
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    ZuTestGrab::save(&dialog, QString("middle_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

    auto *table = formChild<QTableWidget>(&dialog, "tasks");
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, 0)->toolTip(), "/output/" + pattern.arg(row));
        const QStringList painted =
            ZuTestPaintedTexts::inside(table->viewport(), table->visualItemRect(table->item(row, 0)));
        QCOMPARE(painted.size(), 1);
        // No two rows may paint the same text; the message gives the column width to help judge a
        // failure.
        QVERIFY2(!shown.contains(painted.first()),
                 qPrintable(QString("two rows read \"%1\" in a column of %2 pixels")
                                .arg(painted.first())
                                .arg(table->columnWidth(0))));
        shown << painted.first();
    }
    // Stops the sleeping tasks before the dialog and its queue are destroyed at the end of scope.
    queue->stop();
}

// Names longer than any screen: the window stays on the screen, the names give way in the
// middle, the bars keep room for their texts and nothing needs a horizontal scroll bar.
void TestConversionProgressDialog::longNamesKeepTheWindowOnTheScreen()
{
    // Twelve repeats of a 17-character phrase give 204 characters before the number and extension.
    const QString pattern = QString("A very long name ").repeated(12) + "%1.mka";
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}, {"sleep:60"}}, 1, pattern);
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    // The whole frame, title bar included, must fit the width the screen leaves free.
    const QRect available = dialog.screen()->availableGeometry();
    QVERIFY2(
        dialog.frameGeometry().width() <= available.width(),
        qPrintable(QString("%1 of %2 pixels").arg(dialog.frameGeometry().width()).arg(available.width())));
    auto *table = formChild<QTableWidget>(&dialog, "tasks");
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    // All columns together fit the viewport, which is what keeps the horizontal scroll bar away.
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    const QStringList painted =
        ZuTestPaintedTexts::inside(table->viewport(), table->visualItemRect(table->item(1, 0)));
    QCOMPARE(painted.size(), 1);
    // Both ends survive and U+2026, the ellipsis character, marks the cut in the middle.
    QVERIFY2(painted.first().startsWith("A very long") && painted.first().endsWith("name 1.mka") &&
                 painted.first().contains(QChar(0x2026)),
             qPrintable(painted.first()));
    QProgressBar *bar = dialog.progressCell(1)->progressBar();
    // Canceled is set directly as one of the bar texts; the bar must be wide enough for it at the
    // current font.
    dialog.progressCell(1)->setFormat("Canceled");
    QVERIFY(bar->width() >= bar->fontMetrics().horizontalAdvance("Canceled"));
    queue->stop();
}

void TestConversionProgressDialog::totalFollowsTheLastReport_data()
{
    // Each row is a sequence of reports, a task index and fraction each, with the total expected
    // after every one.
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QList<double>>("progresses");
    QTest::addColumn<QList<int>>("totals");
    QTest::newRow("task 1 of 3 at 0.5") << QList<int>{1} << QList<double>{0.5} << QList<int>{50};
    // The total follows only the latest report, not the best so far: task 1 at 0.5 gives (1 + 0.5)
    // / 3 = 50, then task 0 at 0.25 gives (0 + 0.25) / 3 = 8.
    QTest::newRow("a step back") << QList<int>{1, 0} << QList<double>{0.5, 0.25} << QList<int>{50, 8};
    // Clamping comes before the sum: task 2 at -0.2 counts as 0, so (2 + 0) / 3 truncates to 66,
    // and 1.3 counts as 1, giving 100.
    QTest::newRow("clamped below") << QList<int>{2} << QList<double>{-0.2} << QList<int>{66};
    QTest::newRow("clamped above") << QList<int>{2} << QList<double>{1.3} << QList<int>{100};
}

void TestConversionProgressDialog::totalFollowsTheLastReport()
{
    QFETCH(QList<int>, indices);
    QFETCH(QList<double>, progresses);
    QFETCH(QList<int>, totals);
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}, {"sleep:60"}, {"sleep:60"}}, 3);
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    auto *total = formChild<QProgressBar>(&dialog, "progress_total");
    for (int i = 0; i < indices.size(); ++i) {
        // Emitting the queue's signal drives the dialog with chosen numbers; the checks right
        // after rely on the dialog handling it at once.
        emit queue->sTaskProgressMade(queue->taskAt(indices[i]), progresses[i]);
        QCOMPARE(total->value(), totals[i]);
        QCOMPARE(dialog.taskbarProgress()->value(), totals[i]);
        const double clamped = std::clamp(progresses[i], 0.0, 1.0);
        QCOMPARE(dialog.progressCell(indices[i])->progressBar()->value(), int(100 * clamped));
    }
    // Reports of tasks the table does not show change nothing.
    ZuFFAsyncTask stranger(ZuFFCommandLine(), 0, "x", "/x");
    stranger.setIndex(7);
    emit queue->sTaskProgressMade(&stranger, 1.0);
    emit queue->sTaskProgressMade(nullptr, 1.0);
    QCOMPARE(total->value(), totals.last());
    queue->stop();
}

void TestConversionProgressDialog::totalColourByOutcome_data()
{
    QTest::addColumn<QList<QStringList>>("steps");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("chunk");
    // A task that just ends succeeds; one that exits with 1 fails.
    const QStringList ok{"end"};
    const QStringList fail{"exit:1"};
    QTest::newRow("all succeed") << QList<QStringList>{ok, ok} << false
                                 << QString(ZuConversionProgressProgressCell::kChunkOk);
    // The total's chunk colour sums up the run: all done is OK, all failed is failed, and a mix or
    // a stop uses the canceled colour.
    QTest::newRow("some fail") << QList<QStringList>{ok, fail} << false
                               << QString(ZuConversionProgressProgressCell::kChunkCanceled);
    QTest::newRow("all fail") << QList<QStringList>{fail, fail} << false
                              << QString(ZuConversionProgressProgressCell::kChunkFailed);
    QTest::newRow("stopped") << QList<QStringList>{ok, {"sleep:60"}} << true
                             << QString(ZuConversionProgressProgressCell::kChunkCanceled);
}

void TestConversionProgressDialog::totalColourByOutcome()
{
    QFETCH(QList<QStringList>, steps);
    QFETCH(bool, stop);
    ZuFFAsyncTaskQueue *queue = queueOf(steps);
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    auto *close = formButton(&dialog, "close");
    if (stop) {
        // Stop is clicked only after task 0 has ended and task 1 is running, so the run holds one
        // success and one stop.
        QTRY_COMPARE_WITH_TIMEOUT(queue->taskAt(1)->state(), Running, kLongWait);
        formButton(&dialog, "stop")->click();
    }
    // The close button appearing marks the end of the run.
    QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), kLongWait);
    QTEST(formChild<QProgressBar>(&dialog, "progress_total")->styleSheet(), "chunk");
}

void TestConversionProgressDialog::timeLineText_data()
{
    // Times are in milliseconds; -1 means not known yet.
    QTest::addColumn<qint64>("running");
    QTest::addColumn<qint64>("estimated");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<QString>("text");
    // 60000 ms is one minute; 240000 and 180000 read as four and three minutes.
    QTest::newRow("a quarter after a minute")
        << qint64(60000) << qint64(240000) << qint64(180000)
        << "Current task: Time running 00:01:00 / Estimated duration 00:04:00 / Remaining duration 00:03:00";
    QTest::newRow("not known yet")
        << qint64(0) << qint64(-1) << qint64(-1)
        << "Current task: Time running 00:00:00 / Estimated duration --:--:-- / Remaining duration --:--:--";
    // 90000000 ms is 25 hours, which must not wrap to 01 as a time of day would.
    QTest::newRow("hours do not wrap")
        << qint64(90000000) << qint64(90000000) << qint64(0)
        << "Current task: Time running 25:00:00 / Estimated duration 25:00:00 / Remaining duration 00:00:00";
}

void TestConversionProgressDialog::timeLineText()
{
    QFETCH(qint64, running);
    QFETCH(qint64, estimated);
    QFETCH(qint64, remaining);
    // timeLineText is static, so it is checked without a dialog.
    QTEST(ZuConversionProgressDialog::timeLineText(running, estimated, remaining), "text");
}

void TestConversionProgressDialog::timeLineShowsTheSelectedRow()
{
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}, {"sleep:60"}});
    ZuConversionProgressDialog dialog(nullptr, queue);
    auto *label = formChild<QLabel>(&dialog, "current_time_info");
    // Until a task runs, the label keeps the form's text with its %1 placeholder.
    QVERIFY2(label->text().contains("%1"), "before a task runs the form's text stays");
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(queue->taskAt(0)->state(), Running, kLongWait);
    // Selecting row 1, still pending, makes the label follow that row rather than task 0, whose
    // report comes next.
    formChild<QTableWidget>(&dialog, "tasks")->setCurrentCell(1, 0);
    emit queue->sTaskProgressMade(queue->taskAt(0), 0.1);
    // The pending row has run for 0 ms and has no estimate, so both durations show dashes.
    QCOMPARE(label->text(), ZuConversionProgressDialog::timeLineText(0, -1, -1));
    queue->stop();
}

void TestConversionProgressDialog::refusedCloseStopsAndClosesWithoutTheAction_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("open folder") << 1;
    QTest::newRow("power off") << 2;
}

void TestConversionProgressDialog::refusedCloseStopsAndClosesWithoutTheAction()
{
    QFETCH(int, action);
    // The power-off handler would report success, so any request would have shown up in the
    // counter.
    m_powerOffStarts = true;
    settings()->setConversionActionOnEnd(action);
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}, {"sleep:60"}});
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(queue->taskAt(0)->state(), Running, kLongWait);
    // Closing during a run is refused, but the refusal stops the queue and the pending task 1 is
    // marked finished rather than left waiting.
    QVERIFY2(!dialog.close(), "a running dialog refuses to close");
    QVERIFY(queue->wasStopped());
    QCOMPARE(queue->taskAt(1)->state(), Finished);
    // The dialog hides on its own a little later.
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY2(m_openedFolders.isEmpty(), "a stopped run performs no action");
    QCOMPARE(m_powerOffRequests, 0);
}

void TestConversionProgressDialog::escapeDuringARunStopsItFirst()
{
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}, {"sleep:60"}});
    // The QPointer becomes null when the queue is deleted, which shows that the dialog deleted it.
    QPointer<ZuFFAsyncTaskQueue> guard(queue);
    ZuModalAnswerer answerer;
    bool wasRunning = false;
    // runModal blocks, so the answerer acts from inside the modal loop: it waits until task 0 runs
    // and then presses Escape on the dialog.
    answerer.answerWith([&](QWidget *p_dialog) {
        QTRY_COMPARE_WITH_TIMEOUT(queue->taskAt(0)->state(), Running, kLongWait);
        wasRunning = true;
        QTest::keyClick(p_dialog, Qt::Key_Escape);
    });
    bool allEnded = false;
    // Records that the queue reported its end; still false after runModal returns would mean the
    // dialog closed before the run ended.
    connect(queue, &ZuFFAsyncTaskQueue::sAllTasksFinished, this, [&] { allEnded = true; });
    ZuConversionProgressDialog::runModal(queue, nullptr);
    QVERIFY(wasRunning);
    QVERIFY2(allEnded, "the run ended before the dialog did");
    QVERIFY2(!guard, "the dialog took the queue with it");
    // No other modal window came up unasked.
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestConversionProgressDialog::actionAfterConverting_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("powerOffStarts");
    QTest::addColumn<bool>("folderOpens");
    QTest::addColumn<int>("folderOpenings");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("powerOffRequests");
    QTest::addColumn<bool>("staysOpen");
    // Action codes are 0 none, 1 open the output folder, 2 power off. A folder that is gone is
    // never handed to the opener and raises no warning, a failing opener gives one warning box,
    // and a power-off that does not start is asked once; the dialog stays open in every row.
    QTest::newRow("no action") << 0 << true << false << true << 0 << 0 << 0 << true;
    QTest::newRow("open folder") << 1 << true << false << true << 1 << 0 << 0 << true;
    QTest::newRow("open a folder no program shows") << 1 << true << false << false << 1 << 1 << 0 << true;
    QTest::newRow("open a folder that is gone") << 1 << false << false << true << 0 << 0 << 0 << true;
    QTest::newRow("power-off that fails to start") << 2 << true << false << true << 0 << 0 << 1 << true;
}

void TestConversionProgressDialog::actionAfterConverting()
{
    QFETCH(int, action);
    QFETCH(bool, folderExists);
    QFETCH(bool, folderOpens);
    QFETCH(int, warnings);
    // Power-off never reports success in these rows.
    m_powerOffStarts = false;
    m_folderOpens = folderOpens;
    const QString folder = file("out folder");
    // Starts from no folder and makes it only for rows that need it.
    QDir(folder).removeRecursively();
    if (folderExists) {
        QVERIFY(QDir().mkpath(folder));
    }
    settings()->setOutputFolder(folder);
    settings()->setConversionActionOnEnd(action);
    ZuFFAsyncTaskQueue *queue = queueOf({{"end"}});
    ZuConversionProgressDialog dialog(nullptr, queue);
    ZuModalAnswerer answerer;
    QWidget *boxParent = nullptr;
    // One answer is queued per expected warning; each notes the box's parent and closes it.
    for (int i = 0; i < warnings; ++i) {
        answerer.answerWith([&](QWidget *p_box) {
            boxParent = p_box->parentWidget();
            p_box->close();
        });
    }
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(!formButton(&dialog, "close")->isHidden(), kLongWait);
    // The action follows the end through the event loop; this comes after it.
    bool settled = false;
    QTimer::singleShot(0, this, [&settled] { settled = true; });
    QTRY_VERIFY(settled);
    QTEST(m_openedFolders.size(), "folderOpenings");
    if (!m_openedFolders.isEmpty()) {
        // The opener gets the output folder as a local file URL.
        QCOMPARE(m_openedFolders.first().toLocalFile(), folder);
    }
    QCOMPARE(answerer.seen().size(), warnings);
    if (warnings) {
        QCOMPARE(answerer.seen().first().title, QString("Warning"));
        QCOMPARE(answerer.seen().first().text,
                 QString("The folder \"%1\"\ncould not be opened: no program to show folders was found.")
                     .arg(folder));
        // The warning box is parented to the progress dialog.
        QCOMPARE(boxParent, static_cast<QWidget *>(&dialog));
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    QTEST(m_powerOffRequests, "powerOffRequests");
    QTEST(dialog.isVisible(), "staysOpen");
}

void TestConversionProgressDialog::actionComboFollowsTheSetting()
{
    settings()->setConversionActionOnEnd(2);
    ZuFFAsyncTaskQueue *queue = queueOf({{"sleep:60"}});
    ZuConversionProgressDialog dialog(nullptr, queue);
    auto *combo = formChild<QComboBox>(&dialog, "action_after_convert");
    // The combo's index is the stored action code, 0 to 2, and choosing another entry writes it
    // back to the settings at once.
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(combo->count(), 3);
    combo->setCurrentIndex(1);
    QCOMPARE(settings()->conversionActionOnEnd(), 1);
    QCOMPARE(dialog.windowTitle(), QString("Kelvaro"));
    // The dialog has a fixed 600 by 600 size and no window frame.
    QCOMPARE(dialog.minimumSize(), QSize(600, 600));
    QCOMPARE(dialog.maximumSize(), QSize(600, 600));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    queue->stop();
}

void TestConversionProgressDialog::destructionDeletesTheQueue()
{
    const QString pidFile = file("pid");
    QFile::remove(pidFile);
    // The fake writes its process id to this file and then sleeps, so the test knows the process
    // is up and can later check that it ended.
    ZuFFAsyncTaskQueue *queue = queueOf({{"pid:" + pidFile, "sleep:60"}});
    QPointer<ZuFFAsyncTaskQueue> guard(queue);
    QPointer<ZuFFAsyncTask> task(queue->taskAt(0));
    {
        // The dialog is destroyed at the end of this block while its task still runs.
        ZuConversionProgressDialog dialog(nullptr, queue);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), kLongWait);
    }
    // Destroying the dialog deleted both the queue and its task.
    QVERIFY(!guard);
    QVERIFY(!task);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const qint64 processId = pid.readAll().trimmed().toLongLong();
    // The fake process must end as well, not just the objects that watched it.
    QTRY_VERIFY_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(processId), kLongWait);
}

void TestConversionProgressDialog::emptyRunCanBeClosed()
{
    // A queue with no tasks leaves nothing to wait for, so close shows at once and closing is
    // allowed.
    ZuConversionProgressDialog dialog(nullptr, new ZuFFAsyncTaskQueue(1));
    dialog.show();
    QCOMPARE(formChild<QTableWidget>(&dialog, "tasks")->rowCount(), 0);
    QVERIFY(!formButton(&dialog, "close")->isHidden());
    QVERIFY(dialog.close());
}

KELVARO_TEST_MAIN(TestConversionProgressDialog)
#include "tst_conversionprogressdialog.moc"
