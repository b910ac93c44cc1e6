/*
 * Tests the ISO 639 language code helper in three ways: against the shared table built from the
 * bundled resource, through table-driven lookups between code columns, and through `load()` on
 * files written into a temporary folder. Each lookup row stores a pointer to a static lookup
 * function, so a single `lookUp` body runs every conversion with the table passed in. The load
 * tests show that an unreadable source yields an empty table and that bad array entries are
 * dropped one by one, not as a whole.
 */
#include <algorithm>

#include <QTemporaryDir>

#include "media/ZuIso639Helper.h"
#include "tests/support/ZuTestMain.h"

class TestIso639Helper : public QObject
{
    Q_OBJECT
private slots:
    void resourceTable();
    void lookUp_data();
    void lookUp();
    void unreadableSourceGivesEmptyTable_data();
    void unreadableSourceGivesEmptyTable();
    void malformedEntriesAreSkipped();

private:
    // Folder for the files the load tests write; it lives as long as the test object, so each test
    // names its files differently.
    QTemporaryDir m_dir;
};

void TestIso639Helper::resourceTable()
{
    const ZuIso639Helper::Table &table = ZuIso639Helper::table();
    QCOMPARE(table.size(), 487);
    // Comparing addresses shows that `table()` hands out the same object on every call and does
    // not build a new one.
    QCOMPARE(&table, &ZuIso639Helper::table());
    QCOMPARE(table.first().iso6392B, QString("aar"));
    QCOMPARE(table.first().name, QString("Afar"));
    QCOMPARE(table.last().iso6392B, QString("zza"));
    // An empty string in a column means the record has no code of that kind, so these loops count
    // the non-empty entries.
    int withT = 0;
    int withTwoLetters = 0;
    for (const ZuIso639Record &record : table) {
        withT += record.iso6392T.isEmpty() ? 0 : 1;
        withTwoLetters += record.iso6391.isEmpty() ? 0 : 1;
    }
    QCOMPARE(withT, 20);
    QCOMPARE(withTwoLetters, 184);
    // Each special code is compared as one whole string against the B column, so "qaa-qtz" must
    // appear in the table exactly as written.
    for (const char *special : {"mis", "mul", "und", "zxx", "qaa-qtz"}) {
        const bool present = std::any_of(table.begin(), table.end(), [&](const ZuIso639Record &r) {
            return r.iso6392B == QLatin1String(special);
        });
        QVERIFY2(present, special);
    }
}

using Lookup = QString (*)(const ZuIso639Helper::Table &, const QString &);
// QTest can only hold a column type it knows as a metatype, so the function pointer type must be
// declared before `addColumn<Lookup>` is used.
Q_DECLARE_METATYPE(Lookup)

void TestIso639Helper::lookUp_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // An empty "expected" value means the lookup found nothing; QTest compares it with the
    // returned empty `QString`.
    QTest::newRow("2B ger") << Lookup(&ZuIso639Helper::iso6391From2B) << "ger"
                            << "de";
    QTest::newRow("2B capitals") << Lookup(&ZuIso639Helper::iso6391From2B) << "GER"
                                 << "de";
    QTest::newRow("2B mixed case") << Lookup(&ZuIso639Helper::iso6391From2B) << "gEr"
                                   << "de";
    // "deu" exists only in the T column, so a lookup restricted to B codes finds nothing, while
    // `iso6391From2` in the later rows accepts either column.
    QTest::newRow("2B given a T code") << Lookup(&ZuIso639Helper::iso6391From2B) << "deu"
                                       << "";
    QTest::newRow("2B aar") << Lookup(&ZuIso639Helper::iso6391From2B) << "aar"
                            << "aa";
    QTest::newRow("2B without two letters") << Lookup(&ZuIso639Helper::iso6391From2B) << "ace"
                                            << "";
    QTest::newRow("2 with T code") << Lookup(&ZuIso639Helper::iso6391From2) << "deu"
                                   << "de";
    QTest::newRow("2 with B code") << Lookup(&ZuIso639Helper::iso6391From2) << "ger"
                                   << "de";
    QTest::newRow("2T deu") << Lookup(&ZuIso639Helper::iso6391From2T) << "deu"
                            << "de";
    QTest::newRow("T from B fre") << Lookup(&ZuIso639Helper::iso6392TFrom2B) << "fre"
                                  << "fra";
    // "eng" has no separate T code, so the result is empty and not a copy of the B code.
    QTest::newRow("T from B where equal") << Lookup(&ZuIso639Helper::iso6392TFrom2B) << "eng"
                                          << "";
    QTest::newRow("B from T nld") << Lookup(&ZuIso639Helper::iso6392BFrom2T) << "nld"
                                  << "dut";
    QTest::newRow("B from 1 nl") << Lookup(&ZuIso639Helper::iso6392BFrom1) << "nl"
                                 << "dut";
    // An upper-case "DE" still finds "deu", so matching on the two-letter column ignores case as
    // well.
    QTest::newRow("T from 1 de") << Lookup(&ZuIso639Helper::iso6392TFrom1) << "DE"
                                 << "deu";
    QTest::newRow("B from 1 en") << Lookup(&ZuIso639Helper::iso6392BFrom1) << "en"
                                 << "eng";
    QTest::newRow("unknown code") << Lookup(&ZuIso639Helper::iso6391From2) << "xyz"
                                  << "";
    // Most records have an empty 639-1 or T column: an empty key must not match them.
    QTest::newRow("empty key, B from 1") << Lookup(&ZuIso639Helper::iso6392BFrom1) << ""
                                         << "";
    QTest::newRow("empty key, 1 from 2T") << Lookup(&ZuIso639Helper::iso6391From2T) << ""
                                          << "";
    QTest::newRow("empty key, B from 2T") << Lookup(&ZuIso639Helper::iso6392BFrom2T) << ""
                                          << "";
    QTest::newRow("empty key, 1 from 2") << Lookup(&ZuIso639Helper::iso6391From2) << ""
                                         << "";
}

void TestIso639Helper::lookUp()
{
    QFETCH(Lookup, lookup);
    QFETCH(QString, code);
    // `QTEST` reads the "expected" column of the current row and compares it with the result of
    // the fetched function.
    QTEST(lookup(ZuIso639Helper::table(), code), "expected");
}

void TestIso639Helper::unreadableSourceGivesEmptyTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    // Nothing is written for this row, so `load()` gets a path that does not exist.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not JSON") << QByteArray("aar,Afar\n") << true;
    // The content is valid JSON, but its top level is an object; it is rejected as a whole and not
    // read as a single record.
    QTest::newRow("object, not array") << QByteArray(R"({"name": "Afar", "iso6392B": "aar"})") << true;
}

void TestIso639Helper::unreadableSourceGivesEmptyTable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    // Using the data tag as the file name keeps the files of different rows apart in the shared
    // folder.
    const QString path = m_dir.filePath(QTest::currentDataTag());
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const ZuIso639Helper::Table table = ZuIso639Helper::load(path);
    QVERIFY(table.isEmpty());
    QCOMPARE(ZuIso639Helper::iso6391From2B(table, "ger"), QString());
    QCOMPARE(ZuIso639Helper::iso6391From2(table, "deu"), QString());
}

void TestIso639Helper::malformedEntriesAreSkipped()
{
    const QString path = m_dir.filePath("partial.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Of the five entries, only "First" and "Second" survive. The string is not an object, the
    // second entry has no name and the third has a numeric name. "First" is kept even though its T
    // code is a number and its 639-1 code is null, and both of those become empty. The duplicate B
    // code "abc" is kept in file order.
    file.write(R"([
        "not an object",
        {"iso6392B": "xxa", "iso6391": "xa"},
        {"name": 7, "iso6392B": "xxb"},
        {"name": "First", "iso6392B": "abc", "iso6392T": 5, "iso6391": null},
        {"name": "Second", "iso6392B": "abc", "iso6391": "ab"}
    ])");
    file.close();
    const ZuIso639Helper::Table table = ZuIso639Helper::load(path);
    QCOMPARE(table.size(), 2);
    QCOMPARE(table.at(0).name, QString("First"));
    QCOMPARE(table.at(0).iso6392T, QString());
    // The first matching record decides, even with an empty target.
    QCOMPARE(ZuIso639Helper::iso6391From2B(table, "abc"), QString());
    // The reverse lookup passes over "First", whose empty 639-1 code does not equal "ab", and
    // reaches "Second".
    QCOMPARE(ZuIso639Helper::iso6392BFrom1(table, "ab"), QString("abc"));
}

KELVARO_TEST_MAIN(TestIso639Helper)
#include "tst_iso639helper.moc"
