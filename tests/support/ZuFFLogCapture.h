#pragma once

#include <QByteArray>
#include <QString>

struct AVDictionary;

// The entries of an FFmpeg dictionary as "key=value" joined by commas, in order.
QString zuDictionaryText(const AVDictionary *dictionary);

// Collects what FFmpeg logs (av_log) while it lives, and restores the default log
// callback, level and flags afterwards. One at a time.
class ZuFFLogCapture
{
public:
    ZuFFLogCapture();
    ~ZuFFLogCapture();
    ZuFFLogCapture(const ZuFFLogCapture &) = delete;
    ZuFFLogCapture &operator=(const ZuFFLogCapture &) = delete;

    QString text() const;
    void clear();

private:
    int m_level;
    int m_flags;
};

// Redirects the process's standard output into a temporary file while it lives; text()
// gives what was written so far.
class ZuStdoutCapture
{
public:
    ZuStdoutCapture();
    ~ZuStdoutCapture();
    ZuStdoutCapture(const ZuStdoutCapture &) = delete;
    ZuStdoutCapture &operator=(const ZuStdoutCapture &) = delete;

    QString text();

private:
    void restore();
    int m_savedFd = -1;
    int m_fileFd = -1;
};
