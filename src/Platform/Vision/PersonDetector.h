#pragma once

#include "FaceDetectionModel.h"
#include "Utils/ErrorValue.h"

#include <QString>
#include <memory>
#include <mutex>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

namespace cv {
class CascadeClassifier;
struct HOGDescriptor;
}

// Finds people in an upright photo: OpenCV's HOG people detector for standing and walking
// bodies; the face detection model for people whose face shows, near or far, frontal or
// well turned; and OpenCV's face cascades (frontal and profile, both ways), which find a
// few faces the model does not. Boxes are in the image's pixels. Safe to call from several
// threads: the cascades, which keep state while they run, are used one call at a time.
class PersonDetector
{
public:
    struct Detection
    {
        enum class Cue { body, face };
        cv::Rect box;
        Cue cue = Cue::body;
        // The detector's own confidence: the HOG margin, the face model's score, or the
        // number of cascade windows that agreed.
        double score = 0;
    };

    static inline const QString frontalFaceResource = QStringLiteral(":/Quivenda/Platform/Vision/frontal_face.xml");
    static inline const QString profileFaceResource = QStringLiteral(":/Quivenda/Platform/Vision/profile_face.xml");

    // The detectors with the embedded face model and cascades, shared by every request.
    static PersonDetector &shared();
    PersonDetector(FaceDetectionModel &faceModel, const QString &frontalFacePath, const QString &profileFacePath);
    ~PersonDetector();
    PersonDetector(const PersonDetector &) = delete;
    PersonDetector &operator=(const PersonDetector &) = delete;

    // Whether both face cascades could be read (the body detector is built into OpenCV).
    bool hasFaceCascades() const;

    // Standing or walking bodies at least the detector's window (128 pixels) tall, found
    // in region of an 8-bit grey image, which is first scaled by `zoom`.
    std::vector<Detection> bodies(const cv::Mat &gray, const cv::Rect &region, double zoom = 1.0) const;
    // Faces found by the model in region of an 8-bit RGB image, at least about a twentieth
    // of the region's longer side.
    std::variant<std::vector<Detection>, ErrorValue> modelFaces(const cv::Mat &rgb, const cv::Rect &region) const;
    // Faces found by the cascades in an 8-bit grey image, at least minimumSide pixels across.
    std::vector<Detection> cascadeFaces(const cv::Mat &gray, int minimumSide) const;

private:
    std::unique_ptr<cv::HOGDescriptor> m_bodies;
    FaceDetectionModel &m_faceModel;
    std::unique_ptr<cv::CascadeClassifier> m_frontalFaces;
    std::unique_ptr<cv::CascadeClassifier> m_profileFaces;
    mutable std::mutex m_faceMutex;
};
