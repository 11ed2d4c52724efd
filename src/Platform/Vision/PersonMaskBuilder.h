#pragma once

#include "ImageOrientation.h"
#include "PersonDetector.h"
#include "PoseLandmarkModel.h"
#include "SelfieSegmentationModel.h"
#include "Utils/ErrorValue.h"

#include <QImage>
#include <optional>
#include <opencv2/core.hpp>
#include <variant>
#include <vector>

// The person mask of a whole photo. The photo is looked at upright; people are found with
// the detectors and confirmed by the segmentation; each one is segmented again on a crop
// around them at the model's resolution, and the masks are merged and refined against
// the photo at its full resolution.
class PersonMaskBuilder
{
public:
    // One person found, in the pixels of the upright analysis image.
    struct Person
    {
        cv::Rect box;
        PersonDetector::Detection::Cue cue = PersonDetector::Detection::Cue::body;
        // The best detector confidence among the detections merged into this person.
        double score = 0;
        // Mean person probability of the crop's mask inside the box, and over the face
        // for people found by their face.
        double coverage = 0;
        double faceCoverage = 0;
        // For a pose, the pose landmark model's look at a square around the person: how
        // sure it is that a person is there, and how well the crop's segmentation agrees
        // with its own mask of them (the mean probability of the crop's mask where the
        // pose mask says "person").
        double presence = 0;
        double agreement = 0;
        // The square looked at, in the analysis image's pixels (it may reach past their
        // edges); empty for a face.
        cv::Rect square;
    };
    // What a build saw, for measuring the detectors.
    struct Findings
    {
        cv::Size analysisSize;
        std::vector<Person> candidates;
        std::vector<Person> people;
    };

    // The longest side of the image analysed and of the mask before refinement.
    static constexpr int analysisSide = 1024;

    PersonMaskBuilder(SelfieSegmentationModel &model, const PersonDetector &detector, PoseLandmarkModel &poseLandmarks);

    // A Grayscale8 mask of the bitmap's own size, in its stored orientation; nothing when
    // no person is found; or the layer's error.
    std::variant<std::optional<QImage>, ErrorValue> build(const QImage &bitmap, ImageOrientation orientation,
                                                          Findings *findings = nullptr) const;

    // The bitmap at most `side` pixels on its longer side, as 8-bit RGB, in its stored
    // orientation; read in place, palette and grey bitmaps without a full-size conversion.
    static std::optional<cv::Mat> analysisImage(const QImage &bitmap, int side);

private:
    std::variant<cv::Mat, ErrorValue> segmentCrop(const cv::Mat &rgb, const cv::Rect &crop) const;
    // segmentCrop of every crop, side by side, each on a network of its own.
    std::vector<std::variant<cv::Mat, ErrorValue>> segmentCrops(const cv::Mat &rgb,
                                                                const std::vector<cv::Rect> &crops) const;

    SelfieSegmentationModel &m_model;
    const PersonDetector &m_detector;
    PoseLandmarkModel &m_poseLandmarks;
};
