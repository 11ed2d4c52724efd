#pragma once

#include "Platform/Media/AssetTrack.h"
#include "Platform/Media/FFmpegPointers.h"
#include "Utils/Result.h"

// Decodes one stream of a file from a given point on. Used on one worker thread at a time.
class StreamDecoder
{
public:
    static Result<std::unique_ptr<StreamDecoder>> open(const AssetTrack &track);

    // Positions decoding at the last key frame at or before `seconds` on the file's timeline.
    void seek(double seconds);
    // The next decoded frame (owned by the decoder, valid until the next call); none at the end
    // of the stream. Damaged data ends the stream rather than the export.
    AVFrame *nextFrame();
    // When a decoded frame starts, on the file's timeline.
    double secondsOf(const AVFrame *frame) const;

    AVCodecContext *codecContext() const { return m_codec.get(); }

private:
    StreamDecoder() = default;

    FormatInputPtr m_format;
    CodecContextPtr m_codec;
    AVStream *m_stream = nullptr;
    PacketPtr m_packet;
    FramePtr m_frame;
    double m_originSeconds = 0;
    bool m_inputDrained = false;
    bool m_finished = false;
};
