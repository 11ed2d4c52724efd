/*
 * Checks that an Image with each of eight orientations yields an upright bitmap of the right size
 * with its stored first pixel in the right corner.
 */
#include "Platform/Imaging/Image.h"

#include <QtTest>

namespace {

// 3 x 2 with a marked top-left pixel: the mark shows where the stored origin ends up.
QImage marked()
{
    // The sides differ so that a quarter turn shows in the size.
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    bitmap.setPixelColor(0, 0, Qt::red);
    return bitmap;
}

}

class TestImageOrientation : public QObject
{
    Q_OBJECT
private slots:
    // Size and corner together differ in every row, so no two orientations can be confused. For
    // "right", a stored pixel (x, y) moves to (height - 1 - y, x), which takes (0, 0) to (1, 0) in
    // a 2 x 3 result.
    void uprightBitmapFollowsTheOrientation_data()
    {
        QTest::addColumn<Image::Orientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("mark");
        QTest::newRow("up") << Image::Orientation::up << QSize(3, 2) << QPoint(0, 0);
        QTest::newRow("down") << Image::Orientation::down << QSize(3, 2) << QPoint(2, 1);
        QTest::newRow("right: a quarter turn clockwise") << Image::Orientation::right << QSize(2, 3) << QPoint(1, 0);
        QTest::newRow("left: a quarter turn anticlockwise") << Image::Orientation::left << QSize(2, 3) << QPoint(0, 2);
        QTest::newRow("up mirrored") << Image::Orientation::upMirrored << QSize(3, 2) << QPoint(2, 0);
        QTest::newRow("down mirrored") << Image::Orientation::downMirrored << QSize(3, 2) << QPoint(0, 1);
        QTest::newRow("left mirrored: transposed") << Image::Orientation::leftMirrored << QSize(2, 3) << QPoint(0, 0);
        QTest::newRow("right mirrored") << Image::Orientation::rightMirrored << QSize(2, 3) << QPoint(1, 2);
    }
    void uprightBitmapFollowsTheOrientation()
    {
        QFETCH(Image::Orientation, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, mark);
        const Image image(marked(), 1.0, orientation);
        const QImage upright = image.uprightBitmap();
        QCOMPARE(upright.size(), size);
        // At scale 1.0 the image's own size must already be the turned one.
        QCOMPARE(QSizeF(upright.size()), image.size());
        QCOMPARE(upright.pixelColor(mark), QColor(Qt::red));
    }
};

QTEST_GUILESS_MAIN(TestImageOrientation)
#include "tst_ImageOrientation.moc"
