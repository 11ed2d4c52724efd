#include "Platform/Media/MediaTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {
// The value when it fits in 64 bits; invalid otherwise, as for any time that can't be held.
MediaTime fitted(__int128 value, qint32 timescale)
{
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return MediaTime::invalid();
    return MediaTime(qint64(value), timescale);
}
}

MediaTime MediaTime::fromSeconds(double seconds, qint32 timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return invalid();
    const double counts = std::round(seconds * timescale);
    // 2^63 is the first double past the largest count.
    if (!(std::fabs(counts) < 0x1p63))
        return invalid();
    return MediaTime(qint64(counts), timescale);
}

MediaTime MediaTime::convertedTo(qint32 newTimescale) const
{
    if (!isValid() || newTimescale <= 0)
        return invalid();
    const __int128 scaled = __int128(value) * newTimescale;
    // Round half away from zero, like llround.
    const __int128 half = timescale / 2;
    const __int128 rounded = scaled >= 0 ? (scaled + half) / timescale : (scaled - half) / timescale;
    return fitted(rounded, newTimescale);
}

// Exact in the least common multiple of both timescales when that fits in 32 bits, else
// rounded to the finer of the two; a sum beyond 64 bits is invalid rather than wrapped.
MediaTime operator+(MediaTime a, MediaTime b)
{
    if (!a.isValid() || !b.isValid())
        return MediaTime::invalid();
    const qint64 common = std::lcm(qint64(a.timescale), qint64(b.timescale));
    if (common > std::numeric_limits<qint32>::max()) {
        const qint32 finer = std::max(a.timescale, b.timescale);
        a = a.convertedTo(finer);
        b = b.convertedTo(finer);
        if (!a.isValid() || !b.isValid())
            return MediaTime::invalid();
        return fitted(__int128(a.value) + b.value, finer);
    }
    const qint32 scale = qint32(common);
    return fitted(__int128(a.value) * (scale / a.timescale) + __int128(b.value) * (scale / b.timescale), scale);
}

MediaTime operator-(MediaTime a, MediaTime b)
{
    if (!b.isValid() || b.value == std::numeric_limits<qint64>::min())
        return MediaTime::invalid();
    return a + MediaTime(-b.value, b.timescale);
}

bool operator==(MediaTime a, MediaTime b)
{
    // Two invalid times are equal whatever their values; an invalid one never equals a valid one.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return __int128(a.value) * b.timescale == __int128(b.value) * a.timescale;
}

bool operator<(MediaTime a, MediaTime b)
{
    return __int128(a.value) * b.timescale < __int128(b.value) * a.timescale;
}
