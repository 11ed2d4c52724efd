#include "FaceDetectionModel.h"

#include "ImageRequestHandler.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>

namespace {

// One anchor per cell of a 48 x 48 grid over the input (a stride of 4 pixels); each gives
// a score and a box (centre offset and size in input pixels, then six landmarks).
constexpr int gridSide = 48;
constexpr int anchorCount = gridSide * gridSide;
constexpr int valuesPerAnchor = 16;
// Boxes of one face from neighbouring anchors overlap far more than this.
constexpr float suppressionOverlap = 0.3f;

ErrorValue visionError(ImageRequestHandler::ErrorCode code, const QString &message)
{
    return ErrorValue{ImageRequestHandler::errorDomain, code, message};
}

}

FaceDetectionModel::FaceDetectionModel(QString path)
    : m_networks(std::move(path), QStringLiteral("face detection model"))
{
}

FaceDetectionModel &FaceDetectionModel::shared()
{
    static FaceDetectionModel model(resourcePath);
    return model;
}

std::variant<std::vector<FaceDetectionModel::Face>, ErrorValue> FaceDetectionModel::faces(const cv::Mat &rgb,
                                                                                          const cv::Rect &region,
                                                                                          float leastScore)
{
    const cv::Rect area = region & cv::Rect(0, 0, rgb.cols, rgb.rows);
    if (rgb.type() != CV_8UC3 || area.empty())
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image could not be read."));

    // The region scaled into the square input, centred; the rest stays black.
    const double scale = double(inputSide) / std::max(area.width, area.height);
    const cv::Size fitted(std::clamp(int(std::lround(area.width * scale)), 1, inputSide),
                          std::clamp(int(std::lround(area.height * scale)), 1, inputSide));
    const cv::Point offset((inputSide - fitted.width) / 2, (inputSide - fitted.height) / 2);
    cv::Mat input(inputSide, inputSide, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::resize(rgb(area), input(cv::Rect(offset, fitted)), fitted, 0, 0, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);

    auto taken = m_networks.take();
    if (auto *error = std::get_if<ErrorValue>(&taken))
        return *error;
    auto &network = std::get<DnnNetworkPool::Lease>(taken);
    std::vector<cv::Mat> outputs;
    try {
        // RGB in [-1, 1], NCHW.
        network.net().setInput(cv::dnn::blobFromImage(input, 1.0 / 127.5, cv::Size(), cv::Scalar::all(127.5)));
        network.net().forward(outputs, std::vector<cv::String>{"boxes", "scores"});
    } catch (const cv::Exception &error) {
        return visionError(ImageRequestHandler::inferenceFailed, QString::fromStdString(error.what()));
    }
    if (outputs.size() != 2 || outputs[0].total() != size_t(anchorCount) * valuesPerAnchor
        || outputs[1].total() != size_t(anchorCount))
        return visionError(ImageRequestHandler::inferenceFailed,
                           QStringLiteral("The face detection model gave an output of an unexpected size."));

    const float *boxes = outputs[0].ptr<float>();
    const float *logits = outputs[1].ptr<float>();
    const float leastLogit = std::log(leastScore / (1 - leastScore));
    std::vector<cv::Rect> found;
    std::vector<float> scores;
    for (int k = 0; k < anchorCount; ++k) {
        if (logits[k] < leastLogit)
            continue;
        const float *box = boxes + size_t(k) * valuesPerAnchor;
        const float anchorX = (float(k % gridSide) + 0.5f) * inputSide / gridSide;
        const float anchorY = (float(k / gridSide) + 0.5f) * inputSide / gridSide;
        const float cx = anchorX + box[0], cy = anchorY + box[1], w = box[2], h = box[3];
        if (!(w > 0 && h > 0))
            continue;
        // From input pixels back to the image's.
        const double left = (cx - w / 2 - offset.x) / scale + area.x, top = (cy - h / 2 - offset.y) / scale + area.y;
        found.emplace_back(int(std::lround(left)), int(std::lround(top)), int(std::lround(w / scale)),
                           int(std::lround(h / scale)));
        scores.push_back(1.f / (1.f + std::exp(-logits[k])));
    }
    std::vector<int> kept;
    cv::dnn::NMSBoxes(found, scores, leastScore, suppressionOverlap, kept);
    std::vector<Face> faces;
    for (int k : kept)
        faces.push_back({found[size_t(k)] & cv::Rect(0, 0, rgb.cols, rgb.rows), scores[size_t(k)]});
    return faces;
}
