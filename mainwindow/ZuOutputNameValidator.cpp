#include "mainwindow/ZuOutputNameValidator.h"

#include <QRegExp>

ZuOutputNameValidator::ZuOutputNameValidator(int p_limit, QObject *p_parent)
    // A slash, a colon and the characters shells and other systems treat specially cannot
    // be typed; a backslash or an asterisk is an ordinary character of a Linux file name.
    : QRegExpValidator(QRegExp(QStringLiteral("^[^/\\:?\"<>|]*$"), Qt::CaseSensitive), p_parent)
    , m_limit(p_limit)
{}

namespace {

// Whether the text is the other with characters left out, anywhere: what deleting, and
// undoing deletions, leave of it.
bool isLeftOf(const QString &p_text, const QString &p_other)
{
    int found = 0;
    for (const QChar character : p_other) {
        if (found < p_text.size() && p_text.at(found) == character) {
            ++found;
        }
    }
    return found == p_text.size();
}

} // namespace

void ZuOutputNameValidator::setOpeningText(const QString &p_text)
{
    m_opening = p_text;
    m_current = p_text;
}

QValidator::State ZuOutputNameValidator::validate(QString &p_input, int &p_position) const
{
    const State state = QRegExpValidator::validate(p_input, p_position);
    if (state == Invalid) {
        return Invalid;
    }
    if (p_input.size() > m_limit && !isLeftOf(p_input, m_opening)) {
        // The edit kept the start and the end of the text before it and put what lies
        // between them in; only as much of that as the limit leaves room for is taken.
        const int shorter = qMin(m_current.size(), p_input.size());
        int kept = 0;
        while (kept < shorter && m_current.at(kept) == p_input.at(kept)) {
            ++kept;
        }
        int keptEnd = 0;
        while (keptEnd < shorter - kept &&
               m_current.at(m_current.size() - 1 - keptEnd) == p_input.at(p_input.size() - 1 - keptEnd)) {
            ++keptEnd;
        }
        const int inserted = p_input.size() - kept - keptEnd;
        const int room = qMax(0, m_limit - kept - keptEnd);
        if (inserted > room) {
            const QString fitted = p_input.left(kept + room) + p_input.right(keptEnd);
            if (fitted == m_current) {
                // Nothing of it fits: refused, as a key press at the line edit's limit.
                return Invalid;
            }
            p_input = fitted;
            p_position = kept + room;
        }
    }
    m_current = p_input;
    return state;
}
