/*
 * Ties each FFmpeg object to the call that frees it, and offers helpers that allocate or share
 * frames and packets already owned. The format pointer is for contexts opened for input, as its
 * deleter closes them that way.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

// Owning pointers for FFmpeg's objects, so every early return frees what it opened.
struct FormatInputDeleter { void operator()(AVFormatContext *c) const { avformat_close_input(&c); } };
// FFmpeg's free functions that take a pointer's address clear it as well. Here that is the
// deleter's own copy, which is gone right after.
struct CodecContextDeleter { void operator()(AVCodecContext *c) const { avcodec_free_context(&c); } };
struct FrameDeleter { void operator()(AVFrame *f) const { av_frame_free(&f); } };
struct PacketDeleter { void operator()(AVPacket *p) const { av_packet_free(&p); } };
struct ScaleContextDeleter { void operator()(SwsContext *c) const { sws_freeContext(c); } };
struct ResampleContextDeleter { void operator()(SwrContext *c) const { swr_free(&c); } };
struct AudioFifoDeleter { void operator()(AVAudioFifo *f) const { av_audio_fifo_free(f); } };

using FormatInputPtr = std::unique_ptr<AVFormatContext, FormatInputDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using ScaleContextPtr = std::unique_ptr<SwsContext, ScaleContextDeleter>;
using ResampleContextPtr = std::unique_ptr<SwrContext, ResampleContextDeleter>;
using AudioFifoPtr = std::unique_ptr<AVAudioFifo, AudioFifoDeleter>;

// Null when memory runs out, as with makePacket().
inline FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }
inline PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }
// A new reference to the same picture or samples.
inline FramePtr referenceTo(const AVFrame *frame)
{
    FramePtr copy = makeFrame();
    // On failure the empty frame is released too, so callers get either a full reference or null.
    if (copy && av_frame_ref(copy.get(), frame) < 0)
        copy.reset();
    return copy;
}
