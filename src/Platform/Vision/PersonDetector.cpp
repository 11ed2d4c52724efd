#include "PersonDetector.h"

#include <QFile>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace {

constexpr int profileVotes = 10;
// The body detector's margin: on the quality photos, people gave 0.7 to 4.6 and towers,
// cats and motorcycles up to 0.83; below 1 the few people missed are worth less than the
// objects kept.
constexpr double leastBodyMargin = 1.0;

std::unique_ptr<cv::CascadeClassifier> readCascade(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray text = file.readAll();
    try {
        cv::FileStorage storage(text.toStdString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
        auto cascade = std::make_unique<cv::CascadeClassifier>();
        if (!cascade->read(storage.getFirstTopLevelNode()) || cascade->empty())
            return nullptr;
        return cascade;
    } catch (const cv::Exception &) {
        return nullptr;
    }
}

cv::Rect scaledRect(const cv::Rect &r, double factor, const cv::Point &offset)
{
    return cv::Rect(offset.x + int(r.x * factor), offset.y + int(r.y * factor), int(r.width * factor),
                    int(r.height * factor));
}

}

PersonDetector &PersonDetector::shared()
{
    static PersonDetector detector(FaceDetectionModel::shared(), frontalFaceResource, profileFaceResource);
    return detector;
}

PersonDetector::PersonDetector(FaceDetectionModel &faceModel, const QString &frontalFacePath,
                               const QString &profileFacePath)
    : m_bodies(std::make_unique<cv::HOGDescriptor>()),
      m_faceModel(faceModel),
      m_frontalFaces(readCascade(frontalFacePath)),
      m_profileFaces(readCascade(profileFacePath))
{
    m_bodies->setSVMDetector(cv::HOGDescriptor::getDefaultPeopleDetector());
}

PersonDetector::~PersonDetector() = default;

bool PersonDetector::hasFaceCascades() const
{
    return m_frontalFaces && m_profileFaces;
}

std::vector<PersonDetector::Detection> PersonDetector::bodies(const cv::Mat &gray, const cv::Rect &region,
                                                              double zoom) const
{
    std::vector<Detection> found;
    const cv::Rect inside = region & cv::Rect(0, 0, gray.cols, gray.rows);
    const cv::Size window = m_bodies->winSize;
    if (inside.empty())
        return found;
    cv::Mat area = gray(inside);
    if (zoom != 1.0)
        cv::resize(area, area, cv::Size(), zoom, zoom, zoom > 1 ? cv::INTER_LINEAR : cv::INTER_AREA);
    if (area.cols < window.width || area.rows < window.height)
        return found;
    std::vector<cv::Rect> boxes;
    std::vector<double> weights;
    m_bodies->detectMultiScale(area, boxes, weights, 0, cv::Size(8, 8), cv::Size(16, 16), 1.15, 2);
    for (size_t k = 0; k < boxes.size(); ++k) {
        const double weight = k < weights.size() ? weights[k] : 0.0;
        if (weight >= leastBodyMargin)
            found.push_back({scaledRect(boxes[k], 1.0 / zoom, inside.tl()), Detection::Cue::body, weight});
    }
    return found;
}

std::variant<std::vector<PersonDetector::Detection>, ErrorValue>
PersonDetector::modelFaces(const cv::Mat &rgb, const cv::Rect &region) const
{
    auto outcome = m_faceModel.faces(rgb, region);
    if (auto *error = std::get_if<ErrorValue>(&outcome))
        return *error;
    std::vector<Detection> found;
    for (const auto &face : std::get<std::vector<FaceDetectionModel::Face>>(outcome))
        found.push_back({face.box, Detection::Cue::face, face.score});
    return found;
}

std::vector<PersonDetector::Detection> PersonDetector::cascadeFaces(const cv::Mat &gray, int minimumSide) const
{
    std::vector<Detection> found;
    if (!hasFaceCascades() || gray.empty())
        return found;
    const cv::Size smallest(minimumSide, minimumSide);
    const cv::Size largest(gray.rows, gray.rows);
    std::vector<cv::Rect> boxes;
    std::vector<int> votes;
    std::lock_guard lock(m_faceMutex);
    auto collect = [&](cv::CascadeClassifier &cascade, const cv::Mat &image, bool mirrored, int leastVotes) {
        boxes.clear();
        votes.clear();
        cascade.detectMultiScale(image, boxes, votes, 1.15, 3, 0, smallest, largest);
        for (size_t k = 0; k < boxes.size(); ++k) {
            cv::Rect box = boxes[k];
            if (mirrored)
                box.x = image.cols - box.x - box.width;
            if (votes[k] >= leastVotes)
                found.push_back({box, Detection::Cue::face, double(votes[k])});
        }
    };
    collect(*m_frontalFaces, gray, false, 0);
    // The profile cascade knows faces turned one way only; the mirrored image gives the
    // other. It also answers to cups and fruit with a few windows: on the quality photos
    // its false faces had 5 and 6 windows, so it must have more.
    collect(*m_profileFaces, gray, false, profileVotes);
    cv::Mat mirrored;
    cv::flip(gray, mirrored, 1);
    collect(*m_profileFaces, mirrored, true, profileVotes);
    return found;
}
