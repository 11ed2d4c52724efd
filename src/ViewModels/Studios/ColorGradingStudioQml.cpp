/*
 * Turns the curve geometry of CurvesCanvasGeometry and the stops of ColorWheelGradient into lists
 * and maps that QML can read. It holds no state, and each getter converts afresh. The map keys
 * written here are the names QML has to use, so renaming one breaks its readers without a compile
 * error.
 */
#include "ViewModels/Studios/ColorGradingStudioQml.h"

#include "Utils/ColorWheelGradient.h"
#include "Utils/CurvesCanvasGeometry.h"

namespace {

QVariantMap pointValue(QPointF point)
{
    return {{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
}

} // namespace

QStringList ColorGradingStudioQml::looks()
{
    return {QStringLiteral("None"),         QStringLiteral("Cinema Teal"), QStringLiteral("Warm Golden"),
            QStringLiteral("Vintage 35mm"), QStringLiteral("Monochrome"),  QStringLiteral("Cyberpunk")};
}

double ColorGradingStudioQml::curvesCanvasSide() const
{
    return CurvesCanvasGeometry::side;
}

QVariantList ColorGradingStudioQml::curveGridLines() const
{
    QVariantList lines;
    for (const QLineF &line : CurvesCanvasGeometry::gridLines()) {
        lines.append(QVariantMap{{QStringLiteral("x1"), line.x1()},
                                 {QStringLiteral("y1"), line.y1()},
                                 {QStringLiteral("x2"), line.x2()},
                                 {QStringLiteral("y2"), line.y2()}});
    }
    return lines;
}

// As with any cubic Bézier, the curve passes through start and end, while the two control points
// only set its direction and bend.
QVariantMap ColorGradingStudioQml::curve() const
{
    const CurvesCanvasGeometry::CubicBezier c = CurvesCanvasGeometry::curve();
    return {{QStringLiteral("start"), pointValue(c.start)},
            {QStringLiteral("control1"), pointValue(c.control1)},
            {QStringLiteral("control2"), pointValue(c.control2)},
            {QStringLiteral("end"), pointValue(c.end)}};
}

// Stops keep the order and positions they come with; nothing is sorted or mirrored here, so they
// suit only a gradient that runs counter-clockwise.
QVariantList ColorGradingStudioQml::wheelGradientStops() const
{
    QVariantList stops;
    for (const ColorWheelGradient::Stop &stop : ColorWheelGradient::counterClockwiseStops()) {
        stops.append(QVariantMap{{QStringLiteral("position"), stop.position},
                                 {QStringLiteral("colorName"), stop.colorName}});
    }
    return stops;
}

// The channel number is passed on as given; CurvesCanvasGeometry decides what each number means.
QString ColorGradingStudioQml::channelColorName(int channel) const
{
    return CurvesCanvasGeometry::channelColorName(channel);
}

QVariantMap ColorGradingStudioQml::pointOnCurve(double t) const
{
    return pointValue(CurvesCanvasGeometry::pointOnCurve(t));
}
