#pragma once

#include "Platform/Speech/TranscriptionSegment.h"
#include "Utils/Result.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

struct ps_decoder_s;

// One pocketsphinx decoder over one language's model files. Used on one thread at a time.
class PocketsphinxDecoder
{
public:
    static constexpr int sampleRate = 16000;

    struct ModelFiles
    {
        QString acousticModel;
        QString languageModel;
        QString dictionary;
        bool areReadable() const;
    };

    // Loads the model (about 0.3 s); fails when it can't be read.
    static Result<std::unique_ptr<PocketsphinxDecoder>> open(const ModelFiles &files);
    ~PocketsphinxDecoder();

    // The words of one stretch of 16 kHz mono sound, timed from `offsetSeconds`: the time
    // of the stretch's first sample. Silence, breath and noise marks are left out, and
    // alternate pronunciations are reported as the plain word.
    QList<TranscriptionSegment> decode(const int16_t *samples, size_t count, double offsetSeconds);

private:
    PocketsphinxDecoder() = default;
    ps_decoder_s *m_decoder = nullptr;
};
