/*
 * Loads the test photos, converts images and fractional boxes for OpenCV, and measures or displays
 * masks. Boxes are given as fractions so that one box fits a photo at any scale. The pixel loops
 * first convert to a known format, because they read the raw bytes of each line.
 */
#include "TestPhotos.h"

#include <QDir>
#include <QPainter>

namespace TestPhotos {

QString path(const QString &fileName)
{
    return QDir(QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/photos")).filePath(fileName);
}

QImage load(const QString &fileName)
{
    return QImage(path(fileName)).convertToFormat(QImage::Format_RGB32);
}

cv::Mat rgbOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The Mat first only borrows the QImage's bytes, which are freed on return, so the clone is
    // essential. The line length is passed because QImage pads lines to 4 bytes: 101 RGB pixels
    // take 304 bytes, not 303.
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()), size_t(rgb.bytesPerLine()))
        .clone();
}

cv::Rect pixelsOf(const QRectF &f, const QSize &size)
{
    // Fractions of a pixel are cut off, and the box is not clipped to the image.
    return cv::Rect(int(f.x() * size.width()), int(f.y() * size.height()), int(f.width() * size.width()),
                    int(f.height() * size.height()));
}

double meanCoverage(const QImage &image, const QRectF &fractionBox)
{
    const QRect box = QRectF(fractionBox.x() * image.width(), fractionBox.y() * image.height(),
                             fractionBox.width() * image.width(), fractionBox.height() * image.height())
                          .toRect()
                          .intersected(image.rect());
    // -1 tells a box that misses the image from one with no coverage, which gives 0.
    if (box.isEmpty())
        return -1;
    const bool gray = image.format() == QImage::Format_Grayscale8;
    // An image without an alpha channel becomes opaque here and so measures 1.
    const QImage pixels = gray ? image : image.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uchar *line = pixels.constScanLine(y);
        for (int x = box.left(); x <= box.right(); ++x)
            sum += gray ? line[x] : qAlpha(reinterpret_cast<const QRgb *>(line)[x]);
    }
    return sum / (255.0 * box.width() * box.height());
}

QString writeOverCheckerboard(const QImage &photo, const QImage &mask, const QString &name)
{
    QImage cutout = photo.convertToFormat(QImage::Format_ARGB32);
    // The mask is stretched to the photo's size, whatever its proportions.
    const QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8).scaled(cutout.size());
    for (int y = 0; y < cutout.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(cutout.scanLine(y));
        const uchar *weight = alpha.constScanLine(y);
        for (int x = 0; x < cutout.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | (uint(weight[x]) << 24);
    }
    QImage board(cutout.size(), QImage::Format_RGB32);
    QPainter painter(&board);
    // A photo 960 pixels wide gets squares of 20; below 384 they stay at 8.
    const int cell = std::max(8, cutout.width() / 48);
    for (int y = 0; y < board.height(); y += cell)
        for (int x = 0; x < board.width(); x += cell)
            painter.fillRect(x, y, cell, cell, ((x / cell + y / cell) % 2) ? QColor(0xcc, 0xcc, 0xcc) : Qt::white);
    painter.drawImage(0, 0, cutout);
    painter.end();
    const QDir folder(QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/cutouts"));
    folder.mkpath(QStringLiteral("."));
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    board.save(file);
    return file;
}

}
