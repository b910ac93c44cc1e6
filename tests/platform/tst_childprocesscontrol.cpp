#include "platform/ZuChildProcessControl.h"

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
    QTest::newRow("input") << QVector<int>{0};
    QTest::newRow("output") << QVector<int>{1};
    QTest::newRow("error output") << QVector<int>{2};
    QTest::newRow("output and error output") << QVector<int>{1, 2};
    QTest::newRow("all three") << QVector<int>{0, 1, 2};
}

void TestChildProcessControl::childGetsItsStreamsWhicheverOfOursAreClosed()
{
    QFETCH(QVector<int>, closed);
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
        started = ZuChildProcessControl::start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("readlink /proc/self/fd/0; echo output; echo error >&2")},
            child, error);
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
}

KELVARO_TEST_MAIN(TestChildProcessControl)
#include "tst_childprocesscontrol.moc"
