/*
 * Exercises the video editing dialog against generated media: the form's named widgets, classes,
 * ranges and item texts; a window sized by its layout, centred and growing with visible pages;
 * which tool page and buttons a given media and wished page get; the media tree with Prev and Next
 * over it; the question asked when unapplied changes would be lost on switching or closing; Apply
 * to all; and behaviour before and after both players report playing. A message handler counts
 * logged filter lines and connect-by-name warnings, zeroed after each case, and ZuModalAnswerer
 * answers the modal question and records what it saw.
 */
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"
#include "widgets/ZuMessagePopup.h"
#include "widgets/ZuSlider.h"

namespace {

// Start of the log line the dialog writes each time it builds the output preview filter.
const char *const kFilterLinePrefix = "Output preview video filter:";

// Counts the filter lines the dialog logs and the warnings of the form's connections.
struct LogWatch
{
    static int filterLines;
    static QStringList slotWarnings;
    static QtMessageHandler previous;
    // Counts matching messages, then passes every message on to the handler that was active
    // before, so output still appears as usual.
    static void handler(QtMsgType p_type, const QMessageLogContext &p_context, const QString &p_text)
    {
        if (p_text.startsWith(kFilterLinePrefix)) {
            ++filterLines;
        }
        // Qt's connect-by-name prints this text when a slot named after a child object and signal
        // finds no matching signal.
        if (p_text.contains("No matching signal")) {
            slotWarnings << p_text;
        }
        previous(p_type, p_context, p_text);
    }
};
int LogWatch::filterLines = 0;
QStringList LogWatch::slotWarnings;
QtMessageHandler LogWatch::previous = nullptr;

// Recursive findChild by object name; null when no child of that name and type exists.
template <typename T> T *child(QWidget *p_dialog, const char *p_name)
{
    return p_dialog->findChild<T *>(p_name);
}

// Counts ZuMessagePopup children, the notices looked for after Apply, Apply to all and Reset all
// below.
int popupCount(QWidget *p_dialog)
{
    return p_dialog->findChildren<ZuMessagePopup *>().size();
}

} // namespace

class TestVideoEditingDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void formObjects_data();
    void formObjects();
    void formRangesAndItems();
    void formConnectsEverySlot();
    void windowFollowsThePage();
    void pageRule_data();
    void pageRule();
    void tree();
    void prevAndNext();
    void selectingAGroupShowsNoPage();
    void changeQuestionOnSwitch_data();
    void changeQuestionOnSwitch();
    void changeQuestionOnClose_data();
    void changeQuestionOnClose();
    void noQuestionWithoutChanges();
    void enterInASpinBoxSwitchesNoPage();
    void applyToAll_data();
    void applyToAll();
    void beforeThePlayersRun();
    void afterBothPlayersReport();
    void zeroLengthMediaNeverSeeks();

private:
    ZuMedia *makeMedia(const QString &p_file);
    // Opens the dialog on a list holding the media, its record carrying a brightness.
    std::unique_ptr<ZuVideoEditingDialog> openWithChange(ZuMediaList *p_list, ZuMedia **p_media);
    void reportBothPlayed(ZuVideoEditingDialog *p_dialog);

    // Holds every generated media file for all cases.
    QTemporaryDir m_dir;
};

// Installs the message handler, then generates five two-second or still files: a 320x240 video
// with sound, a 160x120 silent video, the same without a file extension, a tone, and a 64x48
// picture.
void TestVideoEditingDialog::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    // The catalog supplies lists such as the aspect ratios counted in formRangesAndItems.
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // The old handler is kept so LogWatch::handler can hand each message on.
    LogWatch::previous = qInstallMessageHandler(&LogWatch::handler);
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("big.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=2:s=320x240:r=25", "-f", "lavfi", "-i",
                                   "sine=d=2", "-c:v", "mpeg4", "-c:a", "mp3"}));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("small.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=2:s=160x120:r=25", "-c:v", "mpeg4"}));
    // With no extension the container has to be named with -f.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("plain"), {"-f", "lavfi", "-i", "testsrc=d=2:s=160x120:r=25",
                                                            "-c:v", "mpeg4", "-f", "matroska"}));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tone.mka"), 2));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("still.png"),
                                  {"-f", "lavfi", "-i", "testsrc=s=64x48", "-frames:v", "1"}));
}

void TestVideoEditingDialog::cleanup()
{
    LogWatch::filterLines = 0;
    LogWatch::slotWarnings.clear();
}

// Probes a file from the temporary folder; null if the probe fails, which every caller checks.
ZuMedia *TestVideoEditingDialog::makeMedia(const QString &p_file)
{
    return ZuTestCatalog::probeWithVideoTarget(m_dir.filePath(p_file));
}

// Both players must report playing before the dialog enables playback controls and builds preview
// filters, as beforeThePlayersRun and afterBothPlayersReport check.
void TestVideoEditingDialog::reportBothPlayed(ZuVideoEditingDialog *p_dialog)
{
    emit child<ZuFFVideoPlayerWidget>(p_dialog, "video_player_src")->sMediaPlayed();
    emit child<ZuFFVideoPlayerWidget>(p_dialog, "video_player_dst")->sMediaPlayed();
}

std::unique_ptr<ZuVideoEditingDialog> TestVideoEditingDialog::openWithChange(ZuMediaList *p_list,
                                                                             ZuMedia **p_media)
{
    ZuMedia *first = makeMedia("big.mkv");
    ZuMedia *second = makeMedia("small.mkv");
    // Null tells the caller a probe failed; the caller's QVERIFY then stops the case.
    if (!first || !second) {
        return nullptr;
    }
    ZuVideoEditingSettings record = first->videoEditingSettings();
    // Brightness 50 on the -100..100 range, written into the first media's record before the
    // dialog opens.
    record.setBrightnessFromRange(50, -100, 100);
    first->setVideoEditingSettings(record, false, false);
    p_list->insertItem(first, -1);
    p_list->insertItem(second, -1);
    *p_media = first;
    // Page 3 is the effects page, so the brightness change is on show.
    auto dialog = std::make_unique<ZuVideoEditingDialog>(nullptr, first, 3, p_list);
    // Reset all makes the working copy differ from the media's record.
    reportBothPlayed(dialog.get());
    child<QPushButton>(dialog.get(), "category_settings_reset_all")->click();
    return dialog;
}

// One row per named child with the exact class it must have: 25 push buttons first, then spin
// boxes, sliders, check boxes, radio buttons, combo boxes, line edits, the tree, custom sliders,
// players, labels and plain widgets.
void TestVideoEditingDialog::formObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QStringList buttons = {"tool_edit_crop",
                                 "tool_edit_rotate_mirror",
                                 "tool_edit_effect",
                                 "tool_edit_enhance",
                                 "tool_edit_watermark",
                                 "tool_edit_3d",
                                 "prev",
                                 "play",
                                 "pause",
                                 "next_frame",
                                 "stop",
                                 "next",
                                 "audio",
                                 "category_settings_reset",
                                 "category_settings_reset_all",
                                 "apply",
                                 "apply_to_all",
                                 "close",
                                 "rotate_90_cw",
                                 "rotate_90_ccw",
                                 "mirror_hori",
                                 "mirror_verti",
                                 "watermark_text_font",
                                 "watermark_text_color",
                                 "watermark_image_browse"};
    for (const QString &name : buttons) {
        QTest::newRow(qPrintable(name)) << name << "QPushButton";
    }
    for (const char *name :
         {"cutout_x", "cutout_y", "cutout_width", "cutout_height", "effects_brightness_spin",
          "effects_contrast_spin", "effects_saturation_spin", "effects_hue_spin", "effects_volume_spin",
          "watermark_x", "watermark_y", "watermark_width", "watermark_height", "watermark_alpha_spin",
          "stereo3d_depth_spin"}) {
        QTest::newRow(name) << QString(name) << "QSpinBox";
    }
    for (const char *name :
         {"effects_brightness_slider", "effects_contrast_slider", "effects_saturation_slider",
          "effects_hue_slider", "effects_volume_slider", "watermark_alpha_slider", "stereo3d_depth_slider"}) {
        QTest::newRow(name) << QString(name) << "QSlider";
    }
    for (const char *name : {"cutout_aspect_ratio_preserve", "cutout_zoom_can_grow", "effects_deinterlace",
                             "enhance_sharpen", "enhance_optimize_brightness_contrast", "enhance_denoise",
                             "enhance_deshake", "watermark_enable", "stereo3d_enable", "stereo3d_flipped"}) {
        QTest::newRow(name) << QString(name) << "QCheckBox";
    }
    for (const char *name :
         {"watermark_text", "watermark_image", "stereo3d_anaglyph", "stereo3d_split", "stereo3d_special",
          "stereo3d_side_by_side_half", "stereo3d_side_by_side_full", "stereo3d_above_below_half",
          "stereo3d_above_below_full", "stereo3d_alternating_frames", "stereo3d_interleave_rows",
          "stereo3d_interleave_columns", "stereo3d_checkerboard"}) {
        QTest::newRow(name) << QString(name) << "QRadioButton";
    }
    for (const char *name : {"cutout_aspect_ratio", "cutout_zoom_mode", "stereo3d_anaglyph_type"}) {
        QTest::newRow(name) << QString(name) << "QComboBox";
    }
    QTest::newRow("watermark_text_edit") << "watermark_text_edit"
                                         << "QLineEdit";
    QTest::newRow("watermark_image_edit") << "watermark_image_edit"
                                          << "QLineEdit";
    QTest::newRow("media_tree_list") << "media_tree_list"
                                     << "QTreeWidget";
    QTest::newRow("position") << "position"
                              << "ZuSlider";
    QTest::newRow("volume") << "volume"
                            << "ZuSlider";
    for (const char *name : {"video_player_src", "video_player_dst", "video_player_dst_watermark"}) {
        QTest::newRow(name) << QString(name) << "ZuFFVideoPlayerWidget";
    }
    for (const char *name : {"current", "end", "infos", "video_player_dst_fake_enhance_img",
                             "video_player_dst_fake_enhance_headline", "enhance_sharpen_description"}) {
        QTest::newRow(name) << QString(name) << "QLabel";
    }
    for (const char *name :
         {"settings_empty", "settings_crop_zoom", "settings_rotate_mirror", "settings_effects",
          "settings_enhance", "settings_watermark", "settings_stereo3d", "settings_watermark_sub",
          "settings_stereo3d_sub", "video_player_views", "video_player_area_src", "video_player_area_dst",
          "video_player_view_src", "video_player_view_dst", "video_player_controls",
          "video_player_dst_fake_enhance"}) {
        QTest::newRow(name) << QString(name) << "QWidget";
    }
}

void TestVideoEditingDialog::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // No media, page 0 and no list, so the form must exist on its own; the class name is compared
    // exactly, so a subclass under the same name fails.
    ZuVideoEditingDialog dialog(nullptr, nullptr, 0, nullptr);
    QObject *object = dialog.findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name + " is missing"));
    QCOMPARE(QString(object->metaObject()->className()), className);
}

void TestVideoEditingDialog::formRangesAndItems()
{
    ZuVideoEditingDialog dialog(nullptr, nullptr, 0, nullptr);
    struct Range
    {
        const char *name;
        int minimum, maximum, value, pageStep;
    };
    // Each row gives name, minimum, maximum, value and page step; every slider also steps by 1.
    // The main volume slider starts at 99 times the saved volume, truncated: a saved 0.5 gives 49.
    const Range sliders[] = {
        {"effects_brightness_slider", -100, 100, 0, 10},
        {"effects_contrast_slider", -100, 100, 0, 10},
        {"effects_saturation_slider", -100, 100, 0, 10},
        {"effects_hue_slider", -100, 100, 0, 10},
        {"effects_volume_slider", 0, 200, 100, 10},
        {"watermark_alpha_slider", 0, 100, 0, 10},
        {"stereo3d_depth_slider", 0, 64, 0, 5},
        {"position", 0, 1000, 0, 10},
        {"volume", 0, 99, int(99 * ZuApplication::instance()->settings()->audioVolume()), 10}};
    for (const Range &range : sliders) {
        auto *slider = child<QSlider>(&dialog, range.name);
        QVERIFY2(slider, range.name);
        QCOMPARE(slider->minimum(), range.minimum);
        QCOMPARE(slider->maximum(), range.maximum);
        QCOMPARE(slider->value(), range.value);
        QCOMPARE(slider->pageStep(), range.pageStep);
        QCOMPARE(slider->singleStep(), 1);
    }
    // Spin rows reuse Range with the page step left unchecked; with no media the cutout and
    // watermark size boxes top out at 99.
    const Range spins[] = {{"effects_brightness_spin", -100, 100, 0, 0},
                           {"effects_hue_spin", -100, 100, 0, 0},
                           {"effects_volume_spin", 0, 200, 100, 0},
                           {"watermark_alpha_spin", 0, 100, 0, 0},
                           {"stereo3d_depth_spin", 0, 64, 0, 0},
                           {"cutout_x", 0, 99, 0, 0},
                           {"cutout_height", 0, 99, 0, 0},
                           {"watermark_width", 0, 99, 0, 0}};
    for (const Range &range : spins) {
        auto *spin = child<QSpinBox>(&dialog, range.name);
        QVERIFY2(spin, range.name);
        QCOMPARE(spin->minimum(), range.minimum);
        QCOMPARE(spin->maximum(), range.maximum);
        QCOMPARE(spin->value(), range.value);
    }
    QCOMPARE(child<QSpinBox>(&dialog, "effects_volume_spin")->suffix(), QString("%"));
    QCOMPARE(child<QComboBox>(&dialog, "cutout_zoom_mode")->count(), 4);
    QCOMPARE(child<QComboBox>(&dialog, "cutout_zoom_mode")->itemText(2), QString("Pan & Scan"));
    QCOMPARE(child<QComboBox>(&dialog, "stereo3d_anaglyph_type")->count(), 14);
    QCOMPARE(child<QComboBox>(&dialog, "stereo3d_anaglyph_type")->itemText(13),
             QString("Red/Green (monochrome)"));
    // The ratio list: the two ratio sources, then the application's ratios.
    QCOMPARE(child<QComboBox>(&dialog, "cutout_aspect_ratio")->count(),
             2 + ZuApplication::instance()->ffCatalog()->aspectRatios().size());
    // The first ratio entry carries the data value -2.
    QCOMPARE(child<QComboBox>(&dialog, "cutout_aspect_ratio")->itemData(0).toInt(), -2);
    QCOMPARE(child<QLineEdit>(&dialog, "watermark_text_edit")->maxLength(), 200);
    QVERIFY(child<QLineEdit>(&dialog, "watermark_image_edit")->isReadOnly());
    // A doubled ampersand shows a single & instead of marking a shortcut.
    QCOMPARE(child<QPushButton>(&dialog, "tool_edit_crop")->text(), QString("Crop && Zoom"));
    QVERIFY(child<QPushButton>(&dialog, "audio")->isCheckable());
    QCOMPARE(dialog.windowTitle(), QString("Edit"));
    // No button is default or auto-default, so Return in a field clicks none;
    // enterInASpinBoxSwitchesNoPage checks the effect.
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
    }
}

void TestVideoEditingDialog::formConnectsEverySlot()
{
    ZuMediaList list(nullptr);
    ZuMedia *media = makeMedia("big.mkv");
    QVERIFY(media);
    list.insertItem(media, -1);
    // Building with a loaded media on page 1 runs the connect-by-name step, whose warnings
    // LogWatch gathers during construction.
    ZuVideoEditingDialog dialog(nullptr, media, 1, &list);
    QVERIFY2(LogWatch::slotWarnings.isEmpty(), qPrintable(LogWatch::slotWarnings.join('\n')));
}

void TestVideoEditingDialog::windowFollowsThePage()
{
    ZuVideoEditingDialog dialog(nullptr, nullptr, 0, nullptr);
    // SetFixedSize keeps the window at its layout's size hint and stops the user resizing it.
    QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The user cannot resize: the window's least and greatest sizes are one.
    QTRY_COMPARE(dialog.width(), dialog.sizeHint().width());
    QTRY_COMPARE(dialog.minimumSize(), dialog.maximumSize());
    QTRY_COMPARE(dialog.size(), dialog.minimumSize());
    const QSize shown = dialog.size();
    // Centred on the available area of the screen (the primary one, as it has no parent).
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // For an available area 1920 wide from x 0 and a window 800 wide, x is (1920 - 800) / 2 = 560;
    // y follows the same rule with heights.
    QTRY_COMPARE(dialog.pos(), QPoint(available.left() + (available.width() - shown.width()) / 2,
                                      available.top() + (available.height() - shown.height()) / 2));
    // A manual resize does not stick; the layout restores the shown size.
    dialog.resize(shown.width() + 200, shown.height() + 50);
    QTRY_COMPARE(dialog.size(), shown);

    // Three more pages standing beside the first widen the window by their widths and spacings.
    QWidget *pages = child<QWidget>(&dialog, "category_settings");
    // category_settings holds the tool pages side by side; its hint is measured before more pages
    // are shown.
    const int pagesWidth = pages->sizeHint().width();
    int added = 0;
    for (const char *page : {"settings_effects", "settings_enhance", "settings_watermark"}) {
        QWidget *shownPage = child<QWidget>(&dialog, page);
        // At least the form's width; wider where the page's texts need it.
        QVERIFY(shownPage->minimumWidth() >= 250);
        QCOMPARE(shownPage->maximumWidth(), shownPage->minimumWidth());
        // Each extra page adds its own width plus 5 px of spacing; three 250 px pages would add
        // 765.
        added += shownPage->minimumWidth() + 5;
        shownPage->setVisible(true);
    }
    QTRY_COMPARE(pages->sizeHint().width(), pagesWidth + added);
    QTRY_COMPARE(dialog.width(), dialog.sizeHint().width());
    QTRY_VERIFY(dialog.width() > shown.width() + 250);
    for (const char *page : {"settings_effects", "settings_enhance", "settings_watermark"}) {
        child<QWidget>(&dialog, page)->setVisible(false);
    }
    // Hiding the extra pages returns the window to its first size.
    QTRY_COMPARE(dialog.size(), shown);
    ZuTestGrab::save(&dialog, "empty");
}

// 21 rows, each wished page 0 to 6 for no media, audio and video. No media gives page 0 and no
// tool button; audio gets page 3 with only its button; video gets the wished page, 0 becoming 1,
// with all six buttons.
void TestVideoEditingDialog::pageRule_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("wished");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("enabledButtons");
    const QList<int> all = {1, 2, 3, 4, 5, 6};
    for (int wished = 0; wished <= 6; ++wished) {
        QTest::addRow("no media, %d", wished) << QString() << wished << 0 << QList<int>();
        QTest::addRow("audio, %d", wished) << "tone.mka" << wished << 3 << QList<int>{3};
        QTest::addRow("video, %d", wished) << "big.mkv" << wished << (wished ? wished : 1) << all;
    }
}

void TestVideoEditingDialog::pageRule()
{
    QFETCH(QString, file);
    QFETCH(int, wished);
    QFETCH(int, shown);
    QFETCH(QList<int>, enabledButtons);
    ZuMediaList list(nullptr);
    ZuMedia *media = nullptr;
    // An empty file name stands for no media and leaves the list empty.
    if (!file.isEmpty()) {
        media = makeMedia(file);
        QVERIFY(media);
        list.insertItem(media, -1);
    }
    ZuVideoEditingDialog dialog(nullptr, media, wished, &list);
    QCOMPARE(dialog.currentToolPage(), shown);
    const char *const pages[] = {"settings_empty",   "settings_crop_zoom", "settings_rotate_mirror",
                                 "settings_effects", "settings_enhance",   "settings_watermark",
                                 "settings_stereo3d"};
    const char *const buttons[] = {nullptr,
                                   "tool_edit_crop",
                                   "tool_edit_rotate_mirror",
                                   "tool_edit_effect",
                                   "tool_edit_enhance",
                                   "tool_edit_watermark",
                                   "tool_edit_3d"};
    // Each page is visible and enabled only when shown, and its button checked only then; page 0,
    // the empty page, has no button, so buttons[0] is null and skipped.
    for (int page = 0; page <= 6; ++page) {
        QWidget *widget = child<QWidget>(&dialog, pages[page]);
        QCOMPARE(widget->isVisibleTo(&dialog), page == shown);
        QCOMPARE(widget->isEnabled(), page == shown);
        if (page > 0) {
            auto *button = child<QPushButton>(&dialog, buttons[page]);
            QCOMPARE(button->isEnabled(), enabledButtons.contains(page));
            QCOMPARE(button->isChecked(), page == shown);
        }
    }
}

void TestVideoEditingDialog::tree()
{
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    ZuMedia *plain = makeMedia("plain");
    ZuMedia *tone = makeMedia("tone.mka");
    QVERIFY(big && plain && tone);
    // Only big gets a preview image, so only its row must carry an icon.
    big->setPreviewImage(new QImage(64, 48, QImage::Format_RGB32));
    // A cut group with two clones of big, shown as the third top-level row with two children.
    auto *group = new ZuMediaGroup("big_cuts", MediaGroupCut, true);
    group->childList().insertItem(big->clone(false), -1);
    group->childList().insertItem(big->clone(false), -1);
    list.insertItem(big, -1);
    list.insertItem(plain, -1);
    list.insertItem(group, -1);
    list.insertItem(tone, -1);

    ZuVideoEditingDialog dialog(nullptr, plain, 1, &list);
    auto *tree = child<QTreeWidget>(&dialog, "media_tree_list");
    // Group children do not count as top-level rows.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QVERIFY(!tree->topLevelItem(0)->icon(0).isNull());
    QCOMPARE(tree->iconSize(), QSize(32, 32));
    const QStringList texts = {"big.mkv", "plain", "big_cuts", "tone.mka"};
    for (int i = 0; i < 4; ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        QCOMPARE(item->text(0), texts[i]);
        QCOMPARE(item->toolTip(0), texts[i]);
        QVERIFY(item->isExpanded());
        QCOMPARE(item->sizeHint(0), QSize(0, 32));
        // Each row's UserRole holds a pointer to its list item, the group's row included.
        const auto *listItem = static_cast<ZuMediaListItem *>(item->data(0, Qt::UserRole).value<void *>());
        QCOMPARE(listItem, list.itemAt(i));
        QCOMPARE(item->icon(0).isNull(), !listItem->hasPreviewImage());
    }
    QTreeWidgetItem *groupItem = tree->topLevelItem(2);
    QCOMPARE(groupItem->childCount(), 2);
    QCOMPARE(groupItem->child(0)->text(0), QString("big.mkv"));
    QCOMPARE(static_cast<ZuMediaListItem *>(groupItem->data(0, Qt::UserRole).value<void *>()),
             static_cast<ZuMediaListItem *>(group));
    // The dialog was opened on plain, so its row is current and the only one selected.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
    QVERIFY(tree->topLevelItem(1)->isSelected());
    QCOMPARE(tree->selectedItems().size(), 1);
}

void TestVideoEditingDialog::prevAndNext()
{
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    ZuMedia *small = makeMedia("small.mkv");
    QVERIFY(big && small);
    auto *group = new ZuMediaGroup("cuts", MediaGroupCut, true);
    group->childList().insertItem(big->clone(false), -1);
    group->childList().insertItem(big->clone(false), -1);
    list.insertItem(big, -1);
    list.insertItem(group, -1);
    list.insertItem(small, -1);

    // Opened on big, the first row, at page 2.
    ZuVideoEditingDialog dialog(nullptr, big, 2, &list);
    auto *tree = child<QTreeWidget>(&dialog, "media_tree_list");
    auto *prev = child<QPushButton>(&dialog, "prev");
    auto *next = child<QPushButton>(&dialog, "next");
    // Prev is off at the first row and Next at the last.
    QVERIFY(!prev->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
    next->click();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(2));
    QVERIFY(prev->isEnabled());
    QVERIFY(!next->isEnabled());
    // The page shown before the switch is kept: the group showed none, so the media opens on
    // the first page.
    QCOMPARE(dialog.currentToolPage(), 1);

    // Inside the group only the siblings count.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QVERIFY(!prev->isEnabled());
    QVERIFY(next->isEnabled());
    // Within the group Next reaches the second child and stops there, and Prev goes back.
    next->click();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(1));
    QVERIFY(prev->isEnabled());
    QVERIFY(!next->isEnabled());
    prev->click();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
}

void TestVideoEditingDialog::selectingAGroupShowsNoPage()
{
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    QVERIFY(big);
    auto *group = new ZuMediaGroup("cuts", MediaGroupCut, true);
    group->childList().insertItem(big->clone(false), -1);
    list.insertItem(big, -1);
    list.insertItem(group, -1);
    // Opened on page 3 with both players reported, so Stop starts out enabled.
    ZuVideoEditingDialog dialog(nullptr, big, 3, &list);
    reportBothPlayed(&dialog);
    QVERIFY(child<QPushButton>(&dialog, "stop")->isEnabled());
    auto *tree = child<QTreeWidget>(&dialog, "media_tree_list");
    // Selecting the group unloads the players, shows the empty page and disables the tool buttons
    // and Stop.
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(dialog.currentToolPage(), 0);
    QVERIFY(child<QWidget>(&dialog, "settings_empty")->isVisibleTo(&dialog));
    QVERIFY(!child<QPushButton>(&dialog, "stop")->isEnabled());
    QVERIFY(!child<QPushButton>(&dialog, "tool_edit_crop")->isEnabled());
    QCOMPARE(child<ZuFFVideoPlayerWidget>(&dialog, "video_player_src")->duration(), 0.0);
    QCOMPARE(child<ZuFFVideoPlayerWidget>(&dialog, "video_player_dst")->duration(), 0.0);
}

void TestVideoEditingDialog::changeQuestionOnSwitch_data()
{
    // Rows give the answer, whether the working copy reaches the media's record, and whether the
    // tree moves to the next media.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("switched");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("No") << int(QMessageBox::No) << false << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false;
}

void TestVideoEditingDialog::changeQuestionOnSwitch()
{
    QFETCH(int, answer);
    QFETCH(bool, applied);
    QFETCH(bool, switched);
    ZuMediaList list(nullptr);
    ZuMedia *media = nullptr;
    auto dialog = openWithChange(&list, &media);
    QVERIFY(dialog);
    // before still has brightness 50; reset is a freshly reset record, which the reset-all working
    // copy equals.
    const ZuVideoEditingSettings before = media->videoEditingSettings();
    ZuVideoEditingSettings reset;
    reset.reset(media);
    auto *tree = child<QTreeWidget>(dialog.get(), "media_tree_list");

    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::StandardButton(answer));
    // Next with unapplied changes asks once, before switching.
    child<QPushButton>(dialog.get(), "next")->click();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().title, QString("Warning"));
    QCOMPARE(answerer.seen().first().text,
             QString("Some parameters have been changed.\nDo you want to apply the changes?"));
    // Yes writes the working copy into the record; No and Cancel leave brightness 50 in place.
    QCOMPARE(media->videoEditingSettings() == reset, applied);
    QCOMPARE(media->videoEditingSettings() == before, !applied);
    if (switched) {
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
        // The next media opens on the page shown before, 3.
        QCOMPARE(dialog->currentToolPage(), 3);
    } else {
        // On Cancel the first media stays current and selected and Next stays available.
        QTRY_COMPARE(tree->currentItem(), tree->topLevelItem(0));
        QVERIFY(tree->topLevelItem(0)->isSelected());
        QVERIFY(child<QPushButton>(dialog.get(), "next")->isEnabled());
    }
    // Any message box the answerer was not set up for is counted here.
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestVideoEditingDialog::changeQuestionOnClose_data()
{
    // Each answer for both Escape and the Close button: Yes applies and accepts, No rejects
    // without applying, Cancel keeps the dialog open, marked by result -1.
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("result");
    for (bool escape : {false, true}) {
        const char *how = escape ? "Escape" : "Close";
        QTest::addRow("%s, Yes", how) << escape << int(QMessageBox::Yes) << true << int(QDialog::Accepted);
        QTest::addRow("%s, No", how) << escape << int(QMessageBox::No) << false << int(QDialog::Rejected);
        QTest::addRow("%s, Cancel", how) << escape << int(QMessageBox::Cancel) << false << -1;
    }
}

void TestVideoEditingDialog::changeQuestionOnClose()
{
    QFETCH(bool, escape);
    QFETCH(int, answer);
    QFETCH(bool, applied);
    QFETCH(int, result);
    ZuMediaList list(nullptr);
    ZuMedia *media = nullptr;
    auto dialog = openWithChange(&list, &media);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // finished fires with the result code once the dialog closes.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    ZuVideoEditingSettings reset;
    reset.reset(media);

    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::StandardButton(answer));
    if (escape) {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    } else {
        child<QPushButton>(dialog.get(), "close")->click();
    }
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(media->videoEditingSettings() == reset, applied);
    // Cancel: no finished signal and the dialog still shown.
    if (result < 0) {
        QCOMPARE(finished.count(), 0);
        QVERIFY(dialog->isVisible());
    } else {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
    }
}

void TestVideoEditingDialog::noQuestionWithoutChanges()
{
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    ZuMedia *small = makeMedia("small.mkv");
    QVERIFY(big && small);
    list.insertItem(big, -1);
    list.insertItem(small, -1);
    // Without changes, moving to small, reselecting it and pressing Escape closes with Rejected
    // and asks nothing.
    ZuVideoEditingDialog dialog(nullptr, big, 1, &list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);
    // No answer is set; seen() must stay empty.
    ZuModalAnswerer answerer;
    child<QPushButton>(&dialog, "next")->click();
    QCOMPARE(child<QTreeWidget>(&dialog, "media_tree_list")->currentItem()->text(0), QString("small.mkv"));
    // Selecting the shown media again does nothing.
    child<QTreeWidget>(&dialog, "media_tree_list")
        ->setCurrentItem(child<QTreeWidget>(&dialog, "media_tree_list")->topLevelItem(1));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(answerer.seen().isEmpty());
}

void TestVideoEditingDialog::enterInASpinBoxSwitchesNoPage()
{
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    QVERIFY(big);
    list.insertItem(big, -1);
    // Opened on page 3; Return and Enter in a spin box must neither close the dialog nor leave
    // that page.
    ZuVideoEditingDialog dialog(nullptr, big, 3, &list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = child<QSpinBox>(&dialog, "effects_brightness_spin");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Return);
    QTest::keyClick(spin, Qt::Key_Enter);
    QCOMPARE(dialog.currentToolPage(), 3);
    QVERIFY(dialog.isVisible());
}

void TestVideoEditingDialog::applyToAll_data()
{
    QTest::addColumn<QRect>("cutout");
    QTest::addColumn<QRect>("smallCutout");
    // The small frame is 160x120: a 200x180 cutout at (20,10) is cut to 140x110, the room right of
    // and below that corner, and the full 320x240 frame becomes the full 160x120.
    QTest::newRow("larger than the small frame") << QRect(20, 10, 200, 180) << QRect(20, 10, 140, 110);
    QTest::newRow("whole frame") << QRect(0, 0, 320, 240) << QRect(0, 0, 160, 120);
}

void TestVideoEditingDialog::applyToAll()
{
    QFETCH(QRect, cutout);
    QFETCH(QRect, smallCutout);
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    ZuMedia *small = makeMedia("small.mkv");
    QVERIFY(big && small);
    // Free aspect ratio, then size, then position; the QCOMPARE confirms the record holds exactly
    // this cutout before the dialog sees it.
    ZuVideoEditingSettings record;
    record.reset(big);
    record.setCutoutAspectRatioMode(AspectRatioFree, big);
    record.resizeCutoutRect(cutout.size(), big);
    record.moveCutoutRect(cutout.topLeft(), big);
    QCOMPARE(record.cutoutRect(), cutout);
    big->setVideoEditingSettings(record, false, false);
    list.insertItem(big, -1);
    auto *group = new ZuMediaGroup("cuts", MediaGroupCut, true);
    // small sits inside a group, so Apply to all has to reach group children.
    group->childList().insertItem(small, -1);
    list.insertItem(group, -1);

    ZuVideoEditingDialog dialog(nullptr, big, 1, &list);
    child<QPushButton>(&dialog, "apply_to_all")->click();
    // The source media keeps its own cutout unchanged.
    QCOMPARE(big->videoEditingSettings().cutoutRect(), cutout);
    const QRect got = small->videoEditingSettings().cutoutRect();
    // Whatever the row, the copied cutout lies within the small frame; on failure the message
    // prints it.
    QVERIFY2(QRect(0, 0, 160, 120).contains(got),
             qPrintable(QString("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    QCOMPARE(got, smallCutout);
    // One notice after Apply to all.
    QCOMPARE(popupCount(&dialog), 1);
}

void TestVideoEditingDialog::beforeThePlayersRun()
{
    ZuMediaList list(nullptr);
    ZuMedia *big = makeMedia("big.mkv");
    QVERIFY(big);
    ZuVideoEditingSettings record = big->videoEditingSettings();
    record.setBrightnessFromRange(50, -100, 100);
    big->setVideoEditingSettings(record, false, false);
    list.insertItem(big, -1);
    // No player has reported: playback controls and position stay off, the reset buttons change
    // nothing and show no notice, seeking leaves the time label alone, and no preview filter is
    // built.
    ZuVideoEditingDialog dialog(nullptr, big, 3, &list);
    auto *position = child<ZuSlider>(&dialog, "position");
    for (const char *name : {"play", "pause", "next_frame", "stop"}) {
        QVERIFY2(!child<QPushButton>(&dialog, name)->isEnabled(), name);
    }
    QVERIFY(!position->isEnabled());
    child<QPushButton>(&dialog, "category_settings_reset")->click();
    child<QPushButton>(&dialog, "category_settings_reset_all")->click();
    QCOMPARE(popupCount(&dialog), 0);
    // 500 on the 0..1000 slider would be half way through.
    emit position->sliderMoved(500);
    QCOMPARE(child<QLabel>(&dialog, "current")->text(), QString("00:00:00"));
    QCOMPARE(LogWatch::filterLines, 0);

    // Nothing was reset, so the working copy still equals the record and Apply keeps it.
    child<QPushButton>(&dialog, "apply")->click();
    QCOMPARE(popupCount(&dialog), 1);
    QVERIFY(big->videoEditingSettings() == record);
}

void TestVideoEditingDialog::afterBothPlayersReport()
{
    ZuMediaList list(nullptr);
    ZuMedia *media = nullptr;
    auto dialog = openWithChange(&list, &media);
    QVERIFY(dialog);
    // Construction plus Reset all, after both players reported, built the preview filter once and
    // showed one notice.
    QCOMPARE(LogWatch::filterLines, 1);
    QCOMPARE(popupCount(dialog.get()), 1);
    QVERIFY(child<QPushButton>(dialog.get(), "stop")->isEnabled());
    QVERIFY(child<ZuSlider>(dialog.get(), "position")->isEnabled());
    // Reset on the effects page rebuilds the video filter once more.
    child<QPushButton>(dialog.get(), "category_settings_reset")->click();
    QCOMPARE(LogWatch::filterLines, 2);
    // The record stays as it was until Apply.
    ZuVideoEditingSettings reset;
    reset.reset(media);
    // The dialog edits a copy: the record still carries brightness 50.
    QVERIFY(!(media->videoEditingSettings() == reset));
    child<QPushButton>(dialog.get(), "apply")->click();
    QVERIFY(media->videoEditingSettings() == reset);
}

void TestVideoEditingDialog::zeroLengthMediaNeverSeeks()
{
    ZuMediaList list(nullptr);
    ZuMedia *still = makeMedia("still.png");
    QVERIFY(still);
    if (still->duration() > 0) {
        // The probe gives a still picture no length here; keep the case honest.
        QCOMPARE(still->duration(), qint64(0));
    }
    list.insertItem(still, -1);
    ZuVideoEditingDialog dialog(nullptr, still, 1, &list);
    reportBothPlayed(&dialog);
    auto *position = child<ZuSlider>(&dialog, "position");
    // Half way through a zero-length media is still slider position 0 and 00:00:00.
    emit child<ZuFFVideoPlayerWidget>(&dialog, "video_player_dst")->sRelPlayPositionChanged(0.5);
    QCOMPARE(position->sliderPosition(), 0);
    QCOMPARE(child<QLabel>(&dialog, "current")->text(), QString("00:00:00"));
    // Seeking to 700 on a zero-length media leaves the time at zero.
    emit position->sliderMoved(700);
    QCOMPARE(child<QLabel>(&dialog, "current")->text(), QString("00:00:00"));
    child<QPushButton>(&dialog, "stop")->click();
    emit child<ZuFFVideoPlayerWidget>(&dialog, "video_player_dst")->sEndReached();
    // Lets queued events from Stop and end of media run before the dialog is destroyed.
    QTest::qWait(0);
}

KELVARO_TEST_MAIN(TestVideoEditingDialog)
#include "tst_videoeditingdialog.moc"
