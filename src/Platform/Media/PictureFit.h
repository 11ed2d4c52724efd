#pragma once

#include <QRect>
#include <QSize>

namespace PictureFit {
// Where a picture of `pictureSize` (display size, pixel aspect applied) goes in a frame of
// `frameSize`: as large as fits with its aspect kept, centred, on even pixels for 4:2:0.
QRect fittedRect(QSize pictureSize, QSize frameSize);
}
