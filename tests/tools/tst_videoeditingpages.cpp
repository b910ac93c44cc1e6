/*
 * Exercises the video editing dialog's six tool pages (crop and zoom, rotate and mirror, effects,
 * enhance, watermark, stereo 3D) and its information panel through their named child widgets.
 * initTestCase starts the application once, generates the media files into a temporary directory,
 * and installs a message handler that counts output preview filter log lines. Most tests call
 * open(), which builds a media list and media, shows the dialog on a page and can make both
 * players report that they run. record() then clicks Apply and reads the media back. cleanup()
 * deletes what open() left behind after each test.
 */
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"

namespace {

// Number of log messages starting with "Output preview video filter:" since the last reset; tests
// read it to tell whether a step rebuilt the output video filter. init() sets it to zero before
// every test.
int filterLines = 0;
// The handler that was in place before countFilterLines was installed, so every message still
// reaches it.
QtMessageHandler previousHandler = nullptr;

// Counts only the filter lines, then forwards every message unchanged, so test output keeps all
// log lines.
void countFilterLines(QtMsgType p_type, const QMessageLogContext &p_context, const QString &p_text)
{
    if (p_text.startsWith("Output preview video filter:")) {
        ++filterLines;
    }
    previousHandler(p_type, p_context, p_text);
}

// Finds a descendant by object name and type. A missing widget ends the whole run through qFatal
// instead of returning null, so callers use the result without checks.
template <typename T> T *child(QWidget *p_dialog, const char *p_name)
{
    T *widget = p_dialog->findChild<T *>(p_name);
    if (!widget) {
        qFatal("no child %s", p_name);
    }
    return widget;
}

// Keeps only the texts of QMessageBox entries the answerer saw, in the order seen; file dialogs
// and any other seen widgets are dropped.
QStringList messageTexts(const ZuModalAnswerer &p_answerer)
{
    QStringList texts;
    for (const ZuModalAnswerer::Seen &seen : p_answerer.seen()) {
        if (seen.className == "QMessageBox") {
            texts << seen.text;
        }
    }
    return texts;
}

// Looks up a player widget by object name; a missing player is fatal like any other child.
ZuFFVideoPlayerWidget *player(QWidget *p_dialog, const char *p_name)
{
    return child<ZuFFVideoPlayerWidget>(p_dialog, p_name);
}

} // namespace

// Qt Test runs each private slot as a test, in declaration order; every slot with a _data twin
// runs once per row that the twin adds. The helpers share m_list, m_media and m_dialog, which
// open() fills and cleanup() frees.
class TestVideoEditingPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Crop and zoom page, opened as page 1.
    void cropLeftEdgeStopsAtTheBorder();
    void cropWidthHasAMinimum_data();
    void cropWidthHasAMinimum();
    void cropFixedRatioDrivesTheHeight();
    void cropPreserveRestoresTheLastSource_data();
    void cropPreserveRestoresTheLastSource();
    void zoomControls();
    void editRectPartToHandle_data();
    void editRectPartToHandle();
    void editRectInsideMovesByTheTruncatedDelta();
    void editRectBeforeThePlayersRunChangesNothing();

    // Rotate, effects and enhance pages, opened as pages 2 to 4.
    void rotateFourTimes();
    void effectPairs_data();
    void effectPairs();
    void hueTruncatesBothWays();
    void volumeMakesAnAudioFilter();
    void audioOnlyOutputKeepsOnlyTheVolume();
    void enhanceTogglesRebuildNothing();
    void enhanceHoverShowsTheSample();

    // Watermark page, opened as page 5.
    void watermarkSpinsMapToTheFrame();
    void watermarkTransparency_data();
    void watermarkTransparency();
    void watermarkOpacityToTransparency();
    void watermarkEnableRestoresTheKind();
    void watermarkInsideDragStaysInTheFrame();
    void watermarkBeforeTheOutputRuns();
    void watermarkPageOpenedBeforeTheOutputRuns();
    void watermarkUnreadablePicture();
    void watermarkBrowseCancel();

    // Stereo 3D page, opened as page 6, and the information label.
    void stereoRelayoutAndInfo();
    void stereoMemories();
    void stereoDepthPair();
    void infoForSideBySideFull();
    void infoWithoutMedia();
    void anaglyphKeepsTheSwapBoxTrue();
    void grabPages();

private:
    // Opens the dialog on the media of the file on the page; with p_running the players report
    // that they run.
    std::unique_ptr<ZuVideoEditingDialog> open(const QString &p_file, int p_page, bool p_running = true);
    // The working copy, as Apply writes it into the media.
    ZuVideoEditingSettings record();
    // QSpinBox::setValue emits valueChanged only when the value really changes after it is clamped
    // to the box's range. Tests therefore first move a box away from the value they want to test.
    void setSpin(const char *p_name, int p_value) { child<QSpinBox>(m_dialog, p_name)->setValue(p_value); }
    // Reads the box's current value, which shows any correction the dialog made after a change.
    int spin(const char *p_name) { return child<QSpinBox>(m_dialog, p_name)->value(); }

    // Holds every generated file for the whole run; QTemporaryDir removes it when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    // Created by open() and deleted by cleanup(); the media is inserted into it.
    ZuMediaList *m_list = nullptr;
    // cleanup() only clears this pointer and does not delete the media; the media is the one
    // inserted into m_list.
    ZuMedia *m_media = nullptr;
    // Raw pointer the helpers use; each test releases open()'s unique_ptr, so cleanup() is the
    // only place that deletes it.
    ZuVideoEditingDialog *m_dialog = nullptr;
};

// Runs once before the first test. All media are generated here, so a failure stops every test
// before any dialog exists.
void TestVideoEditingPages::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    // Gives the application a catalog built from the test formats, which open() later draws the
    // video target from.
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // Installed after startUp and kept for the rest of the run.
    previousHandler = qInstallMessageHandler(&countFilterLines);
    // A one-second 1280x720, 25 fps test pattern with sine audio. The watermark tests divide pixel
    // values by this 1280x720 frame, e.g. 320 / 1280 = 0.25.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("hd.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=1280x720:r=25", "-f", "lavfi", "-i",
                                   "sine=d=1", "-c:v", "mpeg4", "-c:a", "mp3"}));
    // One second of audio with no video stream, for the audio-only effects test.
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tone.mka"), 1));
    // A single 64x48 frame that the image watermark browse test can load.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("logo.png"),
                                  {"-f", "lavfi", "-i", "testsrc=s=64x48", "-frames:v", "1"}));
    // A .png file that holds plain text, so loading it as a picture fails; the QFile closes when
    // it goes out of scope.
    QFile broken(m_dir.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
}

// Runs before every test and every data row, so counts from an earlier test never leak in.
void TestVideoEditingPages::init()
{
    filterLines = 0;
}

// Runs after every test, even a failed one. The dialog is deleted before the list it was created
// with, and the pointers are cleared so the next open() starts fresh.
void TestVideoEditingPages::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    delete m_list;
    m_list = nullptr;
    m_media = nullptr;
}

// Returns null when the media cannot be read or the window is never exposed. A caller that
// releases the result must check it first, as cropLeftEdgeStopsAtTheBorder does.
std::unique_ptr<ZuVideoEditingDialog> TestVideoEditingPages::open(const QString &p_file, int p_page,
                                                                  bool p_running)
{
    QString error;
    m_list = new ZuMediaList(nullptr);
    // On failure the error text is logged with the file name; m_list stays allocated and cleanup()
    // deletes it.
    m_media = ZuMedia::createFromFile(m_dir.filePath(p_file), &error, true);
    if (!m_media) {
        qWarning() << p_file << error;
        return nullptr;
    }
    // Gives the media the test catalog's video target as its "video" conversion preset before the
    // dialog reads the media.
    const ZuConversionSettings target = ZuTestCatalog::videoTarget();
    m_media->setConvertPreset("video", &target);
    m_list->insertItem(m_media, -1);
    // The dialog has no parent and opens directly on p_page; page 0 is used where no page button
    // should be clicked.
    auto dialog = std::make_unique<ZuVideoEditingDialog>(nullptr, m_media, p_page, m_list);
    m_dialog = dialog.get();
    m_dialog->show();
    // The dialog must be on screen before the players' signals and page clicks below mean
    // anything.
    if (!QTest::qWaitForWindowExposed(m_dialog)) {
        return nullptr;
    }
    if (p_running) {
        // Emitting sMediaPlayed by hand makes the dialog treat the source and output players as
        // running; open(..., false) skips this to test the state before playback.
        emit player(m_dialog, "video_player_src")->sMediaPlayed();
        emit player(m_dialog, "video_player_dst")->sMediaPlayed();
        // Showing the page again lays the players out for the frame now known.
        const char *const buttons[] = {"tool_edit_crop",    "tool_edit_rotate_mirror", "tool_edit_effect",
                                       "tool_edit_enhance", "tool_edit_watermark",     "tool_edit_3d"};
        // Pages 1 to 6 map to buttons[p_page - 1]; for example, page 5 clicks
        // "tool_edit_watermark". Page 0 and pages with a disabled button are left as they are.
        if (p_page >= 1 && p_page <= 6 && child<QPushButton>(m_dialog, buttons[p_page - 1])->isEnabled()) {
            child<QPushButton>(m_dialog, buttons[p_page - 1])->click();
        }
    }
    // The page's view step runs on the next turn.
    QCoreApplication::processEvents();
    // Ownership passes to the caller; m_dialog keeps pointing at the same object.
    return dialog;
}

// Each call clicks Apply again, so a check always sees the media as of that moment. Calling it
// also changes the media, which matters to tests that compare against settings read before.
ZuVideoEditingSettings TestVideoEditingPages::record()
{
    child<QPushButton>(m_dialog, "apply")->click();
    return m_media->videoEditingSettings();
}

// Crop and zoom

void TestVideoEditingPages::cropLeftEdgeStopsAtTheBorder()
{
    auto dialog = open("hd.mkv", 1);
    QVERIFY(dialog);
    // Ownership moves to m_dialog, so cleanup() deletes the dialog even if a later check fails.
    dialog.release();
    setSpin("cutout_width", 400);
    QCOMPARE(record().cutoutRect().width(), 400);
    setSpin("cutout_x", 1200);
    // Asking for x = 1200 with width 400 would end at 1599, past the 1280-pixel frame. The cutout
    // instead stops at the border: left = 1280 - 400 = 880, and QRect::right() = 880 + 400 - 1 =
    // 1279.
    QCOMPARE(record().cutoutRect().right(), 1279);
    QCOMPARE(record().cutoutRect().left(), 880);
    // The spin box shows the corrected 880, not the typed 1200. The source player's edit rectangle
    // follows the same rectangle.
    QCOMPARE(spin("cutout_x"), 880);
    QCOMPARE(player(m_dialog, "video_player_src")->editRect(),
             QRect(880, 0, 400, record().cutoutRect().height()));
}

void TestVideoEditingPages::cropWidthHasAMinimum_data()
{
    // Widths below the two-pixel minimum, typed into the box.
    QTest::addColumn<int>("typed");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
}

void TestVideoEditingPages::cropWidthHasAMinimum()
{
    QFETCH(int, typed);
    open("hd.mkv", 1).release();
    // Unchecks preserve so the width no longer pulls the height along; the next line proves the
    // box started checked.
    child<QCheckBox>(m_dialog, "cutout_aspect_ratio_preserve")->click();
    QVERIFY(!child<QCheckBox>(m_dialog, "cutout_aspect_ratio_preserve")->isChecked());
    setSpin("cutout_width", typed);
    // Both 0 and 1 end up as 2 in the record and in the box.
    QCOMPARE(record().cutoutRect().width(), 2);
    QCOMPARE(spin("cutout_width"), 2);
}

void TestVideoEditingPages::cropFixedRatioDrivesTheHeight()
{
    open("hd.mkv", 1).release();
    QComboBox *ratios = child<QComboBox>(m_dialog, "cutout_aspect_ratio");
    const int entry = ratios->findText("16:9");
    // Requires the 16:9 entry to come after the first two entries of the list.
    QVERIFY(entry >= 2);
    // Start from a cutout of another shape, so the ratio really acts.
    ratios->setCurrentIndex(1);
    setSpin("cutout_height", 300);
    // The selection is made after the height was changed to 300, so the fixed ratio then governs a
    // shape it did not create.
    ratios->setCurrentIndex(entry);
    QCOMPARE(record().cutoutAspectRatioMode(), int(AspectRatioFixed));
    setSpin("cutout_width", 640);
    QCOMPARE(record().cutoutRect().width(), 640);
    // With a 16:9 ratio the height follows the width: 640 * 9 / 16 = 360, in the record and in the
    // height box.
    QCOMPARE(record().cutoutRect().height(), 360);
    QCOMPARE(spin("cutout_height"), 360);
}

void TestVideoEditingPages::cropPreserveRestoresTheLastSource_data()
{
    // Combo box entry text, and the mode the record must return to when preserve is turned back
    // on.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("mode");
    QTest::newRow("video") << "From video" << int(AspectRatioFromVideo);
    QTest::newRow("cutout") << "From cutout rect" << int(AspectRatioFromCutoutRect);
    QTest::newRow("fixed") << "4:3" << int(AspectRatioFixed);
}

void TestVideoEditingPages::cropPreserveRestoresTheLastSource()
{
    QFETCH(QString, entry);
    QFETCH(int, mode);
    open("hd.mkv", 1).release();
    QComboBox *ratios = child<QComboBox>(m_dialog, "cutout_aspect_ratio");
    QCheckBox *preserve = child<QCheckBox>(m_dialog, "cutout_aspect_ratio_preserve");
    // Pass through another source first, so that the chosen one is the last.
    ratios->setCurrentIndex(entry == "From cutout rect" ? 0 : 1);
    const int index = ratios->findText(entry);
    QVERIFY(index >= 0);
    ratios->setCurrentIndex(index);
    preserve->click();
    // Unchecking preserve stores the free mode and disables the ratio list.
    QCOMPARE(record().cutoutAspectRatioMode(), int(AspectRatioFree));
    QVERIFY(!ratios->isEnabled());
    preserve->click();
    // Checking preserve again brings back the last source chosen, not a default; for the fixed row
    // it also keeps the 4:3 ratio.
    QCOMPARE(record().cutoutAspectRatioMode(), mode);
    QVERIFY(ratios->isEnabled());
    if (mode == AspectRatioFixed) {
        QCOMPARE(record().cutoutFixedAspectRatio(), QSize(4, 3));
    }
    // A refreshed page selects the entry of the record.
    child<QPushButton>(m_dialog, "tool_edit_rotate_mirror")->click();
    child<QPushButton>(m_dialog, "tool_edit_crop")->click();
    QCOMPARE(ratios->currentText(), entry);
}

void TestVideoEditingPages::zoomControls()
{
    open("hd.mkv", 1).release();
    QComboBox *mode = child<QComboBox>(m_dialog, "cutout_zoom_mode");
    QCheckBox *grow = child<QCheckBox>(m_dialog, "cutout_zoom_can_grow");
    // A fresh cutout starts on mode index 1 with "can grow" checked and enabled.
    QCOMPARE(mode->currentIndex(), 1);
    QVERIFY(grow->isChecked() && grow->isEnabled());
    const struct
    {
        int index;
        bool canGrow;
        int zoom;
    } cases[] = {{1, true, 1}, {2, true, 2}, {3, true, 3}, {1, false, 4}, {2, false, 5}, {3, false, 6}};
    for (const auto &c : cases) {
        if (grow->isChecked() != c.canGrow) {
            grow->click();
        }
        mode->setCurrentIndex(c.index);
        QCOMPARE(record().cutoutZoomMode(), c.zoom);
    }
    // "Scale" keeps the box as it is until the page is written again.
    grow->click();
    QVERIFY(grow->isChecked());
    mode->setCurrentIndex(0);
    QCOMPARE(record().cutoutZoomMode(), int(ZoomScale));
    QVERIFY(grow->isChecked() && grow->isEnabled());
    grow->click();
    // While "Scale" is selected, toggling the box leaves the stored mode as ZoomScale.
    QCOMPARE(record().cutoutZoomMode(), int(ZoomScale));
    child<QPushButton>(m_dialog, "tool_edit_effect")->click();
    child<QPushButton>(m_dialog, "tool_edit_crop")->click();
    // After the page is rebuilt, "Scale" shows the box unchecked and disabled.
    QVERIFY(!grow->isChecked());
    QVERIFY(!grow->isEnabled());
}

void TestVideoEditingPages::editRectPartToHandle_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("handle");
    // Part n expects handles[n]: part 1 gives HandleTop, part 7 gives HandleTopRight and part 12
    // gives HandleBottomRight.
    const int handles[] = {HandleTopLeft,    HandleTop,    HandleLeft,       HandleRight, HandleBottom,
                           HandleTopLeft,    HandleTop,    HandleTopRight,   HandleLeft,  HandleRight,
                           HandleBottomLeft, HandleBottom, HandleBottomRight};
    for (int part = 1; part <= 12; ++part) {
        QTest::newRow(qPrintable(QString::number(part))) << part << handles[part];
    }
    // Parts outside 1 to 12 must fall back to the top-left handle.
    QTest::newRow("13, unknown") << 13 << int(HandleTopLeft);
    QTest::newRow("-2, unknown") << -2 << int(HandleTopLeft);
}

void TestVideoEditingPages::editRectPartToHandle()
{
    QFETCH(int, part);
    QFETCH(int, handle);
    open("hd.mkv", 1).release();
    // Turns preserve off so moving one handle changes only that side and does not pull the other
    // dimension along.
    child<QCheckBox>(m_dialog, "cutout_aspect_ratio_preserve")->click();
    setSpin("cutout_x", 100);
    setSpin("cutout_width", 600);
    setSpin("cutout_y", 100);
    setSpin("cutout_height", 400);
    // The expected rectangle is computed by the settings' own handle move on the same starting
    // rectangle.
    ZuVideoEditingSettings expected = record();
    // It moves to (300, 250), the whole-number parts of the 300.7 and 250.9 sent below. Matching
    // therefore shows that the request coordinates are truncated before the handle moves.
    expected.moveCutoutRectHandle(handle, QPoint(300, 250), m_media);
    emit player(m_dialog, "video_player_src")
        ->sEditRectRequest(ZuEditableRectPointOrSide(part), 300.7, 250.9, 5, 5, 0, 0);
    QCOMPARE(record().cutoutRect(), expected.cutoutRect());
    // The spin boxes must follow the moved handle, not just the record.
    QCOMPARE(spin("cutout_x"), expected.cutoutRect().left());
    QCOMPARE(spin("cutout_height"), expected.cutoutRect().height());
}

void TestVideoEditingPages::editRectInsideMovesByTheTruncatedDelta()
{
    open("hd.mkv", 1).release();
    setSpin("cutout_width", 400);
    // The drags below change only x, so top must stay at this value.
    const int top = record().cutoutRect().top();
    emit player(m_dialog, "video_player_src")
        ->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, 10.9, 0, 0, 0);
    // A delta of 10.9 moves the left edge to 10.
    QCOMPARE(record().cutoutRect().left(), 10);
    emit player(m_dialog, "video_player_src")
        ->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, -3.7, 0, 0, 0);
    // left + delta = 6.3, truncated to 6.
    QCOMPARE(record().cutoutRect().left(), 6);
    QCOMPARE(record().cutoutRect().top(), top);
    QCOMPARE(spin("cutout_x"), 6);
    // A request for no part moves nothing, even with a delta of 50.
    emit player(m_dialog, "video_player_src")
        ->sEditRectRequest(ZuEditableRectPointOrSide::None, 0, 0, 50, 0, 0, 0);
    QCOMPARE(record().cutoutRect().left(), 6);
}

void TestVideoEditingPages::editRectBeforeThePlayersRunChangesNothing()
{
    // The players never report running, so the dialog has no frame to map requests onto.
    open("hd.mkv", 1, false).release();
    const QRect before = m_media->videoEditingSettings().cutoutRect();
    emit player(m_dialog, "video_player_src")
        ->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, 30, 30, 0, 0);
    emit player(m_dialog, "video_player_src")
        ->sEditRectRequest(ZuEditableRectPointOrSide::BottomRightPoint, 100, 100, 0, 0, 0, 0);
    // Neither a drag nor a corner move changes the cutout that the media had when the dialog
    // opened.
    QCOMPARE(record().cutoutRect(), before);
}

// Rotate, effects, enhance

void TestVideoEditingPages::rotateFourTimes()
{
    // Orientation 0 means neither rotated nor mirrored.
    open("hd.mkv", 2).release();
    QPushButton *cw = child<QPushButton>(m_dialog, "rotate_90_cw");
    cw->click();
    QVERIFY(record().orientation() != 0);
    child<QPushButton>(m_dialog, "rotate_90_ccw")->click();
    // A counter-clockwise turn undoes a clockwise one.
    QCOMPARE(record().orientation(), 0);
    for (int i = 0; i < 4; ++i) {
        cw->click();
    }
    // Four clockwise quarter turns come back to 0.
    QCOMPARE(record().orientation(), 0);
    child<QPushButton>(m_dialog, "mirror_hori")->click();
    QVERIFY(record().orientation() != 0);
    child<QPushButton>(m_dialog, "mirror_hori")->click();
    // A second horizontal mirror cancels the first.
    QCOMPARE(record().orientation(), 0);
}

void TestVideoEditingPages::effectPairs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("field");
    QTest::addColumn<bool>("fromSlider");
    // Each row is a box value and the stored field. Brightness maps -100..100 to -1..1 and
    // contrast to 0..2. Saturation maps -100..0 to 0..1 but 0..100 to 1..3. Volume 150 becomes
    // 1.5.
    const struct
    {
        const char *name;
        int value;
        double field;
    } rows[] = {{"brightness", -100, -1}, {"brightness", 0, 0}, {"brightness", 100, 1},
                {"contrast", -100, 0},    {"contrast", 0, 1},   {"contrast", 100, 2},
                {"saturation", -100, 0},  {"saturation", 0, 1}, {"saturation", 100, 3},
                {"volume", 150, 1.5},     {"volume", 0, 0}};
    for (const auto &row : rows) {
        // Every row runs twice, once through the spin box and once through the slider, with names
        // such as "contrast 100 slider".
        for (bool slider : {false, true}) {
            QTest::newRow(
                qPrintable(QString("%1 %2 %3").arg(row.name).arg(row.value).arg(slider ? "slider" : "spin")))
                << QString(row.name) << row.value << row.field << slider;
        }
    }
}

void TestVideoEditingPages::effectPairs()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(double, field);
    QFETCH(bool, fromSlider);
    open("hd.mkv", 3).release();
    QSlider *slider = child<QSlider>(m_dialog, qPrintable("effects_" + name + "_slider"));
    QSpinBox *spinBox = child<QSpinBox>(m_dialog, qPrintable("effects_" + name + "_spin"));
    // Move away first so that the value is a change.
    spinBox->setValue(value == 50 ? 60 : 50);
    if (fromSlider) {
        // setValue alone does not emit sliderMoved, which a real drag does, so the signal is
        // emitted by hand to take the drag path.
        slider->setValue(value);
        emit slider->sliderMoved(value);
    } else {
        spinBox->setValue(value);
    }
    const ZuVideoEditingSettings copy = record();
    // Picks the stored field that matches the row name; every name that is not one of the first
    // three reads the volume.
    const double stored = name == "brightness"   ? copy.brightness()
                          : name == "contrast"   ? copy.contrast()
                          : name == "saturation" ? copy.saturation()
                                                 : copy.volume();
    QCOMPARE(stored, field);
    // Whichever widget was used, its twin must show the same value.
    QCOMPARE(slider->value(), value);
    QCOMPARE(spinBox->value(), value);
}

void TestVideoEditingPages::hueTruncatesBothWays()
{
    open("hd.mkv", 3).release();
    QSlider *slider = child<QSlider>(m_dialog, "effects_hue_slider");
    // The slider value and the stored hue are converted in each direction with truncation. A
    // slider value of -33 is stored as -59 and comes back to the spin box as -32, not -33.
    slider->setValue(-33);
    emit slider->sliderMoved(-33);
    QCOMPARE(record().hue(), -59);
    QCOMPARE(spin("effects_hue_spin"), -32);
}

void TestVideoEditingPages::volumeMakesAnAudioFilter()
{
    open("hd.mkv", 3).release();
    // The video filter is captured before the volume changes, to compare with the one after Apply.
    QString videoBefore;
    ZuMedia::commandLine(m_media, true, false, &videoBefore, nullptr);
    // Reset after open(), so only filter lines caused by the volume change are counted.
    filterLines = 0;
    setSpin("effects_volume_spin", 150);
    QCOMPARE(child<QSlider>(m_dialog, "effects_volume_slider")->value(), 150);
    // The video filter is not rebuilt for the volume.
    QCOMPARE(filterLines, 0);
    record();
    QString video;
    QString audio;
    ZuMedia::commandLine(m_media, true, false, &video, &audio);
    QVERIFY2(audio.contains("volume=1.5"), qPrintable(audio));
    // After Apply the audio filter carries volume=1.5 while the video filter text stays the same.
    QCOMPARE(video, videoBefore);
}

void TestVideoEditingPages::audioOnlyOutputKeepsOnlyTheVolume()
{
    open("tone.mka", 3).release();
    // An audio-only file still opens on the effects page.
    QCOMPARE(m_dialog->currentToolPage(), int(ToolPageEffects));
    // Both video effect groups are disabled, while the volume box stays usable.
    QVERIFY(!child<QWidget>(m_dialog, "settings_effects_video1")->isEnabled());
    QVERIFY(!child<QWidget>(m_dialog, "settings_effects_video2")->isEnabled());
    QVERIFY(child<QSpinBox>(m_dialog, "effects_volume_spin")->isEnabled());
    setSpin("effects_volume_spin", 50);
    QCOMPARE(record().volume(), 0.5);
}

void TestVideoEditingPages::enhanceTogglesRebuildNothing()
{
    open("hd.mkv", 4).release();
    // Reset after open(), so only the four toggles are counted.
    filterLines = 0;
    child<QCheckBox>(m_dialog, "enhance_sharpen")->click();
    child<QCheckBox>(m_dialog, "enhance_denoise")->click();
    child<QCheckBox>(m_dialog, "enhance_deshake")->click();
    child<QCheckBox>(m_dialog, "enhance_optimize_brightness_contrast")->click();
    // None of the four toggles logged a new output preview filter.
    QCOMPARE(filterLines, 0);
    const ZuVideoEditingSettings copy = record();
    QVERIFY(copy.isSharpenEnabled() && copy.isDenoiseEnabled() && copy.isDeshakeEnabled() &&
            copy.isOptimizeBrightnessContrastEnabled());
    // The output player must be either paused or hidden while the enhance page is shown.
    QVERIFY(player(m_dialog, "video_player_dst")->isPaused() ||
            !player(m_dialog, "video_player_dst")->isVisible());
    child<QPushButton>(m_dialog, "category_settings_reset")->click();
    // The category reset does rebuild the filter, exactly once, and clears the toggles in the box
    // and in the record.
    QCOMPARE(filterLines, 1);
    QVERIFY(!child<QCheckBox>(m_dialog, "enhance_sharpen")->isChecked());
    QVERIFY(!record().isSharpenEnabled());
}

void TestVideoEditingPages::enhanceHoverShowsTheSample()
{
    open("hd.mkv", 4).release();
    QLabel *headline = child<QLabel>(m_dialog, "video_player_dst_fake_enhance_headline");
    QLabel *picture = child<QLabel>(m_dialog, "video_player_dst_fake_enhance_img");
    // Before any hover, the sample panel shows the sharpen row.
    QCOMPARE(headline->text(), QString("Sharpen image"));
    // sendEvent delivers synchronously, so each check right after it sees the result.
    QEvent hover(QEvent::HoverEnter);
    QCoreApplication::sendEvent(child<QLabel>(m_dialog, "enhance_denoise_description"), &hover);
    QCOMPARE(headline->text(), QString("Reduce noise"));
    // Both images are converted to ARGB32 so that only their pixels are compared, not their
    // storage formats.
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(":/icons/enhance/denoise.png").convertToFormat(QImage::Format_ARGB32));
    // Hovering the checkbox itself works as well as hovering its description label.
    QCoreApplication::sendEvent(child<QCheckBox>(m_dialog, "enhance_deshake"), &hover);
    QCOMPARE(headline->text(), QString("Stabilise / Reduce shake"));
    // An unrelated widget leaves the last row shown.
    QCoreApplication::sendEvent(child<QCheckBox>(m_dialog, "effects_deinterlace"), &hover);
    QCOMPARE(headline->text(), QString("Stabilise / Reduce shake"));
}

// Watermark

void TestVideoEditingPages::watermarkSpinsMapToTheFrame()
{
    open("hd.mkv", 5).release();
    // The watermark is enabled before any spin box is set.
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    setSpin("watermark_width", 320);
    setSpin("watermark_height", 90);
    // Width 320 of the 1280-pixel frame is stored as 320 / 1280 = 0.25.
    QCOMPARE(record().watermarkRect().width(), 0.25);
    setSpin("watermark_x", 640);
    // x = 640 is stored as 640 / 1280 = 0.5.
    QCOMPARE(record().watermarkRect().x(), 0.5);
    QCOMPARE(spin("watermark_x"), 640);
    // Wider than the room left: x stops at 1 - width.
    setSpin("watermark_x", 0);
    setSpin("watermark_width", 800);
    QCOMPARE(record().watermarkRect().width(), 800.0 / 1280);
    setSpin("watermark_x", 640);
    // The stored x stops at 1 - 800 / 1280 = 0.375, which the box shows as 1280 - 800 = 480.
    QCOMPARE(record().watermarkRect().x(), 1.0 - 800.0 / 1280);
    QCOMPARE(spin("watermark_x"), 480);
    // The minimum is two pixels.
    setSpin("watermark_width", 1);
    QCOMPARE(record().watermarkRect().width(), 2.0 / 1280);
    QCOMPARE(spin("watermark_width"), 2);
    // The watermark player's edit rectangle follows, in pixels.
    QCOMPARE(player(m_dialog, "video_player_dst_watermark")->editRect().width(), 2);
}

void TestVideoEditingPages::watermarkTransparency_data()
{
    QTest::addColumn<int>("transparency");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("fromSlider");
    // Each transparency is set through the spin box in one row and the slider in the other.
    for (bool slider : {false, true}) {
        const char *how = slider ? "slider" : "spin";
        QTest::newRow(qPrintable(QString("0 %1").arg(how))) << 0 << 1.0 << slider;
        // Opacity is 1 - transparency / 100; for example, 25 gives 0.75.
        QTest::newRow(qPrintable(QString("25 %1").arg(how))) << 25 << 0.75 << slider;
        QTest::newRow(qPrintable(QString("100 %1").arg(how))) << 100 << 0.0 << slider;
    }
}

void TestVideoEditingPages::watermarkTransparency()
{
    QFETCH(int, transparency);
    QFETCH(double, opacity);
    QFETCH(bool, fromSlider);
    open("hd.mkv", 5).release();
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    QSlider *slider = child<QSlider>(m_dialog, "watermark_alpha_slider");
    // Starts at 50, which differs from every row's value, so the next step is a real change.
    setSpin("watermark_alpha_spin", 50);
    if (fromSlider) {
        slider->setValue(transparency);
        emit slider->sliderMoved(transparency);
    } else {
        setSpin("watermark_alpha_spin", transparency);
    }
    QCOMPARE(record().watermarkOpacity(), opacity);
    QCOMPARE(slider->value(), transparency);
    QCOMPARE(spin("watermark_alpha_spin"), transparency);
    // The overlay in the watermark player shows the same opacity as the record.
    QCOMPARE(player(m_dialog, "video_player_dst_watermark")->editRectOverlayOpacity(), opacity);
}

void TestVideoEditingPages::watermarkOpacityToTransparency()
{
    // Page 0 clicks no page button; the dialog is only needed to create the media and the list.
    open("hd.mkv", 0).release();
    ZuVideoEditingSettings copy = m_media->videoEditingSettings();
    copy.setWatermarkType(WatermarkText);
    copy.setWatermarkOpacity(0.333);
    // The opacity is written into the media directly instead of through the widgets.
    m_media->setVideoEditingSettings(copy, false, false);
    delete m_dialog;
    // A new dialog reads the settings into the page. It is never shown and its players never
    // report running; cleanup() deletes it through m_dialog.
    m_dialog = new ZuVideoEditingDialog(nullptr, m_media, 5, m_list);
    // Opacity 0.333 is transparency 66.7, which both widgets show as 66, truncated.
    QCOMPARE(spin("watermark_alpha_spin"), 66);
    QCOMPARE(child<QSlider>(m_dialog, "watermark_alpha_slider")->value(), 66);
}

void TestVideoEditingPages::watermarkEnableRestoresTheKind()
{
    open("hd.mkv", 5).release();
    QCheckBox *enable = child<QCheckBox>(m_dialog, "watermark_enable");
    enable->click();
    // Turning the watermark on for the first time selects text.
    QCOMPARE(record().watermarkType(), int(WatermarkText));
    child<QLineEdit>(m_dialog, "watermark_text_edit")->setText("Kelvaro");
    setSpin("watermark_width", 200);
    const QRectF rect = record().watermarkRect();
    child<QRadioButton>(m_dialog, "watermark_image")->click();
    QCOMPARE(record().watermarkType(), int(WatermarkImage));
    // Turning it off stores WatermarkNone but keeps the text and the rectangle, and disables the
    // settings below the switch.
    enable->click();
    QCOMPARE(record().watermarkType(), int(WatermarkNone));
    QCOMPARE(record().watermarkText(), QString("Kelvaro"));
    QCOMPARE(record().watermarkRect(), rect);
    QVERIFY(!child<QWidget>(m_dialog, "settings_watermark_sub")->isEnabled());
    enable->click();
    // Turning it back on brings back the last kind, image, together with its radio button and
    // sub-panel.
    QCOMPARE(record().watermarkType(), int(WatermarkImage));
    QVERIFY(child<QRadioButton>(m_dialog, "watermark_image")->isChecked());
    QVERIFY(child<QWidget>(m_dialog, "watermark_image_sub")->isEnabled());
    QVERIFY(!child<QWidget>(m_dialog, "watermark_text_sub")->isEnabled());
}

void TestVideoEditingPages::watermarkInsideDragStaysInTheFrame()
{
    open("hd.mkv", 5).release();
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    // A 128x72 watermark is a tenth of the frame in each direction.
    setSpin("watermark_width", 128);
    setSpin("watermark_height", 72);
    ZuFFVideoPlayerWidget *watermark = player(m_dialog, "video_player_dst_watermark");
    // Half a pixel rounds up in the spin box.
    emit watermark->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, 2.5, 0, 0, 0);
    // The fractional drag is kept: 2.5 / 1280 = 1/512, which also shows that the watermark started
    // at x = 0.
    QCOMPARE(record().watermarkRect().x(), 1.0 / 512);
    QCOMPARE(spin("watermark_x"), 3);
    // The -2.5 drag brings x back to 0, so the next drag of (64, 36) puts the top-left at 64 /
    // 1280 = 36 / 720 = 0.05.
    emit watermark->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, -2.5, 0, 0, 0);
    emit watermark->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, 64, 36, 0, 0);
    QCOMPARE(record().watermarkRect().topLeft(), QPointF(0.05, 0.05));
    QCOMPARE(spin("watermark_x"), 64);
    // The watermark player's edit rectangle shows the same position in pixels.
    QCOMPARE(watermark->editRect(), QRect(64, 36, 128, 72));
    // An oversized drag is clamped so that the right and bottom edges sit at 1.0, which puts x at
    // 1280 - 128 = 1152.
    emit watermark->sEditRectRequest(ZuEditableRectPointOrSide::Inside, 0, 0, 5000, 5000, 0, 0);
    QCOMPARE(record().watermarkRect().right(), 1.0);
    QCOMPARE(record().watermarkRect().bottom(), 1.0);
    QCOMPARE(spin("watermark_x"), 1152);
}

void TestVideoEditingPages::watermarkBeforeTheOutputRuns()
{
    // Here the output never reports running, so the frame size is unknown.
    open("hd.mkv", 5, false).release();
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    setSpin("watermark_x", 10);
    // Without a frame, spin box values cannot be turned into fractions, and the rectangle stays
    // empty.
    QCOMPARE(record().watermarkRect(), QRectF(0, 0, 0, 0));
    child<QRadioButton>(m_dialog, "watermark_image")->click();
    // The answerer is set up before the click, because browsing opens a modal file dialog that the
    // click waits on.
    ZuModalAnswerer answerer;
    answerer.answerFileDialog(m_dir.filePath("logo.png"));
    child<QPushButton>(m_dialog, "watermark_image_browse")->click();
    // Waits until the prepared file answer has been used.
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    // A readable picture brings up no message box, even before the output runs.
    QCOMPARE(messageTexts(answerer), QStringList());
    QCOMPARE(record().watermarkImagePath(), m_dir.filePath("logo.png"));
    QCOMPARE(child<QLineEdit>(m_dialog, "watermark_image_edit")->text(), m_dir.filePath("logo.png"));
}

void TestVideoEditingPages::watermarkPageOpenedBeforeTheOutputRuns()
{
    open("hd.mkv", 5, false).release();
    // Before the players run, the x box allows nothing but 0.
    QCOMPARE(child<QSpinBox>(m_dialog, "watermark_x")->maximum(), 0);
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    emit player(m_dialog, "video_player_src")->sMediaPlayed();
    emit player(m_dialog, "video_player_dst")->sMediaPlayed();
    // Without another page switch the spins take the frame as soon as the output runs.
    QCOMPARE(child<QSpinBox>(m_dialog, "watermark_x")->maximum(), 1280);
    QCOMPARE(child<QSpinBox>(m_dialog, "watermark_height")->maximum(), 720);
    QVERIFY(player(m_dialog, "video_player_dst_watermark")->isEditRectVisible());
    setSpin("watermark_width", 640);
    // Once the frame is known, 640 pixels are stored as 0.5.
    QCOMPARE(record().watermarkRect().width(), 0.5);
}

void TestVideoEditingPages::watermarkUnreadablePicture()
{
    open("hd.mkv", 5).release();
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    child<QRadioButton>(m_dialog, "watermark_image")->click();
    ZuModalAnswerer answerer;
    answerer.answerFileDialog(m_dir.filePath("broken.png"));
    // Answers the error message box with Ok; without that answer the modal box would keep the
    // click from returning.
    answerer.answerMessageBox(QMessageBox::Ok);
    child<QPushButton>(m_dialog, "watermark_image_browse")->click();
    // Exactly one message box was seen, with this text.
    QCOMPARE(messageTexts(answerer), QStringList{"Unable to load the image."});
    // A picture that fails to load is not stored, and the path field stays empty.
    QCOMPARE(record().watermarkImagePath(), QString());
    QCOMPARE(child<QLineEdit>(m_dialog, "watermark_image_edit")->text(), QString());
}

void TestVideoEditingPages::watermarkBrowseCancel()
{
    open("hd.mkv", 5).release();
    child<QCheckBox>(m_dialog, "watermark_enable")->click();
    child<QRadioButton>(m_dialog, "watermark_image")->click();
    const ZuVideoEditingSettings before = record();
    ZuModalAnswerer answerer;
    // Rejects whatever modal widget comes up, treated as a QDialog, the way a user would cancel
    // the file dialog.
    answerer.answerWith([](QWidget *p_widget) { static_cast<QDialog *>(p_widget)->reject(); });
    child<QPushButton>(m_dialog, "watermark_image_browse")->click();
    // A cancelled browse leaves the whole settings record as it was.
    QVERIFY(record() == before);
}

// Stereo 3D and information

void TestVideoEditingPages::stereoRelayoutAndInfo()
{
    open("hd.mkv", 6).release();
    QLabel *infos = child<QLabel>(m_dialog, "infos");
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    // "split" picks side by side half the first time it is chosen.
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DSideBySideHalf));
    // A marker text that shows whether the next mode change rewrote the label.
    infos->setText("stale");
    child<QRadioButton>(m_dialog, "stereo3d_special")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAlternatingFrames));
    QVERIFY(infos->text().contains("1280x720"));
    child<QRadioButton>(m_dialog, "stereo3d_interleave_rows")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DInterleaveRows));
    // Interleaved rows stack both eyes, so the output is 2 x 720 = 1440 rows high.
    QVERIFY2(infos->text().contains("1280x1440"), qPrintable(infos->text()));

    // A mode of another size lays the output player out again; one of the same size does not.
    ZuFFVideoPlayerWidget *output = player(m_dialog, "video_player_dst");
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DOff));
    // The output player's geometry with stereo off, at 1280x720, serves as the base for the layout
    // checks.
    const QRect plain = output->geometry();
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DInterleaveRows));
    // Turning stereo back on restores interleaved rows, a different size, so the player is laid
    // out again.
    QVERIFY(output->geometry() != plain);
    child<QRadioButton>(m_dialog, "stereo3d_alternating_frames")->click();
    // Alternating frames is the same size as plain output, so the player gets the plain geometry
    // back.
    QCOMPARE(output->geometry(), plain);
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DSideBySideHalf));
    // From side by side half to alternating frames the size stays: no new layout.
    output->setGeometry(plain.adjusted(0, 0, -10, -10));
    infos->setText("stale");
    child<QRadioButton>(m_dialog, "stereo3d_special")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAlternatingFrames));
    // Going from side by side half to alternating frames keeps the geometry that was set by hand,
    // so no layout ran.
    QCOMPARE(output->geometry(), plain.adjusted(0, 0, -10, -10));
    // Even without a new layout, the information label is rewritten.
    QVERIFY(infos->text().contains("Information"));
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    child<QRadioButton>(m_dialog, "stereo3d_side_by_side_full")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DSideBySideFull));
    // Side by side full is 2560x720, wider than three times its height.
    QVERIFY(output->geometry().width() > output->geometry().height() * 3);
}

void TestVideoEditingPages::stereoMemories()
{
    open("hd.mkv", 6).release();
    QCheckBox *enable = child<QCheckBox>(m_dialog, "stereo3d_enable");
    enable->click();
    // Turning stereo on for the first time selects red/cyan color anaglyph, combo index 2.
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAnaglyphRedCyanColor));
    QCOMPARE(child<QComboBox>(m_dialog, "stereo3d_anaglyph_type")->currentIndex(), 2);
    child<QComboBox>(m_dialog, "stereo3d_anaglyph_type")->setCurrentIndex(7);
    // Anaglyph combo index 7 is stored as mode 8.
    QCOMPARE(record().stereo3DMode(), 8);
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    child<QRadioButton>(m_dialog, "stereo3d_above_below_full")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAboveBelowFull));
    enable->click();
    // Turning stereo off stores Stereo3DOff and disables the settings below the switch.
    QCOMPARE(record().stereo3DMode(), int(Stereo3DOff));
    QVERIFY(!child<QWidget>(m_dialog, "settings_stereo3d_sub")->isEnabled());
    enable->click();
    // Turning it on again brings back the last mode, not the default.
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAboveBelowFull));
    child<QRadioButton>(m_dialog, "stereo3d_anaglyph")->click();
    // Each group remembers its own last choice: the anaglyph group returns to mode 8 and "split"
    // to above/below full.
    QCOMPARE(record().stereo3DMode(), 8);
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAboveBelowFull));
    QVERIFY(child<QRadioButton>(m_dialog, "stereo3d_above_below_full")->isChecked());
    // Checkerboard is disabled at this point.
    QVERIFY(!child<QRadioButton>(m_dialog, "stereo3d_checkerboard")->isEnabled());

    // A media switch forgets the memories: the same media is set again through the tree.
    ZuVideoEditingSettings copy = m_media->videoEditingSettings();
    // The stereo settings are reset, the new dialog below is never shown, and its players are
    // marked running by hand.
    copy.resetStereo3D();
    m_media->setVideoEditingSettings(copy, false, false);
    delete m_dialog;
    m_dialog = new ZuVideoEditingDialog(nullptr, m_media, 6, m_list);
    emit player(m_dialog, "video_player_src")->sMediaPlayed();
    emit player(m_dialog, "video_player_dst")->sMediaPlayed();
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    // The new dialog starts again from the first-time default.
    QCOMPARE(record().stereo3DMode(), int(Stereo3DAnaglyphRedCyanColor));
}

void TestVideoEditingPages::stereoDepthPair()
{
    open("hd.mkv", 6).release();
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    QSlider *slider = child<QSlider>(m_dialog, "stereo3d_depth_slider");
    // The depth starts at 8.
    QCOMPARE(slider->value(), 8);
    setSpin("stereo3d_depth_spin", 64);
    QCOMPARE(slider->value(), 64);
    QCOMPARE(record().stereo3DDepth(), 64);
    // Typing 99 leaves the box at 64.
    setSpin("stereo3d_depth_spin", 99);
    QCOMPARE(spin("stereo3d_depth_spin"), 64);
    // A slider drag moves the spin box and the record, through the same sliderMoved path as a
    // user.
    slider->setValue(20);
    emit slider->sliderMoved(20);
    QCOMPARE(spin("stereo3d_depth_spin"), 20);
    QCOMPARE(record().stereo3DDepth(), 20);
}

void TestVideoEditingPages::infoForSideBySideFull()
{
    open("hd.mkv", 6).release();
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    // The media as it stands before the click; the click below is never applied.
    const ZuVideoEditingSettings own = m_media->videoEditingSettings();
    child<QRadioButton>(m_dialog, "stereo3d_side_by_side_full")->click();
    const QString text = child<QLabel>(m_dialog, "infos")->text();
    // The label is HTML, indented with four non-breaking spaces per level.
    const QString i = "&nbsp;&nbsp;&nbsp;&nbsp;";
    QVERIFY2(
        text.startsWith("&nbsp;Information<hr/>" + i + "Original<br/>" + i + i + "Resolution: 1280x720<br/>"),
        qPrintable(text));
    // The output is 2560x720 and each eye keeps the source's 1280x720.
    QVERIFY2(text.contains(i + i + "Resolution: 2560x720<br/>" + i + i +
                           "Resolution left/right eye: 1280x720<br/>"),
             qPrintable(text));
    // The generated audio shows as one channel.
    QVERIFY2(text.contains("Audio channels: 1<br/>"), qPrintable(text));
    // The panel borrows the media only for the moment.
    QVERIFY(m_media->videoEditingSettings() == own);
}

void TestVideoEditingPages::infoWithoutMedia()
{
    // A dialog with no media, no list and page 0, never shown; it lives on the stack and cleanup()
    // does not touch it.
    ZuVideoEditingDialog dialog(nullptr, nullptr, 0, nullptr);
    const QString text = child<QLabel>(&dialog, "infos")->text();
    // All seven rows show "-" and the label contains no digit anywhere.
    QCOMPARE(text.count(": -<br/>"), 7);
    QVERIFY(!text.contains(QRegularExpression("\\d")));
}

void TestVideoEditingPages::anaglyphKeepsTheSwapBoxTrue()
{
    open("hd.mkv", 6).release();
    child<QCheckBox>(m_dialog, "stereo3d_enable")->click();
    child<QRadioButton>(m_dialog, "stereo3d_split")->click();
    QCheckBox *swap = child<QCheckBox>(m_dialog, "stereo3d_flipped");
    // The swap box is checked while the split layout is active.
    swap->click();
    QVERIFY(record().isStereo3DEyesSwapped());
    child<QRadioButton>(m_dialog, "stereo3d_anaglyph")->click();
    // Switching to anaglyph keeps the box checked and in agreement with the record.
    QCOMPARE(swap->isChecked(), record().isStereo3DEyesSwapped());
    QVERIFY(swap->isChecked());
}

void TestVideoEditingPages::grabPages()
{
    open("hd.mkv", 1).release();
    const char *const buttons[] = {"tool_edit_crop",    "tool_edit_rotate_mirror", "tool_edit_effect",
                                   "tool_edit_enhance", "tool_edit_watermark",     "tool_edit_3d"};
    // Pages 1 to 6 use the same button order as open().
    for (int page = 1; page <= 6; ++page) {
        child<QPushButton>(m_dialog, buttons[page - 1])->click();
        // Waits until the dialog reports the page clicked.
        QTRY_COMPARE(m_dialog->currentToolPage(), page);
        QCoreApplication::processEvents();
        // Saves a picture of the dialog named after the page; the save must return a non-empty
        // result.
        QVERIFY(!ZuTestGrab::save(m_dialog, QString("videoeditingpages_page%1").arg(page)).isEmpty());
    }
}

KELVARO_TEST_MAIN(TestVideoEditingPages)
#include "tst_videoeditingpages.moc"
