#include "GuidedMaskFilter.h"

#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int coefficientSide = 600;

cv::Mat boxMean(const cv::Mat &image, int radius)
{
    cv::Mat mean;
    cv::boxFilter(image, mean, CV_32F, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), true,
                  cv::BORDER_REFLECT);
    return mean;
}

// Reads one row of the photo as brightness bytes.
class BrightnessReader
{
public:
    explicit BrightnessReader(const QImage &photo) : m_photo(photo)
    {
        if (!GuidedMaskFilter::readsInPlace(photo.format())) {
            m_photo = photo.convertToFormat(QImage::Format_Grayscale8);
        } else if (photo.format() == QImage::Format_Indexed8) {
            const QList<QRgb> colours = photo.colorTable();
            m_palette.fill(0);
            for (int k = 0; k < std::min<int>(256, colours.size()); ++k)
                m_palette[size_t(k)] = uchar(GuidedMaskFilter::brightness(colours[k]));
        }
    }

    bool isNull() const { return m_photo.isNull(); }

    void read(int y, uchar *out) const
    {
        const uchar *line = m_photo.constScanLine(y);
        const int width = m_photo.width();
        switch (m_photo.format()) {
        case QImage::Format_Grayscale8:
            std::copy(line, line + width, out);
            break;
        case QImage::Format_Indexed8:
            for (int x = 0; x < width; ++x)
                out[x] = m_palette[line[x]];
            break;
        case QImage::Format_RGB888:
            for (int x = 0; x < width; ++x, line += 3)
                out[x] = uchar((77 * line[0] + 150 * line[1] + 29 * line[2]) >> 8);
            break;
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied:
            for (int x = 0; x < width; ++x, line += 4)
                out[x] = uchar((77 * line[0] + 150 * line[1] + 29 * line[2]) >> 8);
            break;
        default: {
            const auto *pixels = reinterpret_cast<const QRgb *>(line);
            for (int x = 0; x < width; ++x)
                out[x] = uchar(GuidedMaskFilter::brightness(pixels[x]));
            break;
        }
        }
    }

private:
    QImage m_photo;
    std::array<uchar, 256> m_palette{};
};

}

bool GuidedMaskFilter::readsInPlace(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_Grayscale8:
    case QImage::Format_Indexed8:
        return true;
    default:
        return false;
    }
}

GuidedMaskFilter::GuidedMaskFilter(int radius, double regularisation)
    : m_radius(std::max(1, radius)), m_regularisation(regularisation)
{
}

QImage GuidedMaskFilter::refine(const cv::Mat &fullMask, const cv::Mat &fullGuide, const QImage &photo) const
{
    CV_Assert(fullMask.type() == CV_32F && fullGuide.type() == CV_32F && fullMask.size() == fullGuide.size());
    const BrightnessReader reader(photo);
    QImage refined(photo.size(), QImage::Format_Grayscale8);
    if (reader.isNull() || refined.isNull())
        return QImage();

    // The coefficients are smooth (box averages of box averages): worked out on at most
    // coefficientSide pixels, they cost a quarter as much and look the same.
    cv::Mat guide = fullGuide, mask = fullMask;
    int radius = m_radius;
    while (std::max(guide.cols, guide.rows) > coefficientSide && radius > 1) {
        cv::resize(guide, guide, cv::Size(guide.cols / 2, guide.rows / 2), 0, 0, cv::INTER_AREA);
        cv::resize(mask, mask, cv::Size(mask.cols / 2, mask.rows / 2), 0, 0, cv::INTER_AREA);
        radius = std::max(1, radius / 2);
    }

    // q = a * I + b fitted in every window, then the coefficients averaged.
    const cv::Mat meanI = boxMean(guide, radius);
    const cv::Mat meanP = boxMean(mask, radius);
    const cv::Mat meanIP = boxMean(guide.mul(mask), radius);
    const cv::Mat meanII = boxMean(guide.mul(guide), radius);
    const cv::Mat covariance = meanIP - meanI.mul(meanP);
    const cv::Mat variance = meanII - meanI.mul(meanI);
    cv::Mat a;
    cv::divide(covariance, variance + m_regularisation, a);
    const cv::Mat b = meanP - a.mul(meanI);
    // Brightness is read as bytes at full resolution; a is scaled to take it so.
    const cv::Mat meanA = boxMean(a, radius) / 255.0;
    const cv::Mat meanB = boxMean(b, radius);

    const int width = photo.width(), height = photo.height();
    const int lowWidth = mask.cols, lowHeight = mask.rows;
    const double stepY = double(lowHeight) / height;

    // Row by row: the coefficients are interpolated down to the row, widened to the
    // photo's width with cv::resize (pixel centres on pixel centres, vectorised), and
    // applied to the row's brightness.
    cv::parallel_for_(cv::Range(0, height), [&](const cv::Range &rows) {
        cv::Mat rowA(1, lowWidth, CV_32F), rowB(1, lowWidth, CV_32F);
        cv::Mat wideA, wideB, level;
        cv::Mat bright(1, width, CV_8U);
        for (int y = rows.start; y < rows.end; ++y) {
            const double v = std::clamp((y + 0.5) * stepY - 0.5, 0.0, double(lowHeight - 1));
            const int y0 = int(v);
            const int y1 = std::min(y0 + 1, lowHeight - 1);
            const double wy = v - y0;
            cv::addWeighted(meanA.row(y0), 1 - wy, meanA.row(y1), wy, 0, rowA);
            cv::addWeighted(meanB.row(y0), 1 - wy, meanB.row(y1), wy, 0, rowB);
            cv::resize(rowA, wideA, cv::Size(width, 1), 0, 0, cv::INTER_LINEAR);
            cv::resize(rowB, wideB, cv::Size(width, 1), 0, 0, cv::INTER_LINEAR);
            reader.read(y, bright.ptr<uchar>());
            bright.convertTo(level, CV_32F);
            cv::Mat out(1, width, CV_8U, refined.scanLine(y));
            // q = a * I + b, in 0 to 1, saturated to bytes.
            cv::Mat q = wideA.mul(level) + wideB;
            q.convertTo(out, CV_8U, 255.0);
        }
    }, std::max(1, height / 64));
    return refined;
}
