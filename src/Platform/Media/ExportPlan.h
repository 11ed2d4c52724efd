#pragma once

#include "Platform/Media/CompositionSegment.h"

#include <QList>
#include <QSize>
#include <QString>

// Everything one export needs, copied from the session when it starts, so the worker threads
// share nothing the main thread can change.
struct ExportPlan
{
    QString outputPath;
    QSize outputSize;
    // Output frame rate as a fraction: frames per second = frameRateNumerator / frameRateDenominator.
    int frameRateNumerator = 60;
    int frameRateDenominator = 1;
    int64_t frameCount = 0;
    QList<CompositionSegment> videoSegments;
    // Empty: the file gets no audio track.
    QList<CompositionSegment> audioSegments;
    bool moveIndexToFront = true;
};
