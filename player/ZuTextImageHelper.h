#pragma once

#include <memory>

#include <QColor>
#include <QFont>
#include <QString>

#include "player/ZuImageHelper.h"

class QImage;

// Renders one line of text into a transparent 32-bit ARGB image and turns it into SDL
// surfaces and textures. Stateless; every result belongs to the caller, and every
// failure gives null.
class ZuTextImageHelper
{
public:
    ZuTextImageHelper() = default;

    // An image exactly as large as the single-line text measured with the font, the text
    // drawn from its top-left corner, antialiased, in the colour.
    std::unique_ptr<QImage> renderTextImage(const QString &p_text, const QFont &p_font,
                                            const QColor &p_color) const;
    bool saveImage(const QImage *p_image, const QString &p_path) const;

    ZuSDLSurfacePtr imageToSurface(const QImage *p_image) const;
    ZuSDLSurfacePtr renderTextSurface(const QString &p_text, const QFont &p_font,
                                      const QColor &p_color) const;
    ZuSDLTexturePtr renderTextTexture(SDL_Renderer *p_renderer, const QString &p_text, const QFont &p_font,
                                      const QColor &p_color) const;
    // The surface stays the caller's.
    ZuSDLTexturePtr surfaceToTexture(SDL_Renderer *p_renderer, SDL_Surface *p_surface) const;
};
