#pragma once

#include <memory>

#include <SDL.h>

#include <QString>

class QImage;

struct ZuSDLSurfaceDeleter
{
    void operator()(SDL_Surface *p_surface) const { SDL_FreeSurface(p_surface); }
};
struct ZuSDLTextureDeleter
{
    void operator()(SDL_Texture *p_texture) const { SDL_DestroyTexture(p_texture); }
};
using ZuSDLSurfacePtr = std::unique_ptr<SDL_Surface, ZuSDLSurfaceDeleter>;
using ZuSDLTexturePtr = std::unique_ptr<SDL_Texture, ZuSDLTextureDeleter>;

// Loads and saves pictures as 32-bit ARGB images and turns them into SDL surfaces and
// textures with their alpha intact. Stateless; every result belongs to the caller, and
// every failure gives null.
class ZuImageHelper
{
public:
    ZuImageHelper() = default;

    // The picture file as QImage::Format_ARGB32, converted when it holds another format.
    std::unique_ptr<QImage> loadImage(const QString &p_path) const;
    // Saves in the format of the path's suffix; false for a null image or a failed write.
    bool saveImage(const QImage *p_image, const QString &p_path) const;

    // An SDL surface whose 32-bit words are the ARGB pixels of the image.
    ZuSDLSurfacePtr imageToSurface(const QImage *p_image) const;
    ZuSDLSurfacePtr loadSurface(const QString &p_path) const;
    ZuSDLTexturePtr loadTexture(SDL_Renderer *p_renderer, const QString &p_path) const;
    // The surface stays the caller's.
    ZuSDLTexturePtr surfaceToTexture(SDL_Renderer *p_renderer, SDL_Surface *p_surface) const;
};
