#pragma once

#include <functional>

#include <QDomDocument>
#include <QPair>
#include <QString>
#include <QVector>

#include "app/ZuXmlElement.h"

// The XML files the program keeps in the application-data folder: UTF-8 with a
// declaration, indented by one space per level.
class ZuXmlFile
{
public:
    // What a file of one format may hold. The file is measured against them as it is read,
    // so a file far deeper or larger than its format can be is refused quickly and without
    // exhausting the stack or the memory.
    struct Limits
    {
        qint64 maxBytes;
        int maxDepth;
        int maxElements;
        int maxAttributes;      // of one element
        int maxTotalAttributes; // of the whole file
        int maxValueLength;     // characters of one attribute value or one text
    };

    // Attribute names and values in the order they are set.
    using Attributes = QVector<QPair<QString, QString>>;

    // What write() will set out, counted element by element without building a document, so
    // that a caller can tell beforehand whether the file would be read back.
    struct Tally
    {
        qint64 bytes = 0; // an upper bound
        int depth = 0;
        int elements = 0;
        int attributes = 0;
        int widestElement = 0; // attributes of the element that has the most
        int longestValue = 0;

        // An element at p_depth (the root is at 0) with these attributes and no text.
        void addElement(const QString &p_name, int p_depth, const Attributes &p_attributes);
    };

    // Meets every element of a file in document order with its depth (the root at 0).
    using Visitor = std::function<void(const ZuXmlElement &p_element, int p_depth)>;

    // An empty document with the declaration and a root element of this name.
    static QDomDocument create(const QString &p_rootName, QDomElement &p_root);

    // Reads the file element by element, without building a document; false when it cannot
    // be opened, is not a regular file, breaks the limits, declares a document type (the
    // program's files have none, and entities could hide their size and depth), is not
    // valid in its encoding or cannot be parsed, with the reason in p_error when given. The
    // visitor may have met elements before a fault further on is found: what it gathered
    // must be dropped when the result is false.
    static bool read(const QString &p_path, const Limits &p_limits, const Visitor &p_visitor,
                     QString *p_error = nullptr);
    // The same for text held in memory.
    static bool parse(const QByteArray &p_data, const Limits &p_limits, const Visitor &p_visitor,
                      QString *p_error = nullptr);
    // The same into a document, for small files; it is built only once the whole text passed.
    static bool read(const QString &p_path, const Limits &p_limits, QDomDocument &p_document,
                     QString *p_error = nullptr);
    static bool parse(const QByteArray &p_data, const Limits &p_limits, QDomDocument &p_document,
                      QString *p_error = nullptr);

    // Whether a file of this tally is within the limits, with the reason in p_error when not.
    static bool fits(const Tally &p_tally, const Limits &p_limits, QString *p_error = nullptr);

    // Writes through a temporary file that replaces the old one only once it is complete, so
    // a failed or interrupted write leaves the previous file in place. A document that
    // read() would refuse with these limits is not written either: the previous file,
    // which could be read, stays.
    static bool write(const QDomDocument &p_document, const QString &p_path, const Limits &p_limits);

    // Moves a file that could not be read out of the way of the next write, as
    // "<name>.bad", "<name>.bad.1", ... beside it, so what the user had survives. False when
    // it could not be moved: the caller must then never write over it.
    static bool setAside(const QString &p_path, QString *p_asidePath = nullptr);
};
