/*
 * Checks, with Qt Test, that the conversion-setting preset database loaded from its built-in file
 * keeps its presets and categories consistent. Each test builds a fresh database and acts on it
 * through addOrUpdatePreset, markPresetRecentlyUsed, removePreset, addOrUpdateCategory or
 * removeCategory. It then compares the preset list and the fixed categories "All", "User defined"
 * and "Recently used" by name. Data-driven tests pair a _data function that fills named rows with
 * a body that reads them via QFETCH, so every row starts from an untouched database. The small
 * static helpers turn preset and category lists into name lists, so one QCOMPARE checks membership
 * and order together.
 */
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "tests/presets/ZuBuiltInPresetNames.h"
#include "tests/support/ZuTestMain.h"

using Database = ZuConversionSettingPresetDatabase;
using Translations = ZuPresetTexts::Translations;

// The preset database's operations on the built-in presets: categories kept in step with
// the preset list, the recently used list, adding, replacing and removing.
class TestPresetDatabase : public QObject
{
    Q_OBJECT
private slots:
    void builtInsFillTheBuiltInCategories();

    void markingRecentlyUsed_data();
    void markingRecentlyUsed();

    void addingRefuses_data();
    void addingRefuses();
    void userPresetGoesToUserDefinedAndAllOnly();
    void builtInPresetGoesToNamedCategories();
    void updatedPresetLeavesRecentlyUsedAndMovesToTheEndOfAll();
    void updatedBuiltInBecomesUserPreset();
    void updateKeepsTextsThatAreNotGiven();

    void removingPresets_data();
    void removingPresets();
    void removingCategories_data();
    void removingCategories();
    void addingOrUpdatingCategories();

    void namesDifferingInCaseAreDifferentPresets();
    void categoryRefusesNullDuplicatesAndAbsentEntries();
    void localizedTexts_data();
    void localizedTexts();

private:
    static QStringList names(const QList<ZuConversionSettingPreset *> &p_presets);
    static QStringList categoryNames(const Database &p_database);
    static ZuConversionSettings settings(const QString &p_format, int p_bitrate = 128);
    // Indexes the built-in name list with at(), so the index must lie in 0 to 15: the built-in
    // file yields 16 presets.
    static QString builtIn(int p_index) { return zuBuiltInPresetNames().at(p_index); }
};

// Keeps list order, so a comparison fails on a wrong order as well as on a wrong member.
QStringList TestPresetDatabase::names(const QList<ZuConversionSettingPreset *> &p_presets)
{
    QStringList result;
    for (const ZuConversionSettingPreset *preset : p_presets) {
        result << preset->name();
    }
    return result;
}

QStringList TestPresetDatabase::categoryNames(const Database &p_database)
{
    QStringList result;
    for (const ZuConversionSettingPresetCategory *category : p_database.categories()) {
        result << category->name();
    }
    return result;
}

// Fills only the destination format, the codec and the bitrate, with the format string used as the
// codec name too. Updates are then told apart by format or by bitrate, such as 320 against the old
// value.
ZuConversionSettings TestPresetDatabase::settings(const QString &p_format, int p_bitrate)
{
    ZuConversionSettings result;
    result.DstFormatName = p_format;
    result.DstAudioCodecName = p_format;
    result.DstAudioBitrate = p_bitrate;
    return result;
}

void TestPresetDatabase::builtInsFillTheBuiltInCategories()
{
    const Database database(Database::BuiltInFilePath, QString());
    QCOMPARE(names(database.presets()), zuBuiltInPresetNames());
    // The three fixed categories come first, followed by the two read from the built-in file in
    // file order.
    QCOMPARE(categoryNames(database), QStringList({"Recently used", "All", "User defined",
                                                   "Verlustfreie Audioformate", "Allgemeine Audioformate"}));
    // "All" must list every built-in in the database's own order, while the other two fixed
    // categories start empty.
    QCOMPARE(names(database.category("All")->presets()), zuBuiltInPresetNames());
    QVERIFY(database.category("User defined")->presets().isEmpty());
    QVERIFY(database.category("Recently used")->presets().isEmpty());
    for (const ZuConversionSettingPreset *preset : database.presets()) {
        QVERIFY2(!preset->isUser(), qPrintable(preset->name()));
    }
    // Built-in category names match with case, so "all" is not one of them.
    QVERIFY(Database::isBuiltInCategoryName("All"));
    QVERIFY(!Database::isBuiltInCategoryName("all"));
}

void TestPresetDatabase::markingRecentlyUsed_data()
{
    // Presets by their built-in index; -1 is a name the database does not hold, -2 "".
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QList<int>>("expected");
    // Each mark puts its preset at the front, so marking 0 to 10 gives 10 down to 0. The cap of
    // ten then drops 0, the oldest.
    QTest::newRow("eleven markings keep the ten newest")
        << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
        << QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    // Marks 0, 1, 2 give 2, 1, 0, and marking 1 again lifts it out and to the front, giving 1, 2,
    // 0.
    QTest::newRow("marking again moves to the front without a duplicate")
        << QList<int>{} << QList<int>{0, 1, 2, 1} << QList<int>{1, 2, 0};
    QTest::newRow("the front preset marked again stays")
        << QList<int>{3, 4} << QList<int>{3} << QList<int>{3, 4};
    // The twelve entries are added to the category directly, past the cap. An unknown name adds
    // nothing, but the call still cuts the tail back to ten.
    QTest::newRow("an unknown name only trims to ten")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QList<int>{-1}
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // An empty name leaves even an over-long list of twelve as it is, so the trim is not reached.
    QTest::newRow("an empty name changes nothing")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QList<int>{-2}
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Preset 15 goes in front of twelve entries, making thirteen, and the trim keeps 15 followed
    // by 0 to 8.
    QTest::newRow("a marking of twelve loaded trims the oldest")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QList<int>{15}
        << QList<int>{15, 0, 1, 2, 3, 4, 5, 6, 7, 8};
}

void TestPresetDatabase::markingRecentlyUsed()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, marks);
    QFETCH(QList<int>, expected);
    Database database(Database::BuiltInFilePath, QString());
    ZuConversionSettingPresetCategory *recent = database.category("Recently used");
    // Fills "Recently used" with addPreset, bypassing the marking rules, so a row can start above
    // the cap of ten.
    for (int index : before) {
        QVERIFY(recent->addPreset(database.preset(builtIn(index))));
    }
    for (int index : marks) {
        // Maps -1 to a name the database lacks and -2 to an empty QString, and every other value
        // to that built-in name.
        database.markPresetRecentlyUsed(index == -1   ? QString("No such preset")
                                        : index == -2 ? QString()
                                                      : builtIn(index));
    }
    QStringList expectedNames;
    for (int index : expected) {
        expectedNames << builtIn(index);
    }
    QCOMPARE(names(recent->presets()), expectedNames);
}

// Every row is an addOrUpdatePreset call the database must reject: an empty name with either flag,
// or a built-in with no category list or an empty one, even when it would update an existing
// built-in.
void TestPresetDatabase::addingRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("empty user name") << QString() << true << true << QStringList{"Mine"};
    QTest::newRow("empty built-in name") << QString() << false << true << QStringList{"Mine"};
    QTest::newRow("built-in without a list") << "New" << false << false << QStringList{};
    QTest::newRow("built-in with an empty list") << "New" << false << true << QStringList{};
    QTest::newRow("update of a built-in without a list") << builtIn(4) << false << false << QStringList{};
}

void TestPresetDatabase::addingRefuses()
{
    QFETCH(QString, name);
    QFETCH(bool, user);
    QFETCH(bool, withList);
    QFETCH(QStringList, categories);
    Database database(Database::BuiltInFilePath, QString());
    // Preset 4 is marked first, so the checks below show that a refused call, even one naming
    // preset 4, leaves the recently used list alone.
    database.markPresetRecentlyUsed(builtIn(4));
    const QString description = "changed";
    QVERIFY(!database.addOrUpdatePreset(name, settings("wav"), user, withList ? &categories : nullptr,
                                        &description));
    // A refusal leaves no trace: the same presets in the same order, still five categories, and
    // preset 4 keeps its old description and mp3 format instead of the given text and wav.
    QCOMPARE(names(database.presets()), zuBuiltInPresetNames());
    QCOMPARE(categoryNames(database).size(), 5);
    QCOMPARE(names(database.category("All")->presets()), zuBuiltInPresetNames());
    QCOMPARE(names(database.category("Recently used")->presets()), QStringList{builtIn(4)});
    QCOMPARE(database.preset(builtIn(4))->description(), QString("Komprimiertes Standard Audo Format"));
    QCOMPARE(database.preset(builtIn(4))->settings().DstFormatName, QString("mp3"));
}

void TestPresetDatabase::userPresetGoesToUserDefinedAndAllOnly()
{
    Database database(Database::BuiltInFilePath, QString());
    const QStringList categories{"Verlustfreie Audioformate", "Brand new"};
    // For a user preset the category list is ignored: the named file category does not get it, and
    // "Brand new" is not created.
    QVERIFY(database.addOrUpdatePreset("Mine", settings("flac"), true, &categories));
    const ZuConversionSettingPreset *mine = database.preset("Mine");
    QVERIFY(mine && mine->isUser());
    QCOMPARE(mine->settings().DstFormatName, QString("flac"));
    // New presets are appended, both to the database list and to "All".
    QCOMPARE(database.presets().last(), mine);
    QCOMPARE(names(database.category("User defined")->presets()), QStringList{"Mine"});
    QCOMPARE(database.category("All")->presets().last(), mine);
    QVERIFY(!database.category("Verlustfreie Audioformate")->containsPreset("Mine"));
    QVERIFY2(!database.category("Brand new"), "the category names of a user preset are not used");
    // Adding a preset does not count as using it.
    QVERIFY(!database.category("Recently used")->containsPreset("Mine"));
}

void TestPresetDatabase::builtInPresetGoesToNamedCategories()
{
    Database database(Database::BuiltInFilePath, QString());
    const QStringList categories{"Allgemeine Audioformate", "Brand new"};
    const QString description = "speech";
    const Translations nameTranslations{{"de", "Sprache"}};
    // For a built-in, each listed category gets the preset at its end, and the unknown "Brand new"
    // is created last in the category list with an empty description.
    QVERIFY(database.addOrUpdatePreset("Speech", settings("mp3", 32), false, &categories, &description,
                                       &nameTranslations));
    const ZuConversionSettingPreset *speech = database.preset("Speech");
    QVERIFY(speech && !speech->isUser());
    QCOMPARE(speech->description(), description);
    QCOMPARE(speech->localizedName("de"), QString("Sprache"));
    QCOMPARE(database.category("Allgemeine Audioformate")->presets().last(), speech);
    QCOMPARE(categoryNames(database).last(), QString("Brand new"));
    QCOMPARE(names(database.category("Brand new")->presets()), QStringList{"Speech"});
    QVERIFY(database.category("Brand new")->description().isEmpty());
    QCOMPARE(database.category("All")->presets().last(), speech);
    QVERIFY(!database.category("User defined")->containsPreset("Speech"));
}

void TestPresetDatabase::updatedPresetLeavesRecentlyUsedAndMovesToTheEndOfAll()
{
    Database database(Database::BuiltInFilePath, QString());
    database.markPresetRecentlyUsed(builtIn(2));
    database.markPresetRecentlyUsed(builtIn(4));
    // The pointer is kept to show that the update changes the existing object rather than adding a
    // second one.
    ZuConversionSettingPreset *mp3 = database.preset(builtIn(4));
    const QStringList categories{"Verlustfreie Audioformate"};
    QVERIFY(database.addOrUpdatePreset(builtIn(4), settings("mp3", 320), false, &categories));

    QCOMPARE(database.preset(builtIn(4)), mp3);
    // Still 16 presets, the same count as before the update.
    QCOMPARE(database.presets().size(), 16);
    QCOMPARE(mp3->settings().DstAudioBitrate, 320);
    // The update drops preset 4 from "Recently used", while preset 2 stays.
    QCOMPARE(names(database.category("Recently used")->presets()), QStringList{builtIn(2)});
    QStringList all = zuBuiltInPresetNames();
    // Moves index 4 to index 15, the last of the 16 names, where "All" now lists the updated
    // preset.
    all.move(4, 15);
    QCOMPARE(names(database.category("All")->presets()), all);
    // The old category membership is replaced by the given list.
    QVERIFY(!database.category("Allgemeine Audioformate")->containsPreset(builtIn(4)));
    QCOMPARE(database.category("Verlustfreie Audioformate")->presets().last(), mp3);
}

void TestPresetDatabase::updatedBuiltInBecomesUserPreset()
{
    Database database(Database::BuiltInFilePath, QString());
    // The user flag with a null list turns a built-in into a user preset: it leaves its file
    // category, joins "User defined" and moves to the end of "All".
    QVERIFY(database.addOrUpdatePreset(builtIn(1), settings("wav", 1411), true, nullptr));
    const ZuConversionSettingPreset *wav = database.preset(builtIn(1));
    QVERIFY(wav->isUser());
    QCOMPARE(names(database.category("User defined")->presets()), QStringList{builtIn(1)});
    QVERIFY(!database.category("Verlustfreie Audioformate")->containsPreset(builtIn(1)));
    QCOMPARE(database.category("All")->presets().last(), wav);
    QCOMPARE(database.presets().size(), 16);
}

void TestPresetDatabase::updateKeepsTextsThatAreNotGiven()
{
    Database database(Database::BuiltInFilePath, QString());
    // Null text pointers keep the description and the English description translation loaded from
    // the file.
    QVERIFY(database.addOrUpdatePreset(builtIn(2), settings("flac"), true, nullptr));
    const ZuConversionSettingPreset *flac = database.preset(builtIn(2));
    QCOMPARE(flac->description(), QString("Verlustfreies Audioformat"));
    QCOMPARE(flac->localizedDescription("en"), QString("free lossless audio codec"));

    const QString description = "new";
    const Translations descriptions{{"fr", "nouveau"}};
    // Gives a description and description translations, but passes null for the name translations.
    QVERIFY(database.addOrUpdatePreset(builtIn(2), settings("flac"), true, nullptr, &description, nullptr,
                                       &descriptions));
    QCOMPARE(flac->description(), description);
    // Given translations replace the old map as a whole, so the English entry read from the file
    // is gone.
    QCOMPARE(flac->descriptionTranslations(), descriptions);
    // The "missing" default is not returned, so the null pointer left the loaded "de" name entry
    // in place.
    QCOMPARE(flac->nameTranslations().value("de", "missing"), QString(""));
}

void TestPresetDatabase::removingPresets_data()
{
    // removePreset must match both the exact, case-sensitive name and the user flag. A mismatch in
    // either, an unknown name or an empty one makes it return false.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("removed");
    QTest::newRow("built-in by the built-in flag") << builtIn(0) << false << true;
    QTest::newRow("built-in by the user flag") << builtIn(0) << true << false;
    QTest::newRow("user preset by the user flag") << "Mine" << true << true;
    QTest::newRow("user preset by the built-in flag") << "Mine" << false << false;
    QTest::newRow("name in other case") << "mine" << true << false;
    QTest::newRow("unknown") << "Nothing" << false << false;
    QTest::newRow("empty") << QString() << false << false;
}

void TestPresetDatabase::removingPresets()
{
    QFETCH(QString, name);
    QFETCH(bool, user);
    QFETCH(bool, removed);
    Database database(Database::BuiltInFilePath, QString());
    // "Mine" and built-in 0 are both put in "Recently used", so the loop below also sees that
    // category cleared.
    QVERIFY(database.addOrUpdatePreset("Mine", settings("mp3"), true, nullptr));
    database.markPresetRecentlyUsed("Mine");
    database.markPresetRecentlyUsed(builtIn(0));
    const int before = database.presets().size();

    QCOMPARE(database.removePreset(name, user), removed);
    QCOMPARE(database.presets().size(), removed ? before - 1 : before);
    if (removed) {
        QVERIFY(!database.preset(name));
        // A removed preset must be gone from every category, "Recently used" included.
        for (const ZuConversionSettingPresetCategory *category : database.categories()) {
            QVERIFY2(!category->containsPreset(name), qPrintable(category->name()));
        }
    }
    // "All" must match the database in size whether or not a removal happened.
    QCOMPARE(database.category("All")->presets().size(), database.presets().size());
}

void TestPresetDatabase::removingCategories_data()
{
    // Only a category read from the built-in file can be removed. The three fixed ones are kept,
    // and names match with case.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("All") << "All" << false;
    QTest::newRow("User defined") << "User defined" << false;
    QTest::newRow("Recently used") << "Recently used" << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("unknown") << "Nothing" << false;
    QTest::newRow("other case") << "verlustfreie audioformate" << false;
    QTest::newRow("from the built-in file") << "Verlustfreie Audioformate" << true;
}

void TestPresetDatabase::removingCategories()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    Database database(Database::BuiltInFilePath, QString());
    QCOMPARE(database.removeCategory(name), removed);
    QCOMPARE(categoryNames(database).size(), removed ? 4 : 5);
    // category(name) is null when the category was removed or never existed. The empty, unknown
    // and lower-case names find nothing, while the fixed ones remain.
    QCOMPARE(!database.category(name),
             removed || name.isEmpty() || name == "Nothing" || name == "verlustfreie audioformate");
    // Its presets stay in the database and in "All".
    QCOMPARE(names(database.presets()), zuBuiltInPresetNames());
    QCOMPARE(names(database.category("All")->presets()), zuBuiltInPresetNames());
}

void TestPresetDatabase::addingOrUpdatingCategories()
{
    Database database(Database::BuiltInFilePath, QString());
    // An empty name is refused and adds no category.
    QVERIFY(!database.addOrUpdateCategory(QString()));
    QCOMPARE(categoryNames(database).size(), 5);

    const QString description = "short ones";
    const Translations nameTranslations{{"de", "Kurz"}};
    QVERIFY(database.addOrUpdateCategory("Short", &description, &nameTranslations));
    const ZuConversionSettingPresetCategory *created = database.category("Short");
    // A new category is appended after the five existing ones.
    QCOMPARE(categoryNames(database).last(), QString("Short"));
    QCOMPARE(created->description(), description);
    QCOMPARE(created->localizedName("de"), QString("Kurz"));
    QVERIFY(created->presets().isEmpty());

    // Not given: left alone; given: replaced.
    const Translations descriptionTranslations{{"en", "short"}};
    // Null pointers leave the description and name translations as they were, while the given
    // description translations are set.
    QVERIFY(database.addOrUpdateCategory("Short", nullptr, nullptr, &descriptionTranslations));
    QCOMPARE(database.category("Short"), created);
    QCOMPARE(created->description(), description);
    QCOMPARE(created->localizedName("de"), QString("Kurz"));
    QCOMPARE(created->localizedDescription("en"), QString("short"));

    // A built-in name finds the existing category and keeps its presets.
    QVERIFY(database.addOrUpdateCategory("All", &description));
    QCOMPARE(categoryNames(database).size(), 6);
    QCOMPARE(database.category("All")->presets().size(), 16);
    QCOMPARE(database.category("All")->description(), description);
}

void TestPresetDatabase::namesDifferingInCaseAreDifferentPresets()
{
    Database database(Database::BuiltInFilePath, QString());
    for (const char *name : {"b", "ABC", "a", "abc", "Abc", "B"}) {
        QVERIFY(database.addOrUpdatePreset(name, settings("mp3", int(qstrlen(name))), true, nullptr));
    }
    // 16 built-ins plus six names that differ only in case give 22 presets, so storing and lookup
    // go by exact case.
    QCOMPARE(database.presets().size(), 22);
    QCOMPARE(database.preset("ABC")->name(), QString("ABC"));
    QCOMPARE(database.preset("Abc")->name(), QString("Abc"));
    QVERIFY(!database.preset("aBC"));
    const ZuConversionSettingPresetCategory *user = database.category("User defined");
    QCOMPARE(names(user->presets()), QStringList({"b", "ABC", "a", "abc", "Abc", "B"}));
    // Case ignored; equal names keep their list order.
    QCOMPARE(names(user->sortedPresets()), QStringList({"a", "ABC", "abc", "Abc", "b", "B"}));
    // The database sort mixes user and built-in names. Ignoring case, "AAC (*.aac)" falls between
    // "a" and "ABC".
    QCOMPARE(names(database.sortedPresets()).mid(0, 5),
             QStringList({"a", "AAC (*.aac)", "ABC", "abc", "Abc"}));
    // Removing "abc" leaves both of its case variants in place.
    QVERIFY(database.removePreset("abc", true));
    QVERIFY(database.preset("ABC") && database.preset("Abc"));
}

void TestPresetDatabase::categoryRefusesNullDuplicatesAndAbsentEntries()
{
    Database database(Database::BuiltInFilePath, QString());
    ZuConversionSettingPresetCategory category("Test");
    ZuConversionSettingPreset *mp3 = database.preset(builtIn(4));
    ZuConversionSettingPreset *wav = database.preset(builtIn(1));
    // A null preset is refused.
    QVERIFY(!category.addPreset(nullptr));
    QVERIFY(category.addPreset(mp3));
    // A preset the category already holds is refused, also with the false argument.
    QVERIFY(!category.addPreset(mp3, false));
    ZuConversionSettingPreset twin(builtIn(4), true);
    // A different object with a name already held is refused too, so names stay unique within a
    // category.
    QVERIFY2(!category.addPreset(&twin), "a second preset of a held name");
    // Added with false, wav is listed before mp3, which was added first.
    QVERIFY(category.addPreset(wav, false));
    QCOMPARE(names(category.presets()), QStringList({builtIn(1), builtIn(4)}));
    QVERIFY(!category.removePreset(nullptr));
    // Removal compares pointers, so the twin carrying mp3's name is not found.
    QVERIFY2(!category.removePreset(&twin), "removal goes by identity");
    QVERIFY(category.removePreset(wav));
    // A second removal of the same pointer fails because it is no longer held.
    QVERIFY(!category.removePreset(wav));
    QCOMPARE(names(category.presets()), QStringList{builtIn(4)});
    QCOMPARE(category.preset(builtIn(4)), mp3);
}

void TestPresetDatabase::localizedTexts_data()
{
    // One translation map and one fallback rule are checked on preset and category names and
    // descriptions. Every plain text is "Plain", so a single expected value serves all four
    // lookups.
    QTest::addColumn<Translations>("translations");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("emptyWhenMissing");
    QTest::addColumn<QString>("expected");
    // "en" maps to an empty text, which the rows expect to be treated like a missing entry.
    const Translations both{{"de", "Deutsch"}, {"en", ""}};
    QTest::newRow("present") << both << "de" << false << "Deutsch";
    QTest::newRow("present, empty asked") << both << "de" << true << "Deutsch";
    // With emptyWhenMissing false, an empty or absent translation falls back to the plain text
    // "Plain". With it true, the result is empty instead.
    QTest::newRow("empty counts as missing") << both << "en" << false << "Plain";
    QTest::newRow("empty, empty asked") << both << "en" << true << "";
    QTest::newRow("missing") << both << "fr" << false << "Plain";
    QTest::newRow("missing, empty asked") << both << "fr" << true << "";
    // An empty language code also falls back to the plain text.
    QTest::newRow("no language") << both << "" << false << "Plain";
}

void TestPresetDatabase::localizedTexts()
{
    QFETCH(Translations, translations);
    QFETCH(QString, code);
    QFETCH(bool, emptyWhenMissing);
    QFETCH(QString, expected);
    ZuConversionSettingPreset preset("Plain", true);
    preset.setNameTranslations(translations);
    preset.setDescription("Plain");
    preset.setDescriptionTranslations(translations);
    QCOMPARE(preset.localizedName(code, emptyWhenMissing), expected);
    QCOMPARE(preset.localizedDescription(code, emptyWhenMissing), expected);
    ZuConversionSettingPresetCategory category("Plain");
    category.setDescription("Plain");
    category.setNameTranslations(translations);
    category.setDescriptionTranslations(translations);
    QCOMPARE(category.localizedName(code, emptyWhenMissing), expected);
    QCOMPARE(category.localizedDescription(code, emptyWhenMissing), expected);
}

// Builds the test entry point from the macro in ZuTestMain.h. The moc include below is needed
// because this .cpp declares a Q_OBJECT class.
KELVARO_TEST_MAIN(TestPresetDatabase)
#include "tst_presetdatabase.moc"
