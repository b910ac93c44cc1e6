// Adds a folder of 1000 generated 3 s WAV files through the main window, as the user does,
// against probing the same files one by one on one thread in the same run. Prints the time
// of walking the folder alone, the time until every row is shown, the longest stall of the
// event loop while adding, and the time from Cancel at half the files to the end of the
// road. Rows out of view make their controls when they come into view: paging through the
// whole list afterwards prints its longest page.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "app/ZuApplication.h"
#include "bench/ZuBenchEnvironment.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaAdder.h"
#include "media/ZuMedia.h"

namespace {

const int fileCount = qEnvironmentVariableIsSet("FILES") ? qEnvironmentVariableIntValue("FILES") : 1000;

// The longest gap between two ticks of a 1 ms timer while it runs.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart()); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return qMax(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareBenchEnvironment(home.path());
    ZuApplication app(argc, argv);
    if (!app.startUp()) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    const QString folder = home.filePath("media");
    QDir().mkpath(folder);
    const QString wav = home.filePath("tone.wav");
    if (!makeBenchTone(wav)) {
        return 1;
    }
    QStringList files;
    for (int i = 0; i < fileCount; ++i) {
        const QString file = QString("%1/tone%2.wav").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        QFile::copy(wav, file);
        files << file;
    }

    // Baseline: every file probed in turn on this thread.
    QElapsedTimer clock;
    clock.start();
    for (const QString &file : files) {
        std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(file, nullptr, false));
        if (!media) {
            std::fprintf(stderr, "probe failed: %s\n", qPrintable(file));
            return 1;
        }
    }
    const qint64 oneByOne = clock.elapsed();

    // The walk alone, as the adding road walks: the folder's listing and the look for names
    // that listing leaves out.
    constexpr int walkRounds = 50;
    int walked = 0;
    clock.restart();
    for (int round = 0; round < walkRounds; ++round) {
        QSet<QString> visited;
        ZuMediaAdder::expand(
            {{folder, ZuMediaEntry::Folder}}, visited, [&](const ZuMediaEntry &) { ++walked; },
            [](const ZuMediaEntry &) {});
    }
    const double walkTime = double(clock.nsecsElapsed()) / 1e6 / walkRounds;

    double added = 0;
    qint64 guiCpu = 0;
    qint64 stall = 0;
    int rows = 0;
    qint64 longestPage = 0;
    int pages = 0;
    {
        ZuMainWindow window;
        window.show();
        StallMeter meter;
        meter.start();
        clock.restart();
        const qint64 cpuBefore = benchThreadCpuMilliseconds();
        window.addMedia({{folder, ZuMediaEntry::Folder}});
        QCoreApplication::processEvents();
        added = clock.elapsed();
        guiCpu = benchThreadCpuMilliseconds() - cpuBefore;
        stall = meter.stop();
        rows = window.rowWidgets().size();

        // Page by page to the end, each page painted before the next.
        QScrollBar *scrollBar = window.findChild<QScrollArea *>("medialist")->verticalScrollBar();
        while (scrollBar->value() < scrollBar->maximum()) {
            QElapsedTimer page;
            page.start();
            scrollBar->setValue(scrollBar->value() + scrollBar->pageStep());
            window.repaint();
            QCoreApplication::processEvents();
            longestPage = qMax(longestPage, page.elapsed());
            ++pages;
        }
    }

    qint64 cancelTime = -1;
    int keptRows = 0;
    {
        ZuMainWindow window;
        window.show();
        QElapsedTimer sinceCancel;
        QObject::connect(&window.mediaList(), &ZuMediaList::sItemCountChanged, &window, [&] {
            if (!sinceCancel.isValid() && window.mediaList().count() >= fileCount / 2 &&
                window.addProgressDialog()) {
                sinceCancel.start();
                window.addProgressDialog()->findChild<QPushButton *>()->click();
            }
        });
        window.addMedia({{folder, ZuMediaEntry::Folder}});
        cancelTime = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
        keptRows = window.rowWidgets().size();
    }

    std::printf("files: %d, cores: %d\n", fileCount, QThread::idealThreadCount());
    std::printf("probing one by one on one thread: %lld ms\n", static_cast<long long>(oneByOne));
    std::printf("walking the folder: %.2f ms (%d files)\n", walkTime, walked / walkRounds);
    std::printf(
        "adding through the window until all %d rows are shown: %.0f ms (%.2fx of one by one; goal <= "
        "3000 ms and <= 0.5x)\n",
        rows, added, added / double(qMax<qint64>(1, oneByOne)));
    std::printf("of which the window's thread was busy: %lld ms\n", static_cast<long long>(guiCpu));
    std::printf("longest event-loop stall while adding: %lld ms (goal <= 100 ms)\n",
                static_cast<long long>(stall));
    std::printf("paging through the list afterwards: %d pages, the longest %lld ms\n", pages,
                static_cast<long long>(longestPage));
    std::printf("Cancel at half to the end of the road: %lld ms, %d rows kept (goal <= 500 ms)\n",
                static_cast<long long>(cancelTime), keptRows);
    app.shutDown();
    return 0;
}
