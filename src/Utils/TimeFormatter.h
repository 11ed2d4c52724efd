#pragma once

#include <QString>

// The two time texts of the screens: the timeline's clock and a project row's duration.
// Both truncate toward zero and keep the sign on every field, so -1.5 s reads 00:-1.-50.
class TimeFormatter
{
public:
    TimeFormatter() = delete;

    // Minutes, seconds and hundredths: 61.25 gives "01:01.25"; minutes never wrap into hours.
    static QString formatSeconds(double seconds);
    // Minutes and seconds: 15.2 gives "00:15".
    static QString formatShort(double seconds);

    // Truncation toward zero that never overflows: NaN gives 0 and values beyond the
    // signed 64-bit range stick to its ends, so a broken duration shows as a big number
    // instead of stopping the app.
    static qint64 truncatedToInt64(double value);
};
