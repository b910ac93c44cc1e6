#pragma once

#include <QDomDocument>
#include <QString>

// The XML files the program keeps in the application-data folder: UTF-8 with a
// declaration, indented by one space per level.
class ZuXmlFile
{
public:
    // An empty document with the declaration and a root element of this name.
    static QDomDocument create(const QString &p_rootName, QDomElement &p_root);
    // Parses the file without namespace processing; false when it cannot be opened or
    // parsed, with the reason in p_error when given.
    static bool read(const QString &p_path, QDomDocument &p_document, QString *p_error = nullptr);
    // Writes through a temporary file that replaces the old one only once it is complete, so
    // a failed or interrupted write leaves the previous file in place.
    static bool write(const QDomDocument &p_document, const QString &p_path);
};
