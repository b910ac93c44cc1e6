#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include "ZuFFHelper/ZuFFAspectRatio.h"
#include "ZuFFHelper/ZuFFChannelLayoutInfo.h"
#include "ZuFFHelper/ZuFFCodecInfo.h"
#include "ZuFFHelper/ZuFFFormatInfo.h"
#include "ZuFFHelper/ZuFFScreenResolution.h"

struct AVClass;

namespace ZuFFHelper {

// True for the classes of libavdevice's outputs and inputs, which are no file formats.
bool isDeviceClass(const AVClass *p_class);

// What a conversion target may be: the formats the FFmpeg libraries can write with the
// audio codecs each accepts, the codecs with what their encoders allow, the standard
// channel layouts and the editor's value lists. Built once at start-up and read-only
// afterwards; the pointers it hands out stay valid as long as it lives.
class ZuFFCatalog
{
public:
    // Reads the value lists and scans the libraries; avdevice_register_all must have run.
    ZuFFCatalog();
    // A catalogue of the given formats in place of the scanned codecs and formats, with the
    // value lists and the channel layouts as usual. The codec pointers in the formats stay
    // the caller's to keep alive.
    explicit ZuFFCatalog(const QVector<ZuFFFormatInfo> &p_formats);

    ZuFFCatalog(const ZuFFCatalog &) = delete;
    ZuFFCatalog &operator=(const ZuFFCatalog &) = delete;

    const QVector<ZuFFScreenResolution> &screenResolutions() const { return m_screenResolutions; }
    const QVector<double> &frameRates() const { return m_frameRates; }
    const QVector<ZuFFAspectRatio> &aspectRatios() const { return m_aspectRatios; }
    const QVector<qint32> &videoBitrates() const { return m_videoBitrates; }
    const QVector<qint32> &sampleRates() const { return m_sampleRates; }
    const QVector<qint32> &audioBitrates() const { return m_audioBitrates; }
    const QVector<ZuFFChannelLayoutInfo> &channelLayouts() const { return m_channelLayouts; }
    const QVector<ZuFFFormatInfo> &formats() const { return m_formats; }
    const QVector<ZuFFCodecInfo> &codecs() const { return m_codecs; }
    const QStringList &excludedMuxerNames() const { return m_excludedMuxerNames; }

    // The first format keyed exactly so (case counts), or null.
    const ZuFFFormatInfo *format(const QString &p_name) const;
    // The first standard layout with exactly this mask, or null.
    const ZuFFChannelLayoutInfo *channelLayout(quint64 p_mask) const;

    // The readers of the CSV value lists: the header line is skipped, lines that give no
    // valid value are left out, the rest is kept in file order. A file that cannot be
    // opened gives an empty list.
    static QVector<qint32> readPositiveIntegers(const QString &p_path);
    static QVector<double> readFrameRates(const QString &p_path);
    static QVector<ZuFFAspectRatio> readAspectRatios(const QString &p_path);
    static QVector<ZuFFScreenResolution> readScreenResolutions(const QString &p_path);

private:
    void readValueLists();
    void scanChannelLayouts();
    void scanCodecs();
    void scanFormats();
    void fillAudioCodecs(ZuFFFormatInfo &p_format) const;

    QVector<ZuFFScreenResolution> m_screenResolutions;
    QVector<double> m_frameRates;
    QVector<ZuFFAspectRatio> m_aspectRatios;
    QVector<qint32> m_videoBitrates;
    QVector<qint32> m_sampleRates;
    QVector<qint32> m_audioBitrates;
    QVector<ZuFFChannelLayoutInfo> m_channelLayouts;
    QVector<ZuFFFormatInfo> m_formats;
    QVector<ZuFFCodecInfo> m_codecs;
    QStringList m_excludedMuxerNames;
};

} // namespace ZuFFHelper
