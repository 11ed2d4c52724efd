#pragma once

#include <QImage>

// One result of an image analysis that yields pixels: for person segmentation, a mask
// of the analysed bitmap's size, over its stored pixels (Format_Grayscale8, 0 background
// up to 255 person).
struct PixelBufferObservation
{
    QImage pixelBuffer;
};
