#pragma once

#include "AnchorDetectionModel.h"
#include "Utils/ErrorValue.h"

#include <QString>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

// MediaPipe's pose detector (BlazePose's first stage), embedded as ONNX: it finds a
// person by the head and says where the whole body is, standing, sitting, turned away or
// side on. Run with OpenCV's DNN module from a pool of networks.
class PoseDetectionModel
{
public:
    struct Person
    {
        float score = 0;
        // The point between the hips, and the radius around it of a circle holding the
        // whole body.
        cv::Point2f hips;
        float bodyRadius = 0;
        // The upright box of the whole body: the circle's square, as wide as it is high.
        cv::Rect body() const;
    };

    static constexpr int inputSide = 224;
    // The model's own threshold.
    static constexpr float defaultLeastScore = 0.5f;
    static inline const QString resourcePath = QStringLiteral(":/Quivenda/Platform/Vision/pose_detection.onnx");

    // The embedded model, shared by every request.
    static PoseDetectionModel &shared();
    explicit PoseDetectionModel(QString path);

    // The people in a region of an 8-bit RGB image, in the image's pixels. The region is
    // looked at as a square of inputSide, so people whose head is smaller than about a
    // fortieth of its longer side are not found.
    std::variant<std::vector<Person>, ErrorValue> people(const cv::Mat &rgb, const cv::Rect &region,
                                                         float leastScore = defaultLeastScore);

private:
    AnchorDetectionModel m_model;
};
