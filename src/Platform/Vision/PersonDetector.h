#pragma once

#include "FaceDetectionModel.h"
#include "PoseDetectionModel.h"
#include "Utils/ErrorValue.h"

#include <opencv2/core.hpp>
#include <variant>
#include <vector>

// Finds people in an upright photo: the pose detection model for bodies in any stance
// (standing, seated, side on, turned away), and the face detection model for people whose
// face shows, near or far, frontal or well turned. Boxes are in the image's pixels. Safe
// to call from several threads.
class PersonDetector
{
public:
    struct Detection
    {
        // `body` is a person-shaped blob of the segmentation beside people found.
        enum class Cue { body, face, pose };
        // For a pose, the square around the whole body (centred between the hips).
        cv::Rect box;
        Cue cue = Cue::body;
        // The model's own confidence.
        double score = 0;
    };

    // The detectors with the embedded models, shared by every request.
    static PersonDetector &shared();
    PersonDetector(FaceDetectionModel &faceModel, PoseDetectionModel &poseModel);

    // Faces found by the model in region of an 8-bit RGB image, at least about a twentieth
    // of the region's longer side.
    std::variant<std::vector<Detection>, ErrorValue> modelFaces(const cv::Mat &rgb, const cv::Rect &region) const;
    // Bodies found by the pose model in region of an 8-bit RGB image, whose heads are at
    // least about a fortieth of the region's longer side.
    std::variant<std::vector<Detection>, ErrorValue> modelPoses(const cv::Mat &rgb, const cv::Rect &region) const;

private:
    FaceDetectionModel &m_faceModel;
    PoseDetectionModel &m_poseModel;
};
