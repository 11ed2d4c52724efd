#include "Services/VideoExportEngine.h"

#include "Platform/Media/AssetExportSession.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MutableComposition.h"
#include "Platform/Media/VideoComposition.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Utils/UuidText.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>

namespace {

constexpr double shortestClipRange = 0.1;
constexpr int progressInterval = 100;

ExportPreset presetFor(ExportResolution resolution)
{
    return resolution == ExportResolution::ultraHD4K ? ExportPreset::preset3840x2160 : ExportPreset::preset1920x1080;
}

QString newOutputPath()
{
    const QString name = QStringLiteral("Quivenda_%1.mp4").arg(uuidText(QUuid::createUuid()));
    return QDir(QDir::tempPath()).filePath(name);
}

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
    if (project.clips.isEmpty())
        co_return exportError(400);
    setIsExporting(true);
    setProgress(0);
    setErrorMessage(std::nullopt);

    // The engine may go away while this waits; after each wait nothing touches it then.
    const QPointer<VideoExportEngine> alive(this);
    MutableComposition composition;
    CompositionTrack *videoTrack = composition.addMutableTrack(MediaType::video, MutableComposition::invalidTrackID);
    CompositionTrack *audioTrack = composition.addMutableTrack(MediaType::audio, MutableComposition::invalidTrackID);
    if (!videoTrack || !audioTrack) {
        setIsExporting(false);
        co_return exportError(500);
    }

    MediaTime cursor = MediaTime::zero();
    for (const VideoClip &clip : std::as_const(project.clips)) {
        const MediaAsset asset(clip.localPath);
        const Result<QList<AssetTrack>> videoTracks = co_await asset.loadTracks(MediaType::video);
        if (!alive)
            co_return exportError(502);
        // A clip without a readable picture is left out, and the next one takes its place.
        if (!videoTracks.hasValue() || videoTracks.value().isEmpty())
            continue;
        const MediaTimeRange range{MediaTime::fromSeconds(clip.startTime, MediaTime::clipTimescale),
                                   MediaTime::fromSeconds(std::max(clip.endTime - clip.startTime, shortestClipRange),
                                                          MediaTime::clipTimescale)};
        if (const std::optional<ErrorValue> error = videoTrack->insertTimeRange(range, videoTracks.value().first(), cursor)) {
            setIsExporting(false);
            co_return *error;
        }
        if (!clip.isMuted && !project.isMuted) {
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
    m_exportSession = std::move(session);
    AssetExportSession *running = m_exportSession.get();

    startProgressTimer();
    co_await running->exportAsynchronously();
    if (!alive)
        co_return exportError(502);

    if (running->status() == AssetExportSession::Status::completed) {
        const QUrl url = QUrl::fromLocalFile(outputPath);
        setProgress(1.0);
        m_exportedUrl = url;
        emit exportedUrlChanged();
        // Not being able to add the file to the library does not undo a finished export.
        co_await PhotoLibrary::shared().addVideo(outputPath);
        if (!alive)
            co_return url;
        setIsExporting(false);
        stopProgressTimer();
        co_return url;
    }

    const ErrorValue error = running->error().value_or(exportError(502));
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
    QCoro::connect(exportProject(project, *resolution), this,
                   [this](const Result<QUrl> &result) { emit exportFinished(result.hasValue()); });
    return true;
}

void VideoExportEngine::startProgressTimer()
{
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
