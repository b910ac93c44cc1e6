#pragma once

#include <QImage>
#include <QString>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFFrameGrabber.h"

namespace ZuFFHelper {

// Grabs the frame at a given time of a media file with one run of the ffmpeg program and
// hands it over as an image, with a pointer the caller gave with the request. The picture
// goes to a temporary file in the application-data folder, removed after loading, or to
// a named file in the snapshot folder of the settings, which stays.
class ZuFFSnapshotHelper : public ZuFFFrameGrabber
{
    Q_OBJECT
public:
    explicit ZuFFSnapshotHelper(QObject *p_parent = nullptr);
    ~ZuFFSnapshotHelper() override;

    // The result always comes through sSnapshotTaken: at once with a null pointer for a
    // refused request (busy, empty location, negative time, no free name, no snapshot
    // folder set), later with p_userData for a started one. The scale applies only when
    // width and height are both above 0. Formats: 0 JPEG, 1 PNG, 2 BMP, anything else JPEG.
    void takeSnapshot(bool p_toTempFile, const QString &p_location, qint64 p_timeMicroseconds, int p_width,
                      int p_height, int p_imageFormat, void *p_userData);

    // "jpg", "png" or "bmp".
    static QString imageExtension(int p_imageFormat);
    // The name in the snapshot folder: the media's base name, "_", the time as
    // hh_mm_ss__mmm, and from the second try on a counter "(2)" to "(1000)".
    static QString snapshotFileName(const QString &p_location, qint64 p_timeMicroseconds, int p_try,
                                    const QString &p_extension);
    // ffmpeg -accurate_seek -ss hh:mm:ss.mmm -i "<location>" [-vf scale=<w>:<h>] -frames:v 1
    //     -update 1 "<picture>"
    static ZuFFCommandLine commandLine(const QString &p_location, qint64 p_timeMicroseconds, int p_width,
                                       int p_height, const QString &p_picturePath);

signals:
    // On success a new image that belongs to the receiver from now on, else nullptr.
    void sSnapshotTaken(bool p_success, QImage *p_image, void *p_userData);

protected:
    void reportGrab(bool p_success, QImage *p_image) override;

private:
    QString freeSnapshotPath(const QString &p_location, qint64 p_timeMicroseconds,
                             const QString &p_extension) const;

    void *m_userData = nullptr;
};

} // namespace ZuFFHelper
