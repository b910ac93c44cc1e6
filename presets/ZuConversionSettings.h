#pragma once

#include <QDomElement>
#include <QString>
#include <QtGlobal>

#include "app/ZuXmlFile.h"

// One conversion target: the container format, the output extension and, for video,
// audio and subtitles, whether the stream is encoded, copied or left out, with which codec
// and which numbers. A plain value: copy it freely; the fields are read and written
// directly. In the numeric fields -1 stands for "Keep original" and -2 for "Automatic".
class ZuConversionSettings
{
public:
    enum Mode : qint32
    {
        Enabled = 0,
        Copy = 1,
        Disabled = 2
    };

    // DstAudioChannels is a mode, not a count: only this value selects
    // DstAudioChannelLayoutBits; -1 keeps the original, anything else is automatic.
    static constexpr qint32 ChannelLayoutFromBits = 1;
    static constexpr qint32 KeepOriginal = -1;
    static constexpr qint32 Automatic = -2;

    // How many attributes the record writes.
    static constexpr int XmlAttributeCount = 18;

    explicit ZuConversionSettings(const QDomElement *p_element = nullptr);

    // Sets every field from the element's attributes; what it lacks or cannot be parsed
    // becomes "" or 0. Always succeeds.
    bool readFromXmlElement(const QDomElement &p_element);
    bool readFromXmlElement(const ZuXmlElement &p_element);
    // Sets all 18 attributes on the element (a QDomElement is a handle, so the caller's
    // node receives them). Always succeeds.
    bool writeToXmlElement(QDomElement p_element) const;
    // The 18 attributes as they are written.
    ZuXmlFile::Attributes xmlAttributes() const;

    // The extension an empty DstFilenameExtension stands for; "" when the catalogue does
    // not know the format.
    QString automaticFileExtension() const;

    // Whether this FFmpeg can write the target: the catalogue knows the format, and every
    // kind the format holds that is encoded with a named codec gets one the format accepts.
    // True without a catalogue, which has nothing to say against it.
    bool isWritable() const;

    // Whether both describe the same target. The stream kinds that the format cannot hold
    // are ignored; without a catalogue entry for the format all kinds count.
    bool operator==(const ZuConversionSettings &p_other) const;
    bool operator!=(const ZuConversionSettings &p_other) const { return !(*this == p_other); }

    QString DstFormatName;
    QString DstFilenameExtension;
    QString DstVideoCodecName;
    QString DstAudioCodecName;
    QString DstSubtitleCodecName;
    qint32 DstVideoMode = Enabled;
    qint32 DstAudioMode = Enabled;
    qint32 DstSubtitleMode = Enabled;
    double DstVideoFrameRate = 0.0;
    qint32 DstVideoResolutionX = 0;
    qint32 DstVideoResolutionY = 0;
    qint32 DstVideoAspectRatioNum = 0;
    qint32 DstVideoAspectRatioDen = 0;
    qint32 DstVideoBitrate = 0;
    qint32 DstAudioChannels = 0;
    quint64 DstAudioChannelLayoutBits = 0;
    qint32 DstAudioSampleRate = 0;
    qint32 DstAudioBitrate = 0;
};
