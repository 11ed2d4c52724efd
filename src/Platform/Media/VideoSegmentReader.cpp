#include "Platform/Media/VideoSegmentReader.h"

Result<std::unique_ptr<VideoSegmentReader>> VideoSegmentReader::open(const CompositionSegment &segment)
{
    auto decoder = StreamDecoder::open(segment.sourceTrack);
    if (!decoder.hasValue())
        return decoder.error();
    std::unique_ptr<StreamDecoder> opened = std::move(decoder.value());
    opened->seek(segment.sourceRange.start.seconds());
    return std::unique_ptr<VideoSegmentReader>(new VideoSegmentReader(std::move(opened)));
}

const AVFrame *VideoSegmentReader::frameAt(double sourceSeconds, bool *changed)
{
    // Frame times and output times come from different time bases; a tenth of a millisecond
    // absorbs their rounding without ever skipping a real frame.
    constexpr double tolerance = 1e-4;
    *changed = false;
    for (;;) {
        if (!m_next && !m_exhausted) {
            if (AVFrame *decoded = m_decoder->nextFrame()) {
                m_next = referenceTo(decoded);
                m_nextSeconds = m_decoder->secondsOf(decoded);
            } else {
                m_exhausted = true;
            }
        }
        if (!m_next || (m_current && m_nextSeconds > sourceSeconds + tolerance))
            break;
        m_current = std::move(m_next);
        *changed = true;
    }
    return m_current.get();
}
