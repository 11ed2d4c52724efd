#include "PersonMaskBuilder.h"

#include "GuidedMaskFilter.h"
#include "ImageRequestHandler.h"

#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>

namespace {

using Cue = PersonDetector::Detection::Cue;

// Blobs of the whole-photo mask are measured on a copy of this longer side.
constexpr int detectionSide = 640;
// Blobs of the whole-photo mask looked at closer: at most this many, the largest, and
// only those under this share of the photo's height (larger ones the first look saw).
constexpr int closerLooks = 6;
constexpr double closerLookLargest = 0.6;
constexpr int smallestAnalysisSide = 512;
// A person the eye takes for a subject is at least this share of the photo's height.
constexpr double smallestPersonShare = 0.05;
// The crop around a person: the person's box grown by this share on every side.
constexpr double cropMargin = 0.15;
// Acceptance of a face: the crop's mask must cover this much of it, and a little of the
// body below it. Chosen on the quality photos of the tests.
constexpr double faceCoverage = 0.5;
constexpr double faceBodyCoverage = 0.15;
// A companion, a person-sized blob beside people the detectors found: at least this share
// of the photo's height, this many times taller than wide, and this well covered by the
// closer segmentation.
constexpr double companionShare = 0.25;
constexpr double companionUpright = 1.5;
constexpr double companionCoverage = 0.5;
// A pose is a person when the pose landmark model is at least this sure of one in its
// square and the crop's segmentation agrees this well with its mask. On the quality photos
// people's poses gave agreements of 0.85 to 1.0 and presences down to 0.21 (drummers at
// night); a pose on a motorcycle had a presence of 0.00, HOG boxes on a bird and a statue
// agreements of 0.73 and 0.32.
constexpr double leastPresence = 0.15;
constexpr double leastAgreement = 0.8;
// The square the pose landmark model looks at: the person's box widened by this.
constexpr double lookRoom = 1.25;
// Probabilities below the first count as background, above the second as person.
constexpr double unsureBelow = 0.3;
constexpr double sureAbove = 0.7;
// Edge refinement, in pixels of the analysis image and in brightness variance.
constexpr int refineRadius = 4;
constexpr double refineRegularisation = 1e-3;

ErrorValue visionError(ImageRequestHandler::ErrorCode code, const QString &message)
{
    return ErrorValue{ImageRequestHandler::errorDomain, code, message};
}

cv::Mat shrunk(cv::Mat image, const cv::Size &target)
{
    // Halving with bilinear sampling averages 2 x 2 blocks; repeated, it shrinks a large
    // photo several times faster than one area resize, with the same smoothing.
    while (image.cols >= 2 * target.width && image.rows >= 2 * target.height) {
        cv::Mat half;
        cv::resize(image, half, cv::Size(image.cols / 2, image.rows / 2), 0, 0, cv::INTER_LINEAR);
        image = half;
    }
    if (image.size() == target)
        return image;
    cv::Mat out;
    const bool shrinking = image.cols >= target.width && image.rows >= target.height;
    cv::resize(image, out, target, 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
    return out;
}

cv::Rect scaled(const cv::Rect &r, double factor)
{
    return cv::Rect(int(std::lround(r.x * factor)), int(std::lround(r.y * factor)),
                    int(std::lround(r.width * factor)), int(std::lround(r.height * factor)));
}

cv::Rect grown(const cv::Rect &r, double share)
{
    const int dx = int(r.width * share), dy = int(r.height * share);
    return cv::Rect(r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy);
}

// The crop around a box: grown, made square where the image allows, and moved inside.
cv::Rect cropAround(const cv::Rect &box, const cv::Size &image)
{
    const cv::Rect wide = grown(box, cropMargin);
    const int side = std::max(wide.width, wide.height);
    const int width = std::min(side, image.width), height = std::min(side, image.height);
    const int cx = wide.x + wide.width / 2, cy = wide.y + wide.height / 2;
    const int x = std::clamp(cx - width / 2, 0, image.width - width);
    const int y = std::clamp(cy - height / 2, 0, image.height - height);
    return cv::Rect(x, y, width, height);
}

// Where a person found by the face stands: a head-and-shoulders estimate that reaches
// down to the frame's edge for portraits.
cv::Rect bodyBelowFace(const cv::Rect &face)
{
    // Wide enough for arms held out.
    return cv::Rect(face.x - int(2.5 * face.width), face.y - int(0.6 * face.height), int(6 * face.width),
                    int(7.5 * face.height));
}

double overlapShare(const cv::Rect &a, const cv::Rect &b)
{
    const double smaller = std::min(a.area(), b.area());
    return smaller > 0 ? (a & b).area() / smaller : 0.0;
}

// The pose model's mask, made over `square` at the model's resolution, on a region inside
// that square, in the region's pixels.
cv::Mat poseMaskOver(const cv::Mat &poseMask, const cv::Rect &square, const cv::Rect &region)
{
    const double sx = double(poseMask.cols) / square.width, sy = double(poseMask.rows) / square.height;
    const cv::Rect inPose(int((region.x - square.x) * sx), int((region.y - square.y) * sy),
                          std::max(1, int(region.width * sx)), std::max(1, int(region.height * sy)));
    cv::Mat pose;
    cv::resize(poseMask(inPose & cv::Rect(0, 0, poseMask.cols, poseMask.rows)), pose, region.size(), 0, 0,
               cv::INTER_LINEAR);
    return pose;
}

// The mean of a crop's mask over the pixels the pose mask takes for the person; 0 when it
// takes none inside the crop.
double agreementOf(const cv::Mat &cropMask, const cv::Rect &crop, const cv::Mat &poseMask, const cv::Rect &square)
{
    const cv::Rect shared = crop & square;
    if (shared.empty())
        return 0.0;
    const cv::Mat person = poseMaskOver(poseMask, square, shared) > 0.5;
    if (cv::countNonZero(person) == 0)
        return 0.0;
    return cv::mean(cropMask(shared - crop.tl()), person)[0];
}

double meanInside(const cv::Mat &mask, const cv::Rect &box)
{
    const cv::Rect inside = box & cv::Rect(0, 0, mask.cols, mask.rows);
    return inside.empty() ? 0.0 : cv::mean(mask(inside))[0];
}

// Takes a crop's mask into the merged one, weighted by a window that is 1 inside the
// person's box (grown a little) and falls to 0 at the crop's border, so that neighbouring
// crops blend and a crop's edge never shows.
void mergeWindowed(cv::Mat &merged, const cv::Mat &cropMask, const cv::Rect &crop, const cv::Rect &box)
{
    const cv::Rect core = grown(box, 0.05) - crop.tl();
    auto ramp = [](int length, int begin, int end) {
        std::vector<float> weights(static_cast<size_t>(length));
        for (int k = 0; k < length; ++k) {
            float w = 1.f;
            if (k < begin)
                w = begin > 0 ? float(k + 1) / float(begin + 1) : 1.f;
            else if (k >= end)
                w = end < length ? float(length - k) / float(length - end + 1) : 1.f;
            weights[size_t(k)] = w;
        }
        return weights;
    };
    const auto wx = ramp(crop.width, std::max(0, core.x), std::min(crop.width, core.x + core.width));
    const auto wy = ramp(crop.height, std::max(0, core.y), std::min(crop.height, core.y + core.height));
    cv::parallel_for_(cv::Range(0, crop.height), [&](const cv::Range &rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            float *out = merged.ptr<float>(crop.y + y) + crop.x;
            const float *in = cropMask.ptr<float>(y);
            const float rowWeight = wy[size_t(y)];
            for (int x = 0; x < crop.width; ++x)
                out[x] = std::max(out[x], in[x] * std::min(wx[size_t(x)], rowWeight));
        }
    }, std::max(1, crop.height / 32));
}

}

PersonMaskBuilder::PersonMaskBuilder(SelfieSegmentationModel &model, const PersonDetector &detector,
                                     PoseLandmarkModel &poseLandmarks)
    : m_model(model), m_detector(detector), m_poseLandmarks(poseLandmarks)
{
}

std::optional<cv::Mat> PersonMaskBuilder::analysisImage(const QImage &bitmap, int side)
{
    if (bitmap.isNull())
        return std::nullopt;
    // Small photos are enlarged so that the detectors' windows fit the people in them.
    const int longer = std::max(bitmap.width(), bitmap.height());
    const double factor = longer > side ? double(side) / longer : std::max(1.0, double(smallestAnalysisSide) / longer);
    const cv::Size target(std::max(1, int(std::lround(bitmap.width() * factor))),
                          std::max(1, int(std::lround(bitmap.height() * factor))));
    QImage readable = bitmap;
    if (!GuidedMaskFilter::readsInPlace(bitmap.format())) {
        readable = bitmap.convertToFormat(QImage::Format_RGB32);
        if (readable.isNull())
            return std::nullopt;
    }
    auto view = [&](int type) {
        return cv::Mat(readable.height(), readable.width(), type, const_cast<uchar *>(readable.constBits()),
                       size_t(readable.bytesPerLine()));
    };
    cv::Mat rgb;
    switch (readable.format()) {
    case QImage::Format_RGB888:
        return shrunk(view(CV_8UC3), target).clone();
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        cv::cvtColor(shrunk(view(CV_8UC4), target), rgb, cv::COLOR_RGBA2RGB);
        return rgb;
    case QImage::Format_Grayscale8:
        cv::cvtColor(shrunk(view(CV_8UC1), target), rgb, cv::COLOR_GRAY2RGB);
        return rgb;
    case QImage::Format_Indexed8: {
        // Indices cannot be averaged: they are sampled down to twice the target, turned
        // into colours there, and only then averaged down.
        const cv::Size sampled(std::min(readable.width(), 2 * target.width),
                               std::min(readable.height(), 2 * target.height));
        cv::Mat indices;
        cv::resize(view(CV_8UC1), indices, sampled, 0, 0, cv::INTER_NEAREST);
        const QList<QRgb> colours = readable.colorTable();
        cv::Mat lookup(1, 256, CV_8UC3, cv::Scalar(0, 0, 0));
        for (int k = 0; k < std::min<int>(256, colours.size()); ++k)
            lookup.at<cv::Vec3b>(0, k) = cv::Vec3b(uchar(qRed(colours[k])), uchar(qGreen(colours[k])),
                                                   uchar(qBlue(colours[k])));
        cv::Mat indices3;
        cv::cvtColor(indices, indices3, cv::COLOR_GRAY2RGB);
        cv::LUT(indices3, lookup, rgb);
        return shrunk(rgb, target).clone();
    }
    default:
        cv::cvtColor(shrunk(view(CV_8UC4), target), rgb, cv::COLOR_BGRA2RGB);
        return rgb;
    }
}

std::variant<cv::Mat, ErrorValue> PersonMaskBuilder::segmentCrop(const cv::Mat &rgb, const cv::Rect &crop) const
{
    const cv::Size side(SelfieSegmentationModel::inputSide, SelfieSegmentationModel::inputSide);
    cv::Mat input;
    const cv::Mat area = rgb(crop);
    cv::resize(area, input, side, 0, 0, area.cols >= side.width && area.rows >= side.height ? cv::INTER_AREA
                                                                                              : cv::INTER_LINEAR);
    auto outcome = m_model.probabilities(input);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    cv::Mat mask;
    cv::resize(std::get<cv::Mat>(outcome), mask, crop.size(), 0, 0, cv::INTER_LINEAR);
    return mask;
}

std::vector<std::variant<cv::Mat, ErrorValue>> PersonMaskBuilder::segmentCrops(const cv::Mat &rgb,
                                                                               const std::vector<cv::Rect> &crops) const
{
    std::vector<std::variant<cv::Mat, ErrorValue>> outcomes(crops.size());
    cv::parallel_for_(cv::Range(0, int(crops.size())), [&](const cv::Range &range) {
        for (int k = range.start; k < range.end; ++k)
            outcomes[size_t(k)] = segmentCrop(rgb, crops[size_t(k)]);
    });
    return outcomes;
}

std::variant<std::optional<QImage>, ErrorValue> PersonMaskBuilder::build(const QImage &bitmap,
                                                                         ImageOrientation orientation,
                                                                         Findings *findings) const
{
    if (bitmap.isNull())
        return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image has no pixels."));
    try {
        const auto stored = analysisImage(bitmap, analysisSide);
        if (!stored)
            return visionError(ImageRequestHandler::invalidImage, QStringLiteral("The image could not be read."));
        const cv::Mat upright = ImageOrientations::upright(*stored, orientation);
        const cv::Rect frame(0, 0, upright.cols, upright.rows);

        const double detectionScale = std::min(1.0, double(detectionSide) / std::max(upright.cols, upright.rows));
        const cv::Size detection(int(std::lround(upright.cols * detectionScale)),
                                 int(std::lround(upright.rows * detectionScale)));
        const int smallestPerson = int(smallestPersonShare * detection.height);

        // Three looks at the whole photo, one after the other (each spreads over the cores
        // on its own; side by side they were slower): the segmentation at the model's
        // input, whose blobs point the detectors at people too small for them in the whole
        // picture; the face model; and the pose model.
        const auto wholeOutcome = segmentCrop(upright, frame);
        if (auto *error = std::get_if<ErrorValue>(&wholeOutcome))
            return *error;
        // Detections are kept in the pixels of a copy whose longer side is detectionSide.
        std::vector<PersonDetector::Detection> found;
        for (const auto &outcome : {m_detector.modelFaces(upright, frame), m_detector.modelPoses(upright, frame)}) {
            if (auto *error = std::get_if<ErrorValue>(&outcome))
                return *error;
            for (auto detected : std::get<std::vector<PersonDetector::Detection>>(outcome)) {
                detected.box = scaled(detected.box, detectionScale);
                found.push_back(detected);
            }
        }

        // People the whole-photo pass saw but the detectors, at this scale, did not: each
        // blob of a person's size is looked at again closer, by the face and pose models.
        cv::Mat blobs;
        cv::Mat wholeSmall;
        cv::resize(std::get<cv::Mat>(wholeOutcome), wholeSmall, detection, 0, 0, cv::INTER_AREA);
        cv::Mat labels, stats, centroids;
        cv::compare(wholeSmall, 0.5, blobs, cv::CMP_GT);
        const int count = cv::connectedComponentsWithStats(blobs, labels, stats, centroids, 8);
        std::vector<cv::Rect> wholeBlobs, closer;
        for (int k = 1; k < count; ++k) {
            const cv::Rect blob(stats.at<int>(k, cv::CC_STAT_LEFT), stats.at<int>(k, cv::CC_STAT_TOP),
                                stats.at<int>(k, cv::CC_STAT_WIDTH), stats.at<int>(k, cv::CC_STAT_HEIGHT));
            wholeBlobs.push_back(scaled(blob, 1.0 / detectionScale) & frame);
            if (blob.height >= smallestPerson && blob.height <= detection.height * closerLookLargest)
                closer.push_back(blob);
        }
        std::sort(closer.begin(), closer.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.area() > b.area(); });
        closer.resize(std::min(closer.size(), size_t(closerLooks)));
        using Looked = std::variant<std::vector<PersonDetector::Detection>, ErrorValue>;
        std::vector<Looked> nearFaces(closer.size()), nearPoses(closer.size());
        cv::parallel_for_(cv::Range(0, int(closer.size())), [&](const cv::Range &range) {
            for (int k = range.start; k < range.end; ++k) {
                const cv::Rect &blob = closer[size_t(k)];
                nearFaces[size_t(k)] = m_detector.modelFaces(upright, scaled(grown(blob, 0.1), 1.0 / detectionScale) & frame);
                // The pose model wants the whole body with room around it.
                nearPoses[size_t(k)] = m_detector.modelPoses(upright, scaled(grown(blob, 0.3), 1.0 / detectionScale) & frame);
            }
        });
        for (size_t k = 0; k < closer.size(); ++k) {
            for (const Looked *outcome : {&nearFaces[k], &nearPoses[k]}) {
                if (auto *error = std::get_if<ErrorValue>(outcome))
                    return *error;
                for (auto detected : std::get<std::vector<PersonDetector::Detection>>(*outcome)) {
                    detected.box = scaled(detected.box, detectionScale);
                    found.push_back(detected);
                }
            }
        }

        // Candidates in the analysis image's pixels; one per person where boxes overlap.
        std::vector<Person> candidates;
        std::vector<cv::Rect> faceBoxes;
        for (const auto &detected : found) {
            const cv::Rect box = scaled(detected.box, 1.0 / detectionScale);
            const cv::Rect around = detected.cue == Cue::face ? bodyBelowFace(box) : box;
            Person person;
            person.box = around & frame;
            person.cue = detected.cue;
            person.score = detected.score;
            person.square = around;
            if (detected.cue == Cue::face)
                faceBoxes.push_back(box);
            if (person.box.height < smallestPersonShare * upright.rows / (detected.cue == Cue::face ? 2 : 1))
                continue;
            bool merged = false;
            for (auto &other : candidates) {
                if (other.cue == person.cue && overlapShare(other.box, person.box) > 0.6) {
                    other.box |= person.box;
                    other.square |= person.square;
                    other.score = std::max(other.score, person.score);
                    merged = true;
                    break;
                }
            }
            if (!merged)
                candidates.push_back(person);
        }
        // A pose whose square holds a face found is that person's whole body: the face's
        // crop is widened to it, and the face's rule decides. (This keeps more of seated
        // bodies, and also more of the dark stage beside them.)
        std::vector<cv::Rect> bodies(candidates.size());
        std::vector<bool> dropped(candidates.size(), false);
        for (size_t p = 0; p < candidates.size(); ++p) {
            if (candidates[p].cue != Cue::pose)
                continue;
            for (size_t f = 0; f < candidates.size(); ++f) {
                const bool holds = candidates[f].cue == Cue::face
                    && std::any_of(faceBoxes.begin(), faceBoxes.end(), [&](const cv::Rect &face) {
                           return (face & candidates[f].box) == face && (face & candidates[p].square) == face;
                       });
                if (holds) {
                    bodies[f] |= candidates[p].box;
                    dropped[p] = true;
                }
            }
        }
        for (size_t k = candidates.size(); k-- > 0;) {
            if (dropped[k]) {
                candidates.erase(candidates.begin() + std::ptrdiff_t(k));
                bodies.erase(bodies.begin() + std::ptrdiff_t(k));
            }
        }

        cv::Mat mask(upright.size(), CV_32F, cv::Scalar(0));
        std::vector<Person> people;
        std::vector<cv::Rect> acceptedReaches;
        // A detector's box holds the body it matched, a face's estimate only the usual
        // build: an arm held out or a leg kicking reaches further, and the whole-photo
        // pass has usually seen it.
        std::vector<cv::Rect> reaches, crops;
        for (size_t k = 0; k < candidates.size(); ++k) {
            const Person &candidate = candidates[k];
            cv::Rect reach = candidate.box | bodies[k];
            for (const auto &blob : wholeBlobs)
                if (overlapShare(blob, candidate.box) > 0.3 && blob.area() < 4 * candidate.box.area())
                    reach |= blob;
            reaches.push_back(reach);
            crops.push_back(cropAround(reach, upright.size()));
        }
        // A crop that is the whole photo (a portrait's) or the same as another's is
        // segmented once.
        std::vector<cv::Rect> distinct{frame};
        std::vector<size_t> cropSegmentation;
        for (const auto &crop : crops) {
            const auto same = std::find(distinct.begin(), distinct.end(), crop);
            cropSegmentation.push_back(size_t(same - distinct.begin()));
            if (same == distinct.end())
                distinct.push_back(crop);
        }
        auto segmentations = segmentCrops(upright, {distinct.begin() + 1, distinct.end()});
        segmentations.insert(segmentations.begin(), wholeOutcome);
        // A face is judged by the segmentation of its crop; a pose by the pose landmark
        // model's look at a square around it, with the room around the body it was
        // trained with.
        std::vector<std::variant<PoseLandmarkModel::Look, ErrorValue>> looks(candidates.size());
        for (auto &candidate : candidates) {
            const cv::Point centre = (candidate.square.tl() + candidate.square.br()) / 2;
            const int side = int(std::max(candidate.square.width, candidate.square.height) * lookRoom);
            candidate.square = candidate.cue == Cue::face ? cv::Rect()
                                                          : cv::Rect(centre.x - side / 2, centre.y - side / 2, side, side);
        }
        cv::parallel_for_(cv::Range(0, int(candidates.size())), [&](const cv::Range &range) {
            for (int k = range.start; k < range.end; ++k)
                if (!candidates[size_t(k)].square.empty())
                    looks[size_t(k)] = m_poseLandmarks.look(upright, candidates[size_t(k)].square);
        });
        for (size_t k = 0; k < candidates.size(); ++k) {
            auto &candidate = candidates[k];
            const cv::Rect &crop = crops[k];
            const cv::Rect &reach = reaches[k];
            const auto &outcome = segmentations[cropSegmentation[k]];
            if (auto *error = std::get_if<ErrorValue>(&outcome))
                return *error;
            const cv::Mat &cropMask = std::get<cv::Mat>(outcome);
            candidate.coverage = meanInside(cropMask, candidate.box - crop.tl());
            if (auto *error = std::get_if<ErrorValue>(&looks[k]))
                return *error;
            const auto &look = std::get<PoseLandmarkModel::Look>(looks[k]);
            if (!candidate.square.empty()) {
                candidate.presence = look.presence;
                candidate.agreement = agreementOf(cropMask, crop, look.mask, candidate.square);
            }
            // A pose is a person when the pose landmark model sees one in its square and
            // the crop's segmentation agrees with where it sees them; a face when the
            // segmentation holds the face and some of the body below it.
            bool accepted = candidate.presence >= leastPresence && candidate.agreement >= leastAgreement;
            if (candidate.cue == Cue::face) {
                for (const auto &face : faceBoxes)
                    if ((face & candidate.box) == face)
                        candidate.faceCoverage = std::max(candidate.faceCoverage,
                                                          meanInside(cropMask, (face & crop) - crop.tl()));
                accepted = candidate.faceCoverage >= faceCoverage && candidate.coverage >= faceBodyCoverage;
            }
            if (!accepted)
                continue;
            people.push_back(candidate);
            acceptedReaches.push_back(reach);
            mergeWindowed(mask, cropMask, crop, reach);
            // The pose model's own mask holds the whole body where the segmentation,
            // trained on people up close, leaves a dark dress or a far body faint.
            const cv::Rect seen = candidate.square & frame;
            if (!seen.empty())
                mergeWindowed(mask, poseMaskOver(look.mask, candidate.square, seen), seen, reach & seen);
        }

        // Where the detectors found someone, a blob of the whole-photo pass standing like
        // a person away from them is taken for another person (one seen from behind, or
        // cut by the frame) when the closer segmentation agrees. In a photo where nobody
        // was found a blob alone proves nothing: cats and cups make them too.
        std::vector<cv::Rect> companions;
        if (!people.empty()) {
            for (const auto &blob : wholeBlobs) {
                if (blob.height < companionShare * upright.rows || blob.height < companionUpright * blob.width)
                    continue;
                const bool seen = std::any_of(acceptedReaches.begin(), acceptedReaches.end(),
                                              [&](const cv::Rect &reach) { return overlapShare(blob, reach) > 0.3; });
                if (!seen)
                    companions.push_back(blob);
            }
        }
        std::vector<cv::Rect> companionCrops;
        for (const auto &blob : companions)
            companionCrops.push_back(cropAround(blob, upright.size()));
        const auto companionMasks = segmentCrops(upright, companionCrops);
        for (size_t k = 0; k < companions.size(); ++k) {
            if (auto *error = std::get_if<ErrorValue>(&companionMasks[k]))
                return *error;
            const cv::Mat &cropMask = std::get<cv::Mat>(companionMasks[k]);
            const cv::Rect &crop = companionCrops[k];
            Person companion;
            companion.box = companions[k];
            companion.coverage = meanInside(cropMask, companions[k] - crop.tl());
            if (companion.coverage < companionCoverage)
                continue;
            people.push_back(companion);
            mergeWindowed(mask, cropMask, crop, companion.box);
        }
        if (findings) {
            findings->analysisSize = upright.size();
            findings->candidates = candidates;
            findings->people = people;
        }
        if (people.empty())
            return std::optional<QImage>();

        // The model's unsure middle (a faint ghost of grass, a half-seen chair) is pushed
        // out and its sure parts made whole; the refinement then gives back soft edges
        // where the photo has them.
        mask = (mask - unsureBelow) / (sureAbove - unsureBelow);
        cv::threshold(mask, mask, 1.0, 1.0, cv::THRESH_TRUNC);
        cv::threshold(mask, mask, 0.0, 0.0, cv::THRESH_TOZERO);

        // Refined in the stored orientation, against the stored photo.
        const cv::Mat storedMask = ImageOrientations::stored(mask, orientation);
        cv::Mat guide;
        cv::cvtColor(*stored, guide, cv::COLOR_RGB2GRAY);
        guide.convertTo(guide, CV_32F, 1.0 / 255.0);
        const QImage refined = GuidedMaskFilter(refineRadius, refineRegularisation).refine(storedMask, guide, bitmap);
        if (refined.isNull())
            return visionError(ImageRequestHandler::inferenceFailed, QStringLiteral("The mask could not be made."));
        return std::optional<QImage>(refined);
    } catch (const cv::Exception &error) {
        return visionError(ImageRequestHandler::inferenceFailed, QString::fromStdString(error.what()));
    }
}
