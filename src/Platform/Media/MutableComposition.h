#pragma once

#include "Platform/Media/CompositionTrack.h"

#include <memory>
#include <vector>

// A composition being built: at most one video and one audio track, each holding source ranges.
class MutableComposition
{
public:
    // Asks the composition to choose the track's id.
    static constexpr int invalidTrackID = 0;

    MutableComposition() = default;
    MutableComposition(const MutableComposition &other);
    MutableComposition &operator=(const MutableComposition &other);

    // A new empty track; none when the composition already has a track of that kind or the
    // preferred id is taken. The track belongs to the composition.
    CompositionTrack *addMutableTrack(MediaType type, int preferredTrackID = invalidTrackID);

    // The track of that kind, or none.
    const CompositionTrack *track(MediaType type) const;
    const CompositionTrack *trackWithID(int trackID) const;
    // The end of the longest track.
    MediaTime duration() const;

private:
    std::vector<std::unique_ptr<CompositionTrack>> m_tracks;
};
