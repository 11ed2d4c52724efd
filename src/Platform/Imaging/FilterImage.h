#pragma once

#include <QImage>
#include <QRectF>
#include <QTransform>
#include <memory>

// A picture as the filters see it: a recipe, not pixels. It is a bitmap placed by a
// transform, the empty image (transparent everywhere, without bounds) or the output of
// a filter over other recipes. Nothing is computed until a RenderContext renders it, so
// transforming a recipe never touches pixels.
class FilterImage
{
public:
    enum class Kind { empty, bitmap, blendWithMask };

    // The empty image.
    FilterImage();
    // A bitmap with its top-left pixel at the origin; the bitmap is shared, not copied.
    explicit FilterImage(const QImage &bitmap);

    static FilterImage emptyImage() { return FilterImage(); }
    static FilterImage blendWithMask(const FilterImage &image, const FilterImage &background,
                                     const FilterImage &mask);

    Kind kind() const;
    // Where the recipe has pixels; infinite for the empty image, the photo's for a blend.
    QRectF extent() const;
    // The same recipe placed through an extra transform (applied after the current one).
    FilterImage applyingTransform(const QTransform &transform) const;

    // For a bitmap recipe: the bitmap and the transform that places it; for a blend, the
    // transform applied to its output.
    const QImage &bitmap() const;
    QTransform transform() const;
    // For a blend: its three inputs.
    FilterImage blendImage() const;
    FilterImage blendBackground() const;
    FilterImage blendMask() const;

private:
    struct Node;
    explicit FilterImage(std::shared_ptr<const Node> node);
    std::shared_ptr<const Node> m_node;
};
