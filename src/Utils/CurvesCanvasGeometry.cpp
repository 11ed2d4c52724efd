/*
 * Supplies a fixed grid, one fixed cubic curve and a colour name for each channel number; points
 * on the curve are computed from the same control points that are handed out for drawing.
 */
#include "Utils/CurvesCanvasGeometry.h"

QList<QLineF> CurvesCanvasGeometry::gridLines()
{
    QList<QLineF> lines;
    for (double at : {70.0, 140.0, 210.0}) {
        lines.append(QLineF(at, 0, at, side));
        lines.append(QLineF(0, at, side, at));
    }
    return lines;
}

CurvesCanvasGeometry::CubicBezier CurvesCanvasGeometry::curve()
{
    return {QPointF(0, side), QPointF(90, 200), QPointF(190, 80), QPointF(side, 0)};
}

QPointF CurvesCanvasGeometry::pointOnCurve(double t)
{
    const CubicBezier c = curve();
    const double u = 1 - t;
    // The Bernstein weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, which gives
    // (140, 140).
    return u * u * u * c.start + 3 * u * u * t * c.control1 + 3 * u * t * t * c.control2
           + t * t * t * c.end;
}

QString CurvesCanvasGeometry::channelColorName(int channel)
{
    switch (channel) {
    case 1:
        return QStringLiteral("red");
    case 2:
        return QStringLiteral("green");
    case 3:
        return QStringLiteral("blue");
    default:
        return QStringLiteral("white");
    }
}
