#include "ZuFFHelper/ZuFFProcess.h"

#include <QTextCodec>
#include <QTextDecoder>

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
    endNow();
}

void ZuFFProcess::startLine(const ZuFFCommandLine &p_line)
{
    m_parentProcessId = ZuChildProcessControl::currentProcessId();
    m_inStart = true;
    start(ZuFFmpegProgram::path(), p_line.arguments(), QIODevice::ReadOnly);
    m_inStart = false;
    if (m_endRequested) {
        endNow();
    }
}

void ZuFFProcess::end()
{
    // Inside start() the child may not exist yet: it is ended as soon as start() returns.
    if (m_inStart) {
        m_endRequested = true;
        blockSignals(true);
        return;
    }
    endNow();
}

void ZuFFProcess::endNow()
{
    blockSignals(true);
    if (state() != QProcess::NotRunning) {
        // SIGKILL also ends a suspended process, which would keep a SIGTERM pending.
        kill();
        waitForFinished();
    }
}

void ZuFFProcess::dispose(ZuFFProcess *p_process)
{
    if (!p_process) {
        return;
    }
    p_process->disconnect();
    p_process->end();
    p_process->deleteLater();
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
