#include "platform/ZuDvdScrambling.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The few entry points of libdvdcss the test needs, resolved at run time: the library is
// not part of the distribution, so the program must start without it.
struct DvdCss
{
    using Open = void *(*)(const char *);
    using IsScrambled = int (*)(void *);
    using Close = int (*)(void *);

    void *library = nullptr;
    Open open = nullptr;
    IsScrambled isScrambled = nullptr;
    Close close = nullptr;

    DvdCss()
    {
        library = dlopen("libdvdcss.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return;
        }
        open = reinterpret_cast<Open>(dlsym(library, "dvdcss_open"));
        isScrambled = reinterpret_cast<IsScrambled>(dlsym(library, "dvdcss_is_scrambled"));
        close = reinterpret_cast<Close>(dlsym(library, "dvdcss_close"));
    }
    ~DvdCss()
    {
        if (library) {
            dlclose(library);
        }
    }
    bool isUsable() const { return open && isScrambled && close; }
};

const DvdCss &dvdCss()
{
    static const DvdCss css;
    return css;
}

// The fields of /proc/self/mounts write a blank, a tab, a newline and a backslash as
// a backslash and three octal digits.
QByteArray unescapedMountField(const QByteArray &p_field)
{
    QByteArray text;
    for (int i = 0; i < p_field.size(); ++i) {
        if (p_field.at(i) == '\\' && i + 3 < p_field.size()) {
            bool ok = false;
            const int code = p_field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                text.append(char(code));
                i += 3;
                continue;
            }
        }
        text.append(p_field.at(i));
    }
    return text;
}

} // namespace

bool ZuDvdScrambling::isAvailable()
{
    return dvdCss().isUsable();
}

QString ZuDvdScrambling::deviceOf(const QString &p_location)
{
    const QFileInfo info(p_location);
    if (!info.isDir()) {
        return p_location;
    }
    const QString folder = QDir::cleanPath(info.canonicalFilePath());
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (folder.isEmpty() || !mounts.open(QIODevice::ReadOnly)) {
        return p_location;
    }
    const QString device = mountedDevice(mounts.readAll(), folder);
    return device.isEmpty() ? p_location : device;
}

QString ZuDvdScrambling::mountedDevice(const QByteArray &p_mountTable, const QString &p_folder)
{
    // Later lines mount over earlier ones at the same place.
    QString device;
    const QList<QByteArray> lines = p_mountTable.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 2 && QString::fromUtf8(unescapedMountField(fields.at(1))) == p_folder) {
            device = QString::fromUtf8(unescapedMountField(fields.at(0)));
        }
    }
    return device;
}

bool ZuDvdScrambling::isScrambled(const QString &p_location)
{
    const DvdCss &css = dvdCss();
    if (!css.isUsable()) {
        return false;
    }
    void *handle = css.open(deviceOf(p_location).toUtf8().constData());
    if (!handle) {
        return false;
    }
    const bool scrambled = css.isScrambled(handle) == 1;
    css.close(handle);
    return scrambled;
}
