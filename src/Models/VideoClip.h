#pragma once

#include <QString>
#include <QUuid>

// One clip of a project's single track. Times are seconds measured in the source.
struct VideoClip
{
    QUuid id;
    QString localPath;
    QString title;
    double sourceDuration = 0;
    double startTime = 0;
    double endTime = 0;
    double speed = 1;
    double volume = 1;
    bool isMuted = false;
    bool isReversed = false;
    double rotationAngle = 0;

    VideoClip() = default;
    // An `endTime` that is not above 0 (NaN included) means "to the end of the source" and
    // is stored as `sourceDuration`. Later writes to the field are kept as they are, and
    // decoding does not go through this rule.
    VideoClip(QUuid id, QString localPath, QString title, double sourceDuration, double startTime,
              double endTime, double speed, double volume, bool isMuted, bool isReversed,
              double rotationAngle);

    // Seconds the clip occupies on the project timeline. Never below 0.1 / max(speed, 0.1),
    // so a clip with an empty or inverted range still shows on the timeline.
    double effectiveDuration() const;

    friend bool operator==(const VideoClip &a, const VideoClip &b);
};
