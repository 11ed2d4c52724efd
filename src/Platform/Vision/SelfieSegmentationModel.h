#pragma once

#include "Utils/ErrorValue.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <opencv2/core.hpp>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

// MediaPipe's selfie segmentation model, embedded as ONNX, run with OpenCV's DNN module.
// One OpenCV network must not run two inferences at once, so loaded networks are kept in
// a pool: a call takes an idle one or loads another (a few milliseconds), and gives it
// back afterwards. Concurrent calls therefore run side by side, and later calls find a
// warm network.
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
    struct Network;
    std::variant<std::unique_ptr<Network>, ErrorValue> takeNetwork();
    void giveBack(std::unique_ptr<Network> network);

    const QString m_path;
    std::mutex m_mutex;
    bool m_modelRead = false;
    QByteArray m_model;
    std::vector<std::unique_ptr<Network>> m_idle;
};
