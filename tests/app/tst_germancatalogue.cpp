/*
 * Checks that every listed text in the built German catalogue that names a conversion preset uses
 * "Vorlage" and never "Voreinstellung". initTestCase loads texts_de.qm once into m_german. The
 * data function yields one row per context and source pair. The test function looks each pair up
 * through that translator, so a catalogue that fails to load stops the run before any row is
 * checked.
 */
#include <QTranslator>

#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"

// The built German catalogue: one German word for a thing wherever the program names it.
class TestGermanCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void presetIsAlwaysVorlage_data();
    void presetIsAlwaysVorlage();

private:
    // Loaded once and shared by every row; translate gives an empty string for a pair the
    // catalogue lacks.
    QTranslator m_german;
};

void TestGermanCatalogue::initTestCase()
{
    QVERIFY2(m_german.load(ZuTestLanguages::buildFolder() + "/language/texts_de.qm"),
             "the build makes the German catalogue");
}

void TestGermanCatalogue::presetIsAlwaysVorlage_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    // Each pair must match the context and source text exactly, including the line break in
    // "Conversion\npreset:"; any mismatch finds no entry and fails the first check.
    const QVector<QPair<const char *, const char *>> texts = {
        {"ZuMainWindow", "Conversion\npreset:"},
        {"ZuMediaListItemWidget", "Choose conversion preset"},
        {"ZuConversionPresetChooseDialog", "Preset:"},
        {"ZuConversionPresetChooseDialog", "All existing presets."},
        {"ZuConversionPresetChooseDialog", "Presets created by the user."},
        {"ZuConversionPresetChooseDialog", "Last utilized presets."},
        {"ZuConversionPresetSaveDialog", "Choose a name for the preset to save:"},
        {"ZuConversionSettingsEditDialog", "Preset:"},
        {"ZuConversionSettingsEditDialog", "Restore preset defaults"},
        {"ZuConversionSettingsEditDialog", "An empty preset name is not allowed."},
        {"ZuConversionSettingsEditDialog", "Failed to add user preset."},
        {"ZuConversionSettingsEditDialog", "Do you really want to delete the user preset?"},
    };
    for (const auto &[context, source] : texts) {
        // The line break is flattened so the row name reads on one line: "Conversion\npreset:"
        // gives the row "ZuMainWindow: Conversion preset:".
        QTest::newRow(qPrintable(QString("%1: %2").arg(context, QString(source).replace('\n', ' '))))
            << context << source;
    }
}

void TestGermanCatalogue::presetIsAlwaysVorlage()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QString german = m_german.translate(qPrintable(context), qPrintable(source));
    // Checked first so a missing entry is reported as missing rather than as the wrong word.
    QVERIFY2(!german.isEmpty(), "the text is translated");
    QVERIFY2(german.contains("vorlage", Qt::CaseInsensitive) &&
                 !german.contains("voreinstellung", Qt::CaseInsensitive),
             qPrintable(QString("\"%1\" names a preset otherwise than the main window").arg(german)));
}

KELVARO_TEST_MAIN(TestGermanCatalogue)
#include "tst_germancatalogue.moc"
