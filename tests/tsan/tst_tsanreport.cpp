#include <atomic>
#include <thread>

#include "tests/support/ZuTestMain.h"

namespace {
// Written on a thread of our own and read on the window's thread with nothing that orders
// the two: a data race that ThreadSanitizer must report whatever Qt frames lie below.
int plantedValue = 0;
// Relaxed, so it tells the reader when to look without ordering the two accesses.
std::atomic<bool> plantedWritten{false};
} // namespace

class tst_TsanReport : public QObject
{
    Q_OBJECT

private slots:
    // Run by ctest expecting the report: the suppressions must not hide a race between
    // our own code on two threads because Qt called one side.
    void plainIntWrittenOnThreadIsReported()
    {
        std::thread writer([] {
            plantedValue = 42;
            plantedWritten.store(true, std::memory_order_relaxed);
        });
        while (!plantedWritten.load(std::memory_order_relaxed)) {
            std::this_thread::yield();
        }
        const int seen = plantedValue;
        writer.join();
        QCOMPARE(seen, 42);
    }
};

KELVARO_TEST_MAIN(tst_TsanReport)
#include "tst_tsanreport.moc"
