#pragma once

#include "Platform/Media/CompositionSegment.h"
#include "Platform/Media/StreamDecoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Gives the picture of one video segment at increasing source times. Decoding runs ahead on a
// thread of its own from the moment the reader is opened, a few pictures at most, so a reader
// opened for the next segment decodes while the current one is still being encoded.
class VideoSegmentReader
{
public:
    static Result<std::unique_ptr<VideoSegmentReader>> open(const CompositionSegment &segment);
    ~VideoSegmentReader();

    // The frame showing at `sourceSeconds`: the latest decoded frame starting at or before it,
    // the first frame when all start later, the last one past the end of the stream; none
    // when the stream gave no frame at all. Times must not decrease between calls.
    // `changed` tells whether it differs from the previous call's frame.
    const AVFrame *frameAt(double sourceSeconds, bool *changed);
    // Once frameAt() has run past the last decoded picture: why the stream ended before the
    // segment did, when its file is damaged or cut off; none otherwise.
    const std::optional<ErrorValue> &error() const { return m_error; }

private:
    struct Decoded
    {
        FramePtr frame;
        double seconds = 0;
    };

    VideoSegmentReader(std::unique_ptr<StreamDecoder> decoder, double endSeconds);
    void decodeAhead();
    // The next decoded picture, waiting for it; none once the decoding thread has ended.
    std::optional<Decoded> takeDecoded();

    std::unique_ptr<StreamDecoder> m_decoder;
    // No picture starting after this can show, so decoding stops at the first one that does.
    double m_endSeconds;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Decoded> m_decoded;
    bool m_decodingEnded = false;
    std::optional<ErrorValue> m_decodingError;
    bool m_stopping = false;
    std::thread m_thread;

    FramePtr m_current;
    std::optional<Decoded> m_next;
    bool m_exhausted = false;
    std::optional<ErrorValue> m_error;
};
