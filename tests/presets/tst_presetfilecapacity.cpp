#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "presets/ZuConversionSettingPresetDatabase.h"
#include "tests/presets/ZuPresetFileContent.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

using Database = ZuConversionSettingPresetDatabase;
using namespace ZuPresetFileContent;

// User files as large as the program takes: the real format just within its bounds and one
// preset past them, and 20 000 presets saved through the database and read back.
class TestPresetFileCapacity : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void realFormatAtTheBounds_data();
    void realFormatAtTheBounds();
    void twentyThousandPresetsRoundTrip();

private:
    QString userFile() const { return m_dir->filePath("convert_presets.xml"); }
    void writeUserFile(const QByteArray &p_body) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPresetFileCapacity::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPresetFileCapacity::writeUserFile(const QByteArray &p_body) const
{
    QVERIFY(ZuTestFiles::write(userFile(), p_body));
}

void TestPresetFileCapacity::realFormatAtTheBounds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("readable");
    // Each preset of the real format is three elements with 21 attributes: its own Name and
    // Description, its Settings, its reference in "User defined"; besides them come the root
    // and two categories with a Name and a Description each.
    const ZuXmlFile::Limits &limits = Database::FileLimits;
    const int fitting = qMin((limits.maxElements - 3) / 3, (limits.maxTotalAttributes - 4) / 21);
    QVERIFY2(fitting >= 20000, "the file has room for at least 20 000 presets");
    QTest::newRow("just within") << fitting << true;
    QTest::newRow("one past") << fitting + 1 << false;
}

void TestPresetFileCapacity::realFormatAtTheBounds()
{
    QFETCH(int, count);
    QFETCH(bool, readable);
    const QByteArray body = userFileOfPresets(count);
    QVERIFY(body.size() < Database::FileLimits.maxBytes);
    writeUserFile(body);
    {
        const Database database(Database::BuiltInFilePath, userFile());
        QCOMPARE(database.presets().size(), 16 + (readable ? count : 0));
        QCOMPARE(database.category("User defined")->presets().size(), readable ? count : 0);
        QCOMPARE(QFile::exists(userFile() + ".bad"), !readable);
    }
    if (!readable) {
        QFile aside(userFile() + ".bad");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QVERIFY2(aside.readAll() == body, "the file past the bounds is kept as it was");
        return;
    }
    // Written back at the end, it is read again.
    Database reread(Database::BuiltInFilePath, userFile());
    // Only read here: emptied before its end, it does not write every preset back once more.
    const auto emptied = qScopeGuard([&reread] { reread.clear(); });
    QCOMPARE(reread.presets().size(), 16 + count);
    QVERIFY(!QFile::exists(userFile() + ".bad"));
}

void TestPresetFileCapacity::twentyThousandPresetsRoundTrip()
{
    constexpr int count = 20000;
    QStringList written;
    {
        Database database(Database::BuiltInFilePath, userFile());
        for (int i = 0; i < count; ++i) {
            written << QString("My preset number %1 for the car").arg(i);
            QVERIFY(database.addOrUpdatePreset(written.last(), numbered(i), true, nullptr));
        }
        database.markPresetRecentlyUsed(written.at(7));
        QVERIFY(database.userFileHasRoomFor("One more", numbered(0)));
    }
    QVERIFY2(QFileInfo(userFile()).size() > 10 * 1000 * 1000, "the file holds every preset");

    Database reread(Database::BuiltInFilePath, userFile());
    // Only read here: emptied before its end, it does not write every preset back once more.
    const auto emptied = qScopeGuard([&reread] { reread.clear(); });
    QVERIFY2(!QFile::exists(userFile() + ".bad"), "the file is read back");
    QCOMPARE(reread.presets().size(), 16 + count);
    QCOMPARE(names(reread.category("User defined")->presets()), written);
    QCOMPARE(names(reread.category("Recently used")->presets()), QStringList{written.at(7)});
    for (int i = 0; i < count; ++i) {
        const ZuConversionSettingPreset *preset = reread.preset(written.at(i));
        QVERIFY2(preset && preset->isUser(), qPrintable(written.at(i)));
        QVERIFY2(preset->settings() == numbered(i), qPrintable(written.at(i)));
        QCOMPARE(preset->settings().DstAudioBitrate, i);
    }
}

KELVARO_TEST_MAIN(TestPresetFileCapacity)
#include "tst_presetfilecapacity.moc"
