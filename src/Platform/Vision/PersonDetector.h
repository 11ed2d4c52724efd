#pragma once

#include "FaceDetectionModel.h"
#include "PoseDetectionModel.h"
#include "Utils/ErrorValue.h"

#include <memory>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

namespace cv {
struct HOGDescriptor;
}

// Finds people in an upright photo: OpenCV's HOG people detector for standing and walking
// bodies, the pose detection model for bodies in any stance (seated, side on, turned
// away), and the face detection model for people whose face shows, near or far, frontal
// or well turned. Boxes are in the image's pixels. Safe to call from several threads.
class PersonDetector
{
public:
    struct Detection
    {
        enum class Cue { body, face, pose };
        // For a pose, the square around the whole body (centred between the hips).
        cv::Rect box;
        Cue cue = Cue::body;
        // The detector's own confidence: the HOG margin or the model's score.
        double score = 0;
    };

    // The detectors with the embedded face model, shared by every request.
    static PersonDetector &shared();
    PersonDetector(FaceDetectionModel &faceModel, PoseDetectionModel &poseModel);
    ~PersonDetector();
    PersonDetector(const PersonDetector &) = delete;
    PersonDetector &operator=(const PersonDetector &) = delete;

    // Standing or walking bodies at least the detector's window (128 pixels) tall, found
    // in region of an 8-bit grey image, which is first scaled by `zoom`.
    std::vector<Detection> bodies(const cv::Mat &gray, const cv::Rect &region, double zoom = 1.0) const;
    // Faces found by the model in region of an 8-bit RGB image, at least about a twentieth
    // of the region's longer side.
    std::variant<std::vector<Detection>, ErrorValue> modelFaces(const cv::Mat &rgb, const cv::Rect &region) const;
    // Bodies found by the pose model in region of an 8-bit RGB image, whose heads are at
    // least about a fortieth of the region's longer side.
    std::variant<std::vector<Detection>, ErrorValue> modelPoses(const cv::Mat &rgb, const cv::Rect &region) const;

private:
    std::unique_ptr<cv::HOGDescriptor> m_bodies;
    FaceDetectionModel &m_faceModel;
    PoseDetectionModel &m_poseModel;
};
