/*
 * Keeps an ffmpeg argument list as entries that remember whether the text form quotes them and
 * whether they are the output path. The builders append entries, and addOutput moves the output
 * mark to the new last entry. The format queries look only at the entries before the output.
 * text() joins the program name and the arguments, quoting through
 * ZuFFCommandLineUtil::quoteArgument whenever an entry asks for it or its value would otherwise
 * split differently.
 */
#include "ZuFFHelper/ZuFFCommandLine.h"

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "platform/ZuFFmpegProgram.h"

namespace ZuFFHelper {

namespace {

// An empty argument would vanish on splitting, and a blank or a double quote would change the
// split, so each of these forces quotes.
bool needsQuotes(const QString &p_argument)
{
    if (p_argument.isEmpty()) {
        return true;
    }
    for (const QChar c : p_argument) {
        if (c.isSpace() || c == QLatin1Char('"')) {
            return true;
        }
    }
    return false;
}

} // namespace

ZuFFCommandLine::ZuFFCommandLine() : m_programName(ZuFFmpegProgram::displayName()) {}

ZuFFCommandLine::ZuFFCommandLine(const QString &p_programName) : m_programName(p_programName) {}

ZuFFCommandLine &ZuFFCommandLine::add(const QString &p_argument)
{
    m_arguments.append(Argument{p_argument, false, false});
    return *this;
}

ZuFFCommandLine &ZuFFCommandLine::add(const QStringList &p_arguments)
{
    for (const QString &argument : p_arguments) {
        add(argument);
    }
    return *this;
}

ZuFFCommandLine &ZuFFCommandLine::addQuoted(const QString &p_argument)
{
    m_arguments.append(Argument{p_argument, true, false});
    return *this;
}

ZuFFCommandLine &ZuFFCommandLine::addOutput(const QString &p_path)
{
    // Clearing the earlier marks keeps at most one output; an earlier output path stays behind as
    // a plain quoted argument.
    for (Argument &argument : m_arguments) {
        argument.output = false;
    }
    m_arguments.append(Argument{p_path, true, true});
    return *this;
}

QString ZuFFCommandLine::outputPath() const
{
    for (const Argument &argument : m_arguments) {
        if (argument.output) {
            return argument.value;
        }
    }
    return QString();
}

void ZuFFCommandLine::setOutputPath(const QString &p_path)
{
    for (Argument &argument : m_arguments) {
        if (argument.output) {
            argument.value = p_path;
        }
    }
}

int ZuFFCommandLine::replaceArgument(const QString &p_from, const QString &p_to)
{
    int count = 0;
    for (Argument &argument : m_arguments) {
        if (!argument.output && argument.value == p_from) {
            argument.value = p_to;
            ++count;
        }
    }
    return count;
}

int ZuFFCommandLine::outputFormatIndex() const
{
    // Scans up to the output, skipping each option's value word. Each "-i" resets the result, so
    // only a "-f" after the last input counts. For -f mp4 -i a -f wav out, the first -f is reset
    // by -i and the index of the second is returned.
    int found = -1;
    for (int i = 0; i < m_arguments.size(); ++i) {
        const QString &value = m_arguments.at(i).value;
        if (m_arguments.at(i).output) {
            break;
        }
        if (value == QLatin1String("-i")) {
            found = -1;
            ++i; // the input itself
        } else if (value == QLatin1String("-f")) {
            found = i;
            ++i;
        }
    }
    return found;
}

bool ZuFFCommandLine::namesOutputFormat() const
{
    return outputFormatIndex() >= 0;
}

QString ZuFFCommandLine::outputFormat() const
{
    // With no "-f" the index is -1, so at is 0 and the result is empty; a "-f" right before the
    // output has no value and also gives an empty string.
    const int at = outputFormatIndex() + 1;
    return at > 0 && at < m_arguments.size() && !m_arguments.at(at).output ? m_arguments.at(at).value
                                                                           : QString();
}

void ZuFFCommandLine::insertBeforeOutput(const QStringList &p_arguments)
{
    // Without an output, at stays at the size and the arguments go at the end; at++ keeps them in
    // the given order.
    int at = m_arguments.size();
    for (int i = 0; i < m_arguments.size(); ++i) {
        if (m_arguments.at(i).output) {
            at = i;
            break;
        }
    }
    for (const QString &argument : p_arguments) {
        m_arguments.insert(at++, Argument{argument, false, false});
    }
}

ZuFFCommandLine &ZuFFCommandLine::append(const ZuFFCommandLine &p_other)
{
    m_arguments += p_other.m_arguments;
    return *this;
}

QStringList ZuFFCommandLine::arguments() const
{
    QStringList list;
    list.reserve(m_arguments.size());
    for (const Argument &argument : m_arguments) {
        list.append(argument.value);
    }
    return list;
}

QString ZuFFCommandLine::text() const
{
    QString line = m_programName;
    for (const Argument &argument : m_arguments) {
        line += QLatin1Char(' ');
        // The player splits its line again, so the text must give every argument back
        // exactly: quoted arguments, and any other that would not survive as it is, are
        // quoted by the rules of that split.
        if (argument.quoted || needsQuotes(argument.value)) {
            line += ZuFFCommandLineUtil::quoteArgument(argument.value);
        } else {
            line += argument.value;
        }
    }
    return line;
}

bool ZuFFCommandLine::operator==(const ZuFFCommandLine &p_other) const
{
    return m_programName == p_other.m_programName && m_arguments == p_other.m_arguments;
}

} // namespace ZuFFHelper
