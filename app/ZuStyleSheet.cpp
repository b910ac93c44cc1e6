/*
 * Turns the variable-bearing style sheet into plain Qt style sheet text. load reads the file, cuts
 * it at the first zero byte and passes it to resolveVariables. That function copies non-definition
 * lines, gathers the parsed definitions into a table, then substitutes every "@name@".
 */
#include "app/ZuStyleSheet.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace {

bool isNameCharacter(QChar p_char, bool p_nameStarted)
{
    const ushort code = p_char.unicode();
    // Any code from 'A' upward except '[', '\\', ']' and '^' counts, so '_' and non-ASCII letters
    // do too; digits only once a name has begun.
    if (code >= 'A' && !(code >= '[' && code <= '^')) {
        return true;
    }
    if (p_char == QLatin1Char(' ')) {
        return true;
    }
    return p_nameStarted && code >= '0' && code <= '9';
}

// Reads one definition line; false when it defines nothing.
bool parseDefinition(const QString &p_line, QString &p_name, QString &p_value)
{
    QString name;
    QString value;
    int i = 1;
    while (i < p_line.size() && isNameCharacter(p_line.at(i), !name.isEmpty())) {
        name += p_line.at(i);
        ++i;
    }
    if (i < p_line.size()) {
        if (p_line.at(i) != QLatin1Char('=')) {
            // Reading stops at the first non-name character, which must be '='; a line holding
            // only a name defines it with an empty value.
            return false;
        }
        const int end = p_line.indexOf(QLatin1Char(';'), i + 1);
        // "@accent = #3a7;" gives name "accent" and value "#3a7"; text after the ';' is dropped.
        value = p_line.mid(i + 1, end < 0 ? -1 : end - i - 1);
    }
    name = name.trimmed();
    // A space left after trimming means two words, as in "@a b = 1;", so nothing is defined.
    if (name.contains(QLatin1Char(' '))) {
        return false;
    }
    p_name = name;
    p_value = value.trimmed();
    return true;
}

} // namespace

QString ZuStyleSheet::resolveVariables(const QString &p_text)
{
    QString output;
    QHash<QString, QString> variables;
    const QStringList lines = p_text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('@'))) {
            output += line;
            output += QLatin1Char('\n');
            continue;
        }
        QString name;
        QString value;
        if (parseDefinition(line, name, value)) {
            // A later definition of a name replaces an earlier one, and a use may come before its
            // definition.
            variables.insert(name, value);
        }
    }
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        output.replace(QStringLiteral("@%1@").arg(it.key()), it.value(), Qt::CaseSensitive);
    }
    return output;
}

QString ZuStyleSheet::load(const QString &p_path)
{
    QFile file(p_path);
    // Text mode turns CRLF into a line feed, so the split on '\n' leaves no '\r' behind.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    QByteArray bytes = file.readAll();
    file.close();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return resolveVariables(QString::fromUtf8(bytes));
}
