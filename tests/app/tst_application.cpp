/*
 * Checks the application object's start-up and end: the folders it creates, how long SDL and the
 * settings live, the handling of SIGTERM, when the single-instance lock is held, and how the end
 * waits for workers of the global thread pool. Some tests run the application in-process through
 * ZuTestRun::runProgram. Others start a copy of this test binary with one test name and a marker
 * environment variable; the child's endWhileAWorkerRuns or endWhileAWorkerHangs sets up a worker
 * and returns, so the worker meets the end of the child's own application object. Those child-only
 * tests skip when the variable is absent. The remaining tests start the built program itself in a
 * temporary home, then check exit codes, lock holders and the files it leaves.
 */
#include <atomic>
#include <csignal>

#include <unistd.h>

#include <SDL.h>

#include <QDomDocument>
#include <QMainWindow>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "platform/ZuSingleInstance.h"
#include "player/VideoState.h"
#include "tests/support/ZuClosedStandardDescriptors.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestProgram.h"
#include "tests/support/ZuTestRun.h"

namespace {

// The main thread sleeps: in the end of the application object, it waits.
bool mainThreadSleeps()
{
    // The main thread's task id equals the process id. The state letter follows ") " after the
    // command name; the name may itself contain ')' or spaces, hence lastIndexOf. "S" is an
    // interruptible sleep. An unreadable file gives an empty line, so end is -1 and the result is
    // false.
    QFile stat(QString("/proc/self/task/%1/stat").arg(::getpid()));
    const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
    const int end = line.lastIndexOf(')');
    return end >= 0 && line.mid(end + 2, 1) == "S";
}

bool terminationHasDefaultHandling()
{
    // A null new action makes sigaction only report the current one. The result is true only while
    // SIGTERM has the default action, that is, while no handler is installed.
    struct sigaction action = {};
    return ::sigaction(SIGTERM, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
}

// A copy of this test program that runs endWhileAWorkerHangs in the home: the program's
// locks are taken there, and a worker of the global pool never returns.
void startWithAHungWorker(QProcess &p_program, const QString &p_home, const QString &p_temporary,
                          const QString &p_waitLimitMs)
{
    QProcessEnvironment environment = ZuTestProgram::programEnvironment(p_home);
    // The child checks this variable and otherwise skips; the value is the home in which it takes
    // its locks.
    environment.insert("KELVARO_TEST_HUNG_WORKER", p_home);
    environment.insert("KELVARO_TEST_WAIT_LIMIT_MS", p_waitLimitMs);
    // The copy's own temporary home, which an end without the destructors leaves behind.
    environment.insert("TMPDIR", p_temporary);
    p_program.setProcessEnvironment(environment);
    // Runs only that one test function in the child.
    p_program.start(QCoreApplication::applicationFilePath(), {"endWhileAWorkerHangs"});
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void startUpCreatesFolders();
    void documentsFolderDropsTheLastDot();
    void sdlFailureWarnsAndEnds();
    void mainWindowGoesBeforeSharedObjects();
    void terminationSignalClosesDialogsAndShutsDown();
    void lockIsHeldUntilTheSettingsAreWritten();
    void lockOutlastsTheLastWorker();
    void endWhileAWorkerRuns();
    void hungWorkerHoldsTheEndOnlyForTheBound();
    void sigtermEndsTheWaitForAHungWorker();
    void endWhileAWorkerHangs();
    void programCreatesItsFoldersAndEndsCleanlyOnSigterm();
    void programStartedWithoutStandardStreamsGivesThemTheNullDevice();
    void programStartsPastHostileFiles_data();
    void programStartsPastHostileFiles();
    void noDisplayEndsWithOneClearLine();
};

void TestApplication::startUpCreatesFolders()
{
    auto *app = ZuApplication::instance();
    // The test home gives paths derived from the application name, tst_application.
    QVERIFY(app->startUp());
    const QString home = QDir::homePath();
    QCOMPARE(app->appDataPath(), home + "/.local/share/tst_application");
    QCOMPARE(app->documentsPath(), home + "/Documents/tst_application");
    QVERIFY(QFileInfo(app->appDataPath()).isDir());
    QVERIFY(QFileInfo(app->documentsFilePath("snapshots")).isDir());
    QVERIFY(QFileInfo(app->documentsFilePath("output")).isDir());
    QCOMPARE(app->appDataFilePath("settings.xml"), home + "/.local/share/tst_application/settings.xml");
    // Start-up brings up SDL's video, audio and timer parts and the audio device mutex; shutDown
    // quits SDL completely (SDL_WasInit(0) is 0), removes the mutex, and deletes the settings
    // after writing their file.
    QVERIFY(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0);
    QVERIFY(ZuFFVideoPlayer::VideoState::audioDeviceMutexExists());
    QVERIFY(app->settings());
    QCOMPARE(app->settings()->filePath(), app->appDataFilePath("settings.xml"));
    app->shutDown();
    QVERIFY(!app->settings());
    QVERIFY(QFile::exists(app->appDataFilePath("settings.xml")));
    QCOMPARE(SDL_WasInit(0), 0u);
    QVERIFY(!ZuFFVideoPlayer::VideoState::audioDeviceMutexExists());
}

void TestApplication::documentsFolderDropsTheLastDot()
{
    auto *app = ZuApplication::instance();
    // The override's last folder name is "kel.va.ro". The documents folder takes that name with
    // its last dot part dropped, "kel.va". The override is cleared before the checks, so later
    // tests use the default folders again.
    app->setAppDataPathOverride(QDir::homePath() + "/deep/new/kel.va.ro");
    QVERIFY(app->startUp());
    app->shutDown();
    app->setAppDataPathOverride(QString());
    QCOMPARE(app->documentsPath(), QDir::homePath() + "/Documents/kel.va");
    QVERIFY(QFileInfo(QDir::homePath() + "/deep/new/kel.va.ro").isDir());
    QVERIFY(QFileInfo(QDir::homePath() + "/Documents/kel.va/output").isDir());
}

void TestApplication::sdlFailureWarnsAndEnds()
{
    const QByteArray driver = qgetenv("SDL_VIDEODRIVER");
    // An unknown video driver makes SDL's start-up fail; the old value is put back right after the
    // run.
    qputenv("SDL_VIDEODRIVER", "no-such-driver");
    auto *app = ZuApplication::instance();
    const QString folder = QDir::homePath() + "/sdl-failure";
    app->setAppDataPathOverride(folder);
    ZuModalAnswerer answerer;
    // Answers the error box with Ok, so the modal dialog does not block the run.
    answerer.answerMessageBox(QMessageBox::Ok);
    const int result = ZuTestRun::runProgram(app);
    qputenv("SDL_VIDEODRIVER", driver);
    app->setAppDataPathOverride(QString());
    QVERIFY(!app->settings());
    QVERIFY2(!QFile::exists(folder + "/settings.xml"), "a failed start-up saves nothing");

    // A failed start returns -1 after exactly one error box, saves no settings and leaves SDL's
    // video down.
    QCOMPARE(result, -1);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().title, QString("Error"));
    QCOMPARE(answerer.seen().first().text, QString("Could not initialize SDL."));
    QCOMPARE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

void TestApplication::mainWindowGoesBeforeSharedObjects()
{
    bool windowSeen = false;
    bool sdlAliveAtWindowEnd = false;
    bool settingsAliveAtWindowEnd = false;
    // Runs once the event loop has started and closes the visible main window. The destroyed
    // handler records whether SDL and the settings still existed when the window ended.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<ZuMainWindow *>(widget)) {
                windowSeen = window->isVisible();
                connect(window, &QObject::destroyed, this, [&] {
                    sdlAliveAtWindowEnd = SDL_WasInit(SDL_INIT_VIDEO) != 0;
                    settingsAliveAtWindowEnd = ZuApplication::instance()->settings() != nullptr;
                });
                window->close();
            }
        }
    });
    QCOMPARE(ZuTestRun::runProgram(ZuApplication::instance()), 0);
    QVERIFY(windowSeen);
    QVERIFY(sdlAliveAtWindowEnd);
    QVERIFY(settingsAliveAtWindowEnd);
    QVERIFY(!ZuApplication::instance()->settings());
    QCOMPARE(SDL_WasInit(0), 0u);
}

void TestApplication::terminationSignalClosesDialogsAndShutsDown()
{
    auto *app = ZuApplication::instance();
    const QString folder = QDir::homePath() + "/terminated";
    app->setAppDataPathOverride(folder);
    bool dialogReturned = false;
    // The box runs its own nested event loop. SIGTERM is raised 100 ms into it; the application
    // must close the dialog so exec returns, and then run its normal shutdown with result 0.
    QTimer::singleShot(0, this, [&] {
        QMessageBox box(QMessageBox::Question, "Question", "Still there?",
                        QMessageBox::Yes | QMessageBox::No);
        QTimer::singleShot(100, this, [] { raise(SIGTERM); });
        box.exec();
        dialogReturned = true;
    });
    const int result = ZuTestRun::runProgram(app);
    app->setAppDataPathOverride(QString());
    QCOMPARE(result, 0);
    QVERIFY2(dialogReturned, "the open dialog is closed, so its caller goes on");
    QVERIFY2(QFile::exists(folder + "/settings.xml"), "the normal shutdown saves the settings");
    QCOMPARE(SDL_WasInit(0), 0u);
}

void TestApplication::lockIsHeldUntilTheSettingsAreWritten()
{
    auto *app = ZuApplication::instance();
    const QString folder = QDir::homePath() + "/held-to-the-end";
    const QString lockFile = folder + "/" + ZuSingleInstance::lockFileName();
    app->setAppDataPathOverride(folder);
    bool settingsWritten = false;
    qint64 holderOnceWritten = 0;
    QTimer::singleShot(0, this, [&] {
        // The settings object is destroyed after its file is written; at that moment the file's
        // existence and the kernel lock holder are recorded.
        connect(app->settings(), &QObject::destroyed, this, [&] {
            settingsWritten = QFile::exists(folder + "/settings.xml");
            holderOnceWritten = ZuTestProgram::kernelLockHolder(lockFile);
        });
        QApplication::closeAllWindows();
    });
    const int result = ZuTestRun::runProgram(app);
    app->setAppDataPathOverride(QString());
    QCOMPARE(result, 0);
    QVERIFY(settingsWritten);
    // A second instance let in before this one has written its files would read the old ones,
    // and whichever ends last would write over the other's.
    QCOMPARE(holderOnceWritten, QCoreApplication::applicationPid());
    QVERIFY(QFile::exists(folder + "/convert_presets.xml"));
    // After the run, the lock is still held by this process; only ZuSingleInstance::release, as
    // called by the end of the application object, lets it go, after which the holder reads 0.
    QCOMPARE(ZuTestProgram::kernelLockHolder(lockFile), QCoreApplication::applicationPid());
    // What the end of the application object does.
    ZuSingleInstance::release();
    QCOMPARE(ZuTestProgram::kernelLockHolder(lockFile), 0);
}

void TestApplication::lockOutlastsTheLastWorker()
{
    // A copy of this test program ends while a worker of the global pool, as a conversion's
    // that still gives its file a name, runs on.
    QTemporaryDir folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVARO_TEST_LAST_WORKER", folder.path());
    program.setProcessEnvironment(environment);
    // The child runs only endWhileAWorkerRuns; its worker writes "held" or "gone" into the
    // temporary folder.
    program.start(QCoreApplication::applicationFilePath(), {"endWhileAWorkerRuns"});
    QVERIFY(program.waitForFinished(60000));
    // On failure, the message shows how the child ended and what it printed.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(ZuTestProgram::howItEnded(program) +
                        QString::fromLocal8Bit(program.readAllStandardOutput())));
    QCOMPARE(ZuTestFiles::contentOf(folder.filePath("lock at the worker's end")), QByteArray("held"));
}

void TestApplication::endWhileAWorkerRuns()
{
    const QString folder = qEnvironmentVariable("KELVARO_TEST_LAST_WORKER");
    if (folder.isEmpty()) {
        QSKIP("only run as the program that lockOutlastsTheLastWorker starts");
    }
    // Expects no other process to hold this folder's lock; the worker below then expects this
    // process's pid as the holder.
    QVERIFY(!ZuSingleInstance::isHeldByAnotherInstance(folder));
    auto *app = ZuApplication::instance();
    // The end of the application object deletes the settings before it lets anything go.
    app->setSettings(new ZuAppSettings(folder + "/settings.xml"));
    // Static, so the capture-less lambda on the next line can set it from the main thread while
    // the worker reads it from its own thread.
    static std::atomic<bool> ending{false};
    connect(app->settings(), &QObject::destroyed, app, [] { ending = true; });
    const QString lockFile = folder + "/" + ZuSingleInstance::lockFileName();
    // The test function returns at once. The worker waits until the end has deleted the settings
    // and the main thread has gone to sleep waiting, then records whether the lock is still held.
    QThreadPool::globalInstance()->start([folder, lockFile] {
        while (!ending) {
            QThread::msleep(1);
        }
        // Once the main thread sleeps it waits, for this worker or for what comes after.
        while (!mainThreadSleeps()) {
            QThread::msleep(1);
        }
        const bool held = ZuTestProgram::kernelLockHolder(lockFile) == ::getpid();
        ZuTestFiles::write(folder + "/lock at the worker's end", held ? "held" : "gone");
    });
}

void TestApplication::hungWorkerHoldsTheEndOnlyForTheBound()
{
    QTemporaryDir home;
    QTemporaryDir temporary;
    QProcess program;
    // A 2000 ms bound on the wait for workers; the child's worker never returns, so the end must
    // give up after 2 s.
    startWithAHungWorker(program, home.path(), temporary.path(), "2000");
    QVERIFY2(program.waitForFinished(60000), "the end waits for a worker that never returns");
    const QString output = QString::fromLocal8Bit(program.readAllStandardError());
    // Giving up is a normal exit with kExitWorkerLeft. The failure message shows the code, whether
    // it crashed, and standard error.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit &&
                 program.exitCode() == ZuApplication::kExitWorkerLeft,
             qPrintable(QString("ended with %1 (%2): %3")
                            .arg(program.exitCode())
                            .arg(program.exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
                            .arg(output)));
    QVERIFY2(output.contains("a converted file was still being given its name after 2 s; ending without "
                             "waiting for it"),
             qPrintable(output));
    // Neither lock has a holder once the child has ended.
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::programLockFile(home.path())), 0);
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::runtimeLockFile(home.path())), 0);

    // The next start in that home runs and holds both locks.
    QProcess next;
    // Returns an empty string when the new program started and holds the lock; the runtime lock's
    // holder must then become its pid.
    const QString holding = ZuTestProgram::startHoldingTheLock(next, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_COMPARE_WITH_TIMEOUT(ZuTestProgram::kernelLockHolder(ZuTestProgram::runtimeLockFile(home.path())),
                              next.processId(), 20000);
    const QString ended = ZuTestProgram::endProgram(next);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::sigtermEndsTheWaitForAHungWorker()
{
    QTemporaryDir home;
    QTemporaryDir temporary;
    QProcess program;
    // The program's own bound, far beyond the end that SIGTERM brings.
    startWithAHungWorker(program, home.path(), temporary.path(), QString());
    // The worker writes "waited for" only once SIGTERM has its default handling and the main
    // thread sleeps; if the child ends first, the next check reports how.
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(home.filePath("waited for")) ||
                                  program.state() == QProcess::NotRunning,
                              "the end never waits with the default handling of SIGTERM back", 60000);
    QVERIFY2(program.state() == QProcess::Running, qPrintable(ZuTestProgram::howItEnded(program)));
    // With the default action, SIGTERM kills the child, so Qt reports CrashExit.
    program.terminate();
    QVERIFY2(program.waitForFinished(60000), "SIGTERM did not end the wait");
    // A bound that ran out would have ended it normally, with its own status.
    QVERIFY2(program.exitStatus() == QProcess::CrashExit, qPrintable(ZuTestProgram::howItEnded(program)));
    // The kernel releases both locks when the process dies.
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::programLockFile(home.path())), 0);
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::runtimeLockFile(home.path())), 0);
}

void TestApplication::endWhileAWorkerHangs()
{
    const QString home = qEnvironmentVariable("KELVARO_TEST_HUNG_WORKER");
    if (home.isEmpty()) {
        QSKIP("only run as the program that the hung-worker tests start");
    }
    // The program's runtime folder in that home, so both its locks are the ones taken here.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home + "/runtime"));
    QVERIFY(!ZuSingleInstance::isHeldByAnotherInstance(home + "/.local/share/kelvaro"));
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::runtimeLockFile(home)), qint64(::getpid()));
    const QString limit = qEnvironmentVariable("KELVARO_TEST_WAIT_LIMIT_MS");
    // An empty value leaves the application's own worker wait limit unchanged.
    if (!limit.isEmpty()) {
        ZuApplication::instance()->setWorkerWaitLimit(limit.toInt());
    }
    QThreadPool::globalInstance()->start([home] {
        // Waits until the end has restored SIGTERM's default handling and the main thread is
        // asleep waiting for this worker.
        while (!terminationHasDefaultHandling() || !mainThreadSleeps()) {
            QThread::msleep(1);
        }
        ZuTestFiles::write(home + "/waited for", "yes");
        // As a file system call on a share that stopped answering.
        static QSemaphore never;
        never.acquire();
    });
}

void TestApplication::programCreatesItsFoldersAndEndsCleanlyOnSigterm()
{
    QTemporaryDir home;
    QProcess program;
    // An empty result means the program started and holds its lock.
    const QString holding = ZuTestProgram::startHoldingTheLock(program, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    // The lock is taken before the file is named and narrowed, and both before the folders
    // are made.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    QCOMPARE(ZuTestProgram::lockHolder(ZuTestProgram::programLockFile(home.path())), program.processId());
    // 0600: only the owner may read or write the lock file.
    QCOMPARE(ZuTestProgram::fileMode(ZuTestProgram::programLockFile(home.path())), 0600);
    QVERIFY(QFileInfo(home.path() + "/Documents/kelvaro/snapshots").isDir());

    // Sends the end to the program; an empty result means it ended cleanly.
    const QString ended = ZuTestProgram::endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY2(QFile::exists(ZuTestProgram::programLockFile(home.path())), "the lock file stays");
    QVERIFY2(QFile::exists(home.path() + "/.local/share/kelvaro/settings.xml"),
             "SIGTERM runs the normal shutdown, which writes the settings");
}

void TestApplication::programStartedWithoutStandardStreamsGivesThemTheNullDevice()
{
    QTemporaryDir home;
    QProcess program;
    program.setProcessEnvironment(ZuTestProgram::programEnvironment(home.path()));
    // The shell closes all three and then becomes the program, as some launchers start it.
    program.start("/bin/sh", {"-c", "exec \"$0\" <&- >&- 2>&-", KELVARO_EXECUTABLE});
    QVERIFY(program.waitForStarted());
    // By then the start-up has opened files of its own, which would have taken the free numbers.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    // Each of the three standard descriptors must point at /dev/null.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        QCOMPARE(ZuClosedStandardDescriptors::linkTarget(
                     QString("/proc/%1/fd/%2").arg(program.processId()).arg(descriptor)),
                 QString("/dev/null"));
    }
    const QString ended = ZuTestProgram::endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::programStartsPastHostileFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    // 100000 nested <a> elements inside the given root element.
    const auto nested = [](const char *p_root) {
        return QByteArray("<") + p_root + ">" + QByteArray("<a>").repeated(100000) +
               QByteArray("</a>").repeated(100000) + "</" + p_root + ">";
    };
    // One element with 200000 extra attributes after Name.
    const auto wide = [](const char *p_root, const char *p_element) {
        QByteArray text = QByteArray("<") + p_root + "><" + p_element + " Name=\"x\"";
        for (int i = 0; i < 200000; ++i) {
            text += " Name_x" + QByteArray::number(i) + "=\"\"";
        }
        return text + "/></" + p_root + ">";
    };
    QTest::newRow("settings, 100 000 nested levels") << "settings.xml" << nested("AppSettings");
    QTest::newRow("settings, 200 000 attributes") << "settings.xml" << wide("AppSettings", "Setting");
    QTest::newRow("presets, 100 000 nested levels")
        << "convert_presets.xml" << nested("ConversionSettingPresetDatabase");
    QTest::newRow("presets, 200 000 attributes")
        << "convert_presets.xml" << wide("ConversionSettingPresetDatabase", "Preset");
}

void TestApplication::programStartsPastHostileFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QTemporaryDir home;
    const QString appData = home.path() + "/.local/share/kelvaro/";
    // Writes the damaged file into the program's app data folder before it starts.
    QVERIFY(QDir().mkpath(appData));
    QFile file(appData + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QProcess program;
    program.setProcessEnvironment(ZuTestProgram::programEnvironment(home.path()));
    program.start(KELVARO_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
    // The program moves an unreadable file aside under the ".bad" suffix and still finishes its
    // start-up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(appData + fileName + ".bad"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    const QString ended = ZuTestProgram::endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));

    QFile aside(appData + fileName + ".bad");
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY2(aside.readAll() == content, "the unreadable file is kept as it was");
    // The end wrote a fresh file of the defaults, or of the built-ins, in its place.
    QFile fresh(appData + fileName);
    QVERIFY(fresh.open(QIODevice::ReadOnly));
    QDomDocument document;
    // The new file must parse as XML with a root element.
    QVERIFY(document.setContent(&fresh));
    QVERIFY(!document.documentElement().isNull());
}

void TestApplication::noDisplayEndsWithOneClearLine()
{
    QTemporaryDir home;
    QProcessEnvironment environment = ZuTestProgram::programEnvironment(home.path());
    // Removes every variable that could name a display or a platform plugin, so the program finds
    // no display.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // A listing of the home taken before the run, compared after it to prove nothing was written.
    const QStringList before = ZuTestProgram::snapshotTree(home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(KELVARO_EXECUTABLE, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Without a display the program exits normally with code 1 and prints exactly one line to
    // standard error.
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString("Kelvaro needs a graphical session: no display found. Run it on a desktop, or under "
                     "xvfb-run.\n"));
    QVERIFY2(ZuTestProgram::snapshotTree(home.path()) == before, "nothing is written without a display");
}

KELVARO_TEST_MAIN(TestApplication)
#include "tst_application.moc"
