#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the colour grading studio shows beyond the grading itself: the looks offered, the
// curves panel's fixed picture and the colour wheels' gradient. Points and lines are
// maps of plain numbers ({x, y}; {x1, y1, x2, y2}); colours are semantic colour names.
class ColorGradingStudioQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ColorGradingStudio)
    QML_SINGLETON
    Q_PROPERTY(QStringList looks READ looks CONSTANT)
    Q_PROPERTY(double curvesCanvasSide READ curvesCanvasSide CONSTANT)
    Q_PROPERTY(QVariantList curveGridLines READ curveGridLines CONSTANT)
    // start, control1, control2 and end of the one cubic Bézier segment.
    Q_PROPERTY(QVariantMap curve READ curve CONSTANT)
    // {position, colorName} in position order, for a counter-clockwise conical gradient.
    Q_PROPERTY(QVariantList wheelGradientStops READ wheelGradientStops CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static ColorGradingStudioQml *create(QQmlEngine *, QJSEngine *) { return new ColorGradingStudioQml; }

    // "None", "Cinema Teal", "Warm Golden", "Vintage 35mm", "Monochrome", "Cyberpunk".
    static QStringList looks();
    double curvesCanvasSide() const;
    QVariantList curveGridLines() const;
    QVariantMap curve() const;
    QVariantList wheelGradientStops() const;

    Q_INVOKABLE QString channelColorName(int channel) const;
    // A point of the curve, for tests that look at the drawing.
    Q_INVOKABLE QVariantMap pointOnCurve(double t) const;

private:
    ColorGradingStudioQml() = default;
};
