/*
 * Tests the instance lock ZuSingleInstance keeps in a data folder, both in this process and
 * through the program started as a child. In-process cases call isHeldByAnotherInstance on a
 * temporary folder, inspect the lock and release it. Program cases start the executable with a
 * temporary HOME through ZuTestProgram, wait in startHoldingTheLock until it holds the lock, try a
 * second start and end the first. The last case reruns all this as a user other than root, which
 * the three private helpers prepare.
 */
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/ZuSingleInstance.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestProgram.h"

// The rules of the instance lock file, whatever is found at its name: the lock is taken
// over when nobody holds it, and a second start is refused while somebody does.

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void childDoesNotKeepTheLock();
    void oddEntryAtTheLockNameIsPassedBy_data();
    void oddEntryAtTheLockNameIsPassedBy();
    void secondInstanceEndsAndWritesNothing();
    void staleLockIsTakenOver();
    void lockNobodyHoldsIsTakenOver_data();
    void lockNobodyHoldsIsTakenOver();
    void hardLinkAtTheLockNameKeepsTheOtherFile();
    void lockTheUserCannotWriteStillGuards_data();
    void lockTheUserCannotWriteStillGuards();

private:
    // The command that runs the program as a user other than root: as is for a plain user,
    // else as nobody. What that user must read (the program, the sanitizer's suppressions,
    // which lie in a source tree that may be root's alone) is copied into the folder, and
    // the environment names the copies. Empty when they could not be copied.
    static QStringList asPlainUser(const QString &folder, QProcessEnvironment &environment);
    // Why the test cannot act as that user (a user namespace that maps root alone, as
    // `unshare -r` makes); empty when it can. Tries it with a file in the folder.
    static QString whyNoPlainUser(const QString &folder);
    static bool handToPlainUser(const QString &path);
};

void TestSingleInstance::childDoesNotKeepTheLock()
{
    QTemporaryDir folder;
    const QString lockFile = folder.filePath(ZuSingleInstance::lockFileName());
    QVERIFY(!ZuSingleInstance::isHeldByAnotherInstance(folder.path()));
    QCOMPARE(ZuTestProgram::lockHolder(lockFile), qint64(QCoreApplication::applicationPid()));
    QVERIFY2(!ZuTestProgram::lockIsFree(lockFile), "this process holds the lock");
    QProcess child;
    // The child is started while this process holds the lock, so it inherits what the process has
    // open; once released, the lock must be free even though the child still runs.
    child.start("sleep", {"600"});
    QVERIFY(child.waitForStarted());
    ZuSingleInstance::release();
    // Read before the child is killed, since its end would free a lock it had kept and hide that
    // it kept it.
    const bool free = ZuTestProgram::lockIsFree(lockFile);
    child.kill();
    QVERIFY(child.waitForFinished(20000));
    QVERIFY2(free, "a child started while the lock was held does not keep it");
    QVERIFY2(QFile::exists(lockFile), "the lock file stays");
}

void TestSingleInstance::oddEntryAtTheLockNameIsPassedBy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to nowhere") << "link";
}

void TestSingleInstance::oddEntryAtTheLockNameIsPassedBy()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString lockFile = folder.filePath(ZuSingleInstance::lockFileName());
    const QByteArray name = QFile::encodeName(lockFile);
    const QString target = folder.filePath("elsewhere");
    // Each kind puts something other than a regular file at the lock name; the link points at
    // "elsewhere", which must still not exist afterwards.
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(lockFile));
    } else {
        QVERIFY(QFile::link(target, lockFile));
    }
    // ignoreMessage also fails the case if no such warning comes, so passing the entry by must be
    // reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^instance lock: .* stands in$"));
    // Would the start wait on the pipe, this would not return.
    QVERIFY2(!ZuSingleInstance::isHeldByAnotherInstance(folder.path()), "the instance runs");
    // With the entry passed by, the lock is taken in the runtime folder under a name made from the
    // data folder, and this process should hold it.
    const QString runtimeLock = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" +
                                ZuSingleInstance::runtimeLockFileName(folder.path());
    // Read before release and compared after, so a failed comparison, which returns at once, does
    // not leave the lock held.
    const qint64 holder = ZuTestProgram::kernelLockHolder(runtimeLock);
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

void TestSingleInstance::secondInstanceEndsAndWritesNothing()
{
    QTemporaryDir home;
    QProcess first;
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString refused = ZuTestProgram::secondInstanceIsRefused(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(first.state(), QProcess::Running);
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSingleInstance::staleLockIsTakenOver()
{
    QTemporaryDir home;
    QProcess crashed;
    crashed.setProcessEnvironment(ZuTestProgram::programEnvironment(home.path()));
    crashed.start(KELVARO_EXECUTABLE, {});
    QVERIFY(crashed.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ZuTestProgram::programLockFile(home.path())), 20000);
    crashed.kill();
    QVERIFY(crashed.waitForFinished(20000));
    // Only the file is left by the killed process; the next start has to take it over.
    QVERIFY(QFile::exists(ZuTestProgram::programLockFile(home.path())));

    QProcess next;
    // Should it end on its own, how it ended and what it said tell why.
    const QString holding = ZuTestProgram::startHoldingTheLock(next, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString ended = ZuTestProgram::endProgram(next);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSingleInstance::lockNobodyHoldsIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    // Left by a program killed between making the file and writing it.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unreadable bytes") << QByteArray("\xff\xfe\0\x01\x80garbage\n\x9b", 14);
    // The machine was renamed after a crash, or two machines share the home.
    QTest::newRow("another host's lock") << QByteArray("4242\nkelvaro\nanother-host\n");
}

void TestSingleInstance::lockNobodyHoldsIsTakenOver()
{
    QFETCH(QByteArray, content);
    QTemporaryDir home;
    const QString lockFile = ZuTestProgram::programLockFile(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(lockFile).path()));
    QFile file(lockFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    QVERIFY(file.flush());
    // The file is dated two days back, and the next check confirms the time took, so the row
    // covers an old file as well as its content.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(QFileInfo(lockFile).lastModified() < QDateTime::currentDateTime().addDays(-1));

    // 0644 lets group and others read it, so the test can see the start narrow the mode to 0600.
    QVERIFY(QFile::setPermissions(lockFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));

    QProcess program;
    const QString holding = ZuTestProgram::startHoldingTheLock(program, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.path() + "/Documents/kelvaro/output").isDir(), 20000);
    QCOMPARE(ZuTestProgram::lockHolder(lockFile), program.processId());
    // Whoever could open it could hold the lock and keep the owner from starting.
    QCOMPARE(ZuTestProgram::fileMode(lockFile), 0600);
    QVERIFY2(program.state() == QProcess::Running, qPrintable(ZuTestProgram::howItEnded(program)));
    const QString ended = ZuTestProgram::endProgram(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TestSingleInstance::hardLinkAtTheLockNameKeepsTheOtherFile()
{
    QTemporaryDir home;
    const QByteArray content = "the user's notes\n";
    const QString notes = home.filePath("notes.txt");
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();
    const int mode = ZuTestProgram::fileMode(notes);
    const QString lockFile = ZuTestProgram::programLockFile(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(lockFile).path()));
    // The hard link makes the lock name and notes.txt one file; the checks after the run show the
    // program neither wrote into it nor changed its mode.
    QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(lockFile).constData()), 0);

    QProcess first;
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path());
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString refused = ZuTestProgram::secondInstanceIsRefused(home.path());
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(ZuTestProgram::fileMode(notes), mode);
}

void TestSingleInstance::lockTheUserCannotWriteStillGuards_data()
{
    QTest::addColumn<bool>("rootsFile");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modeWhileHeld");
    // The owner may still read it; nobody else may open it any more.
    QTest::newRow("the user's read-only file") << false << 0444 << 0400;
    // Left by a run as root in the user's home; it is not the user's to change.
    QTest::newRow("root's file") << true << 0644 << 0644;
}

void TestSingleInstance::lockTheUserCannotWriteStillGuards()
{
    QFETCH(bool, rootsFile);
    QFETCH(int, mode);
    QFETCH(int, modeWhileHeld);
    if (rootsFile && ::geteuid() != 0) {
        QSKIP("only root can leave a file of another user in this home");
    }
    QTemporaryDir home;
    QTemporaryDir bin;
    // Checked before building the command, so a system where root cannot act as user 65534 skips
    // the case instead of failing it.
    const QString noPlainUser = whyNoPlainUser(bin.path());
    if (!noPlainUser.isEmpty()) {
        QSKIP(qPrintable(noPlainUser));
    }
    QProcessEnvironment environment = ZuTestProgram::programEnvironment(home.path());
    const QStringList command = asPlainUser(bin.path(), environment);
    QVERIFY(!command.isEmpty());
    const QByteArray content = "4242\n";
    const QString lockFile = ZuTestProgram::programLockFile(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(lockFile).path()));
    QFile file(lockFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();
    // As root, the home and the lock file are handed to user 65534 first; only then does a "root's
    // file" row give the lock back to root and set the row's mode.
    QVERIFY(handToPlainUser(home.path()));
    if (rootsFile) {
        QCOMPARE(::lchown(QFile::encodeName(lockFile).constData(), 0, 0), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(lockFile).constData(), mode_t(mode)), 0);

    QProcess first;
    first.setProcessEnvironment(environment);
    const QString holding = ZuTestProgram::startHoldingTheLock(first, home.path(), command);
    QVERIFY2(holding.isEmpty(), qPrintable(holding));
    const QString refused = ZuTestProgram::secondInstanceIsRefused(home.path(), command, environment);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    // While held, the user's 0444 file becomes 0400, while root's 0644 file is left at 0644.
    QCOMPARE(ZuTestProgram::fileMode(lockFile), modeWhileHeld);
    const QString ended = ZuTestProgram::endProgram(first);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

QStringList TestSingleInstance::asPlainUser(const QString &folder, QProcessEnvironment &environment)
{
    // The folder is set to 0705, readable and searchable by others, so user 65534 can reach the
    // copied program inside it.
    const QString copy = folder + "/kelvaro";
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther) ||
        !QFile::copy(KELVARO_EXECUTABLE, copy)) {
        return {};
    }
    QString leaks = environment.value("LSAN_OPTIONS");
    // Only the path after "suppressions=" up to the next colon is swapped:
    // "a=1:suppressions=/src/lsan.supp" becomes "a=1:suppressions=<folder>/lsan.supp", and the
    // other options are kept.
    const QRegularExpressionMatch suppressions = QRegularExpression("suppressions=([^:]+)").match(leaks);
    if (suppressions.hasMatch()) {
        const QString readable = folder + "/lsan.supp";
        if (!QFile::copy(suppressions.captured(1), readable)) {
            return {};
        }
        environment.insert("LSAN_OPTIONS", leaks.replace(suppressions.capturedStart(1),
                                                         suppressions.capturedLength(1), readable));
    }
    // A plain user runs the copy directly; root drops to user and group 65534 with no
    // supplementary groups through setpriv.
    if (::geteuid() != 0) {
        return {copy};
    }
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", copy};
}

QString TestSingleInstance::whyNoPlainUser(const QString &folder)
{
    if (::geteuid() != 0) {
        return QString();
    }
    const QString probe = folder + "/plain-user-probe";
    if (!ZuTestFiles::write(probe, "probe")) {
        return "cannot write " + probe;
    }
    // errno is saved at once, before QFile::remove can change it, so the message names the chown's
    // own failure.
    const bool handed = ::lchown(QFile::encodeName(probe).constData(), 65534, 65534) == 0;
    const int error = errno;
    QFile::remove(probe);
    if (!handed) {
        return QString("a file cannot be handed to user 65534 here: %1").arg(std::strerror(error));
    }
    QProcess switched;
    // Runs "true" with the same switch asPlainUser's command makes, so a namespace that maps root
    // alone is found here rather than when the program starts.
    switched.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", "true"});
    if (!switched.waitForFinished(20000) || switched.exitStatus() != QProcess::NormalExit ||
        switched.exitCode() != 0) {
        return "user 65534 cannot be switched to here: " +
               QString::fromLocal8Bit(switched.readAllStandardError()).trimmed();
    }
    return QString();
}

bool TestSingleInstance::handToPlainUser(const QString &path)
{
    if (::geteuid() != 0) {
        return true;
    }
    const auto hand = [](const QString &p_path) {
        return ::lchown(QFile::encodeName(p_path).constData(), 65534, 65534) == 0;
    };
    // hand comes first in the && so every entry is tried even after a failure, while handed stays
    // false once any entry fails.
    bool handed = hand(path);
    // Hidden and System take in dot folders such as .local and entries of any kind; lchown changes
    // a link itself, not its target.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        handed = hand(it.next()) && handed;
    }
    return handed;
}

KELVARO_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
