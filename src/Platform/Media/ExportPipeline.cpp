#include "Platform/Media/ExportPipeline.h"

#include "Platform/Media/AudioTimeline.h"
#include "Platform/Media/EncoderSettings.h"
#include "Platform/Media/FrameQueue.h"
#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/MovieWriter.h"
#include "Platform/Media/VideoFrameRenderer.h"
#include "Platform/Media/VideoSegmentReader.h"

#include <QFile>
#include <future>
#include <thread>

namespace {

// Enough frames in flight to keep both threads busy; few enough to bound memory at 4K.
constexpr size_t framesInFlight = 6;

using OpenedReader = Result<std::unique_ptr<VideoSegmentReader>>;

// Opens the next segment's reader while the current one plays, so that its file is open and
// its first pictures decoded by the time the switch comes, with no stall of the encoder.
std::future<OpenedReader> openAhead(const CompositionSegment &segment)
{
    return std::async(std::launch::async, [segment] { return VideoSegmentReader::open(segment); });
}

}

namespace ExportPipeline {

// The rendering thread: picks, for every output frame, the source picture showing at its time
// and fits it into the output frame; black where no segment lies.
void renderVideo(const ExportPlan &plan, FrameQueue &queue, std::optional<ErrorValue> &error)
{
    VideoFrameRenderer renderer(plan.outputSize);
    const QList<CompositionSegment> &segments = plan.videoSegments;
    qsizetype current = 0;
    qsizetype openIndex = -1;
    std::unique_ptr<VideoSegmentReader> reader;
    std::future<OpenedReader> upcoming;
    qsizetype upcomingIndex = -1;
    FramePtr black;
    FramePtr lastRendered;
    const auto fail = [&](ErrorValue value) { error = std::move(value); queue.close(); };

    for (int64_t n = 0; n < plan.frameCount; ++n) {
        const MediaTime time(n * plan.frameRateDenominator, plan.frameRateNumerator);
        while (current < segments.size() && segments[current].targetRange().end() <= time)
            ++current;
        FramePtr frame;
        if (current < segments.size() && segments[current].at <= time) {
            const CompositionSegment &segment = segments[current];
            if (openIndex != current) {
                OpenedReader opened = upcomingIndex == current ? upcoming.get() : VideoSegmentReader::open(segment);
                if (!opened.hasValue())
                    return fail(opened.error());
                reader = std::move(opened.value());
                openIndex = current;
                lastRendered.reset();
                if (upcoming.valid())
                    upcoming.get();
                upcomingIndex = -1;
                if (current + 1 < segments.size()) {
                    upcoming = openAhead(segments[current + 1]);
                    upcomingIndex = current + 1;
                }
            }
            bool changed = false;
            const AVFrame *picture = reader->frameAt((segment.sourceRange.start + (time - segment.at)).seconds(), &changed);
            // A clip whose picture breaks off would otherwise freeze on its last good frame.
            if (reader->error())
                return fail(*reader->error());
            if (picture && (changed || !lastRendered)) {
                // Sources slower than the output frame rate repeat pictures: each is scaled once.
                lastRendered = renderer.render(picture, segment.sourceTrack.rotation);
                if (!lastRendered)
                    return fail(MediaErrors::fromAVError(AVERROR(ENOMEM), QStringLiteral("Could not render the video")));
            }
            if (picture)
                frame = referenceTo(lastRendered.get());
        }
        if (!frame) {
            if (!black)
                black = renderer.blackFrame();
            if (!black)
                return fail(MediaErrors::fromAVError(AVERROR(ENOMEM), QStringLiteral("Could not render the video")));
            frame = referenceTo(black.get());
        }
        frame->pts = n;
        if (!queue.push(std::move(frame)))
            return;
    }
    queue.close();
}

std::optional<ErrorValue> run(const ExportPlan &plan, std::atomic<float> &progress, const std::atomic<bool> &cancelled)
{
    std::optional<ErrorValue> failure;
    bool fileCreated = false;
    {
        // The inner scope destroys the writer, and so closes the file, before the file may be
        // removed below.
        MovieWriter writer;
        failure = writer.open(plan);
        fileCreated = writer.hasCreatedFile();
        if (!failure) {
            FrameQueue queue(framesInFlight);
            std::optional<ErrorValue> renderError;
            // The thread works on references to these locals, so it must be joined before they go
            // out of scope.
            std::thread renderer(renderVideo, std::cref(plan), std::ref(queue), std::ref(renderError));

            const int sampleRate = EncoderSettings::audioSampleRate;
            // Counts from the start of the export, so rounding down never accumulates. One frame
            // is 800 samples at 60 fps, and 1601 at 30000/1001.
            const auto samplesUntil = [&](int64_t frames) {
                return frames * sampleRate * plan.frameRateDenominator / plan.frameRateNumerator;
            };
            const int64_t audioTotal = samplesUntil(plan.frameCount);
            AudioTimeline audio(plan.audioSegments, sampleRate);
            int64_t audioDone = 0;
            int64_t framesDone = 0;
            while (FramePtr frame = queue.pop()) {
                if (cancelled) {
                    failure = MediaErrors::make(MediaErrors::exportCancelled, QStringLiteral("The export was cancelled."));
                    break;
                }
                if ((failure = writer.writeVideo(frame.get())))
                    break;
                ++framesDone;
                // Keep the sound a little ahead of the picture so the muxer interleaves them.
                const int64_t audioTarget = std::min(audioTotal, samplesUntil(framesDone) + sampleRate / 10);
                // After the first frame at 60 fps the target is 800 + 4800 = 5600, reached with
                // six blocks of 1024. Only the remaining total shortens a block, so a short one
                // can occur only at the very end, where the encoder accepts it.
                while (writer.hasAudio() && !failure && audioDone < audioTarget) {
                    const int count = int(std::min<int64_t>(writer.audioFrameSize(), audioTotal - audioDone));
                    failure = writer.writeAudio(audio, audioDone, count);
                    audioDone += count;
                }
                if (failure)
                    break;
                // The last percent is the file's finishing pass.
                progress = 0.99f * float(framesDone) / float(plan.frameCount);
            }
            // Closed before joining, as after an early break the rendering thread may be waiting
            // for room in the queue.
            queue.close();
            renderer.join();
            // An error from encoding, or a cancellation, takes precedence over one from rendering.
            if (!failure && renderError)
                failure = renderError;
            // Catches a queue that ended early with no error reported, which would otherwise pass
            // as a shorter movie.
            if (!failure && framesDone != plan.frameCount)
                failure = MediaErrors::fromAVError(AVERROR_BUG, QStringLiteral("Could not render the video"));
            if (!failure)
                failure = writer.finish();
        }
    }
    // Half a movie is of no use to anyone; a file that was there before is left alone.
    if (failure && fileCreated)
        QFile::remove(plan.outputPath);
    else
        progress = 1.0f;
    return failure;
}

}
