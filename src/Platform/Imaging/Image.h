#pragma once

#include <QImage>
#include <QMetaType>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// A still picture as the app hands it around: a bitmap (which may be absent), the number
// of bitmap pixels per display point, and the way the bitmap is turned for display.
// The bitmap is implicitly shared, so copies of an Image are cheap and two copies made
// from one another share one bitmap (same cacheKey).
class Image
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QImage bitmap READ bitmap)
    Q_PROPERTY(bool hasBitmap READ hasBitmap)
    Q_PROPERTY(double scale READ scale)
    Q_PROPERTY(Orientation orientation READ orientation)
    Q_PROPERTY(QSizeF size READ size)

public:
    // How the stored bitmap is turned to show it upright.
    enum class Orientation { up, down, left, right, upMirrored, downMirrored, leftMirrored, rightMirrored };
    Q_ENUM(Orientation)

    // An image without a bitmap.
    Image() = default;
    // A null QImage gives an image without a bitmap.
    explicit Image(QImage bitmap, double scale = 1.0, Orientation orientation = Orientation::up);

    bool hasBitmap() const { return !m_bitmap.isNull(); }
    const QImage &bitmap() const { return m_bitmap; }
    double scale() const { return m_scale; }
    Orientation orientation() const { return m_orientation; }
    // The displayed size in points: the bitmap's size divided by the scale, with width
    // and height exchanged for the quarter-turned orientations.
    QSizeF size() const;
    // The bitmap turned (and mirrored) the way the orientation says, to show it upright.
    // The bitmap itself, shared, for the up orientation.
    QImage uprightBitmap() const;

    // Same bitmap (shared, not merely equal pixels), scale and orientation.
    friend bool operator==(const Image &a, const Image &b)
    {
        return a.m_bitmap.cacheKey() == b.m_bitmap.cacheKey() && a.m_scale == b.m_scale
            && a.m_orientation == b.m_orientation;
    }

private:
    QImage m_bitmap;
    double m_scale = 1.0;
    Orientation m_orientation = Orientation::up;
};

Q_DECLARE_METATYPE(Image)
