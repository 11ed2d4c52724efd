#pragma once

#include "Platform/Media/ExportPlan.h"
#include "Platform/Media/FFmpegPointers.h"
#include "Utils/ErrorValue.h"

#include <optional>

class AudioTimeline;

// The output file of an export with its encoders: H.264 and, when the plan has sound, AAC in
// MPEG-4, with the settings of EncoderSettings. Used on one thread.
class MovieWriter
{
public:
    MovieWriter() = default;
    MovieWriter(const MovieWriter &) = delete;
    MovieWriter &operator=(const MovieWriter &) = delete;
    ~MovieWriter();

    std::optional<ErrorValue> open(const ExportPlan &plan);
    // Whether open() got as far as creating the file.
    bool hasCreatedFile() const;
    bool hasAudio() const;
    int audioFrameSize() const;

    // One picture of the output size, its pts counted in output frames.
    std::optional<ErrorValue> writeVideo(const AVFrame *frame);
    // `count` samples of the timeline from sample `position` on.
    std::optional<ErrorValue> writeAudio(AudioTimeline &timeline, int64_t position, int count);
    // Drains the encoders and completes the file.
    std::optional<ErrorValue> finish();

private:
    std::optional<ErrorValue> openVideo(const ExportPlan &plan);
    std::optional<ErrorValue> openAudio();
    std::optional<ErrorValue> encode(AVCodecContext *codec, AVStream *stream, const AVFrame *frame);

    AVFormatContext *m_format = nullptr;
    CodecContextPtr m_video;
    CodecContextPtr m_audio;
    AVStream *m_videoStream = nullptr;
    AVStream *m_audioStream = nullptr;
    PacketPtr m_packet = makePacket();
};
