#pragma once

#include <QSize>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace ZuFFHelper {

struct ZuFFChannelLayoutInfo;

// One codec of libavcodec with what its encoder accepts.
struct ZuFFCodecInfo
{
    // FFmpeg's media types, as AVMediaType numbers them.
    enum MediaType : qint32
    {
        UnknownType = -1,
        Video = 0,
        Audio = 1,
        Subtitle = 3
    };

    bool isValid() const;
    // "name [long name]", with the type letter V, A, S or _ before the name on request.
    QString toString(bool p_withTypeLetter) const;

    qint32 id = 0;
    qint32 mediaType = UnknownType;
    QString name; // the descriptor's short name, as ZuConversionSettings names codecs
    QString longName;
    bool hasEncoder = false;
    bool hasDecoder = false;
    bool anyFrameRate = false; // a video encoder without a frame rate list
    QVector<double> frameRates;
    bool anySize = true; // only h263 is limited to its sizes
    QVector<QSize> sizes;
    QVector<qint32> sampleRates;
    bool anyChannelLayout = true;                          // the encoder lists no layouts (never for dts)
    QVector<const ZuFFChannelLayoutInfo *> channelLayouts; // into the catalogue's layouts
};

} // namespace ZuFFHelper
