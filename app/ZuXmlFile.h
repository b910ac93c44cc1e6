#pragma once

#include <functional>

#include <QByteArray>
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
    // What a file of one format may hold. Each file has one such description, and it serves
    // every side: a file is read only when its bytes stay within it, and nothing is written,
    // nor accepted from the user, that would not stay within it once written. So a file far
    // deeper or larger than its format can be is refused quickly and without exhausting the
    // stack or the memory, and whatever was read can be written back.
    struct Limits
    {
        qint64 maxBytes;
        // Elements nested inside each other, the root counting as one.
        int maxDepth;
        int maxElements;
        int maxAttributes;      // of one element
        int maxTotalAttributes; // of the whole file
        // Bytes of one attribute value, text, comment, CDATA section or processing
        // instruction as they stand in the file, references as written: a value of n
        // characters takes at most 6n ("&quot;").
        int maxValueBytes;
    };

    // Attribute names and values in the order they are set.
    using Attributes = QVector<QPair<QString, QString>>;

    // A file's size and shape in the terms of Limits. The bytes of a file are measured by
    // read() and write(); what write() will set out is measured element by element without
    // building a document, so that a caller can tell beforehand whether it will be written.
    struct Tally
    {
        qint64 bytes = 0; // exactly as write() sets it out
        int depth = 0;
        int elements = 0;
        int attributes = 0;
        int widestElement = 0; // attributes of the element that has the most
        int longestValue = 0;  // bytes, as Limits::maxValueBytes counts them
        // Characters an XML file cannot carry (control characters, lone surrogates, U+FFFE,
        // U+FFFF): the file would not be read back, or not read back equal.
        int unwritableCharacters = 0;

        // The next element in document order, at p_depth (the root at 0), with these
        // attributes and no text.
        void addElement(const QString &p_name, int p_depth, const Attributes &p_attributes);

    private:
        // The elements still open, by depth: the bytes of the name, and whether a child came.
        QVector<QPair<int, bool>> m_open;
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

    // The bytes of a text measured against the limits, before any parser sees them: false
    // at the first limit broken or at a document type declaration, with the reason.
    static bool screen(const QByteArray &p_data, const Limits &p_limits, QString *p_error = nullptr);
    // What write() would set out for this document.
    static Tally measure(const QDomDocument &p_document);
    // Whether a file of this tally is within the limits, with the reason in p_error when not.
    static bool fits(const Tally &p_tally, const Limits &p_limits, QString *p_error = nullptr);

    // Writes through a temporary file that replaces the old one only once it is complete, so
    // a failed or interrupted write leaves the previous file in place; once the file and its
    // folder are on the disk it survives a power cut. When the folder cannot be synced the
    // new file is in place but the write is reported as failed. A document that
    // read() would refuse with these limits is not written either: the previous file,
    // which could be read, stays. The reason in p_error when it is not written.
    static bool write(const QDomDocument &p_document, const QString &p_path, const Limits &p_limits,
                      QString *p_error = nullptr);

    // Moves a file that could not be read out of the way of the next write, as
    // "<name>.bad", "<name>.bad.1", ... beside it, so what the user had survives. False when
    // it could not be moved: the caller must then never write over it.
    static bool setAside(const QString &p_path, QString *p_asidePath = nullptr);
};
