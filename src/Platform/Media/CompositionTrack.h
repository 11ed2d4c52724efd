#pragma once

#include "Platform/Media/CompositionSegment.h"
#include "Platform/Media/MediaType.h"
#include "Utils/ErrorValue.h"

#include <QList>
#include <optional>

// One track of a composition: source ranges in playing order, possibly with gaps.
class CompositionTrack
{
public:
    CompositionTrack(int trackID, MediaType mediaType) : m_trackID(trackID), m_mediaType(mediaType) {}

    int trackID() const { return m_trackID; }
    MediaType mediaType() const { return m_mediaType; }
    const QList<CompositionSegment> &segments() const { return m_segments; }
    bool isEmpty() const { return m_segments.isEmpty(); }
    // The end of the last segment; zero when empty.
    MediaTime duration() const;

    // Places `range` of `sourceTrack` at `at`. Whatever lay at or after `at` moves later by the
    // range's duration. The range must start inside the source track and have a positive
    // length; a range running past the source's end keeps its length (the export holds the last
    // picture and plays silence there). On failure the track is left as it was.
    std::optional<ErrorValue> insertTimeRange(const MediaTimeRange &range, const AssetTrack &sourceTrack, MediaTime at);

private:
    int m_trackID;
    MediaType m_mediaType;
    QList<CompositionSegment> m_segments;
};
