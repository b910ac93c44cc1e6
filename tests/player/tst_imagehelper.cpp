/*
 * Tests ZuImageHelper on four paths: a picture file to an ARGB32 QImage, a QImage to a 32-bit ARGB
 * SDL surface, a surface to a blending texture, and a QImage back to a file. Every fixture is
 * written into one temporary directory, either by QImage::save or by the helper, and then read
 * back through the helper. SoftwareCanvas draws a texture into an in-memory surface with SDL's
 * software renderer, so the colour a texture leaves over an opaque background can be checked pixel
 * by pixel. initTestCase must bring up the SDL video subsystem before any canvas is made, and
 * cleanupTestCase shuts it down again.
 */
#include <SDL.h>

#include <QImage>
#include <QTemporaryDir>

#include "player/ZuImageHelper.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"

// Lets the _data tables and QFETCH carry QImage::Format values; QTest::addColumn<QImage::Format>
// needs the type registered as a metatype.
Q_DECLARE_METATYPE(QImage::Format)

// A software renderer drawing into a plain surface, so what a texture put on the screen
// can be read back pixel by pixel.
class SoftwareCanvas
{
public:
    // The surface is ARGB8888, so each pixel is one Uint32 with the same layout as a QRgb. If
    // creating the surface fails, the renderer stays null and the tests stop at their renderer()
    // check.
    SoftwareCanvas(int p_width, int p_height)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, p_width, p_height, 32, SDL_PIXELFORMAT_ARGB8888))
        , m_renderer(m_surface ? SDL_CreateSoftwareRenderer(m_surface.get()) : nullptr)
    {}
    // Only the renderer is freed here. The surface belongs to its smart-pointer member, which is
    // destroyed after this body runs, so the renderer goes before the surface it draws into.
    ~SoftwareCanvas()
    {
        if (m_renderer) {
            SDL_DestroyRenderer(m_renderer);
        }
    }
    SoftwareCanvas(const SoftwareCanvas &) = delete;
    SoftwareCanvas &operator=(const SoftwareCanvas &) = delete;

    SDL_Renderer *renderer() const { return m_renderer; }

    // Fills the canvas with an opaque colour and draws the texture at its own size on top.
    bool draw(SDL_Texture *p_texture, Uint8 p_r, Uint8 p_g, Uint8 p_b)
    {
        // An invalid size means the texture could not be queried; draw then fails before it
        // touches the canvas.
        const QSize size = ZuTestGrab::textureSize(p_texture);
        if (!size.isValid()) {
            return false;
        }
        // The texture is drawn unscaled at the top-left corner, so texture pixel (x, y) lands on
        // canvas pixel (x, y).
        const SDL_Rect target{0, 0, size.width(), size.height()};
        // The background is fully opaque, so after blending every canvas pixel still has alpha
        // 255. That is why the checks compare against qRgb values, which are opaque.
        SDL_SetRenderDrawColor(m_renderer, p_r, p_g, p_b, 255);
        return SDL_RenderClear(m_renderer) == 0 &&
               SDL_RenderCopy(m_renderer, p_texture, nullptr, &target) == 0;
    }

    // There is no bounds check, so x and y must lie inside the canvas.
    QRgb pixel(int p_x, int p_y) const
    {
        // Flushes any batched draw commands so the surface holds what draw asked for before it is
        // read. Rows are addressed through pitch because a row may be longer than width * 4 bytes.
        SDL_RenderFlush(m_renderer);
        const auto *row = static_cast<const Uint8 *>(m_surface->pixels) + p_y * m_surface->pitch;
        return reinterpret_cast<const Uint32 *>(row)[p_x];
    }

private:
    // Declared before m_renderer so it is built first; the renderer's initialiser uses it.
    ZuSDLSurfacePtr m_surface;
    SDL_Renderer *m_renderer;
};

class TestImageHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadImageGivesArgb32WithTheSamePixels_data();
    void loadImageGivesArgb32WithTheSamePixels();
    void loadImageFailsCleanly();
    void saveImage();
    void imageToSurfaceCopiesArgbWords_data();
    void imageToSurfaceCopiesArgbWords();
    void imageToSurfaceRefusesEmptyImages();
    void textureKeepsAlpha();
    void loadTextureDrawsTheFileWithItsAlpha();
    void missingPicturesGiveNullTextures();

private:
    static QImage testPicture();
    static bool near(QRgb p_actual, QRgb p_expected, int p_tolerance);
    QTemporaryDir m_dir;
};

void TestImageHelper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, SDL_GetError());
}

void TestImageHelper::cleanupTestCase()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Four pixels: opaque red, transparent green, half-transparent blue, opaque grey.
QImage TestImageHelper::testPicture()
{
    // ARGB32 is not premultiplied, so each pixel keeps its colour whatever its alpha. The
    // transparent pixel still stores green 255.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 0));
    image.setPixel(0, 1, qRgba(0, 0, 255, 128));
    image.setPixel(1, 1, qRgba(90, 90, 90, 255));
    return image;
}

bool TestImageHelper::near(QRgb p_actual, QRgb p_expected, int p_tolerance)
{
    // Compares all four channels, alpha included. A tolerance of 0 asks for an exact match; the
    // blend check uses 2 to allow for rounding.
    return qAbs(qRed(p_actual) - qRed(p_expected)) <= p_tolerance &&
           qAbs(qGreen(p_actual) - qGreen(p_expected)) <= p_tolerance &&
           qAbs(qBlue(p_actual) - qBlue(p_expected)) <= p_tolerance &&
           qAbs(qAlpha(p_actual) - qAlpha(p_expected)) <= p_tolerance;
}

void TestImageHelper::loadImageGivesArgb32WithTheSamePixels_data()
{
    // Each row saves the fixture in a format whose file suffix picks the encoder, so the file is
    // read back in a layout other than ARGB32.
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("paletted png") << QImage::Format_Indexed8 << "paletted.png";
    QTest::newRow("24-bit bmp") << QImage::Format_RGB888 << "rgb24.bmp";
    QTest::newRow("grey png") << QImage::Format_Grayscale8 << "grey.png";
    QTest::newRow("png with alpha") << QImage::Format_ARGB32 << "alpha.png";
}

void TestImageHelper::loadImageGivesArgb32WithTheSamePixels()
{
    QFETCH(QImage::Format, format);
    QFETCH(QString, fileName);

    QImage original(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            // value = 40x + 10y peaks at 180 (x = 4, y = 2), so red, green (255 - value) and blue
            // all stay within a byte. Only the ARGB32 row varies alpha (0 to 80); the other
            // formats would drop it.
            const int value = 40 * x + 10 * y;
            original.setPixel(
                x, y, qRgba(value, 255 - value, value / 2, format == QImage::Format_ARGB32 ? 20 * x : 255));
        }
    }
    original = original.convertToFormat(format);
    const QString path = m_dir.filePath(fileName);
    QVERIFY(original.save(path));
    const QImage stored(path);
    // Guards the fixture itself: if a non-alpha file came back as ARGB32 already, loadImage's
    // conversion would go untested.
    QVERIFY2(stored.format() != QImage::Format_ARGB32 || format == QImage::Format_ARGB32,
             "the fixture must come back in another format to exercise the conversion");

    const std::unique_ptr<QImage> loaded = ZuImageHelper().loadImage(path);
    QVERIFY(loaded);
    QCOMPARE(loaded->format(), QImage::Format_ARGB32);
    QCOMPARE(loaded->size(), original.size());
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            // The expected pixel is the format-converted original turned back into ARGB32. Palette
            // or grey loss in the fixture is therefore already part of the expectation, and only
            // the helper's conversion is judged.
            QCOMPARE(loaded->pixel(x, y), original.convertToFormat(QImage::Format_ARGB32).pixel(x, y));
        }
    }
}

void TestImageHelper::loadImageFailsCleanly()
{
    const ZuImageHelper helper;
    // An empty path, a missing file and a text file with a .png suffix must each give a null
    // pointer, not an empty image.
    QVERIFY(!helper.loadImage(QString()));
    QVERIFY(!helper.loadImage(m_dir.filePath("missing.png")));
    QFile text(m_dir.filePath("not-a-picture.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("plain text, no picture");
    text.close();
    QVERIFY(!helper.loadImage(text.fileName()));
}

void TestImageHelper::saveImage()
{
    const ZuImageHelper helper;
    const QImage picture = testPicture();

    const QString png = m_dir.filePath("saved.png");
    QVERIFY(helper.saveImage(&picture, png));
    const std::unique_ptr<QImage> back = helper.loadImage(png);
    QVERIFY(back);
    // The reloaded picture must equal the original, alpha included, so saving and loading together
    // lose nothing from this four-pixel picture.
    QCOMPARE(*back, picture);

    const QImage nullImage;
    // A default-constructed image and a null pointer are both refused, and neither attempt may
    // create the file.
    QVERIFY(!helper.saveImage(&nullImage, m_dir.filePath("null.png")));
    QVERIFY(!helper.saveImage(nullptr, m_dir.filePath("null.png")));
    QVERIFY(!QFile::exists(m_dir.filePath("null.png")));
    // Saving into a directory that does not exist fails; the helper is not expected to create it.
    QVERIFY(!helper.saveImage(&picture, m_dir.filePath("no-such-folder/saved.png")));
    QVERIFY2(!helper.saveImage(&picture, m_dir.filePath("saved.nosuchformat")), "an unknown format fails");
    QVERIFY2(!QFile::exists(m_dir.filePath("saved.nosuchformat")), "a failed save leaves no file");
}

void TestImageHelper::imageToSurfaceCopiesArgbWords_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addRow("argb32") << QImage::Format_ARGB32;
    // Rows of another length than the surface's must not be copied as they are.
    QTest::addRow("rgba64") << QImage::Format_RGBA64;
    // RGB888 uses three bytes per pixel, so a three-pixel row is 9 bytes, padded to 12 by QImage's
    // 4-byte line alignment. Neither the pixel size nor the pitch matches the surface.
    QTest::addRow("rgb888, odd width") << QImage::Format_RGB888;
    // The expected value is straight ARGB, so premultiplied input must come out un-premultiplied.
    QTest::addRow("premultiplied") << QImage::Format_ARGB32_Premultiplied;
}

void TestImageHelper::imageToSurfaceCopiesArgbWords()
{
    QFETCH(QImage::Format, format);
    QImage wide(3, 2, QImage::Format_ARGB32);
    wide.fill(qRgba(10, 20, 30, 255));
    wide.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // RGB888 has no alpha channel, so those rows keep every pixel opaque; otherwise the expected
    // values would differ from what was drawn.
    wide.setPixel(1, 0, qRgba(0, 255, 0, format == QImage::Format_RGB888 ? 255 : 0));
    wide.setPixel(2, 1, qRgba(0, 0, 255, format == QImage::Format_RGB888 ? 255 : 128));
    const QImage image = wide.convertToFormat(format);
    // Expected words come from Qt's own conversion, so rounding from RGBA64 or from premultiplied
    // alpha is matched exactly.
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32);

    const ZuSDLSurfacePtr surface = ZuImageHelper().imageToSurface(&image);
    QVERIFY(surface);
    QCOMPARE(surface->w, 3);
    QCOMPARE(surface->h, 2);
    QCOMPARE(surface->format->BitsPerPixel, Uint8(32));
    // Alpha in the top byte and red in the next one is the QRgb layout, so each surface word below
    // is compared directly with a QRgb.
    QCOMPARE(surface->format->Amask, Uint32(0xFF000000));
    QCOMPARE(surface->format->Rmask, Uint32(0x00FF0000));
    for (int y = 0; y < 2; ++y) {
        const auto *row = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(surface->pixels) +
                                                           y * surface->pitch);
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(QRgb(row[x]), expected.pixel(x, y));
        }
    }
}

void TestImageHelper::imageToSurfaceRefusesEmptyImages()
{
    const ZuImageHelper helper;
    const QImage nullImage;
    // A zero-width image gives Qt no pixels. Each of the three inputs must give a null surface.
    const QImage empty(0, 5, QImage::Format_ARGB32);
    QVERIFY(!helper.imageToSurface(nullptr));
    QVERIFY(!helper.imageToSurface(&nullImage));
    QVERIFY(!helper.imageToSurface(&empty));
}

void TestImageHelper::textureKeepsAlpha()
{
    const ZuImageHelper helper;
    SoftwareCanvas canvas(4, 4);
    QVERIFY2(canvas.renderer(), SDL_GetError());
    const QImage picture = testPicture();
    const ZuSDLSurfacePtr surface = helper.imageToSurface(&picture);
    QVERIFY(surface);
    const ZuSDLTexturePtr texture = helper.surfaceToTexture(canvas.renderer(), surface.get());
    QVERIFY2(texture, SDL_GetError());
    // The surface stays the caller's: its deleter below would free it twice otherwise.
    QVERIFY(surface->pixels);

    Uint32 format = 0;
    QCOMPARE(SDL_QueryTexture(texture.get(), &format, nullptr, nullptr, nullptr), 0);
    // The texture format has to carry alpha and blend it; with SDL_BLENDMODE_NONE the transparent
    // pixel would overwrite the background.
    QVERIFY(SDL_ISPIXELFORMAT_ALPHA(format));
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    QCOMPARE(SDL_GetTextureBlendMode(texture.get(), &blendMode), 0);
    QCOMPARE(blendMode, SDL_BLENDMODE_BLEND);

    QVERIFY(canvas.draw(texture.get(), 0, 0, 0));
    // On black: red stays red and transparent green shows black. Blue at alpha 128 gives 255 * 128
    // / 255 = 128, give or take rounding, hence tolerance 2. Grey is opaque.
    QVERIFY(near(canvas.pixel(0, 0), qRgb(255, 0, 0), 0));
    QVERIFY2(near(canvas.pixel(1, 0), qRgb(0, 0, 0), 0), "the transparent pixel shows the background");
    QVERIFY2(near(canvas.pixel(0, 1), qRgb(0, 0, 128), 2), "the half-transparent pixel is blended");
    QVERIFY(near(canvas.pixel(1, 1), qRgb(90, 90, 90), 0));
}

void TestImageHelper::loadTextureDrawsTheFileWithItsAlpha()
{
    const QString path = m_dir.filePath("texture.png");
    QVERIFY(testPicture().save(path));
    SoftwareCanvas canvas(4, 4);
    QVERIFY(canvas.renderer());
    // loadTexture goes from the file straight to a texture. On a 200-grey background, only the
    // transparent pixel should turn 200 grey.
    const ZuSDLTexturePtr texture = ZuImageHelper().loadTexture(canvas.renderer(), path);
    QVERIFY2(texture, SDL_GetError());
    QVERIFY(canvas.draw(texture.get(), 200, 200, 200));
    QVERIFY(near(canvas.pixel(0, 0), qRgb(255, 0, 0), 0));
    QVERIFY(near(canvas.pixel(1, 0), qRgb(200, 200, 200), 0));
}

void TestImageHelper::missingPicturesGiveNullTextures()
{
    // Under the sanitizer build the leak checker watches these paths.
    const ZuImageHelper helper;
    SoftwareCanvas canvas(2, 2);
    QVERIFY(canvas.renderer());
    // An empty path and a missing path both give null textures, and a missing file also gives no
    // surface.
    QVERIFY(!helper.loadTexture(canvas.renderer(), m_dir.filePath("missing.png")));
    QVERIFY(!helper.loadTexture(canvas.renderer(), QString()));
    QVERIFY(!helper.loadSurface(m_dir.filePath("missing.png")));
    QVERIFY(!helper.surfaceToTexture(canvas.renderer(), nullptr));

    const QString path = m_dir.filePath("no-renderer.png");
    QVERIFY(testPicture().save(path));
    // The file exists, but without a renderer there can be no texture.
    QVERIFY(!helper.loadTexture(nullptr, path));
}

// The .moc include after this supplies the meta-object code for the Q_OBJECT class declared in
// this source file; without it the test slots would not link.
KELVARO_TEST_MAIN(TestImageHelper)
#include "tst_imagehelper.moc"
