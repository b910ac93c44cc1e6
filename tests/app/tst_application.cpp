#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <QDirIterator>
#include <QDomDocument>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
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
#include "tests/support/ZuTestRun.h"

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void startUpCreatesFolders();
    void documentsFolderDropsTheLastDot();
    void sdlFailureWarnsAndEnds();
    void mainWindowGoesBeforeSharedObjects();
    void terminationSignalClosesDialogsAndShutsDown();
    void childDoesNotKeepTheLock();
    void oddEntryAtTheLockNameIsPassedBy_data();
    void oddEntryAtTheLockNameIsPassedBy();
    void lockIsHeldUntilTheSettingsAreWritten();
    void lockOutlastsTheLastWorker();
    void endWhileAWorkerRuns();
    void programCreatesItsFoldersAndEndsCleanlyOnSigterm();
    void programStartedWithoutStandardStreamsGivesThemTheNullDevice();
    void programStartsPastHostileFiles_data();
    void programStartsPastHostileFiles();
    void secondInstanceEndsAndWritesNothing();
    void staleLockIsTakenOver();
    void lockNobodyHoldsIsTakenOver_data();
    void lockNobodyHoldsIsTakenOver();
    void renamedCopyIsTheSameProgram();
    void hardLinkAtTheLockNameKeepsTheOtherFile();
    void lockTheUserCannotWriteStillGuards_data();
    void lockTheUserCannotWriteStillGuards();
    void homeWithoutLocksUsesTheRuntimeFolder_data();
    void homeWithoutLocksUsesTheRuntimeFolder();
    void startWithoutLocksAtTheHomeMeetsTheRunningInstance();
    void lockRemovedWhileRunningLetsNoSecondIn_data();
    void lockRemovedWhileRunningLetsNoSecondIn();
    void oddEntryRemovedWhileRunningLetsNoSecondIn();
    void twoHomesOfOneUserRunOneEach();
    void noDisplayEndsWithOneClearLine();

private:
    QProcessEnvironment programEnvironment(const QString &home) const;
    // programEnvironment where no file lock can be had in the home's data folder: locking
    // there fails with that error, as on a home without a lock service.
    QProcessEnvironment locklessHomeEnvironment(const QString &home, int error) const;
    QString programLockFile(const QString &home) const;
    static QString runtimeLockFile(const QString &home);
    // Starts the program in the home and waits until it holds the instance lock (the one in
    // the home unless another is named); empty when it does, else what happened instead.
    // The program runs in the environment the process was given, else in programEnvironment.
    QString startHoldingTheLock(QProcess &program, const QString &home,
                                const QStringList &command = {KELVARO_EXECUTABLE},
                                const QString &lockFile = QString()) const;
    // Runs the program in the home as a second instance, in the environment given (else
    // programEnvironment), once the first has made its folders; empty when it ended with -1
    // and changed nothing in the home, else what happened instead.
    QString secondInstanceIsRefused(const QString &home, const QStringList &command = {KELVARO_EXECUTABLE},
                                    QProcessEnvironment environment = QProcessEnvironment()) const;
    // Runs the program in the home as a second instance at once; empty when it ended with -1,
    // else what happened instead.
    QString secondInstanceEnds(const QString &home, const QStringList &command = {KELVARO_EXECUTABLE},
                               QProcessEnvironment environment = QProcessEnvironment()) const;
    // The command that runs the program as a user other than root: as is for a plain user,
    // else as nobody. What that user must read (the program, the sanitizer's suppressions,
    // which lie in a source tree that may be root's alone) is copied into the folder, and
    // the environment names the copies. Empty when they could not be copied.
    static QStringList asPlainUser(const QString &folder, QProcessEnvironment &environment);
    // Why the test cannot act as that user (a user namespace that maps root alone, as
    // `unshare -r` makes); empty when it can. Tries it with a file in the folder.
    static QString whyNoPlainUser(const QString &folder);
    static bool handToPlainUser(const QString &path);
    // Ends the program with SIGTERM, as the end of a session does; empty when it ended
    // normally with 0, else how it ended.
    static QString endProgram(QProcess &program);
    static qint64 lockHolder(const QString &path);
    static qint64 kernelLockHolder(const QString &path);
    static int fileMode(const QString &path);
    static bool lockIsFree(const QString &path);
    static QString howItEnded(QProcess &program);
    static QStringList snapshotTree(const QString &root);
};

void TestApplication::startUpCreatesFolders()
{
    auto *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    const QString home = QDir::homePath();
    QCOMPARE(app->appDataPath(), home + "/.local/share/tst_application");
    QCOMPARE(app->documentsPath(), home + "/Documents/tst_application");
    QVERIFY(QFileInfo(app->appDataPath()).isDir());
    QVERIFY(QFileInfo(app->documentsFilePath("snapshots")).isDir());
    QVERIFY(QFileInfo(app->documentsFilePath("output")).isDir());
    QCOMPARE(app->appDataFilePath("settings.xml"), home + "/.local/share/tst_application/settings.xml");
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
    qputenv("SDL_VIDEODRIVER", "no-such-driver");
    auto *app = ZuApplication::instance();
    const QString folder = QDir::homePath() + "/sdl-failure";
    app->setAppDataPathOverride(folder);
    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    const int result = ZuTestRun::runProgram(app);
    qputenv("SDL_VIDEODRIVER", driver);
    app->setAppDataPathOverride(QString());
    QVERIFY(!app->settings());
    QVERIFY2(!QFile::exists(folder + "/settings.xml"), "a failed start-up saves nothing");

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

void TestApplication::childDoesNotKeepTheLock()
{
    QTemporaryDir folder;
    const QString lockFile = folder.filePath(ZuSingleInstance::lockFileName());
    QVERIFY(!ZuSingleInstance::isHeldByAnotherInstance(folder.path()));
    QCOMPARE(lockHolder(lockFile), qint64(QCoreApplication::applicationPid()));
    QVERIFY2(!lockIsFree(lockFile), "this process holds the lock");
    QProcess child;
    child.start("sleep", {"600"});
    QVERIFY(child.waitForStarted());
    ZuSingleInstance::release();
    const bool free = lockIsFree(lockFile);
    child.kill();
    QVERIFY(child.waitForFinished(20000));
    QVERIFY2(free, "a child started while the lock was held does not keep it");
    QVERIFY2(QFile::exists(lockFile), "the lock file stays");
}

void TestApplication::oddEntryAtTheLockNameIsPassedBy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to nowhere") << "link";
}

void TestApplication::oddEntryAtTheLockNameIsPassedBy()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString lockFile = folder.filePath(ZuSingleInstance::lockFileName());
    const QByteArray name = QFile::encodeName(lockFile);
    const QString target = folder.filePath("elsewhere");
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(lockFile));
    } else {
        QVERIFY(QFile::link(target, lockFile));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^instance lock: .* stands in$"));
    // Would the start wait on the pipe, this would not return.
    QVERIFY2(!ZuSingleInstance::isHeldByAnotherInstance(folder.path()), "the instance runs");
    const QString runtimeLock = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" +
                                ZuSingleInstance::runtimeLockFileName(folder.path());
    const qint64 holder = kernelLockHolder(runtimeLock);
    ZuSingleInstance::release();
    QCOMPARE(holder, QCoreApplication::applicationPid());
    struct stat status;
    QCOMPARE(::lstat(name.constData(), &status), 0);
    QVERIFY2(kind == "pipe"     ? S_ISFIFO(status.st_mode)
             : kind == "folder" ? S_ISDIR(status.st_mode)
                                : S_ISLNK(status.st_mode),
             "the entry is left as it was");
    QVERIFY2(!QFileInfo::exists(target), "no file is made where a link points");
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
        connect(app->settings(), &QObject::destroyed, this, [&] {
            settingsWritten = QFile::exists(folder + "/settings.xml");
            holderOnceWritten = kernelLockHolder(lockFile);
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
    QCOMPARE(kernelLockHolder(lockFile), QCoreApplication::applicationPid());
    // What the end of the application object does.
    ZuSingleInstance::release();
    QCOMPARE(kernelLockHolder(lockFile), 0);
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
    program.start(QCoreApplication::applicationFilePath(), {"endWhileAWorkerRuns"});
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(howItEnded(program) + QString::fromLocal8Bit(program.readAllStandardOutput())));
    QCOMPARE(ZuTestFiles::contentOf(folder.filePath("lock at the worker's end")), QByteArray("held"));
}

void TestApplication::endWhileAWorkerRuns()
{
    const QString folder = qEnvironmentVariable("KELVARO_TEST_LAST_WORKER");
    if (folder.isEmpty()) {
        QSKIP("only run as the program that lockOutlastsTheLastWorker starts");
    }
    QVERIFY(!ZuSingleInstance::isHeldByAnotherInstance(folder));
    auto *app = ZuApplication::instance();
    // The end of the application object deletes the settings before it lets anything go.
    app->setSettings(new ZuAppSettings(folder + "/settings.xml"));
    static std::atomic<bool> ending{false};
    connect(app->settings(), &QObject::destroyed, app, [] { ending = true; });
    const QString lockFile = folder + "/" + ZuSingleInstance::lockFileName();
    QThreadPool::globalInstance()->start([folder, lockFile] {
        const auto mainThreadSleeps = [] {
            QFile stat(QString("/proc/self/task/%1/stat").arg(::getpid()));
            const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            const int end = line.lastIndexOf(')');
            return end >= 0 && line.mid(end + 2, 1) == "S";
        };
        while (!ending) {
            QThread::msleep(1);
        }
        // Once the main thread sleeps it waits, for this worker or for what comes after.
        while (!mainThreadSleeps()) {
            QThread::msleep(1);
        }
        const bool held = kernelLockHolder(lockFile) == ::getpid();
        ZuTestFiles::write(folder + "/lock at the worker's end", held ? "held" : "gone");
    });
}

QProcessEnvironment TestApplication::programEnvironment(const QString &home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    // A runtime folder of the home's own, as a desktop gives each user one.
    const QString runtime = home + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_VIDEODRIVER", "dummy");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    return environment;
}

QProcessEnvironment TestApplication::locklessHomeEnvironment(const QString &home, int error) const
{
    QProcessEnvironment environment = programEnvironment(home);
    environment.insert("LD_PRELOAD", KELVARO_LOCKLESS_FOLDER_SHIM);
    environment.insert("KELVARO_TEST_LOCKLESS_FOLDER", home + "/.local/share/kelvaro");
    environment.insert("KELVARO_TEST_LOCK_ERROR", QString::number(error));
    // The preloaded library comes before the sanitizer's runtime, which it does not use.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS",
                       (sanitizer.isEmpty() ? QString() : sanitizer + ":") + "verify_asan_link_order=0");
    return environment;
}

QString TestApplication::programLockFile(const QString &home) const
{
    return home + "/.local/share/kelvaro/" + ZuSingleInstance::lockFileName();
}

QString TestApplication::runtimeLockFile(const QString &home)
{
    // Named after the data folder's real path, which the home's own gives before the program
    // has made the folder.
    return home + "/runtime/" +
           ZuSingleInstance::runtimeLockFileName(QDir(home).canonicalPath() + "/.local/share/kelvaro");
}

QString TestApplication::startHoldingTheLock(QProcess &program, const QString &home,
                                             const QStringList &command, const QString &lockFile) const
{
    if (program.processEnvironment().isEmpty()) {
        program.setProcessEnvironment(programEnvironment(home));
    }
    program.start(command.first(), command.mid(1));
    if (!program.waitForStarted()) {
        return "not started: " + program.errorString();
    }
    // Taken at once: processId() is 0 once the program has ended.
    const qint64 id = program.processId();
    const QString lock = lockFile.isEmpty() ? programLockFile(home) : lockFile;
    const bool settled = QTest::qWaitFor(
        [&] { return program.state() != QProcess::Running || kernelLockHolder(lock) == id; }, 20000);
    if (program.state() != QProcess::Running) {
        return howItEnded(program);
    }
    return settled ? QString()
                   : QString("%1 is held by %2, not by the program's %3")
                         .arg(lock)
                         .arg(kernelLockHolder(lock))
                         .arg(id);
}

QString TestApplication::secondInstanceIsRefused(const QString &home, const QStringList &command,
                                                 QProcessEnvironment environment) const
{
    // The first instance has made its folders by then, so the home holds still.
    if (!QTest::qWaitFor([&] { return QFileInfo(home + "/Documents/kelvaro/output").isDir(); }, 20000)) {
        return "the first instance made no output folder";
    }
    const QStringList before = snapshotTree(home);
    const QString ended = secondInstanceEnds(home, command, environment);
    if (!ended.isEmpty()) {
        return ended;
    }
    return snapshotTree(home) == before ? QString() : QString("the second instance changed the home");
}

QString TestApplication::secondInstanceEnds(const QString &home, const QStringList &command,
                                            QProcessEnvironment environment) const
{
    QProcess second;
    second.setProcessEnvironment(environment.isEmpty() ? programEnvironment(home) : environment);
    second.start(command.first(), command.mid(1));
    // Generous: a sanitizer build on a busy machine needs seconds just to start.
    if (!second.waitForFinished(20000)) {
        second.kill();
        second.waitForFinished(20000);
        return "the second instance runs";
    }
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 255) { // -1 from main
        return howItEnded(second);
    }
    return QString();
}

QStringList TestApplication::asPlainUser(const QString &folder, QProcessEnvironment &environment)
{
    const QString copy = folder + "/kelvaro";
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther) ||
        !QFile::copy(KELVARO_EXECUTABLE, copy)) {
        return {};
    }
    QString leaks = environment.value("LSAN_OPTIONS");
    const QRegularExpressionMatch suppressions = QRegularExpression("suppressions=([^:]+)").match(leaks);
    if (suppressions.hasMatch()) {
        const QString readable = folder + "/lsan.supp";
        if (!QFile::copy(suppressions.captured(1), readable)) {
            return {};
        }
        environment.insert("LSAN_OPTIONS", leaks.replace(suppressions.capturedStart(1),
                                                         suppressions.capturedLength(1), readable));
    }
    if (::geteuid() != 0) {
        return {copy};
    }
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", copy};
}

QString TestApplication::whyNoPlainUser(const QString &folder)
{
    if (::geteuid() != 0) {
        return QString();
    }
    const QString probe = folder + "/plain-user-probe";
    if (!ZuTestFiles::write(probe, "probe")) {
        return "cannot write " + probe;
    }
    const bool handed = ::lchown(QFile::encodeName(probe).constData(), 65534, 65534) == 0;
    const int error = errno;
    QFile::remove(probe);
    if (!handed) {
        return QString("a file cannot be handed to user 65534 here: %1").arg(std::strerror(error));
    }
    QProcess switched;
    switched.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", "true"});
    if (!switched.waitForFinished(20000) || switched.exitStatus() != QProcess::NormalExit ||
        switched.exitCode() != 0) {
        return "user 65534 cannot be switched to here: " +
               QString::fromLocal8Bit(switched.readAllStandardError()).trimmed();
    }
    return QString();
}

bool TestApplication::handToPlainUser(const QString &path)
{
    if (::geteuid() != 0) {
        return true;
    }
    const auto hand = [](const QString &p_path) {
        return ::lchown(QFile::encodeName(p_path).constData(), 65534, 65534) == 0;
    };
    bool handed = hand(path);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        handed = hand(it.next()) && handed;
    }
    return handed;
}

QString TestApplication::endProgram(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(20000);
        return "the program did not end on SIGTERM";
    }
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 ? QString()
                                                                                   : howItEnded(program);
}

qint64 TestApplication::lockHolder(const QString &path)
{
    QFile lock(path);
    return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
}

// The process the kernel lists as holding a lock on the file; 0 when none does. Asking
// takes no lock, so it may be asked while a program is taking one.
qint64 TestApplication::kernelLockHolder(const QString &path)
{
    struct stat status;
    QFile locks("/proc/locks");
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !locks.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the
    // number and holds nothing.
    const QString inode = ":" + QString::number(status.st_ino);
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5).endsWith(inode) &&
            fields.at(5).count(':') == 2) {
            return fields.at(4).toLongLong();
        }
    }
    return 0;
}

int TestApplication::fileMode(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// The test takes the lock and lets it go at once: never ask while a program may be taking it.
bool TestApplication::lockIsFree(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

QString TestApplication::howItEnded(QProcess &program)
{
    return QString("ended with %1 (%2): %3")
        .arg(program.exitCode())
        .arg(program.exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
        .arg(QString::fromLocal8Bit(program.readAllStandardError()));
}

QStringList TestApplication::snapshotTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QString("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

void TestApplication::programCreatesItsFoldersAndEndsCleanlyOnSigterm()
{
    QTemporaryDir home;
    QProcess program;
    const QString holding = startHoldingTheLock(program, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    // The lock is taken before the file is named and narrowed, and both before the folders
    // are made.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    QCOMPARE(lockHolder(programLockFile(home.path())), program.processId());
    QCOMPARE(fileMode(programLockFile(home.path())), 0600);
    QVERIFY(QFileInfo(home.path() + "/Documents/kelvaro/snapshots").isDir());

    const QString ended = endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY2(QFile::exists(programLockFile(home.path())), "the lock file stays");
    QVERIFY2(QFile::exists(home.path() + "/.local/share/kelvaro/settings.xml"),
             "SIGTERM runs the normal shutdown, which writes the settings");
}

void TestApplication::programStartedWithoutStandardStreamsGivesThemTheNullDevice()
{
    QTemporaryDir home;
    QProcess program;
    program.setProcessEnvironment(programEnvironment(home.path()));
    // The shell closes all three and then becomes the program, as some launchers start it.
    program.start("/bin/sh", {"-c", "exec \"$0\" <&- >&- 2>&-", KELVARO_EXECUTABLE});
    QVERIFY(program.waitForStarted());
    // By then the start-up has opened files of its own, which would have taken the free numbers.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        QCOMPARE(ZuClosedStandardDescriptors::linkTarget(
                     QString("/proc/%1/fd/%2").arg(program.processId()).arg(descriptor)),
                 QString("/dev/null"));
    }
    const QString ended = endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::programStartsPastHostileFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    const auto nested = [](const char *p_root) {
        return QByteArray("<") + p_root + ">" + QByteArray("<a>").repeated(100000) +
               QByteArray("</a>").repeated(100000) + "</" + p_root + ">";
    };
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
    QVERIFY(QDir().mkpath(appData));
    QFile file(appData + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QProcess program;
    program.setProcessEnvironment(programEnvironment(home.path()));
    program.start(KELVARO_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(appData + fileName + ".bad"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    const QString ended = endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));

    QFile aside(appData + fileName + ".bad");
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY2(aside.readAll() == content, "the unreadable file is kept as it was");
    // The end wrote a fresh file of the defaults, or of the built-ins, in its place.
    QFile fresh(appData + fileName);
    QVERIFY(fresh.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&fresh));
    QVERIFY(!document.documentElement().isNull());
}

void TestApplication::secondInstanceEndsAndWritesNothing()
{
    QTemporaryDir home;
    QProcess first;
    const QString holding = startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString refused = secondInstanceIsRefused(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(first.state(), QProcess::Running);
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::staleLockIsTakenOver()
{
    QTemporaryDir home;
    QProcess crashed;
    crashed.setProcessEnvironment(programEnvironment(home.path()));
    crashed.start(KELVARO_EXECUTABLE, {});
    QVERIFY(crashed.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programLockFile(home.path())), 20000);
    crashed.kill();
    QVERIFY(crashed.waitForFinished(20000));
    QVERIFY(QFile::exists(programLockFile(home.path())));

    QProcess next;
    // Should it end on its own, how it ended and what it said tell why.
    const QString holding = startHoldingTheLock(next, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString ended = endProgram(next);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::lockNobodyHoldsIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    // Left by a program killed between making the file and writing it.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unreadable bytes") << QByteArray("\xff\xfe\0\x01\x80garbage\n\x9b", 14);
    // The machine was renamed after a crash, or two machines share the home.
    QTest::newRow("another host's lock") << QByteArray("4242\nkelvaro\nanother-host\n");
}

void TestApplication::lockNobodyHoldsIsTakenOver()
{
    QFETCH(QByteArray, content);
    QTemporaryDir home;
    const QString lockFile = programLockFile(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(lockFile).path()));
    QFile file(lockFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(QFileInfo(lockFile).lastModified() < QDateTime::currentDateTime().addDays(-1));

    QVERIFY(QFile::setPermissions(lockFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));

    QProcess program;
    const QString holding = startHoldingTheLock(program, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    QCOMPARE(lockHolder(lockFile), program.processId());
    // Whoever could open it could hold the lock and keep the owner from starting.
    QCOMPARE(fileMode(lockFile), 0600);
    QVERIFY2(program.state() == QProcess::Running, qPrintable(howItEnded(program)));
    const QString ended = endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::renamedCopyIsTheSameProgram()
{
    QTemporaryDir home;
    QTemporaryDir bin;
    const QString copy = bin.filePath("kelvaro-copy");
    QVERIFY(QFile::copy(KELVARO_EXECUTABLE, copy));

    // Alone, the copy uses the program's own folders.
    QProcess alone;
    const QString aloneHolding = startHoldingTheLock(alone, home.path(), {copy});
    QVERIFY2(aloneHolding.isEmpty(), qPrintable(aloneHolding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    const QString aloneEnded = endProgram(alone);
    QVERIFY2(aloneEnded.isEmpty(), qPrintable(aloneEnded));
    QVERIFY(QFile::exists(home.path() + "/.local/share/kelvaro/settings.xml"));
    QVERIFY(!QFileInfo::exists(home.path() + "/.local/share/kelvaro-copy"));
    // The output folder the next start makes is the sign that it has settled, its lock files
    // written; one left from this run would be no sign of it.
    QVERIFY(QDir(home.path() + "/Documents/kelvaro").removeRecursively());

    // While kelvaro runs, the copy is a second instance.
    QProcess first;
    // The lock file is there from the run before: wait for this instance to hold the lock.
    const QString firstHolding = startHoldingTheLock(first, home.path());
    QVERIFY2(firstHolding.isEmpty(), qPrintable(firstHolding));
    const QString refused = secondInstanceIsRefused(home.path(), {copy});
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(first.state(), QProcess::Running);
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::hardLinkAtTheLockNameKeepsTheOtherFile()
{
    QTemporaryDir home;
    const QByteArray content = "the user's notes\n";
    const QString notes = home.filePath("notes.txt");
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();
    const int mode = fileMode(notes);
    const QString lockFile = programLockFile(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(lockFile).path()));
    QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(lockFile).constData()), 0);

    QProcess first;
    const QString holding = startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString refused = secondInstanceIsRefused(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(fileMode(notes), mode);
}

void TestApplication::lockTheUserCannotWriteStillGuards_data()
{
    QTest::addColumn<bool>("rootsFile");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modeWhileHeld");
    // The owner may still read it; nobody else may open it any more.
    QTest::newRow("the user's read-only file") << false << 0444 << 0400;
    // Left by a run as root in the user's home; it is not the user's to change.
    QTest::newRow("root's file") << true << 0644 << 0644;
}

void TestApplication::lockTheUserCannotWriteStillGuards()
{
    QFETCH(bool, rootsFile);
    QFETCH(int, mode);
    QFETCH(int, modeWhileHeld);
    if (rootsFile && ::geteuid() != 0) {
        QSKIP("only root can leave a file of another user in this home");
    }
    QTemporaryDir home;
    QTemporaryDir bin;
    const QString noPlainUser = whyNoPlainUser(bin.path());
    if (!noPlainUser.isEmpty()) {
        QSKIP(qPrintable(noPlainUser));
    }
    QProcessEnvironment environment = programEnvironment(home.path());
    const QStringList command = asPlainUser(bin.path(), environment);
    QVERIFY(!command.isEmpty());
    const QByteArray content = "4242\n";
    const QString lockFile = programLockFile(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(lockFile).path()));
    QFile file(lockFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();
    QVERIFY(handToPlainUser(home.path()));
    if (rootsFile) {
        QCOMPARE(::lchown(QFile::encodeName(lockFile).constData(), 0, 0), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(lockFile).constData(), mode_t(mode)), 0);

    QProcess first;
    first.setProcessEnvironment(environment);
    const QString holding = startHoldingTheLock(first, home.path(), command);
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString refused = secondInstanceIsRefused(home.path(), command, environment);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(fileMode(lockFile), modeWhileHeld);
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestApplication::homeWithoutLocksUsesTheRuntimeFolder_data()
{
    QTest::addColumn<int>("error");
    // A home on NFS whose lock service does not run.
    QTest::newRow("no locks") << int(ENOLCK);
    QTest::newRow("locks not supported") << int(EOPNOTSUPP);
}

void TestApplication::homeWithoutLocksUsesTheRuntimeFolder()
{
    QFETCH(int, error);
    QTemporaryDir home;
    const QProcessEnvironment environment = locklessHomeEnvironment(home.path(), error);

    QProcess first;
    first.setProcessEnvironment(environment);
    const QString holding =
        startHoldingTheLock(first, home.path(), {KELVARO_EXECUTABLE}, runtimeLockFile(home.path()));
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QCOMPARE(kernelLockHolder(programLockFile(home.path())), 0);
    const QString refused = secondInstanceIsRefused(home.path(), {KELVARO_EXECUTABLE}, environment);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::startWithoutLocksAtTheHomeMeetsTheRunningInstance()
{
    QTemporaryDir home;
    QProcess first;
    const QString holding = startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    // A lock service that fails for a moment: this start cannot lock at the home, while the
    // first instance holds the lock there.
    const QString refused = secondInstanceIsRefused(home.path(), {KELVARO_EXECUTABLE},
                                                    locklessHomeEnvironment(home.path(), ENOLCK));
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(kernelLockHolder(runtimeLockFile(home.path())), first.processId());
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::lockRemovedWhileRunningLetsNoSecondIn_data()
{
    QTest::addColumn<bool>("wholeFolder");
    QTest::newRow("the lock file") << false;
    // The user resets the settings.
    QTest::newRow("the data folder") << true;
}

void TestApplication::lockRemovedWhileRunningLetsNoSecondIn()
{
    QFETCH(bool, wholeFolder);
    QTemporaryDir home;
    const QString lockFile = programLockFile(home.path());
    QProcess first;
    const QString holding = startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    if (wholeFolder) {
        QVERIFY(QDir(QFileInfo(lockFile).path()).removeRecursively());
    } else {
        QVERIFY(QFile::remove(lockFile));
    }

    const QString refused = secondInstanceEnds(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QVERIFY2(first.state() == QProcess::Running, qPrintable(howItEnded(first)));
    QCOMPARE(kernelLockHolder(runtimeLockFile(home.path())), first.processId());
    // The refused start made the file again and left it, empty, for a later start to take.
    QCOMPARE(kernelLockHolder(lockFile), 0);
    QVERIFY2(ZuTestFiles::contentOf(lockFile).isEmpty(), "a refused start writes its id nowhere");
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::oddEntryRemovedWhileRunningLetsNoSecondIn()
{
    QTemporaryDir home;
    const QString lockFile = programLockFile(home.path());
    // A folder at the name sends the start to the runtime folder, as any entry but a file does.
    QVERIFY(QDir().mkpath(lockFile));
    QProcess first;
    const QString holding =
        startHoldingTheLock(first, home.path(), {KELVARO_EXECUTABLE}, runtimeLockFile(home.path()));
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    // As the warning invites.
    QVERIFY(QDir().rmdir(lockFile));

    const QString refused = secondInstanceEnds(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QVERIFY2(first.state() == QProcess::Running, qPrintable(howItEnded(first)));
    QVERIFY2(ZuTestFiles::contentOf(lockFile).isEmpty(), "a refused start writes its id nowhere");
    const QString ended = endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestApplication::twoHomesOfOneUserRunOneEach()
{
    QTemporaryDir runtime;
    QTemporaryDir firstHome;
    QTemporaryDir secondHome;
    QProcess first;
    QProcess second;
    for (auto [program, home] : {std::pair(&first, &firstHome), std::pair(&second, &secondHome)}) {
        // One user's one runtime folder, whichever HOME a start is given.
        QProcessEnvironment environment = programEnvironment(home->path());
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        program->setProcessEnvironment(environment);
        const QString holding = startHoldingTheLock(*program, home->path());
        QVERIFY2(holding.isEmpty(), qPrintable(holding));
    }
    QVERIFY2(first.state() == QProcess::Running, qPrintable(howItEnded(first)));
    // Each takes the runtime folder's lock after its home's.
    const auto runtimeLockOf = [&](const QTemporaryDir &p_home) {
        return runtime.path() + "/" +
               ZuSingleInstance::runtimeLockFileName(p_home.path() + "/.local/share/kelvaro");
    };
    QTRY_COMPARE_WITH_TIMEOUT(kernelLockHolder(runtimeLockOf(firstHome)), first.processId(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(kernelLockHolder(runtimeLockOf(secondHome)), second.processId(), 20000);
    const QString firstEnded = endProgram(first);
    QVERIFY2(firstEnded.isEmpty(), qPrintable(firstEnded));
    const QString secondEnded = endProgram(second);
    QVERIFY2(secondEnded.isEmpty(), qPrintable(secondEnded));
}

void TestApplication::noDisplayEndsWithOneClearLine()
{
    QTemporaryDir home;
    QProcessEnvironment environment = programEnvironment(home.path());
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    const QStringList before = snapshotTree(home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(KELVARO_EXECUTABLE, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString("Kelvaro needs a graphical session: no display found. Run it on a desktop, or under "
                     "xvfb-run.\n"));
    QVERIFY2(snapshotTree(home.path()) == before, "nothing is written without a display");
}

KELVARO_TEST_MAIN(TestApplication)
#include "tst_application.moc"
