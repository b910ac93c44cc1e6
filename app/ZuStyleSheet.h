#pragma once

#include <QString>

// The application style sheet is kept with variables: a line starting with "@" defines a
// name ("@name = value;") and "@name@" anywhere else is replaced by the value. Plain Qt
// style sheets have no such thing, so the text is resolved before Qt sees it.
class ZuStyleSheet
{
public:
    // Drops the definition lines, ends every other line with a line feed and replaces every
    // use of a defined name by its value. Uses of unknown names stay as they are.
    static QString resolveVariables(const QString &p_text);

    // Reads a style sheet file or resource in text mode and resolves its variables; a null
    // text when the file cannot be opened.
    static QString load(const QString &p_path);
};
