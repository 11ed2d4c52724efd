/*
 * Checks the checkerboard's cell arithmetic first and the painted result last. Counts and grey
 * cells are worked out from an area's size alone, so the first test needs no painter. The last one
 * fills those same cells into a small image and reads single pixels back. Cells are 16 units wide
 * and high, and a cell is grey where row plus column is even.
 */
#include "Utils/CheckerboardPattern.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestCheckerboardPattern : public QObject
{
    Q_OBJECT
private slots:
    void countsCells_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("greyPerRow");
        // 100 / 16 = 6.25 gives 7 columns and 40 / 16 = 2.5 gives 3 rows. Row 0 has grey at
        // columns 0, 2, 4 and 6, row 1 at 1, 3 and 5.
        QTest::newRow("100 x 40") << QSizeF(100, 40) << 7 << 3 << QList<int>{4, 3, 4};
        QTest::newRow("16 x 16 is one cell") << QSizeF(16, 16) << 1 << 1 << QList<int>{1};
        QTest::newRow("a sliver past a cell starts another") << QSizeF(16.5, 32) << 2 << 2 << QList<int>{1, 1};
        QTest::newRow("no height draws nothing") << QSizeF(100, 0) << 7 << 0 << QList<int>{};
        // The rows are still counted from the height alone, yet without columns there is no cell
        // to draw.
        QTest::newRow("no width draws nothing") << QSizeF(0, 40) << 0 << 3 << QList<int>{};
    }
    void countsCells()
    {
        QFETCH(QSizeF, area);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QList<int>, greyPerRow);
        QCOMPARE(CheckerboardPattern::columns(area.width()), columns);
        QCOMPARE(CheckerboardPattern::rows(area.height()), rows);

        QList<int> counted;
        for (const QRectF &cell : CheckerboardPattern::greyCells(area)) {
            // Cells at the right and bottom edges keep the full size too, even where they reach
            // past the area.
            QCOMPARE(cell.size(), QSizeF(16, 16));
            const int r = int(cell.y() / 16);
            const int c = int(cell.x() / 16);
            QVERIFY2((r + c) % 2 == 0, qPrintable(QStringLiteral("grey cell at row %1, column %2").arg(r).arg(c)));
            // Grows the list up to the cell's row, so the count does not depend on the order in
            // which cells arrive.
            while (counted.size() <= r)
                counted.append(0);
            ++counted[r];
        }
        QCOMPARE(counted, greyPerRow);
    }

    void greyIsWhiteLevelPointNineTwo()
    {
        const QColor grey = CheckerboardPattern::grey();
        // 0.92 * 255 = 234.6, which rounds to 235.
        QCOMPARE(grey.red(), 235);
        QCOMPARE(grey.green(), 235);
        QCOMPARE(grey.blue(), 235);
        QCOMPARE(grey.alpha(), 255);
    }

    // The last column and row are cut off at the edges, not squeezed.
    void paintedCellsKeepTheirSizeAtTheEdges()
    {
        QImage image(100, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const QRectF &cell : CheckerboardPattern::greyCells(QSizeF(image.size())))
            painter.fillRect(cell, CheckerboardPattern::grey());
        painter.end();
        QCOMPARE(image.pixelColor(0, 0), CheckerboardPattern::grey());
        QCOMPARE(image.pixelColor(16, 0), QColor(Qt::white));
        // Column 6 spans x 96 to 112, so only its first 4 pixels fall inside the image.
        QCOMPARE(image.pixelColor(99, 0), CheckerboardPattern::grey()); // column 6, cut at 100
        QCOMPARE(image.pixelColor(99, 39), CheckerboardPattern::grey()); // row 2, column 6
        // Column 5 ends at x = 96, and 2 + 5 is odd, so the white fill must still show here.
        QCOMPARE(image.pixelColor(95, 39), QColor(Qt::white)); // row 2, column 5
    }
};

QTEST_GUILESS_MAIN(TestCheckerboardPattern)
#include "tst_CheckerboardPattern.moc"
