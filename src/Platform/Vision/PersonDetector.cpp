#include "PersonDetector.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace {

// The body detector's margin: on the quality photos, people gave 0.7 to 4.6 and towers,
// cats and motorcycles up to 0.83; below 1 the few people missed are worth less than the
// objects kept.
constexpr double leastBodyMargin = 1.0;

cv::Rect scaledRect(const cv::Rect &r, double factor, const cv::Point &offset)
{
    return cv::Rect(offset.x + int(r.x * factor), offset.y + int(r.y * factor), int(r.width * factor),
                    int(r.height * factor));
}

}

PersonDetector &PersonDetector::shared()
{
    static PersonDetector detector(FaceDetectionModel::shared(), PoseDetectionModel::shared());
    return detector;
}

PersonDetector::PersonDetector(FaceDetectionModel &faceModel, PoseDetectionModel &poseModel)
    : m_bodies(std::make_unique<cv::HOGDescriptor>()), m_faceModel(faceModel), m_poseModel(poseModel)
{
    m_bodies->setSVMDetector(cv::HOGDescriptor::getDefaultPeopleDetector());
}

PersonDetector::~PersonDetector() = default;

std::vector<PersonDetector::Detection> PersonDetector::bodies(const cv::Mat &gray, const cv::Rect &region,
                                                              double zoom) const
{
    std::vector<Detection> found;
    const cv::Rect inside = region & cv::Rect(0, 0, gray.cols, gray.rows);
    const cv::Size window = m_bodies->winSize;
    if (inside.empty())
        return found;
    cv::Mat area = gray(inside);
    if (zoom != 1.0)
        cv::resize(area, area, cv::Size(), zoom, zoom, zoom > 1 ? cv::INTER_LINEAR : cv::INTER_AREA);
    if (area.cols < window.width || area.rows < window.height)
        return found;
    std::vector<cv::Rect> boxes;
    std::vector<double> weights;
    m_bodies->detectMultiScale(area, boxes, weights, 0, cv::Size(8, 8), cv::Size(16, 16), 1.15, 2);
    for (size_t k = 0; k < boxes.size(); ++k) {
        const double weight = k < weights.size() ? weights[k] : 0.0;
        if (weight >= leastBodyMargin)
            found.push_back({scaledRect(boxes[k], 1.0 / zoom, inside.tl()), Detection::Cue::body, weight});
    }
    return found;
}

std::variant<std::vector<PersonDetector::Detection>, ErrorValue>
PersonDetector::modelFaces(const cv::Mat &rgb, const cv::Rect &region) const
{
    auto outcome = m_faceModel.faces(rgb, region);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    std::vector<Detection> found;
    for (const auto &face : std::get<std::vector<FaceDetectionModel::Face>>(outcome))
        found.push_back({face.box, Detection::Cue::face, face.score});
    return found;
}

std::variant<std::vector<PersonDetector::Detection>, ErrorValue>
PersonDetector::modelPoses(const cv::Mat &rgb, const cv::Rect &region) const
{
    auto outcome = m_poseModel.people(rgb, region);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    std::vector<Detection> found;
    for (const auto &person : std::get<std::vector<PoseDetectionModel::Person>>(outcome))
        found.push_back({person.body(), Detection::Cue::pose, person.score});
    return found;
}
