#pragma once

#include <QString>

// Whether a video DVD is scrambled (copy protected). The question goes to libdvdcss, which
// is loaded when the program first asks and may be missing: then no disc counts as
// scrambled, the same as a disc libdvdcss cannot open.
class ZuDvdScrambling
{
public:
    // p_location is a mounted disc's folder, a device or an image file.
    static bool isScrambled(const QString &p_location);

    // True when libdvdcss could be loaded.
    static bool isAvailable();

    // What libdvdcss is given for a location: the device mounted there when the location is
    // a mount point, otherwise the location itself.
    static QString deviceOf(const QString &p_location);
    // The device a mount table (in the form of /proc/self/mounts) lists as mounted at
    // p_folder, the last one when several are; empty when none is.
    static QString mountedDevice(const QByteArray &p_mountTable, const QString &p_folder);
};
