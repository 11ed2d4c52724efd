#pragma once

#include "Platform/Media/CompositionSegment.h"
#include "Platform/Media/StreamDecoder.h"

// Gives the sound of one audio segment as planar float stereo at the output rate.
class AudioSegmentReader
{
public:
    static constexpr int channelCount = 2;

    static Result<std::unique_ptr<AudioSegmentReader>> open(const CompositionSegment &segment, int sampleRate);

    // The next `count` samples of each channel from the segment's start on; silence where
    // the source has none (past its end, before its first sound, or in a gap between its
    // packets' time stamps).
    void read(float *const *channels, int count);

private:
    AudioSegmentReader() = default;
    bool fill(int wanted);
    bool ensureResampler(const AVFrame *frame);

    std::unique_ptr<StreamDecoder> m_decoder;
    ResampleContextPtr m_resampler;
    AudioFifoPtr m_fifo;
    int m_sampleRate = 0;
    // Output-rate sample positions on the source's timeline.
    int64_t m_startPosition = 0;
    int64_t m_fifoEndPosition = -1;
    bool m_exhausted = false;
};
