/*
 * Grabs one picture by running an ffmpeg command line in a ZuFFProcess that writes it to a target
 * path, then loads it into a QImage. A call to startGrab is followed by the process's error and
 * finished signals, which set the result and call scheduleEnd. finishGrab then runs from the event
 * loop, resets the state and hands the result to reportGrab. A process-wide set holds the paths of
 * grabs in progress, so that removeStaleImages, which each grabber runs on creation and
 * destruction, never deletes a picture still being written.
 */
#include "ZuFFHelper/ZuFFFrameGrabber.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QUuid>
#include <QtDebug>

#include "ZuFFHelper/ZuFFCommandLine.h"
#include "ZuFFHelper/ZuFFProcess.h"
#include "app/ZuApplication.h"

namespace ZuFFHelper {

namespace {

// The picture paths of the grabs in progress in this process.
QSet<QString> &picturesInProgress()
{
    // Function-local static, shared by every grabber in the process.
    static QSet<QString> paths;
    return paths;
}

QString appDataFolder()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->appDataPath() : QString();
}

} // namespace

ZuFFFrameGrabber::ZuFFFrameGrabber(QObject *p_parent) : QObject(p_parent)
{
    removeStaleImages();
}

ZuFFFrameGrabber::~ZuFFFrameGrabber()
{
    if (m_process) {
        // A picture the user asked to keep and that ffmpeg finished is the user's file, even
        // when its report is still on its way; an unfinished or temporary one goes.
        const bool keep = m_endScheduled && m_success && !m_temporary;
        QStringList remove;
        // The path is handed to dispose together with the process, so a picture that is not kept
        // goes with the process.
        if (!keep && !m_targetPath.isEmpty()) {
            remove << m_targetPath;
        }
        m_process->disconnect(this);
        ZuFFProcess::dispose(m_process, remove);
        m_process = nullptr;
    }
    forgetTarget();
    delete m_image;
    removeStaleImages();
}

bool ZuFFFrameGrabber::isTemporaryPictureName(const QString &p_fileName)
{
    // Matches the QUuid::toString form made by freeTemporaryPath, "{8-4-4-4-12 hex}", plus a
    // three-letter lowercase extension.
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[0-9a-fA-F]{8}\\-[0-9a-fA-F]{4}\\-[0-9a-fA-F]{4}"
                       "\\-[0-9a-fA-F]{4}\\-[0-9a-fA-F]{12}\\}\\.[a-z]{3}$"));
    return pattern.match(p_fileName).hasMatch();
}

QString ZuFFFrameGrabber::freeTemporaryPath(const QString &p_extension)
{
    // Without the folder the names would land in the file system's root.
    if (appDataFolder().isEmpty()) {
        qWarning() << "no application-data folder for a temporary picture";
        return QString();
    }
    const ZuApplication *app = ZuApplication::instance();
    // Tries at most kNameTries fresh UUIDs; if every candidate already exists the result is empty.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString path =
            app->appDataFilePath(QUuid::createUuid().toString() + QLatin1Char('.') + p_extension);
        if (!QFile::exists(path)) {
            return path;
        }
    }
    return QString();
}

void ZuFFFrameGrabber::removeStaleImages()
{
    const QString folder = appDataFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        return;
    }
    const ZuApplication *app = ZuApplication::instance();
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")},
                               QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names) {
        const QString path = app->appDataFilePath(name);
        // Only names in the temporary form are removed, and never one that a running grab is still
        // writing.
        if (isTemporaryPictureName(name) && !picturesInProgress().contains(path)) {
            QFile::remove(path);
        }
    }
}

void ZuFFFrameGrabber::startGrab(const ZuFFCommandLine &p_line, const QString &p_targetPath, bool p_temporary)
{
    m_targetPath = p_targetPath;
    m_temporary = p_temporary;
    m_errorFlag = false;
    m_success = false;
    m_endScheduled = false;
    // Registered before the process starts, so a grabber created meanwhile skips this file in
    // removeStaleImages.
    picturesInProgress().insert(m_targetPath);

    // Parented to the application rather than to this grabber, so the process can outlive it and
    // be disposed of separately.
    m_process = new ZuFFProcess(QCoreApplication::instance());
    connect(m_process, &ZuFFProcess::errorOccurred, this, &ZuFFFrameGrabber::on_process_error_occured);
    connect(m_process, &ZuFFProcess::finished, this, &ZuFFFrameGrabber::on_process_finished);
    m_process->startLine(p_line);
}

void ZuFFFrameGrabber::on_process_error_occured(QProcess::ProcessError p_error)
{
    m_errorFlag = true;
    // No end of the process follows a failure to start.
    if (p_error == QProcess::FailedToStart && m_process) {
        qWarning().noquote() << "the picture grab could not start:" << m_process->errorString();
        m_success = false;
        QFile::remove(m_targetPath);
        scheduleEnd();
    }
}

void ZuFFFrameGrabber::on_process_finished(int p_exitCode, QProcess::ExitStatus p_exitStatus)
{
    // A finished signal after the end was already scheduled is ignored, so the result is not set
    // twice.
    if (!m_process || m_endScheduled) {
        return;
    }
    m_success = p_exitStatus == QProcess::NormalExit && !m_errorFlag && p_exitCode == 0;
    if (m_success) {
        // An unreadable or empty file gives a null image and counts as failure.
        m_image = new QImage(m_targetPath);
        if (m_image->isNull()) {
            delete m_image;
            m_image = nullptr;
            m_success = false;
        }
    } else {
        qWarning().noquote() << "the picture grab failed with exit code" << p_exitCode << ":"
                             << m_process->readStandardErrorText().right(2048);
    }
    // A temporary picture is deleted once loaded, since the image now lives in memory.
    if (!m_success || m_temporary) {
        QFile::remove(m_targetPath);
    }
    scheduleEnd();
}

void ZuFFFrameGrabber::scheduleEnd()
{
    m_endScheduled = true;
    // Deferred so reportGrab runs outside the process's signal handler; with this as the context
    // object, the call is dropped if the grabber is destroyed first.
    QTimer::singleShot(0, this, [this] { finishGrab(); });
}

void ZuFFFrameGrabber::forgetTarget()
{
    if (!m_targetPath.isEmpty()) {
        picturesInProgress().remove(m_targetPath);
    }
    m_targetPath.clear();
}

void ZuFFFrameGrabber::finishGrab()
{
    // The result is copied before the reset, so the grabber is clear for a new startGrab while the
    // report still carries the image, which it no longer holds.
    const bool success = m_success;
    QImage *image = m_image;
    if (m_process) {
        m_process->disconnect(this);
        ZuFFProcess::dispose(m_process);
        m_process = nullptr;
    }
    forgetTarget();
    m_temporary = false;
    m_errorFlag = false;
    m_image = nullptr;
    m_success = false;
    m_endScheduled = false;
    reportGrab(success, image);
}

} // namespace ZuFFHelper
