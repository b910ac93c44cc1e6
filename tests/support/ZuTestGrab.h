#pragma once

#include <functional>

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;
struct SDL_Texture;

// Saves pictures of windows for looking at them: "<test>_<name>.png" in the "grabs" folder
// beside the test executable. The path is printed and returned (empty when saving failed).
class ZuTestGrab
{
public:
    // The widget's own rendering (QWidget::grab), which works on the offscreen platform.
    static QString save(QWidget *p_widget, const QString &p_name);
    // A picture taken otherwise, such as QScreen::grabWindow of what SDL drew.
    static QString saveImage(const QImage &p_image, const QString &p_name);

    // What is on the screen in the widget's own native window, where SDL draws; RGB32.
    static QImage grabNativeWindow(QWidget *p_widget);
    // The size of an SDL texture; an invalid size when SDL cannot tell.
    static QSize textureSize(SDL_Texture *p_texture);
    // How many pixels of the picture pass the test.
    static int countPixels(const QImage &p_image, const std::function<bool(QRgb)> &p_test);
};
