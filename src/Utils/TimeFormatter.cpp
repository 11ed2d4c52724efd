/*
 * Formats a number of seconds as clock text by truncating it to a whole 64-bit count and splitting
 * that with integer division and remainder.
 */
#include "Utils/TimeFormatter.h"

#include <cmath>
#include <limits>

qint64 TimeFormatter::truncatedToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; everything below it in magnitude converts safely.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    // Unlike the upper limit, -2^63 itself fits in the type, so only values below it are clamped.
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString TimeFormatter::formatSeconds(double seconds)
{
    // Scaling comes before truncation to keep the fraction: 61.25 becomes 61250 ms, then 1 minute,
    // 1 second and 25 hundredths.
    const qint64 ms = truncatedToInt64(seconds * 1000.0);
    const qint64 minutes = ms / 60000;
    const qint64 secs = (ms / 1000) % 60;
    const qint64 hundredths = (ms % 1000) / 10;
    return QString::asprintf("%02lld:%02lld.%02lld", static_cast<long long>(minutes),
                             static_cast<long long>(secs), static_cast<long long>(hundredths));
}

QString TimeFormatter::formatShort(double seconds)
{
    const qint64 s = truncatedToInt64(seconds);
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(s / 60),
                             static_cast<long long>(s % 60));
}
