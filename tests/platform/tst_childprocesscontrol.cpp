#include "platform/ZuChildProcessControl.h"

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuClosedStandardDescriptors.h"
#include "tests/support/ZuTestMain.h"

class TestChildProcessControl : public QObject
{
    Q_OBJECT
private slots:
    void childGetsItsStreamsWhicheverOfOursAreClosed_data();
    void childGetsItsStreamsWhicheverOfOursAreClosed();
};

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

KELVARO_TEST_MAIN(TestChildProcessControl)
#include "tst_childprocesscontrol.moc"
