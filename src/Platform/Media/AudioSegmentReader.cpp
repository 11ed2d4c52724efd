#include "Platform/Media/AudioSegmentReader.h"

#include "Platform/Media/AudioResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

Result<std::unique_ptr<AudioSegmentReader>> AudioSegmentReader::open(const CompositionSegment &segment, int sampleRate)
{
    auto decoder = StreamDecoder::open(segment.sourceTrack);
    if (!decoder.hasValue())
        return decoder.error();
    std::unique_ptr<AudioSegmentReader> reader(new AudioSegmentReader);
    reader->m_decoder = std::move(decoder.value());
    reader->m_sampleRate = sampleRate;
    reader->m_startPosition = std::llround(segment.sourceRange.start.seconds() * sampleRate);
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
        if (m_fifoEndPosition < 0) {
            // The first sound after the seek: place it by its time stamp, drop what lies before
            // the segment's start and pad with silence when it starts later.
            const int64_t framePosition = std::llround(m_decoder->secondsOf(frame) * m_sampleRate);
            if (framePosition > m_startPosition) {
                const int gap = int(std::min<int64_t>(framePosition - m_startPosition, m_sampleRate * 10LL));
                std::vector<std::vector<float>> silence(channelCount, std::vector<float>(gap));
                std::vector<void *> silentPlanes(channelCount);
                for (int c = 0; c < channelCount; ++c)
                    silentPlanes[c] = silence[c].data();
                av_audio_fifo_write(m_fifo.get(), silentPlanes.data(), gap);
                m_fifoEndPosition = m_startPosition + gap;
            } else {
                m_fifoEndPosition = framePosition;
            }
        }
        int skip = 0;
        if (m_fifoEndPosition < m_startPosition)
            skip = int(std::min<int64_t>(m_startPosition - m_fifoEndPosition, produced));
        m_fifoEndPosition += produced;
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
    const int got = std::max(0, av_audio_fifo_read(m_fifo.get(), targets.data(), count));
    for (int c = 0; c < channelCount; ++c)
        std::memset(channels[c] + got, 0, sizeof(float) * (count - got));
}
