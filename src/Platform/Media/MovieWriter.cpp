/*
 * Turns frames and rendered sound into one MP4 through libavformat and libavcodec. open() sets up
 * the container, the encoders, the file and the header, in that order. Frames then go in through
 * writeVideo() and writeAudio(), which share encode() and its one reused packet. finish() drains
 * the encoders, writes the trailer and closes the file. Failures come back as an ErrorValue, and
 * the destructor releases whatever had been set up by then.
 */
#include "Platform/Media/MovieWriter.h"

#include "Platform/Media/AudioTimeline.h"
#include "Platform/Media/EncoderSettings.h"
#include "Platform/Media/MediaErrors.h"

#include <QFile>

extern "C" {
#include <libavutil/opt.h>
}

MovieWriter::~MovieWriter()
{
    // Freeing the context does not close its file, so that goes first. After finish() `pb` is
    // already null and the close is skipped.
    if (m_format) {
        if (m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
    }
}

std::optional<ErrorValue> MovieWriter::open(const ExportPlan &plan)
{
    const QByteArray path = QFile::encodeName(plan.outputPath);
    // The container is named outright, so the path's ending does not matter; the sample clip is
    // written under a ".part-" name and still becomes an MP4.
    if (const int status = avformat_alloc_output_context2(&m_format, nullptr, "mp4", path.constData()); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not create %1").arg(plan.outputPath));
    // Encoders open before the file does, so a missing encoder or refused setting leaves nothing
    // on disk and hasCreatedFile() stays false.
    if (auto error = openVideo(plan))
        return error;
    if (!plan.audioSegments.isEmpty())
        if (auto error = openAudio())
            return error;
    if (const int status = avio_open(&m_format->pb, path.constData(), AVIO_FLAG_WRITE); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not create %1").arg(plan.outputPath));
    AVDictionary *options = nullptr;
    if (plan.moveIndexToFront)
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int status = avformat_write_header(m_format, &options);
    // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
    // before the status is looked at.
    av_dict_free(&options);
    if (status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not write %1").arg(plan.outputPath));
    return std::nullopt;
}

// Needs hasAudio(). `position` counts samples, because the encoder's time base is one sample: with
// frames of 1024, the third starts at 2048.
std::optional<ErrorValue> MovieWriter::writeAudio(AudioTimeline &timeline, int64_t position, int count)
{
    FramePtr frame = makeFrame();
    frame->nb_samples = count;
    frame->format = m_audio->sample_fmt;
    frame->sample_rate = m_audio->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &m_audio->ch_layout);
    // The buffer is sized from the sample count, format and channel layout, so all of them must be
    // set before this call.
    if (const int status = av_frame_get_buffer(frame.get(), 0); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not encode the sound"));
    // The encoder's format is planar float, so `extended_data` holds one float pointer per
    // channel.
    timeline.render(reinterpret_cast<float *const *>(frame->extended_data), count);
    frame->pts = position;
    return encode(m_audio.get(), m_audioStream, frame.get());
}

std::optional<ErrorValue> MovieWriter::finish()
{
    // A null frame starts the drain, after which the encoder takes no more input; call this once,
    // after the last write. Both drains must precede the trailer, whose index covers the packets
    // written so far.
    if (auto error = encode(m_video.get(), m_videoStream, nullptr))
        return error;
    if (m_audio)
        if (auto error = encode(m_audio.get(), m_audioStream, nullptr))
            return error;
    // With the index moved to the front, the trailer rewrites the file once more.
    if (const int status = av_write_trailer(m_format); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not finish the file"));
    // Closing flushes buffered bytes, so a late write failure such as a full disk can still
    // surface here.
    if (const int status = avio_closep(&m_format->pb); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not finish the file"));
    return std::nullopt;
}

std::optional<ErrorValue> MovieWriter::openVideo(const ExportPlan &plan)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(EncoderSettings::videoEncoder);
    if (!codec)
        return MediaErrors::fromAVError(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("Could not encode H.264"));
    m_video.reset(avcodec_alloc_context3(codec));
    m_video->width = plan.outputSize.width();
    m_video->height = plan.outputSize.height();
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    m_video->sample_aspect_ratio = AVRational{1, 1};
    // The inverse of the rate, so one tick is one frame: at 30/1 a tick is 1/30 s and frame 45
    // lands at 1.5 s.
    m_video->time_base = AVRational{plan.frameRateDenominator, plan.frameRateNumerator};
    m_video->framerate = AVRational{plan.frameRateNumerator, plan.frameRateDenominator};
    m_video->gop_size = EncoderSettings::keyFrameInterval;
    m_video->color_range = AVCOL_RANGE_MPEG;
    m_video->thread_count = 0;
    // Such containers keep the codec's parameters in their header instead of in the packets. The
    // flag only works if set before avcodec_open2.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", EncoderSettings::x264Preset, 0);
    av_dict_set_int(&options, "crf", EncoderSettings::x264Crf, 0);
    av_dict_set(&options, "profile", EncoderSettings::x264Profile, 0);
    const int status = avcodec_open2(m_video.get(), codec, &options);
    av_dict_free(&options);
    if (status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not encode H.264"));
    m_videoStream = avformat_new_stream(m_format, nullptr);
    // Copied after the encoder is open, because opening it is what fills in the header data the
    // stream needs.
    avcodec_parameters_from_context(m_videoStream->codecpar, m_video.get());
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    return std::nullopt;
}

std::optional<ErrorValue> MovieWriter::openAudio()
{
    const AVCodec *codec = avcodec_find_encoder_by_name(EncoderSettings::audioEncoder);
    if (!codec)
        return MediaErrors::fromAVError(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("Could not encode AAC"));
    m_audio.reset(avcodec_alloc_context3(codec));
    m_audio->sample_rate = EncoderSettings::audioSampleRate;
    m_audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&m_audio->ch_layout, &stereo);
    m_audio->bit_rate = EncoderSettings::audioBitRate;
    m_audio->time_base = AVRational{1, EncoderSettings::audioSampleRate};
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int status = avcodec_open2(m_audio.get(), codec, nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not encode AAC"));
    m_audioStream = avformat_new_stream(m_format, nullptr);
    avcodec_parameters_from_context(m_audioStream->codecpar, m_audio.get());
    m_audioStream->time_base = m_audio->time_base;
    return std::nullopt;
}

// One frame may yield no packet or several, so packets are taken until the encoder wants more
// input (EAGAIN) or is fully drained (EOF).
std::optional<ErrorValue> MovieWriter::encode(AVCodecContext *codec, AVStream *stream, const AVFrame *frame)
{
    if (const int status = avcodec_send_frame(codec, frame); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not encode the export"));
    for (;;) {
        const int status = avcodec_receive_packet(codec, m_packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return std::nullopt;
        if (status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not encode the export"));
        // Without packet durations the MP4 loses its last frame.
        if (m_packet->duration <= 0 && codec == m_video.get())
            m_packet->duration = 1;
        // The muxer may have replaced the stream's time base when the header was written. If it
        // chose 1/15360 for 30 frames a second, a duration of 1 becomes 512. A duration filled in
        // above must therefore be set before this.
        av_packet_rescale_ts(m_packet.get(), codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so it can be reused
        // without an unref.
        if (const int written = av_interleaved_write_frame(m_format, m_packet.get()); written < 0)
            return MediaErrors::fromAVError(written, QStringLiteral("Could not write the export"));
    }
}
