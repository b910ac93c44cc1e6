/*
 * Takes one still picture from a media file at a given time with ffmpeg, into a temporary file or
 * the snapshot folder from the application settings. takeSnapshot() checks the request, picks the
 * extension and a free path, stores the caller's user data and starts the grab. reportGrab() hands
 * that user data back once with sSnapshotTaken.
 */
#include "ZuFFHelper/ZuFFSnapshotHelper.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuFilePathHelper.h"
#include "app/ZuTimeValue.h"

namespace ZuFFHelper {

ZuFFSnapshotHelper::ZuFFSnapshotHelper(QObject *p_parent) : ZuFFFrameGrabber(p_parent) {}

ZuFFSnapshotHelper::~ZuFFSnapshotHelper() = default;

// 1 gives png and 2 gives bmp; 0 and any unknown value fall back to jpg.
QString ZuFFSnapshotHelper::imageExtension(int p_imageFormat)
{
    switch (p_imageFormat) {
    case 1:
        return QStringLiteral("png");
    case 2:
        return QStringLiteral("bmp");
    default:
        return QStringLiteral("jpg");
    }
}

QString ZuFFSnapshotHelper::snapshotFileName(const QString &p_location, qint64 p_timeMicroseconds, int p_try,
                                             const QString &p_extension)
{
    QString folder;
    QString baseName;
    QString suffix;
    ZuFilePathHelper::splitPath(p_location, folder, baseName, suffix);
    QString timeTag = ZuTimeValue::toString(p_timeMicroseconds, true, false);
    // Colons become "_" and dots "__", so a time text such as 00:01:02.500 becomes 00_01_02__500.
    timeTag.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1String("__"));
    // The first try has no counter, and try 3 adds "(3)", giving for example
    // "Movie_00_01_02__500(3).png".
    const QString counter = p_try <= 1 ? QString() : QStringLiteral("(%1)").arg(p_try);
    return baseName + QLatin1Char('_') + timeTag + counter + QLatin1Char('.') + p_extension;
}

ZuFFCommandLine ZuFFSnapshotHelper::commandLine(const QString &p_location, qint64 p_timeMicroseconds,
                                                int p_width, int p_height, const QString &p_picturePath)
{
    // An input seek made exact by -accurate_seek.
    ZuFFCommandLine line;
    // -ss placed before -i seeks in the input.
    line.add(QStringLiteral("-accurate_seek"))
        .add(QStringLiteral("-ss"))
        .add(ZuTimeValue::toString(p_timeMicroseconds, true, false));
    line.add(QStringLiteral("-i")).addQuoted(p_location);
    // Without both sizes positive the picture keeps the source's size.
    if (p_width > 0 && p_height > 0) {
        line.add(QStringLiteral("-vf")).add(QStringLiteral("scale=%1:%2").arg(p_width).arg(p_height));
    }
    // -update 1: the picture muxer would read a "%d" in the path as a frame-number pattern.
    line.add({QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-update"),
              QStringLiteral("1")})
        .addQuoted(p_picturePath);
    return line;
}

QString ZuFFSnapshotHelper::freeSnapshotPath(const QString &p_location, qint64 p_timeMicroseconds,
                                             const QString &p_extension) const
{
    const ZuApplication *app = ZuApplication::instance();
    const ZuAppSettings *settings = app ? app->settings() : nullptr;
    if (!settings) {
        qWarning() << "no settings, so no snapshot folder";
        return QString();
    }
    const QString folder = settings->snapshotFolder();
    // An empty folder would put the pictures into the file system's root.
    if (folder.isEmpty()) {
        qWarning() << "no snapshot folder is set";
        return QString();
    }
    // The first name that does not exist yet is used; if all kNameTries names exist, the empty
    // result makes takeSnapshot() fail.
    for (int attempt = 1; attempt <= kNameTries; ++attempt) {
        const QString path =
            QDir::cleanPath(folder + QDir::separator() +
                            snapshotFileName(p_location, p_timeMicroseconds, attempt, p_extension));
        if (!QFile::exists(path)) {
            return path;
        }
    }
    return QString();
}

void ZuFFSnapshotHelper::takeSnapshot(bool p_toTempFile, const QString &p_location, qint64 p_timeMicroseconds,
                                      int p_width, int p_height, int p_imageFormat, void *p_userData)
{
    if (isBusy() || p_location.isEmpty() || p_timeMicroseconds < 0) {
        emit sSnapshotTaken(false, nullptr, nullptr);
        return;
    }
    const QString extension = imageExtension(p_imageFormat);
    const QString picturePath = p_toTempFile ? freeTemporaryPath(extension)
                                             : freeSnapshotPath(p_location, p_timeMicroseconds, extension);
    if (picturePath.isEmpty()) {
        emit sSnapshotTaken(false, nullptr, nullptr);
        return;
    }
    // Stored only after every check, so a refused request reports nullptr rather than the caller's
    // data.
    m_userData = p_userData;
    startGrab(commandLine(p_location, p_timeMicroseconds, p_width, p_height, picturePath), picturePath,
              p_toTempFile);
}

void ZuFFSnapshotHelper::reportGrab(bool p_success, QImage *p_image)
{
    // The data is taken and cleared before the emit, so a receiver that starts the next snapshot,
    // or deletes this grabber, in its handler is not undone by a later write to this member.
    void *userData = m_userData;
    m_userData = nullptr;
    emit sSnapshotTaken(p_success, p_image, userData);
}

} // namespace ZuFFHelper
