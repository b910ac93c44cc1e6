// Wall time of converting generated WAV files to MP3 through the task queue, against the
// same argument lists run by a minimal process pool in the same process, for a limit of
// one task at a time and for one task per core. Both sides report progress over TCP.
// Two cases: long files (20 s each), where the conversions dominate, and many short files
// (0.5 to 2 s each), where the time a slot stands idle between two tasks shows.
//
//   bench_queue [files (default 32)] [rounds (default 3)] [short files (default 400)]
//
// A count of 0 leaves its case out.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "bench/ZuBenchEnvironment.h"
#include "platform/ZuFFmpegProgram.h"

using namespace ZuFFHelper;

namespace {

const QStringList kTaskPrefix{"-y", "-nostdin", "-hide_banner", "-v", "error", "-nostats"};

ZuFFCommandLine conversionLine(const QString &p_input, const QString &p_output)
{
    ZuFFCommandLine line;
    line.add("-i").addQuoted(p_input).add({"-c:a", "libmp3lame", "-b:a", "192k"}).addQuoted(p_output);
    return line;
}

// Seconds the task queue takes for all lines.
double runQueue(const std::vector<ZuFFCommandLine> &p_lines, int p_limit, bool &p_allGood)
{
    QElapsedTimer timer;
    timer.start();
    ZuFFAsyncTaskQueue queue(p_limit);
    for (const ZuFFCommandLine &line : p_lines) {
        queue.addTask(new ZuFFAsyncTask(line, 20000000, "out.mp3", "out.mp3"));
    }
    QEventLoop loop;
    int failures = 0;
    QObject::connect(&queue, &ZuFFAsyncTaskQueue::sTaskFinished, &loop,
                     [&failures](ZuFFAsyncTask *, bool p_success, const QString &p_reason, bool) {
                         if (!p_success) {
                             ++failures;
                             std::fprintf(stderr, "queue task failed: %s\n", qPrintable(p_reason));
                         }
                     });
    QObject::connect(&queue, &ZuFFAsyncTaskQueue::sAllTasksFinished, &loop, &QEventLoop::quit);
    queue.start();
    loop.exec();
    p_allGood = p_allGood && failures == 0;
    return timer.nsecsElapsed() / 1e9;
}

// The baseline: a pool of QProcess objects, each with a server that reads and drops the
// progress reports.
double runPlain(const std::vector<ZuFFCommandLine> &p_lines, int p_limit, bool &p_allGood)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    size_t next = 0;
    int running = 0;
    int failures = 0;
    std::function<void()> startMore = [&]() {
        while (running < p_limit && next < p_lines.size()) {
            auto *server = new QTcpServer;
            server->listen(QHostAddress::LocalHost, 0);
            QObject::connect(server, &QTcpServer::newConnection, server, [server] {
                while (QTcpSocket *socket = server->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
                }
            });
            auto *process = new QProcess;
            const QStringList arguments =
                kTaskPrefix +
                QStringList{"-progress", QString("tcp:/127.0.0.1:%1").arg(server->serverPort())} +
                p_lines[next++].arguments();
            QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                             [&, process, server](int p_code, QProcess::ExitStatus p_status) {
                                 if (p_code != 0 || p_status != QProcess::NormalExit) {
                                     ++failures;
                                 }
                                 process->deleteLater();
                                 server->deleteLater();
                                 --running;
                                 if (running == 0 && next == p_lines.size()) {
                                     loop.quit();
                                 } else {
                                     startMore();
                                 }
                             });
            ++running;
            process->start(ZuFFmpegProgram::path(), arguments, QIODevice::ReadOnly);
        }
    };
    startMore();
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p_allGood = p_allGood && failures == 0;
    return timer.nsecsElapsed() / 1e9;
}

// Runs both sides for a limit of 1 and of one task per core; false when a conversion failed.
bool runCase(const char *p_title, const std::vector<ZuFFCommandLine> &p_lines, int p_rounds)
{
    std::printf("%s, %d rounds per limit, %s\n", p_title, p_rounds, qPrintable(ZuFFmpegProgram::path()));
    bool allGood = true;
    const int cores = std::max(1, QThread::idealThreadCount());
    for (int limit : {1, cores}) {
        std::vector<double> ratios;
        std::vector<double> queueTimes;
        std::vector<double> plainTimes;
        for (int round = 0; round < p_rounds; ++round) {
            // Alternate which side runs first, so that warm-up and drift fall on both.
            double queueTime = 0;
            double plainTime = 0;
            if (round % 2 == 0) {
                queueTime = runQueue(p_lines, limit, allGood);
                plainTime = runPlain(p_lines, limit, allGood);
            } else {
                plainTime = runPlain(p_lines, limit, allGood);
                queueTime = runQueue(p_lines, limit, allGood);
            }
            queueTimes.push_back(queueTime);
            plainTimes.push_back(plainTime);
            ratios.push_back(queueTime / plainTime);
            std::printf("  limit %2d round %d: queue %7.3f s  plain %7.3f s  ratio %.3f\n", limit, round + 1,
                        queueTime, plainTime, queueTime / plainTime);
            std::fflush(stdout);
        }
        std::printf("limit %2d: queue %.3f s, plain %.3f s (medians), median ratio %.3f\n", limit,
                    benchMedian(queueTimes), benchMedian(plainTimes), benchMedian(ratios));
        std::fflush(stdout);
    }
    return allGood;
}

std::vector<ZuFFCommandLine> prepare(const QTemporaryDir &p_dir, const QString &p_prefix, int p_count,
                                     const std::function<double(int)> &p_seconds, bool &p_ok)
{
    std::vector<QString> inputs;
    std::vector<ZuFFCommandLine> lines;
    for (int i = 0; i < p_count; ++i) {
        inputs.push_back(p_dir.filePath(QString("%1%2.wav").arg(p_prefix).arg(i)));
        lines.push_back(
            conversionLine(inputs.back(), p_dir.filePath(QString("%1%2.mp3").arg(p_prefix).arg(i))));
    }
    p_ok = makeBenchWavs(inputs, p_seconds);
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int files = arguments.size() > 1 ? std::max(0, arguments.at(1).toInt()) : 32;
    const int rounds = arguments.size() > 2 ? std::max(3, arguments.at(2).toInt()) : 3;
    const int shortFiles = arguments.size() > 3 ? std::max(0, arguments.at(3).toInt()) : 400;

    QTemporaryDir dir;
    bool allGood = true;
    if (files > 0) {
        bool ok = false;
        const auto lines = prepare(
            dir, "long", files, [](int) { return 20.0; }, ok);
        if (!ok) {
            return 1;
        }
        allGood =
            runCase(qPrintable(QString("%1 files of 20 s WAV to MP3").arg(files)), lines, rounds) && allGood;
    }
    if (shortFiles > 0) {
        bool ok = false;
        // 0.5 to 2 s, like spoken prompts.
        const auto lines = prepare(
            dir, "short", shortFiles, [](int p_index) { return 0.5 + (p_index % 16) * 0.1; }, ok);
        if (!ok) {
            return 1;
        }
        allGood = runCase(qPrintable(QString("%1 files of 0.5 to 2 s WAV to MP3").arg(shortFiles)), lines,
                          rounds) &&
                  allGood;
    }
    if (!allGood) {
        std::printf("some conversions failed\n");
        return 1;
    }
    return 0;
}
