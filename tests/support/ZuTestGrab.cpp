/*
 * Saves widget and screen pictures as PNG files beside the test executable, and measures SDL
 * textures and counts pixels for checks on what was drawn. save renders the widget and passes the
 * picture on to saveImage, which builds the name and writes the file.
 */
#include "tests/support/ZuTestGrab.h"

#include <SDL.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QtDebug>

QString ZuTestGrab::save(QWidget *p_widget, const QString &p_name)
{
    if (!p_widget) {
        qWarning() << "no widget to grab for" << p_name;
        return QString();
    }
    return saveImage(p_widget->grab().toImage(), p_name);
}

QString ZuTestGrab::saveImage(const QImage &p_image, const QString &p_name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    const QString testName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // For an executable /b/tests/tst_view and the name "cover", the path is
    // /b/tests/grabs/tst_view_cover.png.
    const QString path =
        folder + QLatin1Char('/') + testName + QLatin1Char('_') + p_name + QStringLiteral(".png");
    // Checked in this order, so a null picture makes no folder; any failure gives an empty path.
    if (p_image.isNull() || !QDir().mkpath(folder) || !p_image.save(path, "PNG")) {
        qWarning() << "cannot save the grab" << path;
        return QString();
    }
    qInfo().noquote() << "grab saved:" << path;
    return path;
}

QImage ZuTestGrab::grabNativeWindow(QWidget *p_widget)
{
    // winId creates a native window if the widget had none, and the conversion gives one fixed
    // pixel format for comparisons.
    return p_widget->screen()->grabWindow(p_widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QSize ZuTestGrab::textureSize(SDL_Texture *p_texture)
{
    int width = 0;
    int height = 0;
    if (!p_texture || SDL_QueryTexture(p_texture, nullptr, nullptr, &width, &height) != 0) {
        return QSize();
    }
    return QSize(width, height);
}

int ZuTestGrab::countPixels(const QImage &p_image, const std::function<bool(QRgb)> &p_test)
{
    int count = 0;
    for (int y = 0; y < p_image.height(); ++y) {
        for (int x = 0; x < p_image.width(); ++x) {
            count += p_test(p_image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}
