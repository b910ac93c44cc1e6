/*
 * Tests the row widget that shows one media list item (a single media or a group) by driving its
 * child widgets, which it finds by object name, and by watching the row's request signals.
 * initTestCase starts the application singleton, gives it a catalog of test formats, points its
 * output folder into a temporary directory and generates every media file the tests later load
 * through probe(). Each test builds its items, constructs a row for one of them and calls
 * bindMediaListItem before checking anything, because the controls are filled only by that call.
 * Tests that depend on real widths, painting or popups show the row and wait for it to be exposed.
 * Tests that change shared application settings (output folder, language) set them back before
 * they end.
 */
#include <memory>
#include <vector>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuAudioStreamInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "presets/ZuConversionSettings.h"
#include "presets/ZuPresetIconFactory.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestPaintedTexts.h"
#include "widgets/ZuAutoTextShorteningLabel.h"

namespace {

// Looks up a descendant by object name. findChild searches recursively by default, so widgets
// nested in the row's inner layouts are found as well. When no child has that name it logs the
// name and returns null, so a renamed child shows up in the log.
template <typename T = QWidget> T *child(QWidget *p_row, const char *p_name)
{
    T *widget = p_row->findChild<T *>(QString::fromLatin1(p_name));
    if (!widget) {
        qWarning() << "no child" << p_name;
    }
    return widget;
}

// isVisibleTo(p_row) asks whether the child would be visible whenever the row is. This lets tests
// that never show the row still check which controls the binding hid.
bool shown(QWidget *p_row, const char *p_name)
{
    return child(p_row, p_name)->isVisibleTo(p_row);
}

// The audio picker's list: the owner of the combo box's model.
QListWidget *trackList(QWidget *p_row)
{
    // A QListWidget owns its own model, so the model's parent is the list that the picker
    // installs. If the combo box still had some other model, qobject_cast would yield null, and
    // entries() copes with that through its loop condition.
    return qobject_cast<QListWidget *>(child<QComboBox>(p_row, "audio_tracks")->model()->parent());
}

// "+name" / "-name" for every entry of the audio picker.
QStringList entries(QWidget *p_row)
{
    // For two.mka with only its first track disabled, the result starts with "-<first
    // description>", "+<second description>". Only Qt::Checked gives "+", so a partially checked
    // entry would read as "-".
    QStringList result;
    QListWidget *list = trackList(p_row);
    for (int i = 0; list && i < list->count(); ++i) {
        result << (list->item(i)->checkState() == Qt::Checked ? "+" : "-") + list->item(i)->text();
    }
    return result;
}

// Types each character as its own key press, so the validator sees every one.
void typeText(QWidget *p_widget, const QString &p_text)
{
    // Key code 0 with the character as text makes QLineEdit insert only the text, with no
    // special-key handling. Because each character arrives on its own, the validator can refuse
    // single characters and apply the length limit one keystroke at a time. A paste through
    // insert() instead reaches it as one block.
    for (const QChar character : p_text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(p_widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(p_widget, &release);
    }
}

QColor pixelAt(QWidget *p_row, const QPoint &p_point)
{
    // grab() renders the widget even when it was never shown. Calling it on every lookup means
    // each check sees the row as painted in its current hover and selection state.
    return p_row->grab().toImage().pixelColor(p_point);
}

// Long enough to need more than the whole list's width.
const QString kLongTitle = QStringLiteral("The Long and Winding Road of an Unusually Verbose Track Title");

// Only the container and audio codec are set. This is enough for a preset to give the destination
// name a ".mp3" extension, and for the preset icon to differ from the icon of an unknown preset.
ZuConversionSettings mp3Target()
{
    ZuConversionSettings settings;
    settings.DstFormatName = "mp3";
    settings.DstAudioCodecName = "mp3";
    return settings;
}

} // namespace

// QTest runs these private slots in declaration order. Each slot ending in _data fills the rows
// for the slot of the same name without that suffix, and that slot then runs once per row.
class TestMediaListItemWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void binding_data();
    void binding();
    void mediaTexts();
    void shortOutputNameShownWhole();
    void namesShareTheRow_data();
    void namesShareTheRow();
    void enableFollowsTheModel();
    void painting();
    void selectRequests();
    void buttonSignals();
    void outputNameValidator_data();
    void outputNameValidator();
    void emptyOutputNameKeepsTheName();
    void longOutputNameSurvivesTheEditor();
    void editsOfALongMadeName_data();
    void editsOfALongMadeName();
    void destinationTooltipFollowsTheOutputFolder();
    void pickerStates_data();
    void pickerStates();
    void pressingEntries();
    void longTrackTitleLeavesThePickerNarrow();
    void wheelLeavesTheChoice();
    void keyboardOpensThePickerWithItsList();
    void addingTrackFiles();
    void cancelledFileDialogKeepsThePicker();
    void rowOutlivingItsItem();
    void germanRetranslatesAndKeepsStreams();
    void grabs();

private:
    // Loads a file from the temporary directory as a media item. On failure it logs the probe
    // error and returns null, which makes the next dereference in the test fail.
    std::unique_ptr<ZuMedia> probe(const QString &p_name) const;

    // Holds the generated media files and the "out" output folder. Everything in it is removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestMediaListItemWidget::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    // Every later call relies on the started application, so a failure here stops the whole test
    // case.
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // mediaTexts expects the destination tooltip under this "out" folder, for example
    // ".../out/tone.mp3".
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    // tone.wav is the file most tests load; mediaTexts expects its duration to read 00:00:02.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tone.wav"), 2));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("extra.mp3"), 1));
    // The extra arguments add a second lavfi sine input and map both inputs into flac. The file
    // therefore holds two audio tracks, which the picker tests rely on.
    QVERIFY(
        ZuTestMedia::sine(m_dir.filePath("two.mka"), 1, 44100, 1,
                          {"-f", "lavfi", "-i", "sine=f=880:d=1", "-map", "0", "-map", "1", "-c:a", "flac"}));
    // A video-only test pattern with no audio track. It gives the 64x48 resolution in mediaTexts
    // and the "Media has no audio tracks." failure in addingTrackFiles.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("silent.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48", "-c:v", "mpeg4"}));
    // Built like two.mka, but its first audio stream carries kLongTitle as its title, so the
    // picker's entry for that track gets very long.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("titled.mka"), 1, 44100, 1,
                              {"-f", "lavfi", "-i", "sine=f=660:d=1", "-map", "0", "-map", "1", "-c:a",
                               "flac", "-metadata:s:a:0", "title=" + kLongTitle}));
    // Same content as tone.wav under a long file name, so namesShareTheRow has a source name that
    // does not fit in half a row.
    QVERIFY(
        QFile::copy(m_dir.filePath("tone.wav"), m_dir.filePath("casualties_of_war_in_the_long_version.wav")));
    // A file filled with one repeated byte, which probing cannot recognise; addingTrackFiles
    // expects "Unknown file format." for it.
    QFile garbage(m_dir.filePath("garbage.wav"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
}

void TestMediaListItemWidget::cleanupTestCase()
{
    // Shuts down the application that initTestCase started.
    ZuApplication::instance()->shutDown();
}

std::unique_ptr<ZuMedia> TestMediaListItemWidget::probe(const QString &p_name) const
{
    QString error;
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(p_name), &error, true));
    if (!media) {
        qWarning() << p_name << error;
    }
    return media;
}

// Each row describes which controls a given kind of item shows and which states they take. For
// example, "clip at depth 1" expects a 10-pixel indent, while "fixed group" expects no remove or
// move buttons and a fixed height of 40.
void TestMediaListItemWidget::binding_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("identShown");
    QTest::addColumn<int>("identWidth");
    QTest::addColumn<bool>("expandShown");
    QTest::addColumn<bool>("expandChecked");
    QTest::addColumn<bool>("enableChecked");
    QTest::addColumn<bool>("removeShown");
    QTest::addColumn<bool>("upDownShown");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");
    QTest::addColumn<bool>("groupArea");
    QTest::addColumn<int>("fixedHeight"); // 0: not fixed by the binding

    QTest::newRow("top-level wav") << "wav" << false << 0 << false << true << true << true << true << false
                                   << true << false << 0;
    QTest::newRow("clip at depth 1") << "clip" << true << 10 << false << true << true << true << true << true
                                     << false << false << 0;
    QTest::newRow("fixed group") << "fixed group" << false << 0 << true << true << true << false << false
                                 << false << false << true << 40;
    QTest::newRow("dvd title") << "dvd title" << false << 0 << true << false << false << true << true << true
                               << false << false << 0;
    QTest::newRow("dvd chapters group")
        << "chapters" << true << 10 << true << false << true << true << true << false << false << true << 0;
}

// Each branch builds a small list and leaves `item` pointing at the entry under test. The row's up
// and down states follow from that entry's place in its list: the first of two entries can only
// move down, and the last can only move up.
void TestMediaListItemWidget::binding()
{
    QFETCH(QString, kind);
    ZuMediaList top(nullptr);
    ZuMediaListItem *item = nullptr;
    if (kind == "wav") {
        // The bound item is the first of two top-level entries, so "up" must be disabled and
        // "down" enabled.
        item = probe("tone.wav").release();
        top.insertItem(item, -1);
        top.insertItem(probe("tone.wav").release(), -1);
    } else if (kind == "clip") {
        auto *group = new ZuMediaGroup("tone_cut", MediaGroupCut, true);
        top.insertItem(group, -1);
        // The loop leaves `item` at the second clip, the last one in the group, which is why this
        // row expects "up" enabled and "down" disabled.
        for (int i = 0; i < 2; ++i) {
            ZuMedia *clip = probe("tone.wav").release();
            clip->setMediaType(MediaTypeCutClip);
            group->childList().insertItem(clip, -1);
            item = clip;
        }
    } else if (kind == "fixed group") {
        auto *group = new ZuMediaGroup("Titles", MediaGroupDvdTitles, false);
        // A group that can be neither moved nor removed must hide its remove button and both
        // arrows.
        group->setMovable(false);
        group->setRemovable(false);
        group->childList().insertItem(probe("tone.wav").release(), -1);
        top.insertItem(group, -1);
        item = group;
    } else if (kind == "dvd title") {
        // A title that is disabled and has a child of its own, placed second at the top level. Its
        // row shows the expand button unchecked and the enable button unchecked.
        ZuMedia *title = probe("tone.wav").release();
        title->setMediaType(MediaTypeDvdTitle);
        title->setEnabled(false, false);
        title->childList().insertItem(probe("tone.wav").release(), -1);
        top.insertItem(probe("tone.wav").release(), -1);
        top.insertItem(title, -1);
        item = title;
    } else {
        // A chapters group nested inside a titles group sits one level deep, so its row expects
        // the same 10-pixel indent as a clip.
        auto *titles = new ZuMediaGroup("Titles", MediaGroupDvdTitles, false);
        top.insertItem(titles, -1);
        auto *chapters = new ZuMediaGroup("Chapters", MediaGroupDvdChapters, false);
        chapters->childList().insertItem(probe("tone.wav").release(), -1);
        titles->childList().insertItem(chapters, -1);
        item = chapters;
    }

    // The constructor only stores the item; the checks below run after bindMediaListItem has
    // filled and arranged the controls.
    ZuMediaListItemWidget row(nullptr, item);
    row.bindMediaListItem();
    QCOMPARE(row.mediaListItem(), item);
    QCOMPARE(row.objectName(), QString("ZuMediaListItemWidget"));
    QTEST(shown(&row, "ident_area"), "identShown");
    // The width is checked only when the indent area shows. Minimum and maximum are both compared
    // so that the indent is known to be fixed.
    if (row.findChild<QWidget *>("ident_area")->isVisibleTo(&row)) {
        QTEST(child(&row, "ident_area")->minimumWidth(), "identWidth");
        QTEST(child(&row, "ident_area")->maximumWidth(), "identWidth");
    }
    QTEST(shown(&row, "expand"), "expandShown");
    QTEST(child(&row, "expand")->isEnabled(), "expandShown");
    QTEST(row.isExpanded(), "expandChecked");
    QTEST(child<QPushButton>(&row, "enable")->isChecked(), "enableChecked");
    QTEST(shown(&row, "remove"), "removeShown");
    QTEST(child(&row, "remove")->isEnabled(), "removeShown");
    QTEST(shown(&row, "up"), "upDownShown");
    QTEST(shown(&row, "down"), "upDownShown");
    QTEST(child(&row, "up")->isEnabled(), "upEnabled");
    QTEST(child(&row, "down")->isEnabled(), "downEnabled");
    QFETCH(bool, groupArea);
    QCOMPARE(shown(&row, "group_area"), groupArea);
    QCOMPARE(shown(&row, "media_area"), !groupArea);
    QCOMPARE(row.mediaGroup() != nullptr, groupArea);
    QCOMPARE(row.media() != nullptr, !groupArea);
    QFETCH(int, fixedHeight);
    // A fixed group's row is pinned to 40 pixels in height, with a preview of at most 35 pixels.
    // Other rows can grow without limit and get an 80-pixel preview.
    if (fixedHeight > 0) {
        QCOMPARE(row.minimumHeight(), fixedHeight);
        QCOMPARE(row.maximumHeight(), fixedHeight);
        QCOMPARE(child(&row, "preview_image")->maximumHeight(), 35);
    } else {
        QCOMPARE(row.maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(child(&row, "preview_image")->height(), 80);
    }
    if (groupArea) {
        QCOMPARE(child<ZuAutoTextShorteningLabel>(&row, "group_name")->text(), row.mediaGroup()->name());
    }
    // The subtitle controls never show.
    for (const char *name :
         {"subtitle_icon", "subtitle_tracks", "subtitle_tracks_add", "subtitle_tracks_stamp"}) {
        QVERIFY2(!shown(&row, name), name);
    }
    // The output name editor starts hidden and disabled; it opens only through the edit button or
    // a double click on the name.
    QVERIFY(!shown(&row, "convert_dst_name_input"));
    QVERIFY(!child(&row, "convert_dst_name_input")->isEnabled());

    // Moves follow the list without a new binding.
    if (kind == "wav") {
        // Moving the bound first entry to the end must swap the arrows' enabled states, so the row
        // has to follow changes in its list without being bound again.
        top.moveItem(0, 1);
        QVERIFY(child(&row, "up")->isEnabled());
        QVERIFY(!child(&row, "down")->isEnabled());
    }
}

// Shows a short output name in a row as wide as the main window's list. It checks that the name
// stays whole, both before and after a preset adds an extension.
void TestMediaListItemWidget::shortOutputNameShownWhole()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    media->setOutputName("three");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    // As wide as a row of the main window's list.
    row.resize(590, row.sizeHint().height());
    // QTRY_COMPARE is used because the shortening label settles its displayed text only after the
    // shown row has been laid out.
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto *destination = child<ZuAutoTextShorteningLabel>(&row, "convert_dst_name");
    QTRY_COMPARE(destination->displayedText(), QString("three"));
    // The extension arrives with the preset, after the row was laid out.
    const ZuConversionSettings target = mp3Target();
    // The ".mp3" suffix appears only after the layout has settled, so the label must recompute its
    // text without a new resize.
    media->setConvertPreset("MP3", &target);
    QTRY_COMPARE(destination->displayedText(), QString("three.mp3"));
    ZuTestGrab::save(&row, "short_name");
}

void TestMediaListItemWidget::namesShareTheRow_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide window") << 1000;
    QTest::newRow("main window's list") << 590;
}

// Lays out four rows that pair short and long source names with short and long output names. In
// every row the arrow between the names must stay in the same column. Each name whose full width
// fits in half of the two labels' combined width must be shown unshortened.
void TestMediaListItemWidget::namesShareTheRow()
{
    QFETCH(int, width);
    const struct
    {
        const char *source;
        const char *output;
    } names[] = {{"tone.wav", "x"},
                 {"tone.wav", "a_much_longer_output_name_than_its_source"},
                 {"casualties_of_war_in_the_long_version.wav", "war"},
                 {"casualties_of_war_in_the_long_version.wav", "casualties_of_war_in_the_long_version"}};
    QWidget list;
    auto *layout = new QVBoxLayout(&list);
    std::vector<std::unique_ptr<ZuMedia>> media;
    std::vector<std::unique_ptr<ZuMediaListItemWidget>> rows;
    for (const auto &name : names) {
        media.push_back(probe(name.source));
        media.back()->setOutputName(name.output);
        rows.push_back(std::make_unique<ZuMediaListItemWidget>(&list, media.back().get()));
        rows.back()->bindMediaListItem();
        layout->addWidget(rows.back().get());
    }
    list.resize(width, list.sizeHint().height());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Problems are collected and reported together, so one run lists every row that breaks a rule.
    QStringList problems;
    // The first row's arrow position, mapped into the list's coordinates, is the reference every
    // row is compared with.
    const int arrow = child(rows.front().get(), "covert_type_icon")->mapTo(&list, QPoint()).x();
    for (const auto &row : rows) {
        auto *source = child<ZuAutoTextShorteningLabel>(row.get(), "convert_src_name");
        auto *output = child<ZuAutoTextShorteningLabel>(row.get(), "convert_dst_name");
        const QString texts = source->text() + source->suffix() + " -> " + output->text() + output->suffix();
        if (child(row.get(), "covert_type_icon")->mapTo(&list, QPoint()).x() != arrow) {
            problems << "the arrow moved in the row " + texts;
        }
        // Each has half the room of the two: a name that fits it is shown whole.
        const int share = (source->width() + output->width()) / 2;
        for (const ZuAutoTextShorteningLabel *name : {source, output}) {
            const QString whole = name->text() + name->suffix();
            if (name->fontMetrics().horizontalAdvance(whole) <= share && name->displayedText() != whole) {
                problems << QString("\"%1\" is shown as \"%2\" in the row %3")
                                .arg(whole, name->displayedText(), texts);
            }
        }
    }
    ZuTestGrab::save(&list, QString("names_%1").arg(width));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
}

// Checks the texts the binding sets for a media item, and how they change when a preset is set.
void TestMediaListItemWidget::mediaTexts()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    auto *source = child<ZuAutoTextShorteningLabel>(&row, "convert_src_name");
    // The source file name is split into a base text "tone" and a suffix ".wav", and its full path
    // becomes the tooltip.
    QCOMPARE(source->text(), QString("tone"));
    QCOMPARE(source->suffix(), QString(".wav"));
    QCOMPARE(source->toolTip(), m_dir.filePath("tone.wav"));
    // An audio-only file has no resolution, so the label stays empty.
    QCOMPARE(child<QLabel>(&row, "convert_src_resolution")->text(), QString());
    QCOMPARE(child<QLabel>(&row, "convert_src_duration")->text(), QString("00:00:02"));
    auto *destination = child<ZuAutoTextShorteningLabel>(&row, "convert_dst_name");
    QCOMPARE(destination->text(), QString("tone"));
    // Without a preset the destination has no extension yet.
    QCOMPARE(destination->suffix(), QString());
    QCOMPARE(destination->alignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    // Without a preset the button shows the factory's picture of an unknown preset.
    const ZuPresetIconFactory *factory = ZuApplication::instance()->presetIconFactory();
    QVERIFY(factory);
    // QIcon has no comparison of its own, so icons are compared by their 32x32 renderings.
    const auto iconImage = [](const QIcon &p_icon) { return p_icon.pixmap(32, 32).toImage(); };
    auto *presetButton = child<QPushButton>(&row, "convert_preset");
    QVERIFY(!presetButton->icon().isNull());
    QCOMPARE(iconImage(presetButton->icon()), iconImage(*factory->unknownIcon()));

    // Setting the preset on the media must lead to exactly one parameter-changed signal from the
    // row.
    QSignalSpy changed(&row, &ZuMediaListItemWidget::sDstConvertConvertParameterChanged);
    const ZuConversionSettings target = mp3Target();
    media->setConvertPreset("MP3", &target);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(destination->suffix(), QString(".mp3"));
    // The tooltip is the output folder set in initTestCase, followed by the base name and the
    // preset's extension.
    QCOMPARE(destination->toolTip(), m_dir.filePath("out/tone.mp3"));
    QCOMPARE(child<QLabel>(&row, "convert_dst_resolution")->text(), QString());
    QCOMPARE(child<QLabel>(&row, "convert_dst_duration")->text(), QString("00:00:02"));
    QCOMPARE(iconImage(presetButton->icon()), iconImage(*factory->icon("MP3", &target)));
    QVERIFY(iconImage(presetButton->icon()) != iconImage(*factory->unknownIcon()));

    std::unique_ptr<ZuMedia> video = probe("silent.mkv");
    ZuMediaListItemWidget videoRow(nullptr, video.get());
    videoRow.bindMediaListItem();
    // For a video the source resolution comes from the probed stream, here the 64x48 test pattern.
    QCOMPARE(child<QLabel>(&videoRow, "convert_src_resolution")->text(), QString("64x48"));

    // The row passes the media's preview-done signal on with itself as the argument, so a receiver
    // can tell which row finished.
    QSignalSpy previewDone(&row, &ZuMediaListItemWidget::sVideoPreviewGeneratingDone);
    emit media->sVideoPreviewGeneratingDone();
    QCOMPARE(previewDone.count(), 1);
    QCOMPARE(previewDone.first().first().value<ZuMediaListItemWidget *>(), &row);

    // The item's picture reaches the label, and its removal clears it.
    QImage *picture = new QImage(100, 80, QImage::Format_ARGB32);
    picture->fill(Qt::red);
    media->setPreviewImage(picture);
    QCOMPARE(child<QLabel>(&row, "preview_image")->pixmap(Qt::ReturnByValue).size(), QSize(100, 80));
    media->setPreviewImage(nullptr);
    QVERIFY(child<QLabel>(&row, "preview_image")->pixmap(Qt::ReturnByValue).isNull());
}

// Enable buttons and the model must agree in both directions. Switching the group off switches off
// both children and unchecks their rows. Switching one child back on re-enables the group but
// leaves its sibling off.
void TestMediaListItemWidget::enableFollowsTheModel()
{
    ZuMediaList top(nullptr);
    auto *group = new ZuMediaGroup("cut", MediaGroupCut, true);
    ZuMedia *first = probe("tone.wav").release();
    ZuMedia *second = probe("tone.wav").release();
    group->childList().insertItem(first, -1);
    group->childList().insertItem(second, -1);
    top.insertItem(group, -1);
    ZuMediaListItemWidget groupRow(nullptr, group);
    ZuMediaListItemWidget firstRow(nullptr, first);
    ZuMediaListItemWidget secondRow(nullptr, second);
    for (ZuMediaListItemWidget *row : {&groupRow, &firstRow, &secondRow}) {
        row->bindMediaListItem();
    }
    auto enable = [](ZuMediaListItemWidget &p_row) { return child<QPushButton>(&p_row, "enable"); };

    enable(groupRow)->click();
    QVERIFY(!group->isEnabled());
    QVERIFY(!enable(firstRow)->isChecked());
    QVERIFY(!enable(secondRow)->isChecked());
    QVERIFY(!first->isEnabled() && !second->isEnabled());

    enable(secondRow)->click();
    QVERIFY(second->isEnabled());
    QVERIFY(group->isEnabled());
    QVERIFY(enable(groupRow)->isChecked());
    QVERIFY(!enable(firstRow)->isChecked());
}

// Checks the row's background at the point (2, 2): blue while hovered, orange while selected.
// Selection wins over hover and outlasts the mouse leaving. Without either, the point shows
// neither colour.
void TestMediaListItemWidget::painting()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.resize(786, 112);
    const QPoint margin(2, 2);
    const QColor orange(247, 164, 66);
    const QColor blue(207, 222, 229);
    QVERIFY(pixelAt(&row, margin) != orange && pixelAt(&row, margin) != blue);

    // Enter and Leave are sent directly, so the hover state changes without a real mouse or a
    // shown window.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&row, &enter);
    QCOMPARE(pixelAt(&row, margin), blue);
    media->setSelected(true);
    QCOMPARE(pixelAt(&row, margin), orange);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    QCOMPARE(pixelAt(&row, margin), orange);
    media->setSelected(false);
    QVERIFY(pixelAt(&row, margin) != orange && pixelAt(&row, margin) != blue);
    // The last column and row stay unpainted.
    media->setSelected(true);
    QCOMPARE(pixelAt(&row, QPoint(row.width() - 2, row.height() - 2)), orange);
    QVERIFY(pixelAt(&row, QPoint(row.width() - 1, row.height() - 1)) != orange);
}

// Mouse presses with modifiers become select requests carrying the row and three flags. Ctrl+left
// gives (true, false, false) and Shift+right gives (false, true, true). A middle press gives no
// request.
void TestMediaListItemWidget::selectRequests()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.resize(786, 112);
    QSignalSpy select(&row, &ZuMediaListItemWidget::sSelectRequest);
    QTest::mousePress(&row, Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
    QTest::mousePress(&row, Qt::RightButton, Qt::ShiftModifier, QPoint(2, 2));
    QTest::mousePress(&row, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(select.count(), 2);
    QCOMPARE(select.at(0), (QList<QVariant>{QVariant::fromValue(&row), true, false, false}));
    QCOMPARE(select.at(1), (QList<QVariant>{QVariant::fromValue(&row), false, true, true}));
    // Labels and the picture pass their presses on to the row; buttons keep theirs.
    row.show();
    QTest::mousePress(child(&row, "convert_src_duration"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mousePress(child(&row, "preview_image"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mousePress(child(&row, "convert_src_name"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(select.count(), 5);
    QTest::mousePress(child(&row, "convert_preset"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(child(&row, "convert_preset"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(select.count(), 5);
}

// Each button must produce its own request signal exactly once.
void TestMediaListItemWidget::buttonSignals()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    QSignalSpy remove(&row, &ZuMediaListItemWidget::sRemoveRequest);
    QSignalSpy up(&row, &ZuMediaListItemWidget::sMoveUpRequest);
    QSignalSpy down(&row, &ZuMediaListItemWidget::sMoveDownRequest);
    QSignalSpy preset(&row, &ZuMediaListItemWidget::sChooseConvertPresetRequest);
    QSignalSpy expand(&row, &ZuMediaListItemWidget::sExpandRequest);
    child<QPushButton>(&row, "remove")->click();
    child<QPushButton>(&row, "convert_preset")->click();
    // invokeMethod emits the buttons' clicked signal directly. This works even where a button is
    // hidden or disabled for an item that sits in no list, which click() would not do.
    QMetaObject::invokeMethod(child<QPushButton>(&row, "up"), "clicked");
    QMetaObject::invokeMethod(child<QPushButton>(&row, "down"), "clicked");
    QMetaObject::invokeMethod(child<QPushButton>(&row, "expand"), "clicked", Q_ARG(bool, false));
    QCOMPARE(remove.count(), 1);
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 1);
    QCOMPARE(preset.count(), 1);
    // The preset request carries the preset button as its second argument, and the expand request
    // carries the button's new checked state.
    QCOMPARE(preset.first().at(1).value<QWidget *>(), child(&row, "convert_preset"));
    QCOMPARE(expand.count(), 1);
    QCOMPARE(expand.first().at(1).toBool(), false);
}

// Each refused character typed between "a" and "b" leaves "ab". Backslash, asterisk and non-ASCII
// letters are kept, and the 201st typed character is dropped, leaving 200.
void TestMediaListItemWidget::outputNameValidator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    for (const char *refused : {"/", ":", "?", "\"", "<", ">", "|"}) {
        QTest::newRow(refused) << QString("a%1b").arg(refused) << "ab";
    }
    QTest::newRow("backslash") << "a\\b"
                               << "a\\b";
    QTest::newRow("asterisk") << "a*b"
                              << "a*b";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Größe 音楽") << QString::fromUtf8("Größe 音楽");
    QTest::newRow("201 characters") << QString(201, QLatin1Char('x')) << QString(200, QLatin1Char('x'));
}

// Opens the editor with its button, replaces the name by typing, and confirms with Return. The
// typed name must become the media's output name and be marked as typed. The editor must close and
// give way to the label and edit button again, after exactly one uniqueness request.
void TestMediaListItemWidget::outputNameValidator()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    QSignalSpy request(&row, &ZuMediaListItemWidget::sConvertDstNameUniquenessValidationRequest);
    child<QPushButton>(&row, "convert_dst_name_edit")->click();
    auto *input = child<QLineEdit>(&row, "convert_dst_name_input");
    QVERIFY(input->isVisible() && input->isEnabled());
    // While the editor is open, the name label and the edit button are hidden in its place.
    QVERIFY(!shown(&row, "convert_dst_name") && !shown(&row, "convert_dst_name_edit"));
    QCOMPARE(input->text(), QString("tone"));
    input->clear();
    typeText(input, typed);
    QCOMPARE(input->text(), taken);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(media->outputName(), taken);
    QVERIFY2(media->isOutputNameTyped(), "the start must not shorten a name the user typed");
    QCOMPARE(child<ZuAutoTextShorteningLabel>(&row, "convert_dst_name")->text(), taken);
    QVERIFY(shown(&row, "convert_dst_name") && shown(&row, "convert_dst_name_edit"));
    QVERIFY(!input->isVisible() && !input->isEnabled());
    QCOMPARE(request.count(), 1);
}

// Confirming an empty editor keeps the name made from the source and leaves it unmarked as typed,
// yet still asks once for a uniqueness check.
void TestMediaListItemWidget::emptyOutputNameKeepsTheName()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    QSignalSpy request(&row, &ZuMediaListItemWidget::sConvertDstNameUniquenessValidationRequest);
    // A double click on the name opens the editor too.
    emit child<ZuAutoTextShorteningLabel>(&row, "convert_dst_name")->sDoubleClicked();
    auto *input = child<QLineEdit>(&row, "convert_dst_name_input");
    QVERIFY(input->isVisible());
    input->clear();
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(media->outputName(), QString("tone"));
    QVERIFY2(!media->isOutputNameTyped(), "the name kept is still the one made from the source");
    QCOMPARE(child<ZuAutoTextShorteningLabel>(&row, "convert_dst_name")->text(), QString("tone"));
    QCOMPARE(request.count(), 1);
}

// The editor takes at most 200 typed characters; a longer name the program made is shown
// whole and stays whole when it is left as it was.
void TestMediaListItemWidget::longOutputNameSurvivesTheEditor()
{
    // 230 "m" characters plus the 7-character ending "_Clip 1" give a 237-character name, longer
    // than the 200 characters the editor accepts.
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    const QString made = QString(230, 'm') + "_Clip 1";
    QVERIFY(media->setMadeOutputName(QString(230, 'm'), "_Clip 1"));
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    auto *input = child<QLineEdit>(&row, "convert_dst_name_input");
    child<QPushButton>(&row, "convert_dst_name_edit")->click();
    QCOMPARE(input->text(), made);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(media->outputName(), made);
    QVERIFY2(!media->isOutputNameTyped(), "a name left as it was is still the one the program made");
    QCOMPARE(media->outputNameEnding(), QString("_Clip 1"));
    QCOMPARE(child<ZuAutoTextShorteningLabel>(&row, "convert_dst_name")->text(), made);

    // Typing makes it no longer.
    child<QPushButton>(&row, "convert_dst_name_edit")->click();
    // With the cursor at the end of a 237-character text, each typed character would lengthen a
    // text already past 200, so all three are refused.
    input->end(false);
    typeText(input, "xyz");
    QCOMPARE(input->text(), made);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(media->outputName(), made);

    // A short name: 200 typed characters at most.
    QVERIFY(media->setOutputName("tone"));
    child<QPushButton>(&row, "convert_dst_name_edit")->click();
    input->clear();
    typeText(input, QString(210, 't'));
    QCOMPARE(input->text(), QString(200, 't'));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(media->outputName(), QString(200, 't'));
    QVERIFY(media->isOutputNameTyped());
}

// The made name is 233 "m" plus "_Clip 1", 240 characters. Typed or pasted text never lengthens a
// text past 200. "Ten in the middle pasted over with five" removes the ten selected characters and
// takes none of the pasted ones, leaving 223 "m" plus "_Clip 1" (230). Deletions shorten the name,
// as chopped(1) shows.
void TestMediaListItemWidget::editsOfALongMadeName_data()
{
    const QString made = QString(233, 'm') + "_Clip 1";
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("taken");
    QTest::newRow("left as it is") << "" << made;
    QTest::newRow("all typed anew") << "type" << QString(200, 't');
    QTest::newRow("all pasted anew") << "paste" << QString(200, 'p');
    QTest::newRow("the last character deleted") << "backspace" << made.chopped(1);
    QTest::newRow("one deleted, then one typed") << "backspace, type" << made.chopped(1);
    QTest::newRow("one typed in the middle") << "type in the middle" << made;
    QTest::newRow("ten in the middle pasted over with five")
        << "paste in the middle" << QString(223, 'm') + "_Clip 1";
    // Undone, the made name is whole again, and Return takes it.
    QTest::newRow("all typed anew, then undone") << "type, undone" << made;
    QTest::newRow("two deleted apart, then undone") << "backspace twice apart, undone" << made;
}

void TestMediaListItemWidget::editsOfALongMadeName()
{
    // A name the program made may be longer than the 200 characters the editor takes: it
    // stays whole and may be shortened, but nothing typed or pasted lengthens a text past 200.
    QFETCH(QString, edit);
    QFETCH(QString, taken);
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    QVERIFY(media->setMadeOutputName(QString(233, 'm'), "_Clip 1"));
    const QString made = media->outputName();
    QCOMPARE(made.size(), 240);
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    auto *input = child<QLineEdit>(&row, "convert_dst_name_input");
    child<QPushButton>(&row, "convert_dst_name_edit")->click();
    // The more specific prefixes are tested first. "type," must come before the plain "type", and
    // "backspace twice apart" before the general "backspace" branch, which would otherwise claim
    // those rows.
    if (edit.startsWith("type,")) {
        input->selectAll();
        typeText(input, QString(230, 't'));
    } else if (edit.startsWith("backspace twice apart")) {
        input->end(false);
        QTest::keyClick(input, Qt::Key_Backspace);
        input->setCursorPosition(100);
        QTest::keyClick(input, Qt::Key_Backspace);
    } else if (edit == "type") {
        input->selectAll();
        typeText(input, QString(230, 't'));
    } else if (edit == "paste") {
        input->selectAll();
        // insert() puts the whole 230-character text in at once, as a paste would, and 200
        // characters of it are kept.
        input->insert(QString(230, 'p'));
    } else if (edit.startsWith("backspace")) {
        input->end(false);
        QTest::keyClick(input, Qt::Key_Backspace);
        if (edit.endsWith("type")) {
            typeText(input, "x");
        }
    } else if (edit == "type in the middle") {
        input->setCursorPosition(100);
        typeText(input, "x");
    } else if (edit == "paste in the middle") {
        // Selects the ten characters from position 100 and replaces them with five.
        input->setSelection(100, 10);
        input->insert("ppppp");
    }
    if (edit.endsWith("undone")) {
        // Several edits may lie on the undo stack, so undo repeats until nothing is left and the
        // made name is whole again.
        while (input->isUndoAvailable()) {
            input->undo();
        }
    }
    QCOMPARE(input->text(), taken);
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY2(input->isHidden(), "Return closes the editor");
    QCOMPARE(media->outputName(), taken);
    // The name counts as typed exactly when the accepted text differs from the made one.
    QCOMPARE(media->isOutputNameTyped(), taken != made);
}

// The destination tooltip takes the current output folder only when updateDestinationName runs
// again. The folder is set back afterwards so later tests still see "out".
void TestMediaListItemWidget::destinationTooltipFollowsTheOutputFolder()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    ZuAppSettings *settings = ZuApplication::instance()->settings();
    const QString before = settings->outputFolder();
    settings->setOutputFolder(m_dir.filePath("elsewhere"));
    row.updateDestinationName();
    QCOMPARE(child(&row, "convert_dst_name")->toolTip(), m_dir.filePath("elsewhere/tone"));
    settings->setOutputFolder(before);
}

// For two tracks the picker lists four entries: track one, track two, "All audio tracks" and "No
// audio tracks". The check marks follow the enabled tracks, and the closed picker shows the
// summary or the single enabled track. A file without audio has a single, checked entry.
void TestMediaListItemWidget::pickerStates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QString>("current");
    QTest::newRow("[on,on]") << "two.mka" << QList<bool>{true, true} << QStringList{"+", "+", "+", "-"}
                             << "All audio tracks";
    QTest::newRow("[on,off]") << "two.mka" << QList<bool>{true, false} << QStringList{"+", "-", "-", "-"}
                              << "first";
    QTest::newRow("[off,on]") << "two.mka" << QList<bool>{false, true} << QStringList{"-", "+", "-", "-"}
                              << "second";
    QTest::newRow("[off,off]") << "two.mka" << QList<bool>{false, false} << QStringList{"-", "-", "-", "+"}
                               << "No audio tracks";
    QTest::newRow("[]") << "silent.mkv" << QList<bool>{} << QStringList{"+"} << "No audio tracks";
}

void TestMediaListItemWidget::pickerStates()
{
    QFETCH(QString, file);
    QFETCH(QList<bool>, enabled);
    QFETCH(QStringList, checks);
    QFETCH(QString, current);
    std::unique_ptr<ZuMedia> media = probe(file);
    int audio = 0;
    // Only audio streams take the next value from `enabled`. QList::value returns false beyond the
    // end, and silent.mkv has no audio, so the loop changes nothing there.
    for (int i = 0; i < media->outputStreams().size(); ++i) {
        if (qobject_cast<ZuAudioStreamInfo *>(media->outputStreams().at(i))) {
            media->setOutputStreamEnabled(i, enabled.value(audio++));
        }
    }
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    const QStringList shownEntries = entries(&row);
    QCOMPARE(shownEntries.size(), checks.size());
    for (int i = 0; i < checks.size(); ++i) {
        QVERIFY2(shownEntries.at(i).startsWith(checks.at(i)), qPrintable(shownEntries.join(" | ")));
    }
    QListWidget *list = trackList(&row);
    if (current == "first" || current == "second") {
        // "first" and "second" stand for the track entries, whose texts come from the probed
        // streams, so the expected text is read from the list.
        current = list->item(current == "first" ? 0 : 1)->text();
    }
    QCOMPARE(child<QComboBox>(&row, "audio_tracks")->currentText(), current);
    // The last entry switches every track off, whatever the number of tracks.
    QCOMPARE(list->item(list->count() - 1)->toolTip(), QString("Disable all audio tracks"));
    // The first entry is enabled but neither selectable nor user-checkable, so its check state
    // changes only through the row.
    QCOMPARE(list->item(0)->flags(), Qt::ItemIsEnabled);
}

// Presses on entries of the open list toggle tracks while the popup stays open. "All" pressed
// while all tracks are already on changes nothing and emits nothing. Each real change updates the
// closed picker's text.
void TestMediaListItemWidget::pressingEntries()
{
    std::unique_ptr<ZuMedia> media = probe("two.mka");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    auto *combo = child<QComboBox>(&row, "audio_tracks");
    QListWidget *list = trackList(&row);
    QSignalSpy mediaChanged(media.get(), &ZuMedia::sDstConvertParameterChanged);
    // A click opens the popup, with the picker's list as its view.
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(combo->view(), list);
    QTRY_VERIFY(list->isVisible());
    const auto press = [list](int p_row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(p_row)).center());
    };
    press(2); // "All" while all are enabled
    QCOMPARE(mediaChanged.count(), 0);
    // Pressing the second entry switches the second track off, leaving only the first, whose text
    // the picker then shows.
    press(1); // the second track only
    QCOMPARE(mediaChanged.count(), 1);
    QVERIFY(media->outputStreams().at(0)->isEnabled());
    QVERIFY(!media->outputStreams().at(1)->isEnabled());
    QVERIFY(list->isVisible());
    QCOMPARE(combo->currentText(), list->item(0)->text());
    press(3); // none
    QVERIFY(!media->outputStreams().at(0)->isEnabled());
    QCOMPARE(combo->currentText(), QString("No audio tracks"));
    press(2); // all again
    QVERIFY(media->outputStreams().at(0)->isEnabled() && media->outputStreams().at(1)->isEnabled());
    QCOMPARE(combo->currentText(), QString("All audio tracks"));
    QVERIFY(list->isVisible());
    combo->hidePopup();

    // Choosing another entry by other means snaps back to the summary.
    combo->setCurrentIndex(0);
    QCOMPARE(combo->currentText(), QString("All audio tracks"));
}

// A track's title, however long, leaves the closed picker as narrow as its summaries need
// and is shown there shortened; the opened list shows it whole.
void TestMediaListItemWidget::longTrackTitleLeavesThePickerNarrow()
{
    std::unique_ptr<ZuMedia> titled = probe("titled.mka");
    std::unique_ptr<ZuMedia> plain = probe("tone.wav");
    // The titled track alone is enabled, so the closed picker shows its title.
    titled->setOutputStreamEnabled(1, false);
    QWidget list;
    auto *layout = new QVBoxLayout(&list);
    // The rows are children of the list, so they are deleted with it before the media they show.
    auto *titledRow = new ZuMediaListItemWidget(&list, titled.get());
    auto *plainRow = new ZuMediaListItemWidget(&list, plain.get());
    for (ZuMediaListItemWidget *row : {titledRow, plainRow}) {
        row->bindMediaListItem();
        layout->addWidget(row);
    }
    list.resize(590, list.sizeHint().height());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Lets pending layout requests finish before widths and painted texts are measured.
    QCoreApplication::processEvents();

    auto *picker = child<QComboBox>(titledRow, "audio_tracks");
    auto *plainPicker = child<QComboBox>(plainRow, "audio_tracks");
    const QString title = trackList(titledRow)->item(0)->text();
    QVERIFY2(title.contains(kLongTitle), qPrintable(title));
    QCOMPARE(picker->currentText(), title);
    // The closed picker is as wide as the one that shows only "All audio tracks" and narrower than
    // half of the title's width.
    QCOMPARE(picker->width(), plainPicker->width());
    QVERIFY2(plainPicker->width() < picker->fontMetrics().horizontalAdvance(title) / 2,
             qPrintable(QString::number(plainPicker->width())));
    QCOMPARE(titledRow->width(), plainRow->width());
    // Each row's buttons lie inside it.
    for (ZuMediaListItemWidget *row : {titledRow, plainRow}) {
        // A wide picker must not push the row's buttons past its right edge.
        for (const char *name : {"convert_dst_name_edit", "convert_preset", "remove", "up", "down"}) {
            QWidget *button = child(row, name);
            QVERIFY2(button->mapTo(row, QPoint(button->width(), 0)).x() <= row->width(), name);
        }
    }
    // The summary is whole, the title shortened with an ellipsis, not cut.
    QCOMPARE(ZuTestPaintedTexts::inside(plainPicker, plainPicker->rect()), QStringList{"All audio tracks"});
    const QStringList painted = ZuTestPaintedTexts::inside(picker, picker->rect());
    QCOMPARE(painted.size(), 1);
    const QString shown = painted.first();
    // The painted text must end in U+2026, its part before that must begin the title, and it must
    // be more than four characters long, so the title is shortened rather than cut off at the
    // edge.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && title.startsWith(shown.chopped(1)) && shown.size() > 4,
             qPrintable(shown));
    QVERIFY2(picker->fontMetrics().horizontalAdvance(shown) < picker->width(), qPrintable(shown));
    ZuTestGrab::save(&list, "long_title");

    // The opened list is as wide as its entries need, as far as the screen allows.
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QListWidget *entries = trackList(titledRow);
    QTRY_VERIFY(entries->isVisible());
    // The width the list needs is its widest entry plus the frame on both sides. The popup must
    // reach that width, or the screen's available width if that is smaller.
    const int needed = entries->sizeHintForColumn(0) + 2 * entries->frameWidth();
    QVERIFY(needed > picker->width());
    QVERIFY2(entries->width() >= qMin(needed, picker->screen()->availableGeometry().width()),
             qPrintable(QString("%1 < %2").arg(entries->width()).arg(needed)));
    ZuTestGrab::save(entries, "long_title_list");
    picker->hidePopup();
}

// A wheel step over the closed picker must leave its choice alone and stay unaccepted, so the
// event can go on to the widgets around it.
void TestMediaListItemWidget::wheelLeavesTheChoice()
{
    std::unique_ptr<ZuMedia> media = probe("two.mka");
    QWidget list;
    auto *row = new ZuMediaListItemWidget(&list, media.get());
    row->bindMediaListItem();
    list.show();
    auto *combo = child<QComboBox>(row, "audio_tracks");
    const int before = combo->currentIndex();
    QWheelEvent wheel(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), before);
    QVERIFY(!wheel.isAccepted());
}

// F4 must open the picker's own list as its popup, and a press in it must change the media. After
// a language change rebuilds the list, the next popup must use the new list, which keeps the
// track's unchecked state.
void TestMediaListItemWidget::keyboardOpensThePickerWithItsList()
{
    std::unique_ptr<ZuMedia> media = probe("two.mka");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    auto *combo = child<QComboBox>(&row, "audio_tracks");
    QListWidget *list = trackList(&row);
    QTest::keyClick(combo, Qt::Key_F4);
    QCOMPARE(combo->view(), list);
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    QVERIFY(!media->outputStreams().at(0)->isEnabled());
    combo->hidePopup();

    // A rebuilt picker (after a language change) gives the next popup its new list.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&row, &change);
    QListWidget *rebuilt = trackList(&row);
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->item(0)->checkState(), Qt::Unchecked);
    QTest::keyClick(combo, Qt::Key_F4);
    QCOMPARE(combo->view(), rebuilt);
    QTRY_VERIFY(rebuilt->isVisible());
    combo->hidePopup();
}

// Adding track files goes through two modal dialogs, each answered in order by the answerer. The
// first picks three files. The second, a failure dialog, reports the two that have no usable
// audio. Adding the same file again adds one more external input, giving five entries.
void TestMediaListItemWidget::addingTrackFiles()
{
    std::unique_ptr<ZuMedia> media = probe("tone.wav");
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    ZuModalAnswerer answerer;
    // Returns a dialog handler that expects a file dialog allowing several existing files. It
    // types the quoted names into the dialog's file name field and accepts.
    const auto choose = [this](const QString &p_names) {
        return [this, p_names](QWidget *p_widget) {
            auto *dialog = qobject_cast<QFileDialog *>(p_widget);
            QVERIFY(dialog);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
            dialog->setDirectory(m_dir.path());
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(p_names);
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        };
    };
    answerer.answerWith(choose("\"extra.mp3\" \"silent.mkv\" \"garbage.wav\""));
    QStringList failures;
    // Copies each row of the failure table as "path | reason" before closing the dialog.
    answerer.answerWith([&failures](QWidget *p_widget) {
        auto *table = p_widget->findChild<QTableWidget *>("table");
        for (int i = 0; table && i < table->rowCount(); ++i) {
            failures << table->item(i, 0)->text() + " | " + table->item(i, 1)->text();
        }
        qobject_cast<QDialog *>(p_widget)->accept();
    });
    child<QPushButton>(&row, "audio_tracks_add")->click();
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(answerer.seen().at(1).className, QString("ZuFailedMediaToAddDialog"));
    QCOMPARE(failures, (QStringList{m_dir.filePath("silent.mkv") + " | Media has no audio tracks.",
                                    m_dir.filePath("garbage.wav") + " | Unknown file format."}));
    // The same file once more: its track becomes a further input.
    answerer.answerWith(choose("extra.mp3"));
    child<QPushButton>(&row, "audio_tracks_add")->click();
    QCOMPARE(answerer.seen().size(), 3);
    QCOMPARE(answerer.unexpectedCount(), 0);

    const QStringList shownEntries = entries(&row);
    QCOMPARE(shownEntries.size(), 5);
    QVERIFY2(shownEntries.at(1).startsWith("+[extra.mp3] "), qPrintable(shownEntries.join(" | ")));
    QVERIFY2(shownEntries.at(2).startsWith("+[extra.mp3] "), qPrintable(shownEntries.join(" | ")));
    QCOMPARE(shownEntries.at(3), QString("+All audio tracks"));
    const auto &streams = media->outputStreams();
    QCOMPARE(streams.size(), 3);
    // Each added file becomes its own input, numbered after the source (input 0), so the two
    // copies of extra.mp3 are inputs 1 and 2.
    QCOMPARE(streams.at(1)->inputIndex(), 1);
    QCOMPARE(streams.at(2)->inputIndex(), 2);
    QVERIFY(streams.at(1)->isExternal() && streams.at(2)->isExternal());
    QCOMPARE(trackList(&row)->item(1)->text(), "[extra.mp3] " + streams.at(1)->descriptionText());
    // Focus comes back to the row once the dialogs close.
    QCOMPARE(row.focusWidget(), &row);
}

// Rejecting the file dialog must keep the very same list object, its entries and the media's two
// streams, and give focus back to the row.
void TestMediaListItemWidget::cancelledFileDialogKeepsThePicker()
{
    std::unique_ptr<ZuMedia> media = probe("two.mka");
    media->setOutputStreamEnabled(1, false);
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    row.show();
    QListWidget *before = trackList(&row);
    const QStringList entriesBefore = entries(&row);
    ZuModalAnswerer answerer;
    answerer.answerWith([](QWidget *p_widget) { qobject_cast<QDialog *>(p_widget)->reject(); });
    child<QPushButton>(&row, "audio_tracks_add")->click();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(trackList(&row), before);
    QCOMPARE(entries(&row), entriesBefore);
    QCOMPARE(media->outputStreams().size(), 2);
    QCOMPARE(row.focusWidget(), &row);
}

void TestMediaListItemWidget::germanRetranslatesAndKeepsStreams()
{
    // The catalogues lie in the build folder's "language" folder.
    const QString startFolder = QDir::currentPath();
    // loadTranslations looks for the catalogues relative to the current directory, so the
    // directory is switched only for that call and then restored.
    QVERIFY(QDir::setCurrent(ZuTestLanguages::buildFolder()));
    ZuApplication *app = ZuApplication::instance();
    app->loadTranslations();
    QDir::setCurrent(startFolder);

    std::unique_ptr<ZuMedia> media = probe("two.mka");
    media->setOutputStreamEnabled(0, false);
    ZuMediaListItemWidget row(nullptr, media.get());
    row.bindMediaListItem();
    const QStringList before = entries(&row);
    QCOMPARE(before.at(2), QString("-All audio tracks"));

    app->setLanguage("de");
    // Retranslation may land after setLanguage returns, so the check retries until the German
    // summary appears.
    QTRY_COMPARE(entries(&row).at(2), QString("-Alle Tonspuren"));
    const QStringList german = entries(&row);
    // The stream descriptions are translated too; their checks stay.
    QCOMPARE(german.at(0), QString("-flac mono (1 Kanal)"));
    QCOMPARE(german.at(1).left(1), QString("+"));
    QCOMPARE(german.at(3), QString("-Keine Tonspuren"));
    QCOMPARE(trackList(&row)->item(3)->toolTip(), QString("Alle Tonspuren ausschalten"));
    QCOMPARE(child(&row, "remove")->toolTip(), QString("Eintrag löschen"));
    // Index 1 is the only enabled track, and retranslation keeps that choice as well as the
    // streams' enabled states.
    QCOMPARE(child<QComboBox>(&row, "audio_tracks")->currentIndex(), 1);
    QVERIFY(!media->outputStreams().at(0)->isEnabled());
    QVERIFY(media->outputStreams().at(1)->isEnabled());
    // The texts the binding set stay.
    QCOMPARE(child<ZuAutoTextShorteningLabel>(&row, "convert_src_name")->text(), QString("two"));

    // Switching back to English must restore exactly the entries seen before.
    app->setLanguage("en");
    QTRY_COMPARE(entries(&row), before);
    QCOMPARE(child(&row, "remove")->toolTip(), QString("Delete item"));
}

// Deleting the list deletes the media inserted in it, and the row must then report no item. After
// that, a language change, a new picker index and the row's destruction must all run without the
// deleted media.
void TestMediaListItemWidget::rowOutlivingItsItem()
{
    auto top = std::make_unique<ZuMediaList>(nullptr);
    ZuMedia *media = probe("two.mka").release();
    top->insertItem(media, -1);
    auto row = std::make_unique<ZuMediaListItemWidget>(nullptr, media);
    row->bindMediaListItem();
    top.reset();
    QCOMPARE(row->mediaListItem(), nullptr);
    QCOMPARE(row->media(), nullptr);
    // A language change and the destruction touch nothing of the deleted media.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(row.get(), &change);
    child<QComboBox>(row.get(), "audio_tracks")->setCurrentIndex(0);
    row.reset();
}

void TestMediaListItemWidget::grabs()
{
    QWidget list;
    list.setObjectName("medialist_contents");
    auto *layout = new QVBoxLayout(&list);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    ZuMediaList top(nullptr);
    QString error;
    // Loaded directly rather than through probe, so the error text can be shown if it fails.
    ZuMedia *media = ZuMedia::createFromFile(m_dir.filePath("two.mka"), &error, false);
    QVERIFY2(media, qPrintable(error));
    const ZuConversionSettings target = mp3Target();
    media->setConvertPreset("MP3 - 192 kbps", &target);
    top.insertItem(media, -1);
    auto *group = new ZuMediaGroup("two_cut", MediaGroupCut, true);
    ZuMedia *clip = probe("tone.wav").release();
    clip->setMediaType(MediaTypeCutClip);
    group->childList().insertItem(clip, -1);
    top.insertItem(group, -1);
    QVector<ZuMediaListItemWidget *> rows;
    // One row each for a media item, a cut group and the group's clip, stacked without spacing
    // like the main window's list.
    for (ZuMediaListItem *item : QVector<ZuMediaListItem *>{media, group, clip}) {
        rows << new ZuMediaListItemWidget(&list, item);
        rows.last()->bindMediaListItem();
        layout->addWidget(rows.last());
    }
    // The selected clip row gives the saved pictures an orange highlight.
    clip->setSelected(true);
    list.resize(786, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Let the rows' layouts settle before they are drawn.
    QCoreApplication::processEvents();
    // Each save must report a non-empty result for the test to pass.
    QVERIFY(!ZuTestGrab::save(&list, "rows").isEmpty());
    QVERIFY(!ZuTestGrab::save(rows.at(0), "media_row").isEmpty());
    QVERIFY(!ZuTestGrab::save(rows.at(1), "group_row").isEmpty());
}

KELVARO_TEST_MAIN(TestMediaListItemWidget)
#include "tst_medialistitemwidget.moc"
