/*
 * Fits a render size into a preset's box by one common scale, turning the box for portrait, then
 * rounds each side down to even.
 */
#include "Platform/Media/ExportPreset.h"

#include <algorithm>
#include <cmath>

namespace ExportPresets {

QSize maximumSize(ExportPreset preset)
{
    return preset == ExportPreset::preset3840x2160 ? QSize(3840, 2160) : QSize(1920, 1080);
}

QSize outputSize(QSize renderSize, ExportPreset preset)
{
    if (renderSize.isEmpty())
        return {};
    QSize box = maximumSize(preset);
    if (renderSize.height() > renderSize.width())
        box.transpose();
    // Under the smaller preset, 4000 x 3000 gives 0.36, the height's ratio, and so 1440 x 1080.
    const double scale = std::min({1.0, double(box.width()) / renderSize.width(), double(box.height()) / renderSize.height()});
    // H.264 in 4:2:0 needs even sides.
    const auto even = [](double side) { return std::max(2, int(std::floor(side / 2 + 1e-9)) * 2); };
    return QSize(even(renderSize.width() * scale), even(renderSize.height() * scale));
}

}
