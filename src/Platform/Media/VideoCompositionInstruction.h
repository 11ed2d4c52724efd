#pragma once

#include "Platform/Media/MediaTime.h"
#include "Platform/Media/VideoCompositionLayerInstruction.h"

#include <QList>

// What the video composition renders over one stretch of the composition's timeline.
struct VideoCompositionInstruction
{
    MediaTimeRange timeRange;
    QList<VideoCompositionLayerInstruction> layerInstructions;
};
