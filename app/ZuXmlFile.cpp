#include "app/ZuXmlFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtDebug>

#include "platform/ZuFileSystem.h"

namespace {

bool fail(QString *p_error, const QString &p_reason)
{
    if (p_error) {
        *p_error = p_reason;
    }
    return false;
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

// Parses the whole text once and hands each element to the visitor, when there is one. The
// text has passed the screen: the parser meets nothing larger than the limits, and no
// document type.
bool walk(const QByteArray &p_data, const ZuXmlFile::Visitor *p_visitor, QString *p_error)
{
    // Read through a device, the reader decodes the text piece by piece instead of all at once.
    QBuffer buffer;
    buffer.setData(p_data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    QString encoding;
    int depth = 0;
    const auto where = [&] {
        return QStringLiteral(" (line %1, column %2)").arg(reader.lineNumber()).arg(reader.columnNumber());
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            encoding = reader.documentEncoding().toString();
            break;
        case QXmlStreamReader::StartElement:
            if (p_visitor) {
                (*p_visitor)(ZuXmlElement(reader.qualifiedName(), reader.attributes()), depth);
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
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
    return ZuXmlFile::screen(p_data, p_limits, p_error) && walk(p_data, p_visitor, p_error);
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

bool ZuXmlFile::write(const QDomDocument &p_document, const QString &p_path, const Limits &p_limits,
                      QString *p_error)
{
    if (p_path.isEmpty()) {
        return fail(p_error, QStringLiteral("no file name"));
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
        return fail(p_error, error);
    }
    // QSaveFile commits what it could not flush on its own: flush first.
    QSaveFile file(p_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(data) != data.size() ||
        !file.flush() || !file.commit()) {
        qWarning() << "cannot write" << p_path << ":" << file.errorString();
        return fail(p_error, file.errorString());
    }
    // QSaveFile syncs the file but not the folder whose entry the rename changed: until that
    // is on the disk too, a power cut can bring back the previous file or none. The entry is
    // where a link at the path leads, as QSaveFile follows it.
    const QFileInfo placed(QFileInfo(p_path).canonicalFilePath());
    const QString folder =
        placed.filePath().isEmpty() ? QFileInfo(p_path).absolutePath() : placed.absolutePath();
    if (!ZuFileSystem::syncFolder(folder, error)) {
        qWarning() << "cannot sync the folder of" << p_path << ":" << error;
        return fail(p_error, error);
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
