#pragma once

#include <string>

#include <QString>

namespace ZuFFHelper {

// The command-line services of the embedded player. The player is handed its command as
// one line of text (program, options, input) and splits it the way the Windows command
// line is split, so that the same lines work wherever they were written.
class ZuFFCommandLineUtil
{
public:
    // Splits a line into words and converts each to UTF-8: white space separates words; a
    // double quote toggles quoting (and starts a word, so "" is an empty word); 2n
    // backslashes before a quote give n backslashes and a toggle, 2n+1 give n and a literal
    // quote; other backslashes are literal. The first word is the program. Returns false,
    // with *argc 0 and *argv null, when the line holds no word.
    static bool commandLineToUtf8Argv(const std::wstring &line, int *argc, char ***argv);
    // Frees a vector made by commandLineToUtf8Argv and sets the caller's pointer to null.
    static void freeUtf8Argv(int argc, char ***argv);

    // Quotes one argument so that commandLineToUtf8Argv gives it back unchanged, whatever
    // it holds: blanks, quotes, backslashes, percent signs, non-ASCII letters.
    static QString quoteArgument(const QString &p_argument);
};

} // namespace ZuFFHelper
