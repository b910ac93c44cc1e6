/*
 * Puts a collecting handler in front of Qt's previous message handler through two file-wide
 * pointers, which is why only one collector may live at a time.
 */
#include "tests/support/ZuTestMessageLines.h"

namespace {
ZuTestMessageLines *g_current = nullptr;
QtMessageHandler g_previous = nullptr;
} // namespace

ZuTestMessageLines::ZuTestMessageLines(const QString &p_prefix) : m_prefix(p_prefix)
{
    Q_ASSERT(!g_current);
    g_current = this;
    g_previous = qInstallMessageHandler(&ZuTestMessageLines::collect);
}

ZuTestMessageLines::~ZuTestMessageLines()
{
    // Reinstalls the earlier handler; a null one restores Qt's default.
    qInstallMessageHandler(g_previous);
    g_current = nullptr;
    g_previous = nullptr;
}

void ZuTestMessageLines::collect(QtMsgType p_type, const QMessageLogContext &p_context, const QString &p_text)
{
    if (g_current && p_text.startsWith(g_current->m_prefix)) {
        g_current->m_lines.append(p_text);
    }
    if (g_previous) {
        g_previous(p_type, p_context, p_text);
    }
}
