// Conversion runs inside the whole program's run: ending the program during a run, and the
// power-off after a run.

#include <csignal>
#include <memory>

#include <QPushButton>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionRun.h"
#include "mainwindow/ZuMainWindow.h"
#include "media/ZuMediaList.h"
#include "platform/ZuPowerOff.h"
#include "tests/conversion/ZuFormLookup.h"
#include "tests/conversion/ZuScriptedAsker.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"

namespace {

// Timeout in milliseconds for the polling checks: waiting for the fake ffmpeg processes to die and
// for the progress dialog's close button.
constexpr int kLongWait = 60000;

// Returns the first top-level widget that is a ZuMainWindow, or null when none is open; the
// dialogs are parented to it and the power-off test checks its visibility.
ZuMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<ZuMainWindow *>(widget)) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

class TestConversionProgressRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void terminationDuringARunLeavesNothingBehind_data();
    void terminationDuringARunLeavesNothingBehind();
    void powerOffEndsTheProgramOnlyWhenStarted_data();
    void powerOffEndsTheProgramOnlyWhenStarted();

private:
    // Plans a run of the two fixtures in the output folder; null when it was not planned.
    ZuFFHelper::ZuFFAsyncTaskQueue *planRun(ZuMediaList &p_list, bool p_merge, QString *p_listFile = nullptr,
                                            QString *p_watermark = nullptr);

    // Holds the two fixtures and the out folder for every test in this class.
    QTemporaryDir m_dir;
};

void TestConversionProgressRun::initTestCase()
{
    // Both runs plan from these two fixtures, so creating either one failing stops the whole case.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("a.wav"), 0.5));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("b.wav"), 0.5));
    QVERIFY(QDir().mkpath(m_dir.filePath("out")));
}

ZuFFHelper::ZuFFAsyncTaskQueue *TestConversionProgressRun::planRun(ZuMediaList &p_list, bool p_merge,
                                                                   QString *p_listFile, QString *p_watermark)
{
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    // An empty folder each time: the outputs of an earlier run would be asked about.
    QDir(m_dir.filePath("out")).removeRecursively();
    QDir().mkpath(m_dir.filePath("out"));
    settings->setOutputFolder(m_dir.filePath("out"));
    // Two tasks at once lets both parts run together, which the termination test waits for before
    // raising the signal.
    settings->setMaxSimultanousRunningConvertTasks(2);
    settings->setMergeMethod(0);
    QVector<ZuMedia *> rows;
    for (const char *name : {"a.wav", "b.wav"}) {
        ZuMedia *media = makeMp3Media(m_dir.filePath(name));
        if (!media) {
            return nullptr;
        }
        p_list.insertItem(media, -1);
        rows << media;
    }
    // Text watermark on the first row only; planning writes a picture for it, whose path is handed
    // back so the tests can check it is created and later removed.
    ZuVideoEditingSettings edits = rows.first()->videoEditingSettings();
    edits.setWatermarkType(WatermarkText);
    edits.setWatermarkText("Kelvaro");
    rows.first()->setVideoEditingSettings(edits, false, false);
    if (p_watermark) {
        *p_watermark = rows.first()->videoEditingSettings().watermarkImageFilePath();
    }
    // Only the queue leaves this method; the asker and the run end here.
    ZuScriptedAsker asker;
    ZuConversionRun run(settings, &asker);
    if (!run.plan(p_list, rows, p_merge)) {
        // Logs the asker's errors and questions so a failed plan shows why in the test output.
        qWarning() << "not planned:" << asker.errors << asker.questions;
        return nullptr;
    }
    if (p_listFile) {
        *p_listFile = run.listFilePath();
    }
    return run.takeQueue();
}

void TestConversionProgressRun::terminationDuringARunLeavesNothingBehind_data()
{
    // Ended while the two parts convert, or while the merge runs, when its list is written.
    QTest::addColumn<bool>("duringMerge");
    // The signal is raised once both parts are Running; no list file exists yet.
    QTest::newRow("during the parts") << false;
    // The signal is raised once the merge, task 2, is Running, after its list file has been
    // written.
    QTest::newRow("during the merge") << true;
}

void TestConversionProgressRun::terminationDuringARunLeavesNothingBehind()
{
    QFETCH(bool, duringMerge);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    // For the parts row every fake process sleeps, so both parts stay Running; for the merge row
    // the parts end at once and the sleep is set only after both have finished.
    qputenv("KELVARO_FAKE_STEPS", duringMerge ? "" : "sleep:120");
    auto *app = ZuApplication::instance();
    // The settings save on shutdown goes to this folder, checked at the end.
    const QString appData = QDir::homePath() + "/terminated";
    app->setAppDataPathOverride(appData);

    QString listFile;
    QString watermark;
    bool pictureWritten = false;
    bool listWritten = false;
    QSet<qint64> processIds;
    bool dialogReturned = false;
    // Runs after runProgram has started the event loop; runModal then blocks inside this lambda
    // until the program ends.
    QTimer::singleShot(0, this, [&] {
        ZuMediaList list(nullptr);
        ZuFFHelper::ZuFFAsyncTaskQueue *queue = planRun(list, true, &listFile, &watermark);
        // Closing the windows ends runProgram, so a failed plan fails the checks instead of
        // hanging.
        if (!queue) {
            app->closeAllWindows();
            return;
        }
        pictureWritten = QFile::exists(watermark);
        // The merge starts when the last part has ended: it waits then.
        int partsEnded = 0;
        connect(queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskFinished, queue, [&partsEnded] {
            if (++partsEnded == 2) {
                // Changing the steps here only affects the merge, because it starts after the
                // second part has ended.
                qputenv("KELVARO_FAKE_STEPS", "sleep:120");
            }
        });
        connect(queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskStateChanged, queue,
                [&, queue](ZuFFHelper::ZuFFAsyncTask *, ZuFFHelper::ZuFFAsyncTaskState) {
                    // A non-empty set means the signal was already raised; later state changes
                    // must not raise it again.
                    if (!processIds.isEmpty()) {
                        return;
                    }
                    if (duringMerge) {
                        // Index 2 is the merge, queued after the two parts.
                        const ZuFFHelper::ZuFFAsyncTask *merge = queue->taskAt(2);
                        if (merge->state() == ZuFFHelper::Running) {
                            processIds << merge->processId();
                            listWritten = QFile::exists(listFile);
                            // The signal goes to this process; the program must still shut down
                            // normally and exit with 0.
                            raise(SIGTERM);
                        }
                        return;
                    }
                    bool bothRunning = true;
                    for (int i = 0; i < 2; ++i) {
                        const ZuFFHelper::ZuFFAsyncTask *task = queue->taskAt(i);
                        bothRunning = bothRunning && task->state() == ZuFFHelper::Running;
                    }
                    if (bothRunning) {
                        processIds << queue->taskAt(0)->processId() << queue->taskAt(1)->processId();
                        raise(SIGTERM);
                    }
                });
        // Returning from here at all shows the dialog did not block the shutdown.
        ZuConversionProgressDialog::runModal(queue, mainWindow());
        dialogReturned = true;
    });
    const int result = ZuTestRun::runProgram(app);
    // Restored before the checks so that a failing check cannot leave them set for the next row.
    app->setAppDataPathOverride(QString());
    qunsetenv("KELVARO_FAKE_STEPS");

    QCOMPARE(result, 0);
    QVERIFY(pictureWritten);
    // The list only exists when the signal came during the merge; in the parts row the merge never
    // started.
    QCOMPARE(listWritten, duringMerge);
    QVERIFY2(dialogReturned, "the progress dialog ended and its caller went on");
    QCOMPARE(processIds.size(), duringMerge ? 1 : 2);
    for (const qint64 processId : qAsConst(processIds)) {
        // Polled because the processes may end only after the program has returned.
        QTRY_VERIFY2_WITH_TIMEOUT(!ZuFakeFFmpeg::isProcessAlive(processId), "no ffmpeg outlives the run",
                                  kLongWait);
    }
    QVERIFY2(!QFile::exists(listFile), "the merge list is removed");
    QVERIFY2(!QFile::exists(watermark), "the watermark picture is removed");
    QVERIFY2(QFile::exists(appData + "/settings.xml"), "the normal shutdown saves the settings");
}

void TestConversionProgressRun::powerOffEndsTheProgramOnlyWhenStarted_data()
{
    QTest::addColumn<bool>("starts");
    QTest::newRow("power-off started") << true;
    QTest::newRow("power-off failed to start") << false;
}

void TestConversionProgressRun::powerOffEndsTheProgramOnlyWhenStarted()
{
    QFETCH(bool, starts);
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    int requests = 0;
    // Counts the requests; the return value says whether the power-off started.
    ZuPowerOff::setHandler([&] {
        ++requests;
        return starts;
    });
    auto *app = ZuApplication::instance();
    app->setAppDataPathOverride(QDir::homePath() + "/poweroff");

    bool stayedOpen = false;
    bool windowShownAgain = false;
    QTimer::singleShot(0, this, [&] {
        ZuApplication::instance()->settings()->setConversionActionOnEnd(2);
        ZuMediaList list(nullptr);
        // No merge, so the run is just the two parts.
        ZuFFHelper::ZuFFAsyncTaskQueue *queue = planRun(list, false);
        if (!queue) {
            app->closeAllWindows();
            return;
        }
        ZuModalAnswerer answerer;
        // Waits until the dialog either shows its close button or hides itself; if it is still
        // visible, it is closed by hand.
        answerer.answerWith([&](QWidget *p_dialog) {
            auto *close = formButton(p_dialog, "close");
            QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden() || !p_dialog->isVisible(), kLongWait);
            stayedOpen = p_dialog->isVisible();
            if (stayedOpen) {
                close->click();
            }
        });
        ZuConversionProgressDialog::runModal(queue, mainWindow());
        // Read after the dialog has returned, in both rows.
        windowShownAgain = mainWindow() && mainWindow()->isVisible();
        // A failed power-off leaves the program running, so closing the main window is what ends
        // runProgram.
        if (!starts) {
            mainWindow()->close();
        }
    });
    const int result = ZuTestRun::runProgram(app);
    app->setAppDataPathOverride(QString());
    // Cleared so later tests do not reach this handler or its captured locals.
    ZuPowerOff::setHandler(nullptr);

    QCOMPARE(result, 0);
    // Exactly one request, whether or not the power-off started.
    QCOMPARE(requests, 1);
    // The dialog stays open only when the power-off failed to start.
    QCOMPARE(stayedOpen, !starts);
    QVERIFY(windowShownAgain);
}

KELVARO_TEST_MAIN(TestConversionProgressRun)
#include "tst_conversionprogressrun.moc"
