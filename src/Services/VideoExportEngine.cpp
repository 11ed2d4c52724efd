/*
 * Joins a project's clips end to end on one video and one audio track, renders them with an export
 * session and hands the finished file to the photo library. The exportProject coroutine drives
 * every step, while a timer polls the session and publishes its progress. Clips without a readable
 * picture are skipped and counted, and the count matters only if nothing is left to export. The
 * engine can be destroyed during any wait, so each one is followed by a check before members are
 * used again.
 */
#include "Services/VideoExportEngine.h"

#include "Platform/Media/AssetExportSession.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/MutableComposition.h"
#include "Platform/Media/VideoComposition.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Utils/UuidText.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>

namespace {

// In seconds. A clip whose end lies before its start still takes this much of the timeline.
constexpr double shortestClipRange = 0.1;
// In milliseconds, between two readings of the session's progress.
constexpr int progressInterval = 100;

// Every resolution but 4K shares the 1920x1080 preset; the resolution's own dimensions reach the
// session as the render size of the video composition.
ExportPreset presetFor(ExportResolution resolution)
{
    return resolution == ExportResolution::ultraHD4K ? ExportPreset::preset3840x2160 : ExportPreset::preset1920x1080;
}

// A new UUID for each call keeps an export from overwriting an earlier movie that was left in the
// temporary folder.
QString newOutputPath()
{
    const QString name = QStringLiteral("Quivenda_%1.mp4").arg(uuidText(QUuid::createUuid()));
    return QDir(QDir::tempPath()).filePath(name);
}

// The clip's stretch of its source: from its start to its end, but never past the end of the
// source's picture (a range beyond it would only repeat the last frame), and never shorter
// than the shortest range; an end that is not a number gives the shortest range.
MediaTimeRange clipRange(const VideoClip &clip, const AssetTrack &source)
{
    // A clip from 2 s to 10 s over a picture that ends at 7 s gets an end of 7 and a length of 5
    // s.
    const double end = std::min(clip.endTime, source.timeRange.end().seconds());
    // The direction of this test matters: a comparison with NaN is false, so a NaN end falls to
    // the shortest range. Testing for "less than" with the branches swapped would let the NaN
    // through as the length.
    const double length = end - clip.startTime >= shortestClipRange ? end - clip.startTime : shortestClipRange;
    return {MediaTime::fromSeconds(clip.startTime, MediaTime::clipTimescale),
            MediaTime::fromSeconds(length, MediaTime::clipTimescale)};
}

// Why a clip gave no picture to compose, as a clause that names its file.
QString unusableClipReason(const QString &filePath, const Result<QList<AssetTrack>> &videoTracks)
{
    // The caller asks only about clips without a usable track, so a value here means that the file
    // was read and its track list was empty.
    if (videoTracks.hasValue())
        return QStringLiteral("%1 has no video track").arg(filePath);
    const ErrorValue &error = videoTracks.error();
    if (error.domain == MediaErrors::domain && error.code == MediaErrors::notARegularFile)
        return QStringLiteral("%1 is a folder, a device or a pipe, not a file").arg(filePath);
    if (error.domain == MediaErrors::domain && error.code < 0)
        return QStringLiteral("%1 could not be read (%2)").arg(filePath, MediaErrors::reasonOf(error.code));
    // The detail ends up in brackets inside a longer sentence, and noVideoError adds the closing
    // full stop, so the message's own is taken off.
    QString detail = error.message;
    if (detail.endsWith(QLatin1Char('.')))
        detail.chop(1);
    return QStringLiteral("%1 could not be read (%2)").arg(filePath, detail);
}

// The media layer's "nothing to export" says nothing of why: this says which clips could not
// be used and why, in one sentence.
ErrorValue noVideoError(const ErrorValue &platformError, const QString &firstReason, int unusableCount)
{
    // The count includes the clip already named in the first reason: 2 gives "the other clip" and
    // 4 gives "the 3 other clips". The domain and code stay those of the platform error, so
    // callers can still match on them.
    QString message = QStringLiteral("There is no video to export: %1").arg(firstReason);
    if (unusableCount == 2)
        message += QStringLiteral(", nor could the other clip be used");
    else if (unusableCount > 2)
        message += QStringLiteral(", nor could the %1 other clips be used").arg(unusableCount - 1);
    return ErrorValue{platformError.domain, platformError.code, message + QLatin1Char('.')};
}

// A single instruction spans the whole timeline from zero, with the video track as its only layer.
// The frame duration is 1/60 s.
VideoComposition videoCompositionFor(const CompositionTrack &videoTrack, MediaTime duration, QSize renderSize)
{
    const VideoCompositionInstruction instruction{{MediaTime::zero(), duration}, {VideoCompositionLayerInstruction{videoTrack.trackID()}}};
    return VideoComposition{renderSize, MediaTime(1, 60), {instruction}};
}

}

VideoExportEngine::VideoExportEngine(QObject *parent) : QObject(parent)
{
}

VideoExportEngine::~VideoExportEngine() = default;

// Any code other than 400, 500 and 501 comes out as 502.
ErrorValue VideoExportEngine::exportError(int code)
{
    switch (code) {
    case 400:
        return ErrorValue{errorDomain, 400, QStringLiteral("No video clips to export.")};
    case 500:
        return ErrorValue{errorDomain, 500, QStringLiteral("Failed to initialize AVTracks.")};
    case 501:
        return ErrorValue{errorDomain, 501, QStringLiteral("Failed to create AVAssetExportSession.")};
    default:
        return ErrorValue{errorDomain, 502, QStringLiteral("Export failed or was cancelled.")};
    }
}

QCoro::Task<Result<QUrl>> VideoExportEngine::exportProject(ProjectItem project, ExportResolution resolution)
{
    // Checked before any state is published, so an empty project never makes isExporting flicker.
    if (project.clips.isEmpty())
        co_return exportError(400);
    setIsExporting(true);
    setProgress(0);
    setErrorMessage(std::nullopt);

    // The engine may go away while this waits; after each wait nothing touches it then.
    const QPointer<VideoExportEngine> alive(this);
    // The composition stays in the coroutine's frame until the export ends, since both tracks are
    // used through plain pointers across the waits below.
    MutableComposition composition;
    CompositionTrack *videoTrack = composition.addMutableTrack(MediaType::video, MutableComposition::invalidTrackID);
    CompositionTrack *audioTrack = composition.addMutableTrack(MediaType::audio, MutableComposition::invalidTrackID);
    if (!videoTrack || !audioTrack) {
        setIsExporting(false);
        co_return exportError(500);
    }

    // The end of the movie so far. With clips of 3 s, an unreadable one and 2 s, the readable ones
    // start at 0 and 3, and the final value, 5 s, is the movie's duration.
    MediaTime cursor = MediaTime::zero();
    QString firstUnusable;
    int unusableCount = 0;
    for (const VideoClip &clip : std::as_const(project.clips)) {
        const MediaAsset asset(clip.localPath);
        const Result<QList<AssetTrack>> videoTracks = co_await asset.loadTracks(MediaType::video);
        if (!alive)
            co_return exportError(502);
        // A clip without a readable picture is left out, and the next one takes its place.
        if (!videoTracks.hasValue() || videoTracks.value().isEmpty()) {
            // Only the first reason is worded; later unusable clips just raise the count.
            if (unusableCount++ == 0)
                firstUnusable = unusableClipReason(asset.filePath(), videoTracks);
            continue;
        }
        const MediaTimeRange range = clipRange(clip, videoTracks.value().first());
        // Unlike an unreadable clip, a picture that was read but cannot be placed ends the whole
        // export with the media layer's error.
        if (const std::optional<ErrorValue> error = videoTrack->insertTimeRange(range, videoTracks.value().first(), cursor)) {
            setIsExporting(false);
            co_return *error;
        }
        if (!clip.isMuted && !project.isMuted) {
            // Sound goes in at the same cursor and range as the picture. A muted or silent clip
            // therefore leaves a gap, and the clips after it stay in step.
            const Result<QList<AssetTrack>> audioTracks = co_await asset.loadTracks(MediaType::audio);
            if (!alive)
                co_return exportError(502);
            // Sound that cannot be read or placed is dropped; the clip keeps its picture.
            if (audioTracks.hasValue() && !audioTracks.value().isEmpty())
                audioTrack->insertTimeRange(range, audioTracks.value().first(), cursor);
        }
        cursor = cursor + range.duration;
    }

    const VideoComposition videoComposition = videoCompositionFor(*videoTrack, cursor, resolution.dimensions());
    const QString outputPath = newOutputPath();
    QFile::remove(outputPath);

    std::unique_ptr<AssetExportSession> session = AssetExportSession::create(composition, presetFor(resolution));
    if (!session) {
        setIsExporting(false);
        co_return exportError(501);
    }
    session->setOutputPath(outputPath);
    session->setOutputFileType(AssetExportSession::FileType::mpeg4);
    session->setVideoComposition(videoComposition);
    session->setShouldOptimizeForNetworkUse(true);
    // The engine holds the session so that the timer can read its progress, and so that deleting
    // the engine ends the session too. The plain pointer is valid only while the engine lives,
    // hence the check after the wait and before status() is read.
    m_exportSession = std::move(session);
    AssetExportSession *running = m_exportSession.get();

    startProgressTimer();
    co_await running->exportAsynchronously();
    if (!alive)
        co_return exportError(502);

    if (running->status() == AssetExportSession::Status::completed) {
        // The last timer reading may have come before the end, so the full value is set by hand.
        setProgress(1.0);
        QCoro::Task<Result<QString>> saving = PhotoLibrary::shared().addVideo(outputPath);
        const Result<QString> saved = co_await saving;
        // The library's answer is already known here, so the caller gets the real outcome and not
        // 502, although nothing can be published any more.
        if (!alive)
            co_return saved.hasValue() ? Result<QUrl>(QUrl::fromLocalFile(saved.value())) : Result<QUrl>(saved.error());
        if (!saved.hasValue()) {
            // The file is finished and kept: the user must learn where it is, or it is lost to them.
            setErrorMessage(QStringLiteral("The video was made but not saved to the photo library; the finished file is at %1.")
                                .arg(QDir::toNativeSeparators(outputPath)));
            setIsExporting(false);
            stopProgressTimer();
            co_return saved.error();
        }
        const QUrl url = QUrl::fromLocalFile(saved.value());
        // Published before isExporting turns false, so a view that reacts to the end of the export
        // already finds the address.
        m_exportedUrl = url;
        emit exportedUrlChanged();
        setIsExporting(false);
        stopProgressTimer();
        co_return url;
    }

    // A session that stopped without an error of its own is reported as 502.
    ErrorValue error = running->error().value_or(exportError(502));
    if (error.domain == MediaErrors::domain && error.code == MediaErrors::nothingToExport && unusableCount > 0)
        error = noVideoError(error, firstUnusable, unusableCount);
    setErrorMessage(error.message);
    setIsExporting(false);
    stopProgressTimer();
    co_return error;
}

bool VideoExportEngine::startExport(const ProjectItem &project, const QString &resolutionLabel)
{
    const std::optional<ExportResolution> resolution = ExportResolution::fromRawValue(resolutionLabel);
    if (!resolution)
        return false;
    // Passing the engine as context means the callback is not run once the engine has been
    // deleted.
    QCoro::connect(exportProject(project, *resolution), this,
                   [this](const Result<QUrl> &result) { emit exportFinished(result.hasValue()); });
    return true;
}

void VideoExportEngine::startProgressTimer()
{
    // Drops an earlier timer first, so that no two timers poll at once.
    stopProgressTimer();
    auto *timer = new QTimer(this);
    timer->setInterval(progressInterval);
    // Kept on its 0.1 s beat: a coarse timer may drift late by a few per cent each time.
    timer->setTimerType(Qt::PreciseTimer);
    const QPointer<VideoExportEngine> engine(this);
    connect(timer, &QTimer::timeout, this, [engine] {
        if (!engine || !engine->m_exportSession)
            return;
        engine->setProgress(double(engine->m_exportSession->progress()));
    });
    timer->start();
    m_progressTimer = timer;
}

void VideoExportEngine::stopProgressTimer()
{
    if (m_progressTimer) {
        m_progressTimer->stop();
        // Deletion is left to the event loop, so this may be called even while the timer's own
        // signal is being handled. Clearing the pointer makes a second call do nothing.
        m_progressTimer->deleteLater();
    }
    m_progressTimer = nullptr;
}

void VideoExportEngine::setIsExporting(bool value)
{
    if (m_isExporting == value)
        return;
    m_isExporting = value;
    emit isExportingChanged();
}

void VideoExportEngine::setProgress(double value)
{
    // The timer calls this about ten times a second; a reading equal to the last one emits
    // nothing.
    if (m_progress == value)
        return;
    m_progress = value;
    emit progressChanged();
}

void VideoExportEngine::setErrorMessage(std::optional<QString> value)
{
    if (m_errorMessage == value)
        return;
    m_errorMessage = std::move(value);
    emit errorMessageChanged();
}
