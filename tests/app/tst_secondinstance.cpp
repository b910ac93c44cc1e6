#include <cerrno>
#include <utility>

#include <QProcess>

#include "platform/ZuSingleInstance.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestProgram.h"

// A second start while one instance runs is refused whatever befell the lock since the
// first start: its file removed, a lock service that fails for a moment, another name for
// the program; while two homes of one user run one instance each.

class TestSecondInstance : public QObject
{
    Q_OBJECT
private slots:
    void renamedCopyIsTheSameProgram();
    void homeWithoutLocksUsesTheRuntimeFolder_data();
    void homeWithoutLocksUsesTheRuntimeFolder();
    void startWithoutLocksAtTheHomeMeetsTheRunningInstance();
    void lockRemovedWhileRunningLetsNoSecondIn_data();
    void lockRemovedWhileRunningLetsNoSecondIn();
    void oddEntryRemovedWhileRunningLetsNoSecondIn();
    void twoHomesOfOneUserRunOneEach();

private:
    // programEnvironment where no file lock can be had in the home's data folder: locking
    // there fails with that error, as on a home without a lock service.
    QProcessEnvironment locklessHomeEnvironment(const QString &home, int error) const;
};

void TestSecondInstance::renamedCopyIsTheSameProgram()
{
    QTemporaryDir home;
    QTemporaryDir bin;
    const QString copy = bin.filePath("kelvaro-copy");
    QVERIFY(QFile::copy(KELVARO_EXECUTABLE, copy));

    // Alone, the copy uses the program's own folders.
    QProcess alone;
    const QString aloneHolding = ZuTestProgram::startHoldingTheLock(alone, home.path(), {copy});
    QVERIFY2(aloneHolding.isEmpty(), qPrintable(aloneHolding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    const QString aloneEnded = ZuTestProgram::endProgram(alone);
    QVERIFY2(aloneEnded.isEmpty(), qPrintable(aloneEnded));
    QVERIFY(QFile::exists(home.path() + "/.local/share/kelvaro/settings.xml"));
    QVERIFY(!QFileInfo::exists(home.path() + "/.local/share/kelvaro-copy"));
    // The output folder the next start makes is the sign that it has settled, its lock files
    // written; one left from this run would be no sign of it.
    QVERIFY(QDir(home.path() + "/Documents/kelvaro").removeRecursively());

    // While kelvaro runs, the copy is a second instance.
    QProcess first;
    // The lock file is there from the run before: wait for this instance to hold the lock.
    const QString firstHolding = ZuTestProgram::startHoldingTheLock(first, home.path());
    QVERIFY2(firstHolding.isEmpty(), qPrintable(firstHolding));
    const QString refused = ZuTestProgram::secondInstanceIsRefused(home.path(), {copy});
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(first.state(), QProcess::Running);
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSecondInstance::homeWithoutLocksUsesTheRuntimeFolder_data()
{
    QTest::addColumn<int>("error");
    // A home on NFS whose lock service does not run.
    QTest::newRow("no locks") << int(ENOLCK);
    QTest::newRow("locks not supported") << int(EOPNOTSUPP);
}

void TestSecondInstance::homeWithoutLocksUsesTheRuntimeFolder()
{
    QFETCH(int, error);
    QTemporaryDir home;
    const QProcessEnvironment environment = locklessHomeEnvironment(home.path(), error);

    QProcess first;
    first.setProcessEnvironment(environment);
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path(), {KELVARO_EXECUTABLE},
                                                               ZuTestProgram::runtimeLockFile(home.path()));
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::programLockFile(home.path())), 0);
    const QString refused =
        ZuTestProgram::secondInstanceIsRefused(home.path(), {KELVARO_EXECUTABLE}, environment);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSecondInstance::startWithoutLocksAtTheHomeMeetsTheRunningInstance()
{
    QTemporaryDir home;
    QProcess first;
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    // A lock service that fails for a moment: this start cannot lock at the home, while the
    // first instance holds the lock there.
    const QString refused = ZuTestProgram::secondInstanceIsRefused(
        home.path(), {KELVARO_EXECUTABLE}, locklessHomeEnvironment(home.path(), ENOLCK));
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::runtimeLockFile(home.path())), first.processId());
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSecondInstance::lockRemovedWhileRunningLetsNoSecondIn_data()
{
    QTest::addColumn<QString>("removed");
    QTest::newRow("the lock file") << "lock file";
    // The user resets the settings.
    QTest::newRow("the data folder") << "folder";
    // The data folder is a link to where the user keeps such files; "rm -rf" removes the
    // link, and the next start makes a real folder in its place.
    QTest::newRow("the link to the data folder") << "link";
}

void TestSecondInstance::lockRemovedWhileRunningLetsNoSecondIn()
{
    QFETCH(QString, removed);
    QTemporaryDir home;
    const QString lockFile = ZuTestProgram::programLockFile(home.path());
    const QString dataFolder = QFileInfo(lockFile).path();
    if (removed == "link") {
        QVERIFY(QDir().mkpath(home.path() + "/dotfiles/kelvaro"));
        QVERIFY(QDir().mkpath(QFileInfo(dataFolder).path()));
        QVERIFY(QFile::link(home.path() + "/dotfiles/kelvaro", dataFolder));
    }
    QProcess first;
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    if (removed == "folder") {
        QVERIFY(QDir(dataFolder).removeRecursively());
    } else {
        QVERIFY(QFile::remove(removed == "link" ? dataFolder : lockFile));
    }

    const QString refused = ZuTestProgram::secondInstanceEnds(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QVERIFY2(first.state() == QProcess::Running, qPrintable(ZuTestProgram::howItEnded(first)));
    QCOMPARE(ZuTestProgram::kernelLockHolder(ZuTestProgram::runtimeLockFile(home.path())), first.processId());
    // The refused start made the file again and left it, empty, for a later start to take.
    QCOMPARE(ZuTestProgram::kernelLockHolder(lockFile), 0);
    QVERIFY2(ZuTestFiles::contentOf(lockFile).isEmpty(), "a refused start writes its id nowhere");
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSecondInstance::oddEntryRemovedWhileRunningLetsNoSecondIn()
{
    QTemporaryDir home;
    const QString lockFile = ZuTestProgram::programLockFile(home.path());
    // A folder at the name sends the start to the runtime folder, as any entry but a file does.
    QVERIFY(QDir().mkpath(lockFile));
    QProcess first;
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path(), {KELVARO_EXECUTABLE},
                                                               ZuTestProgram::runtimeLockFile(home.path()));
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    // As the warning invites.
    QVERIFY(QDir().rmdir(lockFile));

    const QString refused = ZuTestProgram::secondInstanceEnds(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QVERIFY2(first.state() == QProcess::Running, qPrintable(ZuTestProgram::howItEnded(first)));
    QVERIFY2(ZuTestFiles::contentOf(lockFile).isEmpty(), "a refused start writes its id nowhere");
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSecondInstance::twoHomesOfOneUserRunOneEach()
{
    QTemporaryDir runtime;
    QTemporaryDir firstHome;
    QTemporaryDir secondHome;
    QProcess first;
    QProcess second;
    for (auto [program, home] : {std::pair(&first, &firstHome), std::pair(&second, &secondHome)}) {
        // One user's one runtime folder, whichever HOME a start is given.
        QProcessEnvironment environment = ZuTestProgram::programEnvironment(home->path());
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        program->setProcessEnvironment(environment);
        const QString holding = ZuTestProgram::startHoldingTheLock(*program, home->path());
        QVERIFY2(holding.isEmpty(), qPrintable(holding));
    }
    QVERIFY2(first.state() == QProcess::Running, qPrintable(ZuTestProgram::howItEnded(first)));
    // Each takes the runtime folder's lock after its home's.
    const auto runtimeLockOf = [&](const QTemporaryDir &p_home) {
        return runtime.path() + "/" +
               ZuSingleInstance::runtimeLockFileName(p_home.path() + "/.local/share/kelvaro");
    };
    QTRY_COMPARE_WITH_TIMEOUT(ZuTestProgram::kernelLockHolder(runtimeLockOf(firstHome)), first.processId(),
                              20000);
    QTRY_COMPARE_WITH_TIMEOUT(ZuTestProgram::kernelLockHolder(runtimeLockOf(secondHome)), second.processId(),
                              20000);
    const QString firstEnded = ZuTestProgram::endProgram(first);
    QVERIFY2(firstEnded.isEmpty(), qPrintable(firstEnded));
    const QString secondEnded = ZuTestProgram::endProgram(second);
    QVERIFY2(secondEnded.isEmpty(), qPrintable(secondEnded));
}

QProcessEnvironment TestSecondInstance::locklessHomeEnvironment(const QString &home, int error) const
{
    QProcessEnvironment environment = ZuTestProgram::programEnvironment(home);
    environment.insert("LD_PRELOAD", KELVARO_LOCKLESS_FOLDER_SHIM);
    environment.insert("KELVARO_TEST_LOCKLESS_FOLDER", home + "/.local/share/kelvaro");
    environment.insert("KELVARO_TEST_LOCK_ERROR", QString::number(error));
    // The preloaded library comes before the sanitizer's runtime, which it does not use.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS",
                       (sanitizer.isEmpty() ? QString() : sanitizer + ":") + "verify_asan_link_order=0");
    return environment;
}

KELVARO_TEST_MAIN(TestSecondInstance)
#include "tst_secondinstance.moc"
