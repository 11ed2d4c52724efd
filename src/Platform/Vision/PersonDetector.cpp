/*
 * Puts the results of the face and pose models into one list type, tagged by cue, so that
 * PersonMaskBuilder can pool them and still judge each by its own rule.
 */
#include "PersonDetector.h"

PersonDetector &PersonDetector::shared()
{
    // Built once, on the first call, even when threads race to it; it holds only references, so
    // both models must outlive it.
    static PersonDetector detector(FaceDetectionModel::shared(), PoseDetectionModel::shared());
    return detector;
}

PersonDetector::PersonDetector(FaceDetectionModel &faceModel, PoseDetectionModel &poseModel)
    : m_faceModel(faceModel), m_poseModel(poseModel)
{
}

std::variant<std::vector<PersonDetector::Detection>, ErrorValue>
PersonDetector::modelFaces(const cv::Mat &rgb, const cv::Rect &region) const
{
    auto outcome = m_faceModel.faces(rgb, region);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    std::vector<Detection> found;
    // No region offset is added here: the builder reads boxes as whole-image pixels even when
    // region is a close look at one blob.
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
    // The box is not clipped to the image; the builder keeps the unclipped square to centre the
    // landmark model's look.
    for (const auto &person : std::get<std::vector<PoseDetectionModel::Person>>(outcome))
        found.push_back({person.body(), Detection::Cue::pose, person.score});
    return found;
}
