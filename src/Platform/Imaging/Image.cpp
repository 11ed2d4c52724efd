/*
 * Pairs a bitmap with a scale and an orientation, and derives from them the size in points and the
 * pixels turned upright. The stored bitmap is never changed.
 */
#include "Image.h"

#include <QTransform>

// A scale of zero, below zero or NaN becomes 1.0, so size can divide by it.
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
        // A quarter turn swaps the sides: 300 x 200 pixels at scale 2 are 150 x 100 points,
        // reported here as 100 x 150.
        return points.transposed();
    default:
        return points;
    }
}

QImage Image::uprightBitmap() const
{
    // Mirrored orientations flip left and right first, then turn as their plain forms do.
    const auto turned = [](const QImage &bitmap, double degrees) {
        return bitmap.transformed(QTransform().rotate(degrees));
    };
    switch (m_orientation) {
    case Orientation::up:
        return m_bitmap;
    case Orientation::down:
        return turned(m_bitmap, 180);
    case Orientation::left:
        return turned(m_bitmap, -90);
    case Orientation::right:
        return turned(m_bitmap, 90);
    case Orientation::upMirrored:
        return m_bitmap.mirrored(true, false);
    case Orientation::downMirrored:
        // A top-to-bottom flip equals a left-right flip followed by a half turn.
        return m_bitmap.mirrored(false, true);
    case Orientation::leftMirrored:
        return turned(m_bitmap.mirrored(true, false), -90);
    case Orientation::rightMirrored:
        return turned(m_bitmap.mirrored(true, false), 90);
    }
    return m_bitmap;
}
