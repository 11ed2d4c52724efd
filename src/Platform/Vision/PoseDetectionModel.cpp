#include "PoseDetectionModel.h"

#include <cmath>

namespace {

// Anchors of the three feature maps in the outputs' order: 28 x 28 cells of 8 pixels and
// 14 x 14 of 16 with two anchors each, and 7 x 7 of 32 with six.
AnchorDetectionModel::Layout poseLayout()
{
    return {PoseDetectionModel::inputSide, 4,
            AnchorDetectionModel::gridAnchors(PoseDetectionModel::inputSide, {{8, 2}, {16, 2}, {32, 6}})};
}

}

cv::Rect PoseDetectionModel::Person::body() const
{
    const int r = int(std::lround(bodyRadius));
    return cv::Rect(int(std::lround(hips.x)) - r, int(std::lround(hips.y)) - r, 2 * r, 2 * r);
}

PoseDetectionModel::PoseDetectionModel(QString path)
    : m_model(std::move(path), QStringLiteral("pose detection model"), poseLayout())
{
}

PoseDetectionModel &PoseDetectionModel::shared()
{
    static PoseDetectionModel model(resourcePath);
    return model;
}

std::variant<std::vector<PoseDetectionModel::Person>, ErrorValue>
PoseDetectionModel::people(const cv::Mat &rgb, const cv::Rect &region, float leastScore)
{
    auto outcome = m_model.detect(rgb, region, leastScore);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    std::vector<Person> found;
    for (const auto &detection : std::get<std::vector<AnchorDetectionModel::Detection>>(outcome)) {
        // Keypoints: the hips' middle, a point on the whole body's circle, the shoulders'
        // middle and a point on the upper body's circle.
        const cv::Point2f hips = detection.keypoints[0];
        const cv::Point2f rim = detection.keypoints[1];
        found.push_back({detection.score, hips, float(std::hypot(rim.x - hips.x, rim.y - hips.y))});
    }
    return found;
}
