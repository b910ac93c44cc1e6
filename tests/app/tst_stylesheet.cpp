/*
 * Checks the style sheet loader and the shipped sheet. A data table drives resolveVariables
 * through its definition and substitution rules, and load is run on a temporary file with CRLF
 * line ends and an embedded zero byte. The compiled-in sheet is then checked for leftover
 * variables, Qt parse warnings, the colours it applies and the pictures it names. Qt's messages
 * are caught by installing collectStyleWarnings around the code that applies a sheet and then
 * restoring the earlier handler.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ZuStyleSheet.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"

namespace {

// Filled by collectStyleWarnings while that handler is installed; each test clears it first, so
// only messages from that stretch count.
QStringList g_styleWarnings;

// Keeps each message above info level that mentions style in any case; while installed it passes
// nothing on to the earlier handler.
void collectStyleWarnings(QtMsgType p_type, const QMessageLogContext &, const QString &p_message)
{
    if (p_type != QtDebugMsg && p_type != QtInfoMsg && p_message.contains("style", Qt::CaseInsensitive)) {
        g_styleWarnings << p_message;
    }
}

// Resource path of the shipped sheet, opened both raw and through ZuStyleSheet::load below.
const QString kSheet = QStringLiteral(":/ZuStyle/ZuAppStyles.qss");

} // namespace

class TestStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void resolveVariables_data();
    void resolveVariables();
    void loadDropsCarriageReturnsAndStopsAtZero();
    void missingFileGivesNullText();
    void shippedSheetResolvesEveryVariable();
    void shippedSheetParsesAndStylesWidgets();
    void shippedSheetPicturesExist();
};

// A line is a definition only when @ is its first character, and it is dropped from the output
// even when its name is invalid. Digits may follow the first character of a name, while a leading
// digit, a colon or a blank followed by more text makes the line define nothing. Uses are replaced
// only after all definitions are gathered, and every output line gets a line feed.
void TestStyleSheet::resolveVariables_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inner space in the name defines nothing")
        << "@dark text = red;\nQLabel { color: @dark text@; }"
        << "QLabel { color: @dark text@; }\n";
    // With no equals sign the name is defined as empty, so "red@gone@" becomes "red".
    QTest::newRow("no equals sign gives an empty value") << "@gone\nQLabel { color: red@gone@; }"
                                                         << "QLabel { color: red; }\n";
    QTest::newRow("text after the semicolon is ignored") << "@c = #123456; blue\nQLabel { color: @c@; }"
                                                         << "QLabel { color: #123456; }\n";
    QTest::newRow("leading blanks make no definition") << "  @c = red;\nX @c@"
                                                       << "  @c = red;\nX @c@\n";
    // Both uses take blue, even the one above the first definition, because all definitions are
    // collected before any use is replaced.
    QTest::newRow("the later definition wins everywhere") << "A @c@\n@c = red;\nB @c@\n@c = blue;"
                                                          << "A blue\nB blue\n";
    QTest::newRow("no definitions: only line ends added") << "a\n\nb"
                                                          << "a\n\nb\n";
    // The input is split at line feeds, so "a\n" gives the lines "a" and "", and each is written
    // back with its own line feed.
    QTest::newRow("closing line feed gives a final empty line") << "a\n"
                                                                << "a\n\n";
    QTest::newRow("other character after the name is invalid") << "@c: red;\nx @c@"
                                                               << "x @c@\n";
    QTest::newRow("digits after the first character") << "@c2=red;\nx @c2@"
                                                      << "x red\n";
    QTest::newRow("a name cannot start with a digit") << "@2c=red;\nx @2c@"
                                                      << "x @2c@\n";
    QTest::newRow("use without definition stays") << "@a=1;\nx @a@ @b@"
                                                  << "x 1 @b@\n";
    QTest::newRow("names are case-sensitive") << "@Col=1;\nx @col@ @Col@"
                                              << "x @col@ 1\n";
    // The value runs to the first semicolon, so the colons and commas inside it pass through
    // unchanged.
    QTest::newRow("value with colons and commas")
        << "@g = qlineargradient( x1:0 y1:0, stop:0 white);\nb: @g@;"
        << "b: qlineargradient( x1:0 y1:0, stop:0 white);\n";
}

void TestStyleSheet::resolveVariables()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(ZuStyleSheet::resolveVariables(input), expected);
}

void TestStyleSheet::loadDropsCarriageReturnsAndStopsAtZero()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.qss");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The explicit length keeps the bytes after the embedded zero in the file, so the result shows
    // whether reading stops there.
    file.write(QByteArray("QLabel {\r\n@c=\xc3\xa4;\r\ncolor: @c@;\r\n}\0@c@ after the zero", 48));
    file.close();
    // The carriage returns and the definition line are gone, the two-byte value is decoded as
    // UTF-8, the use after the zero never appears, and the final line feed comes from line-by-line
    // output.
    QCOMPARE(ZuStyleSheet::load(path), QString::fromUtf8("QLabel {\ncolor: \xc3\xa4;\n}\n"));
}

void TestStyleSheet::missingFileGivesNullText()
{
    // Null rather than empty marks a file that cannot be opened, which keeps it apart from an
    // empty sheet.
    QVERIFY(ZuStyleSheet::load(":/no/such/sheet.qss").isNull());
}

void TestStyleSheet::shippedSheetResolvesEveryVariable()
{
    QFile file(kSheet);
    // Text mode turns CRLF into LF, so the split below sees one line per definition.
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), "the style sheet resource is compiled in");
    const QString raw = QString::fromUtf8(file.readAll());
    int definitions = 0;
    for (const QString &line : raw.split('\n')) {
        definitions += line.startsWith('@') ? 1 : 0;
    }
    // Counts raw lines starting with @, so adding or removing a definition in the sheet means
    // changing this figure.
    QCOMPARE(definitions, 56);

    const QString sheet = ZuStyleSheet::load(kSheet);
    QVERIFY(!sheet.isEmpty());
    // Any @ left after loading is reported together with the text that follows it up to the next
    // blank.
    const QRegularExpressionMatch left = QRegularExpression("@[^\\s]*").match(sheet);
    QVERIFY2(!left.hasMatch(), qPrintable("unresolved text: " + left.captured()));
    // A multi-part gradient value with commas and colons must come through substitution whole.
    QVERIFY(
        sheet.contains("background: qlineargradient( x1:0 y1:0, x2:0 y2:1, stop:0 white, stop:1 #e8eaeb);"));
}

void TestStyleSheet::shippedSheetParsesAndStylesWidgets()
{
    g_styleWarnings.clear();
    // The handler is installed before setUpStyle, so warnings raised while the sheet is first
    // applied are caught too.
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    ZuApplication::instance()->setUpStyle();

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel("text");
    auto *convert = new QPushButton("Convert");
    convert->setObjectName("convert");
    layout->addWidget(label);
    layout->addWidget(convert);
    layout->addWidget(new QCheckBox("check"));
    layout->addWidget(new QComboBox);
    layout->addWidget(new QSpinBox);
    layout->addWidget(new QLineEdit("line"));
    layout->addWidget(new QSlider(Qt::Horizontal));
    layout->addWidget(new QProgressBar);
    layout->addWidget(new QGroupBox("group"));
    layout->addWidget(new QListWidget);
    layout->addWidget(new QTableWidget(2, 2));
    layout->addWidget(new QScrollBar(Qt::Horizontal));
    layout->addWidget(new QStatusBar);
    window.show();
    // Waiting for exposure and then grabbing forces every widget to be polished and painted, which
    // is when Qt applies the sheet's rules and warns about bad ones.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grab();
    // The handler is restored before the picture is saved, so messages from the grab helper are
    // not counted.
    qInstallMessageHandler(previous);
    ZuTestGrab::save(&window, "standard_widgets");

    QVERIFY2(g_styleWarnings.isEmpty(), qPrintable(g_styleWarnings.join('\n')));
    // The label colour shows that the sheet's rules reached the widgets, not only that they
    // parsed.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor("#222628"));
    // After setUpStyle, each of these menu, combo, tooltip and tool box animations is expected to
    // be off.
    for (Qt::UIEffect effect : {Qt::UI_FadeMenu, Qt::UI_AnimateMenu, Qt::UI_AnimateCombo,
                                Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip, Qt::UI_AnimateToolBox}) {
        QVERIFY2(!QApplication::isEffectEnabled(effect), qPrintable(QString::number(effect)));
    }

    // The handler does see Qt's complaint about a broken sheet.
    g_styleWarnings.clear();
    qInstallMessageHandler(collectStyleWarnings);
    qApp->setStyleSheet("QLabel { color: ");
    QLabel probe("probe");
    // ensurePolished makes Qt apply the incomplete sheet to this label without showing it.
    probe.ensurePolished();
    qInstallMessageHandler(previous);
    QVERIFY(!g_styleWarnings.isEmpty());
    // The empty sheet is set again so the broken one does not stay on the application.
    qApp->setStyleSheet(QString());
}

void TestStyleSheet::shippedSheetPicturesExist()
{
    const QString sheet = ZuStyleSheet::load(kSheet);
    // Captures the path inside url(...), with or without double quotes, up to a quote or closing
    // parenthesis; blanks are trimmed afterwards.
    QRegularExpressionMatchIterator it =
        QRegularExpression("url\\(\\s*\"?([^\")]+)\"?\\s*\\)").globalMatch(sheet);
    QStringList urls;
    while (it.hasNext()) {
        urls << it.next().captured(1).trimmed();
    }
    // Several rules share a picture, so duplicates are dropped before counting.
    urls.removeDuplicates();
    // The pictures of the spin box, combo box, check box, radio button, scroll bar, size grip
    // and the effect sliders.
    QCOMPARE(urls.size(), 19);
    QVERIFY(urls.contains(":icons/window_header/size_grip.PNG"));
    for (const QString &url : qAsConst(urls)) {
        QFile file(url);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(url));
        // Opening proves the resource is compiled in, and a non-null QImage proves it decodes as a
        // picture.
        QVERIFY2(!QImage(url).isNull(), qPrintable(url + " is not a picture"));
    }
}

KELVARO_TEST_MAIN(TestStyleSheet)
#include "tst_stylesheet.moc"
