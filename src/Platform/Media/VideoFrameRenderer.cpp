#include "Platform/Media/VideoFrameRenderer.h"

#include "Platform/Media/PictureFit.h"

#include <QThread>
#include <cstring>

extern "C" {
#include <libavutil/opt.h>
}

FramePtr VideoFrameRenderer::blackFrame()
{
    FramePtr frame = makeFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = m_outputSize.width();
    frame->height = m_outputSize.height();
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    // Video-range black: luma 16, neutral chroma.
    const int heights[3] = {frame->height, frame->height / 2, frame->height / 2};
    const int widths[3] = {frame->width, frame->width / 2, frame->width / 2};
    const int values[3] = {16, 128, 128};
    for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < heights[plane]; ++row)
            std::memset(frame->data[plane] + row * frame->linesize[plane], values[plane], widths[plane]);
    return frame;
}

SwsContext *VideoFrameRenderer::scalerFor(const AVFrame *picture, QSize target)
{
    const ScalerKey key{picture->width, picture->height, picture->format};
    if (SwsContext *cached = m_scalers.value(key))
        return cached;
    ScaleContextPtr scaler(sws_alloc_context());
    av_opt_set_int(scaler.get(), "srcw", picture->width, 0);
    av_opt_set_int(scaler.get(), "srch", picture->height, 0);
    av_opt_set_int(scaler.get(), "src_format", picture->format, 0);
    av_opt_set_int(scaler.get(), "dstw", target.width(), 0);
    av_opt_set_int(scaler.get(), "dsth", target.height(), 0);
    av_opt_set_int(scaler.get(), "dst_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(scaler.get(), "sws_flags", SWS_BICUBIC, 0);
    // One scaling thread cannot keep up at 4K; slices spread over the cores.
    av_opt_set_int(scaler.get(), "threads", qBound(1, QThread::idealThreadCount(), 16), 0);
    if (sws_init_context(scaler.get(), nullptr, nullptr) < 0)
        return nullptr;
    SwsContext *result = scaler.get();
    m_ownedScalers.push_back(std::move(scaler));
    m_scalers.insert(key, result);
    return result;
}

FramePtr VideoFrameRenderer::render(const AVFrame *picture)
{
    const AVRational aspect = picture->sample_aspect_ratio.num > 0 ? picture->sample_aspect_ratio : AVRational{1, 1};
    const QSize displaySize(int(av_rescale(picture->width, aspect.num, aspect.den)), picture->height);
    const QRect place = PictureFit::fittedRect(displaySize, m_outputSize);
    FramePtr frame = blackFrame();
    if (!frame || place.isEmpty())
        return frame;
    SwsContext *scaler = scalerFor(picture, place.size());
    if (!scaler)
        return nullptr;

    // A view of the fitted rectangle inside the black frame, sharing its buffers, so the
    // scaler writes the picture in place.
    FramePtr view = referenceTo(frame.get());
    if (!view)
        return nullptr;
    view->width = place.width();
    view->height = place.height();
    view->data[0] += place.top() * view->linesize[0] + place.left();
    for (int plane = 1; plane < 3; ++plane)
        view->data[plane] += place.top() / 2 * view->linesize[plane] + place.left() / 2;
    if (sws_scale_frame(scaler, view.get(), picture) < 0)
        return nullptr;
    return frame;
}
