/*
 * Runs the editor tests' shared setup. The application starts once per program in a temporary
 * folder with the English and German catalogues, and each test gets a fresh answerer and applied
 * record. Editors come from open, which registers them through track so their sApplied reports
 * land in m_applied and cleanup can delete the ones still alive.
 */
#include "tests/presets/ZuEditDialogTest.h"

#include <QDir>
#include <QtTest>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestLanguages.h"

void ZuEditDialogTest::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    m_startFolder = QDir::currentPath();
    // The built catalogues in the working folder give English and German.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_workFolder.path(), {"en", "de"}, false));
    QVERIFY(QDir::setCurrent(m_workFolder.path()));
    // When the variable is set it names the data folder; otherwise a folder under home is used.
    const QString killedCopyFolder = qEnvironmentVariable(KilledCopyFolder);
    app->setAppDataPathOverride(killedCopyFolder.isEmpty() ? QDir::homePath() + "/appdata"
                                                           : killedCopyFolder);
    QVERIFY(app->startUp());
    app->setLanguage("en");
    // The tests open editors on the MP3 preset, so without it the program stops here.
    QVERIFY(app->presetDatabase()->preset(Mp3Preset));
}

void ZuEditDialogTest::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
    ZuApplication::instance()->setAppDataPathOverride(QString());
    QDir::setCurrent(m_startFolder);
}

void ZuEditDialogTest::init()
{
    m_answerer = std::make_unique<ZuModalAnswerer>();
    m_applied = Applied();
}

void ZuEditDialogTest::cleanup()
{
    // Every queued answer must have been used, and no modal dialog may have gone unanswered.
    QCOMPARE(m_answerer->unexpectedCount(), 0);
    QCOMPARE(m_answerer->pendingAnswers(), 0);
    for (const QPointer<Editor> &editor : m_editors) {
        // A QPointer turns null once its editor is deleted elsewhere, and deleting null does
        // nothing.
        delete editor.data();
    }
    m_editors.clear();
    m_answerer.reset();
    // A test may switch to German, so each test starts again in English.
    ZuApplication::instance()->setLanguage("en");
}

void ZuEditDialogTest::track(Editor *p_editor)
{
    m_editors << p_editor;
    connect(p_editor, &Editor::sApplied, this,
            [this](Editor *, QString p_name, Settings p_settings, bool p_toAll) {
                // Only the latest report is kept; count tells how many came.
                ++m_applied.count;
                m_applied.presetName = p_name;
                m_applied.settings = p_settings;
                m_applied.toAll = p_toAll;
            });
}

ZuConversionSettingsEditDialog *ZuEditDialogTest::open(const QString &p_presetName,
                                                       const Settings *p_settings, bool p_readOnly)
{
    const Settings settings = p_settings ? *p_settings : presetSettings(p_presetName);
    auto *editor = new Editor(nullptr, p_readOnly, p_presetName, &settings);
    track(editor);
    editor->show();
    settle(editor);
    return editor;
}

ZuConversionSettings ZuEditDialogTest::presetSettings(const QString &p_name) const
{
    const ZuConversionSettingPreset *preset = ZuApplication::instance()->presetDatabase()->preset(p_name);
    return preset ? preset->settings() : Settings();
}

void ZuEditDialogTest::settle(Editor *p_editor)
{
    // QTRY_VERIFY keeps the event loop running while it polls, and fails the test at its timeout.
    QTRY_VERIFY(!p_editor->isChangeCheckPending());
}

void ZuEditDialogTest::useTestCatalogue()
{
    ZuApplication *app = ZuApplication::instance();
    // Scanning the libraries again is slow under the sanitizers: the test catalogue, once
    // in place, stays.
    if (!app->ffCatalog() || app->ffCatalog()->format("wav")) {
        app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    }
}
