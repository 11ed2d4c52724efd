#include "Platform/Media/StreamDecoder.h"

#include "Platform/Media/MediaErrors.h"

#include <QFile>
#include <QThread>
#include <algorithm>

Result<std::unique_ptr<StreamDecoder>> StreamDecoder::open(const AssetTrack &track)
{
    std::unique_ptr<StreamDecoder> decoder(new StreamDecoder);
    const QByteArray path = QFile::encodeName(track.filePath);
    AVFormatContext *raw = nullptr;
    if (const int status = avformat_open_input(&raw, path.constData(), nullptr, nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not open %1").arg(track.filePath));
    decoder->m_format.reset(raw);
    if (const int status = avformat_find_stream_info(raw, nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not read %1").arg(track.filePath));
    if (track.streamIndex < 0 || unsigned(track.streamIndex) >= raw->nb_streams)
        return MediaErrors::fromAVError(AVERROR_STREAM_NOT_FOUND, QStringLiteral("Could not read %1").arg(track.filePath));

    decoder->m_stream = raw->streams[track.streamIndex];
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != track.streamIndex)
            raw->streams[i]->discard = AVDISCARD_ALL;
    decoder->m_originSeconds = raw->start_time == AV_NOPTS_VALUE ? 0.0 : double(raw->start_time) / AV_TIME_BASE;

    const AVCodec *codec = avcodec_find_decoder(decoder->m_stream->codecpar->codec_id);
    if (!codec)
        return MediaErrors::fromAVError(AVERROR_DECODER_NOT_FOUND, QStringLiteral("Could not decode %1").arg(track.filePath));
    decoder->m_codec.reset(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder->m_codec.get(), decoder->m_stream->codecpar);
    decoder->m_codec->pkt_timebase = decoder->m_stream->time_base;
    // The library default is one thread. Each frame thread holds pictures of its own, and a
    // few keep ahead of the encoder at 4K, so more only cost memory and wake-ups.
    decoder->m_codec->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    if (const int status = avcodec_open2(decoder->m_codec.get(), codec, nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not decode %1").arg(track.filePath));
    decoder->m_packet = makePacket();
    decoder->m_frame = makeFrame();
    return decoder;
}

void StreamDecoder::seek(double seconds)
{
    const int64_t target = av_rescale_q(int64_t((seconds + m_originSeconds) * AV_TIME_BASE), AVRational{1, AV_TIME_BASE},
                                        m_stream->time_base);
    // Decoding from the start is slower but still right if the file cannot seek.
    if (seconds > 0 && av_seek_frame(m_format.get(), m_stream->index, target, AVSEEK_FLAG_BACKWARD) >= 0)
        avcodec_flush_buffers(m_codec.get());
}

AVFrame *StreamDecoder::nextFrame()
{
    while (!m_finished) {
        av_frame_unref(m_frame.get());
        const int received = avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (received >= 0)
            return m_frame.get();
        if (received != AVERROR(EAGAIN) || m_inputDrained) {
            m_finished = true;
            break;
        }
        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            m_inputDrained = true;
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        // A packet the decoder refuses is skipped; it carries on with the next one.
        if (m_packet->stream_index == m_stream->index)
            avcodec_send_packet(m_codec.get(), m_packet.get());
        av_packet_unref(m_packet.get());
    }
    return nullptr;
}

double StreamDecoder::secondsOf(const AVFrame *frame) const
{
    int64_t timestamp = frame->best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE)
        timestamp = frame->pts;
    if (timestamp == AV_NOPTS_VALUE)
        return 0;
    return double(timestamp) * av_q2d(m_stream->time_base) - m_originSeconds;
}
