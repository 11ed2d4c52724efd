/*
 * Renders the track by cutting each request into spans that lie wholly in one segment or wholly in
 * a gap. The position only moves forward, and one reader at a time is kept open for the segment
 * under it.
 */
#include "Platform/Media/AudioTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

AudioTimeline::AudioTimeline(QList<CompositionSegment> segments, int sampleRate)
    : m_segments(std::move(segments)), m_sampleRate(sampleRate)
{
}

int64_t AudioTimeline::positionOf(MediaTime time) const
{
    return std::llround(time.seconds() * m_sampleRate);
}

void AudioTimeline::render(float *const *channels, int count)
{
    int done = 0;
    while (done < count) {
        qsizetype index = -1;
        int64_t spanEnd = m_position + (count - done);
        for (qsizetype i = 0; i < m_segments.size(); ++i) {
            const int64_t start = positionOf(m_segments[i].at);
            const int64_t end = positionOf(m_segments[i].targetRange().end());
            if (m_position >= start && m_position < end) {
                index = i;
                // Both limits lie beyond the position, so every span has at least one sample. With
                // a segment starting at 1000, a first request for 1024 gives 1000 silent samples,
                // then 24 from the segment.
                spanEnd = std::min(spanEnd, end);
                break;
            }
            if (start > m_position)
                spanEnd = std::min(spanEnd, start);
        }
        const int length = int(spanEnd - m_position);
        float *targets[AudioSegmentReader::channelCount] = {channels[0] + done, channels[1] + done};
        if (index != m_openIndex) {
            m_reader.reset();
            // Set before opening, so a segment that fails to open is not tried again for every
            // span.
            m_openIndex = index;
            if (index >= 0) {
                auto reader = AudioSegmentReader::open(m_segments[index], m_sampleRate);
                if (reader.hasValue())
                    m_reader = std::move(reader.value());
            }
        }
        if (m_reader) {
            m_reader->read(targets, length);
        } else {
            for (float *channel : targets)
                std::memset(channel, 0, sizeof(float) * length);
        }
        done += length;
        m_position += length;
    }
}
