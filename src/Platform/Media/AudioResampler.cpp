/*
 * Sets up a libswresample context from a decoded frame's own sound parameters, replacing an
 * unspecified or invalid channel layout by the default for its channel count, at least one.
 */
#include "Platform/Media/AudioResampler.h"

#include <algorithm>

namespace AudioResampler {

ResampleContextPtr forFrame(const AVFrame *frame, const AVChannelLayout &outputLayout, AVSampleFormat outputFormat,
                            int outputRate)
{
    AVChannelLayout input{};
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame->ch_layout) == 0)
        av_channel_layout_default(&input, std::max(1, frame->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&input, &frame->ch_layout);
    // FFmpeg 5.1 takes the layouts by non-const pointer.
    AVChannelLayout output = outputLayout;
    SwrContext *raw = nullptr;
    const int status = swr_alloc_set_opts2(&raw, &output, outputFormat, outputRate, &input,
                                           AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    ResampleContextPtr resampler(raw);
    // The smart pointer already owns the context, so resetting it frees one that failed to
    // initialise and the caller gets null.
    if (status < 0 || swr_init(raw) < 0)
        resampler.reset();
    return resampler;
}

}
