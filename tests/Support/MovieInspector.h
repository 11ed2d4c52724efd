#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

// Reads a written movie back with libavformat, so tests check the file and not our own
// description of it.
struct MovieInfo
{
    bool isReadable = false;
    double durationSeconds = 0;
    bool hasVideo = false;
    bool hasAudio = false;
    QSize videoSize;
    double frameRate = 0;
    double videoDurationSeconds = 0;
    double audioDurationSeconds = 0;
    qint64 videoFrameCount = 0;
    QString videoCodec;
    QString audioCodec;
    QString pixelFormat;
    // The index ("moov") comes before the media data ("mdat").
    bool indexAtFront = false;
};

namespace MovieInspector {
MovieInfo inspect(const QString &path);
// The colour at `point` of the frame showing at `seconds`; invalid when there is none.
QColor colourAt(const QString &path, double seconds, QPoint point);
// Whether a colour read back is within `tolerance` of `expected` on every channel: encoding
// shifts colours a little. False for the invalid colour of a frame that was not there.
bool near(const QColor &actual, const QColor &expected, int tolerance = 40);
// Root-mean-square level (0 to 1) of the first audio channel between two times; -1 without audio.
double audioLevel(const QString &path, double fromSeconds, double toSeconds);
}
