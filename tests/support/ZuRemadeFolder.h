#pragma once

#include <QString>

// An output folder that the user removes during a run and makes anew, in one of the ways a
// test's rows name: "folder" (a folder again), "linked folder" (the path was chosen through
// a symbolic link, and the folder behind it is made again), "link" (a symbolic link to
// another folder), "link above" (a link in place of the folder above it) and "file".
class ZuRemadeFolder
{
public:
    // Lays out the folder ("p/out") in p_base, and the folder a link put there leads to.
    ZuRemadeFolder(const QString &p_base, const QString &p_how);

    // Whether the folders could be made.
    bool isValid() const { return m_valid; }
    const QString &path() const { return m_folder; }
    // Where a link put in the folder's place leads; nothing may be written there.
    QString elsewhere() const { return m_elsewhere + QStringLiteral("/out"); }
    // Removes the folder and puts in its place what the row names; false when that failed.
    bool remake();

private:
    QString m_how;
    QString m_above;
    QString m_folder;
    QString m_elsewhere;
    QString m_linked;
    bool m_valid = false;
};
