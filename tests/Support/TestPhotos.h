#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

// Real photos fetched at test time by the test_photos fixture (see PhotoFixture.cmake).
namespace TestPhotos {

QString path(const QString &fileName);
// The photo as Format_RGB32; a null image if it is missing.
QImage load(const QString &fileName);

// Mean of a Grayscale8 image or of an ARGB32 image's alpha over a box given in fractions
// of the image's size, from 0 (none) to 1 (full).
double meanCoverage(const QImage &image, const QRectF &fractionBox);

// The photo with the mask as its alpha, drawn over a grey checkerboard, for looking at a
// cut-out: written as PNG under the build's tests/cutouts folder; returns the file's path.
QString writeOverCheckerboard(const QImage &photo, const QImage &mask, const QString &name);

}
