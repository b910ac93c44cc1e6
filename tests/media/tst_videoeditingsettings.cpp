/*
 * Checks the video-editing record and the ffmpeg filter strings it builds. The record holds an
 * orientation, a cutout rectangle in source pixels with zoom and aspect-ratio modes, colour and
 * audio levels, enhancement switches, a 3D mode and a watermark. Equality ignores values that are
 * not in force: the fixed ratio outside its own mode, the 3D depth and eye swap while 3D is off,
 * and watermark details of the other kind or while there is no watermark. Cutout editors take a
 * frame size, or media that supplies one, and keep the rectangle inside it. Watermark picture
 * files need the application started for its data folder and removed afterwards.
 */
#include <functional>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "media/ZuVideoEditingSettings.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using Edit = std::function<void(ZuVideoEditingSettings &)>;
// Registering the std::function lets a QTest data row carry a change to apply to a fresh record.
Q_DECLARE_METATYPE(Edit)

namespace {

// The 1920x1080 frame that most cutout and filter rows are measured against.
const QSize s_hd(1920, 1080);

// Builds a QRect from inclusive edges. Width is right-left+1, so edges(0, 0, 1919, 1079) covers
// the whole hd frame.
QRect edges(int p_left, int p_top, int p_right, int p_bottom)
{
    return QRect(QPoint(p_left, p_top), QPoint(p_right, p_bottom));
}

// Free is the default mode here so that no ratio is imposed. The rectangle is written last through
// the mutable reference, which bypasses the editing methods' checks, so each test starts from
// exactly the edges it gives.
ZuVideoEditingSettings withCutout(const QRect &p_cutout, int p_aspectMode = AspectRatioFree)
{
    ZuVideoEditingSettings settings;
    settings.setCutoutAspectRatioMode(p_aspectMode, QSize());
    settings.cutoutRect() = p_cutout;
    return settings;
}

} // namespace

class TestVideoEditingSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void equality_data();
    void equality();
    void resetsRestoreDefaults();

    void orientationOperations();
    void adjustSizeForOrientation_data();
    void adjustSizeForOrientation();

    void cropScalePadFilter_data();
    void cropScalePadFilter();
    void wholeFrameAndResets();
    void aspectRatioModes();
    void constrainCutoutRect_data();
    void constrainCutoutRect();
    void moveCutoutRect_data();
    void moveCutoutRect();
    void resizeCutoutRect_data();
    void resizeCutoutRect();
    void moveCutoutRectHandle_data();
    void moveCutoutRectHandle();
    void moveCutoutRectHandleBy();

    void videoEffectsFilter_data();
    void videoEffectsFilter();
    void audioAndEnhanceFilters();
    void settersClamp();
    void controlMappings();
    void stereo3DFilter();
    void stereo3DFormats_data();
    void stereo3DFormats();
    void adjustSizeForStereo3D_data();
    void adjustSizeForStereo3D();

    void watermarkRectRules();
    void watermarkOverlayFilter();
    void watermarkPictures();
    void mediaForms();
};

void TestVideoEditingSettings::defaults()
{
    const ZuVideoEditingSettings s;
    QCOMPARE(s.orientation(), 0);
    QCOMPARE(s.cutoutRect(), QRect());
    // The default cutout is the null QRect. Its right edge is 0+0-1 = -1, which the filter
    // builders read as no cutout at all.
    QCOMPARE(s.cutoutRect().right(), -1);
    QCOMPARE(s.cutoutZoomMode(), int(ZoomLetterbox));
    QCOMPARE(s.cutoutAspectRatioMode(), int(AspectRatioFromVideo));
    // 16:9 is stored as the fixed ratio even though the default mode takes the ratio from the
    // video.
    QCOMPARE(s.cutoutFixedAspectRatio(), QSize(16, 9));
    QCOMPARE(s.stereo3DMode(), 0);
    QCOMPARE(s.isStereo3DEyesSwapped(), false);
    QCOMPARE(s.stereo3DDepth(), 8);
    QCOMPARE(s.hue(), 0);
    QCOMPARE(s.contrast(), 1.0);
    QCOMPARE(s.brightness(), 0.0);
    QCOMPARE(s.saturation(), 1.0);
    QCOMPARE(s.volume(), 1.0);
    QVERIFY(!s.isDeinterlaceEnabled() && !s.isDeshakeEnabled() && !s.isDenoiseEnabled() &&
            !s.isSharpenEnabled() && !s.isOptimizeBrightnessContrastEnabled());
    QCOMPARE(s.watermarkType(), int(WatermarkNone));
    QCOMPARE(s.watermarkText(), QString());
    QCOMPARE(s.watermarkFont(), QFont());
    // QColor equality also compares the colour spec, so both the RGB spec and the opaque white
    // values are checked.
    QCOMPARE(s.watermarkColor(), QColor(255, 255, 255, 255));
    QCOMPARE(s.watermarkColor().spec(), QColor::Rgb);
    QCOMPARE(s.watermarkImagePath(), QString());
    QCOMPARE(s.watermarkRect(), QRectF(0, 0, 0, 0));
    QCOMPARE(s.watermarkOpacity(), 1.0);

    // Every builder is silent for the defaults.
    QCOMPARE(s.transposeFilter(), QString());
    // Even with a real frame, a null cutout produces no crop graph.
    QCOMPARE(s.cropScalePadFilter(s_hd), QString());
    QCOMPARE(s.videoEffectsFilter(), QString());
    QCOMPARE(s.audioEffectsFilter(), QString());
    QCOMPARE(s.enhanceFilter(), QString());
    // 3D mode 0 and watermark type none each yield an empty graph, whatever size and indices are
    // passed.
    QCOMPARE(s.stereo3DFilter(QSize(1280, 720), 0, 0), QString());
    QCOMPARE(s.watermarkOverlayFilter(QSize(1280, 720), 0, 0, 1), QString());
}

void TestVideoEditingSettings::equality_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("equalToFresh");

    QTest::newRow("nothing") << Edit([](ZuVideoEditingSettings &) {}) << true;
    QTest::newRow("orientation") << Edit([](ZuVideoEditingSettings &s) { s.rotateClockwise(); }) << false;
    QTest::newRow("cutout") << Edit([](ZuVideoEditingSettings &s) { s.cutoutRect() = edges(0, 0, 9, 9); })
                            << false;
    QTest::newRow("zoom mode") << Edit([](ZuVideoEditingSettings &s) { s.setCutoutZoomMode(ZoomScale); })
                               << false;
    QTest::newRow("aspect mode") << Edit([](ZuVideoEditingSettings &s) {
        s.setCutoutAspectRatioMode(AspectRatioFree, QSize());
    }) << false;
    // setCutoutFixedAspectRatio switches into fixed mode and stores 4:3. After the mode goes back
    // to from-video and the cutout back to null, the record equals a fresh one, so a stored ratio
    // that is not in force is ignored.
    QTest::newRow("fixed ratio while not in force") << Edit([](ZuVideoEditingSettings &s) {
        s.setCutoutFixedAspectRatio(QSize(4, 3), QSize());
        s.setCutoutAspectRatioMode(AspectRatioFromVideo, QSize());
        s.cutoutRect() = QRect();
    }) << true;
    // Switching to the cutout's ratio stores the cutout's size, here 100x50. Once the mode and the
    // rectangle are back to their defaults, the stored size no longer takes part in equality.
    QTest::newRow("stored size while not in force") << Edit([](ZuVideoEditingSettings &s) {
        s.cutoutRect() = edges(0, 0, 99, 49);
        s.setCutoutAspectRatioMode(AspectRatioFromCutoutRect, QSize());
        s.setCutoutAspectRatioMode(AspectRatioFromVideo, QSize());
        s.cutoutRect() = QRect();
    }) << true;
    // Depth and eye swap are kept, but they only count while a 3D mode is on.
    QTest::newRow("depth and swap with 3D off") << Edit([](ZuVideoEditingSettings &s) {
        s.setStereo3DDepth(20);
        s.setStereo3DEyesSwapped(true);
    }) << true;
    QTest::newRow("3D on") << Edit([](ZuVideoEditingSettings &s) { s.setStereo3DMode(16); }) << false;
    QTest::newRow("hue") << Edit([](ZuVideoEditingSettings &s) { s.setHue(1); }) << false;
    // A relative difference of 1e-7 in contrast already makes the records unequal.
    QTest::newRow("contrast") << Edit([](ZuVideoEditingSettings &s) { s.setContrast(1.0000001); }) << false;
    QTest::newRow("volume") << Edit([](ZuVideoEditingSettings &s) { s.setVolume(0.5); }) << false;
    // resetEffects puts volume and deinterlace back to their defaults together, so the edited
    // record matches a fresh one again.
    QTest::newRow("volume reset by the effects reset") << Edit([](ZuVideoEditingSettings &s) {
        s.setVolume(0.5);
        s.setDeinterlaceEnabled(true);
        s.resetEffects();
    }) << true;
    QTest::newRow("deinterlace") << Edit([](ZuVideoEditingSettings &s) { s.setDeinterlaceEnabled(true); })
                                 << false;
    QTest::newRow("sharpen") << Edit([](ZuVideoEditingSettings &s) { s.setSharpenEnabled(true); }) << false;
    QTest::newRow("optimise") << Edit([](ZuVideoEditingSettings &s) {
        s.setOptimizeBrightnessContrastEnabled(true);
    }) << false;
    // With watermark type none, the text, path, colour, rectangle and opacity are all ignored by
    // equality.
    QTest::newRow("watermark details without a watermark") << Edit([](ZuVideoEditingSettings &s) {
        s.setWatermarkText("text");
        s.setWatermarkImagePath("/a.png");
        s.setWatermarkColor(Qt::red);
        s.setWatermarkRect(QRectF(0.1, 0.1, 0.2, 0.2));
        s.setWatermarkOpacity(0.3);
    }) << true;
    QTest::newRow("watermark type") << Edit([](ZuVideoEditingSettings &s) {
        s.setWatermarkType(WatermarkText);
    }) << false;
}

void TestVideoEditingSettings::equality()
{
    QFETCH(Edit, edit);
    QFETCH(bool, equalToFresh);
    ZuVideoEditingSettings edited;
    edit(edited);
    const ZuVideoEditingSettings fresh;
    // Both operand orders are checked, and != must be the exact negation of ==.
    QCOMPARE(edited == fresh, equalToFresh);
    QCOMPARE(fresh == edited, equalToFresh);
    QCOMPARE(edited != fresh, !equalToFresh);
    // A copy must compare equal to the record it was made from, whatever edit was applied first.
    QVERIFY(edited == ZuVideoEditingSettings(edited));
}

void TestVideoEditingSettings::resetsRestoreDefaults()
{
    // Within an active watermark kind only its own details count.
    ZuVideoEditingSettings text;
    // A text watermark counts the text, colour, font, opacity and rectangle, but not the image
    // path.
    text.setWatermarkType(WatermarkText);
    text.setWatermarkText("a");
    ZuVideoEditingSettings otherText = text;
    otherText.setWatermarkImagePath("/elsewhere.png");
    QVERIFY(text == otherText);
    otherText.setWatermarkText("A");
    QVERIFY(text != otherText);
    otherText = text;
    // A difference of one unit in a single colour channel is enough to make the records unequal.
    otherText.setWatermarkColor(QColor(255, 255, 254));
    QVERIFY(text != otherText);
    otherText = text;
    QFont font = text.watermarkFont();
    font.setItalic(!font.italic());
    otherText.setWatermarkFont(font);
    QVERIFY(text != otherText);
    otherText = text;
    otherText.setWatermarkOpacity(0.5);
    QVERIFY(text != otherText);
    // The rectangle compares with a relative tolerance of 1e-12.
    text.setWatermarkRect(QRectF(0.25, 0.25, 0.5, 0.5));
    otherText = text;
    // 1e-14 relative is inside the 1e-12 tolerance; 1e-9 is outside it. watermarkRect() returns a
    // mutable reference, so the width is changed in place.
    otherText.watermarkRect().setWidth(0.5 * (1 + 1e-14));
    QVERIFY(text == otherText);
    otherText.watermarkRect().setWidth(0.5 * (1 + 1e-9));
    QVERIFY(text != otherText);

    ZuVideoEditingSettings image;
    image.setWatermarkType(WatermarkImage);
    image.setWatermarkImagePath("/a.png");
    ZuVideoEditingSettings otherImage = image;
    // In image mode the text is ignored and only the path and the shared details count.
    otherImage.setWatermarkText("ignored");
    QVERIFY(image == otherImage);
    otherImage.setWatermarkImagePath("/b.png");
    QVERIFY(image != otherImage);

    ZuVideoEditingSettings fixed;
    // The fixed ratio counts once fixed mode is in force, so 4:3 and 21:9 make the records differ.
    fixed.setCutoutFixedAspectRatio(QSize(4, 3), QSize());
    ZuVideoEditingSettings otherFixed = fixed;
    otherFixed.setCutoutFixedAspectRatio(QSize(21, 9), QSize());
    QVERIFY2(fixed != otherFixed, "the fixed ratio counts in its own mode");

    // Change everything, then reset for a frame: back to a fresh record with a whole-frame cutout.
    ZuVideoEditingSettings s;
    s.rotateClockwise();
    s.cutoutRect() = edges(5, 5, 50, 50);
    s.setCutoutZoomMode(ZoomMedium);
    s.setCutoutFixedAspectRatio(QSize(4, 3), QSize());
    s.setStereo3DMode(3);
    s.setStereo3DEyesSwapped(true);
    s.setStereo3DDepth(30);
    s.setHue(10);
    s.setContrast(0.5);
    s.setBrightness(0.5);
    s.setSaturation(2);
    s.setVolume(2);
    s.setDeinterlaceEnabled(true);
    s.setDeshakeEnabled(true);
    s.setDenoiseEnabled(true);
    s.setSharpenEnabled(true);
    s.setOptimizeBrightnessContrastEnabled(true);
    s.setWatermarkType(WatermarkText);
    s.setWatermarkText("x");
    s.setWatermarkRect(QRectF(0.1, 0.1, 0.1, 0.1));
    s.setWatermarkOpacity(0.2);
    // Resetting for a frame clears every group of settings and sets the cutout to that frame's
    // full extent.
    s.reset(s_hd);

    ZuVideoEditingSettings expected;
    expected.cutoutRect() = edges(0, 0, 1919, 1079);
    QVERIFY(s == expected);
    // These fields are ignored by equality while their feature is off, so each is checked directly
    // to show it was reset too.
    QCOMPARE(s.cutoutFixedAspectRatio(), QSize(16, 9));
    QCOMPARE(s.stereo3DDepth(), 8);
    QVERIFY(!s.isStereo3DEyesSwapped());
    QCOMPARE(s.watermarkText(), QString());
    QCOMPARE(s.watermarkRect(), QRectF(0, 0, 0, 0));
    QCOMPARE(s.watermarkOpacity(), 1.0);
}

void TestVideoEditingSettings::orientationOperations()
{
    ZuVideoEditingSettings s;
    // A quarter turn clockwise is expressed as a single clockwise transpose.
    s.rotateClockwise();
    QCOMPARE(s.orientation(), int(OrientationRotated90Clockwise));
    QCOMPARE(s.transposeFilter(), QString("transpose=dir=clock"));
    // A counter-clockwise turn undoes the clockwise one exactly, giving orientation 0 and not some
    // combined state.
    s.rotateCounterclockwise();
    QCOMPARE(s.orientation(), 0);
    // A horizontal mirror from the upright position is written as a clockwise transpose followed
    // by a clockwise transpose with flip.
    s.mirrorHorizontally();
    QCOMPARE(s.transposeFilter(), QString("transpose=dir=clock,transpose=dir=clock_flip"));
    // Mirroring both ways equals a half turn, and the record keeps it as the single 180
    // orientation.
    s.mirrorVertically();
    QCOMPARE(s.orientation(), int(OrientationRotated180));
    s.resetOrientation();
    QCOMPARE(s.orientation(), 0);
    QCOMPARE(s.transposeFilter(), QString());
}

void TestVideoEditingSettings::adjustSizeForOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("expected");
    // Orientations that turn by a quarter swap width and height; mirrors and the half turn keep
    // them.
    QTest::newRow("quarter turn") << 3 << QSize(1080, 1920);
    QTest::newRow("mirror") << 2 << QSize(1920, 1080);
    QTest::newRow("half turn") << 6 << QSize(1920, 1080);
    QTest::newRow("transposed") << 1 << QSize(1080, 1920);
    // Values outside the defined orientations are not rejected: 12 is treated as 7 and -1 as 0.
    QTest::newRow("12 acts as 7") << 12 << QSize(1080, 1920);
    QTest::newRow("-1 acts as 0") << -1 << QSize(1920, 1080);
}

void TestVideoEditingSettings::adjustSizeForOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, expected);
    int width = 1920;
    int height = 1080;
    ZuVideoEditingSettings::adjustSizeForOrientation(orientation, &width, &height);
    QCOMPARE(QSize(width, height), expected);
    QSize size = s_hd;
    ZuVideoEditingSettings::adjustSizeForOrientation(orientation, &size);
    QCOMPARE(size, expected);
    // Null output pointers are accepted, so these calls only have to return without writing
    // anything.
    ZuVideoEditingSettings::adjustSizeForOrientation(orientation, nullptr, &height);
    ZuVideoEditingSettings::adjustSizeForOrientation(orientation, nullptr);
}

void TestVideoEditingSettings::cropScalePadFilter_data()
{
    QTest::addColumn<QRect>("cutout");
    QTest::addColumn<int>("zoomMode");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("expected");

    const QRect leftHalf = edges(0, 0, 959, 1079);
    // Zoom 0 stretches the 960x1080 crop to the full 1920x1080 frame, so the pad offset is 0.
    // setsar=1 keeps the output pixels square.
    QTest::newRow("left half, scale") << leftHalf << 0 << s_hd
                                      << "crop=w=960:h=1080:x=0:y=0,scale=w=1920:h=1080,setsar=1,pad=width="
                                         "1920:height=1080:x=0:y=0:color=black";
    // Letterbox keeps 960x1080, because the height already fills the frame, and centres it at x
    // (1920-960)/2 = 480.
    QTest::newRow("left half, letterbox") << leftHalf << 1 << s_hd
                                          << "crop=w=960:h=1080:x=0:y=0,scale=w=960:h=1080,setsar=1,pad="
                                             "width=1920:height=1080:x=480:y=0:color=black";
    // Pan and scan cuts the crop to the frame's ratio: 960 wide needs 960*9/16 = 540 rows, centred
    // at y (1080-540)/2 = 270, then scaled to fill the frame.
    QTest::newRow("left half, pan and scan") << leftHalf << 2 << s_hd
                                             << "crop=w=960:h=540:x=0:y=270,scale=w=1920:h=1080,setsar=1,pad="
                                                "width=1920:height=1080:x=0:y=0:color=black";
    // Medium takes the mean of the letterbox width 960 and the fill width 1920, giving 1440x1080
    // output. The crop is cut to that 4:3 ratio, 960x720 at y 180, and padded at x (1920-1440)/2 =
    // 240.
    QTest::newRow("left half, medium") << leftHalf << 3 << s_hd
                                       << "crop=w=960:h=720:x=0:y=180,scale=w=1440:h=1080,setsar=1,pad=width="
                                          "1920:height=1080:x=240:y=0:color=black";
    // A zoom value the builder does not know falls back to letterbox.
    QTest::newRow("left half, unknown zoom letterboxes")
        << leftHalf << 9 << s_hd
        << "crop=w=960:h=1080:x=0:y=0,scale=w=960:h=1080,setsar=1,pad=width=1920:height=1080:x=480:y=0:color="
           "black";

    // 640x360 has the frame's own 16:9 ratio, so every growing zoom gives the same full-frame
    // scale.
    const QRect small = edges(100, 50, 739, 409);
    const QString grown = "crop=w=640:h=360:x=100:y=50,scale=w=1920:h=1080,setsar=1,pad=width=1920:height="
                          "1080:x=0:y=0:color=black";
    const QString kept = "crop=w=640:h=360:x=100:y=50,scale=w=640:h=360,setsar=1,pad=width=1920:height=1080:"
                         "x=640:y=360:color=black";
    // Zoom 1 to 3 enlarge the small cutout. Zoom 4 to 6 keep it at 640x360, centred at x
    // (1920-640)/2 = 640 and y (1080-360)/2 = 360.
    for (int mode = 1; mode <= 3; ++mode) {
        QTest::addRow("small cutout grows, zoom %d", mode) << small << mode << s_hd << grown;
        QTest::addRow("small cutout kept, zoom %d", mode + 3) << small << mode + 3 << s_hd << kept;
    }

    // A cutout that equals the frame needs no filter.
    QTest::newRow("whole frame") << edges(0, 0, 1919, 1079) << 0 << s_hd << QString();
    // A left edge past the right edge makes the cutout empty, so no filter is built.
    QTest::newRow("empty cutout") << edges(10, 10, 5, 50) << 0 << s_hd << QString();
    // A zero or invalid frame means there is no video to crop, so no filter is built.
    QTest::newRow("media without video") << edges(0, 0, 99, 99) << 0 << QSize(0, 0) << QString();
    QTest::newRow("no media") << edges(0, 0, 99, 99) << 0 << QSize() << QString();
}

void TestVideoEditingSettings::cropScalePadFilter()
{
    QFETCH(QRect, cutout);
    QFETCH(int, zoomMode);
    QFETCH(QSize, frame);
    QFETCH(QString, expected);
    ZuVideoEditingSettings s;
    s.cutoutRect() = cutout;
    s.setCutoutZoomMode(zoomMode);
    QCOMPARE(s.cropScalePadFilter(frame), expected);
    const QSize sourceRatio(64, 45);
    // Whenever a crop graph is produced its setsar=1 makes the output pixels square. Otherwise the
    // source's sample ratio passes through unchanged.
    QCOMPARE(s.outputSampleAspectRatio(frame, sourceRatio), expected.isEmpty() ? sourceRatio : QSize(1, 1));
}

void TestVideoEditingSettings::wholeFrameAndResets()
{
    ZuVideoEditingSettings s;
    // A null cutout counts as the whole frame of an unknown size, but not of a real frame.
    QVERIFY(s.isCutoutRectFullFrame(QSize()));
    QVERIFY(!s.isCutoutRectFullFrame(s_hd));
    s.resetCropAndZoom(s_hd);
    QCOMPARE(s.cutoutRect(), edges(0, 0, 1919, 1079));
    QVERIFY(s.isCutoutRectFullFrame(s_hd));
    QVERIFY(!s.isCutoutRectFullFrame(QSize()));

    s.setCutoutZoomMode(ZoomScale);
    s.setCutoutFixedAspectRatio(QSize(4, 3), s_hd);
    // With a zero frame the cutout becomes null, while zoom, ratio mode and fixed ratio go back to
    // their defaults as they would for a real frame.
    s.resetCropAndZoom(QSize(0, 0));
    QCOMPARE(s.cutoutRect(), QRect());
    QCOMPARE(s.cutoutZoomMode(), int(ZoomLetterbox));
    QCOMPARE(s.cutoutAspectRatioMode(), int(AspectRatioFromVideo));
    QCOMPARE(s.cutoutFixedAspectRatio(), QSize(16, 9));

    // resetCutoutRect changes only the rectangle: 640x480 gives edges 0..639 and 0..479, and a
    // zero or invalid size gives the null rectangle.
    s.resetCutoutRect(QSize(640, 480));
    QCOMPARE(s.cutoutRect(), edges(0, 0, 639, 479));
    s.resetCutoutRect(QSize(0, 0));
    QCOMPARE(s.cutoutRect(), QRect());
    s.resetCutoutRect(QSize());
    QCOMPARE(s.cutoutRect(), QRect());
}

void TestVideoEditingSettings::aspectRatioModes()
{
    ZuVideoEditingSettings s = withCutout(edges(0, 0, 959, 959));
    // In free mode no ratio applies, which is reported as 0x0.
    QCOMPARE(s.cutoutAspectRatio(s_hd), QSize(0, 0));

    // Choosing the video's ratio makes the height follow the width, truncated.
    s.setCutoutAspectRatioMode(AspectRatioFromVideo, s_hd);
    // The width of 960 is kept, and the height becomes 960*1080/1920 = 540, so the bottom edge is
    // 539.
    QCOMPARE(s.cutoutAspectRatio(s_hd), s_hd);
    // Without a known frame even the from-video mode has no ratio to report.
    QCOMPARE(s.cutoutAspectRatio(QSize()), QSize(0, 0));
    QCOMPARE(s.cutoutRect(), edges(0, 0, 959, 539));

    // The cutout's own ratio is stored and changes nothing now.
    s.setCutoutAspectRatioMode(AspectRatioFromCutoutRect, s_hd);
    // The stored size of the current cutout becomes the ratio, and the rectangle stays as it is.
    QCOMPARE(s.cutoutAspectRatio(s_hd), QSize(960, 540));
    QCOMPARE(s.cutoutRect(), edges(0, 0, 959, 539));

    s.setCutoutFixedAspectRatio(QSize(1, 1), s_hd);
    QCOMPARE(s.cutoutAspectRatioMode(), int(AspectRatioFixed));
    // The width is kept and the height follows at 1:1, giving 960 rows (0..959), which still fit
    // in 1080.
    QCOMPARE(s.cutoutRect(), edges(0, 0, 959, 959));

    // A taller result that leaves the frame is shrunk into the room, keeping the top-left.
    ZuVideoEditingSettings low = withCutout(edges(100, 800, 899, 899));
    low.setCutoutFixedAspectRatio(QSize(1, 1), s_hd);
    // 1:1 on an 800-wide cutout would reach row 1599. Only 1080-800 = 280 rows remain, so the
    // square shrinks to 280x280 from 100,800, giving right 379 and bottom 1079.
    QCOMPARE(low.cutoutRect(), edges(100, 800, 379, 1079));

    // A ratio that does not apply leaves the rectangle alone.
    ZuVideoEditingSettings invalid = withCutout(edges(0, 0, 99, 49));
    invalid.setCutoutFixedAspectRatio(QSize(0, 9), s_hd);
    // A ratio with a zero side cannot be applied, so the rectangle keeps its 100x50.
    QCOMPARE(invalid.cutoutRect(), edges(0, 0, 99, 49));
}

void TestVideoEditingSettings::constrainCutoutRect_data()
{
    QTest::addColumn<QRect>("cutout");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("expected");

    // In free mode an edge that is outside the frame is cut, so the left moves to 0 and the right
    // edge stays at 100.
    QTest::newRow("free: clipped at the left") << edges(-10, 0, 100, 50) << 0 << s_hd << edges(0, 0, 100, 50);
    // With the ratio tied, the rectangle moves instead of being cut. Its 111 columns are kept, so
    // it spans 0..110.
    QTest::newRow("tied: moved in, size kept") << edges(-10, 0, 100, 50) << 1 << s_hd << edges(0, 0, 110, 50);
    // The right edge is clipped to 1919, and the left is pulled back so that at least two columns
    // remain, 1918..1919.
    QTest::newRow("free: at least two pixels at the right edge")
        << edges(1919, 0, 2000, 50) << 0 << s_hd << edges(1918, 0, 1919, 50);
    // From 1000,500 there are 920 columns and 580 rows of room. Keeping 16:9 at 920 wide needs
    // about 517.5 rows, which gives bottom 1017.
    QTest::newRow("tied: shrunk into the room, proportions kept")
        << edges(1000, 500, 2919, 1579) << 1 << s_hd << edges(1000, 500, 1919, 1017);
    QTest::newRow("inside stays") << edges(10, 20, 30, 40) << 1 << s_hd << edges(10, 20, 30, 40);
    // Without a frame there is no far edge: negative edges move to 0 with the size kept, so 5006
    // columns end at 5005 and 5007 rows at 5006.
    QTest::newRow("no frame: only negative edges move")
        << edges(-5, -6, 5000, 5000) << 0 << QSize() << edges(0, 0, 5005, 5006);
}

void TestVideoEditingSettings::constrainCutoutRect()
{
    QFETCH(QRect, cutout);
    QFETCH(int, aspectMode);
    QFETCH(QSize, frame);
    QFETCH(QRect, expected);
    ZuVideoEditingSettings s = withCutout(cutout, aspectMode);
    s.constrainCutoutRect(frame);
    QCOMPARE(s.cutoutRect(), expected);
}

void TestVideoEditingSettings::moveCutoutRect_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("expected");

    // The cutout 100, 100 .. 1099, 599.
    QTest::newRow("inside") << QPoint(200, 150) << s_hd << edges(200, 150, 1199, 649);
    // The size is kept, so the far edges stop at 1919 and 1079, which puts the top-left at
    // 1919-999 = 920 and 1079-499 = 580.
    QTest::newRow("stops at the right and bottom edges")
        << QPoint(5000, 5000) << s_hd << edges(920, 580, 1919, 1079);
    QTest::newRow("stops at the left and top edges") << QPoint(-50, -1) << s_hd << edges(0, 0, 999, 499);
    QTest::newRow("no frame: free to the right")
        << QPoint(5000, 100) << QSize() << edges(5000, 100, 5999, 599);
}

void TestVideoEditingSettings::moveCutoutRect()
{
    QFETCH(QPoint, target);
    QFETCH(QSize, frame);
    QFETCH(QRect, expected);
    ZuVideoEditingSettings s = withCutout(edges(100, 100, 1099, 599));
    s.moveCutoutRect(target, frame);
    QCOMPARE(s.cutoutRect(), expected);
}

void TestVideoEditingSettings::resizeCutoutRect_data()
{
    QTest::addColumn<QRect>("cutout");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");

    const QRect quarter = edges(0, 0, 959, 539);
    // Requests below 2x2 are raised to 2x2 in both modes, whatever ratio applies.
    QTest::newRow("free: at least 2 x 2") << quarter << 0 << QSize(1, 1) << edges(0, 0, 1, 1);
    QTest::newRow("tied: at least 2 x 2") << quarter << 1 << QSize(1, 1) << edges(0, 0, 1, 1);
    // With the ratio tied to 16:9 video, the width 960 decides, so the requested height of 5 is
    // ignored and 540 rows follow.
    QTest::newRow("tied: height follows the width") << edges(0, 0, 99, 99) << 1 << QSize(960, 5) << quarter;
    // The width of 960 is unchanged and the height did change, so the height decides: 270 rows
    // give 480 columns.
    QTest::newRow("tied: width follows a changed height")
        << quarter << 1 << QSize(960, 270) << edges(0, 0, 479, 269);
    QTest::newRow("free: both sides taken") << quarter << 0 << QSize(100, 70) << edges(0, 0, 99, 69);
    // Growing from 1800,1000 by 500 would leave the frame, so the far edges stop at 1919 and 1079.
    QTest::newRow("free: clamped at the frame")
        << edges(1800, 1000, 1849, 1049) << 0 << QSize(500, 500) << edges(1800, 1000, 1919, 1079);
    // Width 800 would need 450 rows from row 900. Only 180 rows remain, so the height becomes 180
    // and the width follows at 320, giving right 100+319 = 419.
    QTest::newRow("tied: a result beyond the frame shrinks into the room")
        << edges(100, 900, 259, 989) << 1 << QSize(800, 90) << edges(100, 900, 419, 1079);
}

void TestVideoEditingSettings::resizeCutoutRect()
{
    QFETCH(QRect, cutout);
    QFETCH(int, aspectMode);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    ZuVideoEditingSettings s = withCutout(cutout, aspectMode);
    s.resizeCutoutRect(size, s_hd);
    QCOMPARE(s.cutoutRect(), expected);
}

void TestVideoEditingSettings::moveCutoutRectHandle_data()
{
    QTest::addColumn<QRect>("cutout");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRect>("expected");

    const QRect quarter = edges(0, 0, 959, 539);
    // The handle's point is clamped into the frame before use, so x 1999 becomes 1919.
    QTest::newRow("free bottom-right, point clamped into the frame")
        << quarter << 0 << int(HandleBottomRight) << QPoint(1999, 700) << edges(0, 0, 1919, 700);
    // A top-left handle dragged past the opposite corner stops two pixels before it, at 958..959
    // and 538..539.
    QTest::newRow("free top-left keeps two pixels")
        << quarter << 0 << int(HandleTopLeft) << QPoint(5000, 5000) << edges(958, 538, 959, 539);
    // A top handle takes only the y of the point; the x of 3 is ignored.
    QTest::newRow("free top moves the top only")
        << quarter << 0 << int(HandleTop) << QPoint(3, 100) << edges(0, 100, 959, 539);
    // The x of 1279 sets a width of 1280, and the 16:9 tie gives 720 rows (bottom 719). The
    // point's y is ignored.
    QTest::newRow("tied bottom-right, height follows")
        << quarter << 1 << int(HandleBottomRight) << QPoint(1279, 100) << edges(0, 0, 1279, 719);
    // A width of 1820 would need about 1024 rows, but only 980 remain below row 100. The height
    // becomes 980 and the width follows at about 1742, so the right edge is 1841.
    QTest::newRow("tied bottom-right, fitted into the room")
        << edges(100, 100, 739, 459) << 1 << int(HandleBottomRight) << QPoint(1919, 1079)
        << edges(100, 100, 1841, 1079);
    // The bottom-right corner 739,459 stays fixed, and the dragged corner is pulled back so the
    // rectangle keeps 16:9.
    QTest::newRow("tied top-left, anchored at the bottom-right")
        << edges(100, 100, 739, 459) << 1 << int(HandleTopLeft) << QPoint(0, 0) << edges(1, 45, 739, 459);
    // Dragging the left edge to 200 gives 840 columns and about 472.5 rows. They are centred on
    // the old middle row 479.5, which gives rows 243..715.
    QTest::newRow("tied left side, centred on the old middle")
        << edges(400, 300, 1039, 659) << 1 << int(HandleLeft) << QPoint(200, 0) << edges(200, 243, 1039, 715);
    // A handle value the method does not know leaves the cutout as it is.
    QTest::newRow("unknown handle") << quarter << 0 << 8 << QPoint(5, 5) << quarter;
}

void TestVideoEditingSettings::moveCutoutRectHandle()
{
    QFETCH(QRect, cutout);
    QFETCH(int, aspectMode);
    QFETCH(int, handle);
    QFETCH(QPoint, pos);
    QFETCH(QRect, expected);
    ZuVideoEditingSettings s = withCutout(cutout, aspectMode);
    s.moveCutoutRectHandle(handle, pos, s_hd);
    QCOMPARE(s.cutoutRect(), expected);
}

void TestVideoEditingSettings::moveCutoutRectHandleBy()
{
    ZuVideoEditingSettings s = withCutout(edges(0, 0, 959, 539));
    // A side handle ignores the distance along its side; distances truncate towards zero.
    s.moveCutoutRectHandleBy(HandleRight, 100.7, 55, s_hd);
    // The right handle moves by the truncated 100, from 959 to 1059. The vertical 55 lies along
    // its side and is ignored.
    QCOMPARE(s.cutoutRect(), edges(0, 0, 1059, 539));
    s.moveCutoutRectHandleBy(HandleBottomLeft, 10.9, -39.9, s_hd);
    QCOMPARE(s.cutoutRect(), edges(10, 0, 1059, 499));
}

void TestVideoEditingSettings::videoEffectsFilter_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<bool>("deinterlace");
    QTest::addColumn<QString>("expected");

    // Neutral levels and deinterlacing off give no video effects filter at all.
    QTest::newRow("neutral") << 0 << 1.0 << 0.0 << 1.0 << false << QString();
    // The order is hue, then eq, then yadif. eq lists only the parameters that differ from
    // neutral, so brightness 0 is left out.
    QTest::newRow("example") << 30 << 1.5 << 0.0 << 2.0 << true
                             << "hue=h=30,eq=contrast=1.5:saturation=2,yadif=1";
    // Contrast is written with two decimals, so 1.125 shows as 1.13 and 1.124 as 1.12.
    QTest::newRow("contrast half up") << 0 << 1.125 << 0.0 << 1.0 << false << "eq=contrast=1.13";
    QTest::newRow("contrast down") << 0 << 1.124 << 0.0 << 1.0 << false << "eq=contrast=1.12";
    // Brightness 0.00004 is not neutral, so it is written even though its four-decimal text is 0.
    QTest::newRow("tiny brightness still written")
        << 0 << 1.0 << 0.00004 << 1.0 << false << "eq=brightness=0";
    // Brightness and saturation keep four decimals, and a negative hue is written with its sign.
    QTest::newRow("four decimals") << -180 << 1.0 << -0.123456 << 1.23456 << false
                                   << "hue=h=-180,eq=brightness=-0.1235:saturation=1.2346";
    QTest::newRow("deinterlace only") << 0 << 1.0 << 0.0 << 1.0 << true << "yadif=1";
}

void TestVideoEditingSettings::videoEffectsFilter()
{
    QFETCH(int, hue);
    QFETCH(double, contrast);
    QFETCH(double, brightness);
    QFETCH(double, saturation);
    QFETCH(bool, deinterlace);
    QFETCH(QString, expected);
    ZuVideoEditingSettings s;
    s.setHue(hue);
    s.setContrast(contrast);
    s.setBrightness(brightness);
    s.setSaturation(saturation);
    s.setDeinterlaceEnabled(deinterlace);
    QCOMPARE(s.videoEffectsFilter(), expected);
}

void TestVideoEditingSettings::audioAndEnhanceFilters()
{
    ZuVideoEditingSettings s;
    s.setVolume(0.5);
    // Volume is written with up to four decimals. 0 is written as volume=0, while exactly 1 leaves
    // the filter out.
    QCOMPARE(s.audioEffectsFilter(), QString("volume=0.5"));
    s.setVolume(1.23456);
    QCOMPARE(s.audioEffectsFilter(), QString("volume=1.2346"));
    s.setVolume(0);
    QCOMPARE(s.audioEffectsFilter(), QString("volume=0"));
    s.setVolume(1);
    QCOMPARE(s.audioEffectsFilter(), QString());

    s.setDeshakeEnabled(true);
    s.setDenoiseEnabled(true);
    s.setSharpenEnabled(true);
    s.setOptimizeBrightnessContrastEnabled(true);
    // The enhancements keep a fixed order, deshake, nlmeans, unsharp, histeq, and switched-off
    // ones are simply left out.
    QCOMPARE(s.enhanceFilter(), QString("deshake,nlmeans,unsharp,histeq=antibanding=weak"));
    s.setDeshakeEnabled(false);
    s.setSharpenEnabled(false);
    QCOMPARE(s.enhanceFilter(), QString("nlmeans,histeq=antibanding=weak"));
    s.resetEnhancements();
    QCOMPARE(s.enhanceFilter(), QString());
    // After resetEnhancements every setting is back at its default, so the record equals a fresh
    // one.
    QVERIFY(s == ZuVideoEditingSettings());
}

void TestVideoEditingSettings::settersClamp()
{
    ZuVideoEditingSettings s;
    s.setHue(200);
    // Hue is held in -180..180, contrast at most 2, brightness at least -1, saturation at most 3,
    // and volume at least 0.
    QCOMPARE(s.hue(), 180);
    s.setHue(-181);
    QCOMPARE(s.hue(), -180);
    s.setContrast(3);
    QCOMPARE(s.contrast(), 2.0);
    s.setBrightness(-2);
    QCOMPARE(s.brightness(), -1.0);
    s.setSaturation(5);
    QCOMPARE(s.saturation(), 3.0);
    s.setVolume(-1);
    QCOMPARE(s.volume(), 0.0);
    s.setStereo3DDepth(100);
    // Depth is held in 0..64.
    QCOMPARE(s.stereo3DDepth(), 64);
    s.setStereo3DDepth(-3);
    QCOMPARE(s.stereo3DDepth(), 0);
    s.setStereo3DMode(22);
    // Mode 23 and mode -1 are not clamped but refused: the previous mode 22 stays.
    s.setStereo3DMode(23);
    QCOMPARE(s.stereo3DMode(), 22);
    s.setStereo3DMode(-1);
    QCOMPARE(s.stereo3DMode(), 22);
    s.setWatermarkOpacity(1.5);
    // Opacity is held in 0..1.
    QCOMPARE(s.watermarkOpacity(), 1.0);
    s.setWatermarkOpacity(-0.5);
    QCOMPARE(s.watermarkOpacity(), 0.0);
}

void TestVideoEditingSettings::controlMappings()
{
    ZuVideoEditingSettings s;
    // The saturation control maps 0..1 onto min..mid and 1..3 onto mid..max, so the default 1 sits
    // at 50.
    QCOMPARE(s.saturationInRange(0, 50, 100), 50.0);
    s.setSaturation(0);
    QCOMPARE(s.saturationInRange(0, 50, 100), 0.0);
    s.setSaturation(3);
    QCOMPARE(s.saturationInRange(0, 50, 100), 100.0);
    // 25 is halfway to the middle, so it gives 0.5. 75 gives 1 + 0.5*2 = 2, and 150 lies past the
    // top and is held at 3.
    s.setSaturationFromRange(25, 0, 50, 100);
    QCOMPARE(s.saturation(), 0.5);
    s.setSaturationFromRange(75, 0, 50, 100);
    QCOMPARE(s.saturation(), 2.0);
    s.setSaturationFromRange(150, 0, 50, 100);
    QCOMPARE(s.saturation(), 3.0);
    // The editing dialog's saturation controls have their middle at 0.
    s.setSaturationFromRange(-50, -100, 0, 100);
    QCOMPARE(s.saturation(), 0.5);

    // Hue maps the whole control range linearly onto -180..180, so 0 gives -180 and 359 of 360
    // gives 179.
    s.setHueFromRange(0, 0, 360);
    QCOMPARE(s.hue(), -180);
    s.setHueFromRange(359, 0, 360);
    QCOMPARE(s.hue(), 179);
    // -33 is 0.335 of the way through -100..100, which gives -180 + 0.335*360, about -59.4, stored
    // as -59.
    s.setHueFromRange(-33, -100, 100);
    QCOMPARE(s.hue(), -59);
    QCOMPARE(qRound(s.hueInRange(-180, 180)), -59);

    // Contrast maps the range onto 0..2, so 75 of 0..100 gives 1.5.
    s.setContrastFromRange(75, 0, 100);
    QCOMPARE(s.contrast(), 1.5);
    QCOMPARE(s.contrastInRange(0, 100), 75.0);
    // Brightness maps the range onto -1..1, so 25 gives -0.5, which is -50 on a -100..100 control.
    s.setBrightnessFromRange(25, 0, 100);
    QCOMPARE(s.brightness(), -0.5);
    QCOMPARE(s.brightnessInRange(-100, 100), -50.0);
    // Volume maps onto 0..2, so 150 of 0..200 gives 1.5, and -10 lies below the range and is held
    // at 0.
    s.setVolumeFromRange(-10, 0, 200);
    QCOMPARE(s.volume(), 0.0);
    s.setVolumeFromRange(150, 0, 200);
    QCOMPARE(s.volume(), 1.5);
    QCOMPARE(s.volumeInRange(0, 200), 150.0);
    // The linear saturation control maps the range straight onto 0..3, so 50 of 0..100 gives 1.5.
    s.setSaturationFromLinearRange(50, 0, 100);
    QCOMPARE(s.saturation(), 1.5);
    QCOMPARE(s.saturationInLinearRange(0, 300), 150.0);

    // A control without a range changes nothing.
    s.setVolumeFromRange(5, 5, 5);
    s.setHueFromRange(5, 5, 5);
    s.setSaturationFromRange(5, 5, 5, 5);
    QCOMPARE(s.volume(), 1.5);
    QCOMPARE(s.hue(), -59);
    QCOMPARE(s.saturation(), 1.5);
}

void TestVideoEditingSettings::stereo3DFilter()
{
    ZuVideoEditingSettings s;
    s.setStereo3DMode(Stereo3DAnaglyphRedCyanGray);
    // The picture is split in two. The left copy is cropped from x = depth (8), the right from x
    // 0, each 1280-8 wide, and both are scaled back to 1280x720, stacked side by side and
    // converted from sbsl to the mode's format. The labels end with the two indices, so several
    // graphs can live in one filter string.
    QCOMPARE(s.stereo3DFilter(QSize(1280, 720), 0, 0),
             QString("split[s3d_tmp_inL_0_0][s3d_tmp_inR_0_0];"
                     "[s3d_tmp_inL_0_0]crop=w=1272:h=720:x=8:y=0,scale=w=1280:h=720[s3d_tmp_shftL_0_0];"
                     "[s3d_tmp_inR_0_0]crop=w=1272:h=720:x=0:y=0,scale=w=1280:h=720[s3d_tmp_shftR_0_0];"
                     "[s3d_tmp_shftL_0_0][s3d_tmp_shftR_0_0]hstack,stereo3d=in=sbsl:out=arcg"));

    s.setStereo3DEyesSwapped(true);
    s.setStereo3DDepth(0);
    // Depth 0 crops nothing, and swapped eyes reverse the stacking order so the right copy comes
    // first.
    QCOMPARE(s.stereo3DFilter(QSize(640, 360), 2, 13),
             QString("split[s3d_tmp_inL_2_13][s3d_tmp_inR_2_13];"
                     "[s3d_tmp_inL_2_13]crop=w=640:h=360:x=0:y=0,scale=w=640:h=360[s3d_tmp_shftL_2_13];"
                     "[s3d_tmp_inR_2_13]crop=w=640:h=360:x=0:y=0,scale=w=640:h=360[s3d_tmp_shftR_2_13];"
                     "[s3d_tmp_shftR_2_13][s3d_tmp_shftL_2_13]hstack,stereo3d=in=sbsl:out=arcg"));

    // The depth never exceeds the width.
    s.setStereo3DDepth(64);
    // 64 is capped at the width of 40, leaving a zero-width crop that starts at x 40.
    QVERIFY(s.stereo3DFilter(QSize(40, 30), 0, 0).contains("crop=w=0:h=30:x=40:y=0"));

    // A zero or invalid size gives no graph.
    QCOMPARE(s.stereo3DFilter(QSize(0, 720), 0, 0), QString());
    QCOMPARE(s.stereo3DFilter(QSize(), 0, 0), QString());
    s.resetStereo3D();
    // resetStereo3D turns the mode off and puts the depth back to 8.
    QCOMPARE(s.stereo3DFilter(QSize(1280, 720), 0, 0), QString());
    QCOMPARE(s.stereo3DDepth(), 8);
}

void TestVideoEditingSettings::stereo3DFormats_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("format");
    const char *formats[] = {"arcg", "arch", "arcc", "arcd", "agmg", "agmh", "agmc",  "agmd",
                             "aybg", "aybh", "aybc", "aybd", "arbg", "argg", "sbs2l", "sbsl",
                             "ab2l", "abl",  "al",   "irl",  "icl",  "chl"};
    for (int mode = 1; mode <= 22; ++mode) {
        // Mode n uses entry n-1, covering the 22 modes that setStereo3DMode accepts.
        QTest::addRow("%d", mode) << mode << QString(formats[mode - 1]);
    }
}

void TestVideoEditingSettings::stereo3DFormats()
{
    QFETCH(int, mode);
    QFETCH(QString, format);
    ZuVideoEditingSettings s;
    s.setStereo3DMode(mode);
    QVERIFY(s.stereo3DFilter(QSize(320, 240), 0, 0).endsWith("hstack,stereo3d=in=sbsl:out=" + format));
}

void TestVideoEditingSettings::adjustSizeForStereo3D_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("expected");
    for (int mode = -1; mode <= 23; ++mode) {
        QSize expected(1280, 720);
        // Modes 16, 21 and 22 double the width, and modes 18 and 20 double the height. Every other
        // value, including -1, 0 and 23, keeps 1280x720.
        if (mode == 16 || mode == 21 || mode == 22) {
            expected.setWidth(2560);
        } else if (mode == 18 || mode == 20) {
            expected.setHeight(1440);
        }
        QTest::addRow("%d", mode) << mode << expected;
    }
}

void TestVideoEditingSettings::adjustSizeForStereo3D()
{
    QFETCH(int, mode);
    QFETCH(QSize, expected);
    int width = 1280;
    int height = 720;
    ZuVideoEditingSettings::adjustSizeForStereo3D(mode, &width, &height);
    QCOMPARE(QSize(width, height), expected);
    QSize size(1280, 720);
    ZuVideoEditingSettings::adjustSizeForStereo3D(mode, &size);
    QCOMPARE(size, expected);
}

void TestVideoEditingSettings::watermarkRectRules()
{
    ZuVideoEditingSettings s;
    // The rectangle is in fractions of the frame. x -0.1 is cut to 0 with the right edge 0.4 kept,
    // and the height is cut so the bottom stays at 1.
    s.setWatermarkRect(QRectF(-0.1, 0.2, 0.5, 0.9));
    QCOMPARE(s.watermarkRect(), QRectF(0, 0.2, 0.4, 0.8));

    s.setWatermarkRect(QRectF(0.5, 0.5, 0.4, 0.4));
    // A move keeps the 0.4 size and stops at the far edges, so 0.9 becomes 1-0.4 = 0.6. A negative
    // position stops at 0.
    s.moveWatermarkRect(QPointF(0.9, 0.9));
    QCOMPARE(s.watermarkRect(), QRectF(0.6, 0.6, 0.4, 0.4));
    s.moveWatermarkRect(QPointF(-0.3, 0.1));
    QCOMPARE(s.watermarkRect(), QRectF(0, 0.1, 0.4, 0.4));

    s.setWatermarkRect(QRectF(0.2, 0.2, 0.3, 0.3));
    // x 1.5 is clamped to 1, which gives width 0.8. y 0.1 lies above the top at 0.2, so the height
    // is held at the minimum of 0.05.
    s.moveWatermarkRectHandle(HandleBottomRight, QPointF(1.5, 0.1), QSizeF(0.05, 0.05));
    QCOMPARE(s.watermarkRect(), QRectF(0.2, 0.2, 0.8, 0.05));
    // y -1 is clamped to 0 and the bottom at 0.25 is kept. x 0.9 leaves a width of 0.1, which is
    // above the 0.05 minimum.
    s.moveWatermarkRectHandle(HandleTopLeft, QPointF(0.9, -1), QSizeF(0.05, 0.05));
    QCOMPARE(s.watermarkRect(), QRectF(0.9, 0, 0.1, 0.25));
    // The left handle moves by -0.45, from 0.9 to 0.45. The vertical 0.3 lies along its side and
    // is ignored.
    s.moveWatermarkRectHandleBy(HandleLeft, -0.45, 0.3, QSizeF(0.05, 0.05));
    QCOMPARE(s.watermarkRect(), QRectF(0.45, 0, 0.55, 0.25));

    s.setWatermarkRect(QRectF(0.5, 0.5, 0.2, 0.2));
    // Width 0.9 from x 0.5 is cut to the 0.5 that remains, and height 0.01 is raised to the 0.05
    // minimum.
    s.resizeWatermarkRect(QSizeF(0.9, 0.01), QSizeF(0.05, 0.05));
    QCOMPARE(s.watermarkRect(), QRectF(0.5, 0.5, 0.5, 0.05));
    s.resizeWatermarkRect(QSizeF(0.5, 0.3), QSizeF(0.05, 0.05));
    QCOMPARE(s.watermarkRect(), QRectF(0.5, 0.5, 0.5, 0.3));
}

void TestVideoEditingSettings::watermarkOverlayFilter()
{
    ZuVideoEditingSettings s;
    s.setWatermarkType(WatermarkImage);
    s.setWatermarkRect(QRectF(0.75, 0.8, 0.2, 0.1));
    s.setWatermarkOpacity(0.5);
    const QSize output(1280, 720);
    // On 1280x720 the rectangle becomes 0.2*1280 = 256 by 0.1*720 = 72, placed at 0.75*1280 = 960
    // and 0.8*720 = 576. colorchannelmixer multiplies the picture's alpha by the 0.5 opacity, and
    // eof_action=repeat keeps the one-image input shown for the whole video.
    QCOMPARE(
        s.watermarkOverlayFilter(output, 0, 0, 1),
        QString("scale[wm_tmp_in_0_0];[1:v:0]scale=w=256:h=72,setsar=1,format=rgba,colorchannelmixer=aa=0.5"
                "[wm_scld_ovl_0_0];[wm_tmp_in_0_0][wm_scld_ovl_0_0]overlay=x=960:y=576:eof_action=repeat:"
                "format=auto"));
    // The labels take the two indices, and the overlay picture is read from the input whose number
    // is given last.
    QVERIFY(s.watermarkOverlayFilter(output, 3, 2, 4).startsWith("scale[wm_tmp_in_3_2];[4:v:0]"));

    // A negative index or a zero or invalid size gives no overlay.
    QCOMPARE(s.watermarkOverlayFilter(output, -1, 0, 1), QString());
    QCOMPARE(s.watermarkOverlayFilter(output, 0, 0, -1), QString());
    QCOMPARE(s.watermarkOverlayFilter(QSize(0, 720), 0, 0, 1), QString());
    QCOMPARE(s.watermarkOverlayFilter(QSize(), 0, 0, 1), QString());
    s.setWatermarkRect(QRectF(0.75, 0.8, 0, 0.1));
    // A zero-width rectangle has nothing to draw, so no overlay is built.
    QCOMPARE(s.watermarkOverlayFilter(output, 0, 0, 1), QString());
    s.setWatermarkRect(QRectF(0.75, 0.8, 0.2, 0.1));
    s.resetWatermark();
    QCOMPARE(s.watermarkOverlayFilter(output, 0, 0, 1), QString());
}

void TestVideoEditingSettings::watermarkPictures()
{
    ZuApplication *app = ZuApplication::instance();
    ZuVideoEditingSettings text;
    text.setWatermarkType(WatermarkText);
    text.setWatermarkText("Kelvaro");
    // Without an application-data folder there is nowhere to write (never the root).
    QCOMPARE(text.watermarkImageFilePath(), QString());
    QVERIFY(!text.writeWatermarkImageFile());

    QVERIFY(app->startUp());
    // Once the application has started, the picture goes in its data folder under a wmt_ name with
    // a hex part.
    const QString path = text.watermarkImageFilePath();
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(app->appDataPath()).absolutePath());
    QVERIFY2(QFileInfo(path).fileName().contains(QRegularExpression("^wmt_[0-9a-f]+\\.png$")),
             qPrintable(path));
    // A copy gets its own path, so removing one record's picture cannot delete another's.
    const ZuVideoEditingSettings copy = text;
    QVERIFY2(copy.watermarkImageFilePath() != path, "every record alive has its own picture");

    // The font and colour are fixed so the rendered text is predictable; the top-right pixel is
    // expected to be transparent.
    QFont font("DejaVu Sans");
    font.setPixelSize(24);
    text.setWatermarkFont(font);
    text.setWatermarkColor(QColor(255, 0, 0));
    QVERIFY(text.writeWatermarkImageFile());
    const QImage written(path);
    QVERIFY(!written.isNull());
    QVERIFY(written.hasAlphaChannel());
    QCOMPARE(qAlpha(written.pixel(written.width() - 1, 0)), 0);
    text.removeWatermarkImageFile();
    QVERIFY(!QFile::exists(path));
    // A second remove, with the file already gone, must do no harm.
    text.removeWatermarkImageFile();

    // A picture watermark is converted to 32-bit ARGB with the same pixels.
    QTemporaryDir dir;
    // The source is written as BMP without alpha, and the written picture is compared after
    // converting both to ARGB32.
    QImage source(4, 3, QImage::Format_RGB888);
    source.fill(QColor(10, 200, 30));
    source.setPixel(1, 1, qRgb(250, 5, 5));
    const QString sourcePath = dir.filePath("logo.bmp");
    QVERIFY(source.save(sourcePath));
    ZuVideoEditingSettings image;
    image.setWatermarkType(WatermarkImage);
    image.setWatermarkImagePath(sourcePath);
    QVERIFY(image.writeWatermarkImageFile());
    const QImage picture(image.watermarkImageFilePath());
    QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32), source.convertToFormat(QImage::Format_ARGB32));
    image.removeWatermarkImageFile();
    QVERIFY(!QFile::exists(image.watermarkImageFilePath()));

    // Nothing to draw: no file.
    ZuVideoEditingSettings none;
    ZuVideoEditingSettings emptyText;
    emptyText.setWatermarkType(WatermarkText);
    ZuVideoEditingSettings missingPicture;
    missingPicture.setWatermarkType(WatermarkImage);
    missingPicture.setWatermarkImagePath(dir.filePath("missing.png"));
    // No watermark, empty text and a missing picture each fail and leave no file behind.
    for (const ZuVideoEditingSettings *settings : {&none, &emptyText, &missingPicture}) {
        QVERIFY(!settings->writeWatermarkImageFile());
        QVERIFY(!QFile::exists(settings->watermarkImageFilePath()));
    }
    // No wmt_ files are left, so every picture written above was removed again.
    QCOMPARE(QDir(app->appDataPath()).entryList({"wmt_*"}), QStringList());
    app->shutDown();
}

// The media forms read the source frame from the media. The output size that the 3D graph
// and the overlay read needs a target container with video, which this product's
// catalogue does not offer; their size forms are tested above.
void TestVideoEditingSettings::mediaForms()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    QTemporaryDir dir;
    const QString path = dir.filePath("hd.mkv");
    // A single 1920x1080 frame from the test source, stored losslessly, gives the media a known
    // frame size.
    QVERIFY(ZuTestMedia::generate(
        path, {"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=1", "-frames:v", "1", "-c:v", "ffv1"}));
    QString error;
    const std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(path, &error, true));
    QVERIFY2(media, qPrintable(error));
    QCOMPARE(QSize(media->width(), media->height()), s_hd);

    // The probe resets the record to the whole frame, which needs no filter.
    ZuVideoEditingSettings s = media->videoEditingSettings();
    QCOMPARE(s.cutoutRect(), edges(0, 0, 1919, 1079));
    QVERIFY(s.isCutoutRectFullFrame(media.get()));
    QCOMPARE(s.cropScalePadFilter(media.get()), QString());
    // A whole-frame cutout builds no crop, so the given sample ratio passes through.
    QCOMPARE(s.outputSampleAspectRatio(media.get(), QSize(4, 3)), QSize(4, 3));
    QCOMPARE(s.cutoutAspectRatio(media.get()), s_hd);

    s.cutoutRect() = edges(0, 0, 959, 1079);
    // The media form reads the 1920x1080 frame from the media, so with the default letterbox zoom
    // the left half is padded at x 480.
    QCOMPARE(s.cropScalePadFilter(media.get()),
             QString("crop=w=960:h=1080:x=0:y=0,scale=w=960:h=1080,setsar=1,"
                     "pad=width=1920:height=1080:x=480:y=0:color=black"));
    QCOMPARE(s.outputSampleAspectRatio(media.get(), QSize(4, 3)), QSize(1, 1));
    s.moveCutoutRect(QPoint(5000, 0), media.get());
    // The move stops at the right edge: 1919-959 = 960.
    QCOMPARE(s.cutoutRect(), edges(960, 0, 1919, 1079));
    s.cutoutRect() = edges(1919, 0, 2000, 50);
    s.setCutoutAspectRatioMode(AspectRatioFree, media.get());
    s.constrainCutoutRect(media.get());
    QCOMPARE(s.cutoutRect(), edges(1918, 0, 1919, 50));
    s.resizeCutoutRect(QSize(1, 1), media.get());
    QCOMPARE(s.cutoutRect().size(), QSize(2, 2));
    s.moveCutoutRectHandle(HandleTopLeft, QPoint(0, 0), media.get());
    // The top-left handle at 0,0 with the corner fixed at 1919,1 gives a two-row strip across the
    // frame.
    QCOMPARE(s.cutoutRect(), edges(0, 0, 1919, 1));
    s.moveCutoutRectHandleBy(HandleBottom, 0, 100, media.get());
    QCOMPARE(s.cutoutRect(), edges(0, 0, 1919, 101));
    s.setCutoutFixedAspectRatio(QSize(1, 1), media.get());
    // A 1920-wide square would need 1920 rows. Only 1080 fit, so the square becomes 1080x1080 from
    // the top-left.
    QCOMPARE(s.cutoutRect(), edges(0, 0, 1079, 1079));
    s.resetCropAndZoom(media.get());
    QVERIFY(s.isCutoutRectFullFrame(media.get()));
    // Without media there is no frame, so the cutout becomes the null rectangle.
    s.resetCutoutRect(nullptr);
    QCOMPARE(s.cutoutRect(), QRect());
    s.reset(media.get());
    // reset(media) gives the same record as the one the probe produced for that media.
    QCOMPARE(s, media->videoEditingSettings());

    // Without a video target the media has no output size: no 3D graph, no overlay.
    s.setStereo3DMode(Stereo3DAnaglyphRedCyanGray);
    s.setWatermarkType(WatermarkText);
    s.setWatermarkRect(QRectF(0.75, 0.8, 0.2, 0.1));
    s.setWatermarkOpacity(0.5);
    QCOMPARE(s.stereo3DFilter(media.get(), 0, 0), QString());
    QCOMPARE(s.watermarkOverlayFilter(media.get(), 0, 0, 1), QString());
    QCOMPARE(s.stereo3DFilter(nullptr, 0, 0), QString());
    QCOMPARE(s.watermarkOverlayFilter(nullptr, 0, 0, 1), QString());

    app->shutDown();
}

KELVARO_TEST_MAIN(TestVideoEditingSettings)
#include "tst_videoeditingsettings.moc"
