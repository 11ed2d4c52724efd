/*
 * Turns a bitmap into a person mask at the model's resolution. segment chains the steps:
 * modelInput reduces the pixels to a small RGB image, probabilities runs the network on it, and
 * the result is scaled to bytes. A caller that already holds RGB pixels at the input size can call
 * probabilities directly. The proportions of the bitmap are not kept, so a mask must be stretched
 * back to the bitmap's shape to lie over it.
 */
#include "SelfieSegmentationModel.h"

#include "ImageRequestHandler.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

namespace {

ErrorValue visionError(ImageRequestHandler::ErrorCode code, const QString &message)
{
    return ErrorValue{ImageRequestHandler::errorDomain, code, message};
}

}

// Describes the bitmap's memory to OpenCV as a Mat type plus a colour conversion, resizes in that
// layout and converts last, so the conversion touches just 256 x 256 pixels. Alpha is dropped, not
// blended. OpenCV exceptions pass through to the caller.
std::optional<cv::Mat> SelfieSegmentationModel::modelInput(const QImage &bitmap)
{
    // Shares the bitmap's pixels without copying them, and keeps them alive while view points at
    // them.
    QImage readable = bitmap;
    int type = CV_8UC4;
    // Qt's 32-bit RGB formats are 0xAARRGGBB words, which lie in memory as B, G, R, A on a
    // little-endian machine.
    int toRgb = cv::COLOR_BGRA2RGB;
    switch (bitmap.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    case QImage::Format_RGB888:
        type = CV_8UC3;
        // A negative code marks pixels that are already RGB and skips the conversion at the end.
        toRgb = -1;
        break;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        toRgb = cv::COLOR_RGBA2RGB;
        break;
    case QImage::Format_Grayscale8:
        type = CV_8UC1;
        toRgb = cv::COLOR_GRAY2RGB;
        break;
    default:
        // Formats not listed above do pay for a full-size conversion; RGB32 matches the type and
        // colour code set as defaults.
        readable = bitmap.convertToFormat(QImage::Format_RGB32);
        break;
    }
    // Reached with a null image when the bitmap was null or its conversion failed.
    if (readable.isNull())
        return std::nullopt;
    // The stride is passed because QImage pads its scan lines, so a row can be longer than width
    // times pixel size. The const_cast merely satisfies the constructor: view is read, not
    // written.
    const cv::Mat view(readable.height(), readable.width(), type, const_cast<uchar *>(readable.constBits()),
                       size_t(readable.bytesPerLine()));
    const cv::Size side(SelfieSegmentationModel::inputSide, SelfieSegmentationModel::inputSide);
    // Halving with bilinear sampling averages 2 x 2 blocks; repeated, it shrinks a 12 MP
    // photo about seven times faster than one area resize, with the same smoothing.
    cv::Mat small = view;
    // Runs while both sides can be halved without falling below the input size: 4000 x 3000 goes
    // to 2000 x 1500, 1000 x 750 and 500 x 375, then stops because 375 is under 512.
    while (small.cols >= 2 * side.width && small.rows >= 2 * side.height) {
        cv::Mat half;
        cv::resize(small, half, cv::Size(small.cols / 2, small.rows / 2), 0, 0, cv::INTER_LINEAR);
        small = half;
    }
    // Area averaging is for shrinking on both axes; a 1000 x 200 bitmap has to grow in height, so
    // it takes the bilinear path.
    const bool shrinking = small.cols >= side.width && small.rows >= side.height;
    cv::Mat input;
    cv::resize(small, input, side, 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
    if (toRgb < 0)
        return input;
    cv::Mat rgb;
    cv::cvtColor(input, rgb, toRgb);
    return rgb;
}

SelfieSegmentationModel::SelfieSegmentationModel(QString path)
    : m_networks(std::move(path), QStringLiteral("person segmentation model"))
{
}

SelfieSegmentationModel::~SelfieSegmentationModel() = default;

SelfieSegmentationModel &SelfieSegmentationModel::shared()
{
    static SelfieSegmentationModel model(resourcePath);
    return model;
}

void SelfieSegmentationModel::releaseIdleNetworks()
{
    m_networks.releaseIdle();
}

std::variant<QImage, ErrorValue> SelfieSegmentationModel::segment(const QImage &bitmap)
{
    if (bitmap.isNull())
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image has no pixels."));
    std::optional<cv::Mat> input;
    try {
        input = modelInput(bitmap);
    } catch (const cv::Exception &error) {
        return visionError(ImageRequestHandler::inferenceFailed, QString::fromStdString(error.what()));
    }
    if (!input)
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image could not be read."));
    auto outcome = probabilities(*input);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    const cv::Mat &probability = std::get<cv::Mat>(outcome);
    QImage mask(inputSide, inputSide, QImage::Format_Grayscale8);
    cv::Mat bytes(inputSide, inputSide, CV_8UC1, mask.bits(), size_t(mask.bytesPerLine()));
    // Writes straight into the mask's pixels through bytes: convertTo keeps an existing buffer
    // whose size and type already match. A probability of 0.2 becomes 51.
    probability.convertTo(bytes, CV_8U, 255.0);
    return mask;
}

std::variant<cv::Mat, ErrorValue> SelfieSegmentationModel::probabilities(const cv::Mat &rgb)
{
    // Nothing is resized or converted here, so an image of another size or type is refused.
    if (rgb.empty() || rgb.type() != CV_8UC3 || rgb.cols != inputSide || rgb.rows != inputSide)
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image could not be read."));
    // The model takes RGB in [0, 1], NCHW, and gives a person probability per pixel.
    auto outcome = m_networks.forward(cv::dnn::blobFromImage(rgb, 1.0 / 255.0), {"mask"});
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    const cv::Mat &output = std::get<std::vector<cv::Mat>>(outcome).front();
    if (output.total() != size_t(inputSide) * inputSide)
        return visionError(ImageRequestHandler::inferenceFailed,
                           QStringLiteral("The person segmentation model gave an output of an unexpected size."));
    // The clone is needed because the Mat it copies only borrows the output's memory, which goes
    // away with outcome on return.
    return cv::Mat(inputSide, inputSide, CV_32F, const_cast<float *>(output.ptr<float>())).clone();
}
