#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <opencv2/core.hpp>

// Real photos fetched at test time by the test_photos fixture (see PhotoFixture.cmake).
namespace TestPhotos {

QString path(const QString &fileName);
// The photo as Format_RGB32; a null image if it is missing.
QImage load(const QString &fileName);

// The image as 8-bit RGB, a copy the models can read.
cv::Mat rgbOf(const QImage &image);
// A box given in fractions of an image's size, in its pixels.
cv::Rect pixelsOf(const QRectF &fractionBox, const QSize &size);

// Mean of a Grayscale8 image or of an ARGB32 image's alpha over a box given in fractions
// of the image's size, from 0 (none) to 1 (full).
double meanCoverage(const QImage &image, const QRectF &fractionBox);

// The photo with the mask as its alpha, drawn over a grey checkerboard, for looking at a
// cut-out: written as PNG under the build's tests/cutouts folder; returns the file's path.
QString writeOverCheckerboard(const QImage &photo, const QImage &mask, const QString &name);

}
