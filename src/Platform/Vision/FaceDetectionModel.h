#pragma once

#include "AnchorDetectionModel.h"
#include "Utils/ErrorValue.h"

#include <QString>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

// MediaPipe's full-range face detector (faces near and several metres away, frontal to
// well turned), embedded as ONNX, run with OpenCV's DNN module from a pool of networks.
class FaceDetectionModel
{
public:
    struct Face
    {
        cv::Rect box;
        float score = 0;
    };

    static constexpr int inputSide = 192;
    // The model's own threshold.
    static constexpr float defaultLeastScore = 0.5f;
    static inline const QString resourcePath = QStringLiteral(":/Quivenda/Platform/Vision/face_detection.onnx");

    // The embedded model, shared by every request.
    static FaceDetectionModel &shared();
    explicit FaceDetectionModel(QString path);

    // The faces in a region of an 8-bit RGB image, in the image's pixels. The region is
    // looked at as a square of inputSide (letterboxed with black where it is not square),
    // so faces smaller than about a twentieth of its longer side are not found.
    std::variant<std::vector<Face>, ErrorValue> faces(const cv::Mat &rgb, const cv::Rect &region,
                                                      float leastScore = defaultLeastScore);

private:
    AnchorDetectionModel m_model;
};
