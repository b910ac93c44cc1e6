/*
 * Checks ZuXmlFile's guarded reading and writing of XML. Text is screened before any QDomDocument
 * is built, against Limits on total bytes, nesting depth, element count, attributes per element,
 * attributes in all and value length. The visitor form of parse, which passes each element and its
 * depth to a callback, must refuse the same texts for the same reasons. For writing, a Tally built
 * element by element or measured from a document predicts the written file's bytes and counts
 * exactly, fits compares it with the limits, and write refuses any document that could not be read
 * back while leaving the old file as it was. setAside moves a file to a free ".bad" name.
 */
#include <QTemporaryDir>

#include "app/ZuXmlFile.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

namespace {

// In field order: 16 MiB in total, depth 8, 1000 elements, 64 attributes on one element, 2000
// attributes in all and 4096 bytes per value; the row names and expected messages below are worked
// out from these figures.
const ZuXmlFile::Limits kLimits{16 * 1024 * 1024, 8, 1000, 64, 2000, 4096};

// p_levels a elements, each nested in the one before, with the first of them serving as root.
QByteArray nested(int p_levels)
{
    return QByteArray("<a>").repeated(p_levels) + QByteArray("</a>").repeated(p_levels);
}

// A root R holding a single P with p_count attributes, so P alone carries the count.
QByteArray withAttributes(int p_count)
{
    QByteArray text = "<R><P";
    for (int i = 0; i < p_count; ++i) {
        text += " Name_x" + QByteArray::number(i) + "=\"v\"";
    }
    return text + "/></R>";
}

// Root R with p_count empty P elements of p_attributes attributes each, giving p_count ×
// p_attributes attributes in all.
QByteArray withElements(int p_count, int p_attributes)
{
    QByteArray element = "<P";
    for (int i = 0; i < p_attributes; ++i) {
        element += " a" + QByteArray::number(i) + "=\"v\"";
    }
    return "<R>" + (element + "/>").repeated(p_count) + "</R>";
}

// Writes the raw bytes; if the file cannot be opened, nothing is written and nothing here reports
// it.
QByteArray writeFile(const QString &p_path, const QByteArray &p_content)
{
    QFile file(p_path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(p_content);
    }
    return p_content;
}

} // namespace

class TestXmlFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileTextIsRefusedBeforeADocumentIsBuilt_data();
    void hostileTextIsRefusedBeforeADocumentIsBuilt();
    void textWithinTheLimitsIsRead_data();
    void textWithinTheLimitsIsRead();
    void fileLargerThanTheLimitIsNotRead();
    void folderIsNotAFile();
    void setAsideKeepsEveryEarlierCopy();
    void visitorMeetsEveryElementInOrder();
    void tallyIsWhatIsWritten_data();
    void tallyIsWhatIsWritten();
    void charactersNoReaderTakesBackAreTold_data();
    void charactersNoReaderTakesBackAreTold();
    void tallyTellsWhatFits_data();
    void tallyTellsWhatFits();
    void documentThatCouldNotBeReadBackIsNotWritten();

private:
    // Shared by all tests of this class; tests that reuse a file name remove the file first.
    QTemporaryDir m_dir;
};

void TestXmlFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestXmlFile::hostileTextIsRefusedBeforeADocumentIsBuilt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("100 000 nested levels") << nested(100000) << "nested deeper than 8";
    // Nine nested a elements are one level past the depth limit of 8.
    QTest::newRow("one level too deep") << nested(9) << "nested deeper than 8";
    QTest::newRow("200 000 attributes") << withAttributes(200000) << "more than 64 attributes";
    // The root R carries no attributes, so the 65 on P exceed the 64 allowed on one element.
    QTest::newRow("65 attributes") << withAttributes(65) << "more than 64 attributes";
    QTest::newRow("10 MB value") << "<R a=\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"/>"
                                 << "longer than 4096 bytes";
    QTest::newRow("17 MB") << "<R>" + QByteArray(17 * 1024 * 1024, ' ') + "</R>"
                           << "larger than 16777216 bytes";
    QTest::newRow("value one character too long") << "<R a=\"" + QByteArray(4097, 'x') + "\"/>"
                                                  << "longer than 4096 bytes";
    QTest::newRow("text too long") << "<R>" + QByteArray(4097, 'x') + "</R>"
                                   << "longer than 4096 bytes";
    // 819 references of five bytes plus two letters come to 4097 bytes as written, although they
    // decode to only 821 characters, so value length is measured on raw bytes.
    QTest::newRow("value of references one byte too long")
        << "<R a=\"" + QByteArray("&amp;").repeated(819) + "xx\"/>"
        << "longer than 4096 bytes";
    QTest::newRow("comment too long") << "<R><!--" + QByteArray(4097, 'x') + "--></R>"
                                      << "longer than 4096 bytes";
    // A value still open when the text ends is refused for its length once it passes 4096 bytes,
    // not for the early end.
    QTest::newRow("unclosed value") << "<R a=\"" + QByteArray(5000, 'x') << "longer than 4096 bytes";
    // Together with the root, 1000 S elements make 1001.
    QTest::newRow("too many elements") << "<R>" + QByteArray("<S/>").repeated(1000) + "</R>"
                                       << "more than 1000 elements";
    // 41 elements of 50 attributes make 2050 attributes in all, though no single element is too
    // wide.
    QTest::newRow("too many attributes in all") << withElements(41, 50) << "more than 2000 attributes";
    // Any document type declaration is refused, so neither entity expansion nor markup hidden in
    // an entity gets through.
    QTest::newRow("entity expansion")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
               "<R v=\"&c;&c;&c;&c;\"/>")
        << "document type";
    QTest::newRow("entity hiding depth")
        << QByteArray("<!DOCTYPE R [<!ENTITY d "
                      "\"<a><a><a><a><a><a><a><a><a>x</a></a></a></a></a></a></a></a></a>\">]>"
                      "<R>&d;</R>")
        << "document type";
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><R><S a=\"1\"") << "Premature end";
    QTest::newRow("not UTF-8") << QByteArray(
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R v=\"\xff\xfe\x80\"/>")
                               << "encoded";
    // Without a declaration the text is taken as UTF-8, so a lone Latin-1 byte is refused.
    QTest::newRow("not UTF-8, no declaration") << QByteArray("<R v=\"caf\xe9\"/>") << "encoded";
    QTest::newRow("duplicate attribute") << QByteArray("<R a=\"1\" a=\"2\"/>") << "redefined";
    QTest::newRow("empty") << QByteArray() << "Premature end";
}

void TestXmlFile::hostileTextIsRefusedBeforeADocumentIsBuilt()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QDomDocument document;
    QString error;
    QVERIFY(!ZuXmlFile::parse(text, kLimits, document, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(document.documentElement().isNull(), "nothing is built from a refused text");

    // Element by element the text is refused for the same reason, and no element past the
    // limits reaches the visitor.
    int widest = 0;
    int elements = 0;
    // Counts the elements handed over and tracks the widest; a QVERIFY in here returns only from
    // the lambda, but its failure still fails the test.
    const auto visit = [&](const ZuXmlElement &p_element, int p_depth) {
        ++elements;
        widest = qMax(widest, p_element.attributes().size());
        // The root arrives at depth 0, so every depth seen must stay below maxDepth.
        QVERIFY(p_depth < kLimits.maxDepth);
    };
    error.clear();
    QVERIFY(!ZuXmlFile::parse(text, kLimits, visit, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // No element past the limits may reach the visitor, so the counts stay within them even for
    // the 100 000-level and 200 000-attribute rows.
    QVERIFY(elements <= kLimits.maxElements);
    QVERIFY(widest <= kLimits.maxAttributes);
}

void TestXmlFile::textWithinTheLimitsIsRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("value");
    // The root plus seven nested levels is exactly eight, the deepest allowed.
    QTest::newRow("eight levels") << "<R v=\"deep\">" + nested(7) + "</R>"
                                  << "deep";
    // Adding v to the 63 attributes gives exactly 64.
    QTest::newRow("64 attributes") << withAttributes(63).replace("<P", "<P v=\"many\"") << "many";
    // Swapping the first a0 for v keeps exactly 2000 attributes and puts the marker on the first
    // P.
    QTest::newRow("2000 attributes in all")
        << withElements(40, 50).replace("<R><P a0=\"v\"", "<R><P v=\"all\"") << "all";
    QTest::newRow("longest value") << "<R v=\"" + QByteArray(4096, 'x') + "\"/>" << QString(4096, 'x');
    // 1365 three-byte characters take 4095 bytes, within 4096.
    QTest::newRow("longest value of three-byte characters")
        << "<R v=\"" + QString(1365, QChar(0x20AC)).toUtf8() + "\"/>" << QString(1365, QChar(0x20AC));
    // 819 × 5 + 1 = 4096 bytes as written, exactly the limit.
    QTest::newRow("longest value of references")
        << "<R v=\"" + QByteArray("&amp;").repeated(819) + "x\"/>" << QString(819, '&') + "x";
    QTest::newRow("equals signs inside a value")
        << "<R v=\"" + QByteArray(4096, '=') + "\"/>" << QString(4096, '=');
    // Long runs of equals signs inside quotes must not be counted as further attributes on a
    // 64-attribute element.
    QTest::newRow("64 attributes of equals signs")
        << withAttributes(63)
               .replace("<P", "<P v=\"" + QByteArray(4000, '=') + "\"")
               .replace("=\"v\"", "=\"====\"")
        << QString(4000, '=');
    // Quotes, angle brackets and equals signs inside comments, processing instructions, CDATA and
    // the other kind of quote must not confuse the screening.
    QTest::newRow("markup characters inside quotes and comments")
        << QByteArray("<R><!-- \" ' < > = --><?pi \"?><![CDATA[<a b=\"c\">]]><S v='a\"b>c' w=\"x'y\"/></R>")
        << "a\"b>c";
    QTest::newRow("declared Latin-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R v=\"caf\xe9\"/>")
        << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbf<R v=\"caf\xc3\xa9\"/>")
                                     << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("predefined entities") << QByteArray("<R v=\"&lt;&amp;&quot;&#x41;\"/>") << "<&\"A";
}

void TestXmlFile::textWithinTheLimitsIsRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, value);
    QDomDocument document;
    QString error;
    QVERIFY2(ZuXmlFile::parse(text, kLimits, document, &error), qPrintable(error));
    QDomElement element = document.documentElement();
    // Walks down first children until one carries v, so a row may place its marker at any depth
    // along the first branch.
    while (element.attribute("v").isEmpty() && !element.firstChildElement().isNull()) {
        element = element.firstChildElement();
    }
    QCOMPARE(element.attribute("v"), value);
}

void TestXmlFile::fileLargerThanTheLimitIsNotRead()
{
    const QString path = m_dir.filePath("large.xml");
    ZuXmlFile::Limits limits = kLimits;
    limits.maxBytes = 1024;
    // 3 + 1024 + 4 = 1031 bytes exceed the 1024-byte limit.
    writeFile(path, "<R>" + QByteArray(1024, ' ') + "</R>");
    QDomDocument document;
    QString error;
    QVERIFY(!ZuXmlFile::read(path, limits, document, &error));
    QVERIFY2(error.contains("larger than 1024 bytes"), qPrintable(error));

    writeFile(path, "<R v=\"fits\"/>");
    QVERIFY(ZuXmlFile::read(path, limits, document, &error));
    QCOMPARE(document.documentElement().attribute("v"), QString("fits"));
}

void TestXmlFile::folderIsNotAFile()
{
    // mkpath creates a folder with an XML file's name, which read must refuse.
    QVERIFY(QDir(m_dir.path()).mkpath("folder.xml"));
    QDomDocument document;
    QString error;
    QVERIFY(!ZuXmlFile::read(m_dir.filePath("folder.xml"), kLimits, document, &error));
    QVERIFY2(error.contains("not a regular file"), qPrintable(error));
}

void TestXmlFile::setAsideKeepsEveryEarlierCopy()
{
    const QString path = m_dir.filePath("aside.xml");
    QStringList asides;
    for (int i = 0; i < 3; ++i) {
        writeFile(path, QByteArray("copy ") + QByteArray::number(i));
        QString aside;
        // Each call moves the file to the first free name, .bad, then .bad.1 and .bad.2, never
        // replacing an earlier copy, and reports the name it chose.
        QVERIFY(ZuXmlFile::setAside(path, &aside));
        asides << aside;
        QVERIFY(!QFile::exists(path));
    }
    QCOMPARE(asides, (QStringList{path + ".bad", path + ".bad.1", path + ".bad.2"}));
    for (int i = 0; i < 3; ++i) {
        QFile kept(asides.at(i));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("copy ") + QByteArray::number(i));
    }
    // A dangling link at the next name is not replaced either.
    writeFile(path, "copy 3");
    // A link that points nowhere still occupies .bad.3, so setAside moves on to .bad.4 and leaves
    // the link in place.
    QVERIFY(QFile::link(m_dir.filePath("nowhere"), path + ".bad.3"));
    QString aside;
    QVERIFY(ZuXmlFile::setAside(path, &aside));
    QCOMPARE(aside, path + ".bad.4");
    QVERIFY(QFileInfo(path + ".bad.3").isSymLink());
}

void TestXmlFile::visitorMeetsEveryElementInOrder()
{
    const QByteArray text =
        "<?xml version=\"1.0\"?>\n<R n=\"root\"><!-- c --><A n=\"1\" Name_de=\"&lt;&amp;\">"
        "<B n=\"2\"/>text<C/></A><A n=\"3\"/></R>";
    QStringList met;
    // Records, for each element, its name, depth, n attribute or "-", and attribute names, plus
    // the decoded Name_de value.
    const auto visit = [&met](const ZuXmlElement &p_element, int p_depth) {
        QStringList names;
        for (const QXmlStreamAttribute &attribute : p_element.attributes()) {
            names << attribute.qualifiedName().toString();
        }
        met << QString("%1 %2 %3 %4")
                   .arg(p_element.name().toString())
                   .arg(p_depth)
                   .arg(p_element.attribute("n", "-"))
                   .arg(names.join(','));
        if (p_element.hasAttribute("Name_de")) {
            met << p_element.attribute("Name_de");
        }
    };
    QString error;
    QVERIFY2(ZuXmlFile::parse(text, kLimits, visit, &error), qPrintable(error));
    // Elements arrive in document order with the root at depth 0. The comment and the text node
    // are not visited, C has no attributes so its list is empty, and "&lt;&amp;" arrives decoded.
    QCOMPARE(met, QStringList({"R 0 root n", "A 1 1 n,Name_de", "<&", "B 2 2 n", "C 2 - ", "A 1 3 n"}));
}

void TestXmlFile::tallyIsWhatIsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Preset 1";
    QTest::newRow("empty") << "";
    // Quotes, angle brackets, ampersands and "]]>" make escaping count in the tally's byte
    // figures.
    QTest::newRow("markup") << "a \"b\" <c> & 'd' ]]> e ]]>> f";
    QTest::newRow("line ends and tabs") << "one\ntwo\r\nthree\tfour";
    QTest::newRow("two and three bytes") << QString::fromUtf8("Grüße, 日本語 €");
    // A character outside the basic plane is a surrogate pair in QString but four bytes in UTF-8.
    QTest::newRow("surrogate pair") << QString::fromUtf8("music \xf0\x9d\x84\x9e");
    QTest::newRow("only ampersands") << QString(200, '&');
    QTest::newRow("only equals signs") << QString(600, '=');
    QTest::newRow("only quotes") << QString(300, '"');
}

void TestXmlFile::tallyIsWhatIsWritten()
{
    // The tally counts what write() sets out exactly as the reader measures the file: with
    // every limit at the tally's own figure the file is written and read, and one less in
    // any of them refuses both the tally and the file.
    QFETCH(QString, value);
    QDomElement root;
    QDomDocument document = ZuXmlFile::create("Root", root);
    ZuXmlFile::Tally tally;
    tally.addElement("Root", 0, {});
    for (int i = 0; i < 20; ++i) {
        // Name differs per preset by its index while Description repeats value; the same pair goes
        // on both Preset and its Settings child.
        const ZuXmlFile::Attributes attributes{{"Name", value + QString::number(i)}, {"Description", value}};
        QDomElement parent = document.createElement("Preset");
        QDomElement child = document.createElement("Settings");
        for (const auto &attribute : attributes) {
            parent.setAttribute(attribute.first, attribute.second);
            child.setAttribute(attribute.first, attribute.second);
        }
        parent.appendChild(child);
        if (i % 3 == 0) {
            parent.appendChild(document.createElement("Empty"));
        }
        root.appendChild(parent);
        // The tally gets the elements in the order and at the depths they are appended to the
        // document, so its figures describe exactly this tree.
        tally.addElement("Preset", 1, attributes);
        tally.addElement("Settings", 2, attributes);
        if (i % 3 == 0) {
            tally.addElement("Empty", 2, {});
        }
        if (i == 10) {
            root.appendChild(document.createElement("Alone"));
            tally.addElement("Alone", 1, {});
        }
    }
    QCOMPARE(tally.unwritableCharacters, 0);
    // measure walks the finished document and must agree with the tally built alongside it.
    const ZuXmlFile::Tally measured = ZuXmlFile::measure(document);
    QCOMPARE(measured.bytes, tally.bytes);
    QCOMPARE(measured.longestValue, tally.longestValue);

    const ZuXmlFile::Limits exact{tally.bytes,         tally.depth,      tally.elements,
                                  tally.widestElement, tally.attributes, tally.longestValue};
    const QString path = m_dir.filePath("tally.xml");
    QFile::remove(path);
    QString error;
    QVERIFY2(ZuXmlFile::fits(tally, exact, &error), qPrintable(error));
    QVERIFY2(ZuXmlFile::write(document, path, exact, &error), qPrintable(error));
    // The tally's byte count equals the file size exactly.
    QCOMPARE(QFileInfo(path).size(), tally.bytes);
    QDomDocument reread;
    QVERIFY2(ZuXmlFile::read(path, exact, reread, &error), qPrintable(error));
    QCOMPARE(reread.documentElement().firstChildElement("Preset").attribute("Description"), value);

    // Each pass lowers one limit by one, in the order of the Limits fields, showing that every
    // tally figure is tight.
    for (int field = 0; field < 6; ++field) {
        ZuXmlFile::Limits tighter = exact;
        switch (field) {
        case 0:
            --tighter.maxBytes;
            break;
        case 1:
            --tighter.maxDepth;
            break;
        case 2:
            --tighter.maxElements;
            break;
        case 3:
            --tighter.maxAttributes;
            break;
        case 4:
            --tighter.maxTotalAttributes;
            break;
        default:
            --tighter.maxValueBytes;
        }
        QString tallied;
        QString screened;
        QVERIFY2(!ZuXmlFile::fits(tally, tighter, &tallied), qPrintable(QString::number(field)));
        QVERIFY2(!ZuXmlFile::screen(ZuTestFiles::contentOf(path), tighter, &screened),
                 qPrintable(QString::number(field)));
        // screen's message begins with fits's message, so both name the same limit in the same
        // words.
        QVERIFY2(screened.startsWith(tallied), qPrintable(tallied + " / " + screened));
        QVERIFY2(!ZuXmlFile::write(document, m_dir.filePath("tighter.xml"), tighter),
                 "what does not fit is not written");
    }
}

void TestXmlFile::charactersNoReaderTakesBackAreTold_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("control character") << QString("a") + QChar(1) + "b";
    QTest::newRow("U+FFFE") << QString("a") + QChar(0xFFFE);
    QTest::newRow("U+FFFF") << QString("a") + QChar(0xFFFF);
    QTest::newRow("lone high surrogate") << QString("a") + QChar(0xD834) + "b";
    QTest::newRow("lone low surrogate") << QString("a") + QChar(0xDD1E);
}

void TestXmlFile::charactersNoReaderTakesBackAreTold()
{
    QFETCH(QString, value);
    ZuXmlFile::Tally tally;
    // Characters that XML 1.0 does not allow, lone surrogates among them, make fits refuse the
    // tally.
    tally.addElement("R", 0, {{"v", value}});
    QString error;
    QVERIFY(!ZuXmlFile::fits(tally, kLimits, &error));
    QVERIFY2(error.contains("cannot carry"), qPrintable(error));

    // Written anyway, the value would not come back as it was.
    QDomElement root;
    QDomDocument document = ZuXmlFile::create("R", root);
    root.setAttribute("v", value);
    const QString path = m_dir.filePath("unwritable.xml");
    QFile::remove(path);
    QDomDocument reread;
    // Passes if write refuses, if the read fails or if the value comes back changed; any of these
    // shows that the value does not survive the round trip.
    QVERIFY(!ZuXmlFile::write(document, path, kLimits) || !ZuXmlFile::read(path, kLimits, reread) ||
            reread.documentElement().attribute("v") != value);
}

void TestXmlFile::tallyTellsWhatFits_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("valueLength");
    QTest::addColumn<QString>("reason");
    // 40 elements of 49 attributes make 1960 in all, and the single 4096-byte value is the longest
    // allowed.
    QTest::newRow("within") << 40 << 49 << 4096 << "";
    QTest::newRow("too many elements") << 1000 << 1 << 10 << "more than 1000 elements";
    // 41 × 49 = 2009 attributes, past the 2000 allowed.
    QTest::newRow("too many attributes in all") << 41 << 49 << 10 << "more than 2000 attributes";
    QTest::newRow("too wide an element") << 1 << 65 << 10 << "more than 64 attributes";
    QTest::newRow("too long a value") << 1 << 1 << 4097 << "longer than 4096 bytes";
}

void TestXmlFile::tallyTellsWhatFits()
{
    QFETCH(int, elements);
    QFETCH(int, attributes);
    QFETCH(int, valueLength);
    QFETCH(QString, reason);
    ZuXmlFile::Tally tally;
    tally.addElement("R", 0, {});
    ZuXmlFile::Attributes list;
    for (int i = 0; i < attributes; ++i) {
        list.append({QString("a%1").arg(i), QString(i == 0 ? valueLength : 1, 'x')});
    }
    for (int i = 0; i < elements; ++i) {
        tally.addElement("P", 1, list);
    }
    QString error;
    QCOMPARE(ZuXmlFile::fits(tally, kLimits, &error), reason.isEmpty());
    QVERIFY2(error.contains(reason), qPrintable(error));

    ZuXmlFile::Limits small = kLimits;
    // One byte below the tally's size must fail on bytes, whatever else the row checks.
    small.maxBytes = tally.bytes - 1;
    QVERIFY(!ZuXmlFile::fits(tally, small, &error));
    QVERIFY2(error.contains("larger than"), qPrintable(error));
}

void TestXmlFile::documentThatCouldNotBeReadBackIsNotWritten()
{
    const QString path = m_dir.filePath("kept.xml");
    writeFile(path, "<R v=\"before\"/>");
    QDomElement root;
    QDomDocument document = ZuXmlFile::create("R", root);
    for (int i = 0; i < 1000; ++i) {
        root.appendChild(document.createElement("S"));
    }
    // The root plus 1000 S elements make 1001, one past maxElements, so the existing file must
    // stay untouched.
    QVERIFY2(!ZuXmlFile::write(document, path, kLimits), "1001 elements would not be read back");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<R v=\"before\"/>"));
    file.close();
    // The refused write leaves no temporary or partial copy beside kept.xml.
    QCOMPARE(QDir(m_dir.path()).entryList({"kept.xml*"}, QDir::Files), QStringList{"kept.xml"});

    // Removing one S brings the total to exactly 1000, which is allowed.
    root.removeChild(root.lastChild());
    QVERIFY(ZuXmlFile::write(document, path, kLimits));
    QDomDocument reread;
    QVERIFY(ZuXmlFile::read(path, kLimits, reread));
    QCOMPARE(reread.documentElement().childNodes().count(), 999);
}

KELVARO_TEST_MAIN(TestXmlFile)
#include "tst_xmlfile.moc"
