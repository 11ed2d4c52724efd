#include "GuidedMaskFilter.h"

#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <array>
#include <vector>

namespace {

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
        switch (photo.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGB888:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied:
        case QImage::Format_Grayscale8:
            break;
        case QImage::Format_Indexed8: {
            const QList<QRgb> colours = photo.colorTable();
            m_palette.fill(0);
            for (int k = 0; k < std::min<int>(256, colours.size()); ++k)
                m_palette[size_t(k)] = uchar(GuidedMaskFilter::brightness(colours[k]));
            break;
        }
        default:
            m_photo = photo.convertToFormat(QImage::Format_Grayscale8);
            break;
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

GuidedMaskFilter::GuidedMaskFilter(int radius, double regularisation)
    : m_radius(std::max(1, radius)), m_regularisation(regularisation)
{
}

QImage GuidedMaskFilter::refine(const cv::Mat &mask, const cv::Mat &guide, const QImage &photo) const
{
    CV_Assert(mask.type() == CV_32F && guide.type() == CV_32F && mask.size() == guide.size());
    const BrightnessReader reader(photo);
    QImage refined(photo.size(), QImage::Format_Grayscale8);
    if (reader.isNull() || refined.isNull())
        return QImage();

    // q = a * I + b fitted in every window, then the coefficients averaged.
    const cv::Mat meanI = boxMean(guide, m_radius);
    const cv::Mat meanP = boxMean(mask, m_radius);
    const cv::Mat meanIP = boxMean(guide.mul(mask), m_radius);
    const cv::Mat meanII = boxMean(guide.mul(guide), m_radius);
    const cv::Mat covariance = meanIP - meanI.mul(meanP);
    const cv::Mat variance = meanII - meanI.mul(meanI);
    cv::Mat a;
    cv::divide(covariance, variance + m_regularisation, a);
    const cv::Mat b = meanP - a.mul(meanI);
    // Brightness is read as bytes at full resolution; a is scaled to take it so.
    const cv::Mat meanA = boxMean(a, m_radius) / 255.0;
    const cv::Mat meanB = boxMean(b, m_radius);

    const int width = photo.width(), height = photo.height();
    const int lowWidth = mask.cols, lowHeight = mask.rows;
    // Pixel centres of the photo on the coefficients' grid, bilinear.
    std::vector<int> column0(size_t(width), 0);
    std::vector<float> columnWeight(size_t(width), 0.f);
    const double stepX = double(lowWidth) / width;
    for (int x = 0; x < width; ++x) {
        const double u = std::clamp((x + 0.5) * stepX - 0.5, 0.0, double(lowWidth - 1));
        column0[size_t(x)] = std::min(int(u), std::max(0, lowWidth - 2));
        columnWeight[size_t(x)] = float(u - column0[size_t(x)]);
    }
    const double stepY = double(lowHeight) / height;
    const bool single = lowWidth < 2;

    cv::parallel_for_(cv::Range(0, height), [&](const cv::Range &rows) {
        std::vector<float> rowA(static_cast<size_t>(lowWidth)), rowB(static_cast<size_t>(lowWidth));
        std::vector<uchar> bright(static_cast<size_t>(width));
        for (int y = rows.start; y < rows.end; ++y) {
            const double v = std::clamp((y + 0.5) * stepY - 0.5, 0.0, double(lowHeight - 1));
            const int y0 = int(v);
            const int y1 = std::min(y0 + 1, lowHeight - 1);
            const float wy = float(v - y0);
            const float *a0 = meanA.ptr<float>(y0), *a1 = meanA.ptr<float>(y1);
            const float *b0 = meanB.ptr<float>(y0), *b1 = meanB.ptr<float>(y1);
            for (int k = 0; k < lowWidth; ++k) {
                rowA[size_t(k)] = a0[k] + (a1[k] - a0[k]) * wy;
                rowB[size_t(k)] = b0[k] + (b1[k] - b0[k]) * wy;
            }
            reader.read(y, bright.data());
            uchar *out = refined.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const int k = column0[size_t(x)];
                const int k1 = single ? k : k + 1;
                const float wx = columnWeight[size_t(x)];
                const float ax = rowA[size_t(k)] + (rowA[size_t(k1)] - rowA[size_t(k)]) * wx;
                const float bx = rowB[size_t(k)] + (rowB[size_t(k1)] - rowB[size_t(k)]) * wx;
                const float q = ax * bright[size_t(x)] + bx;
                out[x] = uchar(std::clamp(q, 0.f, 1.f) * 255.f + 0.5f);
            }
        }
    }, std::max(1, height / 64));
    return refined;
}
