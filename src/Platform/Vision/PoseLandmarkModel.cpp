/*
 * Warps a square of an RGB image to the network's input size, runs one forward pass and turns its
 * three outputs into a presence score, landmarks in image pixels and a person mask. The scales
 * that build the warp are used again to undo it for the landmarks, so the two steps must change
 * together. Bad input, network failures and outputs of the wrong size come back as an ErrorValue.
 */
#include "PoseLandmarkModel.h"

#include "ImageRequestHandler.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>
#include <cmath>

namespace {

// Per landmark: x, y, z, then visibility and presence logits.
constexpr int valuesPerLandmark = 5;
// More than the bodyLandmarks that look returns: the output must hold 39 x 5 = 195 values, of
// which the first 33 x 5 are read.
constexpr int landmarkCount = 39;

ErrorValue visionError(ImageRequestHandler::ErrorCode code, const QString &message)
{
    return ErrorValue{ImageRequestHandler::errorDomain, code, message};
}

float sigmoid(float x)
{
    return 1.f / (1.f + std::exp(-x));
}

}

PoseLandmarkModel::PoseLandmarkModel(QString path)
    : m_networks(std::move(path), QStringLiteral("pose landmark model"))
{
}

PoseLandmarkModel &PoseLandmarkModel::shared()
{
    static PoseLandmarkModel model(resourcePath);
    return model;
}

std::variant<PoseLandmarkModel::Look, ErrorValue> PoseLandmarkModel::look(const cv::Mat &rgb, const cv::Rect &square)
{
    // A square reaching partly past the image is accepted; one that misses it altogether is
    // refused, since the warp would yield nothing but black.
    if (rgb.type() != CV_8UC3 || square.empty() || (square & cv::Rect(0, 0, rgb.cols, rgb.rows)).empty())
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image could not be read."));
    const double scale = double(inputSide) / square.width;
    const double scaleY = double(inputSide) / square.height;
    // For a square at x = 100 that is 512 wide, scale is 0.5, and image x = 356 lands on 356 * 0.5
    // - 50 = 128, the middle of the input.
    const cv::Matx23d toInput(scale, 0, -square.x * scale, 0, scaleY, -square.y * scaleY);
    cv::Mat input;
    cv::warpAffine(rgb, input, toInput, cv::Size(inputSide, inputSide), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, cv::Scalar::all(0));

    // RGB in [0, 1], NCHW.
    auto outcome = m_networks.forward(cv::dnn::blobFromImage(input, 1.0 / 255.0), {"landmarks", "presence", "mask"});
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    const auto &outputs = std::get<std::vector<cv::Mat>>(outcome);
    // The code below reads through raw float pointers, which have no bounds of their own, so the
    // sizes must be checked first.
    if (outputs.size() != 3 || outputs[0].total() != size_t(landmarkCount) * valuesPerLandmark || outputs[1].total() != 1
        || outputs[2].total() != size_t(inputSide) * inputSide)
        return visionError(ImageRequestHandler::inferenceFailed,
                           QStringLiteral("The pose landmark model gave an output of an unexpected size."));
    Look look;
    look.presence = outputs[1].ptr<float>()[0];
    const float *values = outputs[0].ptr<float>();
    for (int k = 0; k < bodyLandmarks; ++k) {
        const float *landmark = values + k * valuesPerLandmark;
        // Undoes the warp: with the square at x = 100 and a scale of 0.5, input x = 128 goes back
        // to 100 + 256 = 356.
        look.landmarks.push_back({cv::Point2f(float(square.x + landmark[0] / scale), float(square.y + landmark[1] / scaleY)),
                                  sigmoid(landmark[3])});
    }
    // Logits to probabilities.
    cv::Mat logits(inputSide, inputSide, CV_32F, const_cast<float *>(outputs[2].ptr<float>()));
    // The result goes to a buffer of the mask's own, so it outlives the outputs that logits merely
    // points into. A logit of 0 becomes 1 / (1 + 1) = 0.5.
    cv::exp(-logits, look.mask);
    look.mask = 1.0 / (1.0 + look.mask);
    return look;
}
