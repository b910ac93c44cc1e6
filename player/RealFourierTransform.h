#pragma once

struct RDFTContext;

namespace ZuFFVideoPlayer {

// The real-to-complex transform of the spectrum display. FFmpeg 5.1 has it as av_rdft_*,
// which later versions replace by av_tx; only this class knows which one is used.
class RealFourierTransform
{
public:
    // The sizes FFmpeg can transform.
    static constexpr int MinBits = 4;
    static constexpr int MaxBits = 16;

    RealFourierTransform() = default;
    ~RealFourierTransform();
    RealFourierTransform(const RealFourierTransform &) = delete;
    RealFourierTransform &operator=(const RealFourierTransform &) = delete;

    // Prepares a transform of 2^bits samples; false for a size outside MinBits..MaxBits or
    // when FFmpeg refuses, and the transform is then empty.
    bool reset(int p_bits);
    void release();
    bool isValid() const { return m_context != nullptr; }
    int bits() const { return m_bits; }

    // Transforms 2^bits samples in place: [0] the DC term, [1] the real Nyquist term, then
    // real and imaginary parts of the bins in between. The samples must lie in memory from
    // av_malloc: FFmpeg's vector code relies on its alignment.
    void transform(float *p_samples) const;

private:
    RDFTContext *m_context = nullptr;
    int m_bits = 0;
};

} // namespace ZuFFVideoPlayer
