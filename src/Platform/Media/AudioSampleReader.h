#pragma once

#include "Platform/Media/AssetTrack.h"
#include "Platform/Media/StreamDecoder.h"

#include <cstdint>
#include <vector>

// Reads one audio track from its start to its end as 16-bit mono samples at a chosen rate,
// a block at a time, so a long file never has to be held whole. Used on one worker thread.
class AudioSampleReader
{
public:
    static Result<std::unique_ptr<AudioSampleReader>> open(const AssetTrack &track, int sampleRate);

    // Appends up to `count` further samples to `samples`; fewer only at the end of the
    // track. Returns how many were appended (0 once the track is used up).
    int read(std::vector<int16_t> &samples, int count);

private:
    AudioSampleReader() = default;
    bool decodeMore();
    bool ensureResampler(const AVFrame *frame);

    std::unique_ptr<StreamDecoder> m_decoder;
    ResampleContextPtr m_resampler;
    std::vector<int16_t> m_pending;
    size_t m_pendingStart = 0;
    int m_sampleRate = 0;
    bool m_exhausted = false;
};
