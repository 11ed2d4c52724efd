#include "Platform/Media/MediaAsset.h"

#include "Platform/Media/FFmpegPointers.h"
#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/SampleMedia.h"

#include <QFile>
#include <QtConcurrent>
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

MediaTime fromAVTime(int64_t value, AVRational timeBase)
{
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
    }
    return track;
}

}

QCoro::Task<Result<QList<AssetTrack>>> MediaAsset::loadTracks(MediaType type) const
{
    return awaitTracks(QtConcurrent::run(&MediaAsset::readTracks, m_filePath, type));
}

Result<QList<AssetTrack>> MediaAsset::readTracks(const QString &filePath, MediaType type)
{
    // The app's own sample clip is made the first time anything reads it, if the background
    // task started at launch has not made it yet.
    if (auto error = SampleMedia::makeIfMissing(filePath))
        return *error;
    const QByteArray encodedPath = QFile::encodeName(filePath);
    AVFormatContext *raw = nullptr;
    if (const int status = avformat_open_input(&raw, encodedPath.constData(), nullptr, nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not open %1").arg(filePath));
    FormatInputPtr format(raw);
    if (const int status = avformat_find_stream_info(format.get(), nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not read %1").arg(filePath));

    const AVMediaType wanted = type == MediaType::video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
    QList<AssetTrack> tracks;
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
