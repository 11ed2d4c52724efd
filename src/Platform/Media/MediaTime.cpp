/*
 * Arithmetic and comparison of rational media times, done in integers once a time is built from
 * seconds. Products that may exceed 64 bits go through __int128.
 */
#include "Platform/Media/MediaTime.h"

#include <cmath>
#include <numeric>

MediaTime MediaTime::fromSeconds(double seconds, qint32 timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return invalid();
    return MediaTime(std::llround(seconds * timescale), timescale);
}

MediaTime MediaTime::convertedTo(qint32 newTimescale) const
{
    if (!isValid() || newTimescale <= 0)
        return invalid();
    const __int128 scaled = __int128(value) * newTimescale;
    // Round half away from zero, like llround.
    const __int128 half = timescale / 2;
    // Integer division drops the fraction, so half is added away from zero first: 1/60 s in 90ths
    // is 1.5 and gives 2, and -1/60 s gives -2.
    const __int128 rounded = scaled >= 0 ? (scaled + half) / timescale : (scaled - half) / timescale;
    return MediaTime(qint64(rounded), newTimescale);
}

namespace {
qint32 commonTimescale(qint32 a, qint32 b)
{
    return qint32(std::lcm(qint64(a), qint64(b)));
}
}

MediaTime operator+(MediaTime a, MediaTime b)
{
    if (!a.isValid() || !b.isValid())
        return MediaTime::invalid();
    const qint32 scale = commonTimescale(a.timescale, b.timescale);
    // 300/600 + 1/90 uses timescale 1800: 900 + 20 = 920/1800.
    return MediaTime(a.value * (scale / a.timescale) + b.value * (scale / b.timescale), scale);
}

MediaTime operator-(MediaTime a, MediaTime b)
{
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
