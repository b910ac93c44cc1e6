// What a stopped, failed or killed conversion leaves in the output folder, with the real
// ffmpeg: never a file under a final name that is not complete, never a changed source or
// earlier file.

#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

#include <QCryptographicHash>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolTip>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTask.h"
#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionProgressStatusCell.h"
#include "conversion/ZuConversionRun.h"
#include "media/ZuMediaList.h"
#include "tests/conversion/ZuFormLookup.h"
#include "tests/conversion/ZuScriptedAsker.h"
#include "tests/support/ZuClosedStandardDescriptors.h"
#include "tests/support/ZuFailingFileCalls.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"
#include "tests/support/ZuTmpfsFolder.h"

namespace {

constexpr int kLongWait = 120000;
const QString kRemovedNote = QStringLiteral("The unfinished output file was removed.");

// Saves the finished dialog and the row's tooltip shown over it, to look at.
void grabWithToolTip(ZuConversionProgressDialog *p_dialog, const QString &p_name)
{
    p_dialog->show();
    QWidget *cell = p_dialog->statusCell(0);
    if (!QTest::qWaitForWindowExposed(p_dialog)) {
        return;
    }
    ZuTestGrab::save(p_dialog, p_name);
    QToolTip::showText(cell->mapToGlobal(QPoint(4, 4)), cell->toolTip(), cell);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            ZuTestGrab::save(widget, p_name + "_tooltip");
        }
    }
    QToolTip::hideText();
}

QByteArray sha256Of(const QString &p_path)
{
    return QCryptographicHash::hash(ZuTestFiles::contentOf(p_path), QCryptographicHash::Sha256).toHex();
}

// The status a row of the progress window reads.
QString statusOf(const ZuConversionProgressDialog *p_dialog, int p_row)
{
    return formChild<QLabel>(p_dialog->statusCell(p_row), "label")->text();
}

QStringList filesIn(const QString &p_folder)
{
    return QDir(p_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The largest unfinished file in the folder.
qint64 largestUnfinished(const QString &p_folder)
{
    qint64 largest = 0;
    for (const QFileInfo &info : QDir(p_folder).entryInfoList({"*.unfinished*"}, QDir::Files)) {
        largest = std::max(largest, info.size());
    }
    return largest;
}

// The ids of the ffmpeg processes whose command line names the text.
QList<qint64> ffmpegProcessesWith(const QString &p_text)
{
    QList<qint64> found;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (number && commandLine.open(QIODevice::ReadOnly)) {
            const QByteArray text = commandLine.readAll();
            if (text.startsWith(QFile::encodeName(ZuTestMedia::ffmpegProgram())) &&
                text.contains(p_text.toUtf8())) {
                found << id;
            }
        }
    }
    return found;
}

// The descriptors of this program that lead to the folder or into it, removed ones included
// (the kernel names those with " (deleted)" after their path).
QStringList descriptorsOn(const QString &p_folder)
{
    QStringList found;
    const QDir descriptors("/proc/self/fd");
    for (const QString &entry :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = ZuClosedStandardDescriptors::linkTarget(descriptors.filePath(entry));
        if (target == p_folder || target == p_folder + " (deleted)" || target.startsWith(p_folder + '/')) {
            found << entry + " " + target;
        }
    }
    return found;
}

// A FAT file system, as on a USB stick, mounted through FUSE; unmounted again however the
// test ends. Names that differ only in case are one file there.
class FatFileSystem
{
public:
    FatFileSystem(const QString &p_image, const QString &p_folder) : m_folder(p_folder)
    {
        QDir().mkpath(m_folder);
        const QString format = QStandardPaths::findExecutable("mkfs.vfat", {"/sbin", "/usr/sbin"});
        const QString mount = QStandardPaths::findExecutable("fusefat");
        if (format.isEmpty() || mount.isEmpty()) {
            m_error = "mkfs.vfat or fusefat is not installed";
            return;
        }
        QFile image(p_image);
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 * 1024 * 1024)) {
            m_error = image.errorString();
            return;
        }
        image.close();
        QProcess formatting;
        formatting.setStandardOutputFile(QProcess::nullDevice());
        formatting.start(format, {"-n", "STICK", p_image});
        if (!formatting.waitForFinished(30000) || formatting.exitCode() != 0) {
            m_error = "mkfs.vfat failed";
            return;
        }
        QProcess mounting;
        mounting.start(mount, {"-o", "rw+", p_image, m_folder});
        mounting.waitForFinished(30000);
        m_mounted = mounting.exitCode() == 0 && QProcess::execute("mountpoint", {"-q", m_folder}) == 0;
        if (!m_mounted) {
            m_error = QString::fromLocal8Bit(mounting.readAllStandardError()).trimmed();
        }
    }
    ~FatFileSystem()
    {
        if (m_mounted) {
            QProcess::execute("fusermount", {"-u", "-z", m_folder});
        }
    }

    // Whether that worked, and why not.
    bool isMounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};

} // namespace

using RunningCall = std::function<void(ZuConversionProgressDialog *, ZuFFHelper::ZuFFAsyncTaskQueue *)>;
using QueueCall = std::function<void(ZuFFHelper::ZuFFAsyncTaskQueue *)>;

class TestConversionOutputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void stoppedRunLeavesNoOutput_data();
    void stoppedRunLeavesNoOutput();
    void fullFileSystemLeavesNoOutput();
    void killedProgramLeavesNoFinishedLookingFile();
    void runUntilKilled();
    void hardLinkedOutputNeverChangesItsSource();
    void removedOutputFolderIsAnError();
    void caseInsensitiveFolderKeepsEveryFile();
    void nameTakenDuringTheRunKeepsBothFiles();
    void lateNumberedNamePassesOverPlannedNames();
    void outputFolderRenamedDuringTheRun();
    void linkedSourceOnACaseInsensitiveFolderStays();
    void numberedNameOfALongNameFits();
    void lateNumberedNameKeepsTheMadeEnding();
    void outputOfALongSourceNameIsShortened();
    void endedRunHoldsNoOutputFolder_data();
    void endedRunHoldsNoOutputFolder();

private:
    // Runs the sources into the folder in a progress dialog; p_beforeStart is called with the
    // queue before it starts, p_whileRunning once every task has started, with the dialog and
    // the queue. The asker answers the overwrite questions; without one, every question is
    // answered Yes. Returns the dialog after the end.
    std::unique_ptr<ZuConversionProgressDialog> run(const QString &p_folder, const QStringList &p_sources,
                                                    const RunningCall &p_whileRunning = {},
                                                    ZuScriptedAsker *p_asker = nullptr,
                                                    const QueueCall &p_beforeStart = {});

    QTemporaryDir m_dir;
    QString m_long;
    QString m_short;
    ZuMediaList m_list{nullptr};
};

void TestConversionOutputs::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
    m_long = m_dir.filePath("long.wav");
    m_short = m_dir.filePath("short.wav");
    // Long enough to be still converting when Stop comes, small at a low sample rate.
    QVERIFY(ZuTestMedia::sine(m_long, 1800, 8000));
    QVERIFY(ZuTestMedia::sine(m_short, 20));
}

void TestConversionOutputs::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

std::unique_ptr<ZuConversionProgressDialog> TestConversionOutputs::run(const QString &p_folder,
                                                                       const QStringList &p_sources,
                                                                       const RunningCall &p_whileRunning,
                                                                       ZuScriptedAsker *p_asker,
                                                                       const QueueCall &p_beforeStart)
{
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setOutputFolder(p_folder);
    settings->setMaxSimultanousRunningConvertTasks(p_sources.size());
    QVector<ZuMedia *> rows;
    for (const QString &source : p_sources) {
        ZuMedia *media = makeMp3Media(source);
        if (!media) {
            return nullptr;
        }
        m_list.insertItem(media, -1);
        rows << media;
    }
    ZuScriptedAsker yes;
    for (int i = 0; i < p_sources.size() + 1; ++i) {
        yes.answers << ZuConversionRunAsker::Yes;
    }
    ZuScriptedAsker &asker = p_asker ? *p_asker : yes;
    ZuConversionRun planned(settings, &asker);
    if (!planned.plan(m_list, rows, false)) {
        qWarning() << "not planned:" << asker.errors << asker.questions;
        return nullptr;
    }
    ZuFFHelper::ZuFFAsyncTaskQueue *queue = planned.takeQueue();
    QSignalSpy ended(queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sAllTasksFinished);
    if (p_beforeStart) {
        p_beforeStart(queue);
    }
    auto dialog = std::make_unique<ZuConversionProgressDialog>(nullptr, queue);
    if (p_whileRunning) {
        const auto allRunning = [queue] {
            for (const ZuFFHelper::ZuFFAsyncTask *task : queue->tasks()) {
                if (task->state() != ZuFFHelper::Running) {
                    return false;
                }
            }
            return true;
        };
        if (!QTest::qWaitFor(allRunning, kLongWait)) {
            qWarning() << "the tasks did not all start";
            return nullptr;
        }
        p_whileRunning(dialog.get(), queue);
    }
    if (ended.isEmpty() && !ended.wait(kLongWait)) {
        for (const ZuFFHelper::ZuFFAsyncTask *task : queue->tasks()) {
            qWarning() << "the run did not end:" << task->outputFileName() << task->state()
                       << task->isPaused() << task->progress();
        }
        return nullptr;
    }
    return dialog;
}

void TestConversionOutputs::stoppedRunLeavesNoOutput_data()
{
    // What is at the output's name before the run, which the user agreed to overwrite.
    QTest::addColumn<QString>("before");
    QTest::newRow("nothing") << "";
    QTest::newRow("an earlier output") << "file";
    // The link is the output folder's entry; the file it leads to is not the user's output.
    QTest::newRow("a link to a file elsewhere") << "link";
}

void TestConversionOutputs::stoppedRunLeavesNoOutput()
{
    QFETCH(QString, before);
    const QString folder = m_dir.filePath("stopped-" + QString(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray bystander = "another earlier output";
    ZuTestFiles::write(folder + "/earlier.mp3", bystander);
    const QByteArray earlier = "the output of an earlier run";
    const QString output = folder + "/long.mp3";
    const QString elsewhere = m_dir.filePath(QString("elsewhere-%1.mp3").arg(QTest::currentDataTag()));
    if (before == "file") {
        ZuTestFiles::write(output, earlier);
    } else if (before == "link") {
        ZuTestFiles::write(elsewhere, earlier);
        QVERIFY(QFile::link(elsewhere, output));
    }
    const QByteArray source = ZuTestFiles::contentOf(m_long);

    qint64 sizeAtStop = 0;
    auto dialog =
        run(folder, {m_long}, [&](ZuConversionProgressDialog *p_dialog, ZuFFHelper::ZuFFAsyncTaskQueue *) {
            // Stop while ffmpeg is well into the file.
            if (!QTest::qWaitFor([&] { return largestUnfinished(folder) > 64 * 1024; }, kLongWait)) {
                qWarning() << "no output grew";
            }
            sizeAtStop = largestUnfinished(folder);
            formButton(p_dialog, "stop")->click();
        });
    QVERIFY(dialog);
    QVERIFY2(sizeAtStop > 0, "the stopped task had written part of its output");
    QStringList left{"earlier.mp3"};
    if (before == "file") {
        QCOMPARE(ZuTestFiles::contentOf(output), earlier);
        left << "long.mp3";
    } else if (before == "link") {
        QVERIFY(QFileInfo(output).isSymLink());
        QCOMPARE(ZuTestFiles::contentOf(elsewhere), earlier);
        left << "long.mp3";
    } else {
        QVERIFY2(!QFile::exists(output), "the stopped task's output never appears");
    }
    QCOMPARE(filesIn(folder), left);
    QCOMPARE(ZuTestFiles::contentOf(folder + "/earlier.mp3"), bystander);
    QVERIFY2(ZuTestFiles::contentOf(m_long) == source, "the source is untouched");
    const QString toolTip = dialog->statusCell(0)->toolTip();
    QVERIFY2(toolTip.startsWith("Task stopped") && toolTip.endsWith(kRemovedNote), qPrintable(toolTip));
    if (before.isEmpty()) {
        grabWithToolTip(dialog.get(), "stopped");
    }
}

void TestConversionOutputs::fullFileSystemLeavesNoOutput()
{
    if (::geteuid() != 0) {
        QSKIP("mounting a small file system for the output needs root");
    }
    const QString folder = m_dir.filePath("full");
    ZuTmpfsFolder fileSystem(folder, "64k");
    if (!fileSystem.isMounted()) {
        QSKIP(qPrintable("no small file system could be mounted: " + fileSystem.error()));
    }
    const QByteArray earlier(8 * 1024, 'e');
    ZuTestFiles::write(folder + "/earlier.mp3", earlier);
    const QByteArray source = ZuTestFiles::contentOf(m_short);

    // 20 s of MP3 do not fit into the 56 KB left; ffmpeg itself exits with 0 here.
    auto dialog = run(folder, {m_short});
    QVERIFY(dialog);
    QVERIFY2(!QFile::exists(folder + "/short.mp3"), "the failed task's output never appears");
    QCOMPARE(filesIn(folder), QStringList{"earlier.mp3"});
    QCOMPARE(ZuTestFiles::contentOf(folder + "/earlier.mp3"), earlier);
    QVERIFY2(ZuTestFiles::contentOf(m_short) == source, "the source is untouched");
    const QString toolTip = dialog->statusCell(0)->toolTip();
    QVERIFY2(toolTip.startsWith("Error: ") && toolTip.contains("No space left on device") &&
                 toolTip.endsWith(kRemovedNote),
             qPrintable(toolTip));
    // ffmpeg names the descriptor it was handed; the user knows the file.
    QVERIFY2(toolTip.contains(folder + "/short.mp3") && !toolTip.contains("/proc/"), qPrintable(toolTip));
    grabWithToolTip(dialog.get(), "full");
}

void TestConversionOutputs::killedProgramLeavesNoFinishedLookingFile()
{
    // A copy of this test program converts two long files and is killed: only files named
    // as unfinished may stay, and its ffmpegs end with it.
    QTemporaryDir work;
    const QString folder = work.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QString second = work.filePath("second.wav");
    QVERIFY(QFile::copy(m_long, second));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVARO_RUN_UNTIL_KILLED", folder);
    environment.insert("KELVARO_RUN_SOURCES", m_long + "\n" + second);
    // The killed copy cannot remove its temporary HOME: keep it inside ours.
    environment.insert("TMPDIR", work.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {"runUntilKilled"});
    QVERIFY(program.waitForStarted(kLongWait));
    QTRY_VERIFY_WITH_TIMEOUT(QDir(folder).entryList({"*.unfinished*"}, QDir::Files).size() == 2 &&
                                 largestUnfinished(folder) > 64 * 1024,
                             kLongWait);
    // ffmpeg is given its output open; the second source names the work folder.
    QVERIFY2(!ffmpegProcessesWith(work.path()).isEmpty(), "the copy's ffmpegs are converting");
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(kLongWait));
    QTRY_VERIFY2_WITH_TIMEOUT(ffmpegProcessesWith(work.path()).isEmpty(), "ffmpeg dies with the program",
                              kLongWait);
    QCOMPARE(filesIn(folder), (QStringList{"long.unfinished.mp3", "second.unfinished.mp3"}));
}

void TestConversionOutputs::runUntilKilled()
{
    const QString folder = qEnvironmentVariable("KELVARO_RUN_UNTIL_KILLED");
    if (folder.isEmpty()) {
        QSKIP("only run as the program that killedProgramLeavesNoFinishedLookingFile kills");
    }
    run(folder, qEnvironmentVariable("KELVARO_RUN_SOURCES").split('\n'),
        [](ZuConversionProgressDialog *, ZuFFHelper::ZuFFAsyncTaskQueue *) { QTest::qWait(600000); });
}

void TestConversionOutputs::hardLinkedOutputNeverChangesItsSource()
{
    // The output folder holds a hard link to the source under the output's name: it is
    // the source, so the output gets a numbered name without a question.
    const QString sources = m_dir.filePath("linked-src");
    const QString folder = m_dir.filePath("linked-out");
    QVERIFY(QDir().mkpath(sources));
    QVERIFY(QDir().mkpath(folder));
    const QString source = sources + "/d.mp3";
    QVERIFY(ZuTestMedia::sine(source, 2));
    QCOMPARE(::link(QFile::encodeName(source).constData(), QFile::encodeName(folder + "/d.mp3").constData()),
             0);
    const QByteArray before = sha256Of(source);

    auto dialog = run(folder, {source});
    QVERIFY(dialog);
    QCOMPARE(statusOf(dialog.get(), 0), QString("Done"));
    QCOMPARE(sha256Of(source), before);
    QCOMPARE(sha256Of(folder + "/d.mp3"), before);
    QCOMPARE(filesIn(folder), (QStringList{"d.mp3", "d_1.mp3"}));
    QVERIFY(QFileInfo(folder + "/d_1.mp3").size() > 0);
}

void TestConversionOutputs::removedOutputFolderIsAnError()
{
    const QString folder = m_dir.filePath("removed");
    QVERIFY(QDir().mkpath(folder));
    auto dialog = run(folder, {m_long}, [&](ZuConversionProgressDialog *, ZuFFHelper::ZuFFAsyncTaskQueue *) {
        if (!QTest::qWaitFor([&] { return largestUnfinished(folder) > 64 * 1024; }, kLongWait)) {
            qWarning() << "no output grew";
        }
        QVERIFY(QDir(folder).removeRecursively());
    });
    QVERIFY(dialog);
    QVERIFY(!QFile::exists(folder));
    const QString toolTip = dialog->statusCell(0)->toolTip();
    QVERIFY2(toolTip.startsWith("Error: The output file was removed while it was written."),
             qPrintable(toolTip));
    QCOMPARE(statusOf(dialog.get(), 0), QString("Error"));
}

void TestConversionOutputs::caseInsensitiveFolderKeepsEveryFile()
{
    QTemporaryDir work;
    const QString stick = work.filePath("stick");
    FatFileSystem fileSystem(work.filePath("stick.img"), stick);
    if (!fileSystem.isMounted()) {
        QSKIP(qPrintable("no FAT file system could be mounted: " + fileSystem.error()));
    }
    // Two recordings whose names differ in case only, and an MP3 converted in its own folder.
    QVERIFY(QDir().mkpath(stick + "/a") && QDir().mkpath(stick + "/b") && QDir().mkpath(stick + "/out"));
    QVERIFY(ZuTestMedia::sine(stick + "/a/Intro.wav", 2, 8000));
    QVERIFY(ZuTestMedia::sine(stick + "/b/intro.wav", 3, 8000));
    QVERIFY(ZuTestMedia::sine(stick + "/out/Song.MP3", 1, 8000));
    const QByteArray song = sha256Of(stick + "/out/Song.MP3");

    auto dialog =
        run(stick + "/out", {stick + "/a/Intro.wav", stick + "/b/intro.wav", stick + "/out/Song.MP3"});
    QVERIFY(dialog);
    for (int row = 0; row < 3; ++row) {
        QVERIFY2(statusOf(dialog.get(), row) == "Done", qPrintable(dialog->statusCell(row)->toolTip()));
    }
    QCOMPARE(filesIn(stick + "/out"), (QStringList{"Intro.mp3", "Song.MP3", "Song_1.mp3", "intro_1.mp3"}));
    QCOMPARE(sha256Of(stick + "/out/Song.MP3"), song);
    QVERIFY(QFileInfo(stick + "/out/Intro.mp3").size() > 0);
    QVERIFY(QFileInfo(stick + "/out/intro_1.mp3").size() > QFileInfo(stick + "/out/Intro.mp3").size());
}

void TestConversionOutputs::nameTakenDuringTheRunKeepsBothFiles()
{
    // Another program writes the output's name while the file converts: the finished file
    // takes the next free numbered name, and its row says so.
    const QString folder = m_dir.filePath("taken");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray meanwhile = "written by another program meanwhile";
    auto dialog = run(folder, {m_long}, [&](ZuConversionProgressDialog *, ZuFFHelper::ZuFFAsyncTaskQueue *) {
        ZuTestFiles::write(folder + "/long.mp3", meanwhile);
    });
    QVERIFY(dialog);
    QCOMPARE(statusOf(dialog.get(), 0), QString("Done"));
    QCOMPARE(ZuTestFiles::contentOf(folder + "/long.mp3"), meanwhile);
    QCOMPARE(filesIn(folder), (QStringList{"long.mp3", "long_1.mp3"}));
    QVERIFY(QFileInfo(folder + "/long_1.mp3").size() > 64 * 1024);
    const auto *table = dialog->findChild<QTableWidget *>("tasks");
    QVERIFY(table && table->item(0, 0));
    QCOMPARE(table->item(0, 0)->toolTip(), folder + "/long_1.mp3");
    const QString toolTip = dialog->statusCell(0)->toolTip();
    QVERIFY2(toolTip.contains("\"long.mp3\"") && toolTip.contains("\"long_1.mp3\""), qPrintable(toolTip));
    grabWithToolTip(dialog.get(), "taken");
}

void TestConversionOutputs::lateNumberedNamePassesOverPlannedNames()
{
    // "a.mp3" appears while a.wav converts, and a_1.wav has not ended yet: the name a.wav's
    // file takes then is not the one planned for a_1.wav.
    const QString sources = m_dir.filePath("planned-sources");
    const QString folder = m_dir.filePath("planned");
    QVERIFY(QDir().mkpath(sources) && QDir().mkpath(folder));
    QVERIFY(QFile::copy(m_long, sources + "/a.wav"));
    QVERIFY(QFile::copy(m_short, sources + "/a_1.wav"));
    const QByteArray meanwhile = "written by another program meanwhile";
    const auto inOrder = [&](ZuFFHelper::ZuFFAsyncTaskQueue *p_queue) {
        // Another program writes "a.mp3" once a.wav converts; a_1.wav converts after it.
        ZuFFHelper::ZuFFAsyncTask *first = p_queue->taskAt(0);
        connect(first, &ZuFFHelper::ZuFFAsyncTask::sStateChanged, first,
                [&](ZuFFHelper::ZuFFAsyncTask *, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                    if (p_state == ZuFFHelper::Running) {
                        ZuTestFiles::write(folder + "/a.mp3", meanwhile);
                    }
                });
        p_queue->taskAt(1)->addDependency(first);
    };
    auto dialog = run(folder, {sources + "/a.wav", sources + "/a_1.wav"}, {}, nullptr, inOrder);
    QVERIFY(dialog);
    QCOMPARE(statusOf(dialog.get(), 0), QString("Done"));
    QCOMPARE(statusOf(dialog.get(), 1), QString("Done"));
    QCOMPARE(filesIn(folder), (QStringList{"a.mp3", "a_1.mp3", "a_2.mp3"}));
    QCOMPARE(ZuTestFiles::contentOf(folder + "/a.mp3"), meanwhile);
    QCOMPARE(qRound(ZuTestRun::durationOf(folder + "/a_1.mp3")), 20);
    QCOMPARE(qRound(ZuTestRun::durationOf(folder + "/a_2.mp3")), 1800);
    QVERIFY2(dialog->statusCell(1)->toolTip().isEmpty(), qPrintable(dialog->statusCell(1)->toolTip()));
}

void TestConversionOutputs::outputFolderRenamedDuringTheRun()
{
    // The user renames the output folder while the file converts: it is named in that
    // folder all the same, and its row says where it is now.
    const QString folder = m_dir.filePath("before-renaming");
    const QString renamed = m_dir.filePath("renamed");
    QVERIFY(QDir().mkpath(folder));
    auto dialog = run(folder, {m_long}, [&](ZuConversionProgressDialog *, ZuFFHelper::ZuFFAsyncTaskQueue *) {
        QVERIFY(QDir().rename(folder, renamed));
    });
    QVERIFY(dialog);
    QCOMPARE(statusOf(dialog.get(), 0), QString("Done"));
    QCOMPARE(filesIn(renamed), QStringList{"long.mp3"});
    QVERIFY(QFileInfo(renamed + "/long.mp3").size() > 64 * 1024);
    QVERIFY(!QFile::exists(folder));
    const auto *table = dialog->findChild<QTableWidget *>("tasks");
    QVERIFY(table && table->item(0, 0));
    QCOMPARE(table->item(0, 0)->toolTip(), renamed + "/long.mp3");
    const QString toolTip = dialog->statusCell(0)->toolTip();
    QVERIFY2(toolTip.contains("renamed or moved") && toolTip.contains(renamed + "/long.mp3"),
             qPrintable(toolTip));
    grabWithToolTip(dialog.get(), "renamed");
}

void TestConversionOutputs::linkedSourceOnACaseInsensitiveFolderStays()
{
    // The source is a link whose target differs in case from the output planned in the
    // stick's folder; there each spelling has an inode of its own, so only the name the link
    // resolves to tells that the output would be the source.
    QTemporaryDir work;
    const QString stick = work.filePath("stick");
    FatFileSystem fileSystem(work.filePath("stick.img"), stick);
    if (!fileSystem.isMounted()) {
        QSKIP(qPrintable("no FAT file system could be mounted: " + fileSystem.error()));
    }
    // The stick's root lists its label too: a folder on it holds only what the test makes.
    const QString music = stick + "/music";
    QVERIFY(QDir().mkpath(music));
    QVERIFY(ZuTestMedia::sine(music + "/Song.mp3", 1, 8000));
    const QByteArray song = sha256Of(music + "/Song.mp3");
    QVERIFY(QDir().mkpath(work.filePath("t")));
    QVERIFY(QFile::link(music + "/Song.mp3", work.filePath("t/song.mp3")));

    ZuScriptedAsker asker;
    asker.answers << ZuConversionRunAsker::Yes;
    auto dialog = run(music, {work.filePath("t/song.mp3")}, {}, &asker);
    QVERIFY(dialog);
    QVERIFY2(asker.questions.isEmpty(), qPrintable(asker.questions.join(", ")));
    QVERIFY2(statusOf(dialog.get(), 0) == "Done", qPrintable(dialog->statusCell(0)->toolTip()));
    QCOMPARE(sha256Of(music + "/Song.mp3"), song);
    QCOMPARE(filesIn(music), (QStringList{"Song.mp3", "song_1.mp3"}));
    QVERIFY(QFileInfo(music + "/song_1.mp3").size() > 0);
}

void TestConversionOutputs::numberedNameOfALongNameFits()
{
    // A 251-byte name is taken and the user keeps that file: "_1" would make 257 bytes,
    // which the folder refuses only after the whole conversion.
    const QString folder = m_dir.filePath("long-names");
    QVERIFY(QDir().mkpath(folder));
    const QString name(251, 'x');
    const QString source = m_dir.filePath(name + ".wav");
    QVERIFY(QFile::copy(m_short, source));
    ZuTestFiles::write(folder + "/" + name + ".mp3", "kept");

    ZuScriptedAsker asker;
    asker.answers << ZuConversionRunAsker::No;
    auto dialog = run(folder, {source}, {}, &asker);
    QVERIFY(dialog);
    QCOMPARE(asker.questions, QStringList{name + ".mp3"});
    QVERIFY2(statusOf(dialog.get(), 0) == "Done", qPrintable(dialog->statusCell(0)->toolTip()));
    const QString numbered = QString(249, 'x') + "_1.mp3";
    QCOMPARE(filesIn(folder), (QStringList{numbered, name + ".mp3"}));
    QCOMPARE(ZuTestFiles::contentOf(folder + "/" + name + ".mp3"), QByteArray("kept"));
    QVERIFY(QFileInfo(folder + "/" + numbered).size() > 0);
}

void TestConversionOutputs::lateNumberedNameKeepsTheMadeEnding()
{
    // A clip's name of 255 bytes is written by another program while the clip converts: the
    // free numbered name the file takes shortens the part from the source and keeps the
    // ending "_Clip 2" whole, as the numbered names of the planning do.
    const QString folder = m_dir.filePath("late-ending");
    QVERIFY(QDir().mkpath(folder));
    const QString base(244, 'z');
    const QString taken = base + "_Clip 2.mp3";
    QCOMPARE(taken.size(), 255);
    ZuMedia *media = makeMp3Media(m_short);
    QVERIFY(media);
    QVERIFY(media->setMadeOutputName(base, "_Clip 2"));
    m_list.insertItem(media, -1);
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setOutputFolder(folder);
    ZuScriptedAsker asker;
    ZuConversionRun planned(settings, &asker);
    QVERIFY(planned.plan(m_list, {media}, false));
    ZuFFHelper::ZuFFAsyncTaskQueue *queue = planned.takeQueue();
    connect(queue->taskAt(0), &ZuFFHelper::ZuFFAsyncTask::sStateChanged, this,
            [&](ZuFFHelper::ZuFFAsyncTask *, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                if (p_state == ZuFFHelper::Running) {
                    ZuTestFiles::write(folder + "/" + taken, "written by another program meanwhile");
                }
            });
    ZuConversionProgressDialog dialog(nullptr, queue);
    QTRY_VERIFY_WITH_TIMEOUT(!formButton(&dialog, "close")->isHidden(), kLongWait);
    QVERIFY2(statusOf(&dialog, 0) == "Done", qPrintable(dialog.statusCell(0)->toolTip()));
    const QString numbered = base.chopped(2) + "_Clip 2_1.mp3";
    QStringList files = filesIn(folder);
    files.sort();
    QStringList expected{taken, numbered};
    expected.sort();
    QCOMPARE(files, expected);
    QVERIFY(QFileInfo(folder + "/" + numbered).size() > 0);
}

void TestConversionOutputs::outputOfALongSourceNameIsShortened()
{
    // A source name of 255 bytes gives a 256-byte output name; the name came from the
    // source, so it loses its last character rather than refusing the start.
    const QString folder = m_dir.filePath("long-source");
    QVERIFY(QDir().mkpath(folder));
    const QString base(252, 'y');
    const QString made = m_dir.filePath("made.wav");
    QVERIFY(ZuTestMedia::sine(made, 2));
    const QString source = m_dir.filePath(base + ".wa");
    QVERIFY(QFile::rename(made, source));

    ZuScriptedAsker asker;
    auto dialog = run(folder, {source}, {}, &asker);
    QVERIFY(dialog);
    QVERIFY2(statusOf(dialog.get(), 0) == "Done", qPrintable(dialog->statusCell(0)->toolTip()));
    const QString shortened = base.chopped(1);
    QCOMPARE(asker.renamed, QStringList{shortened});
    QCOMPARE(filesIn(folder), QStringList{shortened + ".mp3"});
    QVERIFY(QFileInfo(folder + "/" + shortened + ".mp3").size() > 0);
}

void TestConversionOutputs::endedRunHoldsNoOutputFolder_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("firstReason");
    QTest::newRow("every file in place") << "" << QStringList{"Done", "Done"} << "";
    QTest::newRow("a file kept under its unfinished name")
        << "no link or rename" << QStringList{"Error", "Error"}
        << "Error: The output file could not be given its name.";
    QTest::newRow("a file removed while it was written")
        << "file removed" << QStringList{"Error", "Done"}
        << "Error: The output file was removed while it was written.";
    QTest::newRow("the folder removed while a file was written")
        << "folder removed" << QStringList{"Error", "Error"}
        << "Error: The output file was removed while it was written.";
}

void TestConversionOutputs::endedRunHoldsNoOutputFolder()
{
    // While the window of an ended run is open, nothing of the program holds the output
    // folder or a file in it, however its rows ended: a stick can be unmounted, and a
    // removed folder or file is really gone.
    QFETCH(QString, what);
    QFETCH(QStringList, statuses);
    QFETCH(QString, firstReason);
    const QString folder =
        QFileInfo(m_dir.filePath("held " + QString(QTest::currentDataTag()))).absoluteFilePath();
    QVERIFY(QDir().mkpath(folder));
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setOutputFolder(folder);
    settings->setMaxSimultanousRunningConvertTasks(1);
    QVector<ZuMedia *> rows;
    for (const QString &source : {m_short, m_dir.filePath("short2.wav")}) {
        if (!QFile::exists(source)) {
            QVERIFY(QFile::copy(m_short, source));
        }
        ZuMedia *media = makeMp3Media(source);
        QVERIFY(media);
        m_list.insertItem(media, -1);
        rows << media;
    }
    ZuScriptedAsker asker;
    // The window's run lives as long as its window, as on the main window.
    ZuConversionRun planned(settings, &asker);
    QVERIFY(planned.plan(m_list, rows, false));
    ZuFFHelper::ZuFFAsyncTaskQueue *queue = planned.takeQueue();
    const auto reset = qScopeGuard([] { ZuFailingFileCalls::reset(); });
    if (what == "no link or rename") {
        ZuFailingFileCalls::linkOpenFileError = EIO;
        ZuFailingFileCalls::renameError = EIO;
    }
    // Once ffmpeg runs, before it can have ended.
    ZuFFHelper::ZuFFAsyncTask *first = queue->taskAt(0);
    connect(first, &ZuFFHelper::ZuFFAsyncTask::sStateChanged, this,
            [&](ZuFFHelper::ZuFFAsyncTask *p_task, ZuFFHelper::ZuFFAsyncTaskState p_state) {
                if (p_state != ZuFFHelper::Running) {
                    return;
                }
                if (what == "file removed") {
                    QFile::remove(p_task->unfinishedOutputPath());
                } else if (what == "folder removed") {
                    QDir(folder).removeRecursively();
                }
            });
    QStringList heldWhileRunning;
    connect(queue, &ZuFFHelper::ZuFFAsyncTaskQueue::sTaskFinished, this,
            [&](ZuFFHelper::ZuFFAsyncTask *p_task) {
                if (p_task->index() == 0) {
                    heldWhileRunning = descriptorsOn(folder);
                }
            });
    ZuConversionProgressDialog dialog(nullptr, queue);
    QTRY_VERIFY_WITH_TIMEOUT(!formButton(&dialog, "close")->isHidden(), kLongWait);
    QCOMPARE((QStringList{statusOf(&dialog, 0), statusOf(&dialog, 1)}), statuses);
    const QString reason = dialog.statusCell(0)->toolTip();
    QVERIFY2(firstReason.isEmpty() ? reason.isEmpty() : reason.startsWith(firstReason), qPrintable(reason));
    QVERIFY2(!heldWhileRunning.isEmpty(), "the run holds its folder while it goes on");
    QCOMPARE(descriptorsOn(folder), QStringList());

    const auto *table = dialog.findChild<QTableWidget *>("tasks");
    QVERIFY(table && table->item(0, 0));
    if (what.isEmpty()) {
        QCOMPARE(filesIn(folder), (QStringList{"short.mp3", "short2.mp3"}));
    } else if (what == "no link or rename") {
        // The conversion is under its unfinished name, and the row's name says so rather
        // than naming a file that is not there.
        QCOMPARE(filesIn(folder), (QStringList{"short.unfinished.mp3", "short2.unfinished.mp3"}));
        QCOMPARE(table->item(0, 0)->toolTip(), folder + "/short.unfinished.mp3");
        QVERIFY2(reason.contains("kept as \"" + folder + "/short.unfinished.mp3\""), qPrintable(reason));
    } else if (what == "file removed") {
        QCOMPARE(filesIn(folder), QStringList{"short2.mp3"});
    } else {
        // The second file finds no folder to go into, and its row says so of the folder.
        QVERIFY(!QFileInfo::exists(folder));
        const QString second = dialog.statusCell(1)->toolTip();
        QVERIFY2(second.contains("The output folder \"" + folder + "\" was removed during the run") &&
                     !second.contains(".unfinished.mp3"),
                 qPrintable(second));
    }
}

KELVARO_TEST_MAIN(TestConversionOutputs)
#include "tst_conversionoutputs.moc"
