#pragma once

#include "Platform/Media/AssetTrack.h"
#include "Platform/Media/FFmpegPointers.h"
#include "Utils/ErrorValue.h"
#include "Utils/Result.h"

#include <optional>

// Decodes one stream of a file from a given point on. Used on one worker thread at a time.
class StreamDecoder
{
public:
    static Result<std::unique_ptr<StreamDecoder>> open(const AssetTrack &track);

    // Positions decoding at the last key frame at or before `seconds` on the file's timeline.
    void seek(double seconds);
    // The next decoded frame (owned by the decoder, valid until the next call); none at the end
    // of the stream, and from the first read or decoding failure on (see error()). A packet the
    // decoder refuses is skipped.
    AVFrame *nextFrame();
    // When a decoded frame starts, on the file's timeline.
    double secondsOf(const AVFrame *frame) const;
    // Once nextFrame() has given none: why the stream ended early, when it did. Reading or
    // decoding failed, or the stream stopped well before the length its file declares (a
    // file cut off, with its index whole); none after a clean end.
    const std::optional<ErrorValue> &error() const { return m_error; }

    AVCodecContext *codecContext() const { return m_codec.get(); }

private:
    StreamDecoder() = default;
    void noteEndOf(const AVFrame *frame);
    void finish(int failure);

    QString m_filePath;
    FormatInputPtr m_format;
    CodecContextPtr m_codec;
    AVStream *m_stream = nullptr;
    PacketPtr m_packet;
    FramePtr m_frame;
    double m_originSeconds = 0;
    // In the stream's time base: where its last decoded frame ended, and where the file says
    // the stream ends (none when the length is only an estimate).
    int64_t m_decodedEnd = AV_NOPTS_VALUE;
    std::optional<int64_t> m_declaredEnd;
    // A failed read: the decoder is drained of what it holds, then the stream ends in error.
    int m_readFailure = 0;
    bool m_inputDrained = false;
    bool m_finished = false;
    std::optional<ErrorValue> m_error;
};
