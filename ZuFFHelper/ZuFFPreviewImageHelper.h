#pragma once

#include <QImage>
#include <QString>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFFrameGrabber.h"

namespace ZuFFHelper {

// Makes the thumbnail of a media file with one run of the ffmpeg program: the thumbnail
// filter picks the most representative of the first frames, the scale filter stretches
// it to the asked size, and the JPEG picture that ffmpeg writes into the
// application-data folder is loaded and removed. A file without a picture stream fails.
class ZuFFPreviewImageHelper : public ZuFFFrameGrabber
{
    Q_OBJECT
public:
    explicit ZuFFPreviewImageHelper(QObject *p_parent = nullptr);
    ~ZuFFPreviewImageHelper() override;

    // The result always comes through sPreviewTaken: at once for a refused request (busy,
    // empty location, a size below 1, fewer than 2 frames, no free temporary name), later
    // for a started one.
    void takePreview(const QString &p_location, int p_width, int p_height, int p_frameCount);

    // ffmpeg -i "<location>" -vf thumbnail=n=<frames>,scale=<width>:<height> -frames:v 1
    //     -update 1 "<picture>"
    static ZuFFCommandLine commandLine(const QString &p_location, int p_width, int p_height, int p_frameCount,
                                       const QString &p_picturePath);

signals:
    // On success a new image that belongs to the receiver from now on, else nullptr. The
    // receiver may delete the grabber in its handler.
    void sPreviewTaken(bool p_success, QImage *p_image);

protected:
    void reportGrab(bool p_success, QImage *p_image) override;
};

} // namespace ZuFFHelper
