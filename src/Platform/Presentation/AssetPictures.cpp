/*
 * Paints two pictures with QPainter, deriving their coordinates from the size asked for. paint()
 * uses naturalSize() both as the default size and as the test for a known name, sets up a
 * transparent image and an optional corner clip, then calls the routine for that picture. A new
 * picture needs an entry in names(), a size in naturalSize() and a branch in paint(), whose else
 * case draws the banner.
 */
#include "Platform/Presentation/AssetPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

const QString kIcon = QStringLiteral("icon_512");
const QString kHeroBanner = QStringLiteral("img_home_hero_banner");

// The same continuous corner as the screens' rounded rectangles: a superellipse that
// starts bending about 1.53 radii from each corner.
QPainterPath continuousRoundedRect(const QRectF &rect, double radius)
{
    // The radius must be positive, since squeeze divides by a multiple of it; paint() calls this
    // only when it is.
    QPainterPath path;
    const double half = std::min(rect.width(), rect.height()) / 2;
    const double reach = 1.528 * radius;
    const double extent = std::min(reach, half);
    // Squeeze tells how much of the wanted bend fits into half the shorter side. In a 100 by 100
    // square, radius 20 reaches 30.56, fits whole and gives exponent 3.09. Radius 50 would reach
    // 76.4 but is cut to 50, so squeeze is about 0.654, blend 0 and exponent 2, a plain circle.
    const double squeeze = extent / reach;
    const double blend = std::clamp((squeeze - 0.655) / (1 - 0.655), 0.0, 1.0);
    const double exponent = 2 + 1.09 * blend;
    const int steps = 24;
    // Each corner has a centre, the signs that point outwards from it, and a sweep direction. The
    // corners run clockwise from the top right, and the direction alternates so that each one
    // starts where the straight edge from the previous one arrives; otherwise the outline would
    // cross itself.
    struct Corner { double cx, cy, sx, sy; bool forward; };
    const Corner corners[] = {
        {rect.right() - extent, rect.top() + extent, 1, -1, true},
        {rect.right() - extent, rect.bottom() - extent, 1, 1, false},
        {rect.left() + extent, rect.bottom() - extent, -1, 1, true},
        {rect.left() + extent, rect.top() + extent, -1, -1, false},
    };
    bool first = true;
    for (const Corner &c : corners) {
        for (int i = 0; i <= steps; ++i) {
            const double t = c.forward ? double(i) / steps : 1 - double(i) / steps;
            const double angle = t * M_PI / 2;
            // With these powers of sine and cosine, x and y satisfy x^n + y^n = extent^n for n =
            // exponent. At t = 0 the point lies on the top or bottom edge, at t = 1 on the left or
            // right edge.
            const double x = std::pow(std::sin(angle), 2 / exponent) * extent;
            const double y = std::pow(std::cos(angle), 2 / exponent) * extent;
            const QPointF point(c.cx + c.sx * x, c.cy + c.sy * y);
            if (first) {
                path.moveTo(point);
                first = false;
            } else {
                // The first lineTo() of each later corner also draws the straight edge leading to
                // it.
                path.lineTo(point);
            }
        }
    }
    path.closeSubpath();
    return path;
}

// The app mark: a play triangle inside a ring with a tail, a "Q" that plays, in white
// on the brand blue.
void paintIcon(QPainter &p, const QSizeF &size)
{
    // Ring, tail and triangle are measured by the shorter side, so the mark keeps its shape when
    // the area is not square; the background still fills all of it.
    const double s = std::min(size.width(), size.height());
    QLinearGradient background(0, 0, size.width(), size.height());
    background.setColorAt(0, QColor::fromRgbF(0.0, 0.518, 1.0));
    background.setColorAt(1, QColor(0x00, 0x40, 0x8C));
    p.fillRect(QRectF(QPointF(0, 0), size), background);

    QRadialGradient glow(QPointF(size.width() * 0.3, size.height() * 0.22), s * 0.7);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(QPointF(0, 0), size), glow);

    const QPointF centre(size.width() / 2, size.height() / 2 - s * 0.02);
    const double ringRadius = s * 0.27;
    QPen ring(Qt::white, s * 0.085, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ringRadius, ringRadius);
    // The tail starts within the ring's stroke, about 0.88 radii from the centre (0.62 times the
    // root of 2), and ends outside it at about 1.67, so the two join without a gap.
    p.drawLine(centre + QPointF(ringRadius * 0.62, ringRadius * 0.62),
               centre + QPointF(ringRadius * 1.18, ringRadius * 1.18));

    QPainterPath play;
    const double h = ringRadius * 0.95;
    play.moveTo(centre + QPointF(-h * 0.38, -h * 0.5));
    play.lineTo(centre + QPointF(h * 0.52, 0));
    play.lineTo(centre + QPointF(-h * 0.38, h * 0.5));
    play.closeSubpath();
    // The thin pen with round joins softens the corners of the filled triangle.
    p.setPen(QPen(Qt::white, s * 0.02, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(play);
}

// A calm lake at sunset below layered hills: enough colour and edges for the photo
// tools to show what they do.
void paintHeroBanner(QPainter &p, const QSizeF &size)
{
    // Layers are painted from back to front: sky, sun, hills, water, reflection. Changing the
    // order would change what covers what.
    const double w = size.width(), h = size.height();
    const double horizon = h * 0.62;

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(0x1E, 0x3A, 0x8A));
    sky.setColorAt(0.45, QColor(0x7C, 0x3A, 0xED));
    sky.setColorAt(0.8, QColor(0xEC, 0x48, 0x99));
    sky.setColorAt(1, QColor(0xFB, 0x92, 0x3C));
    p.fillRect(QRectF(0, 0, w, horizon), sky);

    const QPointF sun(w * 0.62, horizon - h * 0.08);
    QRadialGradient sunGlow(sun, h * 0.3);
    sunGlow.setColorAt(0, QColor(255, 236, 179, 230));
    sunGlow.setColorAt(0.25, QColor(255, 200, 120, 120));
    sunGlow.setColorAt(1, QColor(255, 160, 100, 0));
    p.fillRect(QRectF(0, 0, w, horizon), sunGlow);
    // No pen stays set for the hills and the reflection too, which would otherwise get outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 214));
    p.drawEllipse(sun, h * 0.07, h * 0.07);

    // The three wave weights add up to 1, so a ridge stays within amplitude of base. At height
    // 1500 the horizon is 930, and the farthest ridge has base 750 and amplitude 135, which keeps
    // it between 615 and 885.
    auto hills = [&](double base, double amplitude, double phase, const QColor &colour) {
        QPainterPath path;
        path.moveTo(0, horizon);
        const int steps = 48;
        for (int i = 0; i <= steps; ++i) {
            const double x = w * i / steps;
            const double u = double(i) / steps;
            const double y = base - amplitude * (0.55 * std::sin(u * 5.3 + phase)
                                                 + 0.3 * std::sin(u * 11.7 + phase * 2)
                                                 + 0.15 * std::sin(u * 23.1 + phase * 3));
            path.lineTo(x, y);
        }
        path.lineTo(w, horizon);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    // Farthest first, so nearer and darker hills cover those behind; the differing phases keep the
    // ridges from running parallel.
    hills(horizon - h * 0.12, h * 0.09, 0.4, QColor(0x6D, 0x28, 0x8C));
    hills(horizon - h * 0.06, h * 0.07, 2.1, QColor(0x43, 0x1A, 0x6B));
    hills(horizon - h * 0.015, h * 0.04, 4.0, QColor(0x24, 0x10, 0x45));

    QLinearGradient water(0, horizon, 0, h);
    water.setColorAt(0, QColor(0xF4, 0x72, 0x8F));
    water.setColorAt(0.3, QColor(0x7C, 0x3A, 0xED));
    water.setColorAt(1, QColor(0x0F, 0x17, 0x2A));
    // Painted after the hills, so it also covers any part of the front ridge that dips below the
    // horizon.
    p.fillRect(QRectF(0, horizon, w, h - horizon), water);

    // The sun's broken reflection.
    p.setBrush(QColor(255, 236, 200, 150));
    // The strips narrow with distance from the horizon: at width 1200 the half width falls from
    // 108 to 31.2, and the last strip starts at 0.92 of the height.
    for (int i = 0; i < 9; ++i) {
        const double y = horizon + h * 0.02 + i * h * 0.035;
        const double half = w * (0.09 - i * 0.008);
        p.drawRoundedRect(QRectF(sun.x() - half, y, 2 * half, h * 0.008), h * 0.004, h * 0.004);
    }
}

} // namespace

QStringList AssetPictures::names()
{
    return {kIcon, kHeroBanner};
}

QSize AssetPictures::naturalSize(const QString &name)
{
    if (name == kIcon)
        return {512, 512};
    if (name == kHeroBanner)
        return {1200, 1500};
    // An empty size marks an unknown name; paint() and AssetImageProvider both test for it.
    return {};
}

QImage AssetPictures::paint(const QString &name, QSize size, double cornerRadius)
{
    const QSize natural = naturalSize(name);
    if (natural.isEmpty())
        return {};
    // One side of zero or less is enough to make the size empty, and then both sides are replaced.
    if (size.isEmpty())
        size = natural;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and those outside the corner clip are never
    // painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (cornerRadius > 0)
        p.setClipPath(continuousRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), cornerRadius));
    // Paint in the picture's own proportions, scaled to fill the asked size.
    if (name == kIcon)
        paintIcon(p, QSizeF(size));
    else
        paintHeroBanner(p, QSizeF(size));
    return image;
}
