#pragma once

#include "Platform/Media/AssetTrack.h"
#include "Platform/Media/MediaTime.h"

// A stretch of a source track placed on a composition track.
struct CompositionSegment
{
    AssetTrack sourceTrack;
    // The part of the source used, on the source file's timeline.
    MediaTimeRange sourceRange;
    // Where that part starts on the composition's timeline.
    MediaTime at;

    MediaTimeRange targetRange() const { return {at, sourceRange.duration}; }
};
