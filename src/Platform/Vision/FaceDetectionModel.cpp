#include "FaceDetectionModel.h"

namespace {

// One anchor per cell of a 48 x 48 grid over the input (a stride of 4 pixels); each gives
// a score and a box, then six landmarks.
AnchorDetectionModel::Layout faceLayout()
{
    return {FaceDetectionModel::inputSide, 6, AnchorDetectionModel::gridAnchors(FaceDetectionModel::inputSide, {{4, 1}})};
}

}

FaceDetectionModel::FaceDetectionModel(QString path)
    : m_model(std::move(path), QStringLiteral("face detection model"), faceLayout())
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
    auto outcome = m_model.detect(rgb, region, leastScore);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    std::vector<Face> faces;
    for (const auto &detection : std::get<std::vector<AnchorDetectionModel::Detection>>(outcome))
        faces.push_back({detection.box, detection.score});
    return faces;
}
