/*
 * Tests for the conversion settings editor, driven through the ZuEditDialogTest fixture. open()
 * creates an editor for a preset and an optional record. box, child and button find its widgets by
 * object name. settle() lets the pending change check finish. m_answerer queues answers for
 * message boxes and records the ones it saw, and m_applied records what applying delivered. The
 * tests compare the widgets' texts and editor->settings() with presetSettings. QtTest runs the
 * slots in their declaration order, so the slots that switch to the test catalogue come last.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "tests/presets/ZuEditDialogTest.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMessageLines.h"

namespace {

// The colour an editable list's style sheet takes while its text cannot be parsed. typedTexts
// checks whether it is present.
const QString InvalidTint = QStringLiteral("#f7dcb9");

} // namespace

// The conversion settings editor on the offscreen platform: loading a record into its
// lists, the change marker, typed values and their validation, closing with and without
// applying and the language switch. Its preset actions are tst_conversionsettingseditdialogpresets.
class TestConversionSettingsEditDialog : public ZuEditDialogTest
{
    Q_OBJECT
private slots:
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

    // These switch to the small test catalogue, which stays until the end.
    void grabOfTheEditor();
    void videoPathsWithTheTestCatalogue();
    void storedCodecKeepsItsFrameRate();
    void h263ResolutionsAreFixed();
    void typedTexts_data();
    void typedTexts();
};

// Opens the mp3 preset with the product's catalogue and checks each list, then checks that the
// record equals the preset, so nothing counts as changed.
void TestConversionSettingsEditDialog::loadsTheMp3Preset()
{
    Editor *editor = open(Mp3Preset);
    QCOMPARE(editor->windowTitle(), QString("Conversion settings"));
    QCOMPARE(box(editor, "preset")->count(), 1);
    QCOMPARE(box(editor, "preset")->currentText(), Mp3Preset);
    QCOMPARE(editor->presetName(), Mp3Preset);
    QVERIFY(!box(editor, "preset")->itemIcon(0).isNull());
    // The output format entry begins with the format name followed by a space.
    QCOMPARE(box(editor, "output_formats")->currentText().left(4), QString("mp3 "));
    // Entry 0 is "automatic", entry 1 the format's own extension. The label beside the list shows
    // what "automatic" resolves to.
    QCOMPARE(box(editor, "file_extensions")->currentText(), QString("automatic"));
    QCOMPARE(box(editor, "file_extensions")->itemText(1), QString("*.mp3"));
    QCOMPARE(child<QLabel>(editor, "file_extensions_extra")->text(), QString("= *.mp3"));
    QCOMPARE(box(editor, "audio_codec")->currentText(), QString("mp3 (Default)"));
    QCOMPARE(box(editor, "audio_sample_rate")->currentText(), QString("44100 Hz"));
    QCOMPARE(box(editor, "audio_bitrate")->currentText(), QString("128 Kbps"));
    QCOMPARE(box(editor, "audio_channels")->currentText(), QString("stereo (2 channels)"));
    // The channel entry holds the layout bits as its item data, 3 for the stereo entry.
    QCOMPARE(box(editor, "audio_channels")->currentData().toULongLong(), quint64(3));
    QCOMPARE(child<QComboBox>(editor, "audio_mode")->currentIndex(), 0);
    // The product's catalogue has audio codecs only.
    for (const char *name : {"groupbox_video", "groupbox_subtitle"}) {
        QVERIFY2(!child<QWidget>(editor, name)->isEnabled(), name);
    }
    for (const char *name : {"video_mode", "video_codec", "video_resolution", "video_frame_rate",
                             "video_bitrate", "video_aspect_ratio", "subtitle_mode", "subtitle_codec"}) {
        // The lists inside the disabled groups have no selection at all.
        QVERIFY2(child<QComboBox>(editor, name)->currentIndex() == -1, name);
    }
    QVERIFY(child<QWidget>(editor, "groupbox_audio")->isEnabled());
    // Only the audio tab remains because the catalogue offers no video or subtitle codecs.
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
    // Any captured warning line is joined into the failure message.
    const ZuTestMessageLines warnings("QMetaObject::connectSlotsByName");
    open(Mp3Preset);
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
}

// The preset is stored without a codec name. The editor selects the format default "mp3", so its
// record differs from the preset and the " *" marker shows at once.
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
    // The preset is removed again so that later tests see the database unchanged.
    QVERIFY(database->removePreset("No codec", true));
}

// Values that no list entry stands for: bit rate 200 is shown as an added entry at index 0 and
// kept. Sample rate 12345 falls back to "Automatic", which the record stores as -2.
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

// With the DTS preset the channel list holds only "Automatic" and "Keep original", and "Keep
// original" is stored as -1.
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

// Without a preset name or a record, the preset box shows only the marker and the first format of
// the catalogue is chosen.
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
    // An unknown preset with an unknown format shows this error text with the marker and still
    // falls back to the first format.
    QCOMPARE(box(second, "preset")->currentText(), QString(">>>ERROR<<< *"));
    QCOMPARE(second->settings().DstFormatName, first);
}

// In the test catalogue matroska holds all three kinds, so every group is enabled.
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
    // 23.5 is not a listed rate; the editable list shows it as text and the record keeps it
    // exactly.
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

    // A stored frame rate of 0 is shown as "Automatic" and written back as -2.0.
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
    // Without "(Default)", mpeg4 is not the default codec of 3gp, yet it is the one selected.
    QCOMPARE(box(editor, "video_codec")->currentText(), QString("mpeg4"));
    QCOMPARE(box(editor, "video_frame_rate")->currentText(), QString("23.5 fps"));
    QCOMPARE(editor->settings().DstVideoFrameRate, 23.5);
}

// 3gp's first codec, h263, accepts a fixed list of seven resolutions and fixed frame rates, so
// neither list is editable.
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

// A list change updates the record at once, but the marker waits until settle() runs the pending
// check. Going back to the old entry clears the marker again.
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
    // The format list's item data is the format's index in the catalogue, so the index of "wav" is
    // found there first.
    const int wav = formats->findData(
        int(std::find_if(ZuApplication::instance()->ffCatalog()->formats().cbegin(),
                         ZuApplication::instance()->ffCatalog()->formats().cend(),
                         [](const ZuFFHelper::ZuFFFormatInfo &p_format) { return p_format.name == "wav"; }) -
            ZuApplication::instance()->ffCatalog()->formats().cbegin()));
    QVERIFY(wav >= 0);
    // Choosing another format drops the preset name and takes wav's own codec and extension. The
    // marker appears only after settle().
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

// The editor is created and shown directly, without settling, so its change check is still
// pending.
void TestConversionSettingsEditDialog::closeRefusedWhileTheCheckIsPending()
{
    const Settings settings = presetSettings(Mp3Preset);
    QPointer<Editor> editor = new Editor(nullptr, false, Mp3Preset, &settings);
    track(editor);
    editor->show();
    QVERIFY(editor->isChangeCheckPending());
    button(editor, "close")->click();
    QCoreApplication::processEvents();
    // Deferred deletes are run so that the QPointer would turn null if the editor had closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    settle(editor);
    // Unchanged: closes without a question.
    button(editor, "close")->click();
    // Unchanged after settle(), the editor closes without asking and applies nothing.
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 0);
}

// Columns: the list to type into, the text, whether it parses, and the value the record is
// expected to hold then. Unparsable text leaves the previous value, such as 128, 1920x1080 or 25.
// "keep ORIGINAL" and "AutoMatic" are read without regard to case, giving -1:-1 and -2, while a
// capital X and a zero rate are rejected.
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

// The starting values match list entries, so a rejected text visibly keeps them.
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
    // Without a completer, typed text is not completed into an existing entry.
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
    // Return in the line edit would insert the text as a new entry in a plain editable combo box;
    // the count must stay the same.
    QTest::keyClick(target->lineEdit(), Qt::Key_Return);
    QCOMPARE(target->count(), count);
    if (!parses) {
        // Choosing an entry again removes the tint.
        target->setCurrentIndex(2);
        QVERIFY(!target->styleSheet().contains(InvalidTint));
    }
}

// The typed bit rate is rejected and 128 stays. Applying shows one error box, answered Ok; the
// editor stays open and nothing is applied.
void TestConversionSettingsEditDialog::applyWithInvalidTextKeepsTheWindow()
{
    QPointer<Editor> editor = open(Mp3Preset);
    box(editor, "audio_bitrate")->setEditText("abc");
    QCOMPARE(editor->settings().DstAudioBitrate, 128);
    m_answerer->answerMessageBox(QMessageBox::Ok);
    button(editor, "apply")->click();
    // QTRY waits until the queued answer has been used by the box.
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

// Apply to all is enabled first so its button can be clicked. m_applied records which button was
// used and the preset name.
void TestConversionSettingsEditDialog::applyAndApplyToAll()
{
    QFETCH(QString, button);
    QFETCH(bool, toAll);
    QPointer<Editor> editor = open(Mp3Preset);
    editor->setApplyToAllEnabled(true);
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "256 Kbps"));
    settle(editor);
    // The body writes this->button because the fetched QString named button hides the fixture's
    // member function.
    this->button(editor, qPrintable(button))->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 1);
    QCOMPARE(m_applied.toAll, toAll);
    QCOMPARE(m_applied.presetName, Mp3Preset);
    QCOMPARE(m_applied.settings.DstAudioBitrate, 256);
    QCOMPARE(m_applied.settings.DstFormatName, QString("mp3"));
}

// Columns: the answer to the close question, whether an invalid text is typed, whether the window
// closes, and how many times apply was delivered.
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
        // The invalid text is typed after choosing an entry, so the record holds 320 while the
        // text cannot be parsed.
        bitrates->setEditText("fast");
    }
    settle(editor);
    m_answerer->answerMessageBox(QMessageBox::StandardButton(answer));
    // With invalid text, Yes tries to apply and fails validation. A second answer, Ok, serves the
    // error box, and the window stays.
    if (invalidText) {
        m_answerer->answerMessageBox(QMessageBox::Ok);
    }
    button(editor, "close")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    // The first box seen is always the question, whether or not an error box follows it.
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

// Escape leads to the same question as the close button. Cancel keeps the window open.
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
    // The third argument opens the editor read only. The editor opened just before stays open
    // alongside it.
    QPointer<Editor> editor = open(Mp3Preset, &settings, true);
    QVERIFY(editor->isReadOnly());
    QCOMPARE(editor->windowTitle(), QString("Conversion settings (read only)"));
    for (const char *name : {"apply", "apply_to_all", "preset_save", "preset_delete"}) {
        QVERIFY2(!button(editor, name)->isEnabled(), name);
    }
    // In read-only mode even setApplyToAllEnabled leaves the button disabled.
    editor->setApplyToAllEnabled(true);
    QVERIFY(!button(editor, "apply_to_all")->isEnabled());
    ZuComboBox *bitrates = box(editor, "audio_bitrate");
    bitrates->setCurrentIndex(rowOf(bitrates, "320 Kbps"));
    settle(editor);
    QVERIFY(editor->isChanged());
    // Although the record changed, a read-only editor closes without any question and applies
    // nothing.
    button(editor, "close")->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 0);
    QVERIFY(m_answerer->seen().isEmpty());
}

// Apply-to-selected mode changes the label of the apply button and gives it an icon; leaving the
// mode restores "Accept".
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

// The preset "Mine" carries a German name. A sample rate of -2 differs from the mp3 preset, so the
// marker shows before the switch.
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
    // After the switch the preset box shows the translated name. Its marker returns only once
    // settle() runs the check again.
    QCOMPARE(box(editor, "preset")->currentText(), QString("Meins"));
    QCOMPARE(box(editor, "audio_sample_rate")->itemText(0), QString("Automatisch"));
    QCOMPARE(box(editor, "audio_sample_rate")->itemText(1), QString("Original beibehalten"));
    QCOMPARE(box(editor, "audio_sample_rate")->currentText(), QString("Automatisch"));
    QCOMPARE(box(editor, "file_extensions")->itemText(0), QString("automatisch"));
    QCOMPARE(box(editor, "audio_codec")->currentText(), QString("mp3 (Standard)"));
    QCOMPARE(editor->windowTitle(), QString("Konvertierungseinstellungen"));
    QCOMPARE(button(editor, "apply")->text(), QString("Auf Auswahl"));
    // The switch refills the lists with translated texts but keeps the record's value.
    QCOMPARE(editor->settings().DstAudioSampleRate, -2);
    settle(editor);
    QCOMPARE(box(editor, "preset")->currentText(), QString("Meins *"));
    QVERIFY(app->presetDatabase()->removePreset("Mine", true));
}

// The caller's record is deleted right after opening. Later comparisons and applying still work,
// so the editor keeps no use of that pointer.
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
    // Returning to 128 Kbps makes the record equal to the preset again. What is applied is the
    // preset unchanged.
    QVERIFY(!editor->isChanged());
    button(editor, "apply")->click();
    QTRY_VERIFY(!editor);
    QCOMPARE(m_applied.count, 1);
    QCOMPARE(m_applied.settings, presetSettings(Mp3Preset));
}

void TestConversionSettingsEditDialog::grabOfTheEditor()
{
    Editor *editor = open(Mp3Preset);
    // The saved grab must give a non-empty result, once for the audio-only editor and once for the
    // video editor.
    QVERIFY(!ZuTestGrab::save(editor, "mp3").isEmpty());
    useTestCatalogue();
    Settings settings;
    settings.DstFormatName = "matroska";
    settings.DstVideoCodecName = "mpeg4";
    settings.DstVideoFrameRate = 23.5;
    settings.DstAudioBitrate = 200;
    Editor *video = open(QString(), &settings);
    // "lots" is not a valid bit rate, so the second grab shows the list with the invalid tint.
    box(video, "video_bitrate")->setEditText("lots");
    QVERIFY(!ZuTestGrab::save(video, "video").isEmpty());
}

KELVARO_TEST_MAIN(TestConversionSettingsEditDialog)
#include "tst_conversionsettingseditdialog.moc"
