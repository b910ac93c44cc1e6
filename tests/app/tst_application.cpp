#include <csignal>

#include <SDL.h>

#include <QDirIterator>
#include <QDomDocument>
#include <QMainWindow>
#include <QProcess>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "platform/ZuSingleInstance.h"
#include "player/VideoState.h"
#include "tests/support/ZuClosedStandardDescriptors.h"
#include "tests/support/ZuModalAnswerer.h"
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
    void programCreatesItsFoldersAndEndsCleanlyOnSigterm();
    void programStartedWithoutStandardStreamsGivesThemTheNullDevice();
    void programStartsPastHostileFiles_data();
    void programStartsPastHostileFiles();
    void secondInstanceEndsAndWritesNothing();
    void staleLockIsTakenOver();
    void renamedCopyIsTheSameProgram();
    void noDisplayEndsWithOneClearLine();

private:
    QProcessEnvironment programEnvironment(const QString &home) const;
    QString programLockFile(const QString &home) const;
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

QProcessEnvironment TestApplication::programEnvironment(const QString &home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_VIDEODRIVER", "dummy");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    return environment;
}

QString TestApplication::programLockFile(const QString &home) const
{
    return home + "/.local/share/kelvaro/" + ZuSingleInstance::lockFileName();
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
    program.setProcessEnvironment(programEnvironment(home.path()));
    program.start(KELVARO_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programLockFile(home.path())), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    QVERIFY(QFileInfo(home.path() + "/Documents/kelvaro/snapshots").isDir());

    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(!QFile::exists(programLockFile(home.path())), "the lock is released on a normal end");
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
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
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
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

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
    first.setProcessEnvironment(programEnvironment(home.path()));
    first.start(KELVARO_EXECUTABLE, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programLockFile(home.path())), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);

    const QStringList before = snapshotTree(home.path());
    QProcess second;
    second.setProcessEnvironment(programEnvironment(home.path()));
    second.start(KELVARO_EXECUTABLE, {});
    // Generous: a sanitizer build on a busy machine needs seconds just to start.
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 255); // -1 from main
    QCOMPARE(snapshotTree(home.path()), before);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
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
    next.setProcessEnvironment(programEnvironment(home.path()));
    next.start(KELVARO_EXECUTABLE, {});
    QVERIFY(next.waitForStarted());
    // The lock file names its holder's process id on its first line.
    const auto holder = [&] {
        QFile lock(programLockFile(home.path()));
        return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
    };
    QTRY_COMPARE_WITH_TIMEOUT(holder(), qint64(next.processId()), 20000);
    // Should it end on its own, how it ended and what it said tell why.
    QVERIFY2(next.state() == QProcess::Running,
             qPrintable(QStringLiteral("ended with %1 (%2): %3")
                            .arg(next.exitCode())
                            .arg(next.exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
                            .arg(QString::fromLocal8Bit(next.readAllStandardError()))));
    next.terminate();
    QVERIFY(next.waitForFinished(20000));
    QCOMPARE(next.exitCode(), 0);
}

void TestApplication::renamedCopyIsTheSameProgram()
{
    QTemporaryDir home;
    QTemporaryDir bin;
    const QString copy = bin.filePath("kelvaro-copy");
    QVERIFY(QFile::copy(KELVARO_EXECUTABLE, copy));

    // Alone, the copy uses the program's own folders.
    QProcess alone;
    alone.setProcessEnvironment(programEnvironment(home.path()));
    alone.start(copy, {});
    QVERIFY(alone.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programLockFile(home.path())), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    alone.terminate();
    QVERIFY(alone.waitForFinished(20000));
    QCOMPARE(alone.exitCode(), 0);
    QVERIFY(QFile::exists(home.path() + "/.local/share/kelvaro/settings.xml"));
    QVERIFY(!QFileInfo::exists(home.path() + "/.local/share/kelvaro-copy"));

    // While kelvaro runs, the copy is a second instance.
    QProcess first;
    first.setProcessEnvironment(programEnvironment(home.path()));
    first.start(KELVARO_EXECUTABLE, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programLockFile(home.path())), 20000);
    QProcess second;
    second.setProcessEnvironment(programEnvironment(home.path()));
    second.start(copy, {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 255); // -1 from main
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
}

void TestApplication::noDisplayEndsWithOneClearLine()
{
    QTemporaryDir home;
    QProcessEnvironment environment = programEnvironment(home.path());
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(KELVARO_EXECUTABLE, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString("Kelvaro needs a graphical session: no display found. Run it on a desktop, or under "
                     "xvfb-run.\n"));
    QVERIFY2(QDir(home.path()).isEmpty(), "nothing is written without a display");
}

KELVARO_TEST_MAIN(TestApplication)
#include "tst_application.moc"
