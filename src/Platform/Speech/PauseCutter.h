#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decides where a long recording is cut into pieces for the recogniser: each piece ends at
// the quietest stretch between its shortest and longest length, so cuts fall in the
// pauses between words, and no more than the longest piece is ever held.
class PauseCutter
{
public:
    PauseCutter(int sampleRate, double shortestPieceSeconds, double longestPieceSeconds);

    size_t longestPiece() const { return m_longest; }
    // How many of `samples` (which begin at a piece's start) make the next piece; 0 while
    // more are needed. At the end of the sound, everything left is one piece once it fits.
    size_t pieceLength(const std::vector<int16_t> &samples, bool isAtEnd) const;
    // True when a stretch holds nothing louder than a faint hiss; it is not worth decoding.
    static bool isSilent(const int16_t *samples, size_t count);

private:
    size_t m_frame;
    size_t m_shortest;
    size_t m_longest;
};
