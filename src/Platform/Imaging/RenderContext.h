#pragma once

#include "FilterImage.h"

#include <QImage>
#include <QRectF>
#include <optional>

// Turns filter recipes into bitmaps. Rendering runs on the CPU; unless the software
// renderer is asked for, rows are spread over OpenCV's worker threads. A context holds no
// per-render state, so one context serves several threads at once.
class RenderContext
{
public:
    struct Options
    {
        // True renders on the calling thread only.
        bool useSoftwareRenderer = false;
    };

    RenderContext();
    explicit RenderContext(Options options);

    Options options() const { return m_options; }

    // A bitmap of rect's size (whole pixels) in Format_ARGB32, straight alpha; none when
    // the rect is empty or not whole pixels, or the recipe is not one this renderer draws
    // (a blend over anything but the empty image, a transformed blend output, a photo
    // that is not at the origin unscaled, a mask transform that rotates or shears).
    std::optional<QImage> createImage(const FilterImage &image, const QRectF &rect) const;

private:
    std::optional<QImage> renderBitmap(const FilterImage &image, const QRect &rect) const;
    std::optional<QImage> renderBlend(const FilterImage &blend, const QRect &rect) const;

    Options m_options;
};
