#include "app/ZuXmlFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtDebug>

namespace {

bool fail(QString *p_error, const QString &p_reason)
{
    if (p_error) {
        *p_error = p_reason;
    }
    return false;
}

// QXmlStreamReader holds a whole start tag before it reports it, compares every attribute
// with every other, and is slow on long values: a tag of 200 000 attributes or a 10 MB
// value would hold it for seconds or minutes. One plain pass over the bytes refuses both
// first. A start tag has no "<" inside and at least one "=" per attribute (values may hold
// more, hence the margin); a value or text of n characters is at most 3n bytes of UTF-8
// without a delimiter.
constexpr int kEqualsSignsPerAttribute = 16;
constexpr int kBytesPerCharacter = 4;

bool screen(const QByteArray &p_data, const ZuXmlFile::Limits &p_limits, QString *p_error)
{
    const qint64 equalsLimit = qint64(p_limits.maxAttributes) * kEqualsSignsPerAttribute;
    const qint64 runLimit = qint64(p_limits.maxValueLength) * kBytesPerCharacter;
    qint64 equals = 0;
    qint64 run = 0;
    for (const char c : p_data) {
        if (c == '<' || c == '>' || c == '"' || c == '\'') {
            run = 0;
        } else if (++run > runLimit) {
            return fail(p_error,
                        QStringLiteral("a value longer than %1 characters").arg(p_limits.maxValueLength));
        }
        if (c == '<') {
            equals = 0;
        } else if (c == '=' && ++equals > equalsLimit) {
            return fail(
                p_error,
                QStringLiteral("an element with more than %1 attributes").arg(p_limits.maxAttributes));
        }
    }
    return true;
}

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short. Checked in place: decoding a large file into a copy would
// cost as much time and twice its size in memory.
bool isWellFormedUtf8(const QByteArray &p_data)
{
    const auto *byte = reinterpret_cast<const uchar *>(p_data.constData());
    const uchar *const end = byte + p_data.size();
    while (byte < end) {
        const uchar lead = *byte;
        if (lead < 0x80) {
            ++byte;
            continue;
        }
        int length = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - byte < length || byte[1] < low || byte[1] > high) {
            return false;
        }
        for (int i = 2; i < length; ++i) {
            if ((byte[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        byte += length;
    }
    return true;
}

bool isUtf8(const QString &p_declaredEncoding, const QByteArray &p_data)
{
    // Files that name another encoding, or carry a UTF-16 or UTF-32 byte-order mark, are
    // decoded by the parser itself.
    if (p_data.startsWith("\xFE\xFF") || p_data.startsWith("\xFF\xFE") ||
        p_data.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))) {
        return true;
    }
    const QString encoding = p_declaredEncoding.toUpper();
    if (!encoding.isEmpty() && encoding != QLatin1String("UTF-8") && encoding != QLatin1String("UTF8")) {
        return true;
    }
    return isWellFormedUtf8(p_data);
}

// Walks the whole text once, measuring it against the limits, and hands each element to the
// visitor, when there is one, once it has passed.
bool walk(const QByteArray &p_data, const ZuXmlFile::Limits &p_limits, const ZuXmlFile::Visitor *p_visitor,
          QString *p_error)
{
    // Read through a device, the reader decodes the text piece by piece instead of all at once.
    QBuffer buffer;
    buffer.setData(p_data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    QString encoding;
    int depth = 0;
    int elements = 0;
    qint64 attributeCount = 0;
    const auto tooLong = [&](int p_length) { return p_length > p_limits.maxValueLength; };
    const auto where = [&] {
        return QStringLiteral(" (line %1, column %2)").arg(reader.lineNumber()).arg(reader.columnNumber());
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            encoding = reader.documentEncoding().toString();
            break;
        case QXmlStreamReader::DTD:
            return fail(p_error, QStringLiteral("a document type declaration is not accepted") + where());
        case QXmlStreamReader::StartElement: {
            if (++depth > p_limits.maxDepth) {
                return fail(p_error,
                            QStringLiteral("elements nested deeper than %1 levels").arg(p_limits.maxDepth) +
                                where());
            }
            if (++elements > p_limits.maxElements) {
                return fail(p_error,
                            QStringLiteral("more than %1 elements").arg(p_limits.maxElements) + where());
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            if (attributes.size() > p_limits.maxAttributes) {
                return fail(
                    p_error,
                    QStringLiteral("an element with more than %1 attributes").arg(p_limits.maxAttributes) +
                        where());
            }
            attributeCount += attributes.size();
            if (attributeCount > p_limits.maxTotalAttributes) {
                return fail(p_error,
                            QStringLiteral("more than %1 attributes").arg(p_limits.maxTotalAttributes) +
                                where());
            }
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (tooLong(attribute.value().size())) {
                    return fail(
                        p_error,
                        QStringLiteral("a value longer than %1 characters").arg(p_limits.maxValueLength) +
                            where());
                }
            }
            if (p_visitor) {
                (*p_visitor)(ZuXmlElement(reader.qualifiedName(), attributes), depth - 1);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            if (tooLong(reader.text().size()) || tooLong(reader.processingInstructionData().size())) {
                return fail(p_error,
                            QStringLiteral("a text longer than %1 characters").arg(p_limits.maxValueLength) +
                                where());
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        return fail(p_error, reader.errorString() + where());
    }
    if (!isUtf8(encoding, p_data)) {
        return fail(p_error, QStringLiteral("incorrectly encoded text: not valid UTF-8"));
    }
    return true;
}

bool readData(const QString &p_path, const ZuXmlFile::Limits &p_limits, QByteArray &p_data, QString *p_error)
{
    const QFileInfo info(p_path);
    if (info.exists() && !info.isFile()) {
        return fail(p_error, QStringLiteral("not a regular file"));
    }
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(p_error, file.errorString());
    }
    if (file.size() > p_limits.maxBytes) {
        return fail(p_error, QStringLiteral("larger than %1 bytes").arg(p_limits.maxBytes));
    }
    // The size may grow while the file is read.
    p_data = file.read(p_limits.maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return fail(p_error, file.errorString());
    }
    return true;
}

bool check(const QByteArray &p_data, const ZuXmlFile::Limits &p_limits, const ZuXmlFile::Visitor *p_visitor,
           QString *p_error)
{
    if (p_data.size() > p_limits.maxBytes) {
        return fail(p_error, QStringLiteral("larger than %1 bytes").arg(p_limits.maxBytes));
    }
    return screen(p_data, p_limits, p_error) && walk(p_data, p_limits, p_visitor, p_error);
}

// Bytes of the text as QDom writes it into an attribute value in UTF-8: markup characters,
// line ends and tabs as references, characters UTF-8 cannot carry (lone surrogates) as
// character references. At least as many as it writes.
qint64 writtenBytes(const QString &p_text)
{
    qint64 bytes = 0;
    for (const QChar c : p_text) {
        const ushort unit = c.unicode();
        if (unit < 0x20) {
            bytes += 6; // "&#x1f;"
        } else if (unit < 0x80) {
            switch (unit) {
            case '<':
            case '>':
                bytes += 4;
                break;
            case '&':
                bytes += 5;
                break;
            case '"':
                bytes += 6;
                break;
            default:
                bytes += 1;
            }
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (c.isSurrogate()) {
            bytes += 8; // half of four bytes in a pair, "&#xd800;" alone
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

} // namespace

QDomDocument ZuXmlFile::create(const QString &p_rootName, QDomElement &p_root)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    p_root = document.createElement(p_rootName);
    document.appendChild(p_root);
    return document;
}

bool ZuXmlFile::read(const QString &p_path, const Limits &p_limits, const Visitor &p_visitor,
                     QString *p_error)
{
    QByteArray data;
    return readData(p_path, p_limits, data, p_error) && parse(data, p_limits, p_visitor, p_error);
}

bool ZuXmlFile::parse(const QByteArray &p_data, const Limits &p_limits, const Visitor &p_visitor,
                      QString *p_error)
{
    return check(p_data, p_limits, &p_visitor, p_error);
}

bool ZuXmlFile::read(const QString &p_path, const Limits &p_limits, QDomDocument &p_document,
                     QString *p_error)
{
    QByteArray data;
    return readData(p_path, p_limits, data, p_error) && parse(data, p_limits, p_document, p_error);
}

bool ZuXmlFile::parse(const QByteArray &p_data, const Limits &p_limits, QDomDocument &p_document,
                      QString *p_error)
{
    if (!check(p_data, p_limits, nullptr, p_error)) {
        return false;
    }
    // The same parser builds the document, so it sees exactly what was measured.
    QXmlStreamReader reader(p_data);
    QString message;
    int line = 0;
    int column = 0;
    if (!p_document.setContent(&reader, false, &message, &line, &column)) {
        return fail(p_error, QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column));
    }
    return true;
}

void ZuXmlFile::Tally::addElement(const QString &p_name, int p_depth, const Attributes &p_attributes)
{
    if (elements == 0) {
        bytes += 64; // the declaration
    }
    ++elements;
    depth = qMax(depth, p_depth + 1);
    attributes += p_attributes.size();
    widestElement = qMax(widestElement, p_attributes.size());
    // Indented start and end tags, each on a line of its own.
    bytes += 2 * (p_depth + writtenBytes(p_name)) + 10;
    for (const auto &attribute : p_attributes) {
        longestValue = qMax(longestValue, attribute.second.size());
        bytes += writtenBytes(attribute.first) + writtenBytes(attribute.second) + 4;
    }
}

bool ZuXmlFile::fits(const Tally &p_tally, const Limits &p_limits, QString *p_error)
{
    if (p_tally.bytes > p_limits.maxBytes) {
        return fail(p_error, QStringLiteral("larger than %1 bytes").arg(p_limits.maxBytes));
    }
    if (p_tally.depth > p_limits.maxDepth) {
        return fail(p_error, QStringLiteral("elements nested deeper than %1 levels").arg(p_limits.maxDepth));
    }
    if (p_tally.elements > p_limits.maxElements) {
        return fail(p_error, QStringLiteral("more than %1 elements").arg(p_limits.maxElements));
    }
    if (p_tally.widestElement > p_limits.maxAttributes) {
        return fail(p_error,
                    QStringLiteral("an element with more than %1 attributes").arg(p_limits.maxAttributes));
    }
    if (p_tally.attributes > p_limits.maxTotalAttributes) {
        return fail(p_error, QStringLiteral("more than %1 attributes").arg(p_limits.maxTotalAttributes));
    }
    if (p_tally.longestValue > p_limits.maxValueLength) {
        return fail(p_error,
                    QStringLiteral("a value longer than %1 characters").arg(p_limits.maxValueLength));
    }
    return true;
}

bool ZuXmlFile::write(const QDomDocument &p_document, const QString &p_path, const Limits &p_limits)
{
    if (p_path.isEmpty()) {
        return false;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    stream.setCodec("UTF-8");
    p_document.save(stream, 1);
    stream.flush();
    QString error;
    if (!check(data, p_limits, nullptr, &error)) {
        qWarning() << "not writing" << p_path << "; the file could not be read back:" << error;
        return false;
    }
    // QSaveFile commits what it could not flush on its own: flush first.
    QSaveFile file(p_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(data) != data.size() ||
        !file.flush() || !file.commit()) {
        qWarning() << "cannot write" << p_path << ":" << file.errorString();
        return false;
    }
    return true;
}

bool ZuXmlFile::setAside(const QString &p_path, QString *p_asidePath)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString aside =
            p_path + QStringLiteral(".bad") + (attempt == 0 ? QString() : QStringLiteral(".%1").arg(attempt));
        // A dangling link counts as taken: renaming onto it would replace the link.
        const QFileInfo asideInfo(aside);
        if (asideInfo.exists() || asideInfo.isSymLink()) {
            continue;
        }
        if (!QFile::rename(p_path, aside)) {
            break;
        }
        qWarning() << "the file" << p_path << "could not be read; it is kept as" << aside;
        if (p_asidePath) {
            *p_asidePath = aside;
        }
        return true;
    }
    qWarning() << "the file" << p_path << "could not be read nor moved aside; it will not be overwritten";
    return false;
}
