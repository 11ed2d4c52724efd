#pragma once

#include "Platform/Speech/TranscriptionSegment.h"

#include <QList>

// The words of a recognition, in the order they were spoken.
struct Transcription
{
    QList<TranscriptionSegment> segments;
};
