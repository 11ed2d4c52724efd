#pragma once

#include <QtGlobal>

// A point or length of media time: a whole count of 1/timescale seconds, so that sums of
// clip times stay exact. A timescale of 0 marks an invalid time.
struct MediaTime
{
    qint64 value = 0;
    qint32 timescale = 0;

    // Clip times use 600, the frame duration 60.
    static constexpr qint32 clipTimescale = 600;

    constexpr MediaTime() = default;
    constexpr MediaTime(qint64 value, qint32 timescale) : value(value), timescale(timescale) {}

    static constexpr MediaTime zero() { return MediaTime(0, 1); }
    static constexpr MediaTime invalid() { return MediaTime(); }
    // The nearest whole count of 1/timescale s; invalid for a non-finite number of seconds or
    // one whose count does not fit in 64 bits.
    static MediaTime fromSeconds(double seconds, qint32 timescale);

    constexpr bool isValid() const { return timescale > 0; }
    double seconds() const { return isValid() ? double(value) / timescale : 0.0; }
    // The same instant in another timescale, rounded to the nearest count.
    MediaTime convertedTo(qint32 newTimescale) const;

    // Exact: the result's timescale is the least common multiple of both (the finer of the two,
    // rounded, when that multiple needs more than 32 bits). Invalid in, invalid out; a result
    // beyond 64 bits is invalid too.
    friend MediaTime operator+(MediaTime a, MediaTime b);
    friend MediaTime operator-(MediaTime a, MediaTime b);
    friend bool operator==(MediaTime a, MediaTime b);
    friend bool operator<(MediaTime a, MediaTime b);
    friend bool operator<=(MediaTime a, MediaTime b) { return !(b < a); }
    friend bool operator>(MediaTime a, MediaTime b) { return b < a; }
    friend bool operator>=(MediaTime a, MediaTime b) { return !(a < b); }
};

// A stretch of media time.
struct MediaTimeRange
{
    MediaTime start;
    MediaTime duration;

    MediaTime end() const { return start + duration; }
    bool isValid() const { return start.isValid() && duration.isValid(); }
    bool contains(MediaTime time) const { return start <= time && time < end(); }
    friend bool operator==(const MediaTimeRange &, const MediaTimeRange &) = default;
};
