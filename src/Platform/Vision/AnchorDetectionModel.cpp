/*
 * Turns a region of an image into scored boxes and keypoints in three stages: the region is
 * letterboxed into the network's square input, the pooled network runs, and each anchor whose
 * logit passes the threshold is decoded and mapped back to image pixels. Overlap suppression then
 * picks the survivors, and only for those are keypoints decoded. The anchors must stand in the
 * order of the network's outputs, since one index addresses anchor, logit and box alike.
 */
#include "AnchorDetectionModel.h"

#include "ImageRequestHandler.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>

namespace {

// Boxes of one object from neighbouring anchors overlap far more than this.
constexpr float suppressionOverlap = 0.3f;

ErrorValue visionError(ImageRequestHandler::ErrorCode code, const QString &message)
{
    return ErrorValue{ImageRequestHandler::errorDomain, code, message};
}

}

std::vector<cv::Point2f> AnchorDetectionModel::gridAnchors(int inputSide, const std::vector<Grid> &grids)
{
    std::vector<cv::Point2f> anchors;
    for (const Grid &grid : grids) {
        // Rounded up, so a side that is no multiple of the stride still gets a last cell: side 192
        // with stride 4 gives 48 cells, with the first centre at 0.5 * 192 / 48 = 2 pixels.
        const int cells = (inputSide + grid.stride - 1) / grid.stride;
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
                for (int k = 0; k < grid.anchorsPerCell; ++k)
                    anchors.emplace_back((x + 0.5f) * inputSide / cells, (y + 0.5f) * inputSide / cells);
    }
    return anchors;
}

// m_networks is initialised first and takes a copy of description; only then is the original moved
// into m_description.
AnchorDetectionModel::AnchorDetectionModel(QString path, QString description, Layout layout)
    : m_networks(std::move(path), description), m_description(std::move(description)), m_layout(std::move(layout))
{
}

std::variant<std::vector<AnchorDetectionModel::Detection>, ErrorValue>
AnchorDetectionModel::detect(const cv::Mat &rgb, const cv::Rect &region, float leastScore)
{
    const int side = m_layout.inputSide;
    // Clipping keeps the crop below inside the image; a region wholly outside becomes empty and is
    // reported as an error.
    const cv::Rect area = region & cv::Rect(0, 0, rgb.cols, rgb.rows);
    if (rgb.type() != CV_8UC3 || area.empty())
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image could not be read."));

    // The region scaled into the square input, centred; the rest stays black.
    const double scale = double(side) / std::max(area.width, area.height);
    // The longer side fills the input. A 400 x 200 region at side 192 has scale 0.48, fitted size
    // 192 x 96 and offset (0, 48). The lower bound of 1 keeps a very thin region from rounding to
    // a zero-sized resize.
    const cv::Size fitted(std::clamp(int(std::lround(area.width * scale)), 1, side),
                          std::clamp(int(std::lround(area.height * scale)), 1, side));
    const cv::Point offset((side - fitted.width) / 2, (side - fitted.height) / 2);
    cv::Mat input(side, side, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::resize(rgb(area), input(cv::Rect(offset, fitted)), fitted, 0, 0, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);

    // RGB in [-1, 1], NCHW.
    auto outcome = m_networks.forward(cv::dnn::blobFromImage(input, 1.0 / 127.5, cv::Size(), cv::Scalar::all(127.5)),
                                      {"boxes", "scores"});
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    const auto &outputs = std::get<std::vector<cv::Mat>>(outcome);
    const size_t anchorCount = m_layout.anchors.size();
    const size_t valuesPerAnchor = 4 + 2 * size_t(m_layout.keypointCount);
    // The loops below walk raw float pointers by anchor index, so these sizes must hold before
    // anything is read.
    if (outputs.size() != 2 || outputs[0].total() != anchorCount * valuesPerAnchor || outputs[1].total() != anchorCount)
        return visionError(ImageRequestHandler::inferenceFailed,
                           QStringLiteral("The %1 gave an output of an unexpected size.").arg(m_description));

    const float *boxes = outputs[0].ptr<float>();
    const float *logits = outputs[1].ptr<float>();
    // The inverse of the sigmoid, so most anchors can be rejected without an exp: a leastScore of
    // 0.5 becomes a logit of 0.
    const float leastLogit = std::log(leastScore / (1 - leastScore));
    // From input pixels back to the image's.
    auto imagePoint = [&](float x, float y) {
        // Undoes the letterbox: offset off, scale out, region origin added. With the 400 x 200
        // example, input point (96, 96) gives (200, 100) within the region, its centre.
        return cv::Point2f(float((x - offset.x) / scale + area.x), float((y - offset.y) / scale + area.y));
    };
    std::vector<cv::Rect> found;
    std::vector<float> scores;
    std::vector<size_t> anchorOf;
    for (size_t k = 0; k < anchorCount; ++k) {
        if (logits[k] < leastLogit)
            continue;
        const float *box = boxes + k * valuesPerAnchor;
        const cv::Point2f &anchor = m_layout.anchors[k];
        const float cx = anchor.x + box[0], cy = anchor.y + box[1], w = box[2], h = box[3];
        // Written as a negation so that NaN sizes are dropped too.
        if (!(w > 0 && h > 0))
            continue;
        const cv::Point2f topLeft = imagePoint(cx - w / 2, cy - h / 2);
        found.emplace_back(int(std::lround(topLeft.x)), int(std::lround(topLeft.y)), int(std::lround(w / scale)),
                           int(std::lround(h / scale)));
        scores.push_back(1.f / (1.f + std::exp(-logits[k])));
        anchorOf.push_back(k);
    }
    std::vector<int> kept;
    // kept receives indexes into found and scores, not anchor numbers; anchorOf leads from them
    // back to the anchor.
    cv::dnn::NMSBoxes(found, scores, leastScore, suppressionOverlap, kept);
    std::vector<Detection> detections;
    for (int k : kept) {
        // Boxes are clipped only after suppression, so overlap is measured on their full extent.
        // Keypoints are not clipped and may lie outside the image.
        Detection detection{found[size_t(k)] & cv::Rect(0, 0, rgb.cols, rgb.rows), scores[size_t(k)], {}};
        const size_t anchor = anchorOf[size_t(k)];
        const float *values = boxes + anchor * valuesPerAnchor + 4;
        for (int p = 0; p < m_layout.keypointCount; ++p)
            detection.keypoints.push_back(imagePoint(m_layout.anchors[anchor].x + values[2 * p],
                                                     m_layout.anchors[anchor].y + values[2 * p + 1]));
        detections.push_back(std::move(detection));
    }
    return detections;
}
