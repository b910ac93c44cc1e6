// Conversion runs with the real ffmpeg program: generated WAV files become MP3 files in a
// temporary output folder, and their outputs merge into one file by both ways.

#include <memory>

#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTask.h"
#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionProgressProgressCell.h"
#include "conversion/ZuConversionProgressStatusCell.h"
#include "conversion/ZuConversionRun.h"
#include "media/ZuMediaList.h"
#include "tests/conversion/ZuFormLookup.h"
#include "tests/conversion/ZuScriptedAsker.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMedia.h"

// Each test works in an output folder that init empties first, set as the application's output
// folder; the WAV sources in the temporary folder are made once and copied for each run.
class TestConversionMerge : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void wavsConvertAndMerge_data();
    void wavsConvertAndMerge();
    void failedMergeKeepsTheParts();
    void partUnderANumberedNameIsMerged_data();
    void partUnderANumberedNameIsMerged();
    void progressWindowShowsARealRun();
    void mergedPartSaysSoInsteadOfItsPath();

private:
    // Plans a run of the given sources and runs its queue to the end.
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> runOf(const QStringList &p_names, bool p_merge,
                                                          ZuMediaList &p_list, QString *p_listFile,
                                                          const QString &p_blockedPath = QString(),
                                                          const QString &p_writtenMeanwhile = QString());
    // Rows for one.wav and onehalf.wav, to be converted to MP3.
    bool addBothSources(ZuMediaList &p_list, QVector<ZuMedia *> &p_rows) const;
    static double seconds(const QString &p_path);
    QString outPath(const QString &p_name) const { return m_out + "/" + p_name; }

    QTemporaryDir m_dir;
    QString m_out;
};

void TestConversionMerge::initTestCase()
{
    // The application is started before any setting or run is used, and cleanupTestCase shuts it
    // down after the last test.
    QVERIFY(ZuApplication::instance()->startUp());
    m_out = m_dir.filePath("out");
    // one.wav lasts 1.0 s and onehalf.wav 1.5 s, the two durations the part and merge checks
    // compare against.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("one.wav"), 1.0));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("onehalf.wav"), 1.5, 44100, 2));
}

void TestConversionMerge::init()
{
    // Removing and remaking the folder gives every test and data row an empty folder, so the
    // entryList comparisons see only that run's outputs.
    QDir(m_out).removeRecursively();
    QVERIFY(QDir().mkpath(m_out));
    ZuApplication::instance()->settings()->setOutputFolder(m_out);
    // With two tasks allowed at once, both parts may convert side by side before the merge task.
    ZuApplication::instance()->settings()->setMaxSimultanousRunningConvertTasks(2);
}

void TestConversionMerge::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

// Returns false on the first source that cannot be probed; rows already inserted before it stay in
// the list.
bool TestConversionMerge::addBothSources(ZuMediaList &p_list, QVector<ZuMedia *> &p_rows) const
{
    for (const char *name : {"one.wav", "onehalf.wav"}) {
        ZuMedia *media = makeMp3Media(m_dir.filePath(name));
        if (!media) {
            return false;
        }
        p_list.insertItem(media, -1);
        p_rows << media;
    }
    return true;
}

double TestConversionMerge::seconds(const QString &p_path)
{
    // No error string is asked for: a file that cannot be probed gives -1, which fails every
    // duration check.
    const std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(p_path, nullptr, true));
    // duration() is divided by 1e6 to give seconds, e.g. 1500000 becomes 1.5.
    return media ? media->duration() / 1e6 : -1.0;
}

std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue>
TestConversionMerge::runOf(const QStringList &p_names, bool p_merge, ZuMediaList &p_list, QString *p_listFile,
                           const QString &p_blockedPath, const QString &p_writtenMeanwhile)
{
    QVector<ZuMedia *> rows;
    // Sources alternate by position: index 0 copies one.wav and index 1 onehalf.wav, so with two
    // names the first part lasts 1.0 s and the second 1.5 s.
    for (int i = 0; i < p_names.size(); ++i) {
        const QString path = m_dir.filePath(p_names[i]);
        // The old copy is removed first because QFile::copy does not replace an existing file.
        QFile::remove(path);
        if (!QFile::copy(m_dir.filePath(i % 2 ? "onehalf.wav" : "one.wav"), path)) {
            // A failed copy, probe, plan or wait returns null, which the calling test reports
            // through QVERIFY(queue).
            return nullptr;
        }
        ZuMedia *media = makeMp3Media(path);
        if (!media) {
            return nullptr;
        }
        p_list.insertItem(media, -1);
        rows << media;
    }
    ZuScriptedAsker asker;
    if (!p_blockedPath.isEmpty()) {
        // The user agrees to replace a file there, which becomes a folder meanwhile.
        QFile(p_blockedPath).open(QIODevice::WriteOnly);
        // This single Yes answers the overwrite question for the blocked file; with no answer
        // queued the asker returns Cancel.
        asker.answers << ZuConversionRunAsker::Yes;
    }
    ZuConversionRun run(ZuApplication::instance()->settings(), &asker);
    if (!run.plan(p_list, rows, p_merge)) {
        // plan reports its errors through the asker, so they are printed from there.
        qWarning() << "not planned:" << asker.errors;
        return nullptr;
    }
    *p_listFile = run.listFilePath();
    // From here the caller owns the queue, while run and asker end with this method.
    std::unique_ptr<ZuFFHelper::ZuFFAsyncTaskQueue> queue(run.takeQueue());
    if (!p_blockedPath.isEmpty()) {
        // The file becomes a folder only after planning, so the plan accepted replacing a file and
        // the failure comes at the merge, after the parts.
        QFile::remove(p_blockedPath);
        QDir().mkpath(p_blockedPath);
    }
    if (!p_writtenMeanwhile.isEmpty()) {
        // Another program writes there while the first part converts.
        connect(
            queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskStateChanged, this,
            [p_writtenMeanwhile](ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                // Task 0 is the first part; writing its output name while it runs makes it take a
                // numbered name.
                if (p_task->index() == 0 && p_state == ZuFFHelper::Running) {
                    ZuTestFiles::write(p_writtenMeanwhile, "another program's");
                }
            });
    }
    // The spy is connected before start, so an end signalled before the wait begins is still
    // recorded.
    QSignalSpy finished(queue.get(), &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished);
    queue->start();
    // wait gives false after 120 s without the signal; the isEmpty check still accepts a signal
    // that arrived before the wait.
    if (!finished.wait(120000) && finished.isEmpty()) {
        qWarning() << "the run did not end";
        return nullptr;
    }
    return queue;
}

void TestConversionMerge::wavsConvertAndMerge_data()
{
    // method is the value passed to setMergeMethod: 0 for the rows named demuxer, 1 for those
    // named filter.
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QStringList>("names");
    const QStringList plain{"first.wav", "second.wav"};
    // Apostrophes, a backslash and spaces in the names check that the merge still finds its parts.
    const QStringList awkward{"it's one.wav", "O'Brien \\ 'two'.wav"};
    QTest::newRow("no merge") << 0 << false << plain;
    QTest::newRow("demuxer") << 0 << true << plain;
    QTest::newRow("filter") << 1 << true << plain;
    QTest::newRow("demuxer, quotes") << 0 << true << awkward;
    QTest::newRow("filter, quotes") << 1 << true << awkward;
}

void TestConversionMerge::wavsConvertAndMerge()
{
    QFETCH(int, method);
    QFETCH(bool, merge);
    QFETCH(QStringList, names);
    ZuApplication::instance()->settings()->setMergeMethod(method);
    ZuMediaList list(nullptr);
    QString listFile;
    const auto queue = runOf(names, merge, list, &listFile);
    QVERIFY(queue);
    for (const ZuFFHelper::ZuFFAsyncTask *task : queue->tasks()) {
        // A failed task prints its ffmpeg command line as the failure message.
        QVERIFY2(task->wasSuccessful(), qPrintable(task->command().text()));
    }
    // completeBaseName keeps everything before the last dot, so first.wav gives first.mp3.
    const QStringList outputs{QFileInfo(names[0]).completeBaseName() + ".mp3",
                              QFileInfo(names[1]).completeBaseName() + ".mp3"};
    if (!merge) {
        QCOMPARE(queue->taskCount(), 2);
        // Each converted part must be within 0.15 s of its source's length.
        QVERIFY(qAbs(seconds(outPath(outputs[0])) - 1.0) < 0.15);
        QVERIFY(qAbs(seconds(outPath(outputs[1])) - 1.5) < 0.15);
        return;
    }
    // Three tasks are the two parts and the merge; only Merged.mp3 may remain, so the parts and
    // the list file are removed after a successful merge.
    QCOMPARE(queue->taskCount(), 3);
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"Merged.mp3"});
    QVERIFY(!QFile::exists(listFile));
    const double merged = seconds(outPath("Merged.mp3"));
    // Each MP3 part carries about 50 ms of encoder padding.
    QVERIFY2(merged > 2.45 && merged < 2.7, qPrintable(QString::number(merged)));
}

void TestConversionMerge::partUnderANumberedNameIsMerged_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("demuxer") << 0;
    QTest::newRow("filter") << 1;
}

void TestConversionMerge::partUnderANumberedNameIsMerged()
{
    // A part's name is taken while it converts, so it is put under a numbered name: the
    // merge joins that file, and only the parts this run made go afterwards.
    QFETCH(int, method);
    ZuApplication::instance()->settings()->setMergeMethod(method);
    ZuMediaList list(nullptr);
    QString listFile;
    // The lambda in runOf writes a.mp3 once task 0 runs, so a.wav's part is put under a_1.mp3.
    const auto queue = runOf({"a.wav", "b.wav"}, true, list, &listFile, QString(), outPath("a.mp3"));
    QVERIFY(queue);
    QCOMPARE(queue->taskAt(0)->outputFilePath(), outPath("a_1.mp3"));
    QVERIFY(queue->taskAt(2)->wasSuccessful());
    // a.mp3 keeps the other program's content, and a_1.mp3 is gone after being merged.
    QCOMPARE(QDir(m_out).entryList(QDir::Files), (QStringList{"a.mp3", "Merged.mp3"}));
    QCOMPARE(ZuTestFiles::contentOf(outPath("a.mp3")), QByteArray("another program's"));
    const double merged = seconds(outPath("Merged.mp3"));
    QVERIFY2(merged > 2.45 && merged < 2.7, qPrintable(QString::number(merged)));
}

void TestConversionMerge::failedMergeKeepsTheParts()
{
    ZuApplication::instance()->settings()->setMergeMethod(0);
    ZuMediaList list(nullptr);
    QString listFile;
    // A folder where the merged file should replace a file makes the merge fail after its parts.
    const auto queue = runOf({"a.wav", "b.wav"}, true, list, &listFile, outPath("Merged.mp3"));
    QVERIFY(queue);
    QVERIFY(queue->taskAt(0)->wasSuccessful());
    QVERIFY(queue->taskAt(1)->wasSuccessful());
    // Task 2 is the merge; the parts it could not join stay as a.mp3 and b.mp3 with their full
    // lengths.
    QVERIFY(!queue->taskAt(2)->wasSuccessful());
    QVERIFY(qAbs(seconds(outPath("a.mp3")) - 1.0) < 0.15);
    QVERIFY(qAbs(seconds(outPath("b.mp3")) - 1.5) < 0.15);
    // The list file is removed even though the merge failed.
    QVERIFY(!QFile::exists(listFile));
}

void TestConversionMerge::progressWindowShowsARealRun()
{
    ZuApplication::instance()->settings()->setMergeMethod(1);
    ZuApplication::instance()->settings()->setConversionActionOnEnd(0);
    QVector<ZuMedia *> rows;
    ZuMediaList list(nullptr);
    QVERIFY(addBothSources(list, rows));
    ZuScriptedAsker asker;
    ZuConversionRun run(ZuApplication::instance()->settings(), &asker);
    QVERIFY(run.plan(list, rows, true));
    // The dialog gets the queue; no start call is made here, yet every row ends Done.
    ZuConversionProgressDialog dialog(nullptr, run.takeQueue());
    dialog.show();
    QPushButton *close = formButton(&dialog, "close");
    // The close button showing is how the test sees the run's end, waiting at most 120 s.
    QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), 120000);
    // Rows 0 and 1 are the parts and row 2 the merge.
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(dialog.statusCell(row)->statusText(), QString("Done"));
        QCOMPARE(dialog.progressCell(row)->progressBar()->text(), QString("OK"));
    }
    // The total progress bar takes the style for a run that ended well.
    QCOMPARE(formChild<QProgressBar>(&dialog, "progress_total")->styleSheet(),
             QString(ZuConversionProgressProgressCell::kChunkOk));
    ZuTestGrab::save(&dialog, "merged");
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"Merged.mp3"});
}

void TestConversionMerge::mergedPartSaysSoInsteadOfItsPath()
{
    // A part had to take a numbered name, which its row told; once the merge has joined and
    // removed it, the row says that instead of pointing at a file that is gone.
    ZuApplication::instance()->settings()->setMergeMethod(0);
    ZuApplication::instance()->settings()->setConversionActionOnEnd(0);
    QVector<ZuMedia *> rows;
    ZuMediaList list(nullptr);
    QVERIFY(addBothSources(list, rows));
    ZuScriptedAsker asker;
    ZuConversionRun run(ZuApplication::instance()->settings(), &asker);
    QVERIFY(run.plan(list, rows, true));
    // The queue pointer is kept after handing it to the dialog, to read the merge task's result
    // later.
    ZuFFHelper::ZuFFAsyncTaskQueue *queue = run.takeQueue();
    // one.mp3 is one.wav's planned output name; writing it while task 0 runs forces a numbered
    // name for that part.
    const QString taken = outPath("one.mp3");
    connect(queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskStateChanged, this,
            [taken](ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                if (p_task->index() == 0 && p_state == ZuFFHelper::Running) {
                    ZuTestFiles::write(taken, "another program's");
                }
            });
    ZuConversionProgressDialog dialog(nullptr, queue);
    QPushButton *close = formButton(&dialog, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), 120000);
    QVERIFY(queue->taskAt(2)->wasSuccessful());
    // one.mp3 is the other program's file; the numbered part was joined into Merged.mp3 and
    // removed.
    QCOMPARE(QDir(m_out).entryList(QDir::Files), (QStringList{"Merged.mp3", "one.mp3"}));
    const QString note = "This file was merged into \"Merged.mp3\" and then removed.";
    QCOMPARE(dialog.statusCell(0)->toolTip(), note);
    QCOMPARE(dialog.progressCell(0)->toolTip(), note);
    // The name column of the tasks table carries its own tooltip, checked apart from the status
    // and progress cells.
    const auto *table = dialog.findChild<QTableWidget *>("tasks");
    QVERIFY(table && table->item(0, 0) && table->item(1, 0));
    QCOMPARE(table->item(0, 0)->toolTip(), note);
    // The part that kept its name had nothing to tell.
    QCOMPARE(dialog.statusCell(1)->toolTip(), QString());
    QCOMPARE(table->item(1, 0)->toolTip(), note);
}

KELVARO_TEST_MAIN(TestConversionMerge)
#include "tst_conversionmerge.moc"
