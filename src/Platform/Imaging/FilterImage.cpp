/*
 * Builds image recipes as a graph of immutable nodes held by shared pointers. Copying a recipe, or
 * using it as the input of a blend, shares its node. A transform makes a new node instead, so
 * recipes already built on the old one stay as they were.
 */
#include "FilterImage.h"

#include <limits>

struct FilterImage::Node
{
    Kind kind = Kind::empty;
    QImage bitmap;
    QTransform transform;
    std::shared_ptr<const Node> image;
    std::shared_ptr<const Node> background;
    std::shared_ptr<const Node> mask;
};

namespace {
// bitmap() returns a reference, so kinds without a bitmap need a null image that outlives the
// call.
const QImage &nullBitmap()
{
    static const QImage none;
    return none;
}
}

FilterImage::FilterImage() : m_node(std::make_shared<const Node>()) {}

FilterImage::FilterImage(const QImage &bitmap)
    : m_node(std::make_shared<const Node>(Node{Kind::bitmap, bitmap, {}, {}, {}, {}}))
{
}

FilterImage::FilterImage(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}

FilterImage FilterImage::blendWithMask(const FilterImage &image, const FilterImage &background,
                                       const FilterImage &mask)
{
    return FilterImage(std::make_shared<const Node>(
        Node{Kind::blendWithMask, {}, {}, image.m_node, background.m_node, mask.m_node}));
}

FilterImage::Kind FilterImage::kind() const
{
    return m_node->kind;
}

QRectF FilterImage::extent() const
{
    switch (m_node->kind) {
    case Kind::empty: {
        // Float's largest value held in a double: the right edge, -huge / 2 + huge, stays finite.
        constexpr qreal huge = std::numeric_limits<float>::max();
        return QRectF(-huge / 2, -huge / 2, huge, huge);
    }
    case Kind::bitmap:
        return m_node->transform.mapRect(QRectF(QPointF(0, 0), QSizeF(m_node->bitmap.size())));
    case Kind::blendWithMask:
        // Recurses, so a blend whose photo is itself a blend ends at the innermost photo.
        return FilterImage(m_node->image).extent();
    }
    return {};
}

FilterImage FilterImage::applyingTransform(const QTransform &transform) const
{
    if (m_node->kind == Kind::empty)
        return *this;
    // A bitmap and a filter output alike carry the transform; the renderer refuses a
    // transformed filter output, which the app does not need.
    Node moved = *m_node;
    // Qt applies the left factor first: a scale by 2 followed by a move by 10 sends x = 3 to 16,
    // not 26.
    moved.transform = m_node->transform * transform;
    return FilterImage(std::make_shared<const Node>(std::move(moved)));
}

const QImage &FilterImage::bitmap() const
{
    return m_node->kind == Kind::bitmap ? m_node->bitmap : nullBitmap();
}

QTransform FilterImage::transform() const
{
    return m_node->transform;
}

FilterImage FilterImage::blendImage() const
{
    return m_node->image ? FilterImage(m_node->image) : FilterImage();
}

FilterImage FilterImage::blendBackground() const
{
    return m_node->background ? FilterImage(m_node->background) : FilterImage();
}

FilterImage FilterImage::blendMask() const
{
    return m_node->mask ? FilterImage(m_node->mask) : FilterImage();
}
