#include "app/ZuXmlFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <QDomNamedNodeMap>

// Measuring files against their limits: the bytes of a file as read, and what write() will
// set out. Both count the same things the same way, so that what one side accepts the other
// does too.

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool fail(QString *p_error, const QString &p_reason)
{
    if (p_error) {
        *p_error = p_reason;
    }
    return false;
}

int clampedInt(qint64 p_value)
{
    return int(std::min<qint64>(p_value, std::numeric_limits<int>::max()));
}

// The first limit the tally breaks, or "" when it breaks none.
QString excess(const ZuXmlFile::Tally &p_tally, const ZuXmlFile::Limits &p_limits)
{
    if (p_tally.bytes > p_limits.maxBytes) {
        return QStringLiteral("larger than %1 bytes").arg(p_limits.maxBytes);
    }
    if (p_tally.depth > p_limits.maxDepth) {
        return QStringLiteral("elements nested deeper than %1 levels").arg(p_limits.maxDepth);
    }
    if (p_tally.elements > p_limits.maxElements) {
        return QStringLiteral("more than %1 elements").arg(p_limits.maxElements);
    }
    if (p_tally.widestElement > p_limits.maxAttributes) {
        return QStringLiteral("an element with more than %1 attributes").arg(p_limits.maxAttributes);
    }
    if (p_tally.attributes > p_limits.maxTotalAttributes) {
        return QStringLiteral("more than %1 attributes").arg(p_limits.maxTotalAttributes);
    }
    if (p_tally.longestValue > p_limits.maxValueBytes) {
        return QStringLiteral("a value longer than %1 bytes").arg(p_limits.maxValueBytes);
    }
    return QString();
}

int utf8Bytes(const QString &p_text)
{
    int bytes = 0;
    for (const QChar c : p_text) {
        const ushort unit = c.unicode();
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// Bytes of the text as QDom writes it into an attribute value in UTF-8, counting into
// p_unwritable the characters no reader takes back: control characters and U+FFFE and
// U+FFFF go out as they are and make the file unreadable, a lone surrogate becomes "?".
qint64 writtenBytes(const QString &p_text, int &p_unwritable)
{
    qint64 bytes = 0;
    const QChar *const text = p_text.constData();
    const int size = p_text.size();
    for (int i = 0; i < size; ++i) {
        const ushort unit = text[i].unicode();
        if (unit < 0x80) {
            switch (unit) {
            case '<':
                bytes += 4; // &lt;
                break;
            case '&':
                bytes += 5; // &amp;
                break;
            case '"':
                bytes += 6; // &quot;
                break;
            case '>':
                // &gt; only where it would close "]]>".
                bytes += i >= 2 && text[i - 1] == QLatin1Char(']') && text[i - 2] == QLatin1Char(']') ? 4 : 1;
                break;
            case '\t':
            case '\n':
            case '\r':
                bytes += 5; // &#x9;
                break;
            default:
                bytes += 1;
                if (unit < 0x20) {
                    ++p_unwritable;
                }
            }
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            bytes += 1;
            ++p_unwritable;
        } else {
            bytes += 3;
            if (unit >= 0xFFFE) {
                ++p_unwritable;
            }
        }
    }
    return bytes;
}

const char *find(const char *p_from, const char *p_end, const char *p_needle)
{
    const char *const needleEnd = p_needle + std::strlen(p_needle);
    return std::search(p_from, p_end, p_needle, needleEnd);
}

bool startsWith(const char *p_at, const char *p_end, const char *p_prefix)
{
    const size_t length = std::strlen(p_prefix);
    return size_t(p_end - p_at) >= length && std::memcmp(p_at, p_prefix, length) == 0;
}

} // namespace

void ZuXmlFile::Tally::addElement(const QString &p_name, int p_depth, const Attributes &p_attributes)
{
    if (elements == 0) {
        // The declaration on a line of its own; what lies between "<?" and "?>" counts as a value.
        bytes += qint64(sizeof kDeclaration - 1) + 1;
        longestValue = std::max(longestValue, int(sizeof kDeclaration - 1) - 4);
    }
    ++elements;
    depth = std::max(depth, p_depth + 1);
    if (m_open.size() > p_depth) {
        m_open.resize(p_depth);
    }
    if (p_depth > 0 && m_open.size() == p_depth && !m_open.last().second) {
        // The parent counted as "<name .../>" gets "<name ...>" and, on a line of its own,
        // an indented "</name>".
        m_open.last().second = true;
        bytes += (p_depth - 1) + m_open.last().first + 3;
    }
    const int nameBytes = utf8Bytes(p_name);
    m_open.append({nameBytes, false});
    // A line end and the indentation before the tag, which a reader sees as text; then
    // "<name", the attributes, "/>" and the line end.
    longestValue = std::max(longestValue, p_depth + 1);
    bytes += p_depth + 1 + nameBytes + 3;
    attributes += p_attributes.size();
    widestElement = std::max(widestElement, p_attributes.size());
    for (const auto &attribute : p_attributes) {
        const qint64 valueBytes = writtenBytes(attribute.second, unwritableCharacters);
        longestValue = std::max(longestValue, clampedInt(valueBytes));
        // ' name="value"'
        bytes += utf8Bytes(attribute.first) + valueBytes + 4;
    }
}

bool ZuXmlFile::screen(const QByteArray &p_data, const Limits &p_limits, QString *p_error)
{
    // QXmlStreamReader holds a whole start tag before it reports it, compares every
    // attribute with every other, and is slow on long values: a tag of 200 000 attributes
    // or a 10 MB value would hold it for seconds or minutes. One plain pass over the bytes
    // measures the text as the limits count it and refuses such files first.
    const char *const begin = p_data.constData();
    const char *const end = begin + p_data.size();
    Tally seen;
    seen.bytes = p_data.size();
    int open = 0;
    const auto refused = [&](const QString &p_reason, const char *p_where) {
        return fail(p_error,
                    p_reason + QStringLiteral(" (line %1)").arg(1 + std::count(begin, p_where, '\n')));
    };
    const auto within = [&](const char *p_where) {
        const QString reason = excess(seen, p_limits);
        return reason.isEmpty() || refused(reason, p_where);
    };
    const auto value = [&](const char *p_from, const char *p_to) {
        seen.longestValue = std::max(seen.longestValue, clampedInt(p_to - p_from));
    };
    // The end of a construct that runs to p_close, or of the text when it never closes.
    const auto past = [end](const char *p_close, size_t p_length) {
        return p_close == end ? end : p_close + p_length;
    };

    if (!within(begin)) {
        return false;
    }
    const char *at = begin;
    while (at < end) {
        const auto *less = static_cast<const char *>(std::memchr(at, '<', size_t(end - at)));
        const char *const markup = less ? less : end;
        value(at, markup);
        if (!within(markup)) {
            return false;
        }
        if (markup == end) {
            break;
        }
        at = markup + 1;
        if (startsWith(at, end, "!--")) {
            const char *close = find(at + 3, end, "-->");
            value(at + 3, close);
            at = past(close, 3);
        } else if (startsWith(at, end, "![CDATA[")) {
            const char *close = find(at + 8, end, "]]>");
            value(at + 8, close);
            at = past(close, 3);
        } else if (startsWith(at, end, "!")) {
            // The program's files have no document type, and entities could hide their size.
            return refused(QStringLiteral("a document type declaration is not accepted"), markup);
        } else if (startsWith(at, end, "?")) {
            const char *close = find(at + 1, end, "?>");
            value(at + 1, close);
            at = past(close, 2);
        } else if (startsWith(at, end, "/")) {
            const auto *greater = static_cast<const char *>(std::memchr(at, '>', size_t(end - at)));
            at = greater ? greater + 1 : end;
            open = std::max(0, open - 1);
        } else {
            ++seen.elements;
            seen.depth = std::max(seen.depth, ++open);
            int attributes = 0;
            while (at < end) {
                const char c = *at;
                if (c == '"' || c == '\'') {
                    const auto *close =
                        static_cast<const char *>(std::memchr(at + 1, c, size_t(end - at - 1)));
                    value(at + 1, close ? close : end);
                    ++attributes;
                    at = close ? close + 1 : end;
                } else if (c == '>') {
                    ++at;
                    break;
                } else if (c == '/' && at + 1 < end && at[1] == '>') {
                    at += 2;
                    --open;
                    break;
                } else if (c == '<') {
                    // Not well-formed: the parser stops here, and so does this tag.
                    break;
                } else {
                    ++at;
                }
            }
            seen.attributes += attributes;
            seen.widestElement = std::max(seen.widestElement, attributes);
            if (!within(at)) {
                return false;
            }
        }
    }
    return within(end);
}

ZuXmlFile::Tally ZuXmlFile::measure(const QDomDocument &p_document)
{
    Tally tally;
    std::function<void(const QDomElement &, int)> add = [&](const QDomElement &p_element, int p_depth) {
        Attributes attributes;
        const QDomNamedNodeMap map = p_element.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr attribute = map.item(i).toAttr();
            attributes.append({attribute.name(), attribute.value()});
        }
        tally.addElement(p_element.tagName(), p_depth, attributes);
        for (QDomElement child = p_element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            add(child, p_depth + 1);
        }
    };
    const QDomElement root = p_document.documentElement();
    if (!root.isNull()) {
        add(root, 0);
    }
    return tally;
}

bool ZuXmlFile::fits(const Tally &p_tally, const Limits &p_limits, QString *p_error)
{
    if (p_tally.unwritableCharacters > 0) {
        return fail(p_error, QStringLiteral("a character an XML file cannot carry"));
    }
    const QString reason = excess(p_tally, p_limits);
    return reason.isEmpty() || fail(p_error, reason);
}
