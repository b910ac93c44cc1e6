/*
 * Exercises the main window's conversion-preset area and what surrounds it. This covers applying a
 * chosen preset to rows, the preset combo's label and the buttons it enables, and where the
 * chooser popup opens. It also covers restoring the last used preset from settings when a window
 * is built, the settings editor, the output folder, the list's context menu, switching language,
 * help links and the About, Support, Properties and Settings dialogs. initTestCase makes a folder
 * holding English, German and French files the current folder, and init clears the stored preset
 * so each test's windows start without one. UrlCatcher records what the window tries to open, and
 * ZuModalAnswerer closes the modal dialogs the tests raise.
 */
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include "app/ZuAppSettings.h"
#include "app/ZuLanguageEntry.h"
#include "app/ZuWebLinks.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "mainwindow/ZuSettingsDialog.h"
#include "media/ZuMedia.h"
#include "platform/ZuFolderOpener.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "tests/support/ZuDesktopWithoutOpener.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "widgets/ZuComboBox.h"

namespace {

// Preset names exactly as the database keys them; database()->preset looks presets up by these
// strings.
const QString Mp3 = QStringLiteral("MP3 (*.mp3)");
const QString Wav = QStringLiteral("WAV (*.wav)");
// Debian's FFmpeg has no AMR encoder, so this preset cannot be written.
const QString Amr = QStringLiteral("AMR - Adaptive Multi-Rate Format (*.amr)");

// Collects the URLs the window hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Installs both handlers for the catcher's lifetime and removes them in the destructor, so an
    // instance must live on the stack of the test that clicks. urls keeps the URLs in the order
    // they arrived. Qt delivers https URLs to the slot named open, which has to stay a slot for
    // that lookup.
    UrlCatcher()
    {
        // Folders go to the desktop's file manager through the program's own opener.
        ZuFolderOpener::setHandler([this](const QUrl &p_url) {
            urls << p_url;
            return true;
        });
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    ~UrlCatcher() override
    {
        ZuFolderOpener::setHandler({});
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &p_url) { urls << p_url; }
};

// The labels and buttons of the bottom area show their whole texts, and the laid out area
// fits the window.
void checkBottomAreaTexts(ZuMainWindow &p_window)
{
    // The order of this list matters: the column check below reads the first label at index 0, the
    // preset combo at 1 and the second label at 5.
    QList<QWidget *> widgets;
    for (const char *name :
         {"label", "convert_preset", "convert_settings_edit", "convert_settings_apply_to_selected",
          "convert_settings_apply_to_all", "label_2", "output_folder", "output_folder_browse",
          "output_folder_open", "convert_merge", "widget_2", "convert", "widget_3"}) {
        widgets << p_window.findChild<QWidget *>(name);
        QVERIFY2(widgets.last(), name);
    }
    for (QWidget *widget : widgets) {
        // The spacer widgets, the output folder field and the preset combo are not held to their
        // size hints. Every other widget must be at least as wide as its hint.
        if (!widget->objectName().startsWith("widget_") && widget->objectName() != "output_folder" &&
            widget->objectName() != "convert_preset") {
            QVERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(widget->objectName()));
        }
    }
    // The Convert button's icon and text inside the style sheet's padding of 20 pixels on
    // either side.
    auto *convert = p_window.findChild<QPushButton *>("convert");
    const int text = QFontMetrics(convert->font()).horizontalAdvance(convert->text());
    // For example, a 24-pixel icon and 90 pixels of text need 24 + 90 + 40 = 154 pixels, which
    // fits a 160-pixel button.
    QVERIFY2(convert->iconSize().width() + text + 2 * 20 <= convert->width(), qPrintable(convert->text()));
    // Laid out, no two overlap and all lie inside the window.
    const auto laidOut = [&]() {
        QList<QRect> placed;
        for (QWidget *widget : widgets) {
            const QRect rect(widget->mapTo(&p_window, QPoint(0, 0)), widget->size());
            for (const QRect &other : placed) {
                if (rect.intersects(other)) {
                    return false;
                }
            }
            if (!p_window.rect().contains(rect)) {
                return false;
            }
            placed << rect;
        }
        // The grid's spacing of 5 between the label column and the preset column.
        return qMax(widgets[0]->geometry().right(), widgets[5]->geometry().right()) + 1 + 5 ==
               widgets[1]->x();
    };
    // The layout may settle only after pending events, so the check is retried until it holds or
    // times out.
    QTRY_VERIFY(laidOut());
}

} // namespace

class TestMainWindowPresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void application_data();
    void application();
    void labelAndButtons();
    void popupPosition_data();
    void popupPosition();
    void chooserNextToTheCombo();
    void restoring_data();
    void restoring();
    void restoringWhatCannotBeWritten_data();
    void restoringWhatCannotBeWritten();
    void editorAfterTheSelectionDropsThePreset();
    void outputFolder();
    void outputFolderWithoutXdgOpen_data();
    void outputFolderWithoutXdgOpen();
    void contextMenuEnabling();
    void languageSwitch();
    void thirdLanguageShowsItsOwnName();
    void onlineHelp_data();
    void onlineHelp();
    void dialogs();

private:
    void fill(ZuMainWindow &p_window, int p_count);
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }
    // Read anew on each call because restoring swaps the application's database.
    ZuConversionSettingPresetDatabase *database() const
    {
        return ZuApplication::instance()->presetDatabase();
    }
    static QString comboText(ZuMainWindow &p_window)
    {
        auto *combo = p_window.findChild<ZuComboBox *>("convert_preset");
        return combo->count() ? combo->itemText(0) : QString("<none>");
    }

    // Holds the tone, the output folder "out" and the folders the output-folder tests create.
    QTemporaryDir m_dir;
    // Working folder filled with the en, de and fr language files; initTestCase makes it the
    // current folder.
    QTemporaryDir m_work;
    // The current folder from before initTestCase, put back in cleanupTestCase.
    QString m_startFolder;
};

void TestMainWindowPresets::initTestCase()
{
    m_startFolder = QDir::currentPath();
    // The language files are placed in m_work, and that folder is made current before startUp
    // runs.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_work.path(), {"en", "de", "fr"}, false));
    QVERIFY(QDir::setCurrent(m_work.path()));
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setLanguage("en");
    app->settings()->setOutputFolder(path("out"));
    QVERIFY(QDir().mkpath(path("out")));
    QVERIFY(ZuTestMedia::sine(path("tone.wav"), 0.3));
    // The tests below rely on both of these presets being in the database.
    QVERIFY(database()->preset(Mp3));
    QVERIFY(database()->preset(Wav));
}

void TestMainWindowPresets::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
    QDir::setCurrent(m_startFolder);
}

void TestMainWindowPresets::init()
{
    // Runs before every test, so a new window has nothing to restore unless a test stores
    // something itself.
    ZuApplication::instance()->settings()->setLastUsedClipboardConvertSettings(nullptr);
    ZuApplication::instance()->settings()->setLastUsedClipboardConvertPresetName(QString());
}

void TestMainWindowPresets::fill(ZuMainWindow &p_window, int p_count)
{
    // Each row is a separate media made from the same tone and named r0, r1 and so on. A failed
    // QVERIFY here returns only from fill, so the calling test carries on after the failure is
    // logged.
    for (int i = 0; i < p_count; ++i) {
        QString error;
        ZuMedia *media = ZuMedia::createFromFile(path("tone.wav"), &error, true);
        QVERIFY2(media, qPrintable(error));
        media->setOutputName(QString("r%1").arg(i));
        QVERIFY(p_window.insertMediaListItem(media, nullptr, false));
    }
    p_window.refreshAfterMediaListChange();
}

void TestMainWindowPresets::application_data()
{
    QTest::addColumn<bool>("fromRow");
    QTest::addColumn<bool>("merge");
    // Each character of withPreset stands for one row: the row's index where it ended up with MP3,
    // "-" where it did not. So "-1-3-" means rows 1 and 3 only.
    QTest::addColumn<QString>("withPreset");

    // Rows 1 and 3 are selected; the row chooser is opened on row 4.
    QTest::newRow("combo, merge off") << false << false << "-1-3-";
    QTest::newRow("combo, merge on") << false << true << "01234";
    QTest::newRow("row, merge off") << true << false << "----4";
    QTest::newRow("row, merge on") << true << true << "01234";
}

void TestMainWindowPresets::application()
{
    QFETCH(bool, fromRow);
    QFETCH(bool, merge);
    QFETCH(QString, withPreset);

    ZuMainWindow window;
    window.show();
    fill(window, 5);
    const QVector<ZuMediaListItemWidget *> rows = window.rowWidgets();
    // Starts from no preset, so the checks below see only what the chooser applied.
    window.setClipboardConvertPreset(QString(), nullptr, false, false);
    window.findChild<QCheckBox *>("convert_merge")->setChecked(merge);
    window.selectMediaListItemWidget(rows[1], false, false, false);
    // true as the second argument adds row 3 to the selection instead of replacing row 1.
    window.selectMediaListItemWidget(rows[3], true, false, false);
    if (fromRow) {
        // By the data, the row chooser sets only its own row unless merge is on. The combo sets
        // the selected rows, or every row when merge is on.
        window.onChooseConvertPresetRequest(rows[4], rows[4]);
    } else {
        window.findChild<ZuComboBox *>("convert_preset")->sClicked();
    }
    QVERIFY(window.convertPresetChooseDialog());
    emit window.convertPresetChooseDialog()->sPresetSelected(Mp3);

    QString got;
    for (int i = 0; i < rows.size(); ++i) {
        got += rows[i]->media()->convertPresetName() == Mp3 ? QString::number(i) : QString("-");
    }
    QCOMPARE(got, withPreset);
    QCOMPARE(window.clipboardConvertPresetName(), Mp3);
    // The combo shows the preset's English name.
    QCOMPARE(comboText(window), database()->preset(Mp3)->localizedName("en"));
    // A chooser opened for a row that went away before the choice changes nothing.
    window.onChooseConvertPresetRequest(rows[0], rows[0]);
    window.removeMediaListItemWidget(rows[0]);
    emit window.convertPresetChooseDialog()->sPresetSelected(Wav);
    QCOMPARE(window.clipboardConvertPresetName(), Mp3);
}

void TestMainWindowPresets::labelAndButtons()
{
    ZuMainWindow window;
    window.show();
    auto *toAll = window.findChild<QPushButton *>("convert_settings_apply_to_all");
    auto *toSelected = window.findChild<QPushButton *>("convert_settings_apply_to_selected");
    auto *merge = window.findChild<QCheckBox *>("convert_merge");
    auto *edit = window.findChild<QPushButton *>("convert_settings_edit");
    const QString mp3Name = database()->preset(Mp3)->localizedName("en");
    ZuConversionSettings mp3 = database()->preset(Mp3)->settings();

    // Empty list, no preset.
    window.setClipboardConvertPreset(QString(), nullptr, false, false);
    QCOMPARE(comboText(window), QString("<none>"));
    QVERIFY(!toAll->isEnabled() && !toSelected->isEnabled() && !merge->isEnabled() && !edit->isEnabled());

    // With a preset but an empty list, merge and edit are enabled but neither apply button is, as
    // there is no row to apply to.
    window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    QCOMPARE(comboText(window), mp3Name);
    QVERIFY(!toAll->isEnabled() && !toSelected->isEnabled() && merge->isEnabled() && edit->isEnabled());

    fill(window, 2);
    QVERIFY(toAll->isEnabled() && !toSelected->isEnabled());
    // Selecting a media without a preset empties the combo.
    window.selectMediaListItemWidget(window.rowWidgets()[0], false, false, false);
    QCOMPARE(comboText(window), QString("<none>"));
    QVERIFY(!toAll->isEnabled() && !toSelected->isEnabled() && !merge->isEnabled());

    window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    QVERIFY(toAll->isEnabled() && toSelected->isEnabled());
    merge->click();
    QVERIFY(merge->isChecked());
    // While merge is ticked, only apply-to-all stays enabled.
    QVERIFY(toAll->isEnabled() && !toSelected->isEnabled());
    // Ticking merge gave the preset to every row; unticking changes none.
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        QCOMPARE(row->media()->convertPresetName(), Mp3);
    }
    merge->click();
    QVERIFY(toSelected->isEnabled());
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        QCOMPARE(row->media()->convertPresetName(), Mp3);
    }

    // Edited settings and unknown names are marked; choosing the preset again clears it.
    mp3.DstAudioBitrate = mp3.DstAudioBitrate == 64 ? 96 : 64;
    window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    QCOMPARE(comboText(window), mp3Name + " *");
    // An unknown name shows only the marker, with an icon in front.
    window.setClipboardConvertPreset("gone", &mp3, false, false);
    QCOMPARE(comboText(window), QString(" *"));
    QVERIFY(!window.findChild<ZuComboBox *>("convert_preset")->itemIcon(0).isNull());
    // Picking MP3 in the chooser sets both the name and the settings again, so the marker goes.
    window.on_convert_preset_clicked();
    emit window.convertPresetChooseDialog()->sPresetSelected(Mp3);
    QCOMPARE(comboText(window), mp3Name);
    ZuTestGrab::save(&window, "preset");
}

void TestMainWindowPresets::popupPosition_data()
{
    QTest::addColumn<QRect>("around");
    QTest::addColumn<QPoint>("expected");

    // A 200 x 100 popup on a 1000 x 800 area; the button is 50 x 20.
    QTest::newRow("room below and right") << QRect(100, 100, 50, 20) << QPoint(100, 120);
    QTest::newRow("bottom edge: above") << QRect(100, 760, 50, 20) << QPoint(100, 660);
    // At y 679 the popup starts at 699 and stays below. At y 680 it moves above instead, to 680 -
    // 100 = 580.
    QTest::newRow("exact fit below") << QRect(100, 679, 50, 20) << QPoint(100, 699);
    QTest::newRow("one short below") << QRect(100, 680, 50, 20) << QPoint(100, 580);
    // When the right edge would overflow, the popup's right edge meets the button's: 900 + 50 -
    // 200 = 750. At x 799 it still fits left-aligned, while at x 800 it moves to 800 + 50 - 200 =
    // 650.
    QTest::newRow("right edge: right-aligned") << QRect(900, 100, 50, 20) << QPoint(750, 120);
    QTest::newRow("exact fit right") << QRect(799, 100, 50, 20) << QPoint(799, 120);
    QTest::newRow("one short right") << QRect(800, 100, 50, 20) << QPoint(650, 120);
    // Both rules apply at once: 950 + 50 - 200 = 800 and 780 - 100 = 680.
    QTest::newRow("corner") << QRect(950, 780, 50, 20) << QPoint(800, 680);
}

void TestMainWindowPresets::popupPosition()
{
    QFETCH(QRect, around);
    QFETCH(QPoint, expected);
    QCOMPARE(ZuConversionPresetChooseDialog::popupPosition(around, QSize(200, 100), QRect(0, 0, 1000, 800)),
             expected);
}

void TestMainWindowPresets::chooserNextToTheCombo()
{
    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *combo = window.findChild<ZuComboBox *>("convert_preset");
    window.on_convert_preset_clicked();
    ZuConversionPresetChooseDialog *chooser = window.convertPresetChooseDialog();
    QVERIFY(chooser);
    // The expected spot comes from the same static function, fed the combo's global rectangle, the
    // chooser's frame size and the screen's free area. This checks how the window calls it, while
    // popupPosition checks the arithmetic.
    const QRect button(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    QCOMPARE(chooser->pos(),
             ZuConversionPresetChooseDialog::popupPosition(button, chooser->frameGeometry().size(),
                                                           window.screen()->availableGeometry()));
    // A second chooser replaces the first.
    QPointer<ZuConversionPresetChooseDialog> first = chooser;
    window.on_convert_preset_clicked();
    // The QPointer turns null once the first chooser is destroyed.
    QVERIFY(!first);
    QVERIFY(window.convertPresetChooseDialog());
}

void TestMainWindowPresets::restoring_data()
{
    QTest::addColumn<QString>("presets");
    QTest::addColumn<QString>("stored");
    // expected is the name the new window should hold, and empty means none. restoring replaces
    // "<second>" with the Name of the second Preset element.
    QTest::addColumn<QString>("expected");

    // "flagged": the built-in presets with the second and the fourth flagged Default.
    QTest::newRow("stored, over a Default") << "flagged" << Wav << Wav;
    QTest::newRow("stored, unknown to the database") << "built-in"
                                                     << "gone"
                                                     << "gone";
    // With nothing stored, the window takes the first preset flagged Default, which is the second
    // one in file order.
    QTest::newRow("first Default") << "flagged" << QString() << "<second>";
    QTest::newRow("none flagged Default") << "built-in" << QString() << QString();
    QTest::newRow("no presets at all") << "empty" << QString() << QString();
}

void TestMainWindowPresets::restoring()
{
    QFETCH(QString, presets);
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    ZuApplication *app = ZuApplication::instance();
    ZuAppSettings *settings = app->settings();
    // Read before the swap, while the usual database is in place, so these hold the built-in
    // presets' settings whichever database the row installs.
    const ZuConversionSettings mp3 = database()->preset(Mp3)->settings();
    const ZuConversionSettings wav = database()->preset(Wav)->settings();

    // The database this row asks for, from a copy of the built-in file.
    QDomDocument document;
    {
        QFile builtIn(ZuConversionSettingPresetDatabase::BuiltInFilePath);
        QVERIFY(builtIn.open(QIODevice::ReadOnly) && document.setContent(&builtIn));
    }
    const QDomNodeList elements = document.documentElement().elementsByTagName("Preset");
    // More than four presets guarantee that the elements at indexes 1 and 3 exist for the flags.
    QVERIFY(elements.count() > 4);
    if (presets == "flagged") {
        elements.item(1).toElement().setAttribute("Default", "1");
        elements.item(3).toElement().setAttribute("Default", "1");
    } else if (presets == "empty") {
        // Removing every child leaves the root element with no presets.
        while (document.documentElement().hasChildNodes()) {
            document.documentElement().removeChild(document.documentElement().firstChild());
        }
    }
    // Element 1 is the first flagged one, so its Name is what a window takes as Default.
    if (expected == "<second>") {
        expected = elements.item(1).toElement().attribute("Name");
    }
    const QString file = path("presets_" + presets + ".xml");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(out.write(document.toByteArray()) > 0);
    }
    // The application gets a database of its usual files back whatever happens below.
    struct DatabaseSwap
    {
        explicit DatabaseSwap(const QString &p_file)
        {
            ZuApplication::instance()->setPresetDatabase(
                new ZuConversionSettingPresetDatabase(p_file, QString()));
        }
        ~DatabaseSwap()
        {
            ZuApplication::instance()->setPresetDatabase(new ZuConversionSettingPresetDatabase());
        }
    } swap(file);
    QCOMPARE(database()->presets().isEmpty(), presets == "empty");

    // Mirrors the combo's labelling. A name missing from the database gives only " *", and
    // settings that differ from the preset's add " *" to its name.
    const auto labelOf = [this](const QString &p_name, const ZuConversionSettings &p_settings) {
        const ZuConversionSettingPreset *preset = database()->preset(p_name);
        if (!preset) {
            return QString(" *");
        }
        const QString name = preset->localizedName("en");
        return preset->settings() == p_settings ? name : name + " *";
    };

    // A stored name goes with WAV's settings. So "stored, over a Default" shows WAV unmarked,
    // while "gone" shows only the marker.
    if (!stored.isEmpty()) {
        settings->setLastUsedClipboardConvertPresetName(stored);
        settings->setLastUsedClipboardConvertSettings(&wav);
    }
    {
        ZuMainWindow window;
        QCOMPARE(window.clipboardConvertPresetName(), expected);
        if (expected.isEmpty()) {
            QCOMPARE(comboText(window), QString("<none>"));
            QVERIFY(!window.clipboardConvertSettings());
        } else {
            // With nothing stored, the window takes the Default preset's own settings; otherwise
            // it takes the stored WAV settings.
            const ZuConversionSettings restored =
                stored.isEmpty() ? database()->preset(expected)->settings() : wav;
            QVERIFY(window.clipboardConvertSettings());
            QVERIFY(*window.clipboardConvertSettings() == restored);
            QCOMPARE(comboText(window), labelOf(expected, restored));
        }
        // Restoring leaves what it restored stored.
        QCOMPARE(settings->lastUsedClipboardConvertPresetName(), expected);
        QCOMPARE(settings->lastUsedClipboardConvertSettings() != nullptr, !expected.isEmpty());

        // A change is stored and comes back in a new window.
        window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    }
    // Checked after the window is destroyed. The MP3 choice is in the settings by then, and the
    // next window restores it with unmodified settings.
    QCOMPARE(settings->lastUsedClipboardConvertPresetName(), Mp3);
    {
        ZuMainWindow window;
        QCOMPARE(window.clipboardConvertPresetName(), Mp3);
        QVERIFY(window.clipboardConvertSettings());
        QVERIFY(*window.clipboardConvertSettings() == mp3);
        QCOMPARE(comboText(window), labelOf(Mp3, mp3));
    }
}

void TestMainWindowPresets::restoringWhatCannotBeWritten_data()
{
    QTest::addColumn<QString>("storedSettings");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedLabel");

    // Nothing to restore: no preset, and the stored one waits for an FFmpeg that can write it.
    QTest::newRow("its own settings") << Amr << QString() << "<none>";
    // Settings that can be written keep the name, shown like a name the database lacks.
    QTest::newRow("settings of another preset") << Mp3 << Amr << " *";
}

// A stored current preset that this FFmpeg cannot write is not brought back as offered.
void TestMainWindowPresets::restoringWhatCannotBeWritten()
{
    QFETCH(QString, storedSettings);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedLabel);

    // Both data rows need the AMR preset to be present and marked as not writable by this FFmpeg.
    const ZuConversionSettingPreset *amr = database()->preset(Amr);
    QVERIFY(amr);
    QVERIFY(!amr->settings().isWritable());
    // storedSettings only picks which preset's settings are stored; the stored name is AMR in both
    // rows.
    const ZuConversionSettings stored = database()->preset(storedSettings)->settings();
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    settings->setLastUsedClipboardConvertPresetName(Amr);
    settings->setLastUsedClipboardConvertSettings(&stored);

    ZuMainWindow window;
    QCOMPARE(window.clipboardConvertPresetName(), expectedName);
    QCOMPARE(comboText(window), expectedLabel);
    QCOMPARE(window.clipboardConvertSettings() != nullptr, !expectedName.isEmpty());
    // A new row gets a preset it can be converted with, or none.
    QString error;
    ZuMedia *media = ZuMedia::createFromFile(path("tone.wav"), &error, true);
    QVERIFY2(media, qPrintable(error));
    QVERIFY(window.insertMediaListItem(media, nullptr, true));
    // The new row has settings only when a name was restored, and then they come with a format to
    // convert to.
    QCOMPARE(media->convertSettings() != nullptr, !expectedName.isEmpty());
    QVERIFY(!media->convertSettings() || media->convertFormat());
    // The stored choice is left as it was.
    QCOMPARE(settings->lastUsedClipboardConvertPresetName(), Amr);
    QVERIFY(settings->lastUsedClipboardConvertSettings());
    QVERIFY(*settings->lastUsedClipboardConvertSettings() == stored);
}

void TestMainWindowPresets::editorAfterTheSelectionDropsThePreset()
{
    ZuMainWindow window;
    window.show();
    fill(window, 1);
    const ZuConversionSettings mp3 = database()->preset(Mp3)->settings();
    window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    window.findChild<QPushButton *>("convert_settings_edit")->click();
    // The editor is a child of the window, so findChild finds it. The QPointer shows below whether
    // it survived.
    QPointer<ZuConversionSettingsEditDialog> first = window.findChild<ZuConversionSettingsEditDialog *>();
    QVERIFY(first);
    QVERIFY(!first->isReadOnly());
    // The row has no preset: selecting it deletes the window's record the editor opened with.
    window.selectMediaListItemWidget(window.rowWidgets()[0], false, false, false);
    QVERIFY(!window.clipboardConvertSettings());
    // Lets queued events run, deferred deletions included, before checking that the editor still
    // exists.
    QTest::qWait(300);
    QVERIFY(first);
    // The editor kept the MP3 settings it opened with, unchanged, although the window's own record
    // was deleted.
    QVERIFY(first->settings() == mp3);
    QVERIFY(!first->isChanged());

    // A second editor is read-only and not wired to the window.
    window.deselectAll();
    // The first editor is still open, so the editor opened now is the second one.
    window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    window.findChild<QPushButton *>("convert_settings_edit")->click();
    ZuConversionSettingsEditDialog *second = nullptr;
    // Both editors are children of the window; the one that is not first is the new one.
    for (auto *editor : window.findChildren<ZuConversionSettingsEditDialog *>()) {
        if (editor != first) {
            second = editor;
        }
    }
    QVERIFY(second);
    QVERIFY(second->isReadOnly());
    const ZuConversionSettings wav = database()->preset(Wav)->settings();
    // An apply from the read-only editor is ignored: neither the window's preset nor the row
    // changes.
    emit second->sApplied(second, Wav, wav, true);
    QCOMPARE(window.clipboardConvertPresetName(), Mp3);
    QCOMPARE(window.rowWidgets()[0]->media()->convertPresetName(), QString());
    // The first one applies, once.
    emit first->sApplied(first, Wav, wav, true);
    QCOMPARE(window.clipboardConvertPresetName(), Wav);
    QCOMPARE(window.rowWidgets()[0]->media()->convertPresetName(), Wav);
    // A second apply from the same editor is ignored, and the window keeps WAV.
    emit first->sApplied(first, Mp3, mp3, true);
    QCOMPARE(window.clipboardConvertPresetName(), Wav);
    // Deleting through the QPointer does nothing if the editor is already gone. Both editors are
    // deleted before the window.
    delete first;
    delete second;
}

void TestMainWindowPresets::outputFolder()
{
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    ZuMainWindow window;
    window.show();
    fill(window, 2);
    // A folder name with characters that carry meaning inside URLs, to check that the name reaches
    // the tooltips and the opener intact.
    const QString odd = path("a #b %c");
    QVERIFY(QDir().mkpath(odd));

    ZuModalAnswerer answerer;
    // The file dialog is answered with the odd folder instead of waiting for a user.
    answerer.answerFileDialog(odd);
    window.findChild<QPushButton *>("output_folder_browse")->click();
    QCOMPARE(answerer.seen().size(), 1);
    auto *field = window.findChild<QLineEdit *>("output_folder");
    // Paths are compared as QDir, so differences in how the same folder is spelled do not matter.
    QCOMPARE(QDir(settings->outputFolder()), QDir(odd));
    QCOMPARE(QDir(field->text()), QDir(odd));
    QCOMPARE(field->toolTip(), field->text());
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        // Each row's destination tooltip is rebuilt from the new folder.
        const QString tip = row->findChild<QWidget *>("convert_dst_name")->toolTip();
        QVERIFY2(tip.contains("a #b %c"), qPrintable(tip));
    }

    UrlCatcher catcher;
    window.findChild<QPushButton *>("output_folder_open")->click();
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first(), QUrl::fromLocalFile(settings->outputFolder()));
    QCOMPARE(QDir(catcher.urls.first().toLocalFile()), QDir(odd));

    // A missing folder warns and opens nothing.
    settings->setOutputFolder(path("missing"));
    // The warning box is answered with Ok.
    answerer.answerMessageBox(QMessageBox::Ok);
    window.findChild<QPushButton *>("output_folder_open")->click();
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().last().title, QString("Warning"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
    // Puts the usual output folder back for later tests.
    settings->setOutputFolder(path("out"));
}

void TestMainWindowPresets::outputFolderWithoutXdgOpen_data()
{
    QTest::addColumn<bool>("servicesOpen");
    QTest::newRow("Qt's desktop services open it") << true;
    QTest::newRow("nothing opens it") << false;
}

void TestMainWindowPresets::outputFolderWithoutXdgOpen()
{
    QFETCH(bool, servicesOpen);
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    // The name has spaces, '#' and '%', which must show below as %20, %23 and %25 in the encoded
    // URL.
    const QString folder = path("a #1 100% b");
    QVERIFY(QDir().mkpath(folder));
    ZuMainWindow window;
    window.show();
    ZuModalAnswerer answerer;
    QWidget *boxParent = nullptr;
    // A box is expected only without an opener, and its parent is kept to check that it belongs to
    // the window.
    if (!servicesOpen) {
        answerer.answerWith([&](QWidget *p_box) {
            boxParent = p_box->parentWidget();
            p_box->close();
        });
    }
    QList<QUrl> urls;
    settings->setOutputFolder(folder);
    {
        // The object is scoped to the click, so its effect ends before the checks.
        ZuDesktopWithoutOpener desktop(servicesOpen);
        window.findChild<QPushButton *>("output_folder_open")->click();
        urls = desktop.urls();
    }
    // Restored before any check, so a failed comparison still leaves the usual folder for later
    // tests.
    settings->setOutputFolder(path("out"));

    if (servicesOpen) {
        QCOMPARE(urls.size(), 1);
        QCOMPARE(urls.first().toLocalFile(), folder);
        QVERIFY2(urls.first().toEncoded().endsWith("/a%20%231%20100%25%20b"),
                 urls.first().toEncoded().constData());
        QCOMPARE(answerer.seen().size(), 0);
    } else {
        QCOMPARE(urls.size(), 0);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().className, QString("QMessageBox"));
        QCOMPARE(answerer.seen().first().title, QString("Warning"));
        QCOMPARE(answerer.seen().first().text,
                 QString("The folder \"%1\"\ncould not be opened: no program to show folders was found.")
                     .arg(folder));
        // The warning box is parented to the main window.
        QCOMPARE(boxParent, static_cast<QWidget *>(&window));
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMainWindowPresets::contextMenuEnabling()
{
    ZuMainWindow window;
    window.show();
    QMenu *menu = window.mediaListContextMenu();
    QVERIFY(menu);
    const auto enabled = [menu]() {
        QStringList on;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled()) {
                on << action->text();
            }
        }
        return on.join(',');
    };
    // Called directly because the menu is never shown; the test calls it before each read of the
    // enabled actions.
    window.on_mediaListContextMenu_about_to_show();
    QCOMPARE(enabled(), QString("Add file(s),Add folder"));
    fill(window, 2);
    window.on_mediaListContextMenu_about_to_show();
    // With rows but no selection, the whole-list actions join the two add actions.
    QCOMPARE(enabled(), QString("Add file(s),Add folder,Remove all,Select all"));
    window.selectMediaListItemWidget(window.rowWidgets()[0], false, false, false);
    window.on_mediaListContextMenu_about_to_show();
    // One selected row enables the row actions, including rename, source folder and properties.
    QCOMPARE(enabled(), QString("Add file(s),Add folder,Remove,Remove all,Rename,Select all,Deselect all,"
                                "Open source folder,Properties"));
    window.selectAll();
    window.on_mediaListContextMenu_about_to_show();
    // With both rows selected, rename, source folder and properties turn off again.
    QCOMPARE(enabled(), QString("Add file(s),Add folder,Remove,Remove all,Select all,Deselect all"));

    // The source folder opens through a local-file URL.
    window.selectMediaListItemWidget(window.rowWidgets()[1], false, false, false);
    UrlCatcher catcher;
    window.on_mediaListContextMenu_action_open_src_folder_triggered();
    // The tone lives in m_dir, so that is the folder opened for row r1.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
}

void TestMainWindowPresets::languageSwitch()
{
    ZuApplication *app = ZuApplication::instance();
    ZuMainWindow window;
    window.show();
    const ZuConversionSettings mp3 = database()->preset(Mp3)->settings();
    window.setClipboardConvertPreset(Mp3, &mp3, false, false);
    // Refreshes the language menu and returns the codes of its checked actions, joined by commas.
    const auto checked = [&window]() {
        window.updateLanguageMenu();
        QStringList on;
        for (QAction *action : window.languageMenu()->actions()) {
            if (action->isChecked()) {
                on << action->data().toString();
            }
        }
        return on.join(',');
    };
    // Finds the checkable action that carries the given language code in its data, or returns
    // null.
    const auto findAction = [&window](const QString &p_code) -> QAction * {
        for (QAction *action : window.languageMenu()->actions()) {
            if (!action->isSeparator() && action->isCheckable() && action->data().toString() == p_code) {
                return action;
            }
        }
        return nullptr;
    };
    QCOMPARE(checked(), QString("en"));
    QCOMPARE(window.mainMenu()->actions().at(1)->text(), QString("Settings"));
    // The Convert button keeps the form's width in English and grows for a longer text;
    // the labels' column shrinks back to the form's width for the short German texts.
    auto *convert = window.findChild<QPushButton *>("convert");
    auto *label = window.findChild<QLabel *>("label");
    QCOMPARE(convert->width(), 160);
    checkBottomAreaTexts(window);

    window.on_mainMenu_menu_language_triggered(findAction("de"));
    // The switch may show only after queued events run, so these two checks retry.
    QTRY_COMPARE(app->currentLanguageCode(), QString("de"));
    QTRY_COMPARE(window.mainMenu()->actions().at(1)->text(), QString("Einstellungen"));
    QCOMPARE(checked(), QString("de"));
    QCOMPARE(window.languageMenu()->title(), QString("Sprache"));
    QCOMPARE(window.mediaListContextMenu()->actions().first()->text(), QString("Datei(en) hinzufügen"));
    QCOMPARE(window.findChild<QPushButton *>("output_folder_browse")->text(), QString("Wählen"));
    QCOMPARE(comboText(window), database()->preset(Mp3)->localizedName("de"));
    QCOMPARE(window.windowTitle(), QString("Kelvaro"));
    QCOMPARE(convert->text(), QString("Konvertieren"));
    checkBottomAreaTexts(window);
    QCOMPARE(label->width(), 80);
    ZuTestGrab::save(&window, "german");

    window.on_mainMenu_menu_language_triggered(findAction("en"));
    QTRY_COMPARE(window.mainMenu()->actions().at(1)->text(), QString("Settings"));
    QCOMPARE(checked(), QString("en"));
    QCOMPARE(window.findChild<QPushButton *>("output_folder_browse")->text(), QString("Browse"));
    // Back in English, the Convert button returns to its form width of 160.
    QCOMPARE(convert->width(), 160);
    checkBottomAreaTexts(window);
    ZuTestGrab::save(&window, "english");
}

void TestMainWindowPresets::thirdLanguageShowsItsOwnName()
{
    ZuMainWindow window;
    // Built without show; updateLanguageMenu fills the menu from the three language files in the
    // working folder.
    window.updateLanguageMenu();
    QStringList texts;
    for (QAction *action : window.languageMenu()->actions()) {
        if (action->isCheckable()) {
            texts << action->text();
        }
    }
    // Sorted, since the menu's own order is not under test.
    texts.sort();
    QCOMPARE(texts, QStringList({"Deutsch", "English", "français"}));
    // An unknown code with no name of its own falls back to the code itself.
    QCOMPARE(ZuMainWindow::languageMenuText("xx", "Unknown"), QString("xx"));
}

void TestMainWindowPresets::onlineHelp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("german");
    // Codes are matched without regard to case, as the DE row expects, and an empty code gets the
    // non-German page.
    QTest::newRow("de") << "de" << true;
    QTest::newRow("DE") << "DE" << true;
    QTest::newRow("en") << "en" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMainWindowPresets::onlineHelp()
{
    QFETCH(QString, code);
    QFETCH(bool, german);
    QCOMPARE(ZuWebLinks::onlineHelp(code) == ZuWebLinks::onlineHelp("de"), german);
    QVERIFY(ZuWebLinks::onlineHelp(code).startsWith("https://"));

    ZuMainWindow window;
    UrlCatcher catcher;
    // Both handlers are called directly. The catcher sees the help page for the current language
    // and then the website, in that order.
    window.m_mainMenu_action_onlinehelp_triggered();
    window.m_mainMenu_action_companywebsite_triggered();
    QCOMPARE(catcher.urls,
             QList<QUrl>({QUrl(ZuWebLinks::onlineHelp(ZuApplication::instance()->currentLanguageCode())),
                          QUrl(ZuWebLinks::website())}));
}

void TestMainWindowPresets::dialogs()
{
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    ZuMainWindow window;
    window.show();
    fill(window, 1);
    window.selectMediaListItemWidget(window.rowWidgets()[0], false, false, false);
    ZuModalAnswerer answerer;
    // Three answers for the three dialogs opened below, each of them rejected.
    answerer.answerWith([](QWidget *p_dialog) { static_cast<QDialog *>(p_dialog)->reject(); });
    answerer.answerWith([](QWidget *p_dialog) { static_cast<QDialog *>(p_dialog)->reject(); });
    answerer.answerWith([](QWidget *p_dialog) { static_cast<QDialog *>(p_dialog)->reject(); });
    window.m_mainMenu_action_about_triggered();
    window.m_mainMenu_action_support_triggered();
    // Properties works on the one row selected above.
    window.on_mediaListContextMenu_action_properties_triggered();
    QCOMPARE(answerer.seen().size(), 3);
    QCOMPARE(answerer.seen()[0].className, QString("ZuAboutDialog"));
    // Support opens the same dialog class as About.
    QCOMPARE(answerer.seen()[1].className, QString("ZuAboutDialog"));
    QCOMPARE(answerer.seen()[2].className, QString("ZuMediaPropertiesDialog"));

    // Settings: Cancel changes nothing; accepting a new output folder reaches the rows.
    const QString other = path("other");
    QVERIFY(QDir().mkpath(other));
    answerer.answerWith([](QWidget *p_dialog) { static_cast<QDialog *>(p_dialog)->reject(); });
    window.findChild<QPushButton *>("settings")->click();
    QCOMPARE(settings->outputFolder(), path("out"));
    answerer.answerWith([&other](QWidget *p_dialog) {
        // The folder is set on the dialog's settings object, and apply carries it to the
        // application, the folder field and the rows.
        static_cast<ZuSettingsDialog *>(p_dialog)->settings()->setOutputFolder(other);
        p_dialog->findChild<QPushButton *>("apply")->click();
    });
    window.findChild<QPushButton *>("settings")->click();
    QCOMPARE(settings->outputFolder(), other);
    QCOMPARE(window.findChild<QLineEdit *>("output_folder")->text(), other);
    const QString tip = window.rowWidgets()[0]->findChild<QWidget *>("convert_dst_name")->toolTip();
    QVERIFY2(tip.startsWith(other), qPrintable(tip));
    QCOMPARE(answerer.unexpectedCount(), 0);
    // Puts the usual output folder back for later tests.
    settings->setOutputFolder(path("out"));
}

KELVARO_TEST_MAIN(TestMainWindowPresets)
#include "tst_mainwindowpresets.moc"
