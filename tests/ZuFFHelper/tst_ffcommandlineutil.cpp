#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "tests/support/ZuTestMain.h"

using ZuFFHelper::ZuFFCommandLineUtil;

class TestFFCommandLineUtil : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void blankLinesGiveNoVector();
    void quotedPathsSplitBackExactly_data();
    void quotedPathsSplitBackExactly();
    void freeingForgetsTheVector();

private:
    static QStringList splitToList(const QString &line, bool *ok = nullptr);
};

QStringList TestFFCommandLineUtil::splitToList(const QString &line, bool *ok)
{
    int argc = -1;
    char **argv = reinterpret_cast<char **>(1);
    const bool split = ZuFFCommandLineUtil::commandLineToUtf8Argv(line.toStdWString(), &argc, &argv);
    if (ok) {
        *ok = split;
    }
    QStringList words;
    for (int i = 0; i < argc; ++i) {
        words << QString::fromUtf8(argv[i]);
    }
    ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
    return words;
}

void TestFFCommandLineUtil::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("program, option, quoted path")
        << "ffplay -i \"C:/m\u00fcsic/a b.mp3\"" << QStringList{"ffplay", "-i", "C:/m\u00fcsic/a b.mp3"};
    QTest::newRow("blanks and tabs collapse") << "  a \t b  " << QStringList{"a", "b"};
    QTest::newRow("quote inside a word") << "x\"y z\"w" << QStringList{"xy zw"};
    QTest::newRow("empty quotes are a word") << "p \"\" q" << QStringList{"p", "", "q"};
    QTest::newRow("unterminated quote runs to the end") << "p \"a b" << QStringList{"p", "a b"};
    QTest::newRow("lone backslashes are literal") << "a\\b c\\\\d" << QStringList{"a\\b", "c\\\\d"};
    QTest::newRow("2n backslashes then quote toggle") << "a\\\\\"b c\"" << QStringList{"a\\b c"};
    QTest::newRow("2n+1 backslashes then quote is literal") << "a\\\\\\\"b" << QStringList{"a\\\"b"};
    QTest::newRow("trailing backslash") << "dir\\ x" << QStringList{"dir\\", "x"};
    QTest::newRow("non-BMP letter") << "p \"\U0001F3B5.mp3\"" << QStringList{"p", "\U0001F3B5.mp3"};
}

void TestFFCommandLineUtil::split()
{
    QFETCH(QString, line);
    bool ok = false;
    QTEST(splitToList(line, &ok), "words");
    QVERIFY(ok);
}

void TestFFCommandLineUtil::blankLinesGiveNoVector()
{
    for (const QString &line : {QString(), QString("   \t ")}) {
        int argc = 5;
        char **argv = reinterpret_cast<char **>(1);
        QVERIFY(!ZuFFCommandLineUtil::commandLineToUtf8Argv(line.toStdWString(), &argc, &argv));
        QCOMPARE(argc, 0);
        QVERIFY(!argv);
    }
}

void TestFFCommandLineUtil::quotedPathsSplitBackExactly_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : {
             QString("/music/plain.mp3"),
             QString("/music/with blanks/a b.flac"),
             QString("/q/say \"hi\".wav"),
             QString("/q/\"\""),
             QString("/bs/back\\slash.ogg"),
             QString("/bs/ends with backslash\\"),
             QString("/bs/two\\\\"),
             QString("/bs/before quote\\\".mp3"),
             QString("/bs/\\\\\\\"\\"),
             QString("/pct/%1 %2 %%.mp3"),
             QString("-leading dash.mp3"),
             QString("/u/\u65e5\u672c\u8a9e \u00e9t\u00e9 \U0001F3B5.opus"),
             QString("/tab/a\tb"),
             QString(""),
         }) {
        QTest::newRow(qPrintable(path.isEmpty() ? QString("empty") : path)) << path;
    }
}

void TestFFCommandLineUtil::quotedPathsSplitBackExactly()
{
    QFETCH(QString, path);
    const QString line = "ffplay -vn " + ZuFFCommandLineUtil::quoteArgument(path);
    QCOMPARE(splitToList(line), (QStringList{"ffplay", "-vn", path}));
}

void TestFFCommandLineUtil::freeingForgetsTheVector()
{
    int argc = 0;
    char **argv = nullptr;
    QVERIFY(ZuFFCommandLineUtil::commandLineToUtf8Argv(L"ffplay -i x", &argc, &argv));
    QCOMPARE(argc, 3);
    QCOMPARE(QByteArray(argv[2]), QByteArray("x"));
    ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
    QVERIFY(!argv);
    ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv); // a second free is harmless
    ZuFFCommandLineUtil::freeUtf8Argv(argc, nullptr);
}

KELVARO_TEST_MAIN(TestFFCommandLineUtil)
#include "tst_ffcommandlineutil.moc"
