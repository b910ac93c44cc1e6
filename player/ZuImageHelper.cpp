#include "player/ZuImageHelper.h"

#include <algorithm>
#include <cstring>

#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

std::unique_ptr<QImage> ZuImageHelper::loadImage(const QString &p_path) const
{
    if (p_path.isEmpty()) {
        return nullptr;
    }
    auto image = std::make_unique<QImage>(p_path);
    if (image->isNull()) {
        return nullptr;
    }
    if (image->format() != QImage::Format_ARGB32) {
        *image = image->convertToFormat(QImage::Format_ARGB32);
        if (image->isNull()) {
            return nullptr;
        }
    }
    return image;
}

bool ZuImageHelper::saveImage(const QImage *p_image, const QString &p_path) const
{
    if (!p_image || p_image->isNull()) {
        return false;
    }
    // Written aside and renamed, so a failed write never leaves half a picture behind.
    QSaveFile file(p_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray format = QFileInfo(p_path).suffix().toLatin1();
    if (!p_image->save(&file, format.isEmpty() ? nullptr : format.constData())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

ZuSDLSurfacePtr ZuImageHelper::imageToSurface(const QImage *p_image) const
{
    if (!p_image || p_image->size().isEmpty() || !p_image->constBits()) {
        return nullptr;
    }
    // The surface's masks describe ARGB32 words; any other layout would be misread, and
    // its rows may be longer than the surface's.
    QImage converted;
    const QImage *image = p_image;
    if (image->format() != QImage::Format_ARGB32) {
        converted = image->convertToFormat(QImage::Format_ARGB32);
        if (converted.isNull()) {
            return nullptr;
        }
        image = &converted;
    }
    ZuSDLSurfacePtr surface(SDL_CreateRGBSurface(0, image->width(), image->height(), 32, 0x00FF0000,
                                                 0x0000FF00, 0x000000FF, 0xFF000000));
    if (!surface || SDL_LockSurface(surface.get()) != 0) {
        return nullptr;
    }
    const int rowBytes = std::min<int>(image->width() * 4, surface->pitch);
    auto *pixels = static_cast<uchar *>(surface->pixels);
    for (int y = 0; y < image->height(); ++y) {
        std::memcpy(pixels + qsizetype(y) * surface->pitch, image->constScanLine(y), size_t(rowBytes));
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

ZuSDLSurfacePtr ZuImageHelper::loadSurface(const QString &p_path) const
{
    const std::unique_ptr<QImage> image = loadImage(p_path);
    return imageToSurface(image.get());
}

ZuSDLTexturePtr ZuImageHelper::loadTexture(SDL_Renderer *p_renderer, const QString &p_path) const
{
    const ZuSDLSurfacePtr surface = loadSurface(p_path);
    return surfaceToTexture(p_renderer, surface.get());
}

ZuSDLTexturePtr ZuImageHelper::surfaceToTexture(SDL_Renderer *p_renderer, SDL_Surface *p_surface) const
{
    if (!p_renderer || !p_surface) {
        return nullptr;
    }
    // SDL picks a texture format with alpha for a surface with an alpha mask and turns
    // blending on, so transparent pixels stay transparent when drawn.
    return ZuSDLTexturePtr(SDL_CreateTextureFromSurface(p_renderer, p_surface));
}
