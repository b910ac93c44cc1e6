/*
 * Tests how the application finds language catalogues, picks one at start-up, switches it while
 * windows are open and frees it at shutdown. The choice depends on the process locale, so those
 * cases rerun this same test binary as a child. main sees kChildVariable and goes to runChild,
 * which prints "chosen:" and the code, and chosenByChild reads it back. The other cases drive the
 * one ZuApplication made in main. cleanup resets its language, settings and current folder after
 * each case, since catalogues are looked for from the current folder.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>

#include "app/ZuAppSettings.h"
#include "app/ZuLanguageEntry.h"
#include "mainwindow/ZuMainWindow.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuWindowHeader.h"

namespace {

// Its presence alone, even with an empty value, makes main run as the child; its value is the
// stored language code.
const char *const kChildVariable = "KELVARO_LANGUAGE_CHILD_STORED_CODE";

// Child process: chooses the language as the start-up does, with the stored code from the
// environment and the system locale from LANG, and prints the chosen code.
int runChild(int argc, char **argv)
{
    ZuApplication app(argc, argv);
    auto *settings = new ZuAppSettings(QString());
    settings->setLanguageCode(qEnvironmentVariable(kChildVariable));
    app.setSettings(settings);
    app.loadTranslations();
    QTextStream(stdout) << "chosen:" << app.currentLanguageCode() << "\n";
    return 0;
}

// Runs the child in the working folder with the system locale and the stored code, and
// gives the code it chose, or what it wrote when it did not get that far.
QString chosenByChild(const QString &p_program, const QString &p_folder, const QString &p_locale,
                      const QString &p_stored)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE and LC_MESSAGES are removed and LC_ALL is set as well, so only the given locale
    // decides the system language whatever the parent's environment holds.
    environment.remove("LANGUAGE");
    environment.remove("LC_MESSAGES");
    environment.insert("LANG", p_locale);
    environment.insert("LC_ALL", p_locale);
    environment.insert(kChildVariable, p_stored);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(p_folder);
    child.start(p_program, {});
    // A child that hangs for a minute, crashes or exits nonzero yields a "child failed" text,
    // which matches no expected code, so the comparison fails and shows it.
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        return QStringLiteral("child failed: ") + child.errorString();
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    if (!output.contains(QLatin1String("chosen:"))) {
        return output + QString::fromUtf8(child.readAllStandardError());
    }
    // Everything after the first marker, trimmed: "chosen:de\n" gives "de", and "chosen:\n" gives
    // the empty code the "no files" row expects.
    return output.section(QLatin1String("chosen:"), 1).trimmed();
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void codeFromFileName_data();
    void codeFromFileName();
    void noLanguageFolderMeansEnglish();
    void chosenLanguage_data();
    void chosenLanguage();
    void countryPartGivesItsCode();
    void besideTheProgramFirst_data();
    void besideTheProgramFirst();
    void switchingRetranslatesOpenWindows();
    void startUpInstallsAndShutdownFrees();

private:
    QString m_startFolder;
};

void TestLanguages::initTestCase()
{
    m_startFolder = QDir::currentPath();
    QVERIFY2(QFile::exists(ZuTestLanguages::buildFolder() + "/language/texts_de.qm"),
             "the build makes the German catalogue");
    QVERIFY2(QFile::exists(ZuTestLanguages::buildFolder() + "/language/texts_en.qm"),
             "the build makes the English catalogue");
    QVERIFY2(QFile::exists(ZuTestLanguages::buildFolder() + "/translations/qt_de.qm"),
             "the build copies Qt's German catalogue");
}

void TestLanguages::cleanup()
{
    auto *app = ZuApplication::instance();
    app->setLanguage("en");
    app->setSettings(nullptr);
    QDir::setCurrent(m_startFolder);
}

void TestLanguages::codeFromFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("code");
    // The code is the text after the last underscore up to the final ".qm": "texts_pt_BR.qm" gives
    // "BR", "texts_a_b.c.qm" gives "b.c", and a name without an underscore gives its whole base
    // name.
    QTest::newRow("language") << "texts_de.qm"
                              << "de";
    QTest::newRow("country part") << "texts_pt_BR.qm"
                                  << "BR";
    QTest::newRow("dots and underscores") << "texts_a_b.c.qm"
                                          << "b.c";
    QTest::newRow("no underscore") << "texts.qm"
                                   << "texts";
}

void TestLanguages::codeFromFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, code);
    QCOMPARE(ZuLanguageEntry::codeFromFileName(fileName), code);
}

void TestLanguages::noLanguageFolderMeansEnglish()
{
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    auto *app = ZuApplication::instance();
    // An empty current folder has no language folder, so nothing is listed and the current code
    // and name stay empty.
    app->loadTranslations();
    QVERIFY(app->languages().isEmpty());
    QCOMPARE(app->currentLanguageCode(), QString());
    QCOMPARE(app->currentLanguageName(), QString());
}

void TestLanguages::chosenLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    const QStringList deEn{"de", "en"};
    // A stored code with a catalogue wins; else the system language if its catalogue exists; else
    // English; else a file that exists. The stored "it" has no catalogue, so a German system gives
    // "de" and a French one "en". The stored code must match exactly, so "DE" is unknown.
    QTest::newRow("German system") << ""
                                   << "de_DE.UTF-8" << deEn << "de";
    QTest::newRow("French system") << ""
                                   << "fr_FR.UTF-8" << deEn << "en";
    QTest::newRow("English system") << ""
                                    << "en_US.UTF-8" << deEn << "en";
    QTest::newRow("C locale") << ""
                              << "C" << deEn << "en";
    QTest::newRow("stored wins over the system") << "de"
                                                 << "fr_FR.UTF-8" << deEn << "de";
    QTest::newRow("stored English on a German system") << "en"
                                                       << "de_DE.UTF-8" << deEn << "en";
    QTest::newRow("stored without file, German system") << "it"
                                                        << "de_DE.UTF-8" << deEn << "de";
    QTest::newRow("stored without file, French system") << "it"
                                                        << "fr_FR.UTF-8" << deEn << "en";
    QTest::newRow("stored code is case-sensitive") << "DE"
                                                   << "fr_FR.UTF-8" << deEn << "en";
    QTest::newRow("French file on a French system") << ""
                                                    << "fr_FR.UTF-8" << QStringList{"de", "en", "fr"} << "fr";
    QTest::newRow("no English: the only file") << ""
                                               << "fr_FR.UTF-8" << QStringList{"de"} << "de";
    QTest::newRow("no files") << "de"
                              << "de_DE.UTF-8" << QStringList{} << "";
}

void TestLanguages::chosenLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);

    QTemporaryDir folder;
    // The temporary folder becomes the child's current folder, where it looks for this row's
    // catalogues; it is removed when the case returns.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(folder.path(), files, false));
    QCOMPARE(chosenByChild(QCoreApplication::applicationFilePath(), folder.path(), locale, stored), expected);
}

void TestLanguages::besideTheProgramFirst_data()
{
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<QStringList>("working");
    QTest::addColumn<QString>("expected");

    QTest::newRow("only beside the program") << QStringList{"de"} << QStringList{} << "de";
    QTest::newRow("beside the program wins") << QStringList{"de"} << QStringList{"en"} << "de";
    QTest::newRow("nothing beside: the working folder") << QStringList{} << QStringList{"de"} << "de";
}

// Started from another folder (a launcher, a shell in the repository), the program still
// finds the catalogues that lie beside it.
void TestLanguages::besideTheProgramFirst()
{
    QFETCH(QStringList, beside);
    QFETCH(QStringList, working);
    QFETCH(QString, expected);

    // A copy of the binary in its own folder keeps "beside the program" apart from the working
    // folder. On a French system, "de" and "en" together would give "en". So "de" in the second
    // row shows that the working folder is not read while catalogues lie beside the program.
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    const QString program =
        programFolder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(ZuTestLanguages::fillWorkingFolder(programFolder.path(), beside, false));
    QVERIFY(ZuTestLanguages::fillWorkingFolder(workingFolder.path(), working, false));
    QCOMPARE(chosenByChild(program, workingFolder.path(), "fr_FR.UTF-8", QString()), expected);
}

void TestLanguages::countryPartGivesItsCode()
{
    QTemporaryDir folder;
    QVERIFY(ZuTestLanguages::fillWorkingFolder(folder.path(), {"pt_BR"}, false));
    QVERIFY(QDir::setCurrent(folder.path()));
    auto *app = ZuApplication::instance();
    app->loadTranslations();
    // Loading again replaces the entries instead of adding a second set.
    app->loadTranslations();
    QCOMPARE(app->languages().size(), 1);
    QCOMPARE(app->languages().first()->code, QString("BR"));
    QCOMPARE(app->currentLanguageCode(), QString("BR"));
    // Qt reads "BR" as the language code of Breton.
    QCOMPARE(app->currentLanguageName(), QString("Breton"));
}

void TestLanguages::switchingRetranslatesOpenWindows()
{
    QTemporaryDir folder;
    QVERIFY(ZuTestLanguages::fillWorkingFolder(folder.path(), {"de", "en"}, true));
    QVERIFY(QDir::setCurrent(folder.path()));
    auto *app = ZuApplication::instance();
    auto *settings = new ZuAppSettings(folder.filePath("settings.xml"));
    settings->setSaveDelay(3600000);
    app->setSettings(settings);
    app->loadTranslations();
    QCOMPARE(app->languages().size(), 2);
    for (const ZuLanguageEntry *entry : app->languages()) {
        QVERIFY2(entry->programTranslatorLoaded, qPrintable(entry->code));
        // Only German has a Qt catalogue among the ones initTestCase checks for, so only the
        // German entry reports a loaded Qt translator.
        QCOMPARE(entry->qtTranslatorLoaded, entry->code == "de");
        QCOMPARE(entry->name, QString(entry->code == "de" ? "German" : "English"));
    }
    app->setLanguage("en");

    ZuMainWindow window;
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    window.show();
    buttons.show();
    auto *convert = window.findChild<QPushButton *>("convert");
    QCOMPARE(convert->text(), QString("Convert"));
    // The standard Cancel text comes from Qt's own catalogue, so after the switch it shows that
    // the Qt translator is installed along with the program's.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));

    app->setLanguage("de");
    QCOMPARE(app->currentLanguageCode(), QString("de"));
    QCOMPARE(app->currentLanguageName(), QString("German"));
    QCOMPARE(settings->languageCode(), QString("de"));
    QCOMPARE(QLocale().language(), QLocale::German);
    // QTRY_COMPARE polls while processing events, since the widgets may change their texts only
    // once the language change reaches them.
    QTRY_COMPARE(convert->text(), QString("Konvertieren"));
    QTRY_COMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
    QCOMPARE(window.findChild<QWidget *>("convert_merge")->toolTip(),
             QString("In eine Datei zusammenführen"));
    QCOMPARE(window.findChild<QWidget *>("add_media_file")->toolTip(), QString("Datei(en) hinzufügen"));

    // An unknown code is stored but changes nothing else.
    app->setLanguage("xx");
    QCOMPARE(settings->languageCode(), QString("xx"));
    QCOMPARE(app->currentLanguageCode(), QString("de"));
    QCOMPARE(convert->text(), QString("Konvertieren"));

    // Choosing the current language again retranslates.
    convert->setText("changed");
    app->setLanguage("de");
    QTRY_COMPARE(convert->text(), QString("Konvertieren"));

    app->setLanguage("en");
    QTRY_COMPARE(convert->text(), QString("Convert"));
    QTRY_COMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
    QCOMPARE(QLocale().language(), QLocale::English);
    app->setSettings(nullptr);
}

void TestLanguages::startUpInstallsAndShutdownFrees()
{
    QTemporaryDir folder;
    QVERIFY(ZuTestLanguages::fillWorkingFolder(folder.path(), {"de", "en"}, true));
    QVERIFY(QDir::setCurrent(folder.path()));
    auto *app = ZuApplication::instance();
    // Beside the test's HOME, which outlives the instance lock the start-up takes.
    const QString appData = QDir::homePath() + "/languages-appdata";
    // The override points the start-up's data folder at appData, so the settings.xml written next
    // is the one startUp reads, holding languageCode "de".
    app->setAppDataPathOverride(appData);
    QDir().mkpath(appData);
    QFile stored(appData + "/settings.xml");
    QVERIFY(stored.open(QIODevice::WriteOnly));
    stored.write("<AppSettings><Setting Name=\"languageCode\" Value=\"de\"/></AppSettings>");
    stored.close();

    // startUp reads the stored "de" and installs its catalogue, so a global translate call gives
    // German without any widget.
    QVERIFY(app->startUp());
    QCOMPARE(app->currentLanguageCode(), QString("de"));
    QCOMPARE(QCoreApplication::translate("ZuMainWindow", "Convert"), QString("Konvertieren"));
    // The override is cleared right after shutDown so later cases use the usual data folder; the
    // same translate call must then give back the source text.
    app->shutDown();
    app->setAppDataPathOverride(QString());
    QVERIFY(app->languages().isEmpty());
    QCOMPARE(app->currentLanguageCode(), QString());
    QCOMPARE(QCoreApplication::translate("ZuMainWindow", "Convert"), QString("Convert"));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        ZuTestHome::prepareHeadlessEnvironment();
        return runChild(argc, argv);
    }
    ZuTestHome home;
    ZuTestHome::prepareHeadlessEnvironment();
    ZuApplication app(argc, argv);
    TestLanguages tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_languages.moc"
