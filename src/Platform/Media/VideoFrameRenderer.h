#pragma once

#include "Platform/Media/FFmpegPointers.h"

#include <QHash>
#include <QRect>
#include <QSize>

// Draws decoded pictures into output frames: turned upright, fitted with their aspect kept,
// centred on black.
class VideoFrameRenderer
{
public:
    explicit VideoFrameRenderer(QSize outputSize) : m_outputSize(outputSize) {}

    // A new YUV 4:2:0 frame of the output size showing the picture turned clockwise by
    // `rotation` (0, 90, 180 or 270 degrees); none when memory or the scaler fail.
    FramePtr render(const AVFrame *picture, int rotation = 0);
    FramePtr blackFrame();

private:
    struct ScalerKey
    {
        int width, height, format, targetWidth, targetHeight;
        friend bool operator==(const ScalerKey &, const ScalerKey &) = default;
        friend size_t qHash(const ScalerKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.width, key.height, key.format, key.targetWidth, key.targetHeight);
        }
    };
    SwsContext *scalerFor(const AVFrame *picture, QSize target);
    FramePtr newFrame(QSize size) const;
    // The frame a turned picture is scaled into before it is turned into place.
    AVFrame *turningFrame(QSize size);
    // An output frame nobody else holds any more, or a new one. `drawnPlace` points at where
    // a pooled frame's picture went last, its bars black around it; none for an unpooled one.
    FramePtr reusableFrame(QRect **drawnPlace);

    QSize m_outputSize;
    // Output frames are big (12 MB at 4K); reusing them spares the page faults of a fresh
    // allocation for every picture.
    struct Pooled
    {
        FramePtr frame;
        QRect drawnPlace;
    };
    std::vector<Pooled> m_pool;
    FramePtr m_turning;
    QHash<ScalerKey, SwsContext *> m_scalers;
    std::vector<ScaleContextPtr> m_ownedScalers;
};
