#pragma once

#include "DnnNetworkPool.h"
#include "Utils/ErrorValue.h"

#include <QString>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

// MediaPipe's pose landmark model (lite), embedded as ONNX: given a square around one
// person, it says how sure it is that a person is there, where their 33 body points are,
// and which pixels are that person. Run with OpenCV's DNN module from a pool of networks.
class PoseLandmarkModel
{
public:
    struct Landmark
    {
        // In the image's pixels.
        cv::Point2f point;
        // How likely the point is in view, from 0 to 1.
        float visibility = 0;
    };
    struct Look
    {
        // How likely a whole person is in the square, from 0 to 1 (the model gives it so).
        float presence = 0;
        std::vector<Landmark> landmarks;
        // Person probability (CV_32F) over the square, at the model's resolution.
        cv::Mat mask;
    };

    static constexpr int inputSide = 256;
    static constexpr int bodyLandmarks = 33;
    static inline const QString resourcePath = QStringLiteral(":/Quivenda/Platform/Vision/pose_landmark.onnx");

    // The embedded model, shared by every request.
    static PoseLandmarkModel &shared();
    explicit PoseLandmarkModel(QString path);

    // A look at a square of an 8-bit RGB image; parts of it outside the image are black.
    std::variant<Look, ErrorValue> look(const cv::Mat &rgb, const cv::Rect &square);

private:
    DnnNetworkPool m_networks;
};
