#pragma once

#include <QImage>
#include <opencv2/core.hpp>

// Makes a mask follow the edges of the photo it was made for: a guided filter (He, Sun
// and Tang) on the photo's brightness, whose local linear coefficients are worked out at
// the mask's resolution and then applied to every pixel of the full-resolution photo.
// The edge thus follows hair and shoulders at the photo's own sharpness, while the cost
// at full resolution stays one multiply-add per pixel.
class GuidedMaskFilter
{
public:
    // radius: of the box window, in mask pixels; regularisation: how flat an area must be
    // (in brightness variance, 0 to 1) before the mask stops following it.
    GuidedMaskFilter(int radius, double regularisation);

    // mask: CV_32F, 0 to 1; guide: the photo's brightness as CV_32F, 0 to 1, at the
    // mask's size. Both are in the photo's stored orientation. Returns a Grayscale8 mask
    // of the photo's size, or a null image if its pixels could not be made.
    QImage refine(const cv::Mat &mask, const cv::Mat &guide, const QImage &photo) const;

    // The formats the vision layer reads in place, without a full-size conversion (RGB32
    // family, RGB888, RGBA8888 family, grey and palette); and the brightness (0 to 255)
    // of a pixel, with the same weights as the low-resolution guide.
    static bool readsInPlace(QImage::Format format);
    static int brightness(QRgb pixel) { return (77 * qRed(pixel) + 150 * qGreen(pixel) + 29 * qBlue(pixel)) >> 8; }

private:
    int m_radius;
    double m_regularisation;
};
