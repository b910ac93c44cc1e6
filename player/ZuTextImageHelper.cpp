/*
 * Turns one line of text into a picture and passes it on step by step. renderTextImage measures
 * and paints the text, renderTextSurface hands that image to imageToSurface, and renderTextTexture
 * hands the surface to surfaceToTexture. Saving and both conversions go to a fresh ZuImageHelper,
 * so nothing is kept between calls. A failed step gives a null pointer, which goes to the next
 * call as it is.
 */
#include "player/ZuTextImageHelper.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

std::unique_ptr<QImage> ZuTextImageHelper::renderTextImage(const QString &p_text, const QFont &p_font,
                                                           const QColor &p_color) const
{
    // Empty text has nothing to measure or draw, so no image is made.
    if (p_text.isEmpty()) {
        return nullptr;
    }
    // The size is that of the text laid out on one line with this font, so the image has no margin
    // around the glyphs.
    const QSize size = QFontMetrics(p_font).size(Qt::TextSingleLine, p_text);
    // A negative size or a 0x0 size is refused here. A size with only one side zero goes on and is
    // caught by the null canvas below.
    if (size.width() < 0 || size.height() < 0 || (size.width() == 0 && size.height() == 0)) {
        return nullptr;
    }
    // Painted premultiplied and converted afterwards: Qt's glyph blending straight into
    // ARGB32 leaves the antialiased edges darkened, a dark fringe around the text.
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // A zero-width text or a size beyond memory gives no image to paint on.
    if (canvas.isNull()) {
        return nullptr;
    }
    // The canvas starts fully transparent, so only the glyphs carry colour and alpha.
    canvas.fill(0);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(p_color);
    painter.setBrush(p_color);
    painter.setFont(p_font);
    // The box is exactly the measured size, so the text fills the image from its top-left corner.
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, p_text);
    // Painting ends before the canvas is read for the conversion.
    painter.end();
    // The conversion unpremultiplies the colours into a new image, and the caller owns that image.
    auto image = std::make_unique<QImage>(canvas.convertToFormat(QImage::Format_ARGB32));
    if (image->isNull()) {
        return nullptr;
    }
    return image;
}

bool ZuTextImageHelper::saveImage(const QImage *p_image, const QString &p_path) const
{
    return ZuImageHelper().saveImage(p_image, p_path);
}

ZuSDLSurfacePtr ZuTextImageHelper::imageToSurface(const QImage *p_image) const
{
    return ZuImageHelper().imageToSurface(p_image);
}

ZuSDLSurfacePtr ZuTextImageHelper::renderTextSurface(const QString &p_text, const QFont &p_font,
                                                     const QColor &p_color) const
{
    // The image is released when this returns. A null image from a failed render goes to
    // imageToSurface as it is.
    const std::unique_ptr<QImage> image = renderTextImage(p_text, p_font, p_color);
    return imageToSurface(image.get());
}

ZuSDLTexturePtr ZuTextImageHelper::renderTextTexture(SDL_Renderer *p_renderer, const QString &p_text,
                                                     const QFont &p_font, const QColor &p_color) const
{
    // The intermediate surface is released on return, and a null surface is passed on unchanged.
    const ZuSDLSurfacePtr surface = renderTextSurface(p_text, p_font, p_color);
    return surfaceToTexture(p_renderer, surface.get());
}

ZuSDLTexturePtr ZuTextImageHelper::surfaceToTexture(SDL_Renderer *p_renderer, SDL_Surface *p_surface) const
{
    return ZuImageHelper().surfaceToTexture(p_renderer, p_surface);
}
