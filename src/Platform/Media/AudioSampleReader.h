#pragma once

#include "Platform/Media/AssetTrack.h"
#include "Platform/Media/StreamDecoder.h"

#include <cstdint>
#include <vector>

// Reads one audio track as 16-bit mono samples at a chosen rate, a block at a time, so a
// long file never has to be held whole. Sample n lies at n / rate seconds on the file's
// timeline: a track that starts later, and gaps between its packets, read as silence.
// Used on one worker thread.
class AudioSampleReader
{
public:
    static Result<std::unique_ptr<AudioSampleReader>> open(const AssetTrack &track, int sampleRate);

    // Appends up to `count` further samples to `samples`; fewer only at the end of the
    // track. Returns how many were appended (0 once the track is used up).
    int read(std::vector<int16_t> &samples, int count);
    // Once read() has come to the end: why the track ended early, if it did (the file is
    // damaged or cut off); none after a clean end.
    const std::optional<ErrorValue> &error() const { return m_decoder->error(); }

private:
    AudioSampleReader() = default;
    bool decodeMore();
    bool ensureResampler(const AVFrame *frame);
    // How many samples of silence go before `frame` so it starts at its own time; negative
    // when it starts before the samples so far end, by that many.
    int64_t offsetOf(const AVFrame *frame);

    std::unique_ptr<StreamDecoder> m_decoder;
    ResampleContextPtr m_resampler;
    std::vector<int16_t> m_pending;
    size_t m_pendingStart = 0;
    // Silence still to give before the pending samples.
    int64_t m_silence = 0;
    // Where the next sample from the resampler lies, in samples from the file's start.
    int64_t m_position = 0;
    // The track's end as the file declares it, in samples; 0 when unknown.
    int64_t m_declaredEnd = 0;
    // Time stamp jumps left out because no gap may hold them, in samples.
    int64_t m_skippedJump = 0;
    int m_sampleRate = 0;
    bool m_exhausted = false;
};
