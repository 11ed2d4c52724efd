/*
 * Decodes one stream of a media file and hands out its frames one at a time, keeping track of
 * where the decoded part ends. After open() and an optional seek(), nextFrame() alternates between
 * taking frames from the decoder and feeding it packets. When no more come, finish() decides
 * whether the end was clean or an error. Seconds passed in and out count from the file's own
 * start, while the stored end marks stay in the stream's time base.
 */
#include "Platform/Media/StreamDecoder.h"

#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/MediaInput.h"

#include <QThread>
#include <algorithm>

namespace {

// How far short of its declared length a stream may end and still count as whole: more than
// any codec's padding or rounding, far less than a file cut off.
constexpr double lengthTolerance = 0.5;

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 1);
}

}

Result<std::unique_ptr<StreamDecoder>> StreamDecoder::open(const AssetTrack &track)
{
    std::unique_ptr<StreamDecoder> decoder(new StreamDecoder);
    decoder->m_filePath = track.filePath;
    Result<FormatInputPtr> opened = MediaInput::open(track.filePath);
    if (!opened.hasValue())
        return opened.error();
    decoder->m_format = std::move(opened.value());
    AVFormatContext *raw = decoder->m_format.get();
    if (track.streamIndex < 0 || unsigned(track.streamIndex) >= raw->nb_streams)
        return MediaErrors::fromAVError(AVERROR_STREAM_NOT_FOUND, QStringLiteral("Could not read %1").arg(track.filePath));

    decoder->m_stream = raw->streams[track.streamIndex];
    // The demuxer may drop packets of the other streams early; nextFrame() still checks the index
    // of each packet it gets.
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != track.streamIndex)
            raw->streams[i]->discard = AVDISCARD_ALL;
    // Some files do not start at 0. A start time of 1400000 gives an origin of 1.4 s, which seek()
    // adds and secondsOf() subtracts.
    decoder->m_originSeconds = raw->start_time == AV_NOPTS_VALUE ? 0.0 : double(raw->start_time) / AV_TIME_BASE;
    const AVStream *stream = decoder->m_stream;
    // A length estimated from the bit rate is too rough to judge a cut-off by; with no declared
    // end, finish() skips that check.
    if (stream->duration > 0 && raw->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE)
        decoder->m_declaredEnd = (stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time) + stream->duration;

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

// Meant to come before the first nextFrame(): the end marks are not reset, and `seconds` of 0 or
// less leaves the reading position where it is.
void StreamDecoder::seek(double seconds)
{
    // For 2 s with an origin of 0.5 s and a time base of 1/90000, the target is 225000.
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
        if (received >= 0) {
            noteEndOf(m_frame.get());
            return m_frame.get();
        }
        // EAGAIN normally asks for another packet, but once the input is drained there is none to
        // give, so it ends the stream too.
        if (received != AVERROR(EAGAIN) || m_inputDrained) {
            // Running out of frames is no failure in itself; it passes on an earlier read failure,
            // or 0. Other codes are the decoder's own failure.
            finish(received == AVERROR_EOF || received == AVERROR(EAGAIN) ? m_readFailure : received);
            break;
        }
        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            // Kept for later, so that frames still inside the decoder are handed out before the
            // error shows.
            if (read != AVERROR_EOF)
                m_readFailure = read;
            m_inputDrained = true;
            // An empty packet starts the drain; the loop then collects the remaining frames until
            // EOF.
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream->index)
            avcodec_send_packet(m_codec.get(), m_packet.get());
        av_packet_unref(m_packet.get());
    }
    return nullptr;
}

void StreamDecoder::noteEndOf(const AVFrame *frame)
{
    int64_t start = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (start == AV_NOPTS_VALUE)
        return;
    int64_t length = frame->pkt_duration > 0 ? frame->pkt_duration : 0;
    // For sound the sample count gives the length: 1024 samples at 48000 Hz are 1920 ticks of
    // 1/90000 s.
    if (frame->nb_samples > 0 && frame->sample_rate > 0)
        length = av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, m_stream->time_base);
    // The mark only moves forward, so a frame that ends earlier than a previous one cannot shorten
    // the decoded length.
    m_decodedEnd = std::max(m_decodedEnd == AV_NOPTS_VALUE ? start + length : m_decodedEnd, start + length);
}

// Ends the stream: cleanly, or with what went wrong (`failure`, an AVERROR code, or 0 when
// only the length can tell).
void StreamDecoder::finish(int failure)
{
    m_finished = true;
    const QString what = m_stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? QStringLiteral("video") : QStringLiteral("sound");
    const double timeBase = av_q2d(m_stream->time_base);
    const double decodedSeconds = m_decodedEnd == AV_NOPTS_VALUE ? 0.0 : double(m_decodedEnd) * timeBase - m_originSeconds;
    // A known failure is reported as such, and the length check is skipped.
    if (failure < 0) {
        m_error = MediaErrors::damaged(m_filePath, what, QStringLiteral("breaks off at %1 s (%2)")
                                                             .arg(secondsText(std::max(decodedSeconds, 0.0)),
                                                                  MediaErrors::reasonOf(failure)));
        return;
    }
    if (!m_declaredEnd)
        return;
    const double declaredSeconds = double(*m_declaredEnd) * timeBase - m_originSeconds;
    // With 10.0 s declared, a last frame ending at 9.6 s counts as whole, while one ending at 9.2
    // s is reported as damage.
    if (declaredSeconds - decodedSeconds > lengthTolerance)
        m_error = MediaErrors::damaged(m_filePath, what, QStringLiteral("ends at %1 s of the %2 s the file declares")
                                                             .arg(secondsText(std::max(decodedSeconds, 0.0)),
                                                                  secondsText(declaredSeconds)));
}

double StreamDecoder::secondsOf(const AVFrame *frame) const
{
    // The decoder's best estimate comes first, then the plain timestamp; a frame with neither
    // counts as starting at 0.
    int64_t timestamp = frame->best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE)
        timestamp = frame->pts;
    if (timestamp == AV_NOPTS_VALUE)
        return 0;
    return double(timestamp) * av_q2d(m_stream->time_base) - m_originSeconds;
}
