/*
 * Translates Qt's image transformations into EXIF-numbered orientations and applies them to pixels
 * in both directions. upright() turns a stored bitmap for viewing, and stored() undoes that, so a
 * result computed on the upright image can be laid over the original pixels.
 */
#include "ImageOrientation.h"

#include <opencv2/core.hpp>

namespace ImageOrientations {

ImageOrientation fromTransformation(QImageIOHandler::Transformations transformation)
{
    // Qt's value is a set of flags, so the combined cases are matched as whole integers; no
    // transformation falls to the default.
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return ImageOrientation::upMirrored;
    case QImageIOHandler::TransformationRotate180:
        return ImageOrientation::down;
    case QImageIOHandler::TransformationFlip:
        return ImageOrientation::downMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return ImageOrientation::leftMirrored;
    case QImageIOHandler::TransformationRotate90:
        return ImageOrientation::right;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return ImageOrientation::rightMirrored;
    case QImageIOHandler::TransformationRotate270:
        return ImageOrientation::left;
    default:
        return ImageOrientation::up;
    }
}

bool swapsSides(ImageOrientation orientation)
{
    // Relies on the enum's numbering: 5 to 8 include a quarter turn, so a 640 x 480 bitmap with
    // orientation 6 is shown as 480 x 640.
    return int(orientation) >= int(ImageOrientation::leftMirrored);
}

cv::Mat upright(const cv::Mat &stored, ImageOrientation orientation)
{
    cv::Mat turned;
    switch (orientation) {
    case ImageOrientation::up:
        // Shares its pixels with the argument, so writing to the result changes the source; the
        // other cases fill a new matrix.
        return stored;
    case ImageOrientation::upMirrored:
        cv::flip(stored, turned, 1);
        break;
    case ImageOrientation::down:
        cv::rotate(stored, turned, cv::ROTATE_180);
        break;
    case ImageOrientation::downMirrored:
        cv::flip(stored, turned, 0);
        break;
    case ImageOrientation::leftMirrored:
        cv::transpose(stored, turned);
        break;
    case ImageOrientation::right:
        cv::rotate(stored, turned, cv::ROTATE_90_CLOCKWISE);
        break;
    // Rows ABC, DEF become DA, EB, FC after the turn and FC, EB, DA after the flip.
    case ImageOrientation::rightMirrored:
        // The transverse: a quarter turn clockwise, then upside down.
        cv::rotate(stored, turned, cv::ROTATE_90_CLOCKWISE);
        cv::flip(turned, turned, 0);
        break;
    case ImageOrientation::left:
        cv::rotate(stored, turned, cv::ROTATE_90_COUNTERCLOCKWISE);
        break;
    }
    return turned;
}

// The two plain quarter turns need the opposite rotation, since repeating them would add up to a
// half turn. The parameter hides the function upright, hence the qualified call below.
cv::Mat stored(const cv::Mat &upright, ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::right: {
        cv::Mat turned;
        cv::rotate(upright, turned, cv::ROTATE_90_COUNTERCLOCKWISE);
        return turned;
    }
    case ImageOrientation::left: {
        cv::Mat turned;
        cv::rotate(upright, turned, cv::ROTATE_90_CLOCKWISE);
        return turned;
    }
    default:
        // Every other turn is its own inverse.
        return ImageOrientations::upright(upright, orientation);
    }
}

}
