#pragma once

#include "Platform/Media/CompositionSegment.h"
#include "Platform/Media/StreamDecoder.h"

// Gives the picture of one video segment at increasing source times.
class VideoSegmentReader
{
public:
    static Result<std::unique_ptr<VideoSegmentReader>> open(const CompositionSegment &segment);

    // The frame showing at `sourceSeconds`: the latest decoded frame starting at or before it,
    // the first frame when all start later, the last one past the end of the stream; none
    // when the stream gave no frame at all. Times must not decrease between calls.
    // `changed` tells whether it differs from the previous call's frame.
    const AVFrame *frameAt(double sourceSeconds, bool *changed);

private:
    explicit VideoSegmentReader(std::unique_ptr<StreamDecoder> decoder) : m_decoder(std::move(decoder)) {}

    std::unique_ptr<StreamDecoder> m_decoder;
    FramePtr m_current;
    FramePtr m_next;
    double m_nextSeconds = 0;
    bool m_exhausted = false;
};
