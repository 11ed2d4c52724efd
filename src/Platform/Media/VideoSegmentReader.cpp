/*
 * Decodes one segment on a worker thread into a short queue, from which frameAt() picks the
 * picture for each output time. The queue, the stop and end flags and the decoding error are
 * shared under m_mutex, and m_changed signals every change to them. The current and next pictures
 * belong to the caller of frameAt() alone and need no lock.
 */
#include "Platform/Media/VideoSegmentReader.h"

namespace {

// Enough to ride out a slow picture; few enough to bound memory at 4K (12 MB each).
constexpr size_t picturesAhead = 3;

}

Result<std::unique_ptr<VideoSegmentReader>> VideoSegmentReader::open(const CompositionSegment &segment)
{
    auto decoder = StreamDecoder::open(segment.sourceTrack);
    if (!decoder.hasValue())
        return decoder.error();
    std::unique_ptr<StreamDecoder> opened = std::move(decoder.value());
    opened->seek(segment.sourceRange.start.seconds());
    return std::unique_ptr<VideoSegmentReader>(new VideoSegmentReader(std::move(opened), segment.sourceRange.end().seconds()));
}

VideoSegmentReader::VideoSegmentReader(std::unique_ptr<StreamDecoder> decoder, double endSeconds)
    : m_decoder(std::move(decoder)), m_endSeconds(endSeconds)
{
    // Started in the body, when all members exist, because the thread uses them at once.
    m_thread = std::thread(&VideoSegmentReader::decodeAhead, this);
}

VideoSegmentReader::~VideoSegmentReader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void VideoSegmentReader::decodeAhead()
{
    for (;;) {
        // Decoded outside the lock, so frameAt() can take queued pictures meanwhile. One picture
        // may thus wait in hand while three are queued.
        AVFrame *decoded = m_decoder->nextFrame();
        Decoded picture{decoded ? referenceTo(decoded) : nullptr, decoded ? m_decoder->secondsOf(decoded) : 0};
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopping || m_decoded.size() < picturesAhead; });
        if (m_stopping || !picture.frame)
            break;
        const bool pastTheEnd = picture.seconds > m_endSeconds;
        // The first picture past the end is queued too: frameAt() needs its start time to know
        // that the one before it still shows.
        m_decoded.push_back(std::move(picture));
        m_changed.notify_all();
        if (pastTheEnd)
            break;
    }
    std::lock_guard lock(m_mutex);
    m_decodingError = m_decoder->error();
    m_decodingEnded = true;
    m_changed.notify_all();
}

std::optional<VideoSegmentReader::Decoded> VideoSegmentReader::takeDecoded()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_decodingEnded || !m_decoded.empty(); });
    // The end is reported only after the queue has drained, so pictures decoded before an error
    // still show.
    if (m_decoded.empty()) {
        m_error = m_decodingError;
        return std::nullopt;
    }
    Decoded picture = std::move(m_decoded.front());
    m_decoded.pop_front();
    m_changed.notify_all();
    return picture;
}

const AVFrame *VideoSegmentReader::frameAt(double sourceSeconds, bool *changed)
{
    // Frame times and output times come from different time bases; a tenth of a millisecond
    // absorbs their rounding without ever skipping a real frame.
    constexpr double tolerance = 1e-4;
    *changed = false;
    for (;;) {
        if (!m_next && !m_exhausted) {
            m_next = takeDecoded();
            m_exhausted = !m_next;
        }
        // With pictures at 0, 0.04 and 0.08, asking for 0.05 passes the first two and keeps the
        // third in m_next for later calls. Without a current picture the first is taken whatever
        // its time.
        if (!m_next || (m_current && m_next->seconds > sourceSeconds + tolerance))
            break;
        m_current = std::move(m_next->frame);
        m_next.reset();
        *changed = true;
    }
    return m_current.get();
}
