#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "presets/ZuConversionSettingPresetDatabase.h"
#include "tests/presets/ZuBuiltInPresetNames.h"
#include "tests/presets/ZuPresetFileContent.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

using Database = ZuConversionSettingPresetDatabase;
using namespace ZuPresetFileContent;

// User files at the bounds of what the program reads, in the real format and in one with
// fewer attributes: what is read is written back at the end and read again equal, what is
// past the bounds is kept aside.
class TestPresetFileBounds : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void whatIsReadAtTheBoundsIsWrittenBackEqual_data();
    void whatIsReadAtTheBoundsIsWrittenBackEqual();

private:
    QString userFile() const { return m_dir->filePath("convert_presets.xml"); }
    void writeUserFile(const QByteArray &p_body) const;
    static QString builtIn(int p_index) { return zuBuiltInPresetNames().at(p_index); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPresetFileBounds::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPresetFileBounds::writeUserFile(const QByteArray &p_body) const
{
    QVERIFY(ZuTestFiles::write(userFile(), p_body));
}

void TestPresetFileBounds::whatIsReadAtTheBoundsIsWrittenBackEqual_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("recentTexts");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("recent");
    const QStringList marked{"User preset 00007", builtIn(3)};
    // Written back, every preset is three elements of 21 attributes in all, however few it
    // had in the file; the root and two categories with a Name and a Description besides.
    const ZuXmlFile::Limits &limits = Database::FileLimits;
    const int fitting = qMin((limits.maxElements - 3) / 3, (limits.maxTotalAttributes - 4) / 21);
    const int spareAttributes = limits.maxTotalAttributes - 4 - 21 * fitting;
    QTest::newRow("as written, the most that fit") << fitting << false << 0 << true << marked;
    QTest::newRow("as written, one more") << fitting + 1 << false << 0 << false << QStringList{builtIn(3)};
    QTest::newRow("one attribute each, the most that fit") << fitting << true << 0 << true << marked;
    QTest::newRow("one attribute each, one more")
        << fitting + 1 << true << 0 << false << QStringList{builtIn(3)};
    // Within every bound as it stands, far beyond them once written.
    QTest::newRow("one attribute each, as many as the elements allow")
        << (limits.maxElements - 3) / 2 << true << 0 << false << QStringList{builtIn(3)};
    // Full to the last attribute: the recently used list has no room to grow.
    QTest::newRow("to the last attribute") << fitting << false << spareAttributes << true << QStringList();
}

void TestPresetFileBounds::whatIsReadAtTheBoundsIsWrittenBackEqual()
{
    QFETCH(int, count);
    QFETCH(bool, compact);
    QFETCH(int, recentTexts);
    QFETCH(bool, readable);
    QFETCH(QStringList, recent);
    const QByteArray body = userFileOfPresets(count, compact, recentTexts);
    QVERIFY(body.size() < Database::FileLimits.maxBytes);
    writeUserFile(body);
    QStringList read;
    {
        Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), 16 + (readable ? count : 0));
        // Changes of the session, which the file must take at the end.
        if (readable) {
            QVERIFY(database.addOrUpdatePreset("User preset 00002", numbered(99), true, nullptr));
        }
        database.markPresetRecentlyUsed(builtIn(3));
        database.markPresetRecentlyUsed("User preset 00007");
        read = presetsOf(database);
    }
    if (!readable) {
        QVERIFY2(ZuTestFiles::contentOf(userFile() + ".bad") == body, "the file is kept aside as it was");
        QCOMPARE(childNames(readRoot(userFile()), "Category", "PresetRef"), recent);
        return;
    }
    QVERIFY2(!QFile::exists(userFile() + ".bad"), "the file was read");
    Database reread(Database::BuiltInFilePath, userFile());
    // Only read here: emptied before its end, it does not write every preset back once more.
    const auto emptied = qScopeGuard([&reread] { reread.clear(); });
    QVERIFY2(!QFile::exists(userFile() + ".bad"), "the file written back is read");
    QVERIFY2(presetsOf(reread) == read, "every preset reads back as it was read");
    QCOMPARE(reread.preset("User preset 00002")->settings().DstAudioBitrate, 99);
    QCOMPARE(names(reread.category("Recently used")->presets()), recent);
    QCOMPARE(reread.category("User defined")->presets().size(), count);
}

KELVARO_TEST_MAIN(TestPresetFileBounds)
#include "tst_presetfilebounds.moc"
