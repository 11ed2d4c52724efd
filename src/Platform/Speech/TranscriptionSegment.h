#pragma once

#include <QString>

// One recognised word: its text and where it lies in the file, in seconds.
struct TranscriptionSegment
{
    QString substring;
    double timestamp = 0;
    double duration = 0;

    friend bool operator==(const TranscriptionSegment &, const TranscriptionSegment &) = default;
};
