#pragma once

#include <QObject>
#include <QString>

struct ZuDVDInfo;

// Reads the structure of a video DVD: its label, its titles with their VOB files and chapter
// times. Every entry point returns a new record owned by the caller, or null with a message
// and a detail in whichever of the two out-parameters is given; nothing is shown to the user.
// A scrambled disc comes back marked and without titles. Reading blocks the caller.
class ZuDVDIfoParser : public QObject
{
    Q_OBJECT
public:
    ZuDVDIfoParser() = delete;

    // p_drive is the mount point of a disc.
    static ZuDVDInfo *readDrive(const QString &p_drive, QString *p_errorMessage = nullptr,
                                QString *p_errorDetail = nullptr);
    // A folder holding VIDEO_TS, or the VIDEO_TS folder itself.
    static ZuDVDInfo *readFolder(const QString &p_folder, QString *p_errorMessage = nullptr,
                                 QString *p_errorDetail = nullptr);
    // One title set's information file, VTS_<set>_0.IFO or its backup VTS_<set>_0.BUP: the
    // titles of that set.
    static ZuDVDInfo *readIfoFile(const QString &p_file, QString *p_errorMessage = nullptr,
                                  QString *p_errorDetail = nullptr);

    // Reads the disc at p_path whose files lie in its subfolder p_subfolder (both found
    // without regard to case). A p_titleSet from 1 keeps only the titles of that title set;
    // p_backup names the BUP file instead of the IFO file in the record's path.
    static ZuDVDInfo *readDvd(const QString &p_path, int p_kind, QString *p_errorMessage,
                              QString *p_errorDetail, const QString &p_subfolder, int p_titleSet,
                              bool p_backup);
};
