#pragma once

#include <QSize>

#include "media/ZuMediaStreamInfo.h"

// A video stream. Ratios are held as numerator (width) and denominator (height); 0:0 when unknown.
class ZuVideoStreamInfo : public ZuMediaStreamInfo
{
    Q_OBJECT
public:
    ZuVideoStreamInfo() = default;
    ZuVideoStreamInfo(const ZuVideoStreamInfo &p_other);

    int width() const { return m_width; }
    void setWidth(int p_width) { m_width = p_width; }
    int height() const { return m_height; }
    void setHeight(int p_height) { m_height = p_height; }
    QSize displayAspectRatio() const { return m_displayAspectRatio; }
    void setDisplayAspectRatio(const QSize &p_ratio) { m_displayAspectRatio = p_ratio; }
    // Average frames per second; 0 when unknown.
    double frameRate() const { return m_frameRate; }
    void setFrameRate(double p_rate) { m_frameRate = p_rate; }
    // Bits per second; 0 when unknown.
    qint64 bitRate() const { return m_bitRate; }
    void setBitRate(qint64 p_bitRate) { m_bitRate = p_bitRate; }
    QSize sampleAspectRatio() const { return m_sampleAspectRatio; }
    void setSampleAspectRatio(const QSize &p_ratio) { m_sampleAspectRatio = p_ratio; }

private:
    int m_width = -1;
    int m_height = -1;
    QSize m_displayAspectRatio{0, 0};
    double m_frameRate = 0.0;
    qint64 m_bitRate = 0;
    QSize m_sampleAspectRatio{0, 0};
};
