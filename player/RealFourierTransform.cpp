/*
 * Owns one FFmpeg real-to-complex transform context. reset releases any previous context before
 * building a new one, and on failure it leaves bits at 0. release can be called any number of
 * times, and transform does nothing while no context exists.
 */
#include "player/RealFourierTransform.h"

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFVideoPlayer {

RealFourierTransform::~RealFourierTransform()
{
    release();
}

bool RealFourierTransform::reset(int p_bits)
{
    release();
    if (p_bits < MinBits || p_bits > MaxBits) {
        return false;
    }
    m_context = av_rdft_init(p_bits, DFT_R2C);
    m_bits = m_context ? p_bits : 0;
    return m_context != nullptr;
}

void RealFourierTransform::release()
{
    if (m_context) {
        av_rdft_end(m_context);
        m_context = nullptr;
    }
    m_bits = 0;
}

void RealFourierTransform::transform(float *p_samples) const
{
    if (m_context && p_samples) {
        av_rdft_calc(m_context, p_samples);
    }
}

} // namespace ZuFFVideoPlayer
