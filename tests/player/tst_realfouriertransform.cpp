/*
 * Checks the real-input Fourier transform wrapper in three ways. It checks which sizes reset
 * accepts, with the size given as a power-of-two exponent. It checks that the energy of a pure
 * cosine lands in that cosine's own bin, with the expected magnitude. It checks that a transform
 * never reset leaves its input untouched. Data functions supply rows that each test reads through
 * QFETCH.
 */
#include <cmath>
#include <memory>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/RealFourierTransform.h"
#include "tests/support/ZuTestMain.h"

using ZuFFVideoPlayer::RealFourierTransform;

class tst_RealFourierTransform : public QObject
{
    Q_OBJECT

private slots:
    // The rows bracket the accepted range of exponents: 4 through 16 pass, and 3 and 17 are
    // refused.
    void sizes_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("valid");
        QTest::newRow("too small") << 3 << false;
        QTest::newRow("smallest") << 4 << true;
        QTest::newRow("spectrum of 240 rows") << 9 << true;
        QTest::newRow("largest") << 16 << true;
        QTest::newRow("too large") << 17 << false;
    }
    void sizes()
    {
        QFETCH(int, bits);
        QFETCH(bool, valid);
        RealFourierTransform transform;
        // Starting from a valid size shows that a refused reset clears the transform, so isValid
        // is false and bits reads 0, instead of the earlier size of 5 being kept.
        QVERIFY(transform.reset(5));
        QCOMPARE(transform.reset(bits), valid);
        QCOMPARE(transform.isValid(), valid);
        QCOMPARE(transform.bits(), valid ? bits : 0);
    }

    void findsTheTone_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("bin");
        QTest::newRow("16 samples, bin 3") << 4 << 3;
        QTest::newRow("512 samples, bin 5") << 9 << 5;
        QTest::newRow("1024 samples, bin 100") << 10 << 100;
    }
    void findsTheTone()
    {
        QFETCH(int, bits);
        QFETCH(int, bin);
        const int size = 1 << bits;
        // Aligned as FFmpeg's vector code needs.
        std::unique_ptr<float, decltype(&av_free)> buffer(
            static_cast<float *>(av_malloc_array(size_t(size), sizeof(float))), &av_free);
        QVERIFY(buffer);
        float *samples = buffer.get();
        // Fills the buffer with a cosine that completes exactly `bin` whole periods, so no energy
        // leaks into neighbouring bins. For example, bits 4 and bin 3 give 16 samples holding 3
        // full periods.
        for (int i = 0; i < size; ++i) {
            samples[i] = float(1000.0 * std::cos(2.0 * M_PI * bin * i / size));
        }
        RealFourierTransform transform;
        QVERIFY(transform.reset(bits));
        transform.transform(samples);
        int loudest = -1;
        double loudestMagnitude = -1.0;
        // The output is read in place as interleaved pairs, real part at 2k and imaginary part at
        // 2k+1, up to half the size. Slot 0 is left out of the search and checked on its own below
        // as the constant term.
        for (int k = 1; k < size / 2; ++k) {
            const double magnitude = std::hypot(samples[2 * k], samples[2 * k + 1]);
            if (magnitude > loudestMagnitude) {
                loudestMagnitude = magnitude;
                loudest = k;
            }
        }
        QCOMPARE(loudest, bin);
        // The whole energy of the cosine lies in its bin: amplitude times half the size.
        QVERIFY2(std::fabs(loudestMagnitude - 1000.0 * size / 2) < 1.0,
                 qPrintable(QString::number(loudestMagnitude)));
        // A whole number of cosine periods has no constant part, so slot 0 stays near zero.
        QVERIFY(std::fabs(samples[0]) < 1.0);
    }

    void emptyTransformLeavesSamples()
    {
        RealFourierTransform transform;
        // Only the first two values are set and the rest are zero. A transform that was never
        // reset must not alter any of them.
        float samples[16] = {1.0f, 2.0f};
        transform.transform(samples);
        QCOMPARE(samples[0], 1.0f);
        QCOMPARE(samples[1], 2.0f);
    }
};

KELVARO_TEST_MAIN(tst_RealFourierTransform)
#include "tst_realfouriertransform.moc"
