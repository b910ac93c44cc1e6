#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects, while it lives, the lines logged through Qt's message handler that start with a
// prefix, and passes every line on to the handler before it. One at a time.
class ZuTestMessageLines
{
public:
    explicit ZuTestMessageLines(const QString &p_prefix);
    ~ZuTestMessageLines();
    ZuTestMessageLines(const ZuTestMessageLines &) = delete;
    ZuTestMessageLines &operator=(const ZuTestMessageLines &) = delete;

    const QStringList &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static void collect(QtMsgType p_type, const QMessageLogContext &p_context, const QString &p_text);

    QString m_prefix;
    QStringList m_lines;
};
