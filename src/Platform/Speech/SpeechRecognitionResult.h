#pragma once

#include "Platform/Speech/Transcription.h"

// What a recognition reports. The recogniser here only ever reports final results.
struct SpeechRecognitionResult
{
    Transcription bestTranscription;
    bool isFinal = true;
};
