/*
 * Computes the centred, even-aligned rectangle for a picture by taking the smaller of the two side
 * ratios as its scale.
 */
#include "Platform/Media/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace PictureFit {

QRect fittedRect(QSize pictureSize, QSize frameSize)
{
    if (pictureSize.isEmpty() || frameSize.isEmpty())
        return {};
    const double scale = std::min(double(frameSize.width()) / pictureSize.width(),
                                  double(frameSize.height()) / pictureSize.height());
    // 1920x1080 in 1080x1920 scales to a height of 607.5, which becomes 608; the clamp stops
    // rounding from passing the frame's edge.
    const auto even = [](double side, int limit) {
        return std::clamp(int(std::lround(side / 2)) * 2, 2, limit - limit % 2);
    };
    const int width = even(pictureSize.width() * scale, frameSize.width());
    const int height = even(pictureSize.height() * scale, frameSize.height());
    // Dividing by 4 and doubling halves the gap to an even offset: 1312 spare rows give a top of
    // 656.
    const int left = (frameSize.width() - width) / 4 * 2;
    const int top = (frameSize.height() - height) / 4 * 2;
    return QRect(left, top, width, height);
}

}
