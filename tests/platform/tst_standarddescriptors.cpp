/*
 * Checks ZuStandardDescriptors::openMissing over several sets of closed standard descriptors 0 to
 * 2. For each descriptor it records the target, the access mode and whether the descriptor
 * survives exec. Closed ones must be reopened on /dev/null, read-only for input and write-only for
 * outputs, while open ones keep their earlier target.
 */
#include "platform/ZuStandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/ZuClosedStandardDescriptors.h"
#include "tests/support/ZuTestMain.h"

class TestStandardDescriptors : public QObject
{
    Q_OBJECT
private slots:
    void closedOnesGetTheNullDevice_data();
    void closedOnesGetTheNullDevice();
};

void TestStandardDescriptors::closedOnesGetTheNullDevice_data()
{
    QTest::addColumn<QVector<int>>("closed");
    QTest::newRow("input") << QVector<int>{0};
    QTest::newRow("output") << QVector<int>{1};
    QTest::newRow("error output") << QVector<int>{2};
    QTest::newRow("input and error output") << QVector<int>{0, 2};
    QTest::newRow("all three") << QVector<int>{0, 1, 2};
}

void TestStandardDescriptors::closedOnesGetTheNullDevice()
{
    QFETCH(QVector<int>, closed);
    // Targets taken before anything is closed, to prove that untouched descriptors are left alone.
    QStringList before;
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        before << ZuClosedStandardDescriptors::descriptorTarget(descriptor);
    }
    QStringList after;
    QVector<int> accessModes;
    QVector<bool> inherited;
    int next = -1;
    {
        ZuClosedStandardDescriptors closedHere(closed);
        QVERIFY(closedHere.isValid());
        ZuStandardDescriptors::openMissing();
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            after << ZuClosedStandardDescriptors::descriptorTarget(descriptor);
            accessModes << (::fcntl(descriptor, F_GETFL) & O_ACCMODE);
            inherited << !(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC);
        }
        // POSIX open returns the lowest free number, so a result above 2 shows no standard slot
        // was left empty.
        next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(next);
    }
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (!closed.contains(descriptor)) {
            QCOMPARE(after.at(descriptor), before.at(descriptor));
            continue;
        }
        QCOMPARE(after.at(descriptor), QStringLiteral("/dev/null"));
        QCOMPARE(accessModes.at(descriptor), descriptor == 0 ? O_RDONLY : O_WRONLY);
        QVERIFY2(inherited.at(descriptor), "a standard stream is passed on to children");
    }
    QVERIFY2(next > 2, qPrintable(QStringLiteral("the next file opened took %1").arg(next)));
}

KELVARO_TEST_MAIN(TestStandardDescriptors)
#include "tst_standarddescriptors.moc"
