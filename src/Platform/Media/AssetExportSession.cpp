/*
 * Checks the session's settings, condenses them into an ExportPlan and runs the pipeline with it
 * on a worker thread. The worker gets the plan by value and works with the session's atomic
 * progress and cancel members. Its result returns as a queued call to end(), which records error
 * and status on the session's thread and finishes the promise exportAsynchronously waits on.
 * Failed checks reach end() the same way, without a worker. Settings have to be made before the
 * export starts.
 */
#include "Platform/Media/AssetExportSession.h"

#include "Platform/Media/EncoderSettings.h"
#include "Platform/Media/ExportPipeline.h"
#include "Platform/Media/FFmpegPointers.h"
#include "Platform/Media/MediaErrors.h"

#include <QCoroFuture>
#include <numeric>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

std::unique_ptr<AssetExportSession> AssetExportSession::create(const MutableComposition &composition, ExportPreset preset)
{
    if (!avcodec_find_encoder_by_name(EncoderSettings::videoEncoder) || !avcodec_find_encoder_by_name(EncoderSettings::audioEncoder))
        return nullptr;
    return std::unique_ptr<AssetExportSession>(new AssetExportSession(composition, preset));
}

AssetExportSession::AssetExportSession(const MutableComposition &composition, ExportPreset preset)
    : m_composition(composition), m_preset(preset)
{
    m_ended.start();
}

// The worker uses this object's members, so it is joined before they go. If end() has already
// finished the promise, finishing it again does nothing.
AssetExportSession::~AssetExportSession()
{
    m_cancelled = true;
    if (m_worker.joinable())
        m_worker.join();
    m_ended.finish();
}

std::optional<ErrorValue> AssetExportSession::error() const
{
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

// Only raises the flag for the worker; the status changes later, in end().
void AssetExportSession::cancelExport()
{
    m_cancelled = true;
}

QCoro::Task<> AssetExportSession::exportAsynchronously()
{
    if (m_status != Status::waiting)
        co_return;
    start();
    // The future is held in the coroutine's own frame, so resuming after the session is gone
    // touches no member.
    QFuture<void> ended = m_ended.future();
    co_await ended;
}

namespace {

// The export keeps every core busy; the screen, which shows its progress, must still get
// its frames in time. Linux keeps a nice value per thread and hands it down to the threads
// a thread makes, so the encoder's, decoder's and scaler's threads all follow this one.
constexpr int exportNiceValue = 10;

void yieldToTheInterface()
{
    // Only ever nicer: a process that already runs nicer keeps its own value.
    errno = 0;
    // -1 is both the failure result and a real nice value, so only errno, cleared beforehand,
    // tells them apart. The thread id limits the change to the calling thread.
    const int current = getpriority(PRIO_PROCESS, id_t(gettid()));
    if (errno == 0 && current < exportNiceValue)
        setpriority(PRIO_PROCESS, id_t(gettid()), exportNiceValue);
}

ErrorValue incomplete(const QString &message)
{
    return MediaErrors::make(MediaErrors::noVideoComposition, message);
}

}

void AssetExportSession::start()
{
    m_status = Status::exporting;
    // Queued, so end() runs from the event loop after start() has returned, and is dropped if the
    // session is destroyed first.
    const auto failLater = [this](ErrorValue error) {
        QMetaObject::invokeMethod(this, [this, error] { end(error); }, Qt::QueuedConnection);
    };
    if (m_outputPath.isEmpty() || !m_fileType)
        return failLater(incomplete(QStringLiteral("The export has no output file or file type.")));
    if (!m_videoComposition)
        return failLater(incomplete(QStringLiteral("The export has no video composition.")));
    const VideoComposition &video = *m_videoComposition;
    if (video.renderSize.isEmpty() || !video.frameDuration.isValid() || video.frameDuration <= MediaTime::zero()
        || video.instructions.isEmpty() || video.instructions.first().layerInstructions.isEmpty())
        return failLater(incomplete(QStringLiteral("The video composition is incomplete.")));
    const CompositionTrack *track = m_composition.trackWithID(video.instructions.first().layerInstructions.first().trackID);
    if (!track || track->mediaType() != MediaType::video)
        return failLater(incomplete(QStringLiteral("The video composition shows no video track of the composition.")));
    if (track->isEmpty())
        return failLater(MediaErrors::make(MediaErrors::nothingToExport, QStringLiteral("The composition has no video to export.")));
    // Each range must begin exactly where the previous one ended: 0 to 4 s, then 4 to 9 s passes
    // with covered at 9 s, while a second start at 3 s or 5 s is refused.
    MediaTime covered = MediaTime::zero();
    for (const VideoCompositionInstruction &instruction : video.instructions) {
        if (!instruction.timeRange.isValid() || instruction.timeRange.start != covered)
            return failLater(incomplete(QStringLiteral("The video composition's instructions leave a gap.")));
        covered = instruction.timeRange.end();
    }
    if (covered < track->duration())
        return failLater(incomplete(QStringLiteral("The video composition does not cover the composition's video.")));

    ExportPlan plan;
    plan.outputPath = m_outputPath;
    plan.outputSize = ExportPresets::outputSize(video.renderSize, m_preset);
    // A frame duration of 20/600 s has divisor 20 and becomes 30/1 frames per second.
    const int64_t divisor = std::gcd(int64_t(video.frameDuration.timescale), video.frameDuration.value);
    plan.frameRateNumerator = int(video.frameDuration.timescale / divisor);
    plan.frameRateDenominator = int(video.frameDuration.value / divisor);
    // Every started frame of the video is written, so nothing of the last range is lost.
    const MediaTime duration = track->duration();
    // Rounds up: 1001/100 s at 30/1 gives (30030 + 99) / 100 = 301 frames. The products of 64-bit
    // values are formed in 128 bits so they cannot overflow.
    const __int128 numerator = __int128(duration.value) * plan.frameRateNumerator;
    const __int128 denominator = __int128(duration.timescale) * plan.frameRateDenominator;
    plan.frameCount = int64_t((numerator + denominator - 1) / denominator);
    plan.videoSegments = track->segments();
    if (const CompositionTrack *audio = m_composition.track(MediaType::audio))
        plan.audioSegments = audio->segments();
    plan.moveIndexToFront = m_optimizeForNetwork;

    m_worker = std::thread([this, plan = std::move(plan)] {
        yieldToTheInterface();
        std::optional<ErrorValue> error = ExportPipeline::run(plan, m_progress, m_cancelled);
        // end() joins this thread, so it must run on the session's thread and not here.
        QMetaObject::invokeMethod(this, [this, error] { end(error); }, Qt::QueuedConnection);
    });
}

// Stores the error before the status, so whoever sees failed or cancelled can already read why.
// The promise is finished last, so the resumed caller finds both set.
void AssetExportSession::end(std::optional<ErrorValue> error)
{
    if (m_worker.joinable())
        m_worker.join();
    {
        std::lock_guard lock(m_errorMutex);
        m_error = error;
    }
    if (!error)
        m_status = Status::completed;
    else if (error->domain == MediaErrors::domain && error->code == MediaErrors::exportCancelled)
        m_status = Status::cancelled;
    else
        m_status = Status::failed;
    m_ended.finish();
}
