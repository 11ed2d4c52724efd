#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <opencv2/core.hpp>
#include <vector>

namespace cv {
class CascadeClassifier;
struct HOGDescriptor;
}

// Finds people in an upright 8-bit grey image with OpenCV's trained detectors: the HOG
// people detector for whole bodies, and face cascades (frontal and profile, both ways)
// for people seen closer. Boxes are in the image's pixels. Safe to call from several
// threads: the cascades, which keep state while they run, are used one call at a time.
class PersonDetector
{
public:
    struct Detection
    {
        enum class Cue { body, face };
        cv::Rect box;
        Cue cue = Cue::body;
        // The detector's own confidence: the HOG margin, or the number of cascade windows
        // that agreed.
        double score = 0;
    };

    static inline const QString frontalFaceResource = QStringLiteral(":/Quivenda/Platform/Vision/frontal_face.xml");
    static inline const QString profileFaceResource = QStringLiteral(":/Quivenda/Platform/Vision/profile_face.xml");

    // The detectors with the embedded cascades, shared by every request.
    static PersonDetector &shared();
    PersonDetector(const QString &frontalFacePath, const QString &profileFacePath);
    ~PersonDetector();
    PersonDetector(const PersonDetector &) = delete;
    PersonDetector &operator=(const PersonDetector &) = delete;

    // Whether both face cascades could be read (the body detector is built into OpenCV).
    bool hasFaceCascades() const;

    // Standing or walking bodies at least the detector's window (128 pixels) tall, found
    // in region of the image, which is first scaled by `zoom`.
    std::vector<Detection> bodies(const cv::Mat &gray, const cv::Rect &region, double zoom = 1.0) const;
    // Faces at least minimumSide pixels across, frontal or in profile.
    std::vector<Detection> faces(const cv::Mat &gray, int minimumSide) const;

private:
    std::unique_ptr<cv::HOGDescriptor> m_bodies;
    std::unique_ptr<cv::CascadeClassifier> m_frontalFaces;
    std::unique_ptr<cv::CascadeClassifier> m_profileFaces;
    mutable std::mutex m_faceMutex;
};
