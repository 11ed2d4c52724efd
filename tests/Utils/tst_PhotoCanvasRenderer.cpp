/*
 * Checks how a photo is placed on the canvas and how strokes drawn there are carried back into its
 * pixels. The fitted rectangle keeps the picture's proportions inside a padding of 16 on each
 * side. Rendering takes such a rectangle as the place where the picture was shown, and maps the
 * strokes from canvas points to picture pixels.
 */
#include "Utils/PhotoCanvasRenderer.h"

#include <QtTest>

class TestPhotoCanvasRenderer : public QObject
{
    Q_OBJECT
private slots:
    void fitsThePictureInsideThePadding_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("fitted");
        // The padding leaves 390 - 32 = 358 by 600 - 32 = 568. At 4:5 the full width needs a
        // height of 358 * 1.25 = 447.5, and the rest is split above and below.
        QTest::newRow("tall area: full width, centred down")
            << QSizeF(390, 600) << QSizeF(1200, 1500) << QRectF(16, 16 + (568 - 447.5) / 2, 358, 447.5);
        // Here the height of 300 - 32 = 268 is the limit, giving a width of 268 * 0.8 = 214.4 out
        // of 968.
        QTest::newRow("wide area: full height, centred across")
            << QSizeF(1000, 300) << QSizeF(1200, 1500) << QRectF(16 + (968 - 214.4) / 2, 16, 214.4, 268);
        // 30 - 32 is negative, so the result must be empty rather than a rectangle of negative
        // width.
        QTest::newRow("no room inside the padding") << QSizeF(30, 600) << QSizeF(1200, 1500) << QRectF();
        QTest::newRow("no picture") << QSizeF(390, 600) << QSizeF() << QRectF();
    }
    void fitsThePictureInsideThePadding()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, fitted);
        const QRectF rect = PhotoCanvasRenderer::fittedRect(area, picture);
        // An empty result is compared by its emptiness alone; its position carries no meaning.
        QCOMPARE(rect.isEmpty(), fitted.isEmpty());
        if (!fitted.isEmpty()) {
            QCOMPARE(rect.x(), fitted.x());
            QCOMPARE(rect.y(), fitted.y());
            QCOMPARE(rect.width(), fitted.width());
            QCOMPARE(rect.height(), fitted.height());
        }
    }

    // A picture of 100 x 50 pixels shown at (10, 20) as 200 x 100 points: half a pixel a
    // point. A stroke across the canvas at y = 70, 10 points wide, lands on the picture's
    // rows 22.5 to 27.5, over its whole width and no further.
    void strokesLandWhereTheCanvasShowedThem()
    {
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 255));
        BrushStroke stroke;
        // The points lie beyond the picture on both sides, so the stroke's ends cannot leave a gap
        // at the first or last column.
        stroke.points = {{-50, 70}, {400, 70}};
        stroke.color = QColor(255, 0, 0);
        stroke.lineWidth = 10;
        const QImage photo = PhotoCanvasRenderer::render(picture, {stroke}, QRectF(10, 20, 200, 100));
        QCOMPARE(photo.size(), QSize(100, 50));
        for (const int x : {0, 50, 99}) {
            // Rows 22 and 27 are only half covered and may blend, so the test reads rows that lie
            // wholly inside or outside the band.
            QCOMPARE(photo.pixelColor(x, 23), QColor(255, 0, 0));
            QCOMPARE(photo.pixelColor(x, 26), QColor(255, 0, 0));
            QCOMPARE(photo.pixelColor(x, 21), QColor(0, 0, 255));
            QCOMPARE(photo.pixelColor(x, 28), QColor(0, 0, 255));
        }
    }

    void noStrokesGiveThePictureUnchanged()
    {
        QImage picture(30, 20, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(10, 200, 30));
        // The canvas shows the picture at twice its size, but that scale must not resample the
        // pixels.
        QCOMPARE(PhotoCanvasRenderer::render(picture, {}, QRectF(0, 0, 60, 40)), picture);
    }
};

QTEST_GUILESS_MAIN(TestPhotoCanvasRenderer)
#include "tst_PhotoCanvasRenderer.moc"
