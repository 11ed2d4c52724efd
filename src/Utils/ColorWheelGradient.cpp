#include "Utils/ColorWheelGradient.h"

QList<QString> ColorWheelGradient::sweepColorNames()
{
    return {QStringLiteral("red"),  QStringLiteral("yellow"), QStringLiteral("green"),
            QStringLiteral("cyan"), QStringLiteral("blue"),   QStringLiteral("purple"),
            QStringLiteral("red")};
}

QList<ColorWheelGradient::Stop> ColorWheelGradient::counterClockwiseStops()
{
    const QList<QString> names = sweepColorNames();
    const qsizetype last = names.size() - 1;
    QList<Stop> stops;
    // A clockwise angle a is the counter-clockwise angle 360 - a, so the colour at sweep
    // fraction k / last sits at position 1 - k / last.
    for (qsizetype k = last; k >= 0; --k)
        stops.append({1.0 - double(k) / double(last), names[k]});
    return stops;
}
