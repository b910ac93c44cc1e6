#include "ZuFFHelper/ZuFFProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTextCodec>
#include <QTextDecoder>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "platform/ZuChildProcessControl.h"
#include "platform/ZuFFmpegProgram.h"

namespace ZuFFHelper {

namespace {

std::unique_ptr<QTextDecoder> makeUtf8Decoder()
{
    return std::unique_ptr<QTextDecoder>(QTextCodec::codecForName("UTF-8")->makeDecoder());
}

// Stops watching a descriptor and closes it; the notifier may be the sender of the
// signal being handled, so it goes later.
void release(QSocketNotifier *&p_notifier, int &p_descriptor)
{
    if (p_notifier) {
        p_notifier->setEnabled(false);
        p_notifier->deleteLater();
        p_notifier = nullptr;
    }
    ZuChildProcessControl::closeDescriptor(p_descriptor);
    p_descriptor = -1;
}

} // namespace

ZuFFProcess::ZuFFProcess(QObject *p_parent)
    : QObject(p_parent), m_outputDecoder(makeUtf8Decoder()), m_errorDecoder(makeUtf8Decoder())
{}

ZuFFProcess::~ZuFFProcess()
{
    // Only at the program's end can a run get here before the event loop reaped it.
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    if (m_processId > 0 && !m_reaped && !m_givenUp) {
        ZuChildProcessControl::kill(m_processId);
        QElapsedTimer waited;
        waited.start();
        reapKilled(waited);
    }
    closeChannels();
    finishAfterEnd();
}

bool ZuFFProcess::reapKilled(const QElapsedTimer &p_waited)
{
    int exitCode = 0;
    bool crashed = false;
    while (!(m_reaped = ZuChildProcessControl::collect(m_processId, false, exitCode, crashed)) &&
           p_waited.elapsed() < kLastWaitMs) {
        QThread::msleep(1);
    }
    // A child stuck in the kernel is left to the system rather than holding up the end;
    // it dies with this program anyway.
    if (!m_reaped) {
        qWarning() << "ffmpeg process" << m_processId << "did not end in time";
    }
    return m_reaped;
}

void ZuFFProcess::setState(QProcess::ProcessState p_state)
{
    if (m_state == p_state) {
        return;
    }
    m_state = p_state;
    emit stateChanged(p_state);
}

void ZuFFProcess::startLine(const ZuFFCommandLine &p_line, int p_passed)
{
    if (m_startTried) {
        return;
    }
    m_startTried = true;
    m_inStart = true;
    setState(QProcess::Starting);
    m_inStart = false;
    if (m_ending) {
        // Ended by a receiver of the state change: the program is not started at all.
        m_state = QProcess::NotRunning;
        collectEnd();
        return;
    }

    ZuChildProcessControl::Child child;
    if (!ZuChildProcessControl::start(ZuFFmpegProgram::path(), p_line.arguments(), child, m_errorString,
                                      p_passed)) {
        QTimer::singleShot(0, this, [this] { reportFailedStart(); });
        return;
    }
    m_processId = child.processId;
    m_outputDescriptor = child.outputDescriptor;
    m_errorDescriptor = child.errorDescriptor;
    m_endDescriptor = child.endDescriptor;
    m_outputNotifier = new QSocketNotifier(m_outputDescriptor, QSocketNotifier::Read, this);
    connect(m_outputNotifier, &QSocketNotifier::activated, this, &ZuFFProcess::readOutput);
    m_errorNotifier = new QSocketNotifier(m_errorDescriptor, QSocketNotifier::Read, this);
    connect(m_errorNotifier, &QSocketNotifier::activated, this, &ZuFFProcess::readError);
    if (m_endDescriptor >= 0) {
        m_endNotifier = new QSocketNotifier(m_endDescriptor, QSocketNotifier::Read, this);
        connect(m_endNotifier, &QSocketNotifier::activated, this, &ZuFFProcess::onEnded);
    } else {
        m_endPoll = new QTimer(this);
        m_endPoll->setInterval(kEndPollMs);
        connect(m_endPoll, &QTimer::timeout, this, &ZuFFProcess::onEnded);
        m_endPoll->start();
    }
    QTimer::singleShot(0, this, [this] { reportStart(); });
}

void ZuFFProcess::reportStart()
{
    if (m_state == QProcess::Starting && !m_reaped) {
        setState(QProcess::Running);
        emit started();
    }
}

void ZuFFProcess::reportFailedStart()
{
    if (m_ending) {
        m_state = QProcess::NotRunning;
        collectEnd();
        return;
    }
    setState(QProcess::NotRunning);
    emit errorOccurred(QProcess::FailedToStart);
}

void ZuFFProcess::readOutput()
{
    if (readChannel(m_outputNotifier, m_outputDescriptor, m_output)) {
        emit readyReadStandardOutput();
    }
}

void ZuFFProcess::readError()
{
    if (readChannel(m_errorNotifier, m_errorDescriptor, m_error)) {
        emit readyReadStandardError();
    }
}

bool ZuFFProcess::readChannel(QSocketNotifier *&p_notifier, int &p_descriptor, QByteArray &p_buffer)
{
    if (p_descriptor < 0) {
        return false;
    }
    const int before = p_buffer.size();
    if (!ZuChildProcessControl::readAvailable(p_descriptor, p_buffer)) {
        release(p_notifier, p_descriptor);
    }
    return p_buffer.size() > before;
}

void ZuFFProcess::onEnded()
{
    if (m_reaped) {
        return;
    }
    int exitCode = 0;
    bool crashed = false;
    // The end descriptor is readable only once the program has ended; polling asks.
    if (!ZuChildProcessControl::collect(m_processId, m_endDescriptor >= 0, exitCode, crashed)) {
        return;
    }
    m_reaped = true;
    stopWatchingEnd();
    // What the program wrote last is read before its end is reported.
    readOutput();
    readError();
    closeChannels();
    if (!m_ending && m_state == QProcess::Starting) {
        setState(QProcess::Running);
        emit started();
    }
    if (m_ending) {
        m_state = QProcess::NotRunning;
        collectEnd();
        return;
    }
    setState(QProcess::NotRunning);
    if (crashed) {
        emit errorOccurred(QProcess::Crashed);
    }
    emit finished(exitCode, crashed ? QProcess::CrashExit : QProcess::NormalExit);
}

void ZuFFProcess::stopWatchingEnd()
{
    release(m_endNotifier, m_endDescriptor);
    if (m_endPoll) {
        m_endPoll->stop();
        m_endPoll->deleteLater();
        m_endPoll = nullptr;
    }
}

void ZuFFProcess::closeChannels()
{
    release(m_outputNotifier, m_outputDescriptor);
    release(m_errorNotifier, m_errorDescriptor);
    release(m_endNotifier, m_endDescriptor);
}

void ZuFFProcess::end()
{
    if (m_ending) {
        return;
    }
    m_ending = true;
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    // Inside startLine() the program has not been started yet, and it will not be.
    if (m_inStart) {
        return;
    }
    if (m_processId > 0 && !m_reaped) {
        // SIGKILL also ends a suspended process, which would keep a SIGTERM pending.
        ZuChildProcessControl::kill(m_processId);
    }
}

void ZuFFProcess::collectEnd()
{
    finishAfterEnd();
    if (m_disposed) {
        deleteLater();
    }
}

void ZuFFProcess::finishAfterEnd()
{
    for (const QString &path : qAsConst(m_removeAfterEnd)) {
        QFile::remove(path);
    }
    m_removeAfterEnd.clear();
}

void ZuFFProcess::dispose(ZuFFProcess *p_process, const QStringList &p_removeAfterEnd)
{
    if (!p_process) {
        return;
    }
    for (const QString &path : p_removeAfterEnd) {
        QFile::remove(path);
    }
    p_process->m_removeAfterEnd += p_removeAfterEnd;
    p_process->m_disposed = true;
    p_process->end();
    // A run that never started or has been reaped goes now; the others once reaped.
    if (p_process->m_state == QProcess::NotRunning) {
        p_process->collectEnd();
    }
}

void ZuFFProcess::endAll()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return;
    }
    const QList<ZuFFProcess *> runs = app->findChildren<ZuFFProcess *>(QString(), Qt::FindDirectChildrenOnly);
    // All are killed before any is waited for, so they die side by side.
    for (ZuFFProcess *run : runs) {
        run->end();
    }
    QElapsedTimer waited;
    waited.start();
    for (ZuFFProcess *run : runs) {
        if (run->m_processId <= 0 || run->m_reaped) {
            continue;
        }
        if (!run->reapKilled(waited)) {
            // Its deletion with the application object does not wait for it again, so the
            // whole end keeps to this one bound.
            run->m_givenUp = true;
            continue;
        }
        run->stopWatchingEnd();
        run->closeChannels();
        run->m_state = QProcess::NotRunning;
        run->collectEnd();
    }
}

bool ZuFFProcess::suspend()
{
    return ZuChildProcessControl::suspend(processId());
}

bool ZuFFProcess::resume()
{
    return ZuChildProcessControl::resume(processId());
}

QString ZuFFProcess::readStandardOutputText()
{
    const QString text = m_outputDecoder->toUnicode(m_output);
    m_output.clear();
    return text;
}

QString ZuFFProcess::readStandardErrorText()
{
    const QString text = m_errorDecoder->toUnicode(m_error);
    m_error.clear();
    return text;
}

void ZuFFProcess::appendToTail(QString &p_tail, const QString &p_text, int p_limit)
{
    p_tail += p_text;
    if (p_tail.size() > p_limit) {
        p_tail.remove(0, p_tail.size() - p_limit);
        // Never begin with the second half of a surrogate pair.
        if (!p_tail.isEmpty() && p_tail.at(0).isLowSurrogate()) {
            p_tail.remove(0, 1);
        }
    }
}

} // namespace ZuFFHelper
