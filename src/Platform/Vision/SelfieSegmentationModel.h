#pragma once

#include "DnnNetworkPool.h"
#include "Utils/ErrorValue.h"

#include <QImage>
#include <opencv2/core.hpp>
#include <optional>
#include <variant>

// MediaPipe's selfie segmentation model, embedded as ONNX, run with OpenCV's DNN module
// from a pool of networks, so that concurrent calls run side by side.
class SelfieSegmentationModel
{
public:
    static constexpr int inputSide = 256;
    static inline const QString resourcePath = QStringLiteral(":/Quivenda/Platform/Vision/selfie_segmentation.onnx");

    // The embedded model, shared by every request.
    static SelfieSegmentationModel &shared();
    // A model read from another file or resource (for checking the failures of one that
    // is missing or unreadable).
    explicit SelfieSegmentationModel(QString path);
    ~SelfieSegmentationModel();
    SelfieSegmentationModel(const SelfieSegmentationModel &) = delete;
    SelfieSegmentationModel &operator=(const SelfieSegmentationModel &) = delete;

    // A Grayscale8 mask of inputSide x inputSide for the bitmap stretched to the model's
    // input, or the layer's error.
    std::variant<QImage, ErrorValue> segment(const QImage &bitmap);
    // Person probabilities (CV_32F, 0 to 1, inputSide x inputSide) for an 8-bit RGB image
    // already at the model's input size.
    std::variant<cv::Mat, ErrorValue> probabilities(const cv::Mat &rgb);

    // The bitmap shrunk (or stretched) to the model's input as 8-bit RGB, read in place:
    // large photos are reduced straight from their own pixels, without a full-size copy.
    static std::optional<cv::Mat> modelInput(const QImage &bitmap);

    // Drops the idle networks, so the next call loads the model again (for measuring a
    // cold start).
    void releaseIdleNetworks();

private:
    DnnNetworkPool m_networks;
};
