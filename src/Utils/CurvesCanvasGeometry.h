#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

// The picture of the colour grading studio's curves panel, in the square's own
// coordinates (x to the right, y downward, 0 to 280 on both axes). The picture is fixed:
// it reads nothing from the grading, and only the curve's colour follows the channel.
class CurvesCanvasGeometry
{
public:
    CurvesCanvasGeometry() = delete;

    static constexpr double side = 280;

    struct CubicBezier
    {
        QPointF start;
        QPointF control1;
        QPointF control2;
        QPointF end;
    };

    // The six grid lines in drawing order: x = 70, y = 70, x = 140, y = 140, x = 210, y = 210,
    // each across the whole square.
    static QList<QLineF> gridLines();
    // The one curve: from the bottom-left corner to the top-right one.
    static CubicBezier curve();
    // The curve's point at parameter t (0 start, 1 end).
    static QPointF pointOnCurve(double t);
    // The semantic colour name of a channel's curve: "white" for RGB (0) and for any
    // number that is no channel, else "red", "green" or "blue" for 1 to 3.
    static QString channelColorName(int channel);
};
