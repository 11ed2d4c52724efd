/*
 * Pins the numbers behind two fixed drawings, so that a change to a coordinate, a colour name or
 * their order fails here. Grid and curve live in a square of 280 units with y growing downwards.
 * The curve is checked through its control points and through points computed on it, the wheel
 * through its clockwise colour names and the reversed stops made from them.
 */
#include "Utils/ColorWheelGradient.h"
#include "Utils/CurvesCanvasGeometry.h"

#include <QtTest>

// The fixed pictures of the colour grading studio: the curves panel's grid and curve, and
// the colour wheels' gradient.
class TestCurvesCanvasGeometry : public QObject
{
    Q_OBJECT
private slots:
    void gridIsSixFullLinesInDrawingOrder()
    {
        // Lists compare element by element, so the order counts as well: the vertical and the
        // horizontal line at each quarter of 280, that is at 70, 140 and 210.
        const QList<QLineF> expected{
            QLineF(70, 0, 70, 280),   QLineF(0, 70, 280, 70),   QLineF(140, 0, 140, 280),
            QLineF(0, 140, 280, 140), QLineF(210, 0, 210, 280), QLineF(0, 210, 280, 210),
        };
        QCOMPARE(CurvesCanvasGeometry::gridLines(), expected);
    }

    void curveRunsFromBottomLeftToTopRight()
    {
        const CurvesCanvasGeometry::CubicBezier curve = CurvesCanvasGeometry::curve();
        // The start has the larger y because y grows downwards: (0, 280) is the bottom left
        // corner.
        QCOMPARE(curve.start, QPointF(0, 280));
        QCOMPARE(curve.control1, QPointF(90, 200));
        QCOMPARE(curve.control2, QPointF(190, 80));
        QCOMPARE(curve.end, QPointF(280, 0));
        // The parameter runs from 0 to 1, and its ends must meet the curve's end points.
        QCOMPARE(CurvesCanvasGeometry::pointOnCurve(0), curve.start);
        QCOMPARE(CurvesCanvasGeometry::pointOnCurve(1), curve.end);
        // (0 + 3 * 90 + 3 * 190 + 280) / 8 and (280 + 3 * 200 + 3 * 80 + 0) / 8.
        QCOMPARE(CurvesCanvasGeometry::pointOnCurve(0.5), QPointF(140, 140));
        // t = 0.25: 27/64, 27/64, 9/64, 1/64 of the four points.
        QCOMPARE(CurvesCanvasGeometry::pointOnCurve(0.25), QPointF((27 * 90 + 9 * 190 + 280) / 64.0,
                                                                   (27 * 280 + 27 * 200 + 9 * 80) / 64.0));
    }

    void channelColours_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("colorName");

        QTest::newRow("RGB") << 0 << "white";
        QTest::newRow("red") << 1 << "red";
        QTest::newRow("green") << 2 << "green";
        QTest::newRow("blue") << 3 << "blue";
        // A channel outside 0 to 3, on either side, falls back to the name that channel 0 has.
        QTest::newRow("past the last channel") << 4 << "white";
        QTest::newRow("negative") << -1 << "white";
    }

    void channelColours()
    {
        QFETCH(int, channel);
        QFETCH(QString, colorName);
        QCOMPARE(CurvesCanvasGeometry::channelColorName(channel), colorName);
    }

    void wheelSweepsClockwiseThroughSixColoursEvenly()
    {
        // Red stands at both ends, so six equal steps need seven names and the circle closes
        // without a seam.
        const QList<QString> sweep{"red", "yellow", "green", "cyan", "blue", "purple", "red"};
        QCOMPARE(ColorWheelGradient::sweepColorNames(), sweep);

        // Qt's conical gradient runs counter-clockwise, so yellow, a sixth of the way
        // clockwise, sits five sixths of the way round.
        const QList<ColorWheelGradient::Stop> stops = ColorWheelGradient::counterClockwiseStops();
        QCOMPARE(stops.size(), 7);
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QCOMPARE(stops[i].position, double(i) / 6.0);
            // The stops are the sweep read backwards: i = 5 sits at 5/6 and takes sweep[7 - 1 -
            // 5], which is yellow.
            QCOMPARE(stops[i].colorName, sweep[sweep.size() - 1 - i]);
        }
    }
};

QTEST_APPLESS_MAIN(TestCurvesCanvasGeometry)
#include "tst_CurvesCanvasGeometry.moc"
