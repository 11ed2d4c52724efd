#include "Platform/Media/AudioSampleReader.h"

#include "Platform/Media/AudioResampler.h"

#include <algorithm>
#include <cmath>

namespace {

// Timestamps and sample counts drift apart by rounding: a frame this close to where the
// samples so far end simply follows them.
constexpr double placementTolerance = 0.02;
// No one gap is filled with more silence than this, however far a damaged timestamp jumps.
constexpr double longestGap = 600;

}

Result<std::unique_ptr<AudioSampleReader>> AudioSampleReader::open(const AssetTrack &track, int sampleRate)
{
    auto decoder = StreamDecoder::open(track);
    if (!decoder.hasValue())
        return decoder.error();
    std::unique_ptr<AudioSampleReader> reader(new AudioSampleReader);
    reader->m_decoder = std::move(decoder.value());
    reader->m_sampleRate = sampleRate;
    if (track.timeRange.isValid())
        reader->m_declaredEnd = std::max<int64_t>(0, std::llround(track.timeRange.end().seconds() * sampleRate));
    return reader;
}

bool AudioSampleReader::ensureResampler(const AVFrame *frame)
{
    if (!m_resampler) {
        const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        m_resampler = AudioResampler::forFrame(frame, mono, AV_SAMPLE_FMT_S16, m_sampleRate);
    }
    return bool(m_resampler);
}

int64_t AudioSampleReader::offsetOf(const AVFrame *frame)
{
    const int64_t wanted = std::llround(m_decoder->secondsOf(frame) * m_sampleRate) - m_skippedJump;
    const int64_t next = m_position + swr_get_delay(m_resampler.get(), m_sampleRate);
    const int64_t offset = wanted - next;
    if (std::abs(offset) <= std::llround(placementTolerance * m_sampleRate))
        return 0;
    if (offset < 0)
        return offset;
    int64_t room = std::llround(longestGap * m_sampleRate);
    if (m_declaredEnd > 0)
        room = std::min(room, std::max<int64_t>(0, m_declaredEnd - next));
    // What the gap can't hold is left out for good, so the frames after it follow on.
    if (offset > room)
        m_skippedJump += offset - room;
    return std::min(offset, room);
}

// Resamples the next decoded frame into the pending samples, after the silence that puts it
// at its time; at the end of the stream, what the resampler still holds. False when nothing
// more will come.
bool AudioSampleReader::decodeMore()
{
    if (m_exhausted)
        return false;
    m_pending.erase(m_pending.begin(), m_pending.begin() + qsizetype(m_pendingStart));
    m_pendingStart = 0;
    const AVFrame *frame = m_decoder->nextFrame();
    if (frame && !ensureResampler(frame))
        frame = nullptr;
    if (!frame)
        m_exhausted = true;
    if (!m_resampler)
        return false;
    const int64_t offset = frame ? offsetOf(frame) : 0;
    if (offset > 0) {
        m_silence += offset;
        m_position += offset;
    }
    const int inputCount = frame ? frame->nb_samples : 0;
    const int capacity = std::max(swr_get_out_samples(m_resampler.get(), inputCount), 1);
    const size_t before = m_pending.size();
    m_pending.resize(before + size_t(capacity));
    uint8_t *output = reinterpret_cast<uint8_t *>(m_pending.data() + before);
    const int produced = std::max(0, swr_convert(m_resampler.get(), &output, capacity,
                                                 frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr,
                                                 inputCount));
    m_pending.resize(before + size_t(produced));
    // Sound that overlaps what was already given (or lies before the file's start) is dropped.
    const int dropped = int(std::min<int64_t>(offset < 0 ? -offset : 0, produced));
    m_pending.erase(m_pending.begin() + qsizetype(before), m_pending.begin() + qsizetype(before) + dropped);
    m_position += produced - dropped;
    return true;
}

int AudioSampleReader::read(std::vector<int16_t> &samples, int count)
{
    int appended = 0;
    while (appended < count) {
        if (m_silence == 0 && m_pendingStart == m_pending.size() && !decodeMore())
            break;
        if (m_silence > 0) {
            const int quiet = int(std::min<int64_t>(m_silence, count - appended));
            samples.insert(samples.end(), size_t(quiet), int16_t(0));
            m_silence -= quiet;
            appended += quiet;
            continue;
        }
        const int available = int(m_pending.size() - m_pendingStart);
        const int taken = std::min(available, count - appended);
        samples.insert(samples.end(), m_pending.begin() + qsizetype(m_pendingStart),
                       m_pending.begin() + qsizetype(m_pendingStart) + taken);
        m_pendingStart += size_t(taken);
        appended += taken;
    }
    return appended;
}
