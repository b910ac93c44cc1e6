#include "ZuFFHelper/ZuFFCommandLineUtil.h"

#include <vector>

namespace ZuFFHelper {

namespace {

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::vector<std::wstring> splitWords(const std::wstring &line)
{
    std::vector<std::wstring> words;
    std::wstring word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size();) {
        const wchar_t c = line[i];
        if (c == L'\\') {
            size_t backslashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++backslashes;
                ++i;
            }
            inWord = true;
            if (i < line.size() && line[i] == L'"') {
                word.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    word.push_back(L'"');
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                word.append(backslashes, L'\\');
            }
            continue;
        }
        if (c == L'"') {
            quoted = !quoted;
            inWord = true;
        } else if (isBlank(c) && !quoted) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
        ++i;
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

} // namespace

ZuFFCommandLineUtil::ZuFFCommandLineUtil(const std::string &programName, int birthYear)
    : m_programName(programName), m_birthYear(birthYear)
{}

ZuFFCommandLineUtil::~ZuFFCommandLineUtil() = default;

bool ZuFFCommandLineUtil::commandLineToUtf8Argv(const std::wstring &line, int *argc, char ***argv)
{
    if (argc) {
        *argc = 0;
    }
    if (argv) {
        *argv = nullptr;
    }
    const std::vector<std::wstring> words = splitWords(line);
    if (words.empty() || !argc || !argv) {
        return false;
    }
    auto **vector = new char *[words.size()];
    for (size_t i = 0; i < words.size(); ++i) {
        // wchar_t holds whole code points on Linux; Qt converts them to UTF-8 and replaces
        // what is not a valid code point.
        const QByteArray utf8 = QString::fromStdWString(words[i]).toUtf8();
        vector[i] = new char[utf8.size() + 1];
        std::copy(utf8.constData(), utf8.constData() + utf8.size() + 1, vector[i]);
    }
    *argc = static_cast<int>(words.size());
    *argv = vector;
    return true;
}

void ZuFFCommandLineUtil::freeUtf8Argv(int argc, char ***argv)
{
    if (!argv || !*argv) {
        return;
    }
    for (int i = 0; i < argc; ++i) {
        delete[](*argv)[i];
    }
    delete[] * argv;
    *argv = nullptr;
}

QString ZuFFCommandLineUtil::quoteArgument(const QString &p_argument)
{
    QString quoted(QLatin1Char('"'));
    int backslashes = 0;
    for (const QChar c : p_argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // n backslashes before a literal quote become 2n+1.
            quoted += QString(2 * backslashes + 1, QLatin1Char('\\'));
        } else {
            quoted += QString(backslashes, QLatin1Char('\\'));
        }
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote, n backslashes become 2n, so the quote still closes.
    quoted += QString(2 * backslashes, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

} // namespace ZuFFHelper
