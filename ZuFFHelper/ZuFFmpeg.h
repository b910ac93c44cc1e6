/*
 * Brings the FFmpeg C headers in with C linkage and defines one deleter functor per FFmpeg object
 * type, each calling that library's own free function. The unique_ptr aliases pair each type with
 * its deleter, so a scope that leaves early frees the object in the right way.
 */
#pragma once

// The one place that includes the FFmpeg headers, with the deleters that let
// std::unique_ptr own FFmpeg objects, so every early return releases them.

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/avfft.h>
#include <libavcodec/bsf.h>
#include <libavcodec/version.h>
#include <libavdevice/avdevice.h>
#include <libavdevice/version.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavfilter/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/avassert.h>
#include <libavutil/avstring.h>
#include <libavutil/avutil.h>
#include <libavutil/bprint.h>
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/display.h>
#include <libavutil/eval.h>
#include <libavutil/hwcontext.h>
#include <libavutil/opt.h>
#include <libavutil/parseutils.h>
#include <libavutil/pixdesc.h>
#include <libavutil/time.h>
#include <libpostproc/postprocess.h>
#include <libpostproc/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

namespace ZuFFHelper {

struct ZuAVFormatInputDeleter
{
    // avformat_close_input is the call for contexts opened as input; it closes the input and frees
    // the context. It clears only this local copy of the pointer, which the unique_ptr has already
    // released.
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct ZuAVCodecContextDeleter
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct ZuAVFrameDeleter
{
    // av_frame_free drops the frame's buffer references before freeing the frame itself.
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct ZuAVPacketDeleter
{
    // av_packet_free drops the packet's data reference before freeing the packet.
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

struct ZuAVFilterGraphDeleter
{
    void operator()(AVFilterGraph *graph) const { avfilter_graph_free(&graph); }
};
struct ZuSwrContextDeleter
{
    void operator()(SwrContext *context) const { swr_free(&context); }
};
struct ZuSwsContextDeleter
{
    // sws_freeContext takes the pointer itself rather than its address.
    void operator()(SwsContext *context) const { sws_freeContext(context); }
};
struct ZuAVDictionaryDeleter
{
    // av_dict_free frees every entry together with the dictionary.
    void operator()(AVDictionary *dictionary) const { av_dict_free(&dictionary); }
};

using ZuAVFormatInputPtr = std::unique_ptr<AVFormatContext, ZuAVFormatInputDeleter>;
using ZuAVCodecContextPtr = std::unique_ptr<AVCodecContext, ZuAVCodecContextDeleter>;
using ZuAVFramePtr = std::unique_ptr<AVFrame, ZuAVFrameDeleter>;
using ZuAVPacketPtr = std::unique_ptr<AVPacket, ZuAVPacketDeleter>;
using ZuAVFilterGraphPtr = std::unique_ptr<AVFilterGraph, ZuAVFilterGraphDeleter>;
using ZuSwrContextPtr = std::unique_ptr<SwrContext, ZuSwrContextDeleter>;
using ZuSwsContextPtr = std::unique_ptr<SwsContext, ZuSwsContextDeleter>;
using ZuAVDictionaryPtr = std::unique_ptr<AVDictionary, ZuAVDictionaryDeleter>;

} // namespace ZuFFHelper
