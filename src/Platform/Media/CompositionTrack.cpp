/*
 * Inserts by ripple: the checks come first, then one pass copies the segments into a new list
 * around the added one, and the member is replaced last, so an early return changes nothing. The
 * list stays sorted and free of overlaps, which is why duration() can read just the last segment.
 */
#include "Platform/Media/CompositionTrack.h"

#include "Platform/Media/MediaErrors.h"

MediaTime CompositionTrack::duration() const
{
    return m_segments.isEmpty() ? MediaTime::zero() : m_segments.last().targetRange().end();
}

std::optional<ErrorValue> CompositionTrack::insertTimeRange(const MediaTimeRange &range, const AssetTrack &sourceTrack, MediaTime at)
{
    if (sourceTrack.mediaType != m_mediaType)
        return MediaErrors::make(MediaErrors::mediaTypeMismatch,
                                 QStringLiteral("The source track is not of this composition track's kind."));
    // The last test covers the shift below: no moved segment can end later than the old duration
    // plus the inserted length.
    if (!range.isValid() || !at.isValid() || range.start < MediaTime::zero() || at < MediaTime::zero()
        || range.duration <= MediaTime::zero() || !range.end().isValid() || !(at + range.duration).isValid()
        || !(duration() + range.duration).isValid())
        return MediaErrors::make(MediaErrors::invalidTimeRange,
                                 QStringLiteral("The part of %1 to insert is not a valid stretch of time.").arg(sourceTrack.filePath));
    if (range.start >= sourceTrack.timeRange.end())
        return MediaErrors::make(MediaErrors::invalidTimeRange,
                                 QStringLiteral("The part of %1 to insert starts at %2 s, after the end of its %3 at %4 s.")
                                     .arg(sourceTrack.filePath, QString::number(range.start.seconds(), 'f', 1),
                                          sourceTrack.mediaType == MediaType::video ? QStringLiteral("video") : QStringLiteral("sound"),
                                          QString::number(sourceTrack.timeRange.end().seconds(), 'f', 1)));

    QList<CompositionSegment> result;
    // An insertion adds at most two entries: the new segment and the second half of one it cuts.
    result.reserve(m_segments.size() + 2);
    bool inserted = false;
    const CompositionSegment added{sourceTrack, range, at};
    for (const CompositionSegment &segment : std::as_const(m_segments)) {
        const MediaTime end = segment.targetRange().end();
        if (end <= at) {
            result.append(segment);
            continue;
        }
        if (segment.at < at) {
            // The insertion point cuts this segment in two.
            CompositionSegment head = segment;
            // For a segment at 2 s playing source 10 to 16 s, inserting 3 s at 4 s leaves a head
            // with source 10 to 12 s at 2 s and a tail with source 12 to 16 s, moved from 4 s to 7
            // s.
            head.sourceRange.duration = at - segment.at;
            CompositionSegment tail = segment;
            tail.sourceRange.start = segment.sourceRange.start + head.sourceRange.duration;
            tail.sourceRange.duration = end - at;
            tail.at = at;
            result.append(head);
            result.append(added);
            inserted = true;
            tail.at = tail.at + range.duration;
            result.append(tail);
            continue;
        }
        // The first segment starting at or after the insertion point goes behind the new one; the
        // flag stops later segments from adding it again.
        if (!inserted) {
            result.append(added);
            inserted = true;
        }
        CompositionSegment moved = segment;
        moved.at = moved.at + range.duration;
        result.append(moved);
    }
    // Reached when the track is empty or every segment ends by the insertion point; a later point
    // leaves a gap.
    if (!inserted)
        result.append(added);
    m_segments = std::move(result);
    return std::nullopt;
}
