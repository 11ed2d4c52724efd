#pragma once

#include "Platform/Media/MediaTime.h"
#include "Platform/Media/MediaType.h"

#include <QSize>
#include <QString>

// One track of a media file, as found when its asset loaded its tracks.
struct AssetTrack
{
    // Absolute path of the file the track lives in.
    QString filePath;
    // The track's stream number inside the file.
    int streamIndex = -1;
    MediaType mediaType = MediaType::video;
    // Where the track's media lies on the file's timeline, which starts at 0.
    MediaTimeRange timeRange;
    // Picture size with the pixel aspect applied, as stored (before `rotation`); empty for audio.
    QSize naturalSize;
    // The clockwise turn, 0, 90, 180 or 270 degrees, that shows the stored picture upright,
    // from the file's display matrix (phones record portrait video as turned landscape).
    int rotation = 0;
};
