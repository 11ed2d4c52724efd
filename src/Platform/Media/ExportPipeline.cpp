/*
 * Exports a plan to MP4 with two threads joined by a bounded frame queue. The rendering thread
 * produces one scaled or black picture per output frame, numbered in order. The calling thread
 * takes them out, encodes them, and renders and encodes enough sound to stay just ahead of the
 * picture. Either side closes the queue when it stops, which ends the other. Errors from rendering
 * are read only after that thread is joined, and the file is finished only when every frame has
 * arrived.
 */
#include "Platform/Media/ExportPipeline.h"

#include "Platform/Media/AudioTimeline.h"
#include "Platform/Media/EncoderSettings.h"
#include "Platform/Media/FrameQueue.h"
#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/VideoFrameRenderer.h"
#include "Platform/Media/VideoSegmentReader.h"

#include <QFile>
#include <future>
#include <thread>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

// Enough frames in flight to keep both threads busy; few enough to bound memory at 4K.
constexpr size_t framesInFlight = 6;

// The output file with its encoders. Everything runs on the encoding thread.
class MovieWriter
{
public:
    // The output is closed before the context that holds it is freed. After finish() the pointer
    // is already null, so nothing is closed twice.
    ~MovieWriter()
    {
        if (m_format) {
            if (m_format->pb)
                avio_closep(&m_format->pb);
            avformat_free_context(m_format);
        }
    }

    // The order matters. The encoders are opened first, so a failure there leaves a file already
    // at this path untouched, and the header comes last because it needs the parameters of every
    // stream.
    std::optional<ErrorValue> open(const ExportPlan &plan)
    {
        const QByteArray path = QFile::encodeName(plan.outputPath);
        if (const int status = avformat_alloc_output_context2(&m_format, nullptr, "mp4", path.constData()); status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not create %1").arg(plan.outputPath));
        if (auto error = openVideo(plan))
            return error;
        if (!plan.audioSegments.isEmpty())
            if (auto error = openAudio())
                return error;
        // From here on the path holds a new, empty file, and hasCreatedFile() is true.
        if (const int status = avio_open(&m_format->pb, path.constData(), AVIO_FLAG_WRITE); status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not create %1").arg(plan.outputPath));
        AVDictionary *options = nullptr;
        if (plan.moveIndexToFront)
            av_dict_set(&options, "movflags", "+faststart", 0);
        const int status = avformat_write_header(m_format, &options);
        av_dict_free(&options);
        if (status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not write %1").arg(plan.outputPath));
        return std::nullopt;
    }

    // Must be asked between open() and finish(), because closing the file clears the pointer.
    bool hasCreatedFile() const { return m_format && m_format->pb; }
    bool hasAudio() const { return m_audio != nullptr; }
    // An encoder that takes frames of any length reports a size of 0; 1024 samples are used then.
    int audioFrameSize() const { return m_audio->frame_size > 0 ? m_audio->frame_size : 1024; }

    std::optional<ErrorValue> writeVideo(const AVFrame *frame) { return encode(m_video.get(), m_videoStream, frame); }

    // Encodes the timeline's next samples. The timeline keeps its own position, so calls must
    // follow one another without gaps, with `position` growing by each `count`.
    std::optional<ErrorValue> writeAudio(AudioTimeline &timeline, int64_t position, int count)
    {
        FramePtr frame = makeFrame();
        frame->nb_samples = count;
        frame->format = m_audio->sample_fmt;
        frame->sample_rate = m_audio->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &m_audio->ch_layout);
        // The buffer's size follows from the sample count, format and layout, so these are set
        // first.
        if (const int status = av_frame_get_buffer(frame.get(), 0); status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not encode the sound"));
        timeline.render(reinterpret_cast<float *const *>(frame->extended_data), count);
        // The audio time base is one sample, so the position serves directly as the time stamp.
        frame->pts = position;
        return encode(m_audio.get(), m_audioStream, frame.get());
    }

    // A null frame tells an encoder to give out the packets it still holds, and it takes no
    // further frames afterwards. Both encoders are emptied before the trailer, whose index must
    // cover every packet.
    std::optional<ErrorValue> finish()
    {
        if (auto error = encode(m_video.get(), m_videoStream, nullptr))
            return error;
        if (m_audio)
            if (auto error = encode(m_audio.get(), m_audioStream, nullptr))
                return error;
        // With the index moved to the front, the trailer rewrites the file once more.
        if (const int status = av_write_trailer(m_format); status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not finish the file"));
        // Closing writes out what is still buffered, so an error can first appear here. The
        // destructor would ignore it.
        if (const int status = avio_closep(&m_format->pb); status < 0)
            return MediaErrors::fromAVError(status, QStringLiteral("Could not finish the file"));
        return std::nullopt;
    }

private:
    std::optional<ErrorValue> openVideo(const ExportPlan &plan)
    {
        const AVCodec *codec = avcodec_find_encoder_by_name(EncoderSettings::videoEncoder);
        if (!codec)
            return MediaErrors::fromAVError(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("Could not encode H.264"));
        m_video.reset(avcodec_alloc_context3(codec));
        m_video->width = plan.outputSize.width();
        m_video->height = plan.outputSize.height();
        m_video->pix_fmt = AV_PIX_FMT_YUV420P;
        m_video->sample_aspect_ratio = AVRational{1, 1};
        // One tick is one output frame, 1/60 s at 60 fps, so a frame's number is its time stamp.
        m_video->time_base = AVRational{plan.frameRateDenominator, plan.frameRateNumerator};
        m_video->framerate = AVRational{plan.frameRateNumerator, plan.frameRateDenominator};
        m_video->gop_size = EncoderSettings::keyFrameInterval;
        m_video->color_range = AVCOL_RANGE_MPEG;
        // Zero lets the encoder choose its number of threads.
        m_video->thread_count = 0;
        // MP4 keeps the codec's setup data in the file header, not in the packets. The flag only
        // has an effect when set before the encoder is opened.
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
        // Copied after opening, because the encoder creates its setup data at that point.
        avcodec_parameters_from_context(m_videoStream->codecpar, m_video.get());
        m_videoStream->time_base = m_video->time_base;
        m_videoStream->avg_frame_rate = m_video->framerate;
        return std::nullopt;
    }

    std::optional<ErrorValue> openAudio()
    {
        const AVCodec *codec = avcodec_find_encoder_by_name(EncoderSettings::audioEncoder);
        if (!codec)
            return MediaErrors::fromAVError(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("Could not encode AAC"));
        m_audio.reset(avcodec_alloc_context3(codec));
        m_audio->sample_rate = EncoderSettings::audioSampleRate;
        // Planar float is also what AudioTimeline writes, so samples go straight into the
        // encoder's frame without conversion.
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

    // Sends one frame, or null to drain, and writes every packet that is ready. Encoders look
    // ahead and reorder, so a frame may yield no packet or several. EAGAIN means more input is
    // needed, and EOF that draining is complete; both are normal ends.
    std::optional<ErrorValue> encode(AVCodecContext *codec, AVStream *stream, const AVFrame *frame)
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
            // The muxer may have changed the stream's time base when the header was written. With
            // a codec base of 1/60 and a stream base of 1/15360, time stamp 3 becomes 768.
            av_packet_rescale_ts(m_packet.get(), codec->time_base, stream->time_base);
            m_packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves it blank, so the same packet
            // serves for the next round.
            if (const int written = av_interleaved_write_frame(m_format, m_packet.get()); written < 0)
                return MediaErrors::fromAVError(written, QStringLiteral("Could not write the export"));
        }
    }

    // A plain pointer with its own cleanup in the destructor, as FormatInputPtr closes contexts
    // opened for reading.
    AVFormatContext *m_format = nullptr;
    CodecContextPtr m_video;
    CodecContextPtr m_audio;
    AVStream *m_videoStream = nullptr;
    AVStream *m_audioStream = nullptr;
    PacketPtr m_packet = makePacket();
};

using OpenedReader = Result<std::unique_ptr<VideoSegmentReader>>;

// Opens a segment's reader and decodes up to its first picture, so that the switch to the
// next segment does not stall the encoder while a file is opened and a key frame decoded.
std::future<OpenedReader> openAhead(const CompositionSegment &segment)
{
    // The segment is captured by value, so the task does not depend on the caller's list.
    return std::async(std::launch::async, [segment] {
        OpenedReader opened = VideoSegmentReader::open(segment);
        if (opened.hasValue()) {
            bool changed = false;
            opened.value()->frameAt(segment.sourceRange.start.seconds(), &changed);
        }
        return opened;
    });
}

// The rendering thread: picks, for every output frame, the source picture showing at its time
// and fits it into the output frame; black where no segment lies.
void renderVideo(const ExportPlan &plan, FrameQueue &queue, std::optional<ErrorValue> &error)
{
    VideoFrameRenderer renderer(plan.outputSize);
    const QList<CompositionSegment> &segments = plan.videoSegments;
    // Only ever moves forward, which relies on the segments being in time order.
    qsizetype current = 0;
    qsizetype openIndex = -1;
    std::unique_ptr<VideoSegmentReader> reader;
    // A future from std::async waits for its task when destroyed, so leaving this function early
    // still waits for a reader being opened.
    std::future<OpenedReader> upcoming;
    qsizetype upcomingIndex = -1;
    FramePtr black;
    FramePtr lastRendered;
    // The error is stored before the queue is closed, and run() reads it after joining this
    // thread, so it needs no lock.
    const auto fail = [&](ErrorValue value) { error = std::move(value); queue.close(); };

    for (int64_t n = 0; n < plan.frameCount; ++n) {
        // Worked out from the frame number each time, so no rounding adds up: at 30000/1001 fps,
        // frame 30 lies at 30030/30000 = 1.001 s.
        const MediaTime time(n * plan.frameRateDenominator, plan.frameRateNumerator);
        // A segment's end is exclusive. Several segments can be passed at once when they are
        // shorter than a frame.
        while (current < segments.size() && segments[current].targetRange().end() <= time)
            ++current;
        FramePtr frame;
        if (current < segments.size() && segments[current].at <= time) {
            const CompositionSegment &segment = segments[current];
            if (openIndex != current) {
                // The prepared reader is used only if it belongs to this segment. The first
                // segment, or one reached by skipping another, is opened here.
                OpenedReader opened = upcomingIndex == current ? upcoming.get() : VideoSegmentReader::open(segment);
                if (!opened.hasValue())
                    return fail(opened.error());
                reader = std::move(opened.value());
                openIndex = current;
                // The old picture belongs to the previous segment; clearing it forces a render
                // even if the new reader reports no change.
                lastRendered.reset();
                // Taking the result above leaves the future empty. One still valid was prepared
                // for a skipped segment, so its result is waited for and dropped.
                if (upcoming.valid())
                    upcoming.get();
                upcomingIndex = -1;
                if (current + 1 < segments.size()) {
                    upcoming = openAhead(segments[current + 1]);
                    upcomingIndex = current + 1;
                }
            }
            bool changed = false;
            // For a segment placed at 2 s whose source starts at 5 s, output time 3 s shows the
            // source at 6 s.
            const AVFrame *picture = reader->frameAt((segment.sourceRange.start + (time - segment.at)).seconds(), &changed);
            if (picture && (changed || !lastRendered)) {
                // Sources slower than the output frame rate repeat pictures: each is scaled once.
                lastRendered = renderer.render(picture);
                if (!lastRendered)
                    return fail(MediaErrors::fromAVError(AVERROR(ENOMEM), QStringLiteral("Could not render the video")));
            }
            // A new reference shares the pixels but has its own time stamp, so a repeated picture
            // can be queued under several frame numbers.
            if (picture)
                frame = referenceTo(lastRendered.get());
        }
        if (!frame) {
            // Made once, at the first frame that needs it, then shared by reference.
            if (!black)
                black = renderer.blackFrame();
            if (!black)
                return fail(MediaErrors::fromAVError(AVERROR(ENOMEM), QStringLiteral("Could not render the video")));
            frame = referenceTo(black.get());
        }
        frame->pts = n;
        // A refused push ends rendering without an error, since the encoding side has stopped and
        // holds the reason.
        if (!queue.push(std::move(frame)))
            return;
    }
    queue.close();
}

}

namespace ExportPipeline {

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
