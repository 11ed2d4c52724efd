#pragma once

#include <QImageIOHandler>
#include <opencv2/core.hpp>

// How a stored bitmap is turned to show it upright, numbered as the EXIF orientation tag
// (1 upright, 3 upside down, 6 to be turned a quarter clockwise, ...).
enum class ImageOrientation {
    up = 1,
    upMirrored = 2,
    down = 3,
    downMirrored = 4,
    leftMirrored = 5,
    right = 6,
    rightMirrored = 7,
    left = 8,
};

namespace ImageOrientations {

// The orientation a reader found in a file (its EXIF tag), as Qt reports it.
ImageOrientation fromTransformation(QImageIOHandler::Transformations transformation);
// Whether width and height trade places when the bitmap is shown upright.
bool swapsSides(ImageOrientation orientation);
// The stored pixels turned upright, and an upright image turned back to the way it is
// stored. Upright images that need no turn are returned as they are (shared).
cv::Mat upright(const cv::Mat &stored, ImageOrientation orientation);
cv::Mat stored(const cv::Mat &upright, ImageOrientation orientation);

}
