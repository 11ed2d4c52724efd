/*
 * Draws a recipe's rectangle into a straight-alpha bitmap. createImage insists on a whole-pixel
 * rect, then goes by the recipe's kind: plain transparency, a bitmap painted through QPainter, or
 * a photo whose alpha is multiplied by a mask. The blend resamples the mask to the rect's grid,
 * then works row by row, no row depending on another, so the rows can be split over threads.
 * Unsupported recipes and failed allocations give no image.
 */
#include "RenderContext.h"

#include <QPainter>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Accepts rounding noise up to 1e-6; a width of 99.5 rounds to 100, is off by 0.5 and is refused.
std::optional<QRect> wholePixels(const QRectF &rect)
{
    const QRect whole(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
    if (whole.isEmpty() || std::abs(whole.x() - rect.x()) > 1e-6 || std::abs(whole.y() - rect.y()) > 1e-6
        || std::abs(whole.width() - rect.width()) > 1e-6 || std::abs(whole.height() - rect.height()) > 1e-6)
        return std::nullopt;
    return whole;
}

// QTransform orders its types by complexity, so identity, translation and scaling pass. The sign
// test refuses mirroring and half turns, whose diagonal entries are negative.
bool scalesOnly(const QTransform &transform)
{
    return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0;
}

// x * y / 255, rounded, for bytes.
inline uint mulDiv255(uint x, uint y)
{
    // Rounds without dividing: 200 * 100 makes t = 20128, then (20128 + 78) >> 8 = 78, as 20000 /
    // 255 = 78.4.
    const uint t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The mask resampled onto the rect's pixel grid, one byte per pixel. Only the mask is
// scaled; a mask that exactly covers the rect takes cv::resize's fast path.
cv::Mat scaledMask(const QImage &maskBitmap, const QTransform &placement, const QRect &rect)
{
    const QImage gray = maskBitmap.format() == QImage::Format_Grayscale8
        ? maskBitmap : maskBitmap.convertToFormat(QImage::Format_Grayscale8);
    // Wraps the QImage's memory without copying, so gray has to outlive source. The stride is
    // passed because QImage pads its rows.
    const cv::Mat source(gray.height(), gray.width(), CV_8UC1, const_cast<uchar *>(gray.constBits()),
                         size_t(gray.bytesPerLine()));
    cv::Mat scaled;
    const QRectF covered = placement.mapRect(QRectF(QPointF(0, 0), QSizeF(gray.size())));
    if (std::abs(covered.x() - rect.x()) < 1e-6 && std::abs(covered.y() - rect.y()) < 1e-6
        && std::abs(covered.width() - rect.width()) < 1e-6 && std::abs(covered.height() - rect.height()) < 1e-6) {
        cv::resize(source, scaled, cv::Size(rect.width(), rect.height()), 0, 0, cv::INTER_LINEAR);
        return scaled;
    }
    // Pixel centres map to pixel centres: X + 0.5 = sx * (u + 0.5) + dx.
    const double sx = placement.m11(), sy = placement.m22();
    // With sx = 2 and the mask's left edge on the rect's, mask column 0 lands at 0.5 * 2 - 0.5 =
    // 0.5, midway between the two rect columns it covers. Without the half-pixel terms the mask
    // would sit shifted against the photo.
    const cv::Matx23d toRect(sx, 0, placement.dx() - rect.x() + 0.5 * sx - 0.5,
                             0, sy, placement.dy() - rect.y() + 0.5 * sy - 0.5);
    cv::warpAffine(source, scaled, toRect, cv::Size(rect.width(), rect.height()), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, cv::Scalar(0));
    return scaled;
}

// In parallel the body runs several times at once on disjoint ranges, so it must write only to its
// own rows. 1080 rows ask for 16 stripes, fewer than 128 for one.
template<typename Body>
void forEachRow(int rows, bool parallel, Body body)
{
    if (!parallel) {
        body(cv::Range(0, rows));
        return;
    }
    cv::parallel_for_(cv::Range(0, rows), body, std::max(1, rows / 64));
}

}

RenderContext::RenderContext() = default;
RenderContext::RenderContext(Options options) : m_options(options) {}

std::optional<QImage> RenderContext::createImage(const FilterImage &image, const QRectF &rect) const
{
    const auto whole = wholePixels(rect);
    if (!whole)
        return std::nullopt;
    switch (image.kind()) {
    case FilterImage::Kind::empty: {
        QImage transparent(whole->size(), QImage::Format_ARGB32);
        if (transparent.isNull())
            return std::nullopt;
        transparent.fill(Qt::transparent);
        return transparent;
    }
    case FilterImage::Kind::bitmap:
        return renderBitmap(image, *whole);
    case FilterImage::Kind::blendWithMask:
        return renderBlend(image, *whole);
    }
    return std::nullopt;
}

std::optional<QImage> RenderContext::renderBitmap(const FilterImage &image, const QRect &rect) const
{
    QImage canvas(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return std::nullopt;
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The recipe's transform applies first, then the shift to the canvas origin: for a rect at
    // (10, 20), a point placed at (15, 20) is drawn at (5, 0).
    painter.setTransform(image.transform() * QTransform::fromTranslate(-rect.x(), -rect.y()));
    painter.drawImage(QPointF(0, 0), image.bitmap());
    painter.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

std::optional<QImage> RenderContext::renderBlend(const FilterImage &blend, const QRect &rect) const
{
    const FilterImage photo = blend.blendImage();
    const FilterImage mask = blend.blendMask();
    // Over an empty background the blend comes down to scaling the photo's alpha by the mask. An
    // untransformed photo lets rect coordinates serve directly as photo pixel coordinates below.
    if (!blend.transform().isIdentity() || blend.blendBackground().kind() != FilterImage::Kind::empty
        || photo.kind() != FilterImage::Kind::bitmap || !photo.transform().isIdentity()
        || mask.kind() != FilterImage::Kind::bitmap || !scalesOnly(mask.transform()) || mask.bitmap().isNull())
        return std::nullopt;

    // The photo is read in place; only formats the loop cannot read are converted (grey and
    // palette photos are read through a colour table, as fast as colour ones).
    QImage pixels = photo.bitmap();
    const QImage::Format format = pixels.format();
    const bool gray = format == QImage::Format_Grayscale8;
    const bool indexed = format == QImage::Format_Indexed8;
    if (!gray && !indexed && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    const bool opaque = pixels.format() == QImage::Format_RGB32 || gray;
    const bool premultiplied = pixels.format() == QImage::Format_ARGB32_Premultiplied;
    // Entries a short palette does not fill stay 0, so an index past its end reads as transparent.
    std::vector<QRgb> table(256, 0);
    if (gray) {
        for (uint k = 0; k < 256; ++k)
            table[k] = qRgb(int(k), int(k), int(k));
    } else if (indexed) {
        const QList<QRgb> colours = pixels.colorTable();
        std::copy_n(colours.cbegin(), std::min<qsizetype>(256, colours.size()), table.begin());
    }

    QImage output(rect.size(), QImage::Format_ARGB32);
    if (output.isNull())
        return std::nullopt;
    const cv::Mat weights = scaledMask(mask.bitmap(), mask.transform(), rect);
    const QRect inside = rect.intersected(pixels.rect());

    // Columns of the rect that fall on the photo; the rest stays transparent.
    const int firstColumn = std::clamp(inside.left() - rect.x(), 0, rect.width());
    // QRect::right() is the last column inside, hence the + 1. A rect at x = -5, 100 wide, over a
    // photo 60 wide gives columns 5 to 64.
    const int endColumn = std::clamp(inside.right() + 1 - rect.x(), firstColumn, rect.width());

    forEachRow(rect.height(), !m_options.useSoftwareRenderer, [&](const cv::Range &rows) {
        for (int row = rows.start; row < rows.end; ++row) {
            // output has a single owner, so scanLine does not detach and the threads share one
            // buffer.
            auto *out = reinterpret_cast<QRgb *>(output.scanLine(row));
            const int y = rect.y() + row;
            if (inside.isEmpty() || y < inside.top() || y > inside.bottom()) {
                std::fill(out, out + rect.width(), QRgb(0));
                continue;
            }
            std::fill(out, out + firstColumn, QRgb(0));
            std::fill(out + endColumn, out + rect.width(), QRgb(0));
            const uchar *bytes = pixels.constScanLine(y) + rect.x();
            const QRgb *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y)) + rect.x();
            const uchar *weight = weights.ptr<uchar>(row);
            for (int column = firstColumn; column < endColumn; ++column) {
                QRgb pixel = gray || indexed ? table[bytes[column]] : in[column];
                // The output holds straight alpha; colours left multiplied would show too dark
                // where the photo is translucent.
                if (premultiplied)
                    pixel = qUnpremultiply(pixel);
                const uint alpha = opaque ? weight[column] : mulDiv255(qAlpha(pixel), weight[column]);
                out[column] = alpha ? ((pixel & 0x00ffffffu) | (alpha << 24)) : 0;
            }
        }
    });
    return output;
}
