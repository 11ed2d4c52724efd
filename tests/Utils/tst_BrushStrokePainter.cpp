/*
 * Paints strokes onto a transparent image and checks single pixels, so the joins, caps, order and
 * opacity of BrushStrokePainter are tested without reference pictures. Where nothing was painted
 * the alpha stays 0, which is how the tests recognise bare canvas. The sample points lie clear of
 * the stroke's edges or whole pixels inside them, so antialiasing doesn't decide the result.
 */
#include "Utils/BrushStrokePainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

BrushStroke strokeThrough(QList<QPointF> points, QColor color = Qt::red, double width = 8)
{
    BrushStroke stroke;
    stroke.points = std::move(points);
    stroke.color = color;
    stroke.lineWidth = width;
    return stroke;
}

QImage painted(QSize size, const QList<BrushStroke> &strokes)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BrushStrokePainter::paint(painter, strokes);
    return image;
}

// Even a faint antialiased trace counts as paint, since any alpha above 0 ends the search.
bool isEmpty(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

}

// QtTest calls a slot once for each row that its namesake ending in _data adds. The names and
// types in QFETCH must match the columns.
class TestBrushStrokePainter : public QObject
{
    Q_OBJECT
private slots:
    // (10, 10), (50, 10), (50, 50) at width 8: two straight segments joined at a square
    // corner, ends cut flat at the first and last points.
    void drawsJoinedStraightSegments_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("covered");
        QTest::newRow("first segment") << QPoint(30, 10) << true;
        QTest::newRow("second segment") << QPoint(50, 30) << true;
        // Width 8 reaches 4 to each side, so the line at y = 10 covers 6 to 14: pixel row 13 is
        // the last one inside.
        QTest::newRow("first segment's edge inside the width") << QPoint(30, 13) << true;
        QTest::newRow("beyond half the width") << QPoint(30, 15) << false;
        // A square or round cap would reach back to x = 6 and cover this pixel.
        QTest::newRow("butt end stops at the first point") << QPoint(8, 10) << false;
        QTest::newRow("butt end stops at the last point") << QPoint(50, 52) << false;
        // The mitre's tip is at (54, 6). A bevel would cut from (50, 6) to (54, 10) and leave this
        // pixel bare.
        QTest::newRow("mitred outer corner") << QPoint(53, 6) << true;
        QTest::newRow("inside the corner") << QPoint(40, 20) << false;
    }
    void drawsJoinedStraightSegments()
    {
        QFETCH(QPoint, pixel);
        QFETCH(bool, covered);
        const QImage image = painted({70, 70}, {strokeThrough({{10, 10}, {50, 10}, {50, 50}}, QColor(255, 0, 0))});
        const QColor color = image.pixelColor(pixel);
        if (covered)
            QCOMPARE(color, QColor(255, 0, 0));
        else
            QCOMPARE(color.alpha(), 0);
    }

    // A corner whose mitre stays within ten widths keeps its tip; a sharper one is bevelled.
    void mitresUpToALimitOfTen_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("covered");
        // 20 degrees: mitre 5.8 widths, tip at (132.7, 46), 23 points past the corner.
        QTest::newRow("20 degrees keeps its tip") << QList<QPointF>{{10, 50}, {110, 50}, {16.03, 84.2}} << QPoint(124, 47) << true;
        // 5.7 degrees: mitre 20 widths, so the corner ends at the bevel.
        QTest::newRow("5.7 degrees is bevelled") << QList<QPointF>{{10, 50}, {110, 50}, {10, 60}} << QPoint(125, 49) << false;
    }
    void mitresUpToALimitOfTen()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QPoint, pixel);
        QFETCH(bool, covered);
        const QImage image = painted({220, 100}, {strokeThrough(points)});
        const int alpha = qAlpha(image.pixel(pixel));
        if (covered)
            QVERIFY2(alpha > 200, qPrintable(QStringLiteral("alpha %1 at the tip").arg(alpha)));
        else
            QCOMPARE(alpha, 0);
    }

    void strokesWithoutLengthDrawNothing_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::newRow("no points") << QList<QPointF>{};
        // A single point would show as a dot with round or square caps.
        QTest::newRow("one point") << QList<QPointF>{{20, 20}};
    }
    void strokesWithoutLengthDrawNothing()
    {
        QFETCH(QList<QPointF>, points);
        QVERIFY(isEmpty(painted({40, 40}, {strokeThrough(points, Qt::red, 12)})));
    }

    void laterStrokesLieOverEarlierOnes()
    {
        const QImage image = painted({40, 40}, {strokeThrough({{0, 20}, {40, 20}}, QColor(255, 0, 0)),
                                                strokeThrough({{20, 0}, {20, 40}}, QColor(0, 0, 255))});
        // The strokes cross at (20, 20), and (5, 20) is outside the blue one, which covers x from
        // 16 to 24. That second check shows that the red stroke was drawn at all.
        QCOMPARE(image.pixelColor(20, 20), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(5, 20), QColor(255, 0, 0));
    }

    void colourKeepsItsOpacity()
    {
        const QImage image = painted({40, 40}, {strokeThrough({{0, 20}, {40, 20}}, QColor(0, 0, 255, 128))});
        // Over a transparent canvas nothing adds to the stroke's alpha, so it must come out as
        // exactly 128.
        QCOMPARE(qAlpha(image.pixel(20, 20)), 128);
    }
};

// Painting onto a QImage without text needs no GUI application, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestBrushStrokePainter)
#include "tst_BrushStrokePainter.moc"
