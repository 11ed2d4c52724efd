#include "Platform/Media/MediaAsset.h"

#include "Platform/Media/FFmpegPointers.h"
#include "Platform/Media/MediaInput.h"
#include "Platform/Media/SampleMedia.h"

extern "C" {
#include <libavutil/display.h>
}

#include <QtConcurrent>
#include <cmath>
#include <qcorofuture.h>

MediaAsset::MediaAsset(const QString &path)
    : m_filePath(SampleMedia::resolvedPath(path))
{
}

namespace {

// Kept out of the coroutine so nothing it captures lives in a coroutine frame.
QCoro::Task<Result<QList<AssetTrack>>> awaitTracks(QFuture<Result<QList<AssetTrack>>> future)
{
    co_return co_await future;
}

// Players turn the picture by the display matrix's angle, counter-clockwise; turns that are not
// quarter turns are rounded to the nearest one, as players do.
int clockwiseRotation(const AVStream *stream)
{
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(counterClockwise))
        return 0;
    const int quarterTurns = int(std::lround(-counterClockwise / 90.0));
    return ((quarterTurns % 4) + 4) % 4 * 90;
}

// FFmpeg's picture readers: "image2" by file name, or one "<format>_pipe" per picture format.
bool isStillPicture(const AVFormatContext *format)
{
    const QByteArray demuxer(format->iformat->name);
    return demuxer == "image2" || demuxer.endsWith("_pipe");
}

MediaTime fromAVTime(int64_t value, AVRational timeBase)
{
    // Rounds to the nearest microsecond: 3003 ticks of 1/90000 s become 33367.
    return MediaTime(av_rescale_q(value, timeBase, AVRational{1, AV_TIME_BASE}), AV_TIME_BASE);
}

AssetTrack describe(const QString &filePath, const AVFormatContext *format, const AVStream *stream, MediaType type)
{
    const int64_t origin = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    const MediaTime start = stream->start_time == AV_NOPTS_VALUE
        ? MediaTime::zero()
        : fromAVTime(stream->start_time, stream->time_base) - MediaTime(origin, AV_TIME_BASE);
    MediaTime duration = stream->duration > 0 ? fromAVTime(stream->duration, stream->time_base)
                                              : MediaTime(qMax<int64_t>(format->duration, 0), AV_TIME_BASE);

    AssetTrack track;
    track.filePath = filePath;
    track.streamIndex = stream->index;
    track.mediaType = type;
    track.timeRange = {start, duration};
    if (type == MediaType::video) {
        const AVCodecParameters *codec = stream->codecpar;
        const AVRational aspect = codec->sample_aspect_ratio.num > 0 ? codec->sample_aspect_ratio : AVRational{1, 1};
        track.naturalSize = QSize(int(av_rescale(codec->width, aspect.num, aspect.den)), codec->height);
        track.rotation = clockwiseRotation(stream);
    }
    return track;
}

}

QCoro::Task<Result<QList<AssetTrack>>> MediaAsset::loadTracks(MediaType type) const
{
    // The task gets copies of the path and type, so it does not depend on this asset staying
    // alive.
    return awaitTracks(QtConcurrent::run(&MediaAsset::readTracks, m_filePath, type));
}

Result<QList<AssetTrack>> MediaAsset::readTracks(const QString &filePath, MediaType type)
{
    // The app's own sample clip is made the first time anything reads it, if the background
    // task started at launch has not made it yet.
    if (auto error = SampleMedia::makeIfMissing(filePath))
        return *error;
    Result<FormatInputPtr> opened = MediaInput::open(filePath);
    if (!opened.hasValue())
        return opened.error();
    const FormatInputPtr &format = opened.value();

    const AVMediaType wanted = type == MediaType::video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
    QList<AssetTrack> tracks;
    // A photo opens as a one-picture stream with no length; like the phone's media framework,
    // it counts as no video at all.
    if (type == MediaType::video && isStillPicture(format.get()))
        return tracks;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream *stream = format->streams[i];
        if (stream->codecpar->codec_type != wanted || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        // A stream nothing here can decode could never be exported.
        if (!avcodec_find_decoder(stream->codecpar->codec_id))
            continue;
        if (type == MediaType::video && (stream->codecpar->width <= 0 || stream->codecpar->height <= 0))
            continue;
        tracks.append(describe(filePath, format.get(), stream, type));
    }
    return tracks;
}
