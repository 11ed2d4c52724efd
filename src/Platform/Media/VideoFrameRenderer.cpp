/*
 * Scales decoded pictures into YUV 4:2:0 frames of the output size, adding black bars and turns.
 * render() works out the fitted rectangle, takes a frame from the pool, blackens the bars if the
 * rectangle moved, then lets swscale write into a view of that rectangle, by way of a second frame
 * when the picture is turned. The pool, the turning frame and the scaler cache persist between
 * calls without a lock, so one renderer serves one thread at a time.
 */
#include "Platform/Media/VideoFrameRenderer.h"

#include "Platform/Media/PictureFit.h"

#include <QThread>
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

// Video-range black, luma 16 and neutral chroma, over a rectangle (luma coordinates, even).
void fillBlack(AVFrame *frame, QRect area)
{
    if (area.isEmpty())
        return;
    const int values[3] = {16, 128, 128};
    for (int plane = 0; plane < 3; ++plane) {
        // Chroma planes are half as wide and half as high: a bar of 1920 x 140 luma pixels covers
        // 960 x 70 bytes in each.
        const int shift = plane == 0 ? 0 : 1;
        const int left = area.left() >> shift;
        const int width = area.width() >> shift;
        for (int row = area.top() >> shift; row < (area.top() + area.height()) >> shift; ++row)
            std::memset(frame->data[plane] + row * frame->linesize[plane] + left, values[plane], width);
    }
}

// Copies a width x height plane turned clockwise by `rotation` degrees. Square tiles keep both
// the rows read and the columns written in cache.
void turnPlane(const uint8_t *source, int sourceStride, int width, int height, uint8_t *target, int targetStride,
               int rotation)
{
    if (rotation == 180) {
        for (int y = 0; y < height; ++y) {
            const uint8_t *row = source + y * sourceStride;
            std::reverse_copy(row, row + width, target + (height - 1 - y) * targetStride);
        }
        return;
    }
    constexpr int tile = 32;
    for (int top = 0; top < height; top += tile) {
        for (int left = 0; left < width; left += tile) {
            const int bottom = std::min(top + tile, height);
            const int right = std::min(left + tile, width);
            for (int y = top; y < bottom; ++y) {
                const uint8_t *row = source + y * sourceStride;
                // Source rows become target columns. In a 4 x 2 plane turned by 90, row 0 fills
                // column 1 downwards, so the top left pixel lands top right; turned by 270, it
                // fills column 0 upwards and that pixel lands bottom left.
                if (rotation == 90) {
                    uint8_t *column = target + (height - 1 - y);
                    for (int x = left; x < right; ++x)
                        column[x * targetStride] = row[x];
                } else {
                    uint8_t *column = target + y;
                    for (int x = left; x < right; ++x)
                        column[(width - 1 - x) * targetStride] = row[x];
                }
            }
        }
    }
}

constexpr size_t largestPool = 16;

int scalingThreads(QSize target)
{
    constexpr qint64 pixelsPerThread = 500000;
    const qint64 pixels = qint64(target.width()) * target.height();
    const qint64 most = qMin(QThread::idealThreadCount(), 16);
    // One thread per started 500000 pixels: 1920 x 1080 has 2073600 and gets 5, while 3840 x 2160
    // would get 17 and is held to 16 or the core count. The inner maximum keeps the upper bound at
    // 1 or more, as std::clamp needs.
    return int(std::clamp<qint64>((pixels + pixelsPerThread - 1) / pixelsPerThread, 1, std::max<qint64>(most, 1)));
}

}

FramePtr VideoFrameRenderer::newFrame(QSize size) const
{
    FramePtr frame = makeFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    // Format and size must be set first, as the planes are sized from them. The pixels start
    // undefined, so callers must paint the whole frame.
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

FramePtr VideoFrameRenderer::reusableFrame(QRect **drawnPlace)
{
    *drawnPlace = nullptr;
    for (Pooled &pooled : m_pool) {
        // Writable means that the pool holds the only reference. The one returned makes the frame
        // unwritable until its receiver lets go, so a frame in use is not drawn over.
        if (av_frame_is_writable(pooled.frame.get())) {
            *drawnPlace = &pooled.drawnPlace;
            return referenceTo(pooled.frame.get());
        }
    }
    FramePtr frame = newFrame(m_outputSize);
    // Once 16 pooled frames are all in use, further ones go out unpooled with a null drawnPlace,
    // and render() paints their bars each time.
    if (!frame || m_pool.size() >= largestPool)
        return frame;
    // The empty rectangle differs from any place render() draws in, so the bars of a new frame do
    // get painted. The pointer handed out below holds only until the next push_back.
    m_pool.push_back(Pooled{std::move(frame), QRect()});
    *drawnPlace = &m_pool.back().drawnPlace;
    return referenceTo(m_pool.back().frame.get());
}

AVFrame *VideoFrameRenderer::turningFrame(QSize size)
{
    if (!m_turning || m_turning->width != size.width() || m_turning->height != size.height())
        m_turning = newFrame(size);
    return m_turning.get();
}

FramePtr VideoFrameRenderer::blackFrame()
{
    FramePtr frame = newFrame(m_outputSize);
    if (frame)
        fillBlack(frame.get(), QRect(QPoint(0, 0), m_outputSize));
    return frame;
}

SwsContext *VideoFrameRenderer::scalerFor(const AVFrame *picture, QSize target)
{
    const ScalerKey key{picture->width, picture->height, picture->format, target.width(), target.height()};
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
    // One scaling thread cannot keep up at 4K; slices spread over the cores. More slices than
    // the picture needs only cost wake-ups while the encoder wants every core.
    av_opt_set_int(scaler.get(), "threads", scalingThreads(target), 0);
    if (sws_init_context(scaler.get(), nullptr, nullptr) < 0)
        return nullptr;
    SwsContext *result = scaler.get();
    // The vector owns the context and the map only borrows it. One that failed to initialise is in
    // neither, so the next picture tries again.
    m_ownedScalers.push_back(std::move(scaler));
    m_scalers.insert(key, result);
    return result;
}

FramePtr VideoFrameRenderer::render(const AVFrame *picture, int rotation)
{
    // An unset aspect has numerator 0 and counts as square pixels. A picture stored as 1440 x 1080
    // with aspect 4:3 is fitted as 1920 x 1080.
    const AVRational aspect = picture->sample_aspect_ratio.num > 0 ? picture->sample_aspect_ratio : AVRational{1, 1};
    const QSize storedSize(int(av_rescale(picture->width, aspect.num, aspect.den)), picture->height);
    const bool sideways = rotation == 90 || rotation == 270;
    const QSize displaySize = sideways ? storedSize.transposed() : storedSize;
    const QRect place = PictureFit::fittedRect(displaySize, m_outputSize);
    if (place.isEmpty())
        return blackFrame();
    QRect *drawnPlace = nullptr;
    FramePtr frame = reusableFrame(&drawnPlace);
    if (!frame)
        return nullptr;
    // Only the bars around the picture need black; the scaler covers the rest. A pooled frame
    // that last held a picture in the same place has its bars black already.
    if (!drawnPlace || *drawnPlace != place) {
        const QRect whole(QPoint(0, 0), m_outputSize);
        fillBlack(frame.get(), QRect(0, 0, whole.width(), place.top()));
        fillBlack(frame.get(), QRect(0, place.bottom() + 1, whole.width(), whole.height() - place.bottom() - 1));
        fillBlack(frame.get(), QRect(0, place.top(), place.left(), place.height()));
        // QRect::right() is the last column inside. With 1920 columns and a place 608 wide at 656,
        // it is 1263, so this bar starts at 1264 and is 656 wide.
        fillBlack(frame.get(), QRect(place.right() + 1, place.top(), whole.width() - place.right() - 1, place.height()));
        if (drawnPlace)
            *drawnPlace = place;
    }
    // The scaler works before the turn, so a sideways place of 608 x 1080 is scaled as 1080 x 608.
    const QSize scaledSize = sideways ? place.size().transposed() : place.size();
    SwsContext *scaler = scalerFor(picture, scaledSize);
    if (!scaler)
        return nullptr;

    // A view of the fitted rectangle inside the black frame, sharing its buffers, so the
    // scaler writes the picture in place.
    FramePtr view = referenceTo(frame.get());
    if (!view)
        return nullptr;
    view->width = place.width();
    view->height = place.height();
    // Only the view's pointers move. The line sizes stay those of the whole frame, so each step of
    // one row lands at the same column of the next.
    view->data[0] += place.top() * view->linesize[0] + place.left();
    for (int plane = 1; plane < 3; ++plane)
        view->data[plane] += place.top() / 2 * view->linesize[plane] + place.left() / 2;
    if (rotation != 90 && rotation != 180 && rotation != 270) {
        if (sws_scale_frame(scaler, view.get(), picture) < 0)
            return nullptr;
        return frame;
    }
    // The scaler cannot turn: scale at the stored orientation, then turn into place.
    AVFrame *turning = turningFrame(scaledSize);
    if (!turning || sws_scale_frame(scaler, turning, picture) < 0)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        turnPlane(turning->data[plane], turning->linesize[plane], scaledSize.width() >> shift, scaledSize.height() >> shift,
                  view->data[plane], view->linesize[plane], rotation);
    }
    return frame;
}
