#pragma once

#include "Platform/Media/ExportPlan.h"
#include "Platform/Media/FFmpegPointers.h"
#include "Utils/ErrorValue.h"

#include <optional>

class AudioTimeline;

// One MP4 being written with the app's encoder settings: H.264 picture from YUV 4:2:0 frames
// of the plan's size and rate, and AAC sound when the plan has any. Used on one thread.
class MovieWriter
{
public:
    MovieWriter() = default;
    MovieWriter(const MovieWriter &) = delete;
    MovieWriter &operator=(const MovieWriter &) = delete;
    ~MovieWriter();

    // Creates the file and its streams from the plan's path, size, frame rate, sound and index
    // placement; the segments themselves are not read.
    std::optional<ErrorValue> open(const ExportPlan &plan);

    bool hasCreatedFile() const { return m_format && m_format->pb; }
    bool hasAudio() const { return m_audio != nullptr; }
    int audioFrameSize() const { return m_audio->frame_size > 0 ? m_audio->frame_size : 1024; }

    // `frame->pts` counts frames.
    std::optional<ErrorValue> writeVideo(const AVFrame *frame) { return encode(m_video.get(), m_videoStream, frame); }
    std::optional<ErrorValue> writeAudio(AudioTimeline &timeline, int64_t position, int count);
    // Drains the encoders and writes the index; the file is complete only after this.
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
