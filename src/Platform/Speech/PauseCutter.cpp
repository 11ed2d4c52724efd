/*
 * Picks a cut by summing energy over short frames, sliding a window across them and cutting in the
 * middle of the quietest one. The constructor turns seconds into the sample counts that
 * pieceLength() works with. isSilent() is a separate test on sample peaks and needs no instance.
 */
#include "Platform/Speech/PauseCutter.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Energy is judged over 10 ms frames, a pause over 20 of them.
constexpr int framesPerSecond = 100;
constexpr size_t pauseFrames = 20;
// About -50 dBFS.
constexpr int silenceLevel = 100;
}

// The longest length is raised to leave at least one full window after the shortest, so the first
// sum in pieceLength() stays inside the energy list.
PauseCutter::PauseCutter(int sampleRate, double shortestPieceSeconds, double longestPieceSeconds)
    : m_frame(size_t(sampleRate / framesPerSecond)),
      m_shortest(size_t(shortestPieceSeconds * sampleRate)),
      m_longest(std::max(m_shortest + m_frame * pauseFrames, size_t(longestPieceSeconds * sampleRate)))
{
}

size_t PauseCutter::pieceLength(const std::vector<int16_t> &samples, bool isAtEnd) const
{
    if (samples.size() <= m_longest)
        return isAtEnd ? samples.size() : 0;

    const size_t frameCount = m_longest / m_frame;
    std::vector<double> energy(frameCount);
    for (size_t f = 0; f < frameCount; ++f) {
        double sum = 0;
        for (size_t i = f * m_frame; i < (f + 1) * m_frame; ++i)
            sum += double(samples[i]) * samples[i];
        energy[f] = sum;
    }
    // The quietest window of pauseFrames frames that starts after the shortest length.
    const size_t firstFrame = m_shortest / m_frame;
    double window = 0;
    for (size_t f = firstFrame; f < firstFrame + pauseFrames; ++f)
        window += energy[f];
    double quietest = window;
    size_t quietestStart = firstFrame;
    for (size_t f = firstFrame + 1; f + pauseFrames <= frameCount; ++f) {
        window += energy[f + pauseFrames - 1] - energy[f - 1];
        // Strictly less, so the earliest of equally quiet windows wins.
        if (window < quietest) {
            quietest = window;
            quietestStart = f;
        }
    }
    // Mid-window, with quiet on both sides: at 16000 Hz a window starting at frame 100 gives (100
    // + 10) * 160 = 17600 samples.
    return (quietestStart + pauseFrames / 2) * m_frame;
}

bool PauseCutter::isSilent(const int16_t *samples, size_t count)
{
    return std::all_of(samples, samples + count, [](int16_t s) { return std::abs(int(s)) < silenceLevel; });
}
