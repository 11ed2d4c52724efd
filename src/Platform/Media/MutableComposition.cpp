/*
 * Keeps the tracks of a composition and looks them up by kind or id with linear searches.
 * addMutableTrack uses both lookups to keep kinds and ids unique, and copying clones each track so
 * two compositions share none.
 */
#include "Platform/Media/MutableComposition.h"

MutableComposition::MutableComposition(const MutableComposition &other)
{
    *this = other;
}

MutableComposition &MutableComposition::operator=(const MutableComposition &other)
{
    // Clearing first would destroy the source's tracks on self-assignment.
    if (this != &other) {
        m_tracks.clear();
        for (const auto &track : other.m_tracks)
            m_tracks.push_back(std::make_unique<CompositionTrack>(*track));
    }
    return *this;
}

CompositionTrack *MutableComposition::addMutableTrack(MediaType type, int preferredTrackID)
{
    if (track(type) || (preferredTrackID != invalidTrackID && trackWithID(preferredTrackID)) || preferredTrackID < 0)
        return nullptr;
    int trackID = preferredTrackID;
    // Takes the lowest free id from 1: if the video track has 2, the audio track gets 1.
    if (trackID == invalidTrackID) {
        trackID = 1;
        while (trackWithID(trackID))
            ++trackID;
    }
    // Each track has its own allocation, so the returned pointer survives growth of the vector,
    // but not assignment to this composition.
    m_tracks.push_back(std::make_unique<CompositionTrack>(trackID, type));
    return m_tracks.back().get();
}

const CompositionTrack *MutableComposition::track(MediaType type) const
{
    for (const auto &track : m_tracks)
        if (track->mediaType() == type)
            return track.get();
    return nullptr;
}

const CompositionTrack *MutableComposition::trackWithID(int trackID) const
{
    for (const auto &track : m_tracks)
        if (track->trackID() == trackID)
            return track.get();
    return nullptr;
}

MediaTime MutableComposition::duration() const
{
    MediaTime longest = MediaTime::zero();
    for (const auto &track : m_tracks)
        longest = qMax(longest, track->duration());
    return longest;
}
