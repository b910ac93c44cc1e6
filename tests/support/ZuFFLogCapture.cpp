/*
 * Captures FFmpeg log output and standard output for tests. ZuFFLogCapture installs a callback
 * that formats each av_log message and appends it, under a mutex, to one buffer shared by the
 * whole process; its destructor puts back the default callback and the saved level and flags.
 * ZuStdoutCapture points descriptor 1 at a temporary file and reads that file back from its start.
 * zuDictionaryText lists the entries of a dictionary.
 */
#include "tests/support/ZuFFLogCapture.h"

#include <cstdio>
#include <mutex>
#include <unistd.h>

#include <QStringList>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace {

std::mutex s_mutex;
QByteArray s_text;

void captureCallback(void *, int, const char *format, va_list arguments)
{
    char line[4096];
    // A message longer than 4095 bytes is cut short; vsnprintf always ends the text with a zero.
    vsnprintf(line, sizeof(line), format, arguments);
    std::lock_guard<std::mutex> lock(s_mutex);
    s_text += line;
}

} // namespace

ZuFFLogCapture::ZuFFLogCapture() : m_level(av_log_get_level()), m_flags(av_log_get_flags())
{
    clear();
    av_log_set_callback(captureCallback);
}

ZuFFLogCapture::~ZuFFLogCapture()
{
    av_log_set_callback(av_log_default_callback);
    av_log_set_level(m_level);
    av_log_set_flags(m_flags);
}

QString ZuFFLogCapture::text() const
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return QString::fromUtf8(s_text);
}

void ZuFFLogCapture::clear()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_text.clear();
}

ZuStdoutCapture::ZuStdoutCapture()
{
    // Output still buffered is flushed first, so it goes to the old target and not into the
    // capture.
    fflush(stdout);
    FILE *file = tmpfile();
    if (!file) {
        return;
    }
    // The duplicate keeps the temporary file open after fclose.
    m_fileFd = dup(fileno(file));
    fclose(file);
    m_savedFd = dup(STDOUT_FILENO);
    dup2(m_fileFd, STDOUT_FILENO);
}

ZuStdoutCapture::~ZuStdoutCapture()
{
    restore();
    if (m_fileFd >= 0) {
        close(m_fileFd);
    }
}

void ZuStdoutCapture::restore()
{
    fflush(stdout);
    if (m_savedFd >= 0) {
        dup2(m_savedFd, STDOUT_FILENO);
        close(m_savedFd);
        m_savedFd = -1;
    }
}

QString ZuStdoutCapture::text()
{
    fflush(stdout);
    if (m_fileFd < 0) {
        return QString();
    }
    QByteArray bytes;
    char buffer[65536];
    off_t offset = 0;
    ssize_t count = 0;
    // pread leaves the shared file offset alone, so standard output keeps appending at the end
    // while this reads from offset 0.
    while ((count = pread(m_fileFd, buffer, sizeof(buffer), offset)) > 0) {
        bytes.append(buffer, static_cast<int>(count));
        offset += count;
    }
    return QString::fromUtf8(bytes);
}

QString zuDictionaryText(const AVDictionary *dictionary)
{
    QStringList entries;
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // steps on to the next one.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        entries << QString("%1=%2").arg(entry->key, entry->value);
    }
    return entries.join(',');
}
