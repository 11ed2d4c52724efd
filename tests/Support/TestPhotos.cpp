/*
 * Finds and loads photos from the test build folder, and measures how much of a region a mask
 * covers.
 */
#include "TestPhotos.h"

#include <QDir>

namespace TestPhotos {

QString path(const QString &fileName)
{
    return QDir(QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/photos")).filePath(fileName);
}

QImage load(const QString &fileName)
{
    return QImage(path(fileName)).convertToFormat(QImage::Format_RGB32);
}

double meanCoverage(const QImage &image, const QRectF &fractionBox)
{
    // On a 200x100 image the box (0.25, 0.25, 0.5, 0.5) becomes 100x50 pixels at (50, 25). Parts
    // outside the image are clipped off.
    const QRect box = QRectF(fractionBox.x() * image.width(), fractionBox.y() * image.height(),
                             fractionBox.width() * image.width(), fractionBox.height() * image.height())
                          .toRect()
                          .intersected(image.rect());
    // -1 lies outside the 0 to 1 range, so an empty box can't pass for zero coverage.
    if (box.isEmpty())
        return -1;
    const bool gray = image.format() == QImage::Format_Grayscale8;
    const QImage pixels = gray ? image : image.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uchar *line = pixels.constScanLine(y);
        for (int x = box.left(); x <= box.right(); ++x)
            sum += gray ? line[x] : qAlpha(reinterpret_cast<const QRgb *>(line)[x]);
    }
    return sum / (255.0 * box.width() * box.height());
}

}
