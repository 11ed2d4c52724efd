#pragma once

#include <QList>
#include <QString>

// The colour wheels' conic gradient: red, yellow, green, cyan, blue, purple and back to
// red, evenly spaced, sweeping clockwise on screen from angle 0 (pointing right).
class ColorWheelGradient
{
public:
    ColorWheelGradient() = delete;

    struct Stop
    {
        double position;
        // A semantic colour name ("red", "yellow", ...), so the wheel follows the appearance.
        QString colorName;
        friend bool operator==(const Stop &, const Stop &) = default;
    };

    // The colours in sweep order, first and last both red.
    static QList<QString> sweepColorNames();
    // The same as stops of a gradient whose positions run counter-clockwise from angle 0
    // (Qt's conical gradient), ordered by position: the sweep reversed.
    static QList<Stop> counterClockwiseStops();
};
