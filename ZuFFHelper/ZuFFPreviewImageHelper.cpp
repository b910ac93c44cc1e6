/*
 * Makes a thumbnail with one ffmpeg run on the shared frame-grabber base and reports it through
 * sPreviewTaken. takePreview() refuses bad requests, picks a free temporary JPEG path and starts
 * the grab with commandLine(); the result comes back through reportGrab().
 */
#include "ZuFFHelper/ZuFFPreviewImageHelper.h"

namespace ZuFFHelper {

ZuFFPreviewImageHelper::ZuFFPreviewImageHelper(QObject *p_parent) : ZuFFFrameGrabber(p_parent) {}

ZuFFPreviewImageHelper::~ZuFFPreviewImageHelper() = default;

ZuFFCommandLine ZuFFPreviewImageHelper::commandLine(const QString &p_location, int p_width, int p_height,
                                                    int p_frameCount, const QString &p_picturePath)
{
    ZuFFCommandLine line;
    line.add(QStringLiteral("-i")).addQuoted(p_location);
    // For 100 frames and 320 by 240 this gives "thumbnail=n=100,scale=320:240"; the frame count
    // fills %1, before the width and height.
    line.add(QStringLiteral("-vf"))
        .add(QStringLiteral("thumbnail=n=%1,scale=%2:%3").arg(p_frameCount).arg(p_width).arg(p_height));
    // -update 1: the picture muxer would read a "%d" in the path as a frame-number pattern.
    line.add({QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-update"),
              QStringLiteral("1")})
        .addQuoted(p_picturePath);
    return line;
}

void ZuFFPreviewImageHelper::takePreview(const QString &p_location, int p_width, int p_height,
                                         int p_frameCount)
{
    // A refused request is answered at once with no image.
    if (isBusy() || p_location.isEmpty() || p_width < 1 || p_height < 1 || p_frameCount < 2) {
        emit sPreviewTaken(false, nullptr);
        return;
    }
    const QString picturePath = freeTemporaryPath(QStringLiteral("jpg"));
    if (picturePath.isEmpty()) {
        emit sPreviewTaken(false, nullptr);
        return;
    }
    // true is passed where takeSnapshot passes p_toTempFile, since the picture always goes to a
    // temporary path here.
    startGrab(commandLine(p_location, p_width, p_height, p_frameCount, picturePath), picturePath, true);
}

void ZuFFPreviewImageHelper::reportGrab(bool p_success, QImage *p_image)
{
    emit sPreviewTaken(p_success, p_image);
}

} // namespace ZuFFHelper
