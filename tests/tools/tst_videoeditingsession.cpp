#include <memory>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMessageLines.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"
#include "widgets/ZuMessagePopup.h"

namespace {

template <typename T> T *child(QWidget *p_dialog, const char *p_name)
{
    T *found = p_dialog->findChild<T *>(p_name);
    if (!found) {
        qWarning() << "no child" << p_name;
    }
    return found;
}

// A click where a user clicks: on the box of a check box or radio button, in the middle of
// anything else.
void clickOn(QWidget *p_widget)
{
    QPoint point = p_widget->rect().center();
    auto *button = qobject_cast<QAbstractButton *>(p_widget);
    if (qobject_cast<QCheckBox *>(p_widget) || qobject_cast<QRadioButton *>(p_widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle::SubElement indicator = qobject_cast<QCheckBox *>(p_widget)
                                                 ? QStyle::SE_CheckBoxIndicator
                                                 : QStyle::SE_RadioButtonIndicator;
        point = p_widget->style()->subElementRect(indicator, &option, p_widget).center();
    }
    QTest::mouseClick(p_widget, Qt::LeftButton, Qt::NoModifier, point);
}

// Selects what the field holds, types the text and presses Enter.
void typeInto(QWidget *p_field, const QString &p_text)
{
    QWidget *editor = p_field;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(p_field)) {
        editor = spin->findChild<QLineEdit *>();
    }
    QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, editor->rect().center());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, p_text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Pictures of each state for looking at them, only when KELVARO_SHOTS names a folder.
void saveShot(QWidget *p_window, const QString &p_name)
{
    const QString folder = qEnvironmentVariable("KELVARO_SHOTS");
    if (folder.isEmpty()) {
        return;
    }
    const QString path = QDir(folder).filePath(p_name + QStringLiteral(".png"));
    if (!QDir().mkpath(folder) || !ZuTestGrab::grabNativeWindow(p_window).save(path, "PNG")) {
        qWarning() << "cannot save the shot" << path;
    }
}

bool isFrameOrange(QRgb p_pixel)
{
    return qRed(p_pixel) > 230 && qGreen(p_pixel) > 150 && qGreen(p_pixel) < 200 && qBlue(p_pixel) < 120;
}

// The colour chosen for the text, 255, 64, 0.
bool isTextOrange(QRgb p_pixel)
{
    return qRed(p_pixel) > 200 && qGreen(p_pixel) > 30 && qGreen(p_pixel) < 100 && qBlue(p_pixel) < 50;
}

bool isWhite(QRgb p_pixel)
{
    return qRed(p_pixel) > 200 && qGreen(p_pixel) > 200 && qBlue(p_pixel) > 200;
}

bool isDark(QRgb p_pixel)
{
    return qRed(p_pixel) < 40 && qGreen(p_pixel) < 40 && qBlue(p_pixel) < 40;
}

// The share of dark pixels in the columns from p_from to p_to (fractions of the width).
double darkShare(const QImage &p_image, double p_from, double p_to)
{
    const int left = int(p_image.width() * p_from);
    const int right = int(p_image.width() * p_to);
    const QImage band = p_image.copy(left, 0, right - left, p_image.height());
    if (band.isNull() || band.width() * band.height() == 0) {
        return -1;
    }
    return double(ZuTestGrab::countPixels(band, isDark)) / (band.width() * band.height());
}

// Whether the widget has the shape of a frame of this size (its sides rounded to pixels).
bool hasShapeOf(const QWidget *p_widget, int p_width, int p_height)
{
    const double shown = double(p_widget->width()) / p_widget->height();
    const double frame = double(p_width) / p_height;
    return qAbs(shown - frame) <= frame * 0.02;
}

} // namespace

// The editing dialog tried as a new user tries it, on a short video with sound under a real
// X display: both players run, the controls of the pages are worked with mouse and keys, and
// the running output player shows every change without being restarted.
class TestVideoEditingSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cropRotateAndSideBySideReachTheRunningOutput();
    void typedWatermarkFitsTheTextAndAColourKeepsTheShape();
    void realDragMovesTheCutout();

private:
    // Opens the dialog on the page and waits until both players run; check
    // QTest::currentTestFailed() afterwards.
    void openDialog(int p_page);
    // Clicks Apply and waits until its message is gone, so that it covers no later picture.
    void apply();

    QTemporaryDir m_dir;
    std::unique_ptr<ZuTestMessageLines> m_filterLines;
    ZuMediaList *m_list = nullptr;
    ZuMedia *m_media = nullptr;
    ZuVideoEditingDialog *m_dialog = nullptr;
    ZuFFVideoPlayerWidget *m_source = nullptr;
    ZuFFVideoPlayerWidget *m_output = nullptr;
};

void TestVideoEditingSession::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // Installed here, after the test library's own handler, which it passes every line on to.
    m_filterLines = std::make_unique<ZuTestMessageLines>(QStringLiteral("Output preview video filter:"));
    // Long enough that no player reaches the end while a test runs.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("clip.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=120:s=320x240:r=25", "-f", "lavfi", "-i",
                                   "sine=d=120", "-c:v", "mpeg4", "-c:a", "mp3"}));
}

void TestVideoEditingSession::cleanupTestCase()
{
    m_filterLines.reset();
}

void TestVideoEditingSession::init()
{
    m_filterLines->clear();
    m_list = new ZuMediaList(nullptr);
    m_media = ZuTestCatalog::probeWithVideoTarget(m_dir.filePath("clip.mkv"));
    QVERIFY(m_media);
    m_list->insertItem(m_media, -1);
}

void TestVideoEditingSession::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    delete m_list;
    m_list = nullptr;
    m_media = nullptr;
}

void TestVideoEditingSession::openDialog(int p_page)
{
    m_dialog = new ZuVideoEditingDialog(nullptr, m_media, p_page, m_list);
    m_source = child<ZuFFVideoPlayerWidget>(m_dialog, "video_player_src");
    m_output = child<ZuFFVideoPlayerWidget>(m_dialog, "video_player_dst");
    m_dialog->show();
    // The window comes up at the size of the page shown, whole on the screen.
    QVERIFY2(m_dialog->screen()->availableGeometry().contains(m_dialog->frameGeometry()),
             qPrintable(QString("%1x%2 at %3,%4")
                            .arg(m_dialog->width())
                            .arg(m_dialog->height())
                            .arg(m_dialog->x())
                            .arg(m_dialog->y())));
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // The playback controls come on once both players reported their start.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(m_dialog, "stop")->isEnabled(), 10000);
    QTRY_VERIFY(m_output->relPlayPosition() > 0);
    QCOMPARE(QSize(m_output->videoWidth(), m_output->videoHeight()), QSize(320, 240));
}

void TestVideoEditingSession::apply()
{
    clickOn(child<QPushButton>(m_dialog, "apply"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->findChild<ZuMessagePopup *>(), 10000);
}

void TestVideoEditingSession::cropRotateAndSideBySideReachTheRunningOutput()
{
    ZuVideoEditingSettings defaults;
    defaults.reset(m_media);
    openDialog(ToolPageCropZoom);
    if (QTest::currentTestFailed()) {
        return;
    }
    QSignalSpy outputStarts(m_output, &ZuFFVideoPlayerWidget::sMediaPlayed);
    QSignalSpy outputClosed(m_output, &ZuFFVideoPlayerWidget::sMediaClosed);
    QTRY_VERIFY(darkShare(ZuTestGrab::grabNativeWindow(m_output), 0, 1) < 0.5);
    saveShot(m_dialog, "default");

    // Crop: the left half, its own shape, zoomed by the default Letterbox.
    auto *zoom = child<QComboBox>(m_dialog, "cutout_zoom_mode");
    QCOMPARE(zoom->currentText(), QStringLiteral("Letterbox"));
    auto *preserve = child<QCheckBox>(m_dialog, "cutout_aspect_ratio_preserve");
    QVERIFY(preserve->isChecked());
    clickOn(preserve);
    QVERIFY(!preserve->isChecked());
    const int linesBefore = m_filterLines->lines().size();
    typeInto(child<QSpinBox>(m_dialog, "cutout_width"), "160");
    // Only the entered number counts: "1" alone would have become the 2-pixel minimum.
    QCOMPARE(m_filterLines->lines().size(), linesBefore + 1);
    QCOMPARE(child<QSpinBox>(m_dialog, "cutout_width")->value(), 160);
    QCOMPARE(child<QSpinBox>(m_dialog, "cutout_height")->value(), 240);
    QCOMPARE(m_source->editRect(), QRect(0, 0, 160, 240));
    QVERIFY2(m_filterLines->lines().last().contains("crop=w=160:h=240:x=0:y=0,scale=w=160:h=240,setsar=1,"
                                                    "pad=width=320:height=240:x=80:y=0"),
             qPrintable(m_filterLines->lines().last()));
    // The output keeps the source frame, the half in the middle between black bars.
    QTRY_VERIFY(m_output->videoWidth() == 320 && m_output->videoHeight() == 240);
    QVERIFY(hasShapeOf(m_output, 320, 240));
    QImage picture;
    auto letterboxed = [&]() {
        picture = ZuTestGrab::grabNativeWindow(m_output);
        return darkShare(picture, 0.02, 0.23) > 0.97 && darkShare(picture, 0.77, 0.98) > 0.97 &&
               darkShare(picture, 0.27, 0.73) < 0.5;
    };
    QTRY_VERIFY2(letterboxed(), qPrintable(QString("dark shares: left %1, middle %2, right %3")
                                               .arg(darkShare(picture, 0.02, 0.23))
                                               .arg(darkShare(picture, 0.27, 0.73))
                                               .arg(darkShare(picture, 0.77, 0.98))));
    saveShot(m_dialog, "crop_left_half_letterbox");
    apply();
    QCOMPARE(m_media->videoEditingSettings().cutoutRect(), QRect(0, 0, 160, 240));
    QCOMPARE(m_media->videoEditingSettings().cutoutZoomMode(), int(ZoomLetterbox));
    QCOMPARE(m_media->videoEditingSettings().cutoutAspectRatioMode(), int(AspectRatioFree));

    // Rotate, from the default record again.
    clickOn(child<QPushButton>(m_dialog, "category_settings_reset"));
    apply();
    QVERIFY(m_media->videoEditingSettings() == defaults);
    clickOn(child<QPushButton>(m_dialog, "tool_edit_rotate_mirror"));
    QCOMPARE(m_dialog->currentToolPage(), int(ToolPageRotateMirror));
    clickOn(child<QPushButton>(m_dialog, "rotate_90_cw"));
    QTRY_VERIFY(m_output->videoWidth() == 240 && m_output->videoHeight() == 320);
    QTRY_VERIFY(hasShapeOf(m_output, 240, 320));
    QVERIFY2(m_filterLines->lines().last().contains("transpose"), qPrintable(m_filterLines->lines().last()));
    QTRY_VERIFY(darkShare(ZuTestGrab::grabNativeWindow(m_output), 0, 1) < 0.5);
    saveShot(m_dialog, "rotate_clockwise");
    apply();
    ZuVideoEditingSettings rotated = defaults;
    rotated.rotateClockwise();
    QVERIFY(m_media->videoEditingSettings() == rotated);

    // Side by side full, from the default record again: two whole pictures next to each other.
    clickOn(child<QPushButton>(m_dialog, "category_settings_reset"));
    apply();
    QVERIFY(m_media->videoEditingSettings() == defaults);
    clickOn(child<QPushButton>(m_dialog, "tool_edit_3d"));
    QCOMPARE(m_dialog->currentToolPage(), int(ToolPageStereo3D));
    clickOn(child<QCheckBox>(m_dialog, "stereo3d_enable"));
    clickOn(child<QRadioButton>(m_dialog, "stereo3d_split"));
    clickOn(child<QRadioButton>(m_dialog, "stereo3d_side_by_side_full"));
    QVERIFY(child<QRadioButton>(m_dialog, "stereo3d_side_by_side_full")->isChecked());
    QTRY_VERIFY(m_output->videoWidth() == 640 && m_output->videoHeight() == 240);
    QTRY_VERIFY(hasShapeOf(m_output, 640, 240));
    QVERIFY2(m_filterLines->lines().last().contains("stereo3d=in=sbsl:out=sbsl"),
             qPrintable(m_filterLines->lines().last()));
    auto bothHalvesShown = [&]() {
        picture = ZuTestGrab::grabNativeWindow(m_output);
        return darkShare(picture, 0.02, 0.48) < 0.5 && darkShare(picture, 0.52, 0.98) < 0.5;
    };
    QTRY_VERIFY(bothHalvesShown());
    saveShot(m_dialog, "side_by_side_full");
    apply();
    QCOMPARE(m_media->videoEditingSettings().stereo3DMode(), int(Stereo3DSideBySideFull));

    // The one output player showed all of it.
    QCOMPARE(outputStarts.count(), 0);
    QCOMPARE(outputClosed.count(), 0);
    QVERIFY(m_output->relPlayPosition() > 0);
}

void TestVideoEditingSession::typedWatermarkFitsTheTextAndAColourKeepsTheShape()
{
    openDialog(ToolPageCropZoom);
    if (QTest::currentTestFailed()) {
        return;
    }
    clickOn(child<QPushButton>(m_dialog, "tool_edit_watermark"));
    QCOMPARE(m_dialog->currentToolPage(), int(ToolPageWatermark));
    auto *watermark = child<ZuFFVideoPlayerWidget>(m_dialog, "video_player_dst_watermark");
    QTRY_VERIFY(watermark->isVisible());
    QVERIFY(watermark->sdlRenderer());
    clickOn(child<QCheckBox>(m_dialog, "watermark_enable"));
    QVERIFY(child<QRadioButton>(m_dialog, "watermark_text")->isChecked());
    typeInto(child<QLineEdit>(m_dialog, "watermark_text_edit"), "Kelvaro");
    QVERIFY(watermark->editRectOverlayTexture());
    const QSize texture = ZuTestGrab::textureSize(watermark->editRectOverlayTexture());
    QVERIFY(texture.width() > 0 && texture.height() > 0);
    const int textureWidth = texture.width();
    const int textureHeight = texture.height();
    QTRY_VERIFY(watermark->isEditRectVisible());
    QTRY_VERIFY(hasShapeOf(watermark, 320, 240));
    // The orange frame of the rectangle with the white text in it, in the rectangle's corner.
    QImage shown;
    auto textShown = [&](bool (*p_inText)(QRgb)) {
        shown = ZuTestGrab::grabNativeWindow(watermark);
        const QRect corner(0, 0, textureWidth * watermark->width() / 320 + 2,
                           textureHeight * watermark->height() / 240 + 2);
        const QImage inside = shown.copy(corner);
        return ZuTestGrab::countPixels(inside, isFrameOrange) > 40 &&
               ZuTestGrab::countPixels(inside, p_inText) > 20;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(textShown(isWhite),
                              qPrintable(QString("orange %1, white %2 of %3x%4")
                                             .arg(ZuTestGrab::countPixels(shown, isFrameOrange))
                                             .arg(ZuTestGrab::countPixels(shown, isWhite))
                                             .arg(shown.width())
                                             .arg(shown.height())),
                              10000);
    saveShot(m_dialog, "watermark_text");
    apply();
    // The rectangle holds fractions of the 320x240 frame; their ratio is the text's shape.
    const QRectF fitted = m_media->videoEditingSettings().watermarkRect();
    QCOMPARE(m_media->videoEditingSettings().watermarkText(), QStringLiteral("Kelvaro"));
    QCOMPARE(fitted.width(), textureWidth / 320.0);
    QCOMPARE(fitted.height(), textureHeight / 240.0);
    QCOMPARE(fitted.width() * 320 / (fitted.height() * 240), double(textureWidth) / textureHeight);
    QCOMPARE(child<QSpinBox>(m_dialog, "watermark_width")->value(), textureWidth);
    QCOMPARE(child<QSpinBox>(m_dialog, "watermark_height")->value(), textureHeight);

    ZuModalAnswerer answerer;
    answerer.answerWith([](QWidget *p_widget) {
        if (auto *colours = qobject_cast<QColorDialog *>(p_widget)) {
            colours->setCurrentColor(QColor(255, 64, 0));
            colours->accept();
        } else {
            p_widget->close();
        }
    });
    clickOn(child<QPushButton>(m_dialog, "watermark_text_color"));
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().className, QStringLiteral("QColorDialog"));
    QVERIFY(watermark->editRectOverlayTexture());
    QCOMPARE(ZuTestGrab::textureSize(watermark->editRectOverlayTexture()), texture);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY2_WITH_TIMEOUT(
        textShown(isTextOrange),
        qPrintable(QString("orange text %1").arg(ZuTestGrab::countPixels(shown, isTextOrange))), 10000);
    saveShot(m_dialog, "watermark_text_coloured");
    apply();
    QCOMPARE(m_media->videoEditingSettings().watermarkColor(), QColor(255, 64, 0));
    QCOMPARE(m_media->videoEditingSettings().watermarkRect(), fitted);
}

void TestVideoEditingSession::realDragMovesTheCutout()
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty()) {
        QSKIP("xdotool is not installed (scripts/install-deps installs it): no real drag possible");
    }
    openDialog(ToolPageCropZoom);
    if (QTest::currentTestFailed()) {
        return;
    }
    QSignalSpy outputStarts(m_output, &ZuFFVideoPlayerWidget::sMediaPlayed);
    clickOn(child<QCheckBox>(m_dialog, "cutout_aspect_ratio_preserve"));
    typeInto(child<QSpinBox>(m_dialog, "cutout_width"), "160");
    QCOMPARE(m_source->editRect(), QRect(0, 0, 160, 240));
    QTRY_VERIFY(m_source->isEditRectVisible());

    // xdotool drives the X server's own pointer, which the player reads each tick.
    auto run = [&](const QStringList &p_arguments) {
        QProcess process;
        process.start(xdotool, p_arguments);
        const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
                          process.exitCode() == 0;
        if (!done) {
            qWarning().noquote() << "xdotool" << p_arguments.join(' ') << "failed:" << process.errorString()
                                 << process.readAllStandardError();
        }
        return done;
    };
    // A tick of the source player: it reports its position as it draws each picture.
    QSignalSpy ticks(m_source, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged);
    auto waitForTicks = [&]() {
        const int seen = ticks.count();
        QTRY_VERIFY(ticks.count() >= seen + 2);
    };
    const double scale = double(m_source->width()) / 320;
    const QPoint start = m_source->mapToGlobal(QPoint(int(80 * scale), int(120 * scale)));
    QVERIFY(run({"mousemove", QString::number(start.x()), QString::number(start.y())}));
    QTRY_VERIFY(QGuiApplication::overrideCursor() &&
                QGuiApplication::overrideCursor()->shape() == Qt::SizeAllCursor);
    // The player learns of the button from Qt's events, which may trail the X server's
    // own state; the pointer's position it asks the server for.
    QVERIFY(run({"mousedown", "1"}));
    QTRY_VERIFY(QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
    waitForTicks();
    // The pointer travels 100 picture pixels to the right in steps, as a hand moves it.
    const int steps = 5;
    for (int i = 1; i <= steps; ++i) {
        const QPoint to = start + QPoint(int(100 * scale * i / steps), 0);
        QVERIFY(run({"mousemove", QString::number(to.x()), QString::number(to.y())}));
        waitForTicks();
    }
    QVERIFY(run({"mouseup", "1"}));
    QTRY_VERIFY(!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
    waitForTicks();
    saveShot(m_dialog, "crop_dragged");

    auto *x = child<QSpinBox>(m_dialog, "cutout_x");
    // Each step moves by its whole-pixel part.
    QVERIFY2(x->value() >= 100 - steps && x->value() <= 100, qPrintable(QString::number(x->value())));
    QCOMPARE(child<QSpinBox>(m_dialog, "cutout_y")->value(), 0);
    QCOMPARE(child<QSpinBox>(m_dialog, "cutout_width")->value(), 160);
    QCOMPARE(child<QSpinBox>(m_dialog, "cutout_height")->value(), 240);
    QCOMPARE(m_source->editRect(), QRect(x->value(), 0, 160, 240));
    QVERIFY2(m_filterLines->lines().last().contains(QString("crop=w=160:h=240:x=%1:y=0").arg(x->value())),
             qPrintable(m_filterLines->lines().last()));
    apply();
    QCOMPARE(m_media->videoEditingSettings().cutoutRect(), QRect(x->value(), 0, 160, 240));
    QCOMPARE(outputStarts.count(), 0);
    // Away from the rectangle, the arrow comes back.
    QVERIFY(run({"mousemove", "0", "0"}));
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
}

KELVARO_TEST_MAIN(TestVideoEditingSession)
#include "tst_videoeditingsession.moc"
