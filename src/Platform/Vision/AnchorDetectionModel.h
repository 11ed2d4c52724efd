#pragma once

#include "DnnNetworkPool.h"
#include "Utils/ErrorValue.h"

#include <QString>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

// A single-shot detector of MediaPipe's kind, embedded as ONNX and run with OpenCV's DNN
// module from a pool of networks: one square RGB input in [-1, 1], and for each anchor a
// score logit and a box (centre offset and size, in input pixels) followed by keypoints.
class AnchorDetectionModel
{
public:
    struct Detection
    {
        cv::Rect box;
        float score = 0;
        // In the image's pixels, in the model's own order.
        std::vector<cv::Point2f> keypoints;
    };
    struct Layout
    {
        int inputSide = 0;
        int keypointCount = 0;
        // Anchor centres in input pixels, in the order of the model's outputs.
        std::vector<cv::Point2f> anchors;
    };
    // One grid of anchors: the feature map's stride in input pixels, and anchors per cell.
    struct Grid
    {
        int stride = 0;
        int anchorsPerCell = 0;
    };

    // The anchor centres of grids laid over the input one after the other, each cell's
    // anchors at its centre.
    static std::vector<cv::Point2f> gridAnchors(int inputSide, const std::vector<Grid> &grids);

    // `description` names the model in errors ("the face detection model").
    AnchorDetectionModel(QString path, QString description, Layout layout);

    // What the model finds in a region of an 8-bit RGB image, in the image's pixels. The
    // region is looked at as a square of the input's side, letterboxed with black where it
    // is not square. Overlapping boxes of one object are reduced to the best.
    std::variant<std::vector<Detection>, ErrorValue> detect(const cv::Mat &rgb, const cv::Rect &region,
                                                            float leastScore);


private:
    DnnNetworkPool m_networks;
    const QString m_description;
    const Layout m_layout;
};
