/*
 * Checks ZuTextImageHelper's text rendering. Empty text gives no result. A picture is ARGB32,
 * sized exactly as QFontMetrics measures the text, with a transparent background. Colours are not
 * premultiplied, and the colour's own alpha caps the picture's alpha. A saved PNG reads back
 * unchanged, and a texture made from the text blends over a background by its alpha. Every test
 * uses one fixed font so the expected sizes can be computed the same way the helper is compared
 * against.
 */
#include <SDL.h>

#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

#include "player/ZuTextImageHelper.h"
#include "tests/support/ZuTestMain.h"

class TestTextImageHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void emptyTextGivesNothing();
    void blankIsTransparentAndMeasured();
    void textIsDrawnInItsColourOnTransparency();
    void translucentColourStaysTranslucent();
    void savedPictureKeepsAlpha();
    void textureKeepsAlpha();

private:
    static QFont testFont();
    // Holds the saved PNG; the directory is removed when the test object goes away.
    QTemporaryDir m_dir;
};

void TestTextImageHelper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Only video is started, which is enough for the software renderer on a plain surface in
    // textureKeepsAlpha; no window is created.
    QVERIFY2(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, SDL_GetError());
}

void TestTextImageHelper::cleanupTestCase()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size and weight are fixed, and the expected sizes are measured with this same QFont, so the
// comparisons agree even if Qt substitutes the family.
QFont TestTextImageHelper::testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(32);
    font.setBold(true);
    return font;
}

void TestTextImageHelper::emptyTextGivesNothing()
{
    const ZuTextImageHelper helper;
    // Both the image and the surface paths return an empty pointer for empty text.
    QVERIFY(!helper.renderTextImage(QString(), testFont(), Qt::red));
    QVERIFY(!helper.renderTextSurface(QString(), testFont(), Qt::red));
}

void TestTextImageHelper::blankIsTransparentAndMeasured()
{
    const std::unique_ptr<QImage> image = ZuTextImageHelper().renderTextImage(" ", testFont(), Qt::red);
    QVERIFY(image);
    QCOMPARE(image->format(), QImage::Format_ARGB32);
    // A blank has no ink, yet the picture still takes the space's advance width and the full line
    // height.
    QCOMPARE(image->size(), QFontMetrics(testFont()).size(Qt::TextSingleLine, " "));
    QVERIFY(image->width() > 0);
    QCOMPARE(image->height(), QFontMetrics(testFont()).height());
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            QCOMPARE(qAlpha(image->pixel(x, y)), 0);
        }
    }
}

void TestTextImageHelper::textIsDrawnInItsColourOnTransparency()
{
    const QString text = QStringLiteral("Kelvaro");
    const std::unique_ptr<QImage> image = ZuTextImageHelper().renderTextImage(text, testFont(), Qt::red);
    QVERIFY(image);
    QCOMPARE(image->format(), QImage::Format_ARGB32);
    QCOMPARE(image->size(), QFontMetrics(testFont()).size(Qt::TextSingleLine, text));

    int transparent = 0;
    int opaque = 0;
    int partial = 0;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QRgb pixel = image->pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++transparent;
                continue;
            }
            // Each visible pixel is counted as fully opaque or partly covered; both kinds must
            // occur below.
            qAlpha(pixel) == 255 ? ++opaque : ++partial;
            // Non-premultiplied: even the antialiased edges carry the pure colour.
            QVERIFY2(qRed(pixel) >= 250 && qGreen(pixel) <= 5 && qBlue(pixel) <= 5,
                     qPrintable(QString::number(pixel, 16)));
        }
    }
    QVERIFY(transparent > 0);
    QVERIFY(opaque > 0);
    // Partly covered pixels exist only if the text is drawn antialiased.
    QVERIFY2(partial > 0, "text is antialiased");
    // Left and top aligned: the glyphs start in the first columns, not centred.
    bool inkInFirstColumns = false;
    for (int y = 0; y < image->height() && !inkInFirstColumns; ++y) {
        // Six columns leave room for the first glyph's left side bearing.
        for (int x = 0; x < 6; ++x) {
            inkInFirstColumns = inkInFirstColumns || qAlpha(image->pixel(x, y)) > 0;
        }
    }
    QVERIFY(inkInFirstColumns);
}

void TestTextImageHelper::translucentColourStaysTranslucent()
{
    const std::unique_ptr<QImage> image =
        ZuTextImageHelper().renderTextImage("Kelvaro", testFont(), QColor(0, 0, 255, 100));
    QVERIFY(image);
    int maxAlpha = 0;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            maxAlpha = qMax(maxAlpha, qAlpha(image->pixel(x, y)));
        }
    }
    // A colour alpha of 100 caps every pixel, including fully covered ones. The range 95 to 105
    // allows for rounding.
    QVERIFY2(maxAlpha >= 95 && maxAlpha <= 105, qPrintable(QString::number(maxAlpha)));
}

void TestTextImageHelper::savedPictureKeepsAlpha()
{
    const ZuTextImageHelper helper;
    const std::unique_ptr<QImage> image = helper.renderTextImage("Kelvaro", testFont(), Qt::green);
    QVERIFY(image);
    const QString path = m_dir.filePath("text.png");
    QVERIFY(helper.saveImage(image.get(), path));
    const QImage back(path);
    QVERIFY(back.hasAlphaChannel());
    // The loaded format may differ from the original, so it is converted before the exact
    // pixel-by-pixel comparison.
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), *image);
}

void TestTextImageHelper::textureKeepsAlpha()
{
    const ZuTextImageHelper helper;
    const std::unique_ptr<QImage> image = helper.renderTextImage("Kelvaro", testFont(), Qt::red);
    QVERIFY(image);
    ZuSDLSurfacePtr canvas(
        SDL_CreateRGBSurfaceWithFormat(0, image->width(), image->height(), 32, SDL_PIXELFORMAT_ARGB8888));
    QVERIFY(canvas);
    SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(canvas.get());
    QVERIFY2(renderer, SDL_GetError());
    const ZuSDLTexturePtr texture = helper.renderTextTexture(renderer, "Kelvaro", testFont(), Qt::red);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    // A missing texture leaves drawn false. The outcome is checked only after the renderer has
    // been destroyed, so the renderer is freed whichever way it goes.
    const bool drawn = texture && SDL_RenderCopy(renderer, texture.get(), nullptr, nullptr) == 0;
    // Pushes queued drawing into the canvas before its pixels are read.
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    QVERIFY2(drawn, SDL_GetError());

    // Where the picture is transparent the blue background shows; where it is opaque red.
    for (int y = 0; y < image->height(); ++y) {
        const auto *row =
            reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < image->width(); ++x) {
            const int alpha = qAlpha(image->pixel(x, y));
            if (alpha == 0) {
                // The alpha byte is masked off. Partly covered pixels are skipped because their
                // blended value is not fixed.
                QCOMPARE(QRgb(row[x]) & 0xFFFFFF, QRgb(0x0000FF));
            } else if (alpha == 255) {
                QCOMPARE(QRgb(row[x]) & 0xFFFFFF, QRgb(0xFF0000));
            }
        }
    }
}

KELVARO_TEST_MAIN(TestTextImageHelper)
#include "tst_textimagehelper.moc"
