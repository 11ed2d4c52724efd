#pragma once

#include "Platform/Media/MediaTime.h"
#include "Platform/Media/VideoCompositionInstruction.h"

#include <QList>
#include <QSize>

// How the composition's video is rendered: picture size, frame rate and what shows when.
struct VideoComposition
{
    QSize renderSize;
    // One frame's duration; 1/60 s gives 60 frames a second.
    MediaTime frameDuration;
    QList<VideoCompositionInstruction> instructions;
};
