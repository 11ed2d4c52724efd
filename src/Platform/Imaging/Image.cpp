/*
 * Measures a picture in display points, with any scale not above zero replaced by 1 so that size()
 * can divide by it. A 200 by 100 bitmap at scale 2, turned left, measures 50 by 100.
 */
#include "Image.h"

Image::Image(QImage bitmap, double scale, Orientation orientation)
    : m_bitmap(std::move(bitmap)), m_scale(scale > 0 ? scale : 1.0), m_orientation(orientation)
{
}

QSizeF Image::size() const
{
    QSizeF points(m_bitmap.width() / m_scale, m_bitmap.height() / m_scale);
    switch (m_orientation) {
    case Orientation::left:
    case Orientation::right:
    case Orientation::leftMirrored:
    case Orientation::rightMirrored:
        return points.transposed();
    default:
        return points;
    }
}
