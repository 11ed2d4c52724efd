#include "Platform/Media/AudioSegmentReader.h"

#include "Platform/Media/AudioResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Time stamps and sample counts drift apart by rounding: a frame this close to where the
// sound so far ends simply follows it.
constexpr double placementTolerance = 0.02;

}

Result<std::unique_ptr<AudioSegmentReader>> AudioSegmentReader::open(const CompositionSegment &segment, int sampleRate)
{
    auto decoder = StreamDecoder::open(segment.sourceTrack);
    if (!decoder.hasValue())
        return decoder.error();
    std::unique_ptr<AudioSegmentReader> reader(new AudioSegmentReader);
    reader->m_decoder = std::move(decoder.value());
    reader->m_sampleRate = sampleRate;
    reader->m_startPosition = std::llround(segment.sourceRange.start.seconds() * sampleRate);
    // A tenth of a second is only the starting size, as the fifo grows when more is written to it.
    reader->m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channelCount, sampleRate / 10));
    reader->m_decoder->seek(segment.sourceRange.start.seconds());
    return reader;
}

bool AudioSegmentReader::ensureResampler(const AVFrame *frame)
{
    if (!m_resampler) {
        const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        m_resampler = AudioResampler::forFrame(frame, stereo, AV_SAMPLE_FMT_FLTP, m_sampleRate);
    }
    return bool(m_resampler);
}

// Decodes until the fifo holds `wanted` samples from the start position on, or the source ends.
bool AudioSegmentReader::fill(int wanted)
{
    std::vector<uint8_t *> planes(channelCount);
    while (!m_exhausted && av_audio_fifo_size(m_fifo.get()) < wanted) {
        AVFrame *frame = m_decoder->nextFrame();
        if (!frame || !ensureResampler(frame)) {
            m_exhausted = true;
            break;
        }
        const int capacity = swr_get_out_samples(m_resampler.get(), frame->nb_samples);
        std::vector<std::vector<float>> buffers(channelCount, std::vector<float>(std::max(capacity, 1)));
        for (int c = 0; c < channelCount; ++c)
            planes[c] = reinterpret_cast<uint8_t *>(buffers[c].data());
        const int produced = swr_convert(m_resampler.get(), planes.data(), capacity,
                                         const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
        if (produced <= 0)
            continue;
        // Each frame goes where its time stamp puts it: the first after the seek, and any that
        // follows a gap in the stream, which plays as silence. What lies before the segment's
        // start, or overlaps sound already given, is dropped.
        const int64_t framePosition = std::llround(m_decoder->secondsOf(frame) * m_sampleRate);
        const bool isFirst = m_fifoEndPosition < 0;
        if (isFirst)
            m_fifoEndPosition = std::min(framePosition, m_startPosition);
        const int64_t offset = framePosition - m_fifoEndPosition;
        const bool isPlaced = isFirst || std::abs(offset) > std::llround(placementTolerance * m_sampleRate);
        int64_t overlap = 0;
        if (isPlaced && offset > 0) {
            const int64_t from = std::max(m_fifoEndPosition, m_startPosition);
            const int gap = int(std::clamp<int64_t>(framePosition - from, 0, m_sampleRate * 10LL));
            if (gap > 0) {
                std::vector<std::vector<float>> silence(channelCount, std::vector<float>(gap));
                std::vector<void *> silentPlanes(channelCount);
                for (int c = 0; c < channelCount; ++c)
                    silentPlanes[c] = silence[c].data();
                av_audio_fifo_write(m_fifo.get(), silentPlanes.data(), gap);
            }
            // The sound goes on from the frame's own time: still before the segment's start, the
            // frame is only to be skipped; after a gap cut short (a damaged time stamp), the
            // rest of the jump is left out rather than played as silence frame after frame.
            m_fifoEndPosition = framePosition;
        } else if (isPlaced && offset < 0) {
            overlap = -offset;
        }
        int skip = int(std::min<int64_t>(overlap, produced));
        if (m_fifoEndPosition < m_startPosition)
            skip = int(std::min<int64_t>(skip + m_startPosition - m_fifoEndPosition, produced));
        m_fifoEndPosition += produced - int(std::min<int64_t>(overlap, produced));
        if (skip < produced) {
            std::vector<void *> tail(channelCount);
            for (int c = 0; c < channelCount; ++c)
                tail[c] = buffers[c].data() + skip;
            av_audio_fifo_write(m_fifo.get(), tail.data(), produced - skip);
        }
    }
    return av_audio_fifo_size(m_fifo.get()) > 0;
}

void AudioSegmentReader::read(float *const *channels, int count)
{
    fill(count);
    std::vector<void *> targets(channels, channels + channelCount);
    // A failed read returns a negative number; taken as zero, it makes the whole block silent.
    const int got = std::max(0, av_audio_fifo_read(m_fifo.get(), targets.data(), count));
    for (int c = 0; c < channelCount; ++c)
        std::memset(channels[c] + got, 0, sizeof(float) * (count - got));
}
