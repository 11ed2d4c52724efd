/*
 * Opens a movie file with FFmpeg and answers questions about its streams, pixels and sound. Stream
 * facts come from the container's headers, while colour and loudness come from decoding: a helper
 * opens the best stream of the wanted type and feeds frames to a callback until that has what it
 * needs. Whether the index precedes the media data is found by walking the file's boxes directly,
 * without FFmpeg. Each query opens the file anew, so no state is shared between calls.
 */
#include "Support/MovieInspector.h"

#include "Platform/Media/FFmpegPointers.h"

#include <QFile>
#include <cmath>
#include <memory>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// On failure avformat_open_input leaves nothing to free, so ownership passes to the smart pointer
// just on success.
FormatInputPtr openInput(const QString &path)
{
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return nullptr;
    return FormatInputPtr(raw);
}

// One demuxer with a decoder for one of its streams. `stream` is borrowed from `format` and lives
// no longer than it. open() must have returned true before decode() is called.
struct Input
{
    FormatInputPtr format;
    CodecContextPtr codec;
    AVStream *stream = nullptr;
    bool open(const QString &path, AVMediaType type)
    {
        format = openInput(path);
        if (!format || avformat_find_stream_info(format.get(), nullptr) < 0)
            return false;
        const int index = av_find_best_stream(format.get(), type, -1, -1, nullptr, 0);
        if (index < 0)
            return false;
        stream = format->streams[index];
        const AVCodec *decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        codec.reset(avcodec_alloc_context3(decoder));
        avcodec_parameters_to_context(codec.get(), stream->codecpar);
        // Packet timestamps count in the stream's time base, which the decoder can't tell from the
        // codec parameters.
        codec->pkt_timebase = stream->time_base;
        return avcodec_open2(codec.get(), decoder, nullptr) >= 0;
    }
    // Calls `take` with every decoded frame and its time until it returns false.
    template<class Take>
    void decode(Take take)
    {
        const PacketPtr packetOwner = makePacket();
        const FramePtr frameOwner = makeFrame();
        AVPacket *packet = packetOwner.get();
        AVFrame *frame = frameOwner.get();
        bool more = true;
        bool drained = false;
        while (more) {
            // Frames are asked for first, and a packet is sent when the decoder reports EAGAIN.
            // One packet may yield no frame or several, so the two sides are not paired one to
            // one.
            const int received = avcodec_receive_frame(codec.get(), frame);
            if (received >= 0) {
                // Timestamps are in time-base units: 512 at a time base of 1/15360 is 1/30 s.
                const double seconds = frame->best_effort_timestamp * av_q2d(stream->time_base);
                more = take(frame, seconds);
                av_frame_unref(frame);
                continue;
            }
            if (received != AVERROR(EAGAIN) || drained)
                break;
            if (av_read_frame(format.get(), packet) < 0) {
                // End of file: the null packet switches the decoder to draining, so frames it held
                // back for reordering still come out. The loop then ends on the first receive that
                // gives no frame.
                drained = true;
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (packet->stream_index == stream->index)
                avcodec_send_packet(codec.get(), packet);
            av_packet_unref(packet);
        }
    }
};

// A box starts with a 4-byte big-endian size and a 4-byte type, and the size includes that header.
// With a 32-byte "ftyp" first, the next box is read at offset 32; "moov" there gives true, "mdat"
// gives false.
bool indexBeforeData(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qint64 offset = 0;
    while (offset + 8 <= file.size()) {
        file.seek(offset);
        const QByteArray header = file.read(16);
        quint64 size = (quint8(header[0]) << 24) | (quint8(header[1]) << 16) | (quint8(header[2]) << 8) | quint8(header[3]);
        const QByteArray type = header.mid(4, 4);
        // Size 1 means that the real size is in the 8 bytes after the type. Near the end of the
        // file the read may give fewer than 16 bytes, hence the length check.
        if (size == 1 && header.size() >= 16) {
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = (size << 8) | quint8(header[i]);
        }
        if (type == "moov")
            return true;
        // A size below 8 can't cover its own header; stopping here also keeps a size of 0 from
        // looping forever at one offset.
        if (type == "mdat" || size < 8)
            return false;
        offset += qint64(size);
    }
    return false;
}

// An unknown duration is a negative marker value in FFmpeg, so it reads as 0 here.
double streamSeconds(const AVStream *stream)
{
    return stream->duration > 0 ? stream->duration * av_q2d(stream->time_base) : 0;
}

}

namespace MovieInspector {

MovieInfo inspect(const QString &path)
{
    MovieInfo info;
    const FormatInputPtr format = openInput(path);
    if (!format)
        return info;
    if (avformat_find_stream_info(format.get(), nullptr) >= 0) {
        info.isReadable = true;
        // The container's duration is in microseconds: 2500000 becomes 2.5.
        info.durationSeconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVStream *stream = format->streams[i];
            const AVCodecParameters *codec = stream->codecpar;
            // With several video streams the last one's values stay; the same goes for audio.
            if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
                info.hasVideo = true;
                info.videoSize = QSize(codec->width, codec->height);
                info.frameRate = av_q2d(stream->avg_frame_rate);
                info.videoDurationSeconds = streamSeconds(stream);
                info.videoFrameCount = stream->nb_frames;
                info.videoCodec = QString::fromUtf8(avcodec_get_name(codec->codec_id));
                if (const char *name = av_get_pix_fmt_name(AVPixelFormat(codec->format)))
                    info.pixelFormat = QString::fromUtf8(name);
            } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
                info.hasAudio = true;
                info.audioDurationSeconds = streamSeconds(stream);
                info.audioCodec = QString::fromUtf8(avcodec_get_name(codec->codec_id));
            }
        }
    }
    info.indexAtFront = indexBeforeData(path);
    return info;
}

QColor colourAt(const QString &path, double seconds, QPoint point)
{
    Input input;
    if (!input.open(path, AVMEDIA_TYPE_VIDEO))
        return {};
    QColor colour;
    input.decode([&](AVFrame *frame, double time) {
        // Skips frames more than 1 ms before the wanted time. The slack absorbs rounding: at 30
        // fps, asking for 0.0334 still takes the frame at 0.0333.
        if (time + 1e-3 < seconds)
            return true;
        if (point.x() < 0 || point.y() < 0 || point.x() >= frame->width || point.y() >= frame->height)
            return false;
        // Source and target sizes match, so this converts the pixel format without scaling the
        // picture.
        const ScaleContextPtr toRgb(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                           frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr));
        // The scaler writes whole SIMD blocks: rows padded to 64 bytes, slack after the last.
        const int stride = (frame->width * 3 + 63) / 64 * 64;
        std::vector<uint8_t> rgb(size_t(stride) * frame->height + 256);
        uint8_t *planes[1] = {rgb.data()};
        int strides[1] = {stride};
        sws_scale(toRgb.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
        const uint8_t *pixel = rgb.data() + size_t(point.y()) * stride + point.x() * 3;
        colour = QColor(pixel[0], pixel[1], pixel[2]);
        return false;
    });
    return colour;
}

// The validity check matters because an invalid QColor reads as 0, 0, 0 and would pass for black.
// The tolerance is inclusive: 215 against 255 passes at 40.
bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    return actual.isValid() && qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

double audioLevel(const QString &path, double fromSeconds, double toSeconds)
{
    Input input;
    if (!input.open(path, AVMEDIA_TYPE_AUDIO))
        return -1;
    double sum = 0;
    qint64 count = 0;
    input.decode([&](AVFrame *frame, double time) {
        if (time >= toSeconds)
            return false;
        for (int i = 0; i < frame->nb_samples; ++i) {
            // The range is tested per sample, as a frame can straddle either end. The start is
            // included and the end is not, so adjoining ranges share no sample.
            const double at = time + double(i) / frame->sample_rate;
            if (at < fromSeconds || at >= toSeconds)
                continue;
            double value = 0;
            if (frame->format == AV_SAMPLE_FMT_FLTP)
                value = reinterpret_cast<const float *>(frame->extended_data[0])[i];
            else if (frame->format == AV_SAMPLE_FMT_S16P)
                value = reinterpret_cast<const int16_t *>(frame->extended_data[0])[i] / 32768.0;
            sum += value * value;
            ++count;
        }
        return true;
    });
    // Samples of 0.5 and -0.5 have a mean square of 0.25 and so a level of 0.5. A range without
    // samples gives 0, unlike the -1 for a stream that can't be opened.
    return count > 0 ? std::sqrt(sum / count) : 0;
}

}
