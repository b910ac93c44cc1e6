#include "ZuFFHelper/ZuFFProcess.h"

#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>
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

} // namespace

ZuFFProcess::ZuFFProcess(QObject *p_parent)
    : QProcess(p_parent), m_outputDecoder(makeUtf8Decoder()), m_errorDecoder(makeUtf8Decoder())
{
    setProcessChannelMode(QProcess::SeparateChannels);
    setStandardInputFile(QProcess::nullDevice());
}

ZuFFProcess::~ZuFFProcess()
{
    // Only at the program's end can a run get here before the event loop reaped it.
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    if (state() != QProcess::NotRunning) {
        kill();
        // A child stuck in the kernel is left to the system rather than holding up the end;
        // it dies with this program anyway.
        if (!waitForFinished(kLastWaitMs)) {
            qWarning() << "ffmpeg process" << processId() << "did not end in time";
            blockSignals(true);
            setProcessState(QProcess::NotRunning);
        }
    }
    finishAfterEnd();
}

void ZuFFProcess::startLine(const ZuFFCommandLine &p_line)
{
    m_parentProcessId = ZuChildProcessControl::currentProcessId();
    m_inStart = true;
    start(ZuFFmpegProgram::path(), p_line.arguments(), QIODevice::ReadOnly);
    m_inStart = false;
    if (m_endRequested) {
        killNow();
        if (state() == QProcess::NotRunning) {
            collectEnd();
        }
    }
}

void ZuFFProcess::end()
{
    if (m_ending) {
        return;
    }
    m_ending = true;
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    // The reaping happens in the event loop, which then reports the end to this object only.
    connect(this, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &ZuFFProcess::collectEnd);
    connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError p_error) {
        if (p_error == QProcess::FailedToStart) {
            collectEnd();
        }
    });
    // Inside start() the child may not exist yet: it is killed as soon as start() returns.
    if (m_inStart) {
        m_endRequested = true;
        return;
    }
    killNow();
}

void ZuFFProcess::killNow()
{
    if (state() != QProcess::NotRunning) {
        // SIGKILL also ends a suspended process, which would keep a SIGTERM pending.
        kill();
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
    const std::vector<std::function<void()>> afterEnd = std::move(m_afterEnd);
    m_afterEnd.clear();
    for (const std::function<void()> &step : afterEnd) {
        step();
    }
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
    if (p_process->state() == QProcess::NotRunning && !p_process->m_inStart) {
        p_process->collectEnd();
    }
}

void ZuFFProcess::dispose(ZuFFProcess *p_process, std::function<void()> p_afterEnd)
{
    if (!p_process) {
        return;
    }
    if (p_afterEnd) {
        p_process->m_afterEnd.push_back(std::move(p_afterEnd));
    }
    dispose(p_process);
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
    return m_outputDecoder->toUnicode(readAllStandardOutput());
}

QString ZuFFProcess::readStandardErrorText()
{
    return m_errorDecoder->toUnicode(readAllStandardError());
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

void ZuFFProcess::setupChildProcess()
{
    ZuChildProcessControl::endWithParent(m_parentProcessId);
}

} // namespace ZuFFHelper
