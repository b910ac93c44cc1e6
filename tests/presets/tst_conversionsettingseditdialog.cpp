#include <csignal>

#include <sys/resource.h>

#include <QDomDocument>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionPresetSaveDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMessageLines.h"
#include "widgets/ZuComboBox.h"
#include "widgets/ZuListWidget.h"

using Database = ZuConversionSettingPresetDatabase;
using Settings = ZuConversionSettings;
using Editor = ZuConversionSettingsEditDialog;

namespace {

const QString Mp3Preset = QStringLiteral("MP3 (*.mp3)");
const QString WavPreset = QStringLiteral("WAV (*.wav)");
const QString InvalidTint = QStringLiteral("#f7dcb9");
// Set in the copy of this program that saves a preset and is then killed: its
// application-data folder.
const char KilledCopyFolder[] = "KELVARO_PRESETS_UNTIL_KILLED";

// The names of the presets in a preset file as it stands on disk.
QStringList presetsInFile(const QString &p_path)
{
    QDomDocument document;
    QFile file(p_path);
    QStringList names;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        return {"unreadable"};
    }
    for (QDomElement preset = document.documentElement().firstChildElement("Preset"); !preset.isNull();
         preset = preset.nextSiblingElement("Preset")) {
        names << preset.attribute("Name");
    }
    return names;
}

// What one editor reported through sApplied.
struct Applied
{
    int count = 0;
    QString presetName;
    Settings settings;
    bool toAll = false;
};

} // namespace

// The conversion settings editor on the offscreen platform: loading a record into its
// lists, the change marker, typed values and their validation, closing with and without
// applying, the language switch and the preset actions of its top area.
class TestConversionSettingsEditDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadsTheMp3Preset();
    void openingWarnsNothing();
    void emptyCodecNameSelectsTheDefault();
    void storedValuesNoEntryStandsFor();
    void dtsOffersOnlyTheLeadingChannelEntries();
    void unknownFormatAndNoSettings();
    void changeMarkerFollowsTheRecord();
    void formatChangeLeavesThePreset();
    void closeRefusedWhileTheCheckIsPending();
    void applyWithInvalidTextKeepsTheWindow();
    void applyAndApplyToAll_data();
    void applyAndApplyToAll();
    void questionOnClose_data();
    void questionOnClose();
    void escapeAsksToo();
    void readOnlyEditor();
    void applyButtonLabels();
    void germanAfterLanguageSwitch();
    void callersRecordMayGoWhileOpen();

    void chooserLoadsThePreset();
    void restoreDefaults();
    void saveUnderANewName_data();
    void saveUnderANewName();
    void saveTakesANameTypedAtOnce();
    void saveOverwritesAUserPresetAfterYes();
    void saveRefusals_data();
    void saveRefusals();
    void saveWithInvalidTextOpensNoDialog();
    void saveRefusedWhenThePresetFileIsFull();
    void deleteUserPreset();
    void savedAndDeletedPresetsAreOnDiskAtOnce();
    void presetFileThatCannotBeWrittenIsTold();
    void nameNoPresetFileCanKeepIsRefused();
    void savedPresetSurvivesAKill();
    void saveDeleteAndWaitToBeKilled();

    // These switch to the small test catalogue, which stays until the end.
    void grabOfTheEditor();
    void videoPathsWithTheTestCatalogue();
    void storedCodecKeepsItsFrameRate();
    void h263ResolutionsAreFixed();
    void typedTexts_data();
    void typedTexts();

private:
    // A new editor on a copy of the preset's settings (or the given record), waited for
    // until its first change check has run.
    Editor *open(const QString &p_presetName, const Settings *p_settings = nullptr, bool p_readOnly = false);
    Settings presetSettings(const QString &p_name) const;
    static void settle(Editor *p_editor);
    template <typename T> static T *child(Editor *p_editor, const char *p_name)
    {
        T *widget = p_editor->findChild<T *>(QString::fromLatin1(p_name));
        if (!widget) {
            qFatal("no child %s", p_name);
        }
        return widget;
    }
    static ZuComboBox *box(Editor *p_editor, const char *p_name)
    {
        return child<ZuComboBox>(p_editor, p_name);
    }
    static QPushButton *button(Editor *p_editor, const char *p_name)
    {
        return child<QPushButton>(p_editor, p_name);
    }
    static int rowOf(const QComboBox *p_box, const QString &p_text) { return p_box->findText(p_text); }
    void useTestCatalogue();
    void track(Editor *p_editor);

    QTemporaryDir m_workFolder;
    QString m_startFolder;
    std::unique_ptr<ZuModalAnswerer> m_answerer;
    QList<QPointer<Editor>> m_editors;
    Applied m_applied;
};

void TestConversionSettingsEditDialog::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    m_startFolder = QDir::currentPath();
    // The built catalogues in the working folder give English and German.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_workFolder.path(), {"en", "de"}, false));
    QVERIFY(QDir::setCurrent(m_workFolder.path()));
    const QString killedCopyFolder = qEnvironmentVariable(KilledCopyFolder);
    app->setAppDataPathOverride(killedCopyFolder.isEmpty() ? QDir::homePath() + "/appdata"
                                                           : killedCopyFolder);
    QVERIFY(app->startUp());
    app->setLanguage("en");
    QVERIFY(app->presetDatabase()->preset(Mp3Preset));
}

void TestConversionSettingsEditDialog::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
    ZuApplication::instance()->setAppDataPathOverride(QString());
    QDir::setCurrent(m_startFolder);
}

void TestConversionSettingsEditDialog::init()
{
    m_answerer = std::make_unique<ZuModalAnswerer>();
    m_applied = Applied();
}

void TestConversionSettingsEditDialog::cleanup()
{
    QCOMPARE(m_answerer->unexpectedCount(), 0);
    QCOMPARE(m_answerer->pendingAnswers(), 0);
    for (const QPointer<Editor> &editor : m_editors) {
        delete editor.data();
    }
    m_editors.clear();
    m_answerer.reset();
    ZuApplication::instance()->setLanguage("en");
}

void TestConversionSettingsEditDialog::track(Editor *p_editor)
{
    m_editors << p_editor;
    connect(p_editor, &Editor::sApplied, this,
            [this](Editor *, QString p_name, Settings p_settings, bool p_toAll) {
                ++m_applied.count;
                m_applied.presetName = p_name;
                m_applied.settings = p_settings;
                m_applied.toAll = p_toAll;
            });
}

Editor *TestConversionSettingsEditDialog::open(const QString &p_presetName, const Settings *p_settings,
                                               bool p_readOnly)
{
    const Settings settings = p_settings ? *p_settings : presetSettings(p_presetName);
    auto *editor = new Editor(nullptr, p_readOnly, p_presetName, &settings);
    track(editor);
    editor->show();
    settle(editor);
    return editor;
}

Settings TestConversionSettingsEditDialog::presetSettings(const QString &p_name) const
{
    const ZuConversionSettingPreset *preset = ZuApplication::instance()->presetDatabase()->preset(p_name);
    return preset ? preset->settings() : Settings();
}

void TestConversionSettingsEditDialog::settle(Editor *p_editor)
{
    QTRY_VERIFY(!p_editor->isChangeCheckPending());
}

void TestConversionSettingsEditDialog::useTestCatalogue()
{
    ZuApplication *app = ZuApplication::instance();
    // Scanning the libraries again is slow under the sanitizers: the test catalogue, once
    // in place, stays.
    if (!app->ffCatalog() || app->ffCatalog()->format("wav")) {
        app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    }
}

void TestConversionSettingsEditDialog::loadsTheMp3Preset()
{
    Editor *editor = open(Mp3Preset);
    QCOMPARE(editor->windowTitle(), QString("Conversion settings"));
    QCOMPARE(box(editor, "preset")->count(), 1);
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset);
    QCOMPARE(editor->presetName(), Mp3Preset);
    QVERIFY(!box(editor, "preset")->itemIcon(0).isNull());
    QCOMPARE(box(editor, "output_formats")->currentText().left(4), QString("mp3 "));
    QCOMPARE(box(editor, "file_extensions")->currentText(), QString("automatic"));
    QCOMPARE(box(editor, "file_extensions")->itemText(1), QString("*.mp3"));
    QCOMPARE(child<QLabel>(editor, "file_extensions_extra")->text(), QString("= *.mp3"));
    QCOMPARE(box(editor, "audio_codec")->currentText(), QString("mp3 (Default)"));
    QCOMPARE(box(editor, "audio_sample_rate")->currentText(), QString("44100 Hz"));
    QCOMPARE(box(editor, "audio_bitrate")->currentText(), QString("128 Kbps"));
    QCOMPARE(box(editor, "audio_channels")->currentText(), QString("stereo (2 channels)"));
    QCOMPARE(box(editor, "audio_channels")->currentData().toULongLong(), quint64(3));
    QCOMPARE(child<QComboBox>(editor, "audio_mode")->currentIndex(), 0);
    // The product's catalogue has audio codecs only.
    for (const char *name : {"groupbox_video", "groupbox_subtitle"}) {
        QVERIFY2(!child<QWidget>(editor, name)->isEnabled(), name);
    }
    for (const char *name : {"video_mode", "video_codec", "video_resolution", "video_frame_rate",
                             "video_bitrate", "video_aspect_ratio", "subtitle_mode", "subtitle_codec"}) {
        QVERIFY2(child<QComboBox>(editor, name)->currentIndex() == -1, name);
    }
    QVERIFY(child<QWidget>(editor, "groupbox_audio")->isEnabled());
    QCOMPARE(child<QTabWidget>(editor, "tabWidget")->count(), 1);
    // Nothing differs from the preset.
    QCOMPARE(editor->settings(), presetSettings(Mp3Preset));
    QVERIFY(!editor->isChanged());
    QVERIFY(!button(editor, "restore_defaults")->isEnabled());
    QVERIFY(!button(editor, "preset_delete")->isEnabled());
    QVERIFY(box(editor, "preset")->clickOnly());
}

// Every slot that the form connects by name finds its widget and signal.
void TestConversionSettingsEditDialog::openingWarnsNothing()
{
    const ZuTestMessageLines warnings("QMetaObject::connectSlotsByName");
    open(Mp3Preset);
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
}

void TestConversionSettingsEditDialog::emptyCodecNameSelectsTheDefault()
{
    // A preset without codec name differs from what the editor shows for it.
    Settings settings = presetSettings(Mp3Preset);
    settings.DstAudioCodecName.clear();
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdatePreset("No codec", settings, true, nullptr));
    Editor *editor = open("No codec");
    QCOMPARE(box(editor, "audio_codec")->currentText(), QString("mp3 (Default)"));
    QCOMPARE(editor->settings().DstAudioCodecName, QString("mp3"));
    QCOMPARE(box(editor, "preset")->currentText(), QString("No codec *"));
    QVERIFY(editor->isChanged());
    QVERIFY(button(editor, "restore_defaults")->isEnabled());
    QVERIFY(database->removePreset("No codec", true));
}

void TestConversionSettingsEditDialog::storedValuesNoEntryStandsFor()
{
    Settings settings = presetSettings(Mp3Preset);
    settings.DstAudioBitrate = 200;
    settings.DstAudioSampleRate = 12345;
    Editor *editor = open(Mp3Preset, &settings);
    QCOMPARE(box(editor, "audio_bitrate")->currentText(), QString("200 Kbps"));
    QCOMPARE(box(editor, "audio_bitrate")->currentIndex(), 0);
    QCOMPARE(editor->settings().DstAudioBitrate, 200);
    QCOMPARE(box(editor, "audio_sample_rate")->currentText(), QString("Automatic"));
    QCOMPARE(editor->settings().DstAudioSampleRate, -2);
}

void TestConversionSettingsEditDialog::dtsOffersOnlyTheLeadingChannelEntries()
{
    Editor *editor = open("DTS - Digital Surround Audio (*.dts)");
    QCOMPARE(box(editor, "audio_codec")->currentText().left(3), QString("dts"));
    ZuComboBox *channels = box(editor, "audio_channels");
    QCOMPARE(channels->count(), 2);
    QCOMPARE(channels->itemText(0), QString("Automatic"));
    QCOMPARE(channels->itemText(1), QString("Keep original"));
    QCOMPARE(channels->currentIndex(), 1);
    QCOMPARE(editor->settings().DstAudioChannels, -1);
}

void TestConversionSettingsEditDialog::unknownFormatAndNoSettings()
{
    auto *editor = new Editor(nullptr, false, QString(), nullptr);
    track(editor);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString(" *"));
    QCOMPARE(editor->presetName(), QString());
    const QString first = ZuApplication::instance()->ffCatalog()->formats().first().name;
    QCOMPARE(editor->settings().DstFormatName, first);
    QCOMPARE(box(editor, "output_formats")->currentIndex(), 0);

    Settings unknown = presetSettings(Mp3Preset);
    unknown.DstFormatName = "no such format";
    Editor *second = open("no such preset", &unknown);
    QCOMPARE(box(second, "preset")->currentText(), QString(">>>ERROR<<< *"));
    QCOMPARE(second->settings().DstFormatName, first);
}

void TestConversionSettingsEditDialog::videoPathsWithTheTestCatalogue()
{
    useTestCatalogue();
    Settings settings;
    settings.DstFormatName = "matroska";
    settings.DstVideoCodecName = "mpeg4";
    settings.DstVideoFrameRate = 23.5;
    settings.DstVideoResolutionX = 1920;
    settings.DstVideoResolutionY = 1080;
    settings.DstVideoAspectRatioNum = 5;
    settings.DstVideoAspectRatioDen = 4;
    settings.DstVideoBitrate = 2500;
    Editor *editor = open(QString(), &settings);
    for (const char *name : {"groupbox_video", "groupbox_audio", "groupbox_subtitle"}) {
        QVERIFY2(child<QWidget>(editor, name)->isEnabled(), name);
    }
    QCOMPARE(box(editor, "video_codec")->currentText(), QString("mpeg4 (Default)"));
    QCOMPARE(box(editor, "video_frame_rate")->currentText(), QString("23.5 fps"));
    QVERIFY(box(editor, "video_frame_rate")->isEditable());
    QCOMPARE(box(editor, "video_resolution")->currentText(), QString("1920x1080"));
    QCOMPARE(box(editor, "video_resolution")->toolTip(), QString("1920x1080 (16:9) [Full HD 1080p]"));
    QCOMPARE(box(editor, "video_aspect_ratio")->currentText(), QString("5:4"));
    QCOMPARE(box(editor, "video_bitrate")->currentText(), QString("2500 Kbps"));
    QCOMPARE(box(editor, "subtitle_codec")->currentText(), QString("srt (Default)"));
    QCOMPARE(editor->settings().DstVideoFrameRate, 23.5);
    QCOMPARE(editor->settings().DstVideoAspectRatioNum, 5);
    QCOMPARE(editor->settings().DstVideoBitrate, 2500);
    QCOMPARE(editor->settings().DstSubtitleCodecName, QString("srt"));

    settings.DstVideoFrameRate = 0;
    Editor *zero = open(QString(), &settings);
    QCOMPARE(box(zero, "video_frame_rate")->currentText(), QString("Automatic"));
    QCOMPARE(zero->settings().DstVideoFrameRate, -2.0);

    // Disabling the video stream disables and empties its lists.
    child<QComboBox>(zero, "video_mode")->setCurrentIndex(Settings::Disabled);
    QCOMPARE(zero->settings().DstVideoMode, int(Settings::Disabled));
    QVERIFY(!box(zero, "video_codec")->isEnabled());
    QCOMPARE(box(zero, "video_codec")->currentIndex(), -1);
    QVERIFY(child<QComboBox>(zero, "video_mode")->isEnabled());
}

void TestConversionSettingsEditDialog::storedCodecKeepsItsFrameRate()
{
    // The format's first codec (h263) lists no 23.5; filling the codec list must not let
    // it overwrite the rate that the stored codec (mpeg4) takes.
    useTestCatalogue();
    Settings settings;
    settings.DstFormatName = "3gp";
    settings.DstVideoCodecName = "mpeg4";
    settings.DstVideoFrameRate = 23.5;
    Editor *editor = open(QString(), &settings);
    QCOMPARE(box(editor, "video_codec")->currentText(), QString("mpeg4"));
    QCOMPARE(box(editor, "video_frame_rate")->currentText(), QString("23.5 fps"));
    QCOMPARE(editor->settings().DstVideoFrameRate, 23.5);
}

void TestConversionSettingsEditDialog::h263ResolutionsAreFixed()
{
    useTestCatalogue();
    Settings settings;
    settings.DstFormatName = "3gp";
    settings.DstVideoResolutionX = 352;
    settings.DstVideoResolutionY = 288;
    settings.DstVideoFrameRate = 25;
    Editor *editor = open(QString(), &settings);
    ZuComboBox *resolutions = box(editor, "video_resolution");
    QVERIFY(!resolutions->isEditable());
    QCOMPARE(resolutions->count(), 7);
    QCOMPARE(resolutions->currentText(), QString("352x288"));
    QVERIFY(!box(editor, "video_frame_rate")->isEditable());
    QCOMPARE(box(editor, "video_frame_rate")->currentText(), QString("25 fps"));
    // Choosing mpeg4 refills the frame rates for a codec that takes any rate.
    box(editor, "video_codec")->setCurrentIndex(1);
    QCOMPARE(editor->settings().DstVideoCodecName, QString("mpeg4"));
    QVERIFY(box(editor, "video_frame_rate")->isEditable());
    QCOMPARE(box(editor, "video_frame_rate")->currentText(), QString("25 fps"));
}

void TestConversionSettingsEditDialog::changeMarkerFollowsTheRecord()
{
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    const int old = bitrates->currentIndex();
    bitrates->setCurrentIndex(rowOf(bitrates, "192 Kbps"));
    QCOMPARE(editor->settings().DstAudioBitrate, 192);
    QVERIFY(editor->isChangeCheckPending());
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset + " *");
    QVERIFY(button(editor, "restore_defaults")->isEnabled());
    QVERIFY(editor->isChanged());

    bitrates->setCurrentIndex(old);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset);
    QVERIFY(!button(editor, "restore_defaults")->isEnabled());
    QVERIFY(!editor->isChanged());
}

void TestConversionSettingsEditDialog::formatChangeLeavesThePreset()
{
    Editor *editor = open(Mp3Preset);
    ZuComboBox *formats = box(editor, "output_formats");
    const int wav = formats->findData(
        int(std::find_if(ZuApplication::instance()->ffCatalog()->formats().cbegin(),
                         ZuApplication::instance()->ffCatalog()->formats().cend(),
                         [](const ZuFFHelper::ZuFFFormatInfo &p_format) { return p_format.name == "wav"; }) -
            ZuApplication::instance()->ffCatalog()->formats().cbegin()));
    QVERIFY(wav >= 0);
    formats->setCurrentIndex(wav);
    QCOMPARE(box(editor, "preset")->currentText(), QString());
    QCOMPARE(editor->presetName(), QString());
    QCOMPARE(editor->settings().DstFormatName, QString("wav"));
    QVERIFY(editor->settings().DstAudioCodecName.startsWith("pcm_"));
    QCOMPARE(child<QLabel>(editor, "file_extensions_extra")->text(), QString("= *.wav"));
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString(" *"));
    QVERIFY(editor->isChanged());
}

void TestConversionSettingsEditDialog::closeRefusedWhileTheCheckIsPending()
{
    const Settings settings = presetSettings(Mp3Preset);
    QPointer<Editor> editor = new Editor(nullptr, false, Mp3Preset, &settings);
    track(editor);
    editor->show();
    QVERIFY(editor->isChangeCheckPending());
    button(editor, "close")->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    settle(editor);
    // Unchanged: closes without a question.
    button(editor, "close")->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 0);
}

void TestConversionSettingsEditDialog::typedTexts_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("stored");
    QTest::newRow("audio bit rate with unit") << "audio_bitrate"
                                              << "500 kbps" << true << "500";
    QTest::newRow("audio bit rate letters") << "audio_bitrate"
                                            << "abc" << false << "128";
    QTest::newRow("audio bit rate automatic") << "audio_bitrate"
                                              << "AutoMatic" << true << "-2";
    QTest::newRow("video bit rate") << "video_bitrate"
                                    << "3333" << true << "3333";
    QTest::newRow("resolution capital X") << "video_resolution"
                                          << "800X600" << false << "1920x1080";
    QTest::newRow("resolution") << "video_resolution"
                                << "800x600" << true << "800x600";
    QTest::newRow("aspect ratio") << "video_aspect_ratio"
                                  << "4:3" << true << "4:3";
    QTest::newRow("aspect ratio keep original") << "video_aspect_ratio"
                                                << "keep ORIGINAL" << true << "-1:-1";
    QTest::newRow("frame rate") << "video_frame_rate"
                                << "12.5 fps" << true << "12.5";
    QTest::newRow("frame rate zero") << "video_frame_rate"
                                     << "0" << false << "25";
}

void TestConversionSettingsEditDialog::typedTexts()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(QString, stored);
    useTestCatalogue();
    Settings settings;
    settings.DstFormatName = "matroska";
    settings.DstVideoFrameRate = 25;
    settings.DstVideoResolutionX = 1920;
    settings.DstVideoResolutionY = 1080;
    settings.DstVideoAspectRatioNum = 16;
    settings.DstVideoAspectRatioDen = 9;
    settings.DstVideoBitrate = 1000;
    settings.DstAudioBitrate = 128;
    Editor *editor = open(QString(), &settings);
    ZuComboBox *target = box(editor, qPrintable(list));
    QVERIFY(target->isEditable());
    QVERIFY(target->completer() == nullptr);
    target->setEditText(text);
    const Settings &now = editor->settings();
    QString result;
    if (list == "audio_bitrate") {
        result = QString::number(now.DstAudioBitrate);
    } else if (list == "video_bitrate") {
        result = QString::number(now.DstVideoBitrate);
    } else if (list == "video_resolution") {
        result = QStringLiteral("%1x%2").arg(now.DstVideoResolutionX).arg(now.DstVideoResolutionY);
    } else if (list == "video_aspect_ratio") {
        result = QStringLiteral("%1:%2").arg(now.DstVideoAspectRatioNum).arg(now.DstVideoAspectRatioDen);
    } else {
        result = QString::number(now.DstVideoFrameRate);
    }
    QCOMPARE(result, stored);
    QCOMPARE(target->styleSheet().contains(InvalidTint), !parses);
    // Typing never adds an entry.
    const int count = target->count();
    QTest::keyClick(target->lineEdit(), Qt::Key_Return);
    QCOMPARE(target->count(), count);
    if (!parses) {
        // Choosing an entry again removes the tint.
        target->setCurrentIndex(2);
        QVERIFY(!target->styleSheet().contains(InvalidTint));
    }
}

void TestConversionSettingsEditDialog::applyWithInvalidTextKeepsTheWindow()
{
    QPointer<Editor> editor = open(Mp3Preset);
    box(editor, "audio_bitrate")->setEditText("abc");
    QCOMPARE(editor->settings().DstAudioBitrate, 128);
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "apply")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().size(), 1);
    QCOMPARE(m_answerer->seen().first().title, QString("Error"));
    QCOMPARE(m_answerer->seen().first().text,
             QString("Please input a valid audio bit rate.\nFor example \"160\" or \"512 Kbps\"."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QCOMPARE(m_applied.count, 0);
}

void TestConversionSettingsEditDialog::applyAndApplyToAll_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("toAll");
    QTest::newRow("apply") << "apply" << false;
    QTest::newRow("apply to all") << "apply_to_all" << true;
}

void TestConversionSettingsEditDialog::applyAndApplyToAll()
{
    QFETCH(QString, button);
    QFETCH(bool, toAll);
    QPointer<Editor> editor = open(Mp3Preset);
    editor->setApplyToAllEnabled(true);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "256 Kbps"));
    settle(editor);
    this->button(editor, qPrintable(button))->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 1);
    QCOMPARE(m_applied.toAll, toAll);
    QCOMPARE(m_applied.presetName, Mp3Preset);
    QCOMPARE(m_applied.settings.DstAudioBitrate, 256);
    QCOMPARE(m_applied.settings.DstFormatName, QString("mp3"));
}

void TestConversionSettingsEditDialog::questionOnClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("invalidText");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("applied");
    QTest::newRow("yes") << int(QMessageBox::Yes) << false << true << 1;
    QTest::newRow("no") << int(QMessageBox::No) << false << true << 0;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false << 0;
    QTest::newRow("yes with an invalid typed value") << int(QMessageBox::Yes) << true << false << 0;
}

void TestConversionSettingsEditDialog::questionOnClose()
{
    QFETCH(int, answer);
    QFETCH(bool, invalidText);
    QFETCH(bool, closes);
    QFETCH(int, applied);
    QPointer<Editor> editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "320 Kbps"));
    if (invalidText) {
        bitrates->setEditText("fast");
    }
    settle(editor);
    m_answerer->answerMessageBox(QMessageBox::StandardButton(answer));
    if (invalidText) {
        m_answerer->answerMessageBox(QMessageBox::Ok);
    }
    button(editor, "close")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().first().title, QString("Warning"));
    QCOMPARE(m_answerer->seen().first().text,
             QString("Some parameters have been changed.\nDo you want to apply the changes?"));
    if (closes) {
        QTRY_VERIFY(!editor);
    } else {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
    }
    QCOMPARE(m_applied.count, applied);
    if (applied) {
        QVERIFY(!m_applied.toAll);
        QCOMPARE(m_applied.settings.DstAudioBitrate, 320);
    }
}

void TestConversionSettingsEditDialog::escapeAsksToo()
{
    QPointer<Editor> editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "320 Kbps"));
    settle(editor);
    m_answerer->answerMessageBox(QMessageBox::Cancel);
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
}

void TestConversionSettingsEditDialog::readOnlyEditor()
{
    Editor *first = open(Mp3Preset);
    Q_UNUSED(first);
    const Settings settings = presetSettings(Mp3Preset);
    QPointer<Editor> editor = open(Mp3Preset, &settings, true);
    QVERIFY(editor->isReadOnly());
    QCOMPARE(editor->windowTitle(), QString("Conversion settings (read only)"));
    for (const char *name : {"apply", "apply_to_all", "preset_save", "preset_delete"}) {
        QVERIFY2(!button(editor, name)->isEnabled(), name);
    }
    editor->setApplyToAllEnabled(true);
    QVERIFY(!button(editor, "apply_to_all")->isEnabled());
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "320 Kbps"));
    settle(editor);
    QVERIFY(editor->isChanged());
    button(editor, "close")->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 0);
    QVERIFY(m_answerer->seen().isEmpty());
}

void TestConversionSettingsEditDialog::applyButtonLabels()
{
    Editor *editor = open(Mp3Preset);
    QCOMPARE(button(editor, "apply")->text(), QString("Accept"));
    editor->setApplyToSelectedMode(true);
    QCOMPARE(button(editor, "apply")->text(), QString("Apply to selected"));
    QVERIFY(!button(editor, "apply")->icon().isNull());
    editor->setApplyToSelectedMode(false);
    QCOMPARE(button(editor, "apply")->text(), QString("Accept"));
}

void TestConversionSettingsEditDialog::germanAfterLanguageSwitch()
{
    ZuApplication *app = ZuApplication::instance();
    const ZuPresetTexts::Translations names{{"de", "Meins"}};
    QVERIFY(app->presetDatabase()->addOrUpdatePreset("Mine", presetSettings(Mp3Preset), true, nullptr,
                                                     nullptr, &names));
    Settings settings = presetSettings(Mp3Preset);
    settings.DstAudioSampleRate = -2;
    Editor *editor = open("Mine", &settings);
    editor->setApplyToSelectedMode(true);
    QCOMPARE(box(editor, "preset")->currentText(), QString("Mine *"));
    app->setLanguage("de");
    QCOMPARE(app->currentLanguageCode(), QString("de"));
    // The application posts the change to every window (through its QWindow).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(box(editor, "preset")->currentText(), QString("Meins"));
    QCOMPARE(box(editor, "audio_sample_rate")->itemText(0), QString("Automatisch"));
    QCOMPARE(box(editor, "audio_sample_rate")->itemText(1), QString("Original beibehalten"));
    QCOMPARE(box(editor, "audio_sample_rate")->currentText(), QString("Automatisch"));
    QCOMPARE(box(editor, "file_extensions")->itemText(0), QString("automatisch"));
    QCOMPARE(box(editor, "audio_codec")->currentText(), QString("mp3 (Standard)"));
    QCOMPARE(editor->windowTitle(), QString("Konvertierungseinstellungen"));
    QCOMPARE(button(editor, "apply")->text(), QString("Auf Auswahl"));
    QCOMPARE(editor->settings().DstAudioSampleRate, -2);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString("Meins *"));
    QVERIFY(app->presetDatabase()->removePreset("Mine", true));
}

void TestConversionSettingsEditDialog::callersRecordMayGoWhileOpen()
{
    auto *callers = new Settings(presetSettings(Mp3Preset));
    QPointer<Editor> editor = open(Mp3Preset, callers);
    delete callers;
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "64 Kbps"));
    settle(editor);
    QVERIFY(editor->isChanged());
    bitrates->setCurrentIndex(rowOf(bitrates, "128 Kbps"));
    settle(editor);
    QVERIFY(!editor->isChanged());
    button(editor, "apply")->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 1);
    QCOMPARE(m_applied.settings, presetSettings(Mp3Preset));
}

void TestConversionSettingsEditDialog::grabOfTheEditor()
{
    Editor *editor = open(Mp3Preset);
    QVERIFY(!ZuTestGrab::save(editor, "mp3").isEmpty());
    useTestCatalogue();
    Settings settings;
    settings.DstFormatName = "matroska";
    settings.DstVideoCodecName = "mpeg4";
    settings.DstVideoFrameRate = 23.5;
    settings.DstAudioBitrate = 200;
    Editor *video = open(QString(), &settings);
    box(video, "video_bitrate")->setEditText("lots");
    QVERIFY(!ZuTestGrab::save(video, "video").isEmpty());
}

void TestConversionSettingsEditDialog::chooserLoadsThePreset()
{
    Editor *editor = open(Mp3Preset);
    QTest::mouseClick(box(editor, "preset"), Qt::LeftButton);
    auto *chooser = editor->findChild<ZuConversionPresetChooseDialog *>();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());
    const QRect boxRect(box(editor, "preset")->mapToGlobal(QPoint(0, 0)), box(editor, "preset")->size());
    QCOMPARE(chooser->frameGeometry().top(), boxRect.bottom() + 1);
    // A second click replaces it.
    QPointer<ZuConversionPresetChooseDialog> first = chooser;
    QTest::mouseClick(box(editor, "preset"), Qt::LeftButton);
    QVERIFY(!first);
    chooser = editor->findChild<ZuConversionPresetChooseDialog *>();
    QVERIFY(chooser);

    auto *categories = chooser->findChild<ZuListWidget *>("categories");
    auto *presets = chooser->findChild<ZuListWidget *>("presets");
    categories->setCurrentRow(1);
    const QList<QListWidgetItem *> wav = presets->findItems(WavPreset, Qt::MatchExactly);
    QCOMPARE(wav.size(), 1);
    emit presets->itemClicked(wav.first());
    QCOMPARE(editor->presetName(), WavPreset);
    QCOMPARE(editor->settings(), presetSettings(WavPreset));
    QCOMPARE(ZuApplication::instance()
                 ->presetDatabase()
                 ->category(Database::RecentlyUsedCategory)
                 ->presets()
                 .first()
                 ->name(),
             WavPreset);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), WavPreset);
    // An unknown name is ignored.
    emit chooser->sPresetSelected("no such preset");
    QCOMPARE(editor->presetName(), WavPreset);
}

void TestConversionSettingsEditDialog::restoreDefaults()
{
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "64 Kbps"));
    // Within the 250 ms nothing happens.
    QMetaObject::invokeMethod(editor, "on_restore_defaults_clicked");
    QCOMPARE(editor->settings().DstAudioBitrate, 64);
    settle(editor);
    QVERIFY(button(editor, "restore_defaults")->isEnabled());
    button(editor, "restore_defaults")->click();
    QCOMPARE(editor->settings().DstAudioBitrate, 128);
    QCOMPARE(bitrates->currentText(), QString("128 Kbps"));
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset);
    QVERIFY(!button(editor, "restore_defaults")->isEnabled());
}

void TestConversionSettingsEditDialog::saveUnderANewName_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("OK clicked") << false;
    QTest::newRow("Return in the name") << true;
}

void TestConversionSettingsEditDialog::saveUnderANewName()
{
    QFETCH(bool, byReturn);
    Database *database = ZuApplication::instance()->presetDatabase();
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "320 Kbps"));
    settle(editor);
    QString proposed;
    m_answerer->answerWith([&proposed, byReturn](QWidget *p_widget) {
        auto *dialog = qobject_cast<ZuConversionPresetSaveDialog *>(p_widget);
        QVERIFY(dialog);
        proposed = dialog->presetName();
        auto *name = dialog->findChild<QLineEdit *>("preset_name");
        name->setText("My MP3");
        if (byReturn) {
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            dialog->findChild<QPushButton *>("ok")->click();
        }
        if (dialog->isVisible()) {
            dialog->findChild<QPushButton *>("cancel")->click();
        }
    });
    button(editor, "preset_save")->click();
    QCOMPARE(proposed, Mp3Preset);
    const ZuConversionSettingPreset *saved = database->preset("My MP3");
    QVERIFY(saved);
    QVERIFY(saved->isUser());
    QCOMPARE(saved->settings().DstAudioBitrate, 320);
    QVERIFY(database->category(Database::UserDefinedCategory)->containsPreset("My MP3"));
    QCOMPARE(database->category(Database::RecentlyUsedCategory)->presets().first()->name(),
             QString("My MP3"));
    QCOMPARE(editor->presetName(), QString("My MP3"));
    QVERIFY(button(editor, "preset_delete")->isEnabled());
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString("My MP3"));
    QVERIFY(database->removePreset("My MP3", true));
}

// Save as, a name typed as soon as the window opens, and Return: the keys go to the
// window, as the keyboard's do, and the preset is saved under that name.
void TestConversionSettingsEditDialog::saveTakesANameTypedAtOnce()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([](QWidget *p_widget) {
        const auto closed = qScopeGuard([p_widget] {
            if (p_widget->isVisible()) {
                p_widget->findChild<QPushButton *>("cancel")->click();
            }
        });
        QVERIFY(QTest::qWaitForWindowActive(p_widget));
        for (const char key : QByteArray("Typed at once")) {
            QTest::keyClick(p_widget->windowHandle(), key);
        }
        QTest::keyClick(p_widget->windowHandle(), Qt::Key_Return);
    });
    button(editor, "preset_save")->click();
    const ZuConversionSettingPreset *saved = database->preset("Typed at once");
    QVERIFY2(saved, "no preset under the typed name");
    QVERIFY(saved->isUser());
    QCOMPARE(editor->presetName(), QString("Typed at once"));
    QVERIFY(database->removePreset("Typed at once", true));
}

void TestConversionSettingsEditDialog::saveOverwritesAUserPresetAfterYes()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdatePreset("Mine", presetSettings(Mp3Preset), true, nullptr));
    Editor *editor = open(Mp3Preset);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        bitrates->setCurrentIndex(rowOf(bitrates, answer == QMessageBox::No ? "64 Kbps" : "96 Kbps"));
        settle(editor);
        m_answerer->answerWith([](QWidget *p_widget) {
            p_widget->findChild<QLineEdit *>("preset_name")->setText("Mine");
            p_widget->findChild<QPushButton *>("ok")->click();
        });
        m_answerer->answerMessageBox(answer);
        button(editor, "preset_save")->click();
        QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
        QCOMPARE(m_answerer->seen().last().text,
                 QString("A preset with this name already exists.\nDo you want to overwrite it?"));
    }
    QCOMPARE(database->preset("Mine")->settings().DstAudioBitrate, 96);
    QCOMPARE(editor->presetName(), QString("Mine"));
    QVERIFY(database->removePreset("Mine", true));
}

void TestConversionSettingsEditDialog::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("built-in name") << Mp3Preset
                                   << "A preset with this name already exists\n and can not be overwritten.";
    QTest::newRow("empty") << ""
                           << "An empty preset name is not allowed.";
    QTest::newRow("percent sign")
        << "50%"
        << "The choosen preset name is not valid.\nThe following characters are not "
           "allowed:\n '\"', '%', '<'";
    QTest::newRow("quote") << "a \"b\""
                           << "The choosen preset name is not valid.\nThe following characters are "
                              "not allowed:\n '\"', '%', '<'";
}

void TestConversionSettingsEditDialog::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Database *database = ZuApplication::instance()->presetDatabase();
    const int presets = database->presets().size();
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([name](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText(name);
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QCOMPARE(m_answerer->seen().last().text, message);
    QCOMPARE(database->presets().size(), presets);
    QCOMPARE(database->preset(Mp3Preset)->settings(), presetSettings(Mp3Preset));
    // The typed name is proposed again.
    QString proposed;
    m_answerer->answerWith([&proposed](QWidget *p_widget) {
        proposed = p_widget->findChild<QLineEdit *>("preset_name")->text();
        p_widget->findChild<QPushButton *>("cancel")->click();
    });
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(proposed, name);
}

void TestConversionSettingsEditDialog::saveWithInvalidTextOpensNoDialog()
{
    Editor *editor = open(Mp3Preset);
    box(editor, "audio_bitrate")->setEditText("?");
    settle(editor);
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().size(), 1);
    QCOMPARE(m_answerer->seen().first().className, QString("QMessageBox"));
}

void TestConversionSettingsEditDialog::saveRefusedWhenThePresetFileIsFull()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString userFile = database->userFilePath();
    QFile file(userFile);
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    // More user presets than the file takes back.
    QStringList filler;
    for (int i = 0; i < 21000; ++i) {
        filler << QString("Filler %1").arg(i);
        QVERIFY(database->addOrUpdatePreset(filler.last(), presetSettings(Mp3Preset), true, nullptr));
    }
    const int presets = database->presets().size();
    Editor *editor = open(Mp3Preset);
    const auto typeName = [this](const QString &p_name) {
        m_answerer->answerWith([p_name](QWidget *p_widget) {
            p_widget->findChild<QLineEdit *>("preset_name")->setText(p_name);
            p_widget->findChild<QPushButton *>("ok")->click();
        });
    };
    typeName("One too many");
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().className, QString("QMessageBox"));
    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QCOMPARE(m_answerer->seen().last().text,
             QString("There is no room for this preset: your presets file holds at most about %L1 "
                     "presets.\nDelete presets you no longer need, then save again.")
                 .arg(20000));
    QVERIFY(!database->preset("One too many"));
    QCOMPARE(database->presets().size(), presets);
    QCOMPARE(editor->presetName(), Mp3Preset);
    QVERIFY(file.open(QIODevice::ReadOnly) || before.isEmpty());
    QVERIFY2(file.readAll() == before, "nothing is written");
    file.close();

    // With room again the same name is saved.
    for (int i = 0; i < 1100; ++i) {
        QVERIFY(database->removePreset(filler.takeFirst(), true));
    }
    typeName("One too many");
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(database->preset("One too many"));
    QCOMPARE(editor->presetName(), QString("One too many"));

    QVERIFY(database->removePreset("One too many", true));
    for (const QString &name : qAsConst(filler)) {
        QVERIFY(database->removePreset(name, true));
    }
}

void TestConversionSettingsEditDialog::deleteUserPreset()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdatePreset("Mine", presetSettings(WavPreset), true, nullptr));
    Editor *editor = open("Mine");
    QVERIFY(button(editor, "preset_delete")->isEnabled());
    m_answerer->answerMessageBox(QMessageBox::No);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(database->preset("Mine"));
    m_answerer->answerMessageBox(QMessageBox::Yes);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().text, QString("Do you really want to delete the user preset?"));
    QVERIFY(!database->preset("Mine"));
    QCOMPARE(box(editor, "preset")->currentText(), QString());
    QCOMPARE(editor->presetName(), QString());
    QVERIFY(!button(editor, "preset_delete")->isEnabled());
    QCOMPARE(editor->settings().DstFormatName,
             ZuApplication::instance()->ffCatalog()->formats().first().name);
    QCOMPARE(editor->settings().DstAudioBitrate, -2);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString(" *"));
    // A built-in preset cannot be deleted.
    Editor *builtIn = open(Mp3Preset);
    QVERIFY(!button(builtIn, "preset_delete")->isEnabled());
    QMetaObject::invokeMethod(builtIn, "on_preset_delete_clicked");
    QVERIFY(database->preset(Mp3Preset));
}

void TestConversionSettingsEditDialog::savedAndDeletedPresetsAreOnDiskAtOnce()
{
    // Saved or deleted in the editor, a preset is in the file at once, not only at the end.
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString userFile = database->userFilePath();
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("On disk");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(editor->presetName(), QString("On disk"));
    QVERIFY2(presetsInFile(userFile).contains("On disk"), qPrintable(presetsInFile(userFile).join(", ")));

    m_answerer->answerMessageBox(QMessageBox::Yes);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(!database->preset("On disk"));
    QVERIFY2(!presetsInFile(userFile).contains("On disk"), qPrintable(presetsInFile(userFile).join(", ")));
    QVERIFY(!QFile::exists(userFile + ".bad"));
}

void TestConversionSettingsEditDialog::presetFileThatCannotBeWrittenIsTold()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString userFile = database->userFilePath();
    QVERIFY(database->save());
    const QByteArray before = ZuTestFiles::contentOf(userFile);
    Editor *editor = open(Mp3Preset);
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Not written");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    // A file size limit makes the write fail half-way, as a full disk would.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = before.size() + 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    button(editor, "preset_save")->click();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);

    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QVERIFY2(m_answerer->seen().last().text.startsWith("Your presets file could not be written:\n" +
                                                       QDir::toNativeSeparators(userFile)),
             qPrintable(m_answerer->seen().last().text));
    QVERIFY2(ZuTestFiles::contentOf(userFile) == before, "the previous file stays");
    QCOMPARE(QDir(QFileInfo(userFile).path()).entryList({"convert_presets*"}, QDir::Files),
             QStringList{"convert_presets.xml"});
    // The session keeps the preset, and the next write takes it.
    QVERIFY(database->preset("Not written"));
    QVERIFY(database->removePreset("Not written", true));
    QVERIFY(database->save());
}

void TestConversionSettingsEditDialog::nameNoPresetFileCanKeepIsRefused()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const int presets = database->presets().size();
    Editor *editor = open(Mp3Preset);
    // A control character goes into the field, but no XML file can carry it.
    const QString name = QString("Bell") + QChar(7);
    m_answerer->answerWith([name](QWidget *p_widget) {
        auto *field = p_widget->findChild<QLineEdit *>("preset_name");
        field->setText(name);
        QCOMPARE(field->text(), name);
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().title, QString("Error"));
    QCOMPARE(m_answerer->seen().last().text,
             QString("This preset cannot be saved: its name or its texts are too long, or hold characters "
                     "your presets file cannot keep."));
    QCOMPARE(database->presets().size(), presets);
    QCOMPARE(editor->presetName(), Mp3Preset);
}

void TestConversionSettingsEditDialog::savedPresetSurvivesAKill()
{
    // A copy of this test program saves one preset, deletes another and is killed: the
    // next start finds the one and not the other.
    QTemporaryDir work;
    const QString folder = work.filePath("appdata");
    QVERIFY(QDir().mkpath(folder));
    const QString userFile = folder + "/convert_presets.xml";
    {
        Database database(Database::BuiltInFilePath, userFile);
        QVERIFY(database.addOrUpdatePreset("Doomed", presetSettings(WavPreset), true, nullptr));
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(KilledCopyFolder, folder);
    // The killed copy cannot remove its temporary HOME: keep it inside ours.
    environment.insert("TMPDIR", work.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {"saveDeleteAndWaitToBeKilled"});
    QVERIFY(program.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/ready"), 120000);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    const Database next(Database::BuiltInFilePath, userFile);
    QVERIFY(!QFile::exists(userFile + ".bad"));
    QVERIFY2(next.preset("Survives a kill"), "the saved preset is there");
    QCOMPARE(next.preset("Survives a kill")->settings().DstAudioBitrate, 320);
    QVERIFY2(!next.preset("Doomed"), "the deleted preset is gone");
}

void TestConversionSettingsEditDialog::saveDeleteAndWaitToBeKilled()
{
    const QString folder = qEnvironmentVariable(KilledCopyFolder);
    if (folder.isEmpty()) {
        QSKIP("only run as the program that savedPresetSurvivesAKill kills");
    }
    Editor *editor = open("Doomed");
    m_answerer->answerMessageBox(QMessageBox::Yes);
    button(editor, "preset_delete")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    Settings settings = presetSettings(Mp3Preset);
    settings.DstAudioBitrate = 320;
    Editor *saving = open(Mp3Preset, &settings);
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Survives a kill");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    button(saving, "preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(QFile(folder + "/ready").open(QIODevice::WriteOnly));
    QTest::qWait(600000);
}

KELVARO_TEST_MAIN(TestConversionSettingsEditDialog)
#include "tst_conversionsettingseditdialog.moc"
