#pragma once

#include "Platform/Media/FFmpegPointers.h"

#include <QHash>
#include <QSize>

// Draws decoded pictures into output frames: fitted with their aspect kept, centred on black.
class VideoFrameRenderer
{
public:
    explicit VideoFrameRenderer(QSize outputSize) : m_outputSize(outputSize) {}

    // A new YUV 4:2:0 frame of the output size; none when memory or the scaler fail.
    FramePtr render(const AVFrame *picture);
    FramePtr blackFrame();

private:
    struct ScalerKey
    {
        int width, height, format;
        friend bool operator==(const ScalerKey &, const ScalerKey &) = default;
        friend size_t qHash(const ScalerKey &key, size_t seed = 0) { return qHashMulti(seed, key.width, key.height, key.format); }
    };
    SwsContext *scalerFor(const AVFrame *picture, QSize target);
    FramePtr newFrame() const;
    // An output frame nobody else holds any more, or a new one.
    FramePtr reusableFrame();

    QSize m_outputSize;
    // Output frames are big (12 MB at 4K); reusing them spares the page faults of a fresh
    // allocation for every picture.
    std::vector<FramePtr> m_pool;
    QHash<ScalerKey, SwsContext *> m_scalers;
    std::vector<ScaleContextPtr> m_ownedScalers;
};
