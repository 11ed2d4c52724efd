/*
 * Builds clips with a usable end time, works out their length on the timeline and compares them
 * field by field.
 */
#include "Models/VideoClip.h"

namespace {

// Like max(value, floor), but also takes the floor when value is NaN.
double atLeast(double value, double floor)
{
    // A comparison with NaN is false, so NaN falls through to the floor.
    return value > floor ? value : floor;
}

} // namespace

VideoClip::VideoClip(QUuid id, QString localPath, QString title, double sourceDuration,
                     double startTime, double endTime, double speed, double volume, bool isMuted,
                     bool isReversed, double rotationAngle)
    : id(id)
    , localPath(std::move(localPath))
    , title(std::move(title))
    , sourceDuration(sourceDuration)
    , startTime(startTime)
    , endTime(endTime > 0 ? endTime : sourceDuration)
    , speed(speed)
    , volume(volume)
    , isMuted(isMuted)
    , isReversed(isReversed)
    , rotationAngle(rotationAngle)
{
}

double VideoClip::effectiveDuration() const
{
    // A range of 2 to 8 at speed 2 gives 3 seconds. An empty range at speed 0 gives 0.1 / 0.1, or
    // 1 second, so the division never meets a zero.
    return atLeast(endTime - startTime, 0.1) / atLeast(speed, 0.1);
}

bool operator==(const VideoClip &a, const VideoClip &b)
{
    // Doubles are compared exactly, so a clip with a NaN field does not even equal itself.
    return a.id == b.id && a.localPath == b.localPath && a.title == b.title
        && a.sourceDuration == b.sourceDuration && a.startTime == b.startTime
        && a.endTime == b.endTime && a.speed == b.speed && a.volume == b.volume
        && a.isMuted == b.isMuted && a.isReversed == b.isReversed
        && a.rotationAngle == b.rotationAngle;
}
