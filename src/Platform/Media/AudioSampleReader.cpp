#include "Platform/Media/AudioSampleReader.h"

#include "Platform/Media/AudioResampler.h"

#include <algorithm>

Result<std::unique_ptr<AudioSampleReader>> AudioSampleReader::open(const AssetTrack &track, int sampleRate)
{
    auto decoder = StreamDecoder::open(track);
    if (!decoder.hasValue())
        return decoder.error();
    std::unique_ptr<AudioSampleReader> reader(new AudioSampleReader);
    reader->m_decoder = std::move(decoder.value());
    reader->m_sampleRate = sampleRate;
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

// Resamples the next decoded frame into the pending samples; at the end of the stream,
// what the resampler still holds. False when nothing more will come.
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
    const int inputCount = frame ? frame->nb_samples : 0;
    const int capacity = std::max(swr_get_out_samples(m_resampler.get(), inputCount), 1);
    const size_t before = m_pending.size();
    m_pending.resize(before + size_t(capacity));
    uint8_t *output = reinterpret_cast<uint8_t *>(m_pending.data() + before);
    const int produced = swr_convert(m_resampler.get(), &output, capacity,
                                     frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr, inputCount);
    m_pending.resize(before + size_t(std::max(produced, 0)));
    return true;
}

int AudioSampleReader::read(std::vector<int16_t> &samples, int count)
{
    int appended = 0;
    while (appended < count) {
        if (m_pendingStart == m_pending.size() && !decodeMore())
            break;
        const int available = int(m_pending.size() - m_pendingStart);
        const int taken = std::min(available, count - appended);
        samples.insert(samples.end(), m_pending.begin() + qsizetype(m_pendingStart),
                       m_pending.begin() + qsizetype(m_pendingStart) + taken);
        m_pendingStart += size_t(taken);
        appended += taken;
    }
    return appended;
}
