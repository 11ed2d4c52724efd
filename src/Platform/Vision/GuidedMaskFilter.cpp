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
    const int lowHeight = mask.rows;
    const double stepY = double(lowHeight) / height;

    // The coefficients are widened to the photo's width once, row by row of theirs (pixel
    // centres on pixel centres); each row of the photo then blends the two nearest and
    // applies them to its brightness, in plain loops over contiguous floats that the
    // compiler vectorises.
    cv::Mat wideA, wideB;
    cv::resize(meanA, wideA, cv::Size(width, lowHeight), 0, 0, cv::INTER_LINEAR);
    cv::resize(meanB, wideB, cv::Size(width, lowHeight), 0, 0, cv::INTER_LINEAR);
    cv::parallel_for_(cv::Range(0, height), [&](const cv::Range &rows) {
        std::vector<uchar> bright(static_cast<size_t>(width));
        for (int y = rows.start; y < rows.end; ++y) {
            const double v = std::clamp((y + 0.5) * stepY - 0.5, 0.0, double(lowHeight - 1));
            const int y0 = int(v);
            const int y1 = std::min(y0 + 1, lowHeight - 1);
            const float w1 = float(v - y0), w0 = 1.f - w1;
            const float *a0 = wideA.ptr<float>(y0), *a1 = wideA.ptr<float>(y1);
            const float *b0 = wideB.ptr<float>(y0), *b1 = wideB.ptr<float>(y1);
            reader.read(y, bright.data());
            uchar *out = refined.scanLine(y);
            for (int x = 0; x < width; ++x) {
                // q = a * I + b, in 0 to 1, saturated to bytes.
                const float q = (w0 * a0[x] + w1 * a1[x]) * float(bright[size_t(x)]) + (w0 * b0[x] + w1 * b1[x]);
                out[x] = uchar(std::clamp(q * 255.f + 0.5f, 0.f, 255.f));
            }
        }
    }, std::max(1, height / 64));
    return refined;
}
