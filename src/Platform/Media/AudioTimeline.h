#pragma once

#include "Platform/Media/AudioSegmentReader.h"

#include <QList>

// The sound of a composition's audio track, sample after sample: each segment's audio at its
// place, silence in the gaps. A segment whose file cannot be read plays as silence.
class AudioTimeline
{
public:
    AudioTimeline(QList<CompositionSegment> segments, int sampleRate);

    // The next `count` samples of each of the two channels.
    void render(float *const *channels, int count);

private:
    int64_t positionOf(MediaTime time) const;

    QList<CompositionSegment> m_segments;
    int m_sampleRate;
    int64_t m_position = 0;
    qsizetype m_openIndex = -1;
    std::unique_ptr<AudioSegmentReader> m_reader;
};
