#pragma once

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QString>

namespace ZuFFHelper {

class ZuFFCommandLine;
class ZuFFProcess;

// What the thumbnail and the snapshot grabber share: one run of the ffmpeg program that
// writes one picture file, which is loaded when the run has ended. One grab at a time; the
// end is reported from the event loop (the process object is never deleted inside its own
// signal), and a grabber deleted before that reports nothing. The report is the grabber's
// last act, so its receiver may delete the grabber. Deleting a grabber during a grab ends
// ffmpeg without waiting for it and removes a temporary or unfinished picture; a picture
// for the snapshot folder that ffmpeg has finished stays.
//
// Temporary pictures are named by a braced UUID with a three-letter extension and lie in
// the application-data folder; grabbers remove such leftovers of an earlier, cut-short run
// when they are created and destroyed, sparing the pictures of grabs still running.
class ZuFFFrameGrabber : public QObject
{
    Q_OBJECT
public:
    ~ZuFFFrameGrabber() override;

    // From the start of a grab to its reported end.
    bool isBusy() const { return m_process != nullptr; }

    // Whether a file name has the form of a temporary picture.
    static bool isTemporaryPictureName(const QString &p_fileName);

protected:
    // Every search for a free picture name stops after this many names.
    static constexpr int kNameTries = 1000;

    explicit ZuFFFrameGrabber(QObject *p_parent = nullptr);

    // The first of up to 1000 new temporary names that is free, as a path in the
    // application-data folder; empty when none was free or there is no such folder.
    static QString freeTemporaryPath(const QString &p_extension);
    // Removes the temporary pictures in the application-data folder, except those of
    // grabs in progress.
    static void removeStaleImages();

    // Starts ffmpeg on the line, which writes the picture to p_targetPath. A temporary
    // picture is removed once it has been loaded; a kept one stays after a success. A
    // picture that could not be loaded is removed in every case.
    void startGrab(const ZuFFCommandLine &p_line, const QString &p_targetPath, bool p_temporary);
    // The end of a grab, called from the event loop once the grabber is idle again. The
    // image (null on failure) belongs to the receiver; the receiver may delete the grabber.
    virtual void reportGrab(bool p_success, QImage *p_image) = 0;

protected slots:
    void on_process_error_occured(QProcess::ProcessError p_error);
    void on_process_finished(int p_exitCode, QProcess::ExitStatus p_exitStatus);

private:
    void scheduleEnd();
    void finishGrab();
    void forgetTarget();

    QString m_targetPath;
    bool m_temporary = false;
    ZuFFProcess *m_process = nullptr;
    bool m_errorFlag = false;
    QImage *m_image = nullptr;
    bool m_success = false;
    bool m_endScheduled = false;
};

} // namespace ZuFFHelper
