// Times the catalogue's construction at start-up (value lists and the scan of the FFmpeg
// libraries) against the bare walks of libavcodec's descriptors and libavformat's muxers
// that the scan is built on, both measured here in the same process.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFmpeg.h"

namespace {

constexpr int runs = 25;

// The median of several runs, in milliseconds; the first run warms the caches.
template <typename Work> double medianMilliseconds(Work p_work)
{
    p_work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        p_work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    avdevice_register_all();

    int sink = 0;
    const double walks = medianMilliseconds([&sink] {
        for (const AVCodecDescriptor *descriptor = avcodec_descriptor_next(nullptr); descriptor;
             descriptor = avcodec_descriptor_next(descriptor)) {
            sink += descriptor->id;
        }
        void *iteration = nullptr;
        while (const AVOutputFormat *muxer = av_muxer_iterate(&iteration)) {
            sink += muxer->audio_codec;
        }
    });
    // The FFmpeg calls the scan cannot do without: the encoder and decoder look-ups of every
    // descriptor and one codec query per muxer and audio codec.
    const double libraryCalls = medianMilliseconds([&sink] {
        std::vector<AVCodecID> audio;
        for (const AVCodecDescriptor *descriptor = avcodec_descriptor_next(nullptr); descriptor;
             descriptor = avcodec_descriptor_next(descriptor)) {
            if (avcodec_find_encoder(descriptor->id) && avcodec_find_decoder(descriptor->id) &&
                descriptor->type == AVMEDIA_TYPE_AUDIO) {
                audio.push_back(descriptor->id);
            }
        }
        void *iteration = nullptr;
        while (const AVOutputFormat *muxer = av_muxer_iterate(&iteration)) {
            for (const AVCodecID id : audio) {
                sink += avformat_query_codec(muxer, id, FF_COMPLIANCE_NORMAL) == 1;
            }
        }
    });
    const double catalogue =
        medianMilliseconds([&sink] { sink += ZuFFHelper::ZuFFCatalog().formats().size(); });
    // The part that does not scan the libraries: the CSV lists and the 28 layouts.
    const double valueLists = medianMilliseconds(
        [&sink] { sink += ZuFFHelper::ZuFFCatalog(QVector<ZuFFHelper::ZuFFFormatInfo>{}).formats().size(); });

    std::printf("catalogue: %d formats, median of %d runs\n", ZuFFHelper::ZuFFCatalog().formats().size(),
                runs);
    std::printf("  bare descriptor and muxer walks   %8.3f ms (baseline)\n", walks);
    std::printf("  FFmpeg look-ups and codec queries %8.3f ms  x%.1f (second baseline)\n", libraryCalls,
                libraryCalls / walks);
    std::printf("  value lists and channel layouts   %8.3f ms  x%.1f\n", valueLists, valueLists / walks);
    std::printf("  whole catalogue                   %8.3f ms  x%.1f, x%.2f of the second baseline\n",
                catalogue, catalogue / walks, catalogue / libraryCalls);
    return sink == -1 ? 1 : 0;
}
