#include "platform/ZuChildProcessControl.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/ZuFolderOpener.h"
#include "platform/ZuPowerOff.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuClosedStandardDescriptors.h"
#include "tests/support/ZuTestMain.h"

class TestChildProcessControl : public QObject
{
    Q_OBJECT
private slots:
    void childGetsItsStreamsWhicheverOfOursAreClosed_data();
    void childGetsItsStreamsWhicheverOfOursAreClosed();
    void childHoldsOnlyTheDescriptorsItIsGiven_data();
    void childHoldsOnlyTheDescriptorsItIsGiven();
    void descriptorsOpenedDuringTheStartDoNotReachTheChild_data();
    void descriptorsOpenedDuringTheStartDoNotReachTheChild();
    void descriptorsFarUpDoNotReachTheChild_data();
    void descriptorsFarUpDoNotReachTheChild();
    void desktopProgramsHoldOnlyTheirStreams_data();
    void desktopProgramsHoldOnlyTheirStreams();
    void cleanup();

private:
    // The descriptor numbers a process holds, in ascending order.
    static QStringList descriptorsOf(qint64 p_processId);
    // Waits until the started child holds just the expected descriptors, then ends and
    // collects it; empty when it did, else what went wrong.
    static QString endChildHolding(const ZuChildProcessControl::Child &p_child,
                                   const QStringList &p_expected);
};

QStringList TestChildProcessControl::descriptorsOf(qint64 p_processId)
{
    QStringList numbers = QDir(QStringLiteral("/proc/%1/fd").arg(p_processId))
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    std::sort(numbers.begin(), numbers.end(),
              [](const QString &p_a, const QString &p_b) { return p_a.toInt() < p_b.toInt(); });
    return numbers;
}

QString TestChildProcessControl::endChildHolding(const ZuChildProcessControl::Child &p_child,
                                                 const QStringList &p_expected)
{
    // The program may open files of its own for a moment while it starts, after it held only
    // the given ones, so each look decides once: QTRY_COMPARE looks again after a match.
    const bool held = QTest::qWaitFor([&] { return descriptorsOf(p_child.processId) == p_expected; });
    const QStringList descriptors = descriptorsOf(p_child.processId);
    ZuChildProcessControl::kill(p_child.processId);
    int exitCode = 0;
    bool crashed = false;
    const bool collected = ZuChildProcessControl::collect(p_child.processId, true, exitCode, crashed);
    for (int descriptor : {p_child.outputDescriptor, p_child.errorDescriptor, p_child.endDescriptor}) {
        ZuChildProcessControl::closeDescriptor(descriptor);
    }
    if (!held) {
        return QString("child %1 held descriptors %2, not %3")
            .arg(p_child.processId)
            .arg(descriptors.join(' '), p_expected.join(' '));
    }
    return collected ? QString() : QString("child %1 could not be collected").arg(p_child.processId);
}

void TestChildProcessControl::cleanup()
{
    ZuChildProcessControl::setRangeMarkingDisabled(false);
}

void TestChildProcessControl::childGetsItsStreamsWhicheverOfOursAreClosed_data()
{
    QTest::addColumn<QVector<int>>("closed");
    QTest::addColumn<bool>("passFile");
    QTest::newRow("none") << QVector<int>{} << false;
    QTest::newRow("input") << QVector<int>{0} << false;
    QTest::newRow("output") << QVector<int>{1} << false;
    QTest::newRow("error output") << QVector<int>{2} << false;
    QTest::newRow("output and error output") << QVector<int>{1, 2} << false;
    QTest::newRow("all three") << QVector<int>{0, 1, 2} << false;
    // A file handed over open lands on its own number beside the three streams, whichever
    // numbers it and the pipes got here.
    QTest::newRow("a file passed") << QVector<int>{} << true;
    QTest::newRow("a file passed, input closed") << QVector<int>{0} << true;
    QTest::newRow("a file passed, all three closed") << QVector<int>{0, 1, 2} << true;
}

void TestChildProcessControl::childGetsItsStreamsWhicheverOfOursAreClosed()
{
    QFETCH(QVector<int>, closed);
    QFETCH(bool, passFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString passedPath = dir.filePath("passed");
    // The name goes before the child runs: it writes into the open file, not to a name.
    const QString passedName = dir.filePath("passed-name");
    QString script = QStringLiteral("readlink /proc/self/fd/0; echo output; echo error >&2");
    if (passFile) {
        script += QStringLiteral("; echo written > ") + ZuChildProcessControl::passedDescriptorPath();
    }
    ZuChildProcessControl::Child child;
    QString error;
    bool started = false;
    bool collected = false;
    int exitCode = -1;
    bool crashed = true;
    QByteArray output;
    QByteArray errorOutput;
    {
        ZuClosedStandardDescriptors closedHere(closed);
        QVERIFY(closedHere.isValid());
        // The null device and the pipes are opened while our low numbers are free. The
        // child's descriptors may take those numbers too, so they are done with before ours
        // come back.
        int passed = -1;
        if (passFile) {
            passed = ::open(QFile::encodeName(passedPath).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(passed >= 0);
            QVERIFY(QFile::rename(passedPath, passedName));
        }
        started = ZuChildProcessControl::start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                               child, error, passed);
        if (passed >= 0) {
            ::close(passed);
        }
        if (started) {
            collected = ZuChildProcessControl::collect(child.processId, true, exitCode, crashed);
            ZuChildProcessControl::readAvailable(child.outputDescriptor, output);
            ZuChildProcessControl::readAvailable(child.errorDescriptor, errorOutput);
            for (int descriptor : {child.outputDescriptor, child.errorDescriptor, child.endDescriptor}) {
                ZuChildProcessControl::closeDescriptor(descriptor);
            }
        }
    }
    QVERIFY2(started, qPrintable(error));
    QVERIFY(collected);
    QVERIFY(!crashed);
    QCOMPARE(exitCode, 0);
    QCOMPARE(output, QByteArray("/dev/null\noutput\n"));
    QCOMPARE(errorOutput, QByteArray("error\n"));
    if (passFile) {
        QCOMPARE(ZuTestFiles::contentOf(passedName), QByteArray("written\n"));
        QVERIFY(!QFile::exists(passedPath));
    }
}

void TestChildProcessControl::childHoldsOnlyTheDescriptorsItIsGiven_data()
{
    QTest::addColumn<bool>("passFile");
    QTest::addColumn<bool>("eachMarked");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("streams") << false << false << QStringList{"0", "1", "2"};
    QTest::newRow("streams and a passed file") << true << false << QStringList{"0", "1", "2", "3"};
    // As on kernels before 5.11.
    QTest::newRow("streams, each marked") << false << true << QStringList{"0", "1", "2"};
    QTest::newRow("streams and a passed file, each marked")
        << true << true << QStringList{"0", "1", "2", "3"};
}

void TestChildProcessControl::childHoldsOnlyTheDescriptorsItIsGiven()
{
    QFETCH(bool, passFile);
    QFETCH(bool, eachMarked);
    QFETCH(QStringList, expected);
    ZuChildProcessControl::setRangeMarkingDisabled(eachMarked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // As a launcher leaves them: inheritable, one on the next free number, one far above.
    const int low = ::open("/dev/null", O_RDONLY);
    QVERIFY(low >= 0);
    const int high = ::fcntl(low, F_DUPFD, 200);
    QVERIFY(high >= 200);
    int passed = -1;
    if (passFile) {
        passed = ::open(QFile::encodeName(dir.filePath("passed")).constData(), O_WRONLY | O_CREAT | O_CLOEXEC,
                        0600);
        QVERIFY(passed >= 0);
    }
    ZuChildProcessControl::Child child;
    QString error;
    const bool started =
        ZuChildProcessControl::start(QStringLiteral("sleep"), {QStringLiteral("60")}, child, error, passed);
    for (int descriptor : {low, high, passed}) {
        ZuChildProcessControl::closeDescriptor(descriptor);
    }
    QVERIFY2(started, qPrintable(error));
    const QString failure = endChildHolding(child, expected);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestChildProcessControl::descriptorsOpenedDuringTheStartDoNotReachTheChild_data()
{
    QTest::addColumn<bool>("eachMarked");
    QTest::newRow("range marked at once") << false;
    QTest::newRow("each marked") << true;
}

void TestChildProcessControl::descriptorsOpenedDuringTheStartDoNotReachTheChild()
{
    QFETCH(bool, eachMarked);
    ZuChildProcessControl::setRangeMarkingDisabled(eachMarked);
    // Another thread opens and closes an inheritable descriptor all the time, so some starts
    // find it open when the child is made but not when the start began.
    const int source = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(source >= 0);
    constexpr int kRacing = 300;
    std::atomic<bool> stop{false};
    std::thread opener([&] {
        while (!stop) {
            ::dup2(source, kRacing);
            ::close(kRacing);
        }
    });
    QStringList failures;
    for (int i = 0; i < 100 && failures.isEmpty(); ++i) {
        ZuChildProcessControl::Child child;
        QString error;
        if (!ZuChildProcessControl::start(QStringLiteral("sleep"), {QStringLiteral("60")}, child, error)) {
            failures << error;
            break;
        }
        const QString failure = endChildHolding(child, {"0", "1", "2"});
        if (!failure.isEmpty()) {
            failures << QString("start %1: %2").arg(i).arg(failure);
        }
    }
    stop = true;
    opener.join();
    ::close(source);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

void TestChildProcessControl::descriptorsFarUpDoNotReachTheChild_data()
{
    // The descriptor is opened at the top of the first soft limit (or of the hard limit, where
    // that is lower and cannot be raised); the second is the soft limit at the start.
    QTest::addColumn<int>("limitWhenOpened");
    QTest::addColumn<int>("limitAtStart");
    QTest::addColumn<bool>("lowerNumbersTaken");
    // All as on kernels before 5.11, where the range cannot be marked at once.
    QTest::newRow("above a soft limit lowered since") << 5001 << 1024 << false;
    // No number is left to read the descriptor list through.
    QTest::newRow("above a lowered soft limit, every number below it taken") << 5001 << 1024 << true;
    QTest::newRow("at the top of a soft limit raised to 1048576") << 1048576 << 1048576 << false;
}

void TestChildProcessControl::descriptorsFarUpDoNotReachTheChild()
{
    QFETCH(int, limitWhenOpened);
    QFETCH(int, limitAtStart);
    QFETCH(bool, lowerNumbersTaken);
    ZuChildProcessControl::setRangeMarkingDisabled(true);
    struct rlimit original;
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &original), 0);
    const auto restoreLimit = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &original); });
    struct rlimit limit = original;
    limit.rlim_cur = static_cast<rlim_t>(limitWhenOpened);
    limit.rlim_max = std::max(original.rlim_max, limit.rlim_cur);
    // Only a privileged process may raise the hard limit.
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        limit.rlim_cur = limit.rlim_max = original.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    const int number = static_cast<int>(limit.rlim_cur) - 1;
    const int low = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(low >= 0);
    QVERIFY(::fcntl(number, F_GETFD) < 0);
    // Inheritable, as a launcher leaves it.
    const int far = ::dup2(low, number);
    limit.rlim_cur = std::min(limit.rlim_cur, static_cast<rlim_t>(limitAtStart));
    const bool lowered = ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    std::vector<int> taking;
    if (lowerNumbersTaken) {
        for (int copy = 0; (copy = ::fcntl(low, F_DUPFD_CLOEXEC, 0)) >= 0;) {
            taking.push_back(copy);
        }
    }
    // With as few numbers free as the start needs for itself, none is left in the child.
    ZuChildProcessControl::Child child;
    QString error;
    bool started = false;
    do {
        if (!taking.empty()) {
            ::close(taking.back());
            taking.pop_back();
        }
        started = ZuChildProcessControl::start(QStringLiteral("sleep"), {QStringLiteral("60")}, child, error);
    } while (!started && !taking.empty());
    for (int descriptor : taking) {
        ::close(descriptor);
    }
    for (int descriptor : {low, far}) {
        ZuChildProcessControl::closeDescriptor(descriptor);
    }
    QCOMPARE(far, number);
    QVERIFY(lowered);
    QVERIFY2(started, qPrintable(error));
    const QString failure = endChildHolding(child, {"0", "1", "2"});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestChildProcessControl::desktopProgramsHoldOnlyTheirStreams_data()
{
    QTest::addColumn<QString>("program");
    // For the file manager, the folder inside the test's folder.
    QTest::addColumn<QString>("argument");
    QTest::newRow("file manager") << QString("xdg-open") << QString("a #1 100% b");
    QTest::newRow("power-off") << QString("systemctl") << QString("poweroff");
}

void TestChildProcessControl::desktopProgramsHoldOnlyTheirStreams()
{
    QFETCH(QString, program);
    QFETCH(QString, argument);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(argument);
    if (program == "xdg-open") {
        argument = folder;
        QVERIFY(QDir().mkpath(folder));
    }
    // A stand-in found first on the PATH: it tells its arguments and its process id, and stays.
    const QString stand = dir.filePath(program);
    const QString idFile = dir.filePath("id");
    const QString argumentsFile = dir.filePath("arguments");
    QVERIFY(ZuTestFiles::write(stand, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%2'\n"
                                              "echo $$ > '%1.part' && mv '%1.part' '%1'\nexec sleep 60\n")
                                          .arg(idFile, argumentsFile)
                                          .toUtf8()));
    QVERIFY(QFile::setPermissions(stand, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    // Never the real power-off.
    const bool standFound = QStandardPaths::findExecutable(program) == stand;
    const int low = ::open("/dev/null", O_RDONLY);
    const int high = low >= 0 ? ::fcntl(low, F_DUPFD, 200) : -1;
    const bool started = standFound && low >= 0 && high >= 0 &&
                         (program == "xdg-open" ? ZuFolderOpener::open(folder) : ZuPowerOff::request());
    for (int descriptor : {low, high}) {
        ZuChildProcessControl::closeDescriptor(descriptor);
    }
    qputenv("PATH", path);
    QVERIFY(standFound);
    QVERIFY(high >= 200);
    QVERIFY(started);

    QTRY_VERIFY(QFile::exists(idFile));
    const qint64 processId = ZuTestFiles::contentOf(idFile).trimmed().toLongLong();
    QVERIFY(processId > 0);
    // The stand-in may open files of its own for a moment while it starts.
    const auto onlyStreams = [&] { return descriptorsOf(processId) == QStringList{"0", "1", "2"}; };
    const bool held = QTest::qWaitFor(onlyStreams);
    const QStringList descriptors = descriptorsOf(processId);
    // Detached: no child of ours, so nothing here has to collect it.
    const QByteArray status = ZuTestFiles::contentOf(QString("/proc/%1/status").arg(processId));
    const bool ours = status.contains(QByteArray("\nPPid:\t") +
                                      QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    ::kill(static_cast<pid_t>(processId), SIGKILL);
    // The file manager gets the folder's path as it is, not a URL.
    QCOMPARE(QString::fromUtf8(ZuTestFiles::contentOf(argumentsFile)), argument + '\n');
    QVERIFY2(
        held,
        qPrintable(QString("%1 held descriptors %2, not only 0 1 2").arg(program, descriptors.join(' '))));
    QVERIFY(status.contains("\nPPid:\t"));
    QVERIFY2(!ours, qPrintable(QString("%1 is a child of this process").arg(program)));
}

KELVARO_TEST_MAIN(TestChildProcessControl)
#include "tst_childprocesscontrol.moc"
